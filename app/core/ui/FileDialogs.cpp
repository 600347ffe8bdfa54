#include "core/ui/FileDialogs.h"

#include <QFileDialog>

namespace FileDialogs {

namespace {

std::optional<QString> Run(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> ChooseFileToOpen(QWidget* parent, const QString& title,
                                        const QString& filters) {
    QFileDialog dialog(parent, title, QString(), filters);
    dialog.setObjectName(QStringLiteral("dlgOpen"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Run(dialog);
}

std::optional<SaveChoice> ChooseFileAndFormatToSave(QWidget* parent, const QString& title,
                                                    const QString& filters,
                                                    const QString& suggestedName) {
    QFileDialog dialog(parent, title, QString(), filters);
    dialog.setObjectName(QStringLiteral("dlgSave"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!suggestedName.isEmpty())
        dialog.selectFile(suggestedName);
    const auto path = Run(dialog);
    if (!path)
        return std::nullopt;
    return SaveChoice{*path, dialog.selectedNameFilter()};
}

std::optional<QString> ChooseFileToSave(QWidget* parent, const QString& title,
                                        const QString& filters, const QString& suggestedName) {
    const auto choice = ChooseFileAndFormatToSave(parent, title, filters, suggestedName);
    if (!choice)
        return std::nullopt;
    return choice->path;
}

} // namespace FileDialogs
