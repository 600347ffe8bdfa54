#include "explore/GraphLayout.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <igraph.h>
#include <mutex>
#include <new>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>

namespace GraphLayout {

namespace {

// Fruchterman-Reingold, with a grid for the repulsion on components of over a thousand nodes
// (igraph's automatic choice), lays out the 19,242 STs of Neisseria in about 2 s of one core and
// shows their clonal complexes as stars; DrL took over a minute and drew each star as one dot.
// Each component is laid out in one call: split into stages (each cooling to zero) the same
// iterations took six times as long. Stop is heard before and after each component, not inside
// igraph: 0.10 frees memory it does not own when interrupted in its connectivity check.
constexpr int kFrIterations = 500;
// igraph's automatic choice of the grid: above this many nodes.
constexpr int kGridFrom = 1000;
// Space left between the packed components, in lengths of a one-difference link.
constexpr double kGap = 2.0;

// igraph as Debian builds it is not thread-safe: its random generator and its handlers are
// process-wide. One layout runs at a time, and the interruption handler reaches the running
// layout through this pointer, as igraph passes it no data of its own.
std::mutex g_igraphMutex;
struct Run;
Run* g_run = nullptr;

struct Run {
    explicit Run(const Options& o, int nodes) : options(o), total(nodes) {}

    const Options& options;
    int total = 0;
    int done = 0; // nodes of the components finished
    int lastReported = -1;
    // A large component under way: its nodes, and the iterations igraph has polled so far.
    int componentNodes = 0;
    long iterations = 0;
    // A progress call that threw while igraph was running: the exception waits until igraph
    // returns, as it may not cross igraph's C frames.
    std::exception_ptr pending;

