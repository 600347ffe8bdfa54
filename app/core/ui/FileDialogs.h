#pragma once

#include <QString>
#include <optional>

class QWidget;

// The program's file dialogs. Each returns the chosen path, or nothing when the user cancelled
// (which every command treats as a silent return). The dialogs are real QFileDialog windows, so
// that they can be answered in tests like any other modal window.
namespace FileDialogs {

// An existing file.
std::optional<QString> ChooseFileToOpen(QWidget* parent, const QString& title,
                                        const QString& filters);
// A file name in an existing folder; an existing file is only taken after the user agreed to
// replace it. A name typed without an extension gets that of the filter chosen.
std::optional<QString> ChooseFileToSave(QWidget* parent, const QString& title,
                                        const QString& filters, const QString& suggestedName = {});

// The same, for a file that can be written in several formats: with the filter the user chose,
// which names the format when the file name does not.
struct SaveChoice {
    QString path;
    QString filter;
};
std::optional<SaveChoice> ChooseFileAndFormatToSave(QWidget* parent, const QString& title,
                                                    const QString& filters,
                                                    const QString& suggestedName = {});

} // namespace FileDialogs
