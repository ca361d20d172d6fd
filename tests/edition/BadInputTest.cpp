/*
 * Feeds the editor Ids, points and settings it has to refuse, and checks that a refusal leaves the
 * sheet as it was. A table of calls, with one Id left open per entry, runs against one shared
 * Sheet, which supplies the unknown Ids as well as the variables that take results. A text dump
 * taken beforehand is compared afterwards to catch a change. Further tests cover operations that
 * tolerate unknown Ids, ports without a direction, and points, routes, modes and settings that
 * rule an edit out.
 */
#include "ExplicitEditor.h"

#include <climits>

namespace {

/// The base sheet with a fitting beside it, and one deleted element of each type.
class Sheet : public ExplicitEditor {
public:
    Sheet()
    {
        AddBaseSheet();
        fitting = AddFitting();
        const int symbol = AddSymbol({0, 50});
        const int port = AddPort(symbol, {5, 0}, kX);
        const int route = AddRoute({{5, 50}, {20, 50}}, port);
        // The port is not named here: it goes with its symbol, and the tests count on TypeOf
        // giving -1 for it as well.
        for (const int id : {route, symbol}) EditDeleteElement(id);
        // Three kinds of unknown Id: below the range of real ones (0, -1, INT_MIN), not handed out
        // yet (route + 1, INT_MAX), and handed out but deleted. The deleted route must stay last,
        // because a test below takes Last() as the highest Id given so far.
        unknownIds = {0, -1, route + 1, INT_MAX, INT_MIN, symbol, port, route};
    }

    Fitting fitting{};
    Ids unknownIds;

