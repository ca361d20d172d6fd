/*
 * Joins symbols strewn over a grid by seeded random numbers, and checks that each route runs
 * between its ports clear of the symbols, both whole and cut in two.
 */
#include "Fixture.h"
#include "ZemOrvRoutingServices.h"

#include <random>

namespace {

constexpr int kColumns = 4;
constexpr int kSymbols = 12;

/// Symbols on a grid, each off its place, turned by some quarter turns and perhaps mirrored.
std::vector<TwoPortSymbol> Scatter(const Sheet& sheet, std::mt19937& random)
{
    std::vector<TwoPortSymbol> symbols;
    for (int index = 0; index < kSymbols; ++index) {
        // Offsets reach 15, so neighbouring lines stay at least 45 apart, as with 15 and 60.
        const auto onGrid = [&](int line) { return line * 60 + static_cast<double>(random() % 4) * 5; };
        // Braces draw x before y; parentheses would leave the order open, and one seed could give
        // different sheets.
        const TwoPortSymbol& symbol =
            symbols.emplace_back(sheet, Point{onGrid(index % kColumns), onGrid(index / kColumns)});
        symbol->SetAngle(static_cast<double>(random() % 4) * 90);
        if (random() % 2 == 0) symbol->Flip();
    }
    return symbols;
}

ZemMathBox2D InsideOf(const TwoPortSymbol& symbol)
{
    // Ports 20 apart give 5 to either side, turned with the symbol; the slight shrinking below
    // keeps a path along the edge from counting as inside.
    const Vector across = LeftNormal(InView(symbol.right) - InView(symbol.left)) / 4;
    return ZemMathBox2D::Around(InView(symbol.left) - across, InView(symbol.right) + across).Grown(-0.01);
}

TEST(RandomSheets, GetRoutesThatMissEverySymbolAndCanBeBroken)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random{seed};
        const Sheet sheet;
        const std::vector<TwoPortSymbol> symbols = Scatter(sheet, random);
        const auto expectFree = [&](const Points& path, Point start, Point end) {
            EXPECT_TRUE(Near(Points{path.First(), path.Last()}, {start, end}));
            for (const TwoPortSymbol& symbol : symbols) EXPECT_TRUE(Avoids(path, InsideOf(symbol)));
        };

        for (int index = 0; index < kSymbols; ++index) {
            const ZemIOrvPort_var from = symbols[index].right;
            // Seed 12 leads every symbol back to its own left port.
            const ZemIOrvPort_var to = symbols[(index + seed) % kSymbols].left;
            const ZemIOrvRoute_var route = BuildRoute(sheet, from, to);
            const Points path = PointsOf(route);
            expectFree(path, InView(from), InView(to));

            // Points count from 1: six are cut between 3 and 4, two between 1 and 2.
            const int segment = path.Size() / 2;
            const Point cut = Midpoint(path[segment], path[segment + 1]);
            ZemIOrvRoute_var rest;
            // Made as one step, so that a single Undo must bring back the exact path.
            ASSERT_EQ(sheet.Step([&] { return ZemOrvRoutingServices::BreakRoute(route, cut, rest); }), S_OK);
            expectFree(PointsOf(route), InView(from), cut);
            expectFree(PointsOf(rest), cut, InView(to));
            sheet.Undo();
            EXPECT_EQ(PointsOf(route), path);
        }
    }
}

} // namespace
