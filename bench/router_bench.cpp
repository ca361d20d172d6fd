// Routes every connector of a sheet, each with a fresh router that is given all the boxes.
//
// usage: router_bench [--smallest] [SCENE...]
//
// Besides the generated sheets it routes the scene files named, which hold one item per line:
//     box   ID XMIN YMIN XMAX YMAX
//     route ID X1 Y1 DX1 DY1 BOX1 X2 Y2 DX2 DY2 BOX2
// An end lies on a side of its box (0 for a free end) and points outward; `#` starts a comment.

#include "ZemMathBox2D.h"
#include "ZemOrvAutomaticRouting.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>

namespace {

using Point = ZemMathPoint2D;
using Vector = ZemMathVector2D;
using Points = ZemListValZemMathPoint2D;

constexpr double kTolerance = 0.01;

// The direction must have length 1, because Leaves compares it with a normalized vector.
struct Port {
    Point position;
    Vector direction;
};

struct Connector {
    Port from;
    Port to;
};

// Each box is held twice, at the same index: as a box for checking routes and as an outline for
// the router. Adding through AddBox keeps the two lists in step.
struct Scene {
    std::vector<ZemMathBox2D> boxes;
    std::vector<Points> outlines;
    std::vector<Connector> connectors;

    void AddBox(const Point& low, const Point& high)
    {
        boxes.push_back({low, high});
        // The corners run anticlockwise from the low one, which needs `low` to be below and left
        // of `high`.
        outlines.push_back({low, {high.x, low.y}, high, {low.x, high.y}});
    }
};

/// Boxes on a jittered square grid, connected mostly to their neighbours.
class SheetGenerator {
public:
    explicit SheetGenerator(int boxCount)
        : _boxCount{boxCount}, _columns{static_cast<int>(std::ceil(std::sqrt(boxCount)))}
    {
    }

    // The random numbers come from a fixed seed and are drawn inside braces, which are evaluated
    // from left to right, so equal counts give equal scenes. A second call on the same generator
    // would go on in the sequence and give another scene.
    Scene Generate()
    {
        constexpr int kPitch = 80;
        Scene scene;
        for (int box = 0; box < _boxCount; ++box) {
            // Boxes cannot overlap: one reaches at most 10 + 40 = 50 from its grid place, and the
            // next starts at 80 - 10 = 70 or later.
            const Point low{box % _columns * kPitch + Length(-10, 10), box / _columns * kPitch + Length(-10, 10)};
            scene.AddBox(low, low + Vector{Length(20, 40), Length(20, 40)});
        }
        for (int connector = 0; connector < _boxCount * 3 / 2; ++connector) {
            const int from = Between(0, _boxCount - 1);
            // About one connector in twenty may reach 10 cells away, the others at most 3.
            const int reach = Between(1, 20) == 1 ? 10 : 3;
            scene.connectors.push_back({PortOn(scene.boxes[from]), PortOn(scene.boxes[NeighbourOf(from, reach)])});
        }
        return scene;
    }

private:
    // Both bounds are included, and `low` must not exceed `high`. Between(-10, 10) takes the
    // remainder by 21, 0 to 20, and adds -10. The remainder is used because the standard's
    // distributions may differ between libraries.
    int Between(int low, int high) { return low + static_cast<int>(_random() % (high - low + 1)); }
    double Length(int low, int high) { return Between(low, high); }

    // Draws until a cell fits, so it needs at least two boxes. The column is tested by itself
    // because it would otherwise run into another row: with 10 columns, one step right of box 9 is
    // index 10, the first box of the next row.
    int NeighbourOf(int box, int reach)
    {
        for (;;) {
            const int column = box % _columns + Between(-reach, reach);
            const int other = (box / _columns + Between(-reach, reach)) * _columns + column;
            if (column >= 0 && column < _columns && other >= 0 && other < _boxCount && other != box) return other;
        }
    }