    bool StopRequested() const { return options.stopRequested && options.stopRequested(); }
    void Progress(int nodes) {
        // A forest of thousands of small trees would otherwise report once per tree.
        const int step = std::max(1, total / 200);
        if (!options.progress || (nodes - lastReported < step && nodes != total))
            return;
        lastReported = nodes;
        options.progress(nodes, total);
    }
};

// igraph polls this once an iteration on a large component: the progress within it. It never
// asks igraph to stop (see above).
igraph_error_t IterationPoll(void*) {
    Run* run = g_run;
    if (run == nullptr || run->componentNodes == 0 || run->pending)
        return IGRAPH_SUCCESS;
    const long iteration = std::min<long>(++run->iterations, kFrIterations);
    try {
        run->Progress(run->done +
                      static_cast<int>(iteration * run->componentNodes / kFrIterations));
    } catch (...) {
        run->pending = std::current_exception();
    }
    return IGRAPH_SUCCESS;
}

// Holds igraph to this layout for its duration: the lock, quiet error and warning handlers (a
// failure comes back as a code instead of ending the program) and the progress poll of this run;
// puts the previous handlers back at the end, however it ends.
class IgraphSession {
public:
    explicit IgraphSession(Run& run) : m_lock(g_igraphMutex) {
        m_error = igraph_set_error_handler(igraph_error_handler_ignore);
        m_warning = igraph_set_warning_handler(igraph_warning_handler_ignore);
        m_interruption = igraph_set_interruption_handler(IterationPoll);
        g_run = &run;
    }
    ~IgraphSession() {
        g_run = nullptr;
        igraph_set_interruption_handler(m_interruption);
        igraph_set_warning_handler(m_warning);
        igraph_set_error_handler(m_error);
    }
    IgraphSession(const IgraphSession&) = delete;
    IgraphSession& operator=(const IgraphSession&) = delete;

private:
    std::lock_guard<std::mutex> m_lock;
    igraph_error_handler_t* m_error;
    igraph_warning_handler_t* m_warning;
    igraph_interruption_handler_t* m_interruption;
};

void Check(igraph_error_t result) {
    if (result == IGRAPH_SUCCESS)
        return;
    if (result == IGRAPH_ENOMEM)
        throw std::bad_alloc();
    throw std::runtime_error(std::string("igraph layout failed: ") + igraph_strerror(result));
}

struct Graph {
    igraph_t g;
    Graph(int nodes, const std::vector<std::pair<int, int>>& links) {
        igraph_vector_int_t edges;
        if (igraph_vector_int_init(&edges, 2 * static_cast<igraph_integer_t>(links.size())) !=
            IGRAPH_SUCCESS)
            throw std::bad_alloc();
        for (std::size_t i = 0; i < links.size(); ++i) {
            VECTOR(edges)[2 * i] = links[i].first;
            VECTOR(edges)[2 * i + 1] = links[i].second;
        }
        const igraph_error_t result = igraph_create(&g, &edges, nodes, IGRAPH_UNDIRECTED);
        igraph_vector_int_destroy(&edges);
        if (result != IGRAPH_SUCCESS)
            throw std::bad_alloc();
    }
    ~Graph() { igraph_destroy(&g); }
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;
};

struct Matrix {
    igraph_matrix_t m;
    Matrix() {
        if (igraph_matrix_init(&m, 0, 0) != IGRAPH_SUCCESS)
            throw std::bad_alloc();
    }
    ~Matrix() { igraph_matrix_destroy(&m); }
    Matrix(const Matrix&) = delete;
    Matrix& operator=(const Matrix&) = delete;
};

struct Vector {
    igraph_vector_t v;
    explicit Vector(const std::vector<double>& values) {
        if (igraph_vector_init(&v, static_cast<igraph_integer_t>(values.size())) != IGRAPH_SUCCESS)
            throw std::bad_alloc();
        std::copy(values.begin(), values.end(), VECTOR(v));
    }
    ~Vector() { igraph_vector_destroy(&v); }
    Vector(const Vector&) = delete;
    Vector& operator=(const Vector&) = delete;
};

// One connected part of the network, in its own node numbers.
struct Component {
    std::vector<int> nodes; // network node of each of its nodes
    std::vector<std::pair<int, int>> links;
    std::vector<double> lengths;
    std::vector<Point> points;
};

std::vector<Component> Components(int nodeCount, const std::vector<std::pair<int, int>>& links,
                                  const std::vector<double>& lengths) {
    std::vector<int> parent(static_cast<std::size_t>(nodeCount));
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](int v) {
        while (parent[static_cast<std::size_t>(v)] != v)
            v = parent[static_cast<std::size_t>(v)] =
                parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(v)])];
        return v;
    };
    for (const auto& [a, b] : links)
        parent[static_cast<std::size_t>(root(a))] = root(b);

    std::vector<int> componentOf(static_cast<std::size_t>(nodeCount), -1);
    std::vector<int> local(static_cast<std::size_t>(nodeCount), 0);
    std::vector<Component> components;
    for (int v = 0; v < nodeCount; ++v) {
        int& c = componentOf[static_cast<std::size_t>(root(v))];
        if (c < 0) {
            c = static_cast<int>(components.size());
            components.emplace_back();
        }
        Component& component = components[static_cast<std::size_t>(c)];
        local[static_cast<std::size_t>(v)] = static_cast<int>(component.nodes.size());
        component.nodes.push_back(v);
    }
    for (std::size_t i = 0; i < links.size(); ++i) {
        const auto [a, b] = links[i];
        Component& component =
            components[static_cast<std::size_t>(componentOf[static_cast<std::size_t>(root(a))])];
        component.links.emplace_back(local[static_cast<std::size_t>(a)],
                                     local[static_cast<std::size_t>(b)]);
        component.lengths.push_back(lengths[i]);
    }
    // The largest first: they are laid out and packed first, and take the top left of the picture.
    std::stable_sort(
        components.begin(), components.end(),
        [](const Component& x, const Component& y) { return x.nodes.size() > y.nodes.size(); });
    return components;
}

void TakePositions(const Matrix& result, Component& component) {
    if (igraph_matrix_nrow(&result.m) != static_cast<igraph_integer_t>(component.nodes.size()) ||
        igraph_matrix_ncol(&result.m) < 2)
        throw std::runtime_error("igraph layout gave no position for some nodes");
    component.points.resize(component.nodes.size());
    for (std::size_t i = 0; i < component.points.size(); ++i) {
        const auto row = static_cast<igraph_integer_t>(i);
        component.points[i] = {MATRIX(result.m, row, 0), MATRIX(result.m, row, 1)};
    }
}

// The layout pulls harder along heavier links, so a link that should be drawn longer is lighter.
std::vector<double> Weights(const Component& component) {
    std::vector<double> weights;
    weights.reserve(component.lengths.size());
    for (const double length : component.lengths)
        weights.push_back(1.0 / std::max(length, 1e-3));
    return weights;
}

