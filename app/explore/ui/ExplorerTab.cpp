/*
 * Draws the minimum spanning tree of the STs of the session's selected isolates and lets the user
 * explore it. Draw checks that the session is idle and has profiles and a selection, then runs
 * Compute as stoppable work: it gathers the population, builds the tree, lays it out and rescales
 * the positions. Show then installs the result in the canvas, resets the controls to the new
 * number of loci and calls ApplyColouring, which fills the legend. ShowDetails, RunSearch,
 * BandChanged and UseAsSelection all read m_data, m_tree and m_colouring, so they only mean
 * something after a Show; until then every control but Draw stays disabled.
 */
#include "explore/ui/ExplorerTab.h"

#include "core/CommandRunner.h"
#include "core/DataState.h"
#include "core/Session.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/TextConvert.h"
#include "explore/GraphLayout.h"
#include "explore/ui/ExplorerCanvas.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTextBrowser>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace {

// Twenty colours told apart at a glance; further categories share a light grey.
const std::vector<QColor>& Palette() {
    // Built once on first use. Colour c of this list is used both for category c in the canvas and
    // for legend row c, which keeps the two in step.
    static const std::vector<QColor> colours = {
        QColor(31, 119, 180),  QColor(255, 127, 14),  QColor(44, 160, 44),   QColor(214, 39, 40),
        QColor(148, 103, 189), QColor(140, 86, 75),   QColor(227, 119, 194), QColor(188, 189, 34),
        QColor(23, 190, 207),  QColor(174, 199, 232), QColor(255, 187, 120), QColor(152, 223, 138),
        QColor(255, 152, 150), QColor(197, 176, 213), QColor(196, 156, 148), QColor(247, 182, 210),
        QColor(219, 219, 141), QColor(158, 218, 229), QColor(57, 59, 121),   QColor(99, 121, 57)};
    return colours;
}
// Used for every category past the palette, both in the canvas and in the legend's summary row.
const QColor kOther(200, 200, 200);

// Nodes are sized by isolates as discs whose area grows with them, up to a limit so that the
// commonest STs do not cover their neighbours.
double RadiusFor(long isolates) {
    // Radius is 5·√isolates, so disc area is proportional to the isolate count until the 25-unit
    // cap: 1 isolate gives 5, 4 give 10, and 25 or more give 25. A count of zero or less is
    // treated as 1, so no disc is smaller than 5.
    return std::min(25.0, 5 * std::sqrt(static_cast<double>(std::max(1L, isolates))));
}

QString Escaped(const std::string& text) {
    // Names and metadata go into the details pane's HTML, so characters such as < or & must appear
    // as text rather than markup.
    return ToQt(text).toHtmlEscaped();
}

} // namespace