    Port PortOn(const ZemMathBox2D& box)
    {
        // Sides are at least 20 long, so an offset of 3 to 17 keeps the port 3 or more away from
        // the corners.
        const Point inside = box.low + Vector{Length(3, 17), Length(3, 17)};
        switch (Between(1, 4)) {
        case 1: return {{box.low.x, inside.y}, {-1, 0}};
        case 2: return {{box.high.x, inside.y}, {1, 0}};
        case 3: return {{inside.x, box.low.y}, {0, -1}};
        default: return {{inside.x, box.high.y}, {0, 1}};
        }
    }

    int _boxCount;
    int _columns;
    std::mt19937 _random{1};
};

/// The worst case: a target behind a field of boxes and walled in, so that the search runs until it gives up.
Scene WalledInScene()
{
    Scene scene;
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 20; ++column) {
            // The gaps between the rows are 14 high, and neighbouring columns are shifted against
            // each other by more than that. So each gap ends in front of a box of the next column,
            // and no straight line crosses the field from left to right.
            const Point low{40.0 + 50 * column, -500.0 + 50 * row + 17 * (column % 3)};
            scene.AddBox(low, low + Vector{30, 36});
        }
    }
    // Four walls, 10 thick and overlapping at the corners, close off the square around the target
    // at (1150, 0).
    scene.AddBox({1100, -50}, {1110, 50});
    scene.AddBox({1190, -50}, {1200, 50});
    scene.AddBox({1100, -50}, {1200, -40});
    scene.AddBox({1100, 40}, {1200, 50});
    scene.connectors.push_back({{{0, 0}, {1, 0}}, {{1150, 0}, {-1, 0}}});
    return scene;
}

std::istream& operator>>(std::istream& in, Port& port)
{
    std::string box;
    // The box name is read and dropped, since the next end starts after it. Any missing field
    // leaves the stream failed, which ReadScene tests.
    return in >> port.position.x >> port.position.y >> port.direction.x >> port.direction.y >> box;
}

std::optional<Scene> ReadScene(const std::filesystem::path& path)
{
    std::ifstream file{path};
    Scene scene;
    for (std::string line; std::getline(file, line);) {
        // Without a `#`, `find` answers `npos` and the whole line is kept.
        std::istringstream fields{line.substr(0, line.find('#'))};
        std::string kind, id;
        // Passes over blank lines and those that hold only a comment.
        if (!(fields >> kind >> id)) continue;
        // An unknown kind or a missing number, as in `box 7 0 0 10`, falls through to the last
        // branch and rejects the whole file.
        if (Point low, high; kind == "box" && fields >> low.x >> low.y >> high.x >> high.y)
            scene.AddBox(low, high);
        else if (Connector connector; kind == "route" && fields >> connector.from >> connector.to)
            scene.connectors.push_back(connector);
        else
            return std::nullopt;
    }
    // A file that cannot be opened also ends here, as it yields no lines. RouteScene relies on at
    // least one connector for its median and worst time.
    if (scene.connectors.empty()) return std::nullopt;
    return scene;
}

/// Empty when the router finds no way.
Points Route(const Scene& scene, const Connector& connector)
{
    constexpr double kEndClearance = 2;
    constexpr double kWidth = 1;
    constexpr double kBoxClearance = 1;

    ZemOrvAutomaticRouting router;
    router.AutoSetInputParameters(connector.from.position, connector.from.direction, connector.to.position,
                                  connector.to.direction, {}, {}, kEndClearance, kEndClearance, kWidth);
    for (const Points& outline : scene.outlines)
        router.AutoSetBoundingBox(ZemOrvAutomaticRouting::OuterLoop, outline, kBoxClearance);
    int route = 0;
    int error = 0;
    router.AutoComputeRoute(route, error);
    // Failure is told by this list staying empty, which is what Count looks at.
    Points points;
    router.AutoGetRoute(route, 0, points);
    return points;
}

