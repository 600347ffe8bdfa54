/*
 * Builds the scrolling column of locus check boxes and fits a dialog around it. Each box goes at
 * the twip rule's place in the dialog minus the column's own top, so while the column sits at
 * TopInDialog() and is unscrolled, every box lands where the rule puts it. LayOutLocusDialog then
 * widens the column until the label over it fits, limits the height to the screen, and places the
 * column, the label and the side controls at a fixed dialog size.
 */
#include "recombination/ui/LocusBoxColumn.h"

#include "core/ui/TextConvert.h"
#include "core/ui/Units.h"

#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

namespace {

// The boxes' left edge, and the two numbers of the height rule that DialogHeightTwips applies.
constexpr int kBoxLeftTwips = 300;
constexpr int kMinimumDialogTwips = 4500;
constexpr int kBelowLastBoxTwips = 1000;
// Room between the column's edge and the first box, and below the last one.
constexpr int kColumnPaddingTwips = 150;
// Between the locus column and the controls beside it.
constexpr int kColumnGapTwips = 240;
// What a window's title bar and frame take beyond the height of its contents, at most.
constexpr int kWindowFramePixels = 64;

int Px(int twips) {
    return Units::TwipsToPixels(twips);
}

} // namespace

LocusBoxColumn::LocusBoxColumn(const std::vector<std::string>& names, int offsetTwips,
                               QWidget* parent)
    : QScrollArea(parent), m_offsetTwips(offsetTwips) {
    setObjectName(QStringLiteral("fraLoci"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The contents keep the size set at the end of the constructor rather than following the
    // viewport, so a column lower than its boxes scrolls.
    setWidgetResizable(false);
    // The column is part of the dialog's face, not a list box: no background of its own.
    viewport()->setAutoFillBackground(false);

    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("fraLociContents"));
    contents->setAutoFillBackground(false);
    const int top = TopInDialog();
    int bottom = 0;
    int right = 0;
    for (std::size_t k = 0; k < names.size(); ++k) {
        const int i = static_cast<int>(k) + 1;
        auto* box = new QCheckBox(ToQt(names[k]), contents);
        box->setObjectName(QStringLiteral("chkLocus_%1").arg(i));
        box->setChecked(true);
        box->adjustSize();
        // Shifted by the column's top: with offset 1700, box 1's top is 2000 twips and the column
        // starts 150 twips above that, so box 1 sits about 150 twips down in the contents.
        box->move(Px(kBoxLeftTwips), Px(BoxTopTwips(i, offsetTwips)) - top);
        // QRect's bottom() and right() are the last pixel inside the box, hence the +1 to reach
        // its edge.
        bottom = std::max(bottom, box->geometry().bottom() + 1);
        right = std::max(right, box->geometry().right() + 1);
        m_boxes.push_back(box);
    }
    contents->resize(right + Px(kColumnPaddingTwips), bottom + Px(kColumnPaddingTwips));
    setWidget(contents);
}

// For example, 3 loci at offset 1700 give 2600 + 1000 = 3600, raised to 4500; 20 loci give 7700 +
// 1000 = 8700.
int LocusBoxColumn::DialogHeightTwips(int count, int offsetTwips) {
    return std::max(kMinimumDialogTwips, BoxTopTwips(count, offsetTwips) + kBelowLastBoxTwips);
}

int LocusBoxColumn::TopInDialog() const {
    return Px(BoxTopTwips(1, m_offsetTwips)) - Px(kColumnPaddingTwips);
}

int LocusBoxColumn::NeededWidth() const {
    // The scroll bar's width is counted whether or not it shows, so it never covers a caption when
    // the list scrolls.
    return widget()->width() + verticalScrollBar()->sizeHint().width();
}

void LocusBoxColumn::Place(int width, int bottom) {
    // max(0, …) keeps the height from going negative when bottom lies above the column's top.
    setGeometry(0, TopInDialog(), width, std::max(0, bottom - TopInDialog()));
}

namespace {

int HeightForWidth(const QWidget* widget, int width) {
    return widget->hasHeightForWidth() ? widget->heightForWidth(width)
                                       : widget->sizeHint().height();
}

} // namespace

void LayOutLocusDialog(QDialog* dialog, LocusBoxColumn* loci, QLabel* above, QWidget* side,
                       int sideWidthTwips) {
    const int margin = Px(kColumnPaddingTwips);
    const int labelLeft = Px(kBoxLeftTwips);
    const int band = loci->TopInDialog() - margin;
    // The label keeps to the band over the first box: the column widens until it fits there.
    int leftWidth = std::max(loci->NeededWidth(), Px(2400));
    // Starts at 2400 twips or more and widens in steps of 150 twips, stopping at 6000 twips
    // whether or not the label fits by then.
    while (HeightForWidth(above, leftWidth - labelLeft) > band && leftWidth < Px(6000))
        leftWidth += Px(150);
    const int sideWidth = Px(sideWidthTwips);
    const int sideHeight = HeightForWidth(side, sideWidth);

    const int rule = Px(LocusBoxColumn::DialogHeightTwips(loci->Count(), loci->OffsetTwips()));
    const QScreen* screen = dialog->screen();
    const int screenRoom =
        screen != nullptr ? screen->availableGeometry().height() - kWindowFramePixels : rule;
    // The screen caps the rule's height, but the side controls and their two margins win over
    // both, and the column scrolls then.
    const int height = std::max(std::min(rule, screenRoom), sideHeight + 2 * margin);

    above->setGeometry(labelLeft, margin, leftWidth - labelLeft, band);
    above->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    loci->Place(leftWidth, height - margin);
    const int sideLeft = leftWidth + Px(kColumnGapTwips);
    side->setGeometry(sideLeft, margin, sideWidth, height - 2 * margin);
    // Column, gap, side controls and one right margin; the fixed size keeps the user from
    // resizing.
    dialog->setFixedSize(sideLeft + sideWidth + margin, height);
}
