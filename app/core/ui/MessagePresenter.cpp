#include "core/ui/MessagePresenter.h"

#include "core/ui/TextConvert.h"

#include <QGridLayout>
#include <QInputDialog>
#include <QSpacerItem>
#include <QStringList>

// A question's Yes/No buttons replace the single OK button.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const MessageBox& box, bool question) {
    auto qbox = std::make_unique<QMessageBox>(parent);
    qbox->setWindowTitle(ToQt(box.title));
    QStringList lines;
    for (const auto& line : box.lines)
        lines << ToQt(line);
    qbox->setText(lines.join(QLatin1Char('\n')));
    // Plain text, so that characters such as < or & in a line show as typed rather than as markup.
    qbox->setTextFormat(Qt::PlainText);
    switch (box.icon) {
    case MessageBox::Icon::None:
        qbox->setIcon(QMessageBox::NoIcon);
        break;
    case MessageBox::Icon::Exclamation:
        qbox->setIcon(QMessageBox::Warning);
        break;
    case MessageBox::Icon::Critical:
        qbox->setIcon(QMessageBox::Critical);
        break;
    }
    // A narrow box would have its title cut short by the window manager: the box is made at least
    // as wide as its title needs, with room for the title bar's buttons.
    const int titleWidth = qbox->fontMetrics().horizontalAdvance(qbox->windowTitle()) * 6 / 5 + 120;
    // The spacer is added in a new bottom row that spans every column; if the layout is not a
    // grid, qobject_cast yields null and no spacer is added.
    if (auto* grid = qobject_cast<QGridLayout*>(qbox->layout()))
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    if (question) {
        qbox->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // No is both the default and the escape button, so Return, Esc or closing the box all
        // answer No.
        qbox->setDefaultButton(QMessageBox::No);
        qbox->setEscapeButton(QMessageBox::No);
    } else {
        qbox->setStandardButtons(QMessageBox::Ok);
        qbox->setDefaultButton(QMessageBox::Ok);
    }
    return qbox;
}

void ModalMessagePresenter::Show(QWidget* parent, const MessageBox& box) {
    // The temporary box is destroyed as soon as exec returns.
    MakeMessageBox(parent, box)->exec();
}

bool ModalMessagePresenter::Ask(QWidget* parent, const MessageBox& question) {
    // Only a click on Yes gives true; any other way of closing the box gives false.
    return MakeMessageBox(parent, question, true)->exec() == QMessageBox::Yes;
}

std::optional<std::string> ModalMessagePresenter::AskText(QWidget* parent,
                                                          const MessageBox& question,
                                                          const std::string& proposal) {
    QStringList lines;
    for (const auto& line : question.lines)
        lines << ToQt(line);
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgAskText"));
    dialog.setWindowTitle(ToQt(question.title));
    dialog.setLabelText(lines.join(QLatin1Char('\n')));
    dialog.setTextValue(ToQt(proposal));
    // Cancel gives nothing, while OK on an emptied field gives an empty string.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return FromQt(dialog.textValue());
}

MessagePresenter::SaveChoice ModalMessagePresenter::AskSave(QWidget* parent,
                                                            const MessageBox& question) {
    auto qbox = MakeMessageBox(parent, question);
    // These settings replace the icon and OK button set by MakeMessageBox, but the title, the
    // lines and the width spacer stay.
    qbox->setIcon(QMessageBox::Warning);
    qbox->setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    qbox->setDefaultButton(QMessageBox::Save);
    switch (qbox->exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    // This covers Cancel and closing the box with Esc or the title bar.
    default:
        return SaveChoice::Cancel;
    }
}