ExplorerTab::ExplorerTab(Session& session, QWidget* parent) : QWidget(parent), m_session(session) {
    setObjectName(QStringLiteral("tabExplorer"));

    m_draw = new QPushButton(QStringLiteral("&Draw selected isolates"));
    m_draw->setObjectName(QStringLiteral("cmdDraw"));
    m_draw->setToolTip(QStringLiteral("The spanning tree of the STs of the selected isolates"));
    m_colourBy = new QComboBox;
    m_colourBy->setObjectName(QStringLiteral("cboColourBy"));
    m_definition = new QSpinBox;
    m_definition->setObjectName(QStringLiteral("spnDefinition"));
    m_definition->setToolTip(
        QStringLiteral("BURST groups: STs sharing at least this many alleles with a member"));
    m_cutoff = new QSlider(Qt::Horizontal);
    m_cutoff->setObjectName(QStringLiteral("sldLinks"));
    m_cutoff->setMinimumWidth(100);
    m_cutoffLabel = new QLabel;
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("txtSearch"));
    m_search->setPlaceholderText(QStringLiteral("Find ST, isolate or value"));
    m_search->setClearButtonEnabled(true);
    m_found = new QLabel;
    auto* zoomIn = new QToolButton;
    zoomIn->setObjectName(QStringLiteral("cmdZoomIn"));
    zoomIn->setText(QStringLiteral("+"));
    auto* zoomOut = new QToolButton;
    zoomOut->setObjectName(QStringLiteral("cmdZoomOut"));
    zoomOut->setText(QStringLiteral("-"));
    auto* fit = new QToolButton;
    fit->setObjectName(QStringLiteral("cmdFit"));
    fit->setText(QStringLiteral("Fit"));
    m_export = new QToolButton;
    m_export->setObjectName(QStringLiteral("cmdExport"));
    m_export->setText(QStringLiteral("Export"));
    // With InstantPopup the button has no action of its own; a click only opens the format menu.
    m_export->setPopupMode(QToolButton::InstantPopup);
    auto* exportMenu = new QMenu(m_export);
    // Each action's text is the format name that Export reads back; its object name becomes, for
    // example, mnuExportPNG.
    for (const char* format : {"SVG", "PNG", "PDF"})
        exportMenu->addAction(QString::fromLatin1(format))
            ->setObjectName(QStringLiteral("mnuExport") + QString::fromLatin1(format));
    m_export->setMenu(exportMenu);
    m_useSelection = new QPushButton(QStringLiteral("Use as selection"));
    m_useSelection->setObjectName(QStringLiteral("cmdUseSelection"));
    m_useSelection->setToolTip(
        QStringLiteral("Select exactly the isolates of the STs in the band (Shift+drag)"));
    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("lblExplorer"));

    auto* row1 = new QHBoxLayout;
    row1->addWidget(m_draw);
    row1->addWidget(new QLabel(QStringLiteral("Colour by")));
    row1->addWidget(m_colourBy, 1);
    row1->addWidget(new QLabel(QStringLiteral("Group definition")));
    row1->addWidget(m_definition);
    row1->addWidget(m_cutoffLabel);
    row1->addWidget(m_cutoff);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(m_search, 1);
    row2->addWidget(m_found);
    row2->addWidget(zoomIn);
    row2->addWidget(zoomOut);
    row2->addWidget(fit);
    row2->addWidget(m_export);
    row2->addWidget(m_useSelection);

    m_canvas = new ExplorerCanvas;
    m_legend = new QListWidget;
    m_legend->setObjectName(QStringLiteral("lstLegend"));
    m_legend->setUniformItemSizes(true);
    m_details = new QTextBrowser;
    m_details->setObjectName(QStringLiteral("txtDetails"));
    auto* side = new QSplitter(Qt::Vertical);
    side->addWidget(m_legend);
    side->addWidget(m_details);
    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(m_canvas);
    split->addWidget(side);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    split->setSizes({700, 260});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(row1);
    layout->addLayout(row2);
    layout->addWidget(split, 1);
    layout->addWidget(m_summary);

    // No picture exists yet, so these controls stay off until Show enables them.
    for (QWidget* w : std::initializer_list<QWidget*>{m_colourBy, m_definition, m_cutoff, m_search,
                                                      zoomIn, zoomOut, fit, m_export})
        w->setEnabled(false);
    // This button depends on the band rather than on the picture, so only BandChanged turns it on.
    m_useSelection->setEnabled(false);
    m_summary->setText(QStringLiteral("Draw the selected isolates to see their STs."));

    connect(m_draw, &QPushButton::clicked, this, [this] { Draw(); });
    // Changing either control recomputes the colouring. Show blocks both signals while it refills
    // them, so the recompute runs only once, at the end of Show.
    connect(m_colourBy, &QComboBox::currentIndexChanged, this, [this] { ApplyColouring(); });
    connect(m_definition, &QSpinBox::valueChanged, this, [this] { ApplyColouring(); });
    // The cutoff only hides links in the canvas; neither the tree nor the colouring is rebuilt.
    connect(m_cutoff, &QSlider::valueChanged, this, [this](int value) {
        m_cutoffLabel->setText(QStringLiteral("Links up to %1").arg(value));
        m_canvas->SetLinkCutoff(value);
    });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { RunSearch(); });
    connect(zoomIn, &QToolButton::clicked, this, [this] { m_canvas->ZoomBy(1.25); });
    connect(zoomOut, &QToolButton::clicked, this, [this] { m_canvas->ZoomBy(0.8); });
    connect(fit, &QToolButton::clicked, this, [this] { m_canvas->FitAll(); });
    // Export takes no argument, so the chosen format is stored on the button as a property.
    connect(exportMenu, &QMenu::triggered, this, [this](QAction* action) {
        m_export->setProperty("format", action->text());
        Export();
    });
    connect(m_useSelection, &QPushButton::clicked, this, [this] { UseAsSelection(); });
    connect(m_canvas, &ExplorerCanvas::NodeClicked, this, [this](int node) { ShowDetails(node); });
    connect(m_canvas, &ExplorerCanvas::BandSelectionChanged, this,
            [this](int nodes) { BandChanged(nodes); });
    connect(m_legend, &QListWidget::currentRowChanged, this, [this](int row) {
        // The nodes carrying the category chosen in the legend stand out.
        std::vector<int> nodes;
        // Legend rows are added in category order, so a row number is a category index. Row -1,
        // when the legend is cleared, yields no nodes and so clears the highlight.
        for (std::size_t n = 0; n < m_colouring.slices.size() && row >= 0; ++n)
            for (const Population::Slice& slice : m_colouring.slices[n])
                if (slice.category == row)
                    nodes.push_back(static_cast<int>(n));
        m_canvas->SetHighlighted(nodes);
    });
}

