/*
 * Draws the graph of nodes and spanning-tree links and lets the user zoom, pan, drag nodes and
 * drag out a selection band. A scale and an offset map world positions to widget pixels, and a
 * uniform grid of node indices (RebuildIndex) limits drawing, hit-testing and band selection to
 * the nodes near a rectangle. SetGraph resets every per-node vector to the node count, rebuilds
 * the grid and fits the view. Colouring, link cutoff, highlights and the current node are set
 * separately and only repaint. As zoom falls and counts rise, Render switches to cheaper drawing:
 * unsmoothed squares, stamped images and plain lines.
 */
#include "explore/ui/ExplorerCanvas.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// Below this radius in pixels a node is a square without smoothing: at a whole scheme's zoom
// they are a pixel or two, and discs would cost far more for the same picture.
constexpr double kSquareBelow = 2.5;
// Pies from this radius, labels from this one (and only while few nodes are in view).
constexpr double kPieFrom = 4;
// Single-coloured discs up to this radius are stamped from small images drawn once per colour and
// size: a whole scheme has tens of thousands of them, and smoothing each again costs most of a
// frame. Only on pixel devices: pictures in SVG or PDF keep true circles.
constexpr double kStampBelow = 8;
// CentreOn also uses this radius: it zooms until a node's radius is twice it. Labels are drawn
// only while at most kMaxLabels discs are in view.
constexpr double kLabelFrom = 7;
constexpr int kMaxLabels = 3000;
// Smoothed and dashed links only while few are in view.
constexpr int kStyledLinksUpTo = 6000;
// FitAll and ZoomAt clamp the scale to this range; CentreOn only caps it at kMaxScale.
constexpr double kMinScale = 1e-4;
constexpr double kMaxScale = 50;

// The distance is clamped to 1..3 for the shade: 5 differences get the lightest grey and, when
// styled, a dotted line. Only styled one-difference links are 1.4 wide.
QPen LinkPen(int distance, bool styled) {
    // One difference dark and solid, then lighter; dashes for three or more.
    static const QColor colours[] = {QColor(40, 40, 40), QColor(110, 110, 110),
                                     QColor(165, 165, 165)};
    const int shade = std::clamp(distance, 1, 3) - 1;
    QPen pen(colours[shade]);
    pen.setCosmetic(true);
    // Thin unsmoothed lines take the painter's fast path: wider ones only while few are drawn.
    pen.setWidthF(distance == 1 && styled ? 1.4 : 1.0);
    if (styled && distance >= 3)
        pen.setStyle(distance == 3 ? Qt::DashLine : Qt::DotLine);
    return pen;
}

} // namespace

// Strong focus lets the zoom keys reach the canvas. The paint event can be opaque because Render
// first fills the whole widget white.
ExplorerCanvas::ExplorerCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cnvExplorer"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
}

// Radii and labels are padded to the node count (a missing radius becomes 1), so every per-node
// vector can be indexed by position. m_maxRadius must be known before RebuildIndex, which sizes
// cells by it. If the widget has no size yet, FitAll returns early and the first resizeEvent fits
// instead.
void ExplorerCanvas::SetGraph(Graph graph) {
    m_graph = std::move(graph);
    const std::size_t n = m_graph.positions.size();
    m_graph.radii.resize(n, 1);
    m_graph.labels.resize(n);
    m_slices.assign(n, {});
    m_lit.assign(n, 0);
    m_inBand.assign(n, 0);
    m_band.clear();
    m_current = -1;
    m_maxRadius = n == 0 ? 0 : *std::max_element(m_graph.radii.begin(), m_graph.radii.end());
    RebuildIndex();
    m_fitted = false;
    FitAll();
    emit BandSelectionChanged(0);
}

// The slices are resized to the node count so Render can index any node; a node left without
// slices is drawn in otherColour.
void ExplorerCanvas::SetColouring(std::vector<std::vector<Population::Slice>> slices,
                                  std::vector<QColor> palette, QColor otherColour) {
    m_slices = std::move(slices);
    m_slices.resize(m_graph.positions.size());
    m_palette = std::move(palette);
    m_other = otherColour;
    update();
}

