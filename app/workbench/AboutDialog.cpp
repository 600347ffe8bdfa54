/*
 * Lays out the About box: the program icon at the top left beside a column of word-wrapped labels
 * with the name, version, description, method credits and developer line, ending in a
 * right-aligned OK button. Every label and the button get object names, so each can be found by
 * name. The dialog's width is fixed and its height follows the wrapped text.
 */
#include "workbench/AboutDialog.h"

#include "core/Version.h"
#include "core/ui/Icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Wrapping keeps long credit lines inside the fixed width set at the end of the constructor; the
// label has no parent until a layout takes it.
QLabel* Line(const QString& text, const char* objectName) {
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(objectName));
    label->setWordWrap(true);
    return label;
}

} // namespace

QString AboutDialog::VersionLine() {
    return QStringLiteral("Version ") + QString::fromStdString(Program::VersionText());
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Tavrin"));

    auto* icon = new QLabel;
    icon->setPixmap(ProgramIcon().pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    auto* title = Line(QStringLiteral("Tavrin"), "lblTitle");
    QFont big = title->font();
    // The title grows from the label's own font rather than a fixed size, so it follows the
    // desktop's font: a 9 pt default becomes 14.4 pt.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(Line(VersionLine(), "lblVersion"));
    text->addWidget(
        Line(QStringLiteral("A workbench for multilocus sequence typing data."), "lblDescription"));
    text->addSpacing(8);
    text->addWidget(Line(QStringLiteral("Clonal grouping follows the BURST method "
                                        "(Feil et al., 2004)."),
                         "lblCreditBurst"));
    text->addWidget(Line(QStringLiteral("The index of association follows Maynard Smith et al., "
                                        "1993."),
                         "lblCreditIa"));
    text->addWidget(Line(QStringLiteral("The homoplasy test follows Maynard Smith and Smith, "
                                        "1998."),
                         "lblCreditHomoplasy"));
    text->addSpacing(8);
    text->addWidget(Line(QStringLiteral("Tavrin is developed by the Tavrin project."), "lblOwner"));

    auto* ok = new QPushButton(QStringLiteral("&OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, Enter closes the box through accept.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    text->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon);
    layout->addLayout(text);
    // Only the width is fixed; the height is whatever the wrapped labels need.
    setFixedWidth(420);
}