// Runs inside RunWork. It reports progress in two stages, 0–30 for the tree and 30–100 for the
// layout, and throws CommandStopped when the user stops it.
ExplorerTab::Picture ExplorerTab::Compute(Session& session) {
    Frontend& ui = session.ui;
    Picture picture;
    ui.SetStatus("Explorer: gathering the selected isolates");
    picture.data = Population::Gather(session.ws);
    bool stopped = false;
    // The tree builder and the layout get a plain flag instead of an exception. Once a stop has
    // been seen, stopped stays true and every later poll returns true.
    const auto stop = [&] {
        try {
            ui.Yield();
        } catch (const CommandStopped&) {
            stopped = true;
        }
        return stopped;
    };
    ui.PlaceProgressBar(true);
    ui.SetProgressMax(100);
    ui.SetStatus("Explorer: spanning tree of " + std::to_string(picture.data.nodes.size()) +
                 " STs");
    picture.tree = SpanningTree::Build(picture.data.nodes, 0, stop);
    // The stop is turned back into an exception here, so that Draw's handler logs it and no
    // picture is shown.
    if (stopped)
        throw CommandStopped();
    ui.SetProgress(30);
    ui.SetStatus("Explorer: layout");
    std::vector<std::pair<int, int>> links;
    std::vector<double> lengths;
    for (const SpanningTree::Link& link : picture.tree.links) {
        links.emplace_back(link.a, link.b);
        lengths.push_back(link.distance);
    }
    // The session's seed when the user fixed one, so that a picture comes back as it was.
    GraphLayout::Options options;
    // Without a fixed seed the constant 1 is passed.
    options.seed = session.seeding.fixed ? session.seeding.seed : 1;
    options.stopRequested = stop;
    // A stop seen while the progress moves is kept for the layout's next poll: nothing may be
    // thrown through the layout itself.
    options.progress = [&](int done, int total) {
        try {
            // Maps layout progress onto 30–100 with integer arithmetic: 50 of 200 done gives 30 +
            // 3500/200 = 47. Using max(total, 1) avoids a division by zero when total is 0.
            ui.SetProgress(30 + 70 * done / std::max(total, 1));
        } catch (const CommandStopped&) {
            stopped = true;
        }
    };
    const std::vector<GraphLayout::Point> points =
        GraphLayout::Layout(static_cast<int>(picture.data.nodes.size()), links, lengths, options);
    if (stopped)
        throw CommandStopped();
    ui.SetProgress(100);
    // Links of one difference about thirty units long, whatever the layout's own scale.
    std::vector<double> oneStep;
    for (std::size_t k = 0; k < links.size(); ++k) {
        const auto& a = points[static_cast<std::size_t>(links[k].first)];
        const auto& b = points[static_cast<std::size_t>(links[k].second)];
        oneStep.push_back(std::hypot(a.x - b.x, a.y - b.y) / lengths[k]);
    }
    double unit = 1;
    if (!oneStep.empty()) {
        // nth_element only partly orders the vector, which is enough to find the middle value.
        // With an even count this is the upper of the two middle values.
        std::nth_element(oneStep.begin(), oneStep.begin() + oneStep.size() / 2, oneStep.end());
        // The 1e-9 floor prevents a division by zero when every link has zero length. With no
        // links at all, as for a single ST, unit stays 1 and the coordinates are simply multiplied
        // by 30.
        unit = std::max(oneStep[oneStep.size() / 2], 1e-9);
    }
    for (const auto& p : points)
        picture.positions.emplace_back(p.x * 30 / unit, p.y * 30 / unit);
    ui.SetStatus("");
    return picture;
}

