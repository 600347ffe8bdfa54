/*
 * Writes a copy of the shown report page to the destination, rewriting each img src to a picture
 * copied beside it. The page is read as Latin-1 and written back as Latin-1, so its bytes pass
 * through unchanged. CopyPicture returns nullopt for a picture that does not exist, and the link
 * is kept without failing the save. It returns an empty string when a copy fails, and the link is
 * kept but the save reports false. Otherwise it returns the bare file name.
 */
#include "core/ui/ReportSaving.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

namespace {

// Copies a linked picture into folder (replacing an older copy) and returns the link to use.
std::optional<QString> CopyPicture(const QString& link, const QDir& pageFolder,
                                   const QDir& folder) {
    // A relative link is resolved against the folder of the shown page.
    const QString source = QFileInfo(link).isAbsolute() ? link : pageFolder.filePath(link);
    if (!QFileInfo::exists(source))
        return std::nullopt;
    const QString name = QFileInfo(source).fileName();
    const QString target = folder.filePath(name);
    // Saving into the picture's own folder makes source and target the same file; removing the
    // target would delete the picture, so its name is returned untouched.
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return name;
    // QFile::copy does not overwrite, so an older copy is removed first.
    QFile::remove(target);
    if (!QFile::copy(source, target))
        return QString();
    return name;
}

} // namespace

bool SaveReportAs(const QString& shownPage, const QString& destination) {
    QFile in(shownPage);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // Latin-1 keeps every byte of the page as it is.
    QString page = QString::fromLatin1(in.readAll());
    in.close();

    const QDir pageFolder = QFileInfo(shownPage).absoluteDir();
    const QDir folder = QFileInfo(destination).absoluteDir();
    // Group 2 is the link inside a double-quoted src of an img tag; only that group is replaced.
    // Single-quoted or unquoted src values are not matched.
    static const QRegularExpression image(QStringLiteral(R"((<img\s[^>]*src=")([^"]+)("))"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    bool ok = true;
    auto it = image.globalMatch(page);
    while (it.hasNext()) {
        const auto m = it.next();
        const auto copied = CopyPicture(m.captured(2), pageFolder, folder);
        // The text between matches, up to the start of the link, is copied as it stands.
        out += page.mid(last, m.capturedStart(2) - last);
        if (copied && copied->isEmpty())
            ok = false;
        // For example, src="/tmp/run/fig1.png" becomes src="fig1.png" once the copy succeeds.
        out += copied && !copied->isEmpty() ? *copied : m.captured(2);
        last = m.capturedEnd(2);
    }
    out += page.mid(last);

    QFile file(destination);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = out.toLatin1();
    // True only when every byte was written, the flush succeeded and no picture copy failed.
    return file.write(bytes) == bytes.size() && file.flush() && ok;
}
