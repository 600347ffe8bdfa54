/*
 * Builds the BURST options dialog and converts between its widgets and BurstOptions. The
 * constructor lays out a group-definition scroll bar with a live label, five colour buttons, two
 * line-style boxes, two check boxes and the button row, then loads the settings through
 * ShowDrawing. Colours live in m_colours as Gdi::Rgb and are shown as swatch icons on the buttons.
 * Options reads every widget back, and RestoreDefaults runs the current choice through
 * WithDefaultDrawing and shows the result. Colour picking goes through a replaceable chooser.
 */
#include "lineage/ui/BurstDialog.h"

#include "core/ui/DialogButtons.h"
#include "core/ui/NumberScrollBar.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The five colour buttons in the order of their settings.
const char* const kColourNames[] = {"SLV links", "DLV links", "SLV STs", "DLV STs", "SAT STs"};

// Pen styles 0..4 in the order the settings number them.
const Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                Qt::DashDotDotLine};
// Same order as kStyles; these are the entries' tooltips and accessible text, since the items
// themselves have no text.
const char* const kStyleNames[] = {"solid", "dashed", "dotted", "dash-dot", "dash-dot-dot"};

// QColor built from three channels is fully opaque.
QColor ToQColor(Gdi::Rgb colour) {
    return QColor(Gdi::RedOf(colour), Gdi::GreenOf(colour), Gdi::BlueOf(colour));
}

// Channels are 0..255, so the byte casts keep them; alpha is dropped.
Gdi::Rgb ToRgb(const QColor& colour) {
    return Gdi::MakeRgb(static_cast<std::uint8_t>(colour.red()),
                        static_cast<std::uint8_t>(colour.green()),
                        static_cast<std::uint8_t>(colour.blue()));
}

// A combo box whose entries are the line styles drawn as samples.
QComboBox* StyleBox(const char* objectName) {
    // Entry index equals the style number, so currentIndex reads straight back as the setting.
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(objectName));
    // The pixmap matches the icon size, so the sample is not scaled.
    const QSize sample(72, 12);
    box->setIconSize(sample);
    for (std::size_t s = 0; s < std::size(kStyles); ++s) {
        QPixmap pixmap(sample);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setPen(QPen(Qt::black, 1, kStyles[s]));
        // A line inset 2 pixels on the left and 3 on the right, at y = 6 of 12.
        painter.drawLine(2, sample.height() / 2, sample.width() - 3, sample.height() / 2);
        // Painting must finish before the pixmap is copied into the icon.
        painter.end();
        box->addItem(QIcon(pixmap), QString());
        const QString name = QString::fromLatin1(kStyleNames[s]);
        box->setItemData(static_cast<int>(s), name, Qt::ToolTipRole);
        box->setItemData(static_cast<int>(s), name, Qt::AccessibleTextRole);
    }
    return box;
}

} // namespace