void LayOutComponent(Component& component, Run& run) {
    const int n = static_cast<int>(component.nodes.size());
    const Graph graph(n, component.links);
    const Vector weights(Weights(component));
    Matrix result;
    // Only the large components, laid out on a grid, are polled once an iteration and take long
    // enough to be worth reporting within.
    run.componentNodes = n > kGridFrom ? n : 0;
    run.iterations = 0;
    const igraph_error_t status = igraph_layout_fruchterman_reingold(
        &graph.g, &result.m, false, kFrIterations, std::sqrt(static_cast<double>(n)) / 10,
        IGRAPH_LAYOUT_AUTOGRID, &weights.v, nullptr, nullptr, nullptr, nullptr);
    run.componentNodes = 0;
    if (run.pending)
        std::rethrow_exception(std::exchange(run.pending, nullptr));
    Check(status);
    TakePositions(result, component);
}

// Scales a component so that its links are on average as long as they should be (one unit per
// allele difference), so that every component of a picture is drawn to the same scale.
void Normalise(Component& component) {
    double drawn = 0, wanted = 0;
    for (std::size_t i = 0; i < component.links.size(); ++i) {
        const Point& a = component.points[static_cast<std::size_t>(component.links[i].first)];
        const Point& b = component.points[static_cast<std::size_t>(component.links[i].second)];
        drawn += std::hypot(a.x - b.x, a.y - b.y);
        wanted += component.lengths[i];
    }
    const double scale = drawn > 0 ? wanted / drawn : 1.0;
    for (Point& p : component.points)
        p = {p.x * scale, p.y * scale};
}

// Lays the components out in rows, largest first, each in a box of its own, the rows about as
// wide as the whole is tall.
std::vector<Point> Pack(std::vector<Component>& components, int nodeCount) {
    struct Box {
        double left, top, width, height;
    };
    std::vector<Box> boxes;
    double area = 0, widest = 0;
    for (const Component& c : components) {
        double minX = c.points[0].x, maxX = minX, minY = c.points[0].y, maxY = minY;
        for (const Point& p : c.points) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        boxes.push_back({minX, minY, maxX - minX + kGap, maxY - minY + kGap});
        area += boxes.back().width * boxes.back().height;
        widest = std::max(widest, boxes.back().width);
    }
    const double rowWidth = std::max(widest, std::sqrt(area));
    std::vector<Point> positions(static_cast<std::size_t>(nodeCount));
    double x = 0, y = 0, rowHeight = 0;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Box& box = boxes[i];
        if (x > 0 && x + box.width > rowWidth) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        const Component& c = components[i];
        for (std::size_t k = 0; k < c.nodes.size(); ++k)
            positions[static_cast<std::size_t>(c.nodes[k])] = {c.points[k].x - box.left + x,
                                                               c.points[k].y - box.top + y};
        x += box.width;
        rowHeight = std::max(rowHeight, box.height);
    }
    return positions;
}

} // namespace

std::vector<Point> Layout(int nodeCount, const std::vector<std::pair<int, int>>& links,
                          const std::vector<double>& lengths, const Options& options) {
    if (lengths.size() != links.size())
        throw std::invalid_argument("GraphLayout::Layout: one length per link");
    for (const auto& [a, b] : links)
        if (a < 0 || b < 0 || a >= nodeCount || b >= nodeCount)
            throw std::out_of_range("GraphLayout::Layout: a link names a node out of range");
    if (nodeCount <= 0)
        return {};

    Run run(options, nodeCount);
    std::vector<Component> components = Components(nodeCount, links, lengths);

    const IgraphSession session(run);
    igraph_rng_seed(igraph_rng_default(), static_cast<igraph_uint_t>(options.seed));
    for (Component& c : components) {
        if (run.StopRequested())
            return {};
        if (c.nodes.size() == 1) {
            c.points = {Point{}};
        } else {
            LayOutComponent(c, run);
            if (run.StopRequested())
                return {};
            Normalise(c);
        }
        run.done += static_cast<int>(c.nodes.size());
        run.Progress(run.done);
    }
    return Pack(components, nodeCount);
}

} // namespace GraphLayout
