#pragma once

#include "explore/Population.h"
#include "explore/SpanningTree.h"

#include <QPointF>
#include <QString>
#include <QWidget>
#include <vector>

class ExplorerCanvas;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QSpinBox;
class QTextBrowser;
class QToolButton;
struct Session;

// The population explorer: the goeBURST spanning tree of the selected isolates' STs drawn whole,
// coloured by BURST group or a metadata column, searched, and a clade picked from it made the
// data set's isolate selection. The tree and its layout are computed as a command's body (on the
// worker, with progress and Stop); the tab keeps its own copy of what it draws, so the window
// reads the data set only when it sets the selection, while no command runs.
class ExplorerTab : public QWidget {
    Q_OBJECT
public:
    explicit ExplorerTab(Session& session, QWidget* parent = nullptr);

    // Draws the selected isolates (the Draw button); false when nothing was drawn.
    bool Draw();
    // The band's isolates become the data set's selection (the Use as selection button).
    void UseAsSelection();
    // The picture as shown; false when the file could not be written.
    bool ExportSvg(const QString& path) const;
    bool ExportPng(const QString& path) const;
    bool ExportPdf(const QString& path) const;

    ExplorerCanvas* Canvas() const { return m_canvas; }
    const Population::Data& Data() const { return m_data; }

private:
    struct Picture {
        Population::Data data;
        SpanningTree::Tree tree;
        std::vector<QPointF> positions;
    };
    // On the worker: the data set's selected isolates, their tree and its layout.
    static Picture Compute(Session& session);
    void Show(Picture picture);
    void ApplyColouring();
    void ShowDetails(int node);
    void RunSearch();
    void Export();
    void BandChanged(int nodes);

    Session& m_session;
    Population::Data m_data;
    SpanningTree::Tree m_tree;
    Population::Colouring m_colouring;

    ExplorerCanvas* m_canvas = nullptr;
    QPushButton* m_draw = nullptr;
    QComboBox* m_colourBy = nullptr;
    QSpinBox* m_definition = nullptr;
    QSlider* m_cutoff = nullptr;
    QLabel* m_cutoffLabel = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_found = nullptr;
    QToolButton* m_export = nullptr;
    QPushButton* m_useSelection = nullptr;
    QLabel* m_summary = nullptr;
    QListWidget* m_legend = nullptr;
    QTextBrowser* m_details = nullptr;
};