// Render skips every link whose distance is above this cutoff.
void ExplorerCanvas::SetLinkCutoff(int maxDistance) {
    m_cutoff = maxDistance;
    update();
}

// All earlier highlights are cleared first; at() throws on an index outside the graph.
void ExplorerCanvas::SetHighlighted(const std::vector<int>& nodes) {
    std::fill(m_lit.begin(), m_lit.end(), 0);
    for (int n : nodes)
        m_lit.at(static_cast<std::size_t>(n)) = 1;
    update();
}

void ExplorerCanvas::SetCurrent(int node) {
    m_current = node;
    update();
}

// Any category outside the palette, including the -1 used for a node without slices, gets the
// "other" colour.
QColor ExplorerCanvas::ColourOf(int category) const {
    return category >= 0 && category < static_cast<int>(m_palette.size())
               ? m_palette[static_cast<std::size_t>(category)]
               : m_other;
}

// Each node goes into the one cell that holds its centre. NodesIn widens queries by m_maxRadius to
// reach discs that overlap a cell from outside it.
void ExplorerCanvas::RebuildIndex() {
    const auto& pos = m_graph.positions;
    if (pos.empty()) {
        m_bounds = QRectF();
        m_cells.clear();
        m_columns = m_rows = 0;
        return;
    }
    double x0 = pos[0].x(), x1 = x0, y0 = pos[0].y(), y1 = y0;
    for (const QPointF& p : pos) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    m_bounds = QRectF(QPointF(x0, y0), QPointF(x1, y1));
    // About four nodes a cell on average, and never smaller than a node.
    const double area = std::max(1.0, m_bounds.width() * m_bounds.height());
    // Example: 10000 nodes over 1000 by 1000 world units give sqrt(1e6 * 4 / 1e4) = 20, unless
    // twice the largest radius is bigger.
    m_cell =
        std::max({std::sqrt(area * 4 / static_cast<double>(pos.size())), 2 * m_maxRadius, 1.0});
    m_columns = std::max(1, static_cast<int>(m_bounds.width() / m_cell) + 1);
    m_rows = std::max(1, static_cast<int>(m_bounds.height() / m_cell) + 1);
    m_cells.assign(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows), {});
    for (std::size_t i = 0; i < pos.size(); ++i) {
        // The clamp keeps the maximum coordinate, whose quotient can equal the column count, in
        // the last cell.
        const int c = std::clamp(static_cast<int>((pos[i].x() - x0) / m_cell), 0, m_columns - 1);
        const int r = std::clamp(static_cast<int>((pos[i].y() - y0) / m_cell), 0, m_rows - 1);
        m_cells[static_cast<std::size_t>(r * m_columns + c)].push_back(static_cast<int>(i));
    }
}

// Returns a superset: whole cells, unsorted, so callers test each position themselves. When the
// widened rectangle covers all the bounds, every index is returned in order and the grid is
// skipped.
std::vector<int> ExplorerCanvas::NodesIn(const QRectF& world) const {
    std::vector<int> out;
    if (m_cells.empty())
        return out;
    const QRectF r = world.adjusted(-m_maxRadius, -m_maxRadius, m_maxRadius, m_maxRadius);
    if (r.contains(m_bounds)) {
        out.resize(m_graph.positions.size());
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<int>(i);
        return out;
    }
    const auto column = [&](double x) {
        return std::clamp(static_cast<int>(std::floor((x - m_bounds.left()) / m_cell)), 0,
                          m_columns - 1);
    };
    const auto row = [&](double y) {
        return std::clamp(static_cast<int>(std::floor((y - m_bounds.top()) / m_cell)), 0,
                          m_rows - 1);
    };
    // Without this early return, the clamping below would map a rectangle far outside the graph
    // onto the edge cells and return their nodes.
    if (!r.intersects(m_bounds.adjusted(-m_cell, -m_cell, m_cell, m_cell)))
        return out;
    for (int y = row(r.top()); y <= row(r.bottom()); ++y)
        for (int x = column(r.left()); x <= column(r.right()); ++x) {
            const auto& cell = m_cells[static_cast<std::size_t>(y * m_columns + x)];
            out.insert(out.end(), cell.begin(), cell.end());
        }
    return out;
}

