#include "core/ui/FileDialogs.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace FileDialogs {

namespace {

// The extension of a filter's first pattern ("Nexus Files (*.nex)" gives "nex"); none for
// "All Files (*)".
QString ExtensionOf(const QString& filter) {
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
    return pattern.match(filter).captured(1);
}

// A name typed without an extension gets the extension of the filter chosen when the user
// accepts, before the dialog asks about replacing a file of that name.
class SaveDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    void accept() override {
        setDefaultSuffix(ExtensionOf(selectedNameFilter()));
        QFileDialog::accept();
    }
};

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
    SaveDialog dialog(parent, title, QString(), filters);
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
