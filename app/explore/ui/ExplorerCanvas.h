#pragma once

#include "explore/Population.h"
#include "explore/SpanningTree.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <unordered_map>
#include <vector>

// The drawing of a population's spanning tree: every ST as a disc sized by its isolates and
// coloured by shares of a colouring, the links by their number of differences. One widget paints
// it all, with a grid of cells over the nodes to find what lies under the mouse or in view, and
// a level of detail that keeps a whole scheme (tens of thousands of STs) quick to draw: tiny
// nodes become unsmoothed squares, pies, outlines and labels come only where nodes are large.
//
// Drag on empty ground pans, drag a node to move it, Shift- (or right-) drag a band to select
// nodes, wheel or +/- zooms, 0 fits the whole picture.
class ExplorerCanvas : public QWidget {
    Q_OBJECT
public:
    struct Graph {
        std::vector<QPointF> positions; // world units
        std::vector<double> radii;      // world units
        std::vector<QString> labels;
        std::vector<SpanningTree::Link> links;
    };

    explicit ExplorerCanvas(QWidget* parent = nullptr);

    void SetGraph(Graph graph);
    const Graph& GetGraph() const { return m_graph; }
    // Colours by category; a category beyond the palette gets otherColour.
    void SetColouring(std::vector<std::vector<Population::Slice>> slices,
                      std::vector<QColor> palette, QColor otherColour);
    // Links of more differences are hidden.
    void SetLinkCutoff(int maxDistance);
    void SetHighlighted(const std::vector<int>& nodes);
    void SetCurrent(int node);
    int Current() const { return m_current; }

    const std::vector<int>& BandSelection() const { return m_band; }
    // Selects the nodes whose centres lie in the rectangle (widget pixels).
    void SelectInRect(const QRectF& rect);

    void FitAll();
    void ZoomBy(double factor);
    void ZoomAt(double factor, QPointF anchor);
    void CentreOn(int node);
    QPointF NodeOnScreen(int node) const;
    // The node under a point of the widget, or -1.
    int NodeAt(QPointF point) const;

    // Paints the view as shown into a device of the widget's size (the window, a picture file).
    void Render(QPainter& painter) const;

    double Scale() const { return m_scale; }

signals:
    void NodeClicked(int node);
    void BandSelectionChanged(int nodes);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RebuildIndex();
    // Nodes whose discs may reach into the world rectangle.
    std::vector<int> NodesIn(const QRectF& world) const;
    QPointF ToScreen(QPointF world) const { return world * m_scale + m_offset; }
    QPointF ToWorld(QPointF screen) const { return (screen - m_offset) / m_scale; }
    QColor ColourOf(int category) const;
    // A small disc of that colour and radius (pixels), drawn once and kept.
    const QImage& Stamp(const QColor& colour, double radius, bool outlined) const;

    Graph m_graph;
    std::vector<std::vector<Population::Slice>> m_slices;
    std::vector<QColor> m_palette;
    QColor m_other{190, 190, 190};
    int m_cutoff = 1 << 20;
    std::vector<char> m_lit;
    std::vector<char> m_inBand;
    std::vector<int> m_band;
    int m_current = -1;
    double m_maxRadius = 0;
    mutable std::unordered_map<quint64, QImage> m_stamps;

    // The grid of cells over the nodes' bounds.
    QRectF m_bounds;
    double m_cell = 1;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::vector<int>> m_cells;

    double m_scale = 1;
    QPointF m_offset;
    bool m_fitted = false;

    enum class Drag { None, Pan, Node, Band };
    Drag m_drag = Drag::None;
    QPointF m_last;
    QPoint m_pressed;
    int m_dragNode = -1;
    QRect m_bandRect;
};
