#pragma once

#include <QFile>
#include <QString>
#include <string>
#include <string_view>

// The logic keeps text as bytes, passed through from the files unchanged; the widgets show it as
// UTF-8, which plain ASCII data files are too.
inline QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQt(const QString& text) {
    return text.toUtf8().toStdString();
}

// File names go to the file system in its own encoding.
inline std::string PathFromQt(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

inline QString PathToQt(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}
