#pragma once

#include "lineage/BURST.h"

#include <QColor>
#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class NumberScrollBar;

// The BURST options dialog (frmBURST): the group definition, which the scroll bar keeps within the
// range the species' loci allow and which starts at NumLoci - 2 each time the dialog opens, and
// the drawing settings: five colours, the two link styles shown as drawn samples, and whether
// SLV and DLV links are drawn. Restore defaults resets the drawing settings only.
class BurstDialog : public QDialog {
    Q_OBJECT
public:
    // Asks the user for a colour; nothing when the choice was cancelled.
    using ColourChooser = std::function<std::optional<QColor>(QColor current, QWidget* parent)>;

    BurstDialog(const BURST::BurstOptions& settings, int numLoci, QWidget* parent = nullptr);

    // The choice as the analysis takes it.
    BURST::BurstOptions Options() const;

    // The platform's colour dialog unless replaced.
    void SetColourChooser(ColourChooser chooser) { m_chooser = std::move(chooser); }

    void RestoreDefaults();

private:
    void ShowDrawing(const BURST::BurstOptions& settings);
    void ChooseColour(std::size_t button);
    void ShowColour(std::size_t button);

    NumberScrollBar* m_groupDefinition;
    QLabel* m_groupLabel;
    std::array<QPushButton*, 5> m_colourButtons{};
    std::array<Gdi::Rgb, 5> m_colours{};
    QComboBox* m_slvStyle;
    QComboBox* m_dlvStyle;
    QCheckBox* m_displaySlv;
    QCheckBox* m_displayDlv;
    ColourChooser m_chooser;
};
