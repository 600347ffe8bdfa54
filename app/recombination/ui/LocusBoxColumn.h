#pragma once

#include <QScrollArea>
#include <string>
#include <vector>

class QCheckBox;
class QDialog;
class QLabel;

// The loci's check boxes of the Sawyer's and homoplasy dialogs, one under another at the places
// those dialogs have always used: box i at left 300 and top 300 x i + offset twips of the dialog,
// and the dialog at least 4500 twips high and 1000 twips taller than the last box's top. The
// boxes sit in a scrolling column, so that a species with many loci scrolls its list instead of
// making the dialog taller than the screen; while the dialog fits, the list does not scroll and
// every box is exactly where the rule puts it.
class LocusBoxColumn : public QScrollArea {
    Q_OBJECT
public:
    // Boxes named chkLocus_1 .. chkLocus_N with the locus names as captions, all checked.
    LocusBoxColumn(const std::vector<std::string>& names, int offsetTwips,
                   QWidget* parent = nullptr);

    static int BoxTopTwips(int i, int offsetTwips) { return 300 * i + offsetTwips; }
    // The dialog's height by the rule, before the screen limits it.
    static int DialogHeightTwips(int count, int offsetTwips);

    int Count() const { return static_cast<int>(m_boxes.size()); }
    int OffsetTwips() const { return m_offsetTwips; }
    // Box i, 1-based.
    QCheckBox* Box(int i) const { return m_boxes.at(static_cast<std::size_t>(i - 1)); }

    // Where the column starts in its dialog (pixels), just above the first box.
    int TopInDialog() const;
    // The width the column needs: the widest caption at its left offset, and room for the scroll
    // bar.
    int NeededWidth() const;
    // Puts the column at the dialog's left edge, from TopInDialog() down to bottom (pixels).
    void Place(int width, int bottom);

private:
    int m_offsetTwips;
    std::vector<QCheckBox*> m_boxes;
};

// Lays out a dialog built around a locus column, at a fixed size: the column at the left, the
// label above it in the band over the first box, and the other controls (side, with a layout of
// their own) beside it, sideWidthTwips wide. The dialog is as high as the rule says, but never
// higher than the screen shows (the list scrolls then) and never too low for the side controls.
void LayOutLocusDialog(QDialog* dialog, LocusBoxColumn* loci, QLabel* above, QWidget* side,
                       int sideWidthTwips);
