// Moves in the automatic edition manager, on sheets of 100 to 5,000 symbols with 1.5 routes each.

#include "ZemOrvAutomaticEditionManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string_view>

namespace {

// Squares with sides of 10 and centres 40 apart leave 30 between neighbours, which is room for the
// points that Decorate sets 15 and 25 from a centre.
constexpr double kPitch = 40;
constexpr double kHalfSide = 5;
constexpr ZemMathVector2D kRight{1, 0};
constexpr ZemMathVector2D kUp{0, 1};

enum class Mode { Explicit = 0, Default = 1 };
enum class Moved { OneSymbol, OneSymbolAmongDecorations, WholeView };

/// A grid of squares, each routed to the one on its right and every other one to the one above.
class GridSheet {
public:
    // Rounding the root up makes room for all symbols: 1000 of them take 32 columns, with 8 left
    // in the last row.
    GridSheet(int count, Mode mode) : _columns{static_cast<int>(std::ceil(std::sqrt(count)))}
    {
        manager.EditSetViewParameters(0, 0, 0, static_cast<int>(mode));
        for (int index = 0; index < count; ++index) AddSymbol(index);
        // All symbols must exist by now, since routes lead to higher indices. The tests against
        // the count guard a last row that is not full. 100 symbols get 90 routes to the right and
        // 45 upwards.
        for (int index = 0; index < count; ++index) {
            if ((index + 1) % _columns != 0 && index + 1 < count) Connect(index, index + 1, kRight);
            if (index % 2 == 0 && index + _columns < count) Connect(index, index + _columns, kUp);
        }
    }

    /// A symbol with routes on all four sides, or on three.
    int MiddleSymbol() const { return _symbols[(_columns / 2 * _columns + _columns / 2) / 2 * 2]; }

    /// Turns gaps and chamfers on, and gives each cell a route that crosses, joins and leaves the one to its right.
    void Decorate()
    {
        manager.EditSetViewParameters(0, 0, 1, static_cast<int>(Mode::Default));
        manager.EditSetVisualizationParameters(1, 1, 1, 0);
        // For the symbol at the origin the points are (15, -10), (15, 0), (25, 0) and (25, 10).
        // The middle stretch lies on the straight route from (5, 0) to (35, 0). Both ports are 0,
        // so these routes hang on no symbol.
        for (int index = 0; index < std::ssize(_symbols); ++index) {
            const ZemMathPoint2D join = CenterOf(index) + 15 * kRight;
            const ZemMathPoint2D leave = join + 10 * kRight;
            int route = 0;
            manager.EditAddRoute({join - 10 * kUp, join, leave, leave + 10 * kUp}, 1, 2, 2, 0, 0, 0, 0, route);
        }
    }

    ZemOrvAutomaticEditionManager manager;

private:
    ZemMathPoint2D CenterOf(int index) const { return {index % _columns * kPitch, index / _columns * kPitch}; }

    void AddSymbol(int index)
    {
        // The corners are relative to the symbol's centre, which is passed separately as its
        // position.
        const ZemListValZemMathPoint2D square{
            {-kHalfSide, -kHalfSide}, {kHalfSide, -kHalfSide}, {kHalfSide, kHalfSide}, {-kHalfSide, kHalfSide}};
        // The manager writes the new symbol's number straight into the element just appended, so
        // that position in the list equals grid index.
        manager.EditAddSymbol(0, square, 1, CenterOf(index), kRight, kUp, _symbols.emplace_back());
    }

    // Puts a port in the middle of the side that the unit vector points to, facing outwards, and
    // answers its number.
    int AddPort(int index, const ZemMathVector2D& side)
    {
        int port = 0;
        manager.EditAddPort(_symbols[index], {}, ZemMathPoint2D{} + kHalfSide * side, kRight, kUp, {}, side, 0, port);
        return port;
    }

    // The far port faces back towards the near one. From index 0 to 1 the route runs from (5, 0)
    // to (35, 0), exactly between the two ports.
    void Connect(int from, int to, const ZemMathVector2D& direction)
    {
        const int startPort = AddPort(from, direction);
        const int endPort = AddPort(to, -direction);
        int route = 0;
        manager.EditAddRoute({CenterOf(from) + kHalfSide * direction, CenterOf(to) - kHalfSide * direction}, 1, 2, 2,
                             startPort, endPort, 0, 0, route);
    }

    int _columns;
    std::vector<int> _symbols;
};

/// Each iteration selects and moves, there and back in turn.
void Move(benchmark::State& state, Moved moved, Mode mode)
{
    GridSheet sheet{static_cast<int>(state.range(0)), mode};
    if (moved == Moved::OneSymbolAmongDecorations) sheet.Decorate();
    ZemMathVector2D shift{3, 7};
    ZemRawCollint impacted;
    ZemRawCollint diagnostics;
    for (auto _ : state) {
        // Selecting 0 moves the view as a whole.
        sheet.manager.EditAddSelectedElement(moved == Moved::WholeView ? 0 : sheet.MiddleSymbol());
        const HRESULT result = sheet.manager.EditApplyMove(ZemMathTransformation2D{shift}, impacted, diagnostics);
        // Without this the selection would carry over into the next iteration.
        sheet.manager.EditDeleteSelection();
        // Turning the shift round keeps the sheet from drifting, however many iterations run.
        shift = -shift;
        // A move counts only if it succeeds, touches something and leaves no diagnostic above 0.
        if (FAILED(result) || impacted.IsEmpty() || std::ranges::max(diagnostics) != 0) {
            state.SkipWithError("the move failed");
            // After SkipWithError the loop has to be left by hand.
            break;
        }
    }
    state.counters["impacted"] = impacted.Size();
}

} // namespace

int main(int argc, char** argv)
{
    // This takes the library's own flags out of the arguments, so `--smallest` may also follow
    // them.
    benchmark::Initialize(&argc, argv);
    const bool smallestOnly = argc > 1 && std::string_view{argv[1]} == "--smallest";

    for (auto* move :
         {benchmark::RegisterBenchmark("MoveSymbol/default", Move, Moved::OneSymbol, Mode::Default),
          benchmark::RegisterBenchmark("MoveSymbol/explicit", Move, Moved::OneSymbol, Mode::Explicit),
          benchmark::RegisterBenchmark("MoveSymbol/decorated", Move, Moved::OneSymbolAmongDecorations, Mode::Default),
          benchmark::RegisterBenchmark("MoveWholeView/default", Move, Moved::WholeView, Mode::Default)}) {
        move->Unit(benchmark::kMillisecond)->Arg(100);
        if (smallestOnly)
            move->Iterations(1);
        else
            move->Arg(1000)->Arg(5000);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