// Returns false when the session is busy, the pre-checks fail, Compute fails or the user stops it.
// In each of these cases the picture already shown is left as it was.
bool ExplorerTab::Draw() {
    Session& s = m_session;
    if (!s.ws.Idle)
        return false;
    if (!PassesPreChecks(s, DataNeeds{.profiles = true, .selectedIsolates = true}))
        return false;
    Picture picture;
    QElapsedTimer timer;
    timer.start();
    BeginCommand(s);
    bool done = false;
    s.ui.RunWork([&] {
        done = TrapErrors(s.ui, "Explorer.Draw", [&] {
            // A stop is caught here and the lambda returns false, so a stop is logged as a user
            // action and never reaches TrapErrors as an error.
            try {
                picture = Compute(s);
                return true;
            } catch (const CommandStopped&) {
                s.ui.SetStatus("");
                s.ui.Log("Explorer: stopped by the user.");
                return false;
            }
        });
    });
    EndCommand(s);
    if (!done)
        return false;
    // The count must be read before picture is moved into Show.
    const std::size_t sts = picture.data.nodes.size();
    Show(std::move(picture));
    s.ui.Log("Explorer: " + std::to_string(sts) + " STs drawn in " +
             std::to_string(timer.elapsed()) + " ms.");
    return true;
}

// The graph's positions, radii and labels are parallel vectors indexed by node, in the order of
// m_data.nodes. The tree is kept because BURST groups and details are later computed from its
// links.
void ExplorerTab::Show(Picture picture) {
    m_data = std::move(picture.data);
    m_tree = std::move(picture.tree);
    ExplorerCanvas::Graph graph;
    graph.positions = std::move(picture.positions);
    graph.links = m_tree.links;
    long isolates = 0;
    for (const SpanningTree::Node& node : m_data.nodes) {
        graph.radii.push_back(RadiusFor(node.frequency));
        graph.labels.push_back(QString::number(node.st));
        isolates += node.frequency;
    }
    m_canvas->SetGraph(std::move(graph));

    // At least 1, so the spinbox and slider ranges stay valid even for data with no loci.
    const int loci = std::max(1, m_data.NumLoci());
    const QSignalBlocker blockColour(m_colourBy);
    const QSignalBlocker blockDefinition(m_definition);
    const QString previous = m_colourBy->currentText();
    m_colourBy->clear();
    m_colourBy->addItem(QStringLiteral("BURST group"));
    for (const std::string& name : m_data.metadataNames)
        m_colourBy->addItem(ToQt(name));
    // The previous choice is kept when the same metadata name still exists. Otherwise findText
    // returns -1, which becomes 0, the BURST group entry.
    m_colourBy->setCurrentIndex(std::max(0, m_colourBy->findText(previous)));
    m_definition->setRange(1, loci);
    // Before the first draw the combo is empty, so previous is empty and the definition starts at
    // loci − 1: 7 loci give 6, and 1 locus gives 1.
    if (m_definition->value() < 1 || m_definition->value() > loci || previous.isEmpty())
        m_definition->setValue(std::max(1, loci - 1));
    m_cutoff->setRange(1, loci);
    // The slider's signal is not blocked here, but setValue emits nothing when the value does not
    // change. The explicit label and canvas updates cover that case.
    m_cutoff->setValue(loci);
    m_cutoffLabel->setText(QStringLiteral("Links up to %1").arg(loci));
    m_canvas->SetLinkCutoff(loci);
    // This also re-enables the definition spinbox. ApplyColouring, called last, switches it off
    // again when the colouring is by metadata.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != m_useSelection)
            w->setEnabled(true);
    m_summary->setText(QStringLiteral("%1 STs of %2 isolates; total distance %3")
                           .arg(m_data.nodes.size())
                           .arg(isolates)
                           .arg(m_tree.totalDistance));
    // A node index from the old picture may now refer to a different ST, so the old details are
    // cleared.
    m_details->clear();
    ApplyColouring();
}