// Fits the bounds, widened by the largest radius, into the widget less a 12-pixel margin on each
// side. Example: bounds 1000 wide in a 524-pixel widget give scale 0.5. The 1e-9 floor handles a
// single node, whose bounds have no width.
void ExplorerCanvas::FitAll() {
    if (m_graph.positions.empty() || width() <= 0 || height() <= 0)
        return;
    const QRectF b = m_bounds.adjusted(-m_maxRadius, -m_maxRadius, m_maxRadius, m_maxRadius);
    const double margin = 12;
    const double w = std::max(1.0, width() - 2 * margin);
    const double h = std::max(1.0, height() - 2 * margin);
    m_scale = std::clamp(std::min(w / std::max(b.width(), 1e-9), h / std::max(b.height(), 1e-9)),
                         kMinScale, kMaxScale);
    m_offset = QPointF(width() / 2.0, height() / 2.0) - b.center() * m_scale;
    m_fitted = true;
    update();
}

// The offset is recomputed after clamping, so the world point under the anchor stays there even
// when the zoom hits a limit.
void ExplorerCanvas::ZoomAt(double factor, QPointF anchor) {
    const QPointF world = ToWorld(anchor);
    m_scale = std::clamp(m_scale * factor, kMinScale, kMaxScale);
    m_offset = anchor - world * m_scale;
    update();
}

void ExplorerCanvas::ZoomBy(double factor) {
    ZoomAt(factor, QPointF(width() / 2.0, height() / 2.0));
}

void ExplorerCanvas::CentreOn(int node) {
    if (node < 0 || node >= static_cast<int>(m_graph.positions.size()))
        return;
    // Close enough to read the node's label.
    const double r = m_graph.radii[static_cast<std::size_t>(node)];
    // Example: radius 2 needs scale 7, which makes the radius 14 pixels on screen. This never
    // zooms out.
    m_scale = std::max(m_scale, std::min(kMaxScale, 2 * kLabelFrom / std::max(r, 1e-9)));
    m_offset = QPointF(width() / 2.0, height() / 2.0) -
               m_graph.positions[static_cast<std::size_t>(node)] * m_scale;
    update();
}

QPointF ExplorerCanvas::NodeOnScreen(int node) const {
    return ToScreen(m_graph.positions.at(static_cast<std::size_t>(node)));
}

// Converts a slack of 3 pixels to world units and returns the node whose centre is nearest, or -1
// if none is in reach.
int ExplorerCanvas::NodeAt(QPointF point) const {
    const QPointF world = ToWorld(point);
    // A node at least a few pixels wide under the mouse, the nearest if several.
    const double slack = 3 / m_scale;
    int best = -1;
    double bestDistance = 0;
    for (int n : NodesIn(QRectF(world - QPointF(slack, slack), world + QPointF(slack, slack)))) {
        const auto i = static_cast<std::size_t>(n);
        const double d =
            std::hypot(m_graph.positions[i].x() - world.x(), m_graph.positions[i].y() - world.y());
        if (d <= m_graph.radii[i] + slack && (best < 0 || d < bestDistance)) {
            best = n;
            bestDistance = d;
        }
    }
    return best;
}