// Called with the points in order for the start and in reverse for the end, since both directions
// point away from their boxes. For an end at (100, 0) facing (-1, 0), the point before it may be
// (90, 0).
bool Leaves(const Port& port, const Point& first, const Point& second)
{
    return first.DistanceTo(port.position) < kTolerance &&
           ((second - first).Normalized() - port.direction).Norm() < kTolerance;
}

/// A valid route is axis-parallel, joins its two ends along their directions and enters no box.
bool IsValid(const Scene& scene, const Connector& connector, const Points& points)
{
    // Positions count from 1, so the last pair is Size() - 1 and Size().
    for (int i = 1; i < points.Size(); ++i) {
        const auto segment = ZemMathBox2D::Around(points[i], points[i + 1]);
        // Boxes are shrunk a little, so that a route may touch a side, as it must at its own
        // ports.
        const auto enters = [&](const ZemMathBox2D& box) { return box.Grown(-kTolerance).Overlaps(segment); };
        // A segment along an axis has a width or height near 0; if both are larger, it is slanted.
        if (std::min(segment.Width(), segment.Height()) > kTolerance || std::ranges::any_of(scene.boxes, enters))
            return false;
    }
    return Leaves(connector.from, points[1], points[2]) &&
           Leaves(connector.to, points.Last(), points[points.Size() - 1]);
}

void Count(benchmark::UserCounters& counters, const Scene& scene, const Connector& connector, const Points& points)
{
    const bool found = !points.IsEmpty();
    counters["routes"] += 1;
    counters["found"] += found;
    // The test of `found` comes first because IsValid reads points that an empty list does not
    // have.
    counters["valid"] += found && IsValid(scene, connector, points);
    // The two ends are not bends: four points make two.
    counters["bends"] += found ? points.Size() - 2 : 0;
    // Creates the counter, so that it is reported even when no route is found.
    counters["length"] += 0;
    for (int i = 1; i < points.Size(); ++i) counters["length"] += points[i].DistanceTo(points[i + 1]);
}

void RouteScene(benchmark::State& state, const Scene& scene)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> seconds;
    for (auto _ : state) {
        for (const Connector& connector : scene.connectors) {
            const auto start = Clock::now();
            const Points points = Route(scene, connector);
            // The clock is read before Count, so that checking a route is not timed.
            seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
            Count(state.counters, scene, connector, points);
        }
        // Adds up all times gathered so far, which is right because Register fixes a single
        // iteration.
        state.SetIterationTime(std::accumulate(seconds.begin(), seconds.end(), 0.0));
    }
    std::ranges::sort(seconds);
    state.counters["median_s"] = seconds[seconds.size() / 2];
    state.counters["worst_s"] = seconds.back();
}

void Register(const std::string& name, const Scene& scene)
{
    // The library keeps its own copy of the scene, so callers may pass a temporary one.
    benchmark::RegisterBenchmark(name.c_str(), RouteScene, scene)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // What Initialize leaves over is `--smallest`, in any place, and the scene files.
    std::vector<std::string> arguments{argv + 1, argv + argc};
    const bool smallestOnly = std::erase(arguments, "--smallest") > 0;

    for (const int boxCount : {100, 1000, 5000}) {
        Register("boxes:" + std::to_string(boxCount), SheetGenerator{boxCount}.Generate());
        if (smallestOnly) break;
    }
    if (!smallestOnly) Register("walled-in", WalledInScene());
    for (const std::filesystem::path path : arguments) {
        const auto scene = ReadScene(path);
        if (!scene) {
            std::cerr << "Cannot read the scene " << path << '\n';
            // Nothing has run yet at this point, so one unreadable scene stops the whole
            // benchmark.
            return 1;
        }
        // The benchmark is named after the file, without folder and extension.
        Register(path.stem(), *scene);
    }
    benchmark::RunSpecifiedBenchmarks();
}