BurstDialog::BurstDialog(const BURST::BurstOptions& settings, int numLoci, QWidget* parent)
    : QDialog(parent), m_chooser([](QColor current, QWidget* owner) -> std::optional<QColor> {
          const QColor chosen = QColorDialog::getColor(current, owner);
          return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
      }) {
    setObjectName(QStringLiteral("frmBURST"));
    setWindowTitle(QStringLiteral("BURST"));

    // Group definition: the bar's upper arrow raises the number.
    m_groupDefinition = new NumberScrollBar;
    m_groupDefinition->setObjectName(QStringLiteral("VScroll"));
    m_groupDefinition->SetNumberRange(BURST::LowestGroupDefinition(numLoci),
                                      BURST::HighestGroupDefinition(numLoci));
    // Three text lines tall.
    m_groupDefinition->setFixedHeight(fontMetrics().height() * 3);
    m_groupLabel = new QLabel;
    m_groupLabel->setObjectName(QStringLiteral("lblGroupDef"));
    // Connected before SetNumber, so the label follows every change.
    connect(m_groupDefinition, &NumberScrollBar::numberChanged, this,
            [this](int value) { m_groupLabel->setNum(value); });
    // Starts from the loci count each time, not from the stored settings.
    m_groupDefinition->SetNumber(BURST::StartingGroupDefinition(numLoci));
    // Set directly, so the label is right even if no change signal fired.
    m_groupLabel->setNum(m_groupDefinition->Number());
    auto* groupBox = new QGroupBox(QStringLiteral("Group definition"));
    auto* groupLayout = new QHBoxLayout(groupBox);
    groupLayout->addWidget(m_groupDefinition);
    groupLayout->addWidget(new QLabel(QStringLiteral("Group members share")));
    groupLayout->addWidget(m_groupLabel);
    groupLayout->addWidget(new QLabel(QStringLiteral("loci.")));
    groupLayout->addStretch(1);

    // Colours: links on the left, STs on the right.
    auto* colourBox = new QGroupBox(QStringLiteral("Colours"));
    auto* colourLayout = new QGridLayout(colourBox);
    for (std::size_t b = 0; b < m_colourButtons.size(); ++b) {
        auto* button = new QPushButton(QString::fromLatin1(kColourNames[b]));
        button->setObjectName(QStringLiteral("cmdColour%1").arg(b));
        // Keeps Enter from pressing a colour button that has focus.
        button->setAutoDefault(false);
        button->setIconSize(QSize(24, 12));
        // b is captured by value, so each button keeps its own index.
        connect(button, &QPushButton::clicked, this, [this, b] { ChooseColour(b); });
        m_colourButtons[b] = button;
        // Links 0 and 1 go in column 0, rows 0 and 1; STs 2, 3 and 4 go in column 1, rows 0 to 2.
        const int row = b < 2 ? static_cast<int>(b) : static_cast<int>(b) - 2;
        colourLayout->addWidget(button, row, b < 2 ? 0 : 1);
    }

    // Link styles.
    auto* styleBox = new QGroupBox(QStringLiteral("Line styles"));
    auto* styleLayout = new QGridLayout(styleBox);
    m_slvStyle = StyleBox("cmbLineStyleSLV");
    m_dlvStyle = StyleBox("cmbLineStyleDLV");
    styleLayout->addWidget(new QLabel(QStringLiteral("SLV links")), 0, 0);
    styleLayout->addWidget(m_slvStyle, 0, 1);
    styleLayout->addWidget(new QLabel(QStringLiteral("DLV links")), 1, 0);
    styleLayout->addWidget(m_dlvStyle, 1, 1);

    m_displaySlv = new QCheckBox(QStringLiteral("Display &SLV connections"));
    m_displaySlv->setObjectName(QStringLiteral("chkSLV"));
    m_displayDlv = new QCheckBox(QStringLiteral("Display &DLV connections of SATs and DLVs"));
    m_displayDlv->setObjectName(QStringLiteral("chkDLV"));

    auto* defaults = new QPushButton(QStringLiteral("&Restore defaults"));
    defaults->setObjectName(QStringLiteral("cmdDefaults"));
    defaults->setAutoDefault(false);
    connect(defaults, &QPushButton::clicked, this, &BurstDialog::RestoreDefaults);
    QHBoxLayout* buttons =
        MakeDialogButtons(this, QStringLiteral("&OK"), QStringLiteral("&Cancel")).row;
    // Restore defaults goes at the left of the OK/Cancel row.
    buttons->insertWidget(0, defaults);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(groupBox);
    layout->addWidget(colourBox);
    layout->addWidget(styleBox);
    layout->addWidget(m_displaySlv);
    layout->addWidget(m_displayDlv);
    layout->addLayout(buttons);

    // Runs last because it needs every button, box and check box built.
    ShowDrawing(settings);
}

BURST::BurstOptions BurstDialog::Options() const {
    BURST::BurstOptions o;
    o.groupDefinition = m_groupDefinition->Number();
    // Index order matches kColourNames and the buttons.
    o.slvLink = m_colours[0];
    o.dlvLink = m_colours[1];
    o.slvSt = m_colours[2];
    o.dlvSt = m_colours[3];
    o.satSt = m_colours[4];
    o.slvStyle = m_slvStyle->currentIndex();
    o.dlvStyle = m_dlvStyle->currentIndex();
    o.displaySlv = m_displaySlv->isChecked();
    o.displayDlv = m_displayDlv->isChecked();
    return o;
}

// Because it passes through Options, the group definition keeps its current value.
void BurstDialog::RestoreDefaults() {
    ShowDrawing(BURST::WithDefaultDrawing(Options()));
}

void BurstDialog::ShowDrawing(const BURST::BurstOptions& s) {
    // Same order as the buttons, so index b drives button b.
    m_colours = {s.slvLink, s.dlvLink, s.slvSt, s.dlvSt, s.satSt};
    for (std::size_t b = 0; b < m_colours.size(); ++b)
        ShowColour(b);
    m_slvStyle->setCurrentIndex(s.slvStyle);
    m_dlvStyle->setCurrentIndex(s.dlvStyle);
    m_displaySlv->setChecked(s.displaySlv);
    m_displayDlv->setChecked(s.displayDlv);
}

// Cancelling leaves both the colour and the swatch unchanged.
void BurstDialog::ChooseColour(std::size_t button) {
    if (const auto chosen = m_chooser(ToQColor(m_colours[button]), this)) {
        m_colours[button] = ToRgb(*chosen);
        ShowColour(button);
    }
}

void BurstDialog::ShowColour(std::size_t button) {
    // The swatch fills the button's 24 by 12 icon area.
    QPixmap swatch(m_colourButtons[button]->iconSize());
    swatch.fill(ToQColor(m_colours[button]));
    m_colourButtons[button]->setIcon(QIcon(swatch));
}
