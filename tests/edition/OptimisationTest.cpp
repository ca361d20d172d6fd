/*
 * Checks two operations on finished routes: exchanging the places of segments of two routes that
 * cross twice, and reversing a route from end to start. The tests reach both through static
 * functions of a probe that forward to the manager. The optimisation tests work on an editor
 * without symbols, where routes get their Ids from 1 on in the order in which they are added.
 * Where nothing may change, or a change must be undone, whole dumps are compared.
 */
#include "Fixture.h"

/// Reaches the operations that the manager keeps to itself.
class ZemOrvEditionManagerProbe {
public:
    static HRESULT OptimizeRoutes(ZemOrvAutomaticEditionManager& manager) { return manager.EditOptimizeRoutes(); }
    static HRESULT InvertRoute(ZemOrvAutomaticEditionManager& manager, int route)
    {
        return manager.EditInvertRoute(route);
    }
};

namespace {

using Probe = ZemOrvEditionManagerProbe;

const Points kStep{{0, -5}, {0, 0}, {10, 0}, {10, 10}};

TEST(Optimisation, RemovesADoubleCrossing)
{
    Editor editor;
    const int first = editor.AddRoute(kStep);
    // Crosses kStep at (5, 0) and at (10, 5). Exchanging the heights 0 and 5 of the two horizontal
    // segments removes both crossings and leaves the ends in place.
    const int second = editor.AddRoute({{15, 10}, {15, 5}, {5, 5}, {5, -5}, {8, -5}});
    EXPECT_EQ(Probe::OptimizeRoutes(editor), S_OK);
    EXPECT_TRUE(Near(editor.PointsOf(first), {{0, -5}, {0, 5}, {10, 5}, {10, 10}}));
    EXPECT_TRUE(Near(editor.PointsOf(second), {{15, 10}, {15, 0}, {5, 0}, {5, -5}, {8, -5}}));
}

TEST(Optimisation, GoesOnUntilAWholeBundleIsUntangled)
{
    constexpr int kRoutes = 6;
    // Rank 1 is leftmost and starts lowest, so each pair crosses twice, ranks 1 and 2 at (2, 1)
    // and (21, 2). The bundle is untangled when the heights are in reverse order, 7 - rank. The
    // factor 1.0 is needed because braces refuse to narrow an int variable to a double.
    const auto step = [](int rank, double height) {
        return Points{{1.0 * rank, -20}, {1.0 * rank, height}, {20.0 + rank, height}, {20.0 + rank, 20}};
    };
    Editor editor;
    for (int rank = 1; rank <= kRoutes; ++rank) editor.AddRoute(step(rank, rank));
    Probe::OptimizeRoutes(editor);
    for (int rank = 1; rank <= kRoutes; ++rank)
        EXPECT_TRUE(Near(editor.PointsOf(rank), step(rank, kRoutes + 1 - rank)));
}

TEST(Optimisation, GivesExchangedRoutesTheBoxesOfTheirNewPoints)
{
    Editor editor;
    editor.EditSetVisualizationParameters(0.5, 2, 0, 0);
    const int first = editor.AddRoute({{4, -3}, {0, 0}, {6, 8}, {-2, 14}});
    editor.AddRoute({{1, 18}, {5.004, 14.997}, {-1, 7}, {7, 1}, {8.8, 3.4}});
    Probe::OptimizeRoutes(editor);
    EXPECT_TRUE(Near(editor.PointsOf(first), {{4, -3}, {-4.002, 3.0015}, {2.002, 10.9985}, {-2, 14}}));

    // The moved corner lies left of the whole route as it was; a vertical route there cuts a gap into it.
    editor.AddRoute({{-3.5, -1}, {-3.5, 3}});
    // The former points reached no further left than x = -2, so a box kept from them would rule
    // out a crossing at -3.5.
    editor.EditComputeRouteIntersections();
    Ids segments;
    ZemRawColldouble positions;
    editor.EditGetRouteIntersections(first, segments, positions);
    EXPECT_EQ(segments, Ids{1});
    // Along segment 1, x falls from 4 to -4.002, so -3.5 is reached after 7.5 of 8.002. The
    // vertical route ends at y = 3, below segment 2 at that place, which leaves one gap.
    EXPECT_NEAR(positions.Size() == 1 ? positions[1] : 0, 7.5 / 8.002, kNear);
}

TEST(Optimisation, LeavesAloneWhatItCannotUntangle)
{
    // The first route meets kStep at (5, 0) alone, and the second shares its corner (10, 0). In
    // the third the horizontal segment is the first one, so sliding it would move the free end at
    // (15, 5). In the last that segment climbs from 5 to 6.
    const struct {
        const char* name;
        Points other;
    } cases[] = {
        {"one crossing", {{-5, 9}, {-5, 5}, {5, 5}, {5, -5}}},
        {"a shared corner", {{15, 10}, {15, 0}, {10, 0}, {10, -5}, {20, -5}}},
        {"no neighbour to slide along", {{15, 5}, {5, 5}, {5, -5}, {8, -5}}},
        {"not parallel", {{15, 10}, {15, 6}, {5, 5}, {5, -5}}},
    };
    for (const auto& [name, other] : cases) {
        Editor editor;
        editor.AddRoute(kStep);
        editor.AddRoute(other);
        const std::string before = editor.Dump();
        Probe::OptimizeRoutes(editor);
        EXPECT_EQ(editor.Dump(), before) << name;
    }
}

TEST(RouteInversion, ReversesEverythingButWhatIsHandedOut)
{
    Editor editor;
    editor.AddBaseSymbols();
    const Points points{{5, 0}, {12, 0}, {12, 20}, {26, 20}, {26, 0}, {35, 0}};
    const int route = editor.AddRoute(points, kPortOfA, kPortOfB);
    const int line = editor.AddLineConstraint(route, {12, 0}, kY);
    const int pin = editor.AddPointConstraint(route, {26, 20});
    editor.ConstraintsOf(route);
    const std::string before = editor.Dump();

    EXPECT_EQ(Probe::InvertRoute(editor, route), S_OK);
    // The points handed out keep their former order, while the stored ones in the dump below are
    // reversed.
    EXPECT_EQ(editor.PointsOf(route), points);
    const std::string dump = editor.Dump();
    EXPECT_TRUE(Mentions(dump, "PSt 4 PEd 2"));
    EXPECT_TRUE(Mentions(dump, "Elt 5001 x: 35 y: 0\nElt 5002 x: 26 y: 0\n"));
    // With six points and five segments, point 4 becomes 7 - 4 = 3 and segment 2 becomes 6 - 2 =
    // 4, so the pin now comes before the line.
    EXPECT_TRUE(Mentions(dump, "Cst " + std::to_string(pin) + " Point seg 0 V 3 Pt( 26 , 20 )\nCst " +
                                   std::to_string(line) + " line seg 4"));

    Probe::InvertRoute(editor, route);
    EXPECT_EQ(editor.Dump(), before);
    EXPECT_EQ(Probe::InvertRoute(editor, kA), E_FAIL);
}

} // namespace