// The rectangle is in widget pixels and is normalized, so a drag in any direction works. Only
// nodes whose centres fall inside count. m_band stays ascending, and m_inBand flags the same
// nodes.
void ExplorerCanvas::SelectInRect(const QRectF& rect) {
    std::fill(m_inBand.begin(), m_inBand.end(), 0);
    m_band.clear();
    const QRectF world(ToWorld(rect.normalized().topLeft()),
                       ToWorld(rect.normalized().bottomRight()));
    for (int n : NodesIn(world))
        if (world.contains(m_graph.positions[static_cast<std::size_t>(n)]))
            m_band.push_back(n);
    std::sort(m_band.begin(), m_band.end());
    for (int n : m_band)
        m_inBand[static_cast<std::size_t>(n)] = 1;
    update();
    emit BandSelectionChanged(static_cast<int>(m_band.size()));
}

const QImage& ExplorerCanvas::Stamp(const QColor& colour, double radius, bool outlined) const {
    // Radii in quarter pixels: close enough that no one sees the step.
    const int quarters = std::max(1, static_cast<int>(std::lround(radius * 4)));
    // The key packs the colour's 32-bit RGBA above bit 24, the quarter-pixel radius in the bits
    // above the outline flag in bit 0.
    const quint64 key = (static_cast<quint64>(colour.rgba()) << 24) |
                        (static_cast<quint64>(quarters) << 1) | (outlined ? 1 : 0);
    if (const auto it = m_stamps.find(key); it != m_stamps.end())
        return it->second;
    // The whole cache is dropped once it passes 4096 images rather than evicting single entries.
    if (m_stamps.size() > 4096)
        m_stamps.clear();
    const double r = quarters / 4.0;
    // The extra pixel on each side leaves room for the smoothed edge and the outline.
    const int side = static_cast<int>(std::ceil(2 * r)) + 2;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(outlined ? QPen(QColor(60, 60, 60), 0.8) : QPen(Qt::NoPen));
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(side / 2.0, side / 2.0), r, r);
    painter.end();
    return m_stamps.emplace(key, std::move(image)).first->second;
}