void ExplorerTab::ApplyColouring() {
    const int choice = m_colourBy->currentIndex();
    // The definition only affects BURST-group colouring, which is index 0; index -1 occurs when
    // the combo is empty.
    m_definition->setEnabled(choice <= 0 && !m_data.nodes.empty());
    if (m_data.nodes.empty())
        return;
    m_colouring = choice <= 0
                      ? Population::ByBurstGroup(m_data, m_tree.links, m_definition->value())
                      : Population::ByMetadata(m_data, choice - 1);
    m_canvas->SetColouring(m_colouring.slices, Palette(), kOther);

    const QSignalBlocker block(m_legend);
    m_legend->clear();
    // With 25 categories, 20 rows get palette colours and one grey row reads "5 more".
    const std::size_t shown = std::min(m_colouring.categories.size(), Palette().size());
    for (std::size_t c = 0; c < shown; ++c) {
        const Population::Category& category = m_colouring.categories[c];
        QPixmap swatch(12, 12);
        swatch.fill(Palette()[c]);
        m_legend->addItem(
            new QListWidgetItem(QIcon(swatch), QStringLiteral("%1  (%2 isolates, %3 STs)")
                                                   .arg(ToQt(category.name))
                                                   .arg(category.isolates)
                                                   .arg(category.sts)));
    }
    if (m_colouring.categories.size() > shown) {
        int isolates = 0;
        for (std::size_t c = shown; c < m_colouring.categories.size(); ++c)
            isolates += m_colouring.categories[c].isolates;
        QPixmap swatch(12, 12);
        swatch.fill(kOther);
        auto* item =
            new QListWidgetItem(QIcon(swatch), QStringLiteral("%1 more  (%2 isolates)")
                                                   .arg(m_colouring.categories.size() - shown)
                                                   .arg(isolates));
        // This row stands for several categories and has no single category index, so it cannot be
        // selected.
        item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
        m_legend->addItem(item);
    }
    // The meaning of the categories has changed, so any highlight from the old legend is dropped.
    m_canvas->SetHighlighted({});
    // The details show the BURST group at the current definition, so they are rebuilt when the
    // definition changes.
    if (m_canvas->Current() >= 0)
        ShowDetails(m_canvas->Current());
}

void ExplorerTab::ShowDetails(int node) {
    // Invalid indices such as -1 are ignored, which leaves the current details and the current
    // node unchanged.
    if (node < 0 || node >= static_cast<int>(m_data.nodes.size()))
        return;
    const auto i = static_cast<std::size_t>(node);
    const SpanningTree::Node& st = m_data.nodes[i];
    QString html = QStringLiteral("<h3>ST %1</h3><p>%2 isolate(s)").arg(st.st).arg(st.frequency);
    // The BURST group at the definition chosen, whatever the colours show.
    const std::vector<int> groups =
        Population::BurstGroups(m_data, m_tree.links, m_definition->value());
    // Groups are recomputed on every call from the tree's links, whatever the colouring shows. The
    // group number is shown counting from 1.
    const long members = std::count(groups.begin(), groups.end(), groups[i]);
    html += QStringLiteral("; BURST group %1 of %2 STs at %3 of %4 loci")
                .arg(groups[i] + 1)
                .arg(members)
                .arg(m_definition->value())
                .arg(m_data.NumLoci());
    html += QStringLiteral("</p><table>");
    for (std::size_t l = 0; l < st.alleles.size(); ++l)
        html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                    .arg(Escaped(m_data.locusNames[l]))
                    .arg(st.alleles[l]);
    html += QStringLiteral("</table><p><b>Isolates</b></p><ul>");
    const auto& isolates = m_data.isolates[i];
    // At most 200 isolates are listed; the rest are only counted in the trailing line.
    const std::size_t listed = std::min<std::size_t>(isolates.size(), 200);
    for (std::size_t k = 0; k < listed; ++k) {
        html += QStringLiteral("<li>") + Escaped(isolates[k].name);
        for (std::size_t c = 0; c < isolates[k].metadata.size(); ++c)
            if (!isolates[k].metadata[c].empty())
                html += QStringLiteral("; ") + Escaped(isolates[k].metadata[c]);
        html += QStringLiteral("</li>");
    }
    html += QStringLiteral("</ul>");
    if (isolates.size() > listed)
        html += QStringLiteral("<p>and %1 more</p>").arg(isolates.size() - listed);
    m_details->setHtml(html);
    // Marking the node as current lets ApplyColouring refresh these details later.
    m_canvas->SetCurrent(node);
}