    // Room for whatever a call hands out.
    Ids a, b, c, d;
    ZemRawColldouble reals;
    Points points;
    ZemListValZemMathVector2D vectors;
    Point point;
    Vector x, y;
    // Starts at 0 and goes to the argument where the update calls pass the Id under test. For
    // those 0 is an accepted value, so "port on" and "route to" are refused for their open Id and
    // not for this one.
    int number = 0;
    int error = 0;
};

/// One operation with one of its Ids left open.
struct Call {
    const char* name;
    // Ids of existing elements that the operation must refuse; empty where only the unknown Ids
    // are tried.
    Ids ofWrongType;
    // A plain function pointer, so the lambdas in the table capture nothing and reach the fitting
    // and the result variables through the Sheet.
    HRESULT (*run)(Sheet&, int id);
    Ids accepted{}; ///< Those of the unknown Ids that mean something to it.
};

// This list and the next two hold what is left without the type in their name: an operation on
// routes is tried with a symbol and a port.
const Ids kNoRoute{kA, kPortOfA};
const Ids kNoSymbol{kPortOfA, kRoute};
const Ids kNoPort{kA, kRoute};
// Contains a port on purpose: it has the right type but belongs to another symbol than the
// fitting, which must be refused too.
const Ids kNoPortOfFitting{kA, kRoute, kPortOfA};

// An entry fills the other arguments with usable values, so that E_FAIL can be put down to the
// open Id. An operation that takes several Ids has several entries, such as "insert", "insert by"
// and "insert on".
const Call kCalls[] = {
    {"update symbol",
     kNoSymbol,
     [](Sheet& s, int id) { return s.EditAddSymbol(0, Square(1), 1, {}, kX, kY, id); },
     {0}},
    {"update port", kNoPort, [](Sheet& s, int id) { return s.EditAddPort(kA, {}, {}, kX, kY, {}, kX, 0, id); }, {0}},
    {"update route", kNoRoute, [](Sheet& s, int id) { return s.EditAddRoute({}, 1, 2, 2, 0, 0, 0, 0, id); }, {0, -1}},
    {"port on", kNoSymbol, [](Sheet& s, int id) { return s.EditAddPort(id, {}, {}, kX, kY, {}, kX, 0, s.number); }},
    {"route to",
     kNoPort,
     [](Sheet& s, int id) { return s.EditAddRoute({}, 1, 2, 2, kPortOfA, id, 0, 0, s.number); },
     {0}},
    {"text", kNoRoute, [](Sheet& s, int id) { return s.EditAddRouteExtremityText(id, 3, 9); }},
    {"line", kNoRoute, [](Sheet& s, int id) { return s.EditAddLineConstraint(id, 1, {}, kX, s.number); }},
    {"pin", kNoRoute, [](Sheet& s, int id) { return s.EditAddPointConstraint(id, 1, {}, s.number); }},
    {"link to", kNoPort, [](Sheet& s, int id) { return s.Link(id, kPortOfB).result; }},
    {"link", kNoPort, [](Sheet& s, int id) { return s.Link(kPortOfA, id).result; }},
    {"select", {}, [](Sheet& s, int id) { return s.EditAddSelectedElement(id); }, {0, -1, INT_MIN}},
    {"select points", kNoRoute, [](Sheet& s, int id) { return s.EditAddSelectedPoints(id, {1}); }},
    {"select segments", kNoRoute, [](Sheet& s, int id) { return s.EditAddSelectedSegments(id, {1}); }},
    {"complete", kNoRoute, [](Sheet& s, int id) { return s.EditCompleteRoute(id, 0, {}, s.number, s.error); }},
    {"complete to",
     kNoPort,
     [](Sheet& s, int id) { return s.EditCompleteRoute(kRoute, id, {}, s.number, s.error); },
     {0, -1, INT_MIN}},
    {"delete constraint", {}, [](Sheet& s, int id) { return s.EditDeleteConstraint(id, s.a, s.b); }},
    {"extract", kNoRoute, [](Sheet& s, int id) { return s.Extract(id); }},
    {"slide point", kNoRoute, [](Sheet& s, int id) { return s.SlidePoint(id, 1, {}).result; }},
    {"slide segment", kNoRoute, [](Sheet& s, int id) { return s.SlideSegment(id, 1, {}).result; }},
    {"slide constraint", {}, [](Sheet& s, int id) { return s.SlideSegment(kRoute, 0, {}, id).result; }},
    {"slide symbol", kNoSymbol, [](Sheet& s, int id) { return s.SlideSymbol(id, {}).result; }},
    {"insert", kNoSymbol,
     [](Sheet& s, int id) {
         return s.Insert({id, s.fitting.left, s.fitting.right}, kRoute, {20, 0}).result;
     }},
    {"insert by", kNoPortOfFitting,
     [](Sheet& s, int id) {
         return s.Insert({s.fitting.symbol, id, s.fitting.right}, kRoute, {20, 0}).result;
     }},
    {"insert on", kNoRoute,
     [](Sheet& s, int id) {
         return s.Insert(s.fitting, id, {20, 0}).result;
     }},
    {"invert", kNoSymbol,
     [](Sheet& s, int id) {
         return s.Invert({id, s.fitting.left, s.fitting.right}).result;
     }},
    {"invert by", kNoPortOfFitting,
     [](Sheet& s, int id) {
         return s.Invert({s.fitting.symbol, s.fitting.left, id}).result;
     }},
    {"split", kNoRoute,
     [](Sheet& s, int id) {
         return s.EditSplitRoute(id, 1, 1, {20, 0}, s.number, s.a, s.b);
     }},
    {"axis", {kRoute}, [](Sheet& s, int id) { return s.EditGetAxis(id, 2, s.point, s.x, s.y); }},
    {"constraints", kNoRoute,
     [](Sheet& s, int id) { return s.EditGetRouteConstraints(id, s.a, s.b, s.c, s.d, s.points, s.vectors); }},
    {"gaps", kNoRoute, [](Sheet& s, int id) { return s.EditGetRouteIntersections(id, s.a, s.reals); }},
    {"pieces", kNoRoute, [](Sheet& s, int id) { return s.EditGetVisualizationRoute(id, s.points, s.a); }},
};

TEST(BadInput, AnUnknownIdOrOneOfAnotherTypeIsRefusedAndChangesNothing)
{
    Sheet sheet;
    const std::string before = sheet.Dump();
    for (const Call& call : kCalls) {
        for (const Ids& ids : {sheet.unknownIds, call.ofWrongType}) {
            for (const int id : ids) {
                // Accepted values are skipped, not expected to succeed, since running them could
                // change the shared sheet. "update route" skips 0 and -1, which leaves six unknown
                // Ids and two of the wrong type.
                if (call.accepted.Contains(id)) continue;
                EXPECT_EQ(call.run(sheet, id), E_FAIL) << call.name << ' ' << id;
            }
        }
        // Stops the test at the first operation that changes something, because the later ones run
        // on the same sheet and would be blamed for it.
        ASSERT_EQ(sheet.Dump(), before) << call.name;
    }
}

TEST(BadInput, SomeOperationsPassOverAnUnknownId)
{
    Sheet sheet;
    const std::string before = sheet.Dump();
    for (const int id : sheet.unknownIds) {
        // Tells the deleted Ids from those never given: symbol, port and route lie between 1 and
        // Last(), while route + 1 and INT_MAX lie above. Deleting again what is already gone
        // counts as success.
        const bool wasRegistered = id >= 1 && id <= sheet.unknownIds.Last();
        EXPECT_EQ(sheet.EditDeleteElement(id), wasRegistered ? S_OK : E_FAIL);
        EXPECT_EQ(sheet.TypeOf(id), -1);
    }
    // The list is input and output at once: it goes in with eight unknown Ids and must come back
    // empty.
    Outcome outcome{.impacted = sheet.unknownIds};
    EXPECT_EQ(sheet.EditCheckSchema(outcome.impacted, outcome.diagnostics), S_OK);
    EXPECT_EQ(outcome.impacted, Ids{});
    EXPECT_EQ(sheet.Dump(), before);
}

TEST(BadInput, APortWithoutDirectionIsRefusedWithEmptyLists)
{
    Sheet sheet;
    const Fitting& fitting = sheet.fitting;
    const int unset = sheet.AddPort(fitting.symbol, {0, 2}, {});
    // The slide below names only the symbol, so it can meet the port without direction only as one
    // of that symbol's ports, here with a route on it.
    sheet.AddRoute({}, unset);
    const std::string before = sheet.Dump();

    const auto expectRefused = [&](auto edit) {
        // Filled beforehand, so that empty lists afterwards prove the call cleared them and did
        // not just leave them alone.
        sheet.a = sheet.b = {kA};
        EXPECT_EQ(edit(sheet.a, sheet.b, sheet.error), E_FAIL);
        EXPECT_TRUE(sheet.a.IsEmpty() && sheet.b.IsEmpty());
        EXPECT_EQ(sheet.Dump(), before);
    };
    expectRefused([&](auto&... out) { return sheet.EditApplySlideSymbol(fitting.symbol, {}, kX, out...); });
    expectRefused(
        [&](auto&... out) { return sheet.EditApplyInvertSymbol(fitting.symbol, fitting.left, unset, out...); });
    expectRefused([&](auto&... out) {
        return sheet.EditApplyInsertSymbol(fitting.symbol, kRoute, {20, 0}, unset, fitting.right, out...);
    });
}

/// Tries the edits that need explicit mode and a point, all of which are to be refused.
void ExpectEditsRefused(Sheet& sheet, int route, const Point& point)
{
    // Taken on entry, so a caller may add routes or change the mode between two uses.
    const std::string before = sheet.Dump();
    EXPECT_EQ(sheet.SlidePoint(route, 2, point).result, E_FAIL);
    EXPECT_EQ(sheet.SlideSegment(route, 1, point).result, E_FAIL);
    EXPECT_EQ(sheet.Insert(sheet.fitting, route, point).result, E_FAIL);
    EXPECT_EQ(sheet.Split(route, point), 0);
    EXPECT_EQ(sheet.Dump(), before);
}

TEST(BadInput, EditsNeedAFinitePointARouteWithASegmentAndExplicitMode)
{
    Sheet sheet;
    ExpectEditsRefused(sheet, kRoute, {kNaN, 0});
    EXPECT_EQ(sheet.SlideSymbol(kA, {kNaN, 0}).result, E_FAIL);
    EXPECT_EQ(sheet.EditCompleteRoute(kRoute, 0, {kNaN, 0}, sheet.number, sheet.error), E_FAIL);

    // No point and a single point both make a route without a segment. The point passed to the
    // edits is a good one, so the route alone is the reason for the refusal.
    for (const Points& points : {Points{}, Points{{1, 1}}}) {
        const int route = sheet.AddRoute(points);
        ExpectEditsRefused(sheet, route, {20, 0});
        EXPECT_EQ(sheet.Extract(route), E_FAIL);
    }

    // The 1 at the end leaves explicit mode. This comes last because the sheet stays that way, and
    // the same route and point then fail for the mode alone.
    sheet.EditSetViewParameters(0, 0, 0, 1);
    ExpectEditsRefused(sheet, kRoute, {20, 0});
    EXPECT_EQ(sheet.SlideSymbol(kA, {20, 0}).result, E_FAIL);
    EXPECT_EQ(sheet.Invert(sheet.fitting).result, E_FAIL);
}

/// A setting that is not finite, or too far out, leaves every setting as it was: explicit mode stays on.
TEST(BadInput, SettingsOutOfReachAreRefusedAndChangeNothing)
{
    for (const double bad : {kNaN, std::numeric_limits<double>::infinity(), -1e200}) {
        Sheet sheet;
        const std::string before = sheet.Dump();
        EXPECT_EQ(sheet.EditSetViewParameters(45, bad, 2, 1), E_FAIL) << bad;
        EXPECT_EQ(sheet.EditSetViewParameters(45, 5, bad, 1), E_FAIL) << bad;
        EXPECT_EQ(sheet.EditSetVisualizationParameters(bad, 1, 1, 0), E_FAIL) << bad;
        EXPECT_EQ(sheet.Dump(), before) << bad;
        // The refused view settings asked to leave explicit mode, so a slide that still works
        // shows that none of their values was taken over. It moves a symbol, hence a new sheet for
        // the next bad value.
        EXPECT_EQ(sheet.SlideSymbol(kA, {0, 20}).result, S_OK) << bad;
    }
}

/// Distances between such points cannot be squared, so the geometry built from them would go past the largest number.
TEST(BadInput, PointsTooFarOutForTheirDistancesToSquareAreRefused)
{
    // Finite in itself, but its square would be 1e400, beyond the largest double of about 1.8e308.
    // A check for finite coordinates alone would let it through.
    constexpr double kFar = 1e200;
    Sheet sheet;
    ExpectEditsRefused(sheet, kRoute, {kFar, 0});
    EXPECT_EQ(sheet.SlideSymbol(kA, {0, -kFar}).result, E_FAIL);
    EXPECT_EQ(sheet.EditCompleteRoute(kRoute, 0, {kFar, kFar}, sheet.number, sheet.error), E_FAIL);

    const std::string before = sheet.Dump();
    // Only the third point is too far out; one such point is enough to refuse the whole route.
    EXPECT_EQ(
        sheet.EditAddRoute({{16.5, -16.75}, {-40, -40}, {-23, 5.9e280}, {-10, -40}}, 1, 2, 2, 0, 0, 0, 0, sheet.number),
        E_FAIL);
    EXPECT_EQ(sheet.EditAddSymbol(0, Square(1), 1, {kFar, 0}, kX, kY, sheet.number), E_FAIL);
    EXPECT_EQ(sheet.EditAddLineConstraint(kRoute, 1, {0, kFar}, kX, sheet.number), E_FAIL);
    EXPECT_EQ(sheet.Dump(), before);
}

} // namespace