void ExplorerCanvas::Render(QPainter& painter) const {
    painter.fillRect(QRect(0, 0, width(), height()), Qt::white);
    if (m_graph.positions.empty())
        return;
    // The visible area in world coordinates, used to cull both links and nodes.
    const QRectF view(ToWorld(QPointF(0, 0)), ToWorld(QPointF(width(), height())));
    const auto& pos = m_graph.positions;

    // Links, batched by how they are drawn.
    std::vector<QLineF> lines[4];
    for (const SpanningTree::Link& link : m_graph.links) {
        if (link.distance > m_cutoff)
            continue;
        const QPointF a = pos[static_cast<std::size_t>(link.a)];
        const QPointF b = pos[static_cast<std::size_t>(link.b)];
        // A link is skipped only when its bounding box misses the view.
        if (std::max(a.x(), b.x()) < view.left() || std::min(a.x(), b.x()) > view.right() ||
            std::max(a.y(), b.y()) < view.top() || std::min(a.y(), b.y()) > view.bottom())
            continue;
        // Distances of 4 or more share the last batch, which LinkPen draws dotted when styled.
        lines[std::clamp(link.distance, 1, 4) - 1].emplace_back(ToScreen(a), ToScreen(b));
    }
    std::size_t linkCount = 0;
    for (const auto& batch : lines)
        linkCount += batch.size();
    const bool styled = linkCount <= kStyledLinksUpTo;
    painter.setRenderHint(QPainter::Antialiasing, styled);
    // Drawn from the farthest distance to the nearest, so that one-difference links lie on top.
    for (int d = 3; d >= 0; --d)
        if (!lines[d].empty()) {
            painter.setPen(LinkPen(d + 1, styled));
            painter.drawLines(lines[d].data(), static_cast<int>(lines[d].size()));
        }

    // Nodes: tiny ones as squares batched by colour, the others as discs or pies.
    const std::vector<int> visible = NodesIn(view);
    // One batch per palette colour, plus a last batch for the "other" colour.
    std::vector<std::vector<QRectF>> squares(m_palette.size() + 1);
    std::vector<int> discs;
    for (int n : visible) {
        const auto i = static_cast<std::size_t>(n);
        const double r = m_graph.radii[i] * m_scale;
        if (r < kSquareBelow) {
            const QPointF c = ToScreen(pos[i]);
            const double side = std::max(1.5, 2 * r);
            // A tiny node takes the colour of its first slice, the category with the largest
            // share.
            const int category = m_slices[i].empty() ? -1 : m_slices[i].front().category;
            const std::size_t batch = category >= 0 && category < static_cast<int>(m_palette.size())
                                          ? static_cast<std::size_t>(category)
                                          : m_palette.size();
            squares[batch].emplace_back(c.x() - side / 2, c.y() - side / 2, side, side);
        } else {
            discs.push_back(n);
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    for (std::size_t b = 0; b < squares.size(); ++b)
        if (!squares[b].empty()) {
            painter.setBrush(b < m_palette.size() ? m_palette[b] : m_other);
            painter.drawRects(squares[b].data(), static_cast<int>(squares[b].size()));
        }

    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPen outline(QColor(60, 60, 60), 0.8);
    // The label limit counts only the nodes drawn as discs, not the squares.
    const bool labels = discs.size() <= static_cast<std::size_t>(kMaxLabels);
    // Stamps are used only on the raster engine, so vector output keeps true circles.
    const bool stamps =
        painter.paintEngine() != nullptr && painter.paintEngine()->type() == QPaintEngine::Raster;
    for (int n : discs) {
        const auto i = static_cast<std::size_t>(n);
        const double r = m_graph.radii[i] * m_scale;
        const QPointF c = ToScreen(pos[i]);
        const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
        const auto& slices = m_slices[i];
        // A stamp is used below kStampBelow when the node has one colour or is too small for a
        // pie; from kPieFrom up it is outlined.
        if (stamps && r < kStampBelow && (slices.size() <= 1 || r < kPieFrom)) {
            const QImage& stamp =
                Stamp(ColourOf(slices.empty() ? -1 : slices.front().category), r, r >= kPieFrom);
            // The top-left corner is rounded to a whole pixel, so the image is copied without
            // resampling.
            painter.drawImage(QPoint(static_cast<int>(std::lround(c.x() - stamp.width() / 2.0)),
                                     static_cast<int>(std::lround(c.y() - stamp.height() / 2.0))),
                              stamp);
        } else if (slices.size() > 1 && r >= kPieFrom) {
            // Qt's pie angles are in sixteenths of a degree, starting here at 12 o'clock. The last
            // slice takes the remainder, so rounding never leaves a gap: with three equal slices,
            // each earlier one spans 1920 and the last gets 1440 + 5760 - 5280 = 1920.
            int total = 0;
            for (const auto& s : slices)
                total += s.isolates;
            painter.setPen(Qt::NoPen);
            int start = 90 * 16;
            for (std::size_t k = 0; k < slices.size(); ++k) {
                const int span =
                    k + 1 == slices.size()
                        ? 90 * 16 + 360 * 16 - start
                        : static_cast<int>(std::lround(5760.0 * slices[k].isolates / total));
                painter.setBrush(ColourOf(slices[k].category));
                painter.drawPie(box, start, span);
                start += span;
            }
            painter.setBrush(Qt::NoBrush);
            painter.setPen(outline);
            painter.drawEllipse(box);
        } else {
            painter.setPen(r >= kPieFrom ? outline : QPen(Qt::NoPen));
            painter.setBrush(ColourOf(slices.empty() ? -1 : slices.front().category));
            painter.drawEllipse(box);
        }
        // The label box is six radii wide around the centre, and the font is 0.8 radius, held
        // between 7 and 16 pixels.
        if (labels && r >= kLabelFrom && !m_graph.labels[i].isEmpty()) {
            QFont font = painter.font();
            font.setPixelSize(std::clamp(static_cast<int>(r * 0.8), 7, 16));
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(c.x() - 3 * r, c.y() - r, 6 * r, 2 * r), Qt::AlignCenter,
                             m_graph.labels[i]);
        }
    }

    // Marks over everything: the band's nodes, the search's, the current one. They keep a
    // visible size at any zoom.
    const auto ring = [&](std::size_t i, const QColor& colour, double penWidth, double extra) {
        // Rings keep a radius of at least 3 pixels plus the extra. They are drawn band, then
        // search, then current, so the current ring lies on top.
        const double r = std::max(m_graph.radii[i] * m_scale, 3.0) + extra;
        QPen pen(colour, penWidth);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ToScreen(pos[i]), r, r);
    };
    for (int n : m_band)
        ring(static_cast<std::size_t>(n), QColor(0, 90, 255), 1.5, 1);
    for (std::size_t i = 0; i < m_lit.size(); ++i)
        if (m_lit[i])
            ring(i, QColor(230, 0, 0), 2.5, 3);
    if (m_current >= 0 && m_current < static_cast<int>(pos.size()))
        ring(static_cast<std::size_t>(m_current), QColor(255, 140, 0), 3, 5);

    // The band rectangle is kept in widget pixels and is only drawn while it is being dragged.
    if (m_drag == Drag::Band) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor(0, 90, 255), 1, Qt::DashLine));
        painter.setBrush(QColor(0, 90, 255, 30));
        painter.drawRect(m_bandRect.normalized());
    }
}

void ExplorerCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Render(painter);
}

// Once the view has been fitted, resizing keeps the user's zoom and place.
void ExplorerCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The first picture shows everything; afterwards the view keeps its place.
    if (!m_fitted)
        FitAll();
}

// A right press, or a left press with Shift or Ctrl, starts a band. A left press on a node makes
// it current, emits NodeClicked and drags it, and a left press elsewhere pans. Other buttons do
// nothing.
void ExplorerCanvas::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->position().toPoint();
    m_last = event->position();
    const bool band = event->button() == Qt::RightButton ||
                      (event->button() == Qt::LeftButton &&
                       event->modifiers().testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier));
    if (band) {
        m_drag = Drag::Band;
        m_bandRect = QRect(m_pressed, m_pressed);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_dragNode = NodeAt(event->position());
    if (m_dragNode >= 0) {
        m_drag = Drag::Node;
        SetCurrent(m_dragNode);
        emit NodeClicked(m_dragNode);
    } else {
        m_drag = Drag::Pan;
        setCursor(Qt::ClosedHandCursor);
    }
}

void ExplorerCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    switch (m_drag) {
    case Drag::Pan:
        m_offset += p - m_last;
        update();
        break;
    case Drag::Node:
        // The grid is left as it is while the node moves, so hit tests until release still use the
        // node's old cell.
        m_graph.positions[static_cast<std::size_t>(m_dragNode)] = ToWorld(p);
        update();
        break;
    case Drag::Band:
        m_bandRect.setBottomRight(p.toPoint());
        update();
        break;
    case Drag::None:
        break;
    }
    m_last = p;
}

void ExplorerCanvas::mouseReleaseEvent(QMouseEvent* event) {
    const Drag drag = m_drag;
    m_drag = Drag::None;
    unsetCursor();
    if (drag == Drag::Band) {
        m_bandRect.setBottomRight(event->position().toPoint());
        // The band is selected only on release, from the final corner.
        SelectInRect(QRectF(m_bandRect));
    } else if (drag == Drag::Node) {
        // The grid follows the node to its new place.
        RebuildIndex();
        update();
    }
}

void ExplorerCanvas::wheelEvent(QWheelEvent* event) {
    // One wheel notch of 120 zooms by 1.0015^120, about 1.2; a backward notch is the inverse.
    ZoomAt(std::pow(1.0015, event->angleDelta().y()), event->position());
    event->accept();
}

void ExplorerCanvas::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        // The steps 1.25 and 0.8 are inverses, so plus then minus returns to the same scale.
        ZoomBy(1.25);
        break;
    case Qt::Key_Minus:
        ZoomBy(0.8);
        break;
    case Qt::Key_0:
    case Qt::Key_Home:
        FitAll();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}