void ExplorerTab::RunSearch() {
    // The trimmed text is used. Every match is highlighted, and the view centres on the first
    // match, whose details are shown. An empty result clears the highlight.
    const std::vector<int> found = Population::Search(m_data, FromQt(m_search->text().trimmed()));
    m_canvas->SetHighlighted(found);
    m_found->setText(found.empty() ? QStringLiteral("not found")
                                   : QStringLiteral("%1 STs").arg(found.size()));
    if (!found.empty()) {
        m_canvas->CentreOn(found.front());
        ShowDetails(found.front());
    }
}

void ExplorerTab::BandChanged(int nodes) {
    const std::vector<int> strains = Population::StrainsOf(m_data, m_canvas->BandSelection());
    m_useSelection->setEnabled(nodes > 0);
    // When the band empties, the button turns off but the summary keeps its last text.
    if (nodes > 0)
        m_summary->setText(
            QStringLiteral("%1 STs, %2 isolates in the band").arg(nodes).arg(strains.size()));
}

void ExplorerTab::UseAsSelection() {
    Session& s = m_session;
    if (!s.ws.Idle || m_canvas->BandSelection().empty())
        return;
    // Only the strain count is compared, as a sign that the picture's isolate numbers may no
    // longer match the session's.
    if (m_data.numStrains != s.ws.NumStrains) {
        s.ui.ShowMessage(MessageBox{"Explorer",
                                    {"The profile table changed since the picture was drawn.",
                                     "Draw it again before choosing isolates from it."}});
        return;
    }
    const std::vector<int> strains = Population::StrainsOf(m_data, m_canvas->BandSelection());
    // Strains are numbered from 1. The whole selection is cleared first, so afterwards exactly the
    // band's isolates are selected.
    for (int i = 1; i <= s.ws.NumStrains; ++i)
        s.ws.StrainSelected(i) = false;
    for (int strain : strains)
        s.ws.StrainSelected(strain) = true;
    // The menus are refreshed because their state depends on the selection.
    s.ui.MenuEnable(DataState::Of(s.ws));
    s.ui.Log("Explorer: " + std::to_string(strains.size()) + " isolates selected.");
    m_summary->setText(QStringLiteral("%1 isolates selected").arg(strains.size()));
}

bool ExplorerTab::ExportSvg(const QString& path) const {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(m_canvas->size());
    // The view box matches the widget in pixels, so the SVG uses the canvas's own coordinates.
    svg.setViewBox(QRect(QPoint(0, 0), m_canvas->size()));
    svg.setTitle(QStringLiteral("Spanning tree"));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    m_canvas->Render(painter);
    return painter.end();
}

bool ExplorerTab::ExportPng(const QString& path) const {
    QImage image(m_canvas->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    m_canvas->Render(painter);
    painter.end();
    return image.save(path, "PNG");
}

bool ExplorerTab::ExportPdf(const QString& path) const {
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QSizeF(m_canvas->width(), m_canvas->height()), QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    // At 72 dpi, one widget pixel is one point, so a 700×500 canvas gives a 700×500 pt page.
    pdf.setResolution(72);
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    m_canvas->Render(painter);
    return painter.end();
}

void ExplorerTab::Export() {
    const QString format = m_export->property("format").toString();
    // For PNG, the filter reads "PNG files (*.png)" and the suggested name is spanning-tree.png.
    const std::optional<QString> path = FileDialogs::ChooseFileToSave(
        this, QStringLiteral("Export the picture"),
        QStringLiteral("%1 files (*.%2)").arg(format, format.toLower()),
        QStringLiteral("spanning-tree.") + format.toLower());
    if (!path)
        return;
    // Any format other than SVG or PNG is written as PDF.
    const bool ok = format == QLatin1String("SVG")   ? ExportSvg(*path)
                    : format == QLatin1String("PNG") ? ExportPng(*path)
                                                     : ExportPdf(*path);
    if (!ok)
        m_session.ui.ShowMessage(
            MessageBox{"Explorer", {"The picture could not be written to", FromQt(*path)}});
}
