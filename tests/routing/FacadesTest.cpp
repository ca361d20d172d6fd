#include "Fixture.h"
#include "ZemHostDelete.h"
#include "ZemHostShapes.h"
#include "ZemIAlias.h"
#include "ZemIGphAttrAccess.h"
#include "ZemIModelEvents.h"
#include "ZemIOrvAlternativeRepresentationSet.h"
#include "ZemIOrvApplicativeDataOwner.h"
#include "ZemIOrvRouteBuilder.h"
#include "ZemIOrvRouteConstraintFactory.h"
#include "ZemIOrvRouteDescription.h"
#include "ZemIOrvSpreadTransformation.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemIRekViewPositioning.h"
#include "ZemOrvPortExtremityInfo.h"
#include "ZemOrvRouteBuilderFacade.h"
#include "ZemOrvRouteModelBuilderFacade.h"
#include "ZemOrvRoutingServices.h"
#include "ZemOrvRoutingToolbox.h"
#include "support/Groups.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <random>

namespace {

using Reals = ZemRawColldouble;
using Integers = ZemRawCollint;
using Strategy = ZemOrvConstraintStrategy;

Reals DescriptionFrom(const ZemOrvRouteBuilderFacade& facade)
{
    Reals description;
    facade.GetRouteDescription(description);
    return description;
}

/// Whether some segments of two orthogonal paths share a stretch.
bool RunAlongEachOther(const Points& a, const Points& b)
{
    for (int i = 1; i < a.Size(); ++i) {
        for (int j = 1; j < b.Size(); ++j) {
            const auto first = ZemMathBox2D::Around(a[i], a[i + 1]);
            const auto second = ZemMathBox2D::Around(b[j], b[j + 1]);
            const double width = std::min(first.high.x, second.high.x) - std::max(first.low.x, second.low.x);
            const double height = std::min(first.high.y, second.high.y) - std::max(first.low.y, second.low.y);
            if (first.Overlaps(second) && width + height > 0) return true;
        }
    }
    return false;
}

/// The path of the route that connects the two facing symbols, which is then undone.
Points ConnectedPath(const FacingSymbols& on)
{
    const Points path = PointsOf(on.Step([&] { return on.Connect(); }));
    on.Undo();
    return path;
}

/// The path that a preview between two ports gives. A preview writes nothing, so that the view tells the edits of its
/// lists from one to the next.
Points PreviewOf(const Sheet& sheet, const ZemIOrvPort_var& from, const ZemIOrvPort_var& to)
{
    ZemOrvPortExtremityInfo start{from};
    ZemOrvPortExtremityInfo end{to};
    const ZemIOrvRouteBuilder_var builder = sheet.view;
    builder->SetStartExtremity(&start);
    builder->SetEndExtremity(&end);
    Points path;
    EXPECT_EQ(builder->GetRoutePath(path), S_OK);
    return path;
}

TEST(RouteBuilderFacade, TriesMissingDirectionsAndKeepsTheFirstOfTheBest)
{
    const struct {
        Vector start, end;
        Reals corners;
    } cases[] = {
        {kRight, kLeft, {20, 0, 20, 30}},
        {{}, kDown, {40, 0}},
        {kUp, {}, {0, 30}},
        {{}, {}, {0, 30}}, // Leaving the end to the left is tried before leaving it downwards.
    };
    for (const auto& [start, end, corners] : cases) {
        ZemOrvRouteBuilderFacade facade;
        EXPECT_EQ(facade.BuildRoute({0, 0}, start, {40, 30}, end, {}, {}), S_OK);
        EXPECT_EQ(DescriptionFrom(facade), corners) << start << end;
    }
}

TEST(RouteBuilderFacade, MapsEachHandleToItsSegmentOrTellsWhetherItCrosses)
{
    const struct {
        Point end;
        Vector endDirection;
        Points handles;
        ZemListValZemMathVector2D directions;
        Integers mapping;
    } cases[] = {
        {{100, 60}, kLeft, {{20, 10}, {50, 30}, {70, 50}}, {kUp, kRight, kUp}, {2, 3, 4}},
        {{100, 60}, kLeft, {{20, 10}, {20, 40}}, {kUp, kUp}, {2, 0}},
        {{100, 0}, kLeft, {{5, 0}, {20, 10}, {50, 30}, {70, 10}}, {kRight, kUp, kRight, kDown}, {5, 0, 3, 4}},
        {{100, 60}, kLeft, {{30, 10}, {80, 0}, {500, 0}}, {kUp, kUp / 1000, kUp / 1000}, {2, -1, 0}},
    };
    for (const auto& [end, endDirection, handles, directions, expected] : cases) {
        ZemOrvRouteBuilderFacade facade;
        facade.BuildRoute({0, 0}, kRight, end, endDirection, handles, directions);
        Integers mapping;
        facade.GetConstraintMapping(mapping);
        EXPECT_EQ(mapping, expected) << handles;
    }
}

TEST(RouteBuilderFacade, RefusesTooShortOutlinesAndPaths)
{
    Sheet sheet;
    ZemOrvRouteBuilderFacade facade;
    EXPECT_TRUE(IsRefused(sheet, facade.AddElementToAvoid({{40, -5}, {60, -5}, {50, 5}})));
    EXPECT_TRUE(IsRefused(sheet, facade.AddRouteToAvoid({{50, 0}})));
    EXPECT_TRUE(IsRefused(sheet, facade.BuildRoute({0, 0}, kRight, {100, 0}, kLeft, {{50, 50}}, {})));

    facade.BuildRoute({0, 0}, kRight, {100, 0}, kLeft, {}, {});
    EXPECT_EQ(DescriptionFrom(facade), Reals{});
}

TEST(RouteBuilderFacade, BuildsNoRouteWithLengthsThatTurnBack)
{
    for (const auto& [routeWidth, extremityClearance] : {std::pair{-1.0, 2.0}, {1.0, -2.0}}) {
        ZemOrvRouteBuilderFacade facade;
        facade.InitRoutingProperties(1, routeWidth, extremityClearance);
        EXPECT_EQ(facade.BuildRoute({0, 0}, kRight, {40, 30}, kLeft, {{20, 10}}, {kUp}), S_OK);
        Integers mapping;
        facade.GetConstraintMapping(mapping);
        EXPECT_EQ(DescriptionFrom(facade), Reals{}) << routeWidth;
        EXPECT_EQ(mapping, Integers{}) << routeWidth;
    }
}

/// Obstacles shared with the facade, some of them left out, between outlines of its own added before and after them,
/// give the paths that the same outlines added one by one give, whether its obstacles are kept ready or not.
TEST(RouteBuilderFacade, FindsAmongSharedObstaclesWhatItFindsAmongItsOwn)
{
    const auto Box = [](double left, double bottom, double right, double top) {
        return Points{{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    };
    const Points startSymbol = Box(-10, -5, 10, 5);
    const Points endSymbol = Box(90, -5, 110, 5);
    // The middle box, and two that close the ways above and below it.
    const std::vector<Points> shared{Box(40, -5, 60, 5), Box(40, 7, 60, 40), Box(500, 500, 520, 510),
                                     Box(40, -40, 60, -7)};
    auto store = std::make_shared<ZemOrvAutomaticRouting>();
    store->AutoSetInputParameters({}, {}, {}, {}, {}, {}, 0, 0, 1);
    for (const Points& outline : shared) store->AutoSetBoundingBox(ZemOrvAutomaticRouting::OuterLoop, outline, 2);
    store->AutoIndexInputs();

    std::vector<Reals> paths;
    for (const std::vector<int>& leftOut : {std::vector<int>{}, {2}, {3, 4}, {1}}) {
        for (const bool isKeptReady : {false, true}) {
            ZemOrvRouteBuilderFacade own;
            ZemOrvRouteBuilderFacade sharing;
            for (ZemOrvRouteBuilderFacade* facade : {&own, &sharing}) {
                if (isKeptReady) facade->KeepObstaclesReady();
                facade->InitRoutingProperties(2, 1, 2);
                facade->AddElementToAvoid(startSymbol);
            }
            for (std::size_t box = 0; box < shared.size(); ++box)
                if (std::ranges::find(leftOut, static_cast<int>(box) + 1) == leftOut.end())
                    own.AddElementToAvoid(shared[box]);
            sharing.AvoidObstaclesOf(store, leftOut);
            for (ZemOrvRouteBuilderFacade* facade : {&own, &sharing}) facade->AddElementToAvoid(endSymbol);
            for (const Vector& leavingEnd : {kLeft, Vector{}}) {
                for (int build = 0; build < 2; ++build) {
                    own.BuildRoute({10, 0}, kRight, {90, 0}, leavingEnd, {}, {});
                    sharing.BuildRoute({10, 0}, kRight, {90, 0}, leavingEnd, {}, {});
                    ASSERT_EQ(DescriptionFrom(sharing), DescriptionFrom(own)) << leftOut.size() << isKeptReady;
                }
                paths.push_back(DescriptionFrom(own));
            }
        }
    }
    // Around all, over the middle box, under it, and straight through where it was.
    EXPECT_EQ(paths[0], (Reals{25, 0, 25, 42, 75, 42, 75, 0}));
    EXPECT_EQ(paths[4], (Reals{25, 0, 25, 7, 75, 7, 75, 0}));
    EXPECT_EQ(paths[8], (Reals{25, 0, 25, -7, 75, -7, 75, 0}));
    EXPECT_EQ(paths[12], Reals{});
}

TEST(RouteModelBuilder, LeavesTheListsAloneWhenThereIsNothingToBuild)
{
    Sheet sheet;
    ZemOrvRouteModelBuilderFacade facade{sheet.view};
    const ZemIOrvRoute_var free = DrawRoute(sheet, {{0, 0}, {50, 0}});
    const ZemIOrvRoute_var tiny = DrawRoute(sheet, {{0, 0}, {0.05, 0}}, OrvVisuMode::Automatic);
    Reals description{7};
    Integers mapping{7};

    EXPECT_EQ(facade.AddRouteInContext(free), S_FALSE);
    EXPECT_EQ(facade.Build(free, description, mapping), S_FALSE);
    EXPECT_EQ(facade.Build(tiny, description, mapping), S_FALSE);
    EXPECT_TRUE(IsRefused(sheet, facade.Build(sheet.root, description, mapping)));
    EXPECT_EQ(description, Reals{7});
    EXPECT_EQ(mapping, Integers{7});
}

TEST(RouteModelBuilder, ScalesConstraintsOnceItHasItsContext)
{
    const Sheet sheet{{.scale = 2}};
    const ZemIOrvRoute_var route = DrawRoute(sheet, {{0, 0}, {5, 0}, {5, 30}, {50, 30}}, OrvVisuMode::Automatic);
    const ZemIOrvRouteConstraintFactory_var constraints = route;
    constraints->CreateVectorConstraint({10, 5}, kUp, 0);
    ZemOrvRouteModelBuilderFacade facade{sheet.view};
    Reals description;
    Integers mapping;

    facade.Build(route, description, mapping);
    EXPECT_EQ(description, (Reals{10, 0, 10, 60}));
    facade.InitContext({}, {});
    facade.Build(route, description, mapping);
    EXPECT_EQ(description, (Reals{20, 0, 20, 60}));
    EXPECT_EQ(mapping, Integers{2});
}

TEST(RouteModelBuilder, KeepsARouteOffTheOthersUnlessItIsConstrained)
{
    const FacingSymbols sheet;
    const TwoPortSymbol third{sheet, {100, 60}};
    const Points other = PointsOf(DrawRoute(sheet, {{50, 10}, {50, 50}}, OrvVisuMode::Automatic));

    const ZemIOrvRoute_var route = BuildRoute(sheet, sheet.first.right, third.left);
    EXPECT_FALSE(RunAlongEachOther(PointsOf(route), other));

    EXPECT_EQ(ConstraintManagerOf(route)->AddConstraint({50, 30}, kUp, 0), S_OK);
    EXPECT_EQ(PointsOf(route), (Points{{10, 0}, {50, 0}, {50, 60}, {90, 60}}));
}

// The view keeps its list of routes from one edit to the next, and reads again only what has come at its end.
TEST(RouteModelBuilder, AvoidsTheAutomaticRoutesOfTheViewAsTheyComeGoAndChange)
{
    const FacingSymbols sheet;
    const TwoPortSymbol third{sheet, {100, 60}};
    const Points blocking{{50, 10}, {50, 50}};
    const Points alongIt{{10, 0}, {50, 0}, {50, 60}, {90, 60}};
    const auto draw = [&](const Points& points, OrvVisuMode mode = OrvVisuMode::Automatic) {
        return sheet.Step([&] { return DrawRoute(sheet, points, mode); });
    };
    const auto setMode = [&](const ZemIOrvRouteDescription_var& route, OrvVisuMode mode) {
        sheet.Step([&] { route->SetVisuMode(mode); });
    };
    const ZemIOrvRoute_var farAway = draw({{0, -100}, {100, -100}});
    ZemIOrvRoute_var blocker;
    // A preview reads what the view keeps between an undo and a redo, and writes nothing.
    ZemOrvPortExtremityInfo previewStart{sheet.first.right};
    ZemOrvPortExtremityInfo previewEnd{third.left};

    const struct {
        const char* edit;
        std::function<void()> apply;
        bool isAvoided;
    } edits[] = {
        {"drawn last", [&] { blocker = draw(blocking); }, true},
        {"made free", [&] { setMode(blocker, OrvVisuMode::Free); }, false},
        {"made automatic again", [&] { setMode(blocker, OrvVisuMode::Automatic); }, true},
        {"that undone", [&] { sheet.Undo(); }, false},
        {"made automatic once more", [&] { setMode(blocker, OrvVisuMode::Automatic); }, true},
        {"followed by another",
         [&] {
             draw({{0, 200}, {100, 200}});
         },
         true},
        {"deleted from the middle", [&] { sheet.Step([&] { ZemHost::Delete({blocker}); }); }, false},
        {"brought back", [&] { sheet.Undo(); }, true},
        {"followed by a free one",
         [&] {
             draw({{0, 300}, {100, 300}}, OrvVisuMode::Free);
         },
         true},
        {"made free in the middle", [&] { setMode(blocker, OrvVisuMode::Free); }, false},
        {"drawn last again as one before it is deleted",
         [&] {
             sheet.Step([&] {
                 ZemHost::Delete({farAway});
                 blocker = DrawRoute(sheet, blocking, OrvVisuMode::Automatic);
             });
         },
         true},
        {"that undone, previewed and redone",
         [&] {
             sheet.Undo();
             const ZemIOrvRouteBuilder_var builder = sheet.view;
             builder->SetStartExtremity(&previewStart);
             builder->SetEndExtremity(&previewEnd);
             Points preview;
             EXPECT_EQ(builder->GetRoutePath(preview), S_OK);
             sheet.Redo();
         },
         true},
    };
    for (const auto& [edit, apply, isAvoided] : edits) {
        apply();
        // The check is undone, so that the edits after it can be.
        const Points path = PointsOf(sheet.Step([&] { return BuildRoute(sheet, sheet.first.right, third.left); }));
        sheet.Undo();
        if (isAvoided)
            EXPECT_FALSE(RunAlongEachOther(path, blocking)) << edit << path;
        else
            EXPECT_EQ(path, alongIt) << edit;
    }
}

// Routes that come or go anywhere in the view's list leave the others where the view keeps them for routers, and
// take their places again when they come back; a route then built among the kept routes finds what it finds among the
// view's routes read afresh.
TEST(RouteModelBuilder, BuildsAmongTheKeptRoutesAsAmongThoseReadAfresh)
{
    const FacingSymbols sheet;
    const TwoPortSymbol third{sheet, {100, 60}};
    const auto draw = [&](const Points& points) { return DrawRoute(sheet, points, OrvVisuMode::Automatic); };
    const auto remove = [&](const Objects& routes) { sheet.Step([&] { ZemHost::Delete(routes); }); };
    // Two routes in the way, near the start of the list, and many far away: enough for the view to hold them in
    // several blocks, and then one in the way after them.
    Objects far{draw({{0, -100}, {100, -100}})};
    const ZemIOrvRoute_var blocker = draw({{50, 10}, {50, 50}});
    far.Append(draw({{0, -110}, {100, -110}}));
    const ZemIOrvRoute_var other = draw({{70, 30}, {70, 80}});
    for (int next = 2; next < 1000; ++next) far.Append(draw({{0, -100.0 - 10 * next}, {100, -100.0 - 10 * next}}));
    const ZemIOrvRoute_var last = draw({{60, 40}, {60, 80}});
    const ZemIOrvRoute_var route = BuildRoute(sheet, sheet.first.right, third.left);
    const Objects manyFar(far.begin() + 5, far.begin() + 25);
    const Objects acrossBlocks(far.begin() + 200, far.begin() + 900);

    const auto expectAsAfresh = [&](const char* edit) { ExpectBuiltAsAmongRoutesReadAfresh(sheet, route, edit); };
    const auto cutGaps = [&] { ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(sheet.root, true, true, true), S_OK); };
    const auto pan = [&](const ZemMathPoint2D& to) {
        ASSERT_EQ(ZemIRekViewPositioning_var(sheet.view)->SetPosition(to), S_OK);
    };
    // What holds the view, named or moved, leaves where the view stands as it was: the routes keep their places,
    // unless those that routes left vacant would move them when they take their places afresh.
    const auto name = [&](const ZemISpecObject_var& holder, const char* text) {
        sheet.Step([&] {
            ASSERT_EQ(holder->AddAttribute(ZemAttributeName{"alias"}, ZemAttributeType::String)
                          .SetString(ZemUnicodeString{text}),
                      S_OK);
        });
    };
    const ZemISpecObject_var view = sheet.view;
    const ZemISpecObject_var group = sheet.NewFeature("OrvGroup");

    const struct {
        const char* edit;
        std::function<void()> apply;
    } edits[] = {
        {"one in the way deleted from the middle", [&] { remove({blocker}); }},
        {"a symbol moved", [&] { sheet.Step([&] {
                                     third->SetPosition({100, 70});
                                 }); }},
        {"both undone",
         [&] {
             sheet.Undo();
             sheet.Undo();
         }},
        {"the deletion redone", [&] { sheet.Redo(); }},
        {"and undone", [&] { sheet.Undo(); }},
        {"two deleted one after the other",
         [&] {
             remove({far[1]});
             remove({blocker});
         }},
        // The second takes the first place that is free, so the first comes back by moving it up a place.
        {"the second brought back", [&] { sheet.Undo(); }},
        {"and the first", [&] { sheet.Undo(); }},
        {"several come and go in one step",
         [&] {
             sheet.Step([&] {
                 ZemHost::Delete({other, far[4]});
                 draw({{60, 0}, {60, 40}});
             });
         }},
        {"a symbol moved among them", [&] { sheet.Step([&] {
                                                third->SetPosition({110, 60});
                                            }); }},
        {"many deleted at once", [&] { remove(manyFar); }},
        {"then the blocker", [&] { remove({blocker}); }},
        {"all brought back",
         [&] {
             sheet.Undo();
             sheet.Undo();
             sheet.Undo();
             sheet.Undo();
         }},
        // The view is not asked between these edits, so it follows them all at once: a route that comes back among
        // them has to take its place again, whatever else comes and goes with it.
        {"the blocker deleted again", [&] { remove({blocker}); }},
        {"brought back as another comes and goes",
         [&] {
             sheet.Undo();
             sheet.Step([&] { ZemHost::Delete({draw({{40, 20}, {40, 70}})}); });
         }},
        {"deleted, brought back and deleted again",
         [&] {
             remove({blocker});
             sheet.Undo();
             sheet.Redo();
         }},
        {"brought back as one before it is deleted",
         [&] {
             sheet.Undo();
             remove({far[1]});
         }},
        {"and that one brought back", [&] { sheet.Undo(); }},
        {"hundreds deleted at once", [&] { remove(acrossBlocks); }},
        {"the last one in the way deleted", [&] { remove({last}); }},
        {"both brought back",
         [&] {
             sheet.Undo();
             sheet.Undo();
         }},
        {"the last one in the way deleted again and brought back before a look",
         [&] {
             remove({last});
             sheet.Undo();
         }},
        {"one in the way deleted once more", [&] { remove({blocker}); }},
        // Enough of them for all routes to take new places, before the path that it brings back is read.
        {"brought back as an eighth are deleted one at a time",
         [&] {
             sheet.Undo();
             for (int next = 0; next < 140; ++next) remove({far[30 + 2 * next]});
         }},
        // Each comes back between two routes whose places follow each other, and the free places near them run out.
        {"brought back one at a time, with a look after each",
         [&] {
             for (int next = 0; next < 140; ++next) {
                 sheet.Undo();
                 expectAsAfresh("brought back one at a time");
             }
         }},
        {"the many before the last one in the way deleted one at a time",
         [&] {
             for (int next = 999; next >= 650; --next) remove({far[next]});
         }},
        // They come back one before the other just before it, and take the vacant places after them: the routes of
        // ever larger windows of places around them then take new places, and at last all do, with more of them.
        {"brought back one at a time before it, with a look after each",
         [&] {
             for (int next = 650; next <= 999; ++next) {
                 sheet.Undo();
                 expectAsAfresh("brought back one at a time before it");
             }
         }},
        // Moving the view rebuilds all routes, and readies the kept routes for the edit that follows.
        {"the view moved", [&] { sheet.Step([&] {
                                     pan({30, 20});
                                 }); }},
        // The routes whose gaps change keep the paths that they had.
        {"the gaps cut again", [&] { sheet.Step(cutGaps); }},
        {"moved back, then one in the way deleted before a look",
         [&] {
             sheet.Step([&] { pan({0, 0}); });
             remove({blocker});
         }},
        {"brought back, then the view moved and another drawn in the way before a look",
         [&] {
             sheet.Undo();
             sheet.Step([&] { pan({-20, 10}); });
             draw({{55, 5}, {55, 55}});
         }},
        // The gaps are stored after a change that is not theirs, which is read nonetheless.
        {"the last one in the way bent along its path as the gaps are cut",
         [&] {
             sheet.Step([&] {
                 ASSERT_EQ(ZemOrvRoutingToolbox::UpdateRouteDescriptionAndMapping(last, {60, 30, 87, 30, 87, 80}, {},
                                                                                  Strategy::RemoveInvalid),
                           S_OK);
                 cutGaps();
             });
         }},
        {"the view named", [&] { name(view, "sheet 2"); }},
        {"one in the way deleted as the view is named again",
         [&] {
             sheet.Step([&] {
                 ZemHost::Delete({blocker});
                 ASSERT_EQ(view->GetAttrKey(ZemAttributeName{"alias"}).SetString(ZemUnicodeString{"sheet 3"}), S_OK);
             });
         }},
        {"the view named with a place vacant", [&] { name(view, "sheet 4"); }},
        {"and named again", [&] { name(view, "sheet 5"); }},
        {"the view put in a group",
         [&] { sheet.Step([&] { ASSERT_EQ(group->GetAttrKey(ZemAttributeName{"objects"}).SetLink(view), S_OK); }); }},
        {"the group named", [&] { name(group, "sheets"); }},
        {"the group moved",
         [&] {
             const ZemIOrvGroup_var moved = group;
             sheet.Step([&] { ASSERT_EQ(moved->SetPosition({30, 20}), S_OK); });
         }},
        {"the last one in the way bent back as the group is named again",
         [&] {
             sheet.Step([&] {
                 ASSERT_EQ(ZemOrvRoutingToolbox::UpdateRouteDescriptionAndMapping(last, {60, 40, 60, 80}, {},
                                                                                  Strategy::RemoveInvalid),
                           S_OK);
                 ASSERT_EQ(group->GetAttrKey(ZemAttributeName{"alias"}).SetString(ZemUnicodeString{"sheets 2"}), S_OK);
             });
         }},
        {"another drawn in the way as the group is named again",
         [&] {
             sheet.Step([&] {
                 draw({{45, 5}, {45, 55}});
                 ASSERT_EQ(group->GetAttrKey(ZemAttributeName{"alias"}).SetString(ZemUnicodeString{"sheets 3"}), S_OK);
             });
         }},
    };
    for (const auto& [edit, apply] : edits) {
        apply();
        expectAsAfresh(edit);
    }
}

/// Routes far away, as many as `count`, but for every so many, from the fourth, a route in the way, each shorter than
/// the one before, or longer.
Objects DrawRoutesFarAndInTheWay(const FacingSymbols& sheet, int count, int every, bool isLonger)
{
    Objects routes;
    for (int next = 1; next <= count; ++next) {
        const double offset = next;
        const double low = isLonger ? 40 - offset / 100 : 10 + offset / 100;
        const Points points = next % every == 4 ? Points{{30 + offset / 60, low}, {30 + offset / 60, 50}}
                                                : Points{{0, -100 - 10 * offset}, {100, -100 - 10 * offset}};
        routes.Append(DrawRoute(sheet, points, OrvVisuMode::Automatic));
    }
    return routes;
}

// On a view of thousands of routes, routes that come back one at a time between others whose places follow each other
// have vacant places brought to them from after the last place, a few places for each edit that follows: the routes
// between them move up, those in the way among them, and a route built among the kept routes still finds what it
// finds among those read afresh.
TEST(RouteModelBuilder, BuildsAmongManyKeptRoutesAsTheyTakeNewPlacesOverManyEdits)
{
    const FacingSymbols sheet;
    const TwoPortSymbol third{sheet, {100, 60}};
    // Routes far away, and the seventh of them that go one at a time in the way, each shorter than the one before.
    constexpr int kRoutes = 2600;
    constexpr int kGone = 7;
    const Objects routes = DrawRoutesFarAndInTheWay(sheet, kRoutes, kGone, false);
    const ZemIOrvRoute_var route = BuildRoute(sheet, sheet.first.right, third.left);
    // A seventh go one at a time, so that all routes take new places with few of them vacant, and come back.
    int gone = 0;
    for (int next = 4; next <= kRoutes; next += kGone, ++gone) sheet.Step([&] { ZemHost::Delete({routes[next]}); });
    ExpectBuiltAsAmongRoutesReadAfresh(sheet, route, "a seventh deleted one at a time");
    for (int back = 0; back < gone; ++back) {
        sheet.Undo();
        ExpectBuiltAsAmongRoutesReadAfresh(sheet, route, "brought back one at a time");
    }
}

// On a view of thousands of routes, the vacant places that many deletions leave among the routes are gathered after
// the last route over the edits that follow, and many routes that come back at once into places that others have taken
// move the routes after them up only as far as the first vacant place that they reach: a route built among the kept
// routes after each edit still finds what it finds among those read afresh.
TEST(RouteModelBuilder, BuildsAmongManyKeptRoutesAsVacantPlacesAreGatheredAndManyComeBackAtOnce)
{
    constexpr int kRoutes = 3000;
    constexpr int kInTheWay = 5;
    const FacingSymbols sheet;
    const TwoPortSymbol third{sheet, {100, 60}};
    // Routes far away, and every fifth in the way, each longer than the one before: those that go and come back.
    const Objects routes = DrawRoutesFarAndInTheWay(sheet, kRoutes, kInTheWay, true);
    const ZemIOrvRoute_var route = BuildRoute(sheet, sheet.first.right, third.left);
    const auto expectAsAfresh = [&](const char* edit) { ExpectBuiltAsAmongRoutesReadAfresh(sheet, route, edit); };
    int steps = 0;
    const auto remove = [&](int first, int last, int step) {
        for (int next = first; next <= last; next += step, ++steps)
            sheet.Step([&] { ZemHost::Delete({routes[next]}); });
    };
    // A hundred in the middle go at once, and then every tenth of the others one at a time, which leaves more than an
    // eighth of the places vacant: the first of them are gathered after the first few hundred routes.
    Objects block;
    for (int next = 1451; next <= 1550; ++next) block.Append(routes[next]);
    sheet.Step([&] { ZemHost::Delete(block); });
    ++steps;
    expectAsAfresh("a hundred deleted at once");
    remove(4, 1444, 10);
    remove(1554, kRoutes, 10);
    expectAsAfresh("every tenth deleted one at a time");
    // All come back before the view is asked: those whose places have been taken make the routes after them move up
    // as far as the vacant places gathered, and the others take the places that they left.
    for (; steps > 0; --steps) ASSERT_TRUE(sheet.Undo());
    expectAsAfresh("all brought back at once");
    // The gathering goes on over the edits that follow, as they go one at a time and come back one at a time, with a
    // look after every few.
    for (int next = 4; next <= kRoutes; next += kInTheWay) {
        remove(next, next, 1);
        if (next % 80 == 4) expectAsAfresh("every fifth deleted one at a time");
    }
    for (; steps > 0; --steps) {
        ASSERT_TRUE(sheet.Undo());
        if (steps % 40 == 0) expectAsAfresh("brought back one at a time");
    }
    expectAsAfresh("all brought back one at a time");
}

// The view keeps its list of symbols from one edit to the next, and follows those that come or go anywhere in it.
TEST(RouteModelBuilder, AvoidsTheSymbolsOfTheViewAsTheyComeAndGo)
{
    // In a view with a group, its members follow the view's own symbols in the list, so those placed come before
    // them rather than at the end. Among many others, the obstacles prepared for the symbols follow those that come
    // and go rather than being made again, and with a hundred more the boxes that the view keeps have an index to
    // follow.
    for (const auto& variant : {std::pair{false, 0}, {true, 0}, {false, 40}, {true, 40}, {false, 100}}) {
        const bool withGroup = variant.first;
        const int crowd = variant.second;
        SCOPED_TRACE(testing::Message() << (withGroup ? "with a group, " : "without groups, ") << crowd);
        // A route across the blocker's place, which a symbol near its way makes route again around all of them.
        Objects crowded; ///< Those of the sheet that is edited.
        const auto setUp = [&](const FacingSymbols& on, Objects* others) {
            if (withGroup) Group(on, {TwoPortSymbol{on, {300, 300}}.symbol});
            for (int other = 0; other < crowd; ++other) {
                const TwoPortSymbol symbol{on, {other * 40.0 - 800, 400}};
                if (others) others->Append(symbol.symbol);
            }
            const TwoPortSymbol from{on, {20, -60}};
            const TwoPortSymbol to{on, {80, 60}};
            TwoPortSymbol{on, {40, 30}};
            return std::pair{from.right, to.left};
        };
        const FacingSymbols sheet;
        const auto crossing = setUp(sheet, &crowded);
        const Points straight{{10, 0}, {90, 0}};
        const auto place = [&](Point at) { return sheet.Step([&] { return TwoPortSymbol{sheet, at}.symbol; }); };
        const auto remove = [&](const Objects& symbols) { sheet.Step([&] { ZemHost::Delete(symbols); }); };
        ZemIOrvSymbol_var blocker;
        ZemIOrvSymbol_var later;
        ZemIOrvSymbol_var last;

        const struct {
            const char* edit;
            std::function<void()> apply;
            bool isAvoided;
            std::vector<Point> present; ///< The symbols placed in the steps that are there, in the view's order.
        } edits[] = {
            {"placed last",
             [&] {
                 blocker = place({50, 0});
             },
             true,
             {{50, 0}}},
            {"deleted", [&] { remove({blocker}); }, false, {}},
            {"brought back", [&] { sheet.Undo(); }, true, {{50, 0}}},
            {"followed by others",
             [&] {
                 later = place({50, 200});
                 last = place({50, -200});
             },
             true,
             {{50, 0}, {50, 200}, {50, -200}}},
            {"deleted from the middle", [&] { remove({blocker}); }, false, {{50, 200}, {50, -200}}},
            {"brought back into the middle", [&] { sheet.Undo(); }, true, {{50, 0}, {50, 200}, {50, -200}}},
            {"deleted with another in one step",
             [&] {
                 remove({later, blocker});
             },
             false,
             {{50, -200}}},
            {"both brought back", [&] { sheet.Undo(); }, true, {{50, 0}, {50, 200}, {50, -200}}},
            // It had the place where the first came back, and has moved two places on.
            {"the one after them moved near the other route",
             [&] { sheet.Step([&] {
                       last->SetPosition({62, -30});
                   }); },
             true,
             {{50, 0}, {50, 200}, {62, -30}}},
            // With a hundred, the index over the kept boxes is made again on the way, after the empty entries of
            // those that have gone, and after the entries of those that came back among the others.
            {"all others deleted one at a time and brought back one at a time, with a look after each",
             [&] {
                 const auto look = [&] {
                     const Points path = PointsOf(sheet.Step([&] { return sheet.Connect(); }));
                     EXPECT_TRUE(Avoids(path, ZemMathBox2D::Around({45, -2}, {55, 2}))) << path;
                     sheet.Undo();
                 };
                 for (const ZemBaseUnknown_var& other : crowded) {
                     remove({other});
                     look();
                 }
                 for (int other = 0; other < crowded.Size(); ++other) {
                     sheet.Undo();
                     look();
                 }
             },
             true,
             {{50, 0}, {50, 200}, {62, -30}}},
            // A few that go leave empty slots among the shared obstacles, which are taken out once there are more
            // than a few, so that the slots after them move down: the one that then moves changes its own box.
            {"a dozen others deleted one at a time and brought back, then the last one moved into the way",
             [&] {
                 const int deleted = std::min(crowded.Size(), 12);
                 for (int other = 1; other <= deleted; ++other) {
                     remove({crowded[other]});
                     sheet.Step([&] { return sheet.Connect(); });
                     sheet.Undo();
                 }
                 for (int other = 1; other <= deleted; ++other) sheet.Undo();
                 sheet.Step([&] { last->SetPosition({50, -25}); });
             },
             true,
             {{50, 0}, {50, 200}, {50, -25}}},
            // Dozens that go in one step, and come back in one, are followed among the kept boxes, which move the
            // blocker's box on each time, rather than read all again.
            {"many others deleted in one step and brought back in one",
             [&] {
                 if (crowded.IsEmpty()) return;
                 const Objects many(crowded.begin(), crowded.begin() + std::min(crowded.Size(), 40));
                 remove(many);
                 const Points path = PointsOf(sheet.Step([&] { return sheet.Connect(); }));
                 EXPECT_TRUE(Avoids(path, ZemMathBox2D::Around({45, -2}, {55, 2}))) << path;
                 sheet.Undo();
                 sheet.Undo();
             },
             true,
             {{50, 0}, {50, 200}, {50, -25}}},
        };
        for (const auto& [edit, apply, isAvoided, present] : edits) {
            apply();
            // The checks are undone, so that the edits after them can be.
            const Points path = PointsOf(sheet.Step([&] { return sheet.Connect(); }));
            sheet.Undo();
            const Points across =
                PointsOf(sheet.Step([&] { return BuildRoute(sheet, crossing.first, crossing.second); }));
            sheet.Undo();
            if (isAvoided)
                EXPECT_TRUE(path != straight && Avoids(path, ZemMathBox2D::Around({45, -2}, {55, 2}))) << edit << path;
            else
                EXPECT_EQ(path, straight) << edit;
            // A view made afresh with the same symbols routes both the same way.
            const FacingSymbols fresh;
            const auto freshCrossing = setUp(fresh, nullptr);
            for (const Point& at : present) TwoPortSymbol{fresh, at};
            EXPECT_EQ(path, PointsOf(fresh.Connect())) << edit;
            EXPECT_EQ(across, PointsOf(BuildRoute(fresh, freshCrossing.first, freshCrossing.second))) << edit;
        }
    }
}

TEST(RouteModelBuilder, AvoidsOnlyTheSymbolsItIsGivenWhenThereAreAsManyAsTheViewHas)
{
    const FacingSymbols sheet;
    const TwoPortSymbol between{sheet, {50, 0}};
    const ZemIOrvRoute_var route = BuildRoute(sheet, sheet.first.right, sheet.second.left);
    const auto descriptionAmong = [&](const Objects& symbols) {
        ZemOrvRouteModelBuilderFacade facade{sheet.view};
        facade.InitContext(symbols, {});
        Reals description;
        Integers mapping;
        facade.Build(route, description, mapping);
        return description;
    };
    const Reals straight = descriptionAmong({sheet.first.symbol, sheet.second.symbol});
    EXPECT_NE(descriptionAmong({sheet.first.symbol, sheet.second.symbol, between.symbol}), straight);

    // The view knows the boxes of as many symbols, but the last of these is not its own.
    const FacingSymbols elsewhere;
    EXPECT_EQ(descriptionAmong({sheet.first.symbol, sheet.second.symbol, elsewhere.first.symbol}), straight);
}

// Many symbols that go one at a time leave their entries empty in the index over the boxes that the view keeps, until
// those are taken out: the symbols that remain keep their boxes there, so that one that then moves into the way is
// avoided as on a sheet made afresh.
TEST(RouteModelBuilder, AvoidsTheSymbolsThatRemainOnceTheEntriesOfThoseGoneAreTakenOut)
{
    constexpr int kCrowd = 160;
    const auto spotOf = [](int other) { return Point{other * 40.0 - 3200, 400}; };
    const FacingSymbols sheet;
    std::vector<ZemIOrvSymbol_var> crowd;
    for (int other = 0; other < kCrowd; ++other) crowd.push_back(TwoPortSymbol{sheet, spotOf(other)}.symbol);
    const Points straight = ConnectedPath(sheet);
    for (int other = 0; other < kCrowd; other += 2) {
        sheet.Step([&] { ZemHost::Delete({crowd[other]}); });
        EXPECT_EQ(ConnectedPath(sheet), straight) << other;
    }
    sheet.Step([&] { crowd.back()->SetPosition({50, 0}); });
    const Points path = ConnectedPath(sheet);
    EXPECT_TRUE(path != straight && Avoids(path, ZemMathBox2D::Around({45, -2}, {55, 2}))) << path;

    const FacingSymbols fresh;
    for (int other = 1; other < kCrowd - 1; other += 2) TwoPortSymbol{fresh, spotOf(other)};
    TwoPortSymbol{fresh, {50, 0}};
    EXPECT_EQ(path, ConnectedPath(fresh));
}

// Symbols that come one at a time outgrow the room of the index over the obstacles that the routers share, which is
// then made again over the boxes as their contours lie, and many that go one at a time leave contours that the router
// keeps until the boxes are copied: each time, the route around a blocker, and around one that then moves near it, is
// that of a sheet made afresh.
/// A symbol in the way of the route between the facing symbols, and a crowd of others far from it, in a row in the
/// view's order.
struct CrowdedSheet {
    static constexpr int kCrowd = 64;

    static Point SpotOf(int other) { return {other * 40.0 - 3200, 400}; }
    static bool IsAround(const Points& path) { return Avoids(path, ZemMathBox2D::Around({45, -2}, {55, 2})); }

    CrowdedSheet()
    {
        TwoPortSymbol{sheet, {50, 0}};
        for (int other = 0; other < kCrowd; ++other) Add(SpotOf(other));
    }

    void Add(Point at)
    {
        crowd.push_back(TwoPortSymbol{sheet, at}.symbol);
        spots.push_back(at);
    }

    void Erase(std::size_t other)
    {
        crowd.erase(crowd.begin() + static_cast<std::ptrdiff_t>(other));
        spots.erase(spots.begin() + static_cast<std::ptrdiff_t>(other));
    }

    void MoveLast(Point to)
    {
        sheet.Step([&] { crowd.back()->SetPosition(to); });
        spots.back() = to;
    }

    /// The route goes around the symbol in the way, as on a sheet made afresh with the same symbols.
    void ExpectAsAfresh(const char* edit) const
    {
        const FacingSymbols fresh;
        TwoPortSymbol{fresh, {50, 0}};
        for (const Point& at : spots) TwoPortSymbol{fresh, at};
        const Points path = ConnectedPath(sheet);
        EXPECT_TRUE(IsAround(path)) << edit << path;
        EXPECT_EQ(path, ConnectedPath(fresh)) << edit;
    }

    const FacingSymbols sheet;
    std::vector<ZemIOrvSymbol_var> crowd;
    std::vector<Point> spots; ///< Of the crowd, in the view's order.
};

TEST(RouteModelBuilder, AvoidsTheSymbolsOnceTheSharedObstaclesOutgrowTheirIndexOrLoseMany)
{
    constexpr int kCrowd = CrowdedSheet::kCrowd;
    CrowdedSheet crowded;
    crowded.ExpectAsAfresh("made");
    for (int other = kCrowd; other < kCrowd + kCrowd / 3; ++other) {
        crowded.sheet.Step([&] { crowded.Add(CrowdedSheet::SpotOf(other)); });
        EXPECT_TRUE(CrowdedSheet::IsAround(ConnectedPath(crowded.sheet))) << other;
    }
    crowded.ExpectAsAfresh("a third more placed one at a time");
    crowded.MoveLast({62, -30});
    crowded.ExpectAsAfresh("the last one placed moved near the route");
    crowded.sheet.Undo();
    crowded.spots.back() = CrowdedSheet::SpotOf(kCrowd + kCrowd / 3 - 1);
    // Two of each three, the last one kept.
    for (std::size_t other = crowded.crowd.size() - 1; other-- > 0;) {
        if (other % 3 == 0) continue;
        crowded.sheet.Step([&] { ZemHost::Delete({crowded.crowd[other]}); });
        crowded.Erase(other);
        EXPECT_TRUE(CrowdedSheet::IsAround(ConnectedPath(crowded.sheet))) << other;
    }
    crowded.ExpectAsAfresh("two thirds deleted one at a time");
    crowded.MoveLast({62, -30});
    crowded.ExpectAsAfresh("the last one left moved near the route");
}

// The shared obstacles that outgrow their index keep the few slots left empty among them, which the index passes over:
// the symbols placed after those, and one of them then moved into the way, are avoided as on a sheet made afresh.
TEST(RouteModelBuilder, AvoidsTheSymbolsOnceTheSharedObstaclesOutgrowTheirIndexWithEmptySlotsAmongThem)
{
    constexpr int kCrowd = CrowdedSheet::kCrowd;
    constexpr int kDeleted = 4;
    CrowdedSheet crowded;
    EXPECT_TRUE(CrowdedSheet::IsAround(ConnectedPath(crowded.sheet)));
    // Fewer than are taken out at once, from the middle of the crowd.
    for (int deleted = 0; deleted < kDeleted; ++deleted) {
        const std::size_t middle = crowded.crowd.size() / 2;
        crowded.sheet.Step([&] { ZemHost::Delete({crowded.crowd[middle]}); });
        crowded.Erase(middle);
        EXPECT_TRUE(CrowdedSheet::IsAround(ConnectedPath(crowded.sheet))) << deleted;
    }
    for (int other = kCrowd; other < kCrowd + kCrowd / 4; ++other) {
        crowded.sheet.Step([&] { crowded.Add(CrowdedSheet::SpotOf(other)); });
        EXPECT_TRUE(CrowdedSheet::IsAround(ConnectedPath(crowded.sheet))) << other;
    }
    crowded.MoveLast({62, -30});
    crowded.ExpectAsAfresh("a quarter more placed after a few deleted, the last one moved near the route");
}

// Symbols moved many more times than the view holds symbols, one of them in and out of the way of a route made after
// each of its moves, are avoided as on a sheet made afresh each time: the boxes forget only the moves that the
// obstacles that the routers share have followed, and start again when those have followed too few, as after many moves
// with no route between.
TEST(RouteModelBuilder, AvoidsSymbolsMovedMoreTimesThanThereAreSymbols)
{
    constexpr int kCrowd = CrowdedSheet::kCrowd;
    CrowdedSheet crowded;
    const std::array<Point, 2> spots{crowded.spots.back(), Point{62, 8}};
    const std::array<Point, 2> farSpots{crowded.spots.front(), crowded.spots.front() + ZemMathVector2D{0, 40}};
    std::array<Points, 2> fresh;
    for (std::size_t spot = 0; spot < spots.size(); ++spot) {
        const FacingSymbols made;
        TwoPortSymbol{made, {50, 0}};
        for (std::size_t other = 0; other + 1 < crowded.spots.size(); ++other)
            TwoPortSymbol{made, crowded.spots[other]};
        TwoPortSymbol{made, spots[spot]};
        fresh[spot] = ConnectedPath(made);
    }
    ASSERT_NE(fresh[0], fresh[1]);
    const auto moveFar = [&](int moved) {
        crowded.sheet.Step([&] { crowded.crowd.front()->SetPosition(farSpots[moved % 2]); });
    };
    // A few moves of another between the routes, so that the boxes forget after each kind of move.
    for (int moved = 1, farMoves = 0; moved <= 3 * kCrowd; ++moved) {
        crowded.MoveLast(spots[moved % 2]);
        for (int far = 0; far < moved % 4; ++far) moveFar(++farMoves);
        EXPECT_EQ(ConnectedPath(crowded.sheet), fresh[moved % 2]) << moved;
    }
    for (int moved = 1; moved <= 3 * kCrowd; ++moved) {
        crowded.MoveLast(spots[moved % 2]);
        moveFar(moved);
    }
    crowded.MoveLast(spots[1]);
    EXPECT_EQ(ConnectedPath(crowded.sheet), fresh[1]);
}

// In a view with a group, a symbol placed in the view comes before the group's members in the view's list, and takes
// a slot among the obstacles that the routers share before those of the members, which keep theirs: a new one, or one
// left empty there. A route that ends on a member checks that its box keeps its number among them.
TEST(RouteModelBuilder, PutsTheSymbolsPlacedBeforeTheMembersOfAGroupAmongTheSharedObstacles)
{
    const Points straight{{10, 0}, {90, 0}};
    // Enough symbols that the obstacles follow the edits rather than being made again. The first member is in the way.
    const std::vector<Point> members{{50, 0}, {300, 300}, {340, 300}, {380, 300}};
    struct Members {
        Objects grouped;
        ZemIOrvPort_var last; ///< A port of the last member.
    };
    const auto setUp = [&](const FacingSymbols& on, const std::vector<Point>& placed, std::size_t leftOut) {
        for (int other = 0; other < 70; ++other) TwoPortSymbol{on, {other * 40.0 - 1600, 400}};
        for (const Point& at : placed) TwoPortSymbol{on, at};
        Members made;
        for (std::size_t member = 0; member < members.size(); ++member) {
            if (member == leftOut) continue;
            const TwoPortSymbol symbol{on, members[member]};
            made.grouped.Append(symbol.symbol);
            made.last = symbol.left;
        }
        Group(on, made.grouped);
        return made;
    };
    const FacingSymbols sheet;
    const Members made = setUp(sheet, {}, members.size());
    const ZemBaseUnknown_var inTheWay = made.grouped[1];
    // Placed from a reference made before, since a new reference has the view read whole again.
    const ZemBaseUnknown_var reference = TwoPortReference(sheet);
    PreviewOf(sheet, sheet.first.right, sheet.second.left);
    const auto place = [&](Point at) {
        return sheet.Step([&] { return ZemHost::PlaceSymbol(sheet.view, reference, at); });
    };
    const auto remove = [&](const ZemBaseUnknown_var& symbol) { sheet.Step([&] { ZemHost::Delete({symbol}); }); };
    const auto expectAsFresh = [&](const std::string& edit, const std::vector<Point>& placed, std::size_t leftOut) {
        const Points path = PreviewOf(sheet, sheet.first.right, sheet.second.left);
        EXPECT_EQ(path == straight, leftOut == 0) << edit << path;
        const FacingSymbols fresh;
        const Members freshMade = setUp(fresh, placed, leftOut);
        EXPECT_EQ(path, PreviewOf(fresh, fresh.first.right, fresh.second.left)) << edit;
        EXPECT_EQ(PreviewOf(sheet, sheet.first.right, made.last), PreviewOf(fresh, fresh.first.right, freshMade.last))
            << edit;
    };
    ZemIOrvSymbol_var above;
    ZemIOrvSymbol_var far;
    // Those placed at the end come after the three others, and one in the stead of the last of those.
    const std::vector<Point> all{{50, 200}, {50, 8}, {-50, 200}};
    std::vector<Point> later{all[0], all[1], {-50, 240}};
    for (int next = 0; next < 7; ++next) later.push_back({-100 - 40.0 * next, 240});
    const std::size_t none = members.size();
    // Two come in one step: one above the way around the first member, which the route then takes below it.
    const struct {
        const char* edit;
        std::function<void()> apply;
        std::vector<Point> placed;
        std::size_t leftOut; ///< The member that is not there, if any.
    } edits[] = {
        {"one placed", [&] { place(all[0]); }, {all[0]}, none},
        {"two more placed",
         [&] {
             above = place(all[1]);
             far = place(all[2]);
         },
         all, none},
        {"the one above deleted", [&] { remove(above); }, {all[0], all[2]}, none},
        {"and brought back", [&] { sheet.Undo(); }, all, none},
        {"the last one deleted", [&] { remove(far); }, {all[0], all[1]}, none},
        {"and brought back", [&] { sheet.Undo(); }, all, none},
        {"the member in the way deleted", [&] { remove(inTheWay); }, all, 0},
        {"and brought back", [&] { sheet.Undo(); }, all, none},
        {"the last one deleted again", [&] { remove(far); }, {all[0], all[1]}, none},
        // It takes the slot that the other has left.
        {"another placed in its stead", [&] { place(later[2]); }, {later.begin(), later.begin() + 3}, none},
        // The first takes a new slot, and those after it the vacancies that follow it, until there are none left.
        {"more placed one after the other, with a look after each",
         [&] {
             for (std::size_t next = 3; next < later.size(); ++next) {
                 place(later[next]);
                 expectAsFresh("placed one after the other", {later.begin(), later.begin() + next + 1}, none);
             }
         },
         later, none},
        {"the member in the way deleted once more", [&] { remove(inTheWay); }, later, 0},
    };
    for (const auto& [edit, apply, placed, leftOut] : edits) {
        apply();
        expectAsFresh(edit, placed, leftOut);
    }
}

// Symbols that come and go in one step, many at once, at the start, in the middle and at the end of the view's list,
// some of them coming and going again within the step, and with a box that changes in it too: the routes are those of
// a view made afresh with the same symbols in the same order, after the step, after its undo and after its redo.
TEST(RouteModelBuilder, FollowsTheSymbolsThatComeAndGoManyInOneStep)
{
    // Fillers in a row, each with a place between its neighbours: a route across it between them is straight when it
    // is not there, and goes around it when it or another is.
    constexpr int kFillers = 70;
    const auto spotOf = [](int filler) { return Point{filler * 40.0 - 1600, 400}; };
    const Vector moved{0, 60};
    // The first member is in the way of the route between the facing symbols, and a route to the last checks that
    // its box keeps its number.
    const std::vector<Point> members{{50, 0}, {300, 300}, {340, 300}, {380, 300}};
    struct Layout {
        std::vector<int> fillersLeftOut;
        std::vector<int> fillersMoved;
        std::vector<Point> placed; ///< Those placed in the view, which come before the members.
        std::vector<std::size_t> membersLeftOut;
    };
    const auto isIn = [](const auto& list, const auto& item) { return std::ranges::find(list, item) != list.end(); };
    struct Made {
        Objects fillers;
        std::map<int, TwoPortSymbol> byNumber;
        Objects grouped;
        std::vector<ZemIOrvPort_var> ports; ///< The left port of each member.
        /// Between the facing symbols, where only a member or a symbol placed is in the way, and from the first
        /// filler to one near the last, around all between.
        std::array<ZemIOrvRoute_var, 2> routes;
    };
    const auto setUp = [&](const FacingSymbols& on, const Layout& layout) {
        Made made;
        for (int filler = 0; filler < kFillers; ++filler) {
            if (isIn(layout.fillersLeftOut, filler)) continue;
            const TwoPortSymbol symbol{on, spotOf(filler) + (isIn(layout.fillersMoved, filler) ? moved : Vector{})};
            made.fillers.Append(symbol.symbol);
            made.byNumber.emplace(filler, symbol);
        }
        for (const Point& at : layout.placed) TwoPortSymbol{on, at};
        for (std::size_t member = 0; member < members.size(); ++member) {
            if (isIn(layout.membersLeftOut, member)) continue;
            const TwoPortSymbol symbol{on, members[member]};
            made.grouped.Append(symbol.symbol);
            made.ports.push_back(symbol.left);
        }
        Group(on, made.grouped);
        made.routes = {AddRoute(on, on.first.right, on.second.left),
                       AddRoute(on, made.byNumber.at(0).right, made.byNumber.at(kFillers - 2).left)};
        for (const ZemIOrvRoute_var& route : made.routes) DescriptionOf(route)->SetVisuMode(OrvVisuMode::Automatic);
        return made;
    };
    const FacingSymbols sheet;
    const Made made = setUp(sheet, {});
    // Building a route among the boxes that the view keeps, which writes nothing either, finds those near it in the
    // index over them.
    const auto rebuilt = [](const FacingSymbols& on, const ZemIOrvRoute_var& route) {
        ZemOrvRouteModelBuilderFacade facade{on.view};
        EXPECT_EQ(facade.AvoidSymbolsOfView(), S_OK);
        Reals description;
        Integers mapping;
        const HRESULT outcome = facade.Build(route, description, mapping);
        return std::pair{outcome, description};
    };
    const auto expectAsFresh = [&](const std::string& edit, const Layout& layout) {
        const FacingSymbols fresh;
        const Made freshMade = setUp(fresh, layout);
        for (std::size_t route = 0; route < made.routes.size(); ++route)
            EXPECT_EQ(rebuilt(sheet, made.routes[route]), rebuilt(fresh, freshMade.routes[route])) << edit;
        EXPECT_EQ(PreviewOf(sheet, sheet.first.right, sheet.second.left),
                  PreviewOf(fresh, fresh.first.right, fresh.second.left))
            << edit;
        std::size_t last = members.size() - 1;
        while (isIn(layout.membersLeftOut, last)) --last;
        EXPECT_EQ(PreviewOf(sheet, sheet.first.right, made.ports[last]),
                  PreviewOf(fresh, fresh.first.right, freshMade.ports.back()))
            << edit;
        for (const int across : {1, 35, 51, 67}) {
            const auto between = [&](const Made& on) {
                return std::pair{on.byNumber.at(across - 1).right, on.byNumber.at(across + 1).left};
            };
            const auto [from, to] = between(made);
            const auto [freshFrom, freshTo] = between(freshMade);
            EXPECT_EQ(PreviewOf(sheet, from, to), PreviewOf(fresh, freshFrom, freshTo))
                << edit << ", across " << across;
        }
    };
    PreviewOf(sheet, sheet.first.right, sheet.second.left);
    // Placed from a reference made before, since a new reference has the view read whole again.
    const ZemBaseUnknown_var reference = TwoPortReference(sheet);
    const auto place = [&](Point at) { return ZemHost::PlaceSymbol(sheet.view, reference, at); };
    const auto filler = [&](int number) { return made.byNumber.at(number).symbol; };
    const Layout mixed{{1, 35, kFillers - 1, 67}, {51}, {{50, 200}, spotOf(35), {-50, 200}}, {members.size() - 1}};
    Objects everyOther{made.grouped[1]};
    std::vector<int> odd;
    for (int number = 1; number < kFillers; number += 2) {
        everyOther.Append(filler(number));
        odd.push_back(number);
    }
    const Layout many{odd, {}, {{-60, 240}, {50, 8}, spotOf(51)}, {0}};
    const struct {
        const char* edit;
        std::function<void()> apply;
        Layout layout;
    } edits[] = {
        {"the last filler, and one near the start, in the middle and near the end, deleted with the last member, one "
         "moved, three placed, and another placed and deleted again",
         [&] {
             sheet.Step([&] {
                 ZemHost::Delete({filler(1), filler(35), filler(kFillers - 1), made.grouped[made.grouped.Size()]});
                 place(mixed.placed[0]);
                 const ZemIOrvSymbol_var again = place({50, 8});
                 place(mixed.placed[1]);
                 ZemHost::Delete({again});
                 const ZemIOrvSymbol_var nudged = filler(51);
                 nudged->SetPosition(spotOf(51) + moved);
                 place(mixed.placed[2]);
                 ZemHost::Delete({filler(67)});
             });
         },
         mixed},
        {"undone", [&] { sheet.Undo(); }, {}},
        {"redone", [&] { sheet.Redo(); }, mixed},
        {"undone again", [&] { sheet.Undo(); }, {}},
        {"every other filler deleted with the member in the way, and three placed, one in the way",
         [&] {
             sheet.Step([&] {
                 place(many.placed[0]);
                 ZemHost::Delete(everyOther);
                 place(many.placed[1]);
                 place(many.placed[2]);
             });
         },
         many},
        {"undone", [&] { sheet.Undo(); }, {}},
    };
    for (const auto& [edit, apply, layout] : edits) {
        apply();
        expectAsFresh(edit, layout);
    }
}

// A symbol holds copies of what its reference holds, so a change outside the view, of a reference or of anything else
// that stands in no view or in another one, shapes only the symbols that link to what changed, such as metadata or a
// current representation held there: those are avoided as on a sheet made afresh, and the others as they were, while
// symbols come from new references and from those that change.
TEST(RouteModelBuilder, AvoidsTheSymbolsAsWhatTheyReadOutsideTheViewChanges)
{
    const auto sized = [](const ZemBaseUnknown_var& metadata, double height) {
        const ZemIGphAttrAccess_var attributes = metadata;
        attributes->SetReal(ZemAttributeName{"Gph_Width"}, 10);
        attributes->SetReal(ZemAttributeName{"Gph_Height"}, height);
    };
    const auto showing = [](const Sheet& on, const ZemBaseUnknown_var& representation, Point at) {
        const ZemIOrvAlternativeRepresentationSet_var symbol = ZemHost::PlaceSymbol(on.view, TwoPortReference(on), at);
        symbol->SetCurrentRepresentation(representation);
        return ZemBaseUnknown_var{symbol};
    };
    const auto grown = [](const Sheet& on, const ZemBaseUnknown_var& holder) {
        ZemHost::AddShape(holder, ZemHost::CreateRectangle(on.document, {0, -40}, 10, 20));
    };
    const struct {
        const char* changed;
        /// Makes what changes, and places the symbols that read it: one above the way, and more after it.
        std::function<ZemBaseUnknown_var(const Sheet&)> make;
        std::function<ZemBaseUnknown_var(const Sheet&, const ZemBaseUnknown_var&, Point)> place;
        /// Takes the symbol above the way down into it, if it reads what changes.
        std::function<void(const Sheet&, const ZemBaseUnknown_var&)> change;
        bool isInTheWay;
    } cases[] = {
        {"the outline and the ports of the reference they were placed from",
         [](const Sheet& on) { return TwoPortReference(on); },
         [](const Sheet& on, const ZemBaseUnknown_var& reference, Point at) {
             return ZemBaseUnknown_var{ZemHost::PlaceSymbol(on.view, reference, at)};
         },
         [&](const Sheet& on, const ZemBaseUnknown_var& reference) {
             grown(on, reference);
             ZemHost::AddPort(reference, {0, -50}, kDown);
         },
         false},
        {"the metadata that graph nodes link to, which a reference holds",
         [&](const Sheet& on) {
             const ZemBaseUnknown_var metadata = on.NewFeature("GphNodeProperties");
             ZemIOrvApplicativeDataOwner_var(TwoPortReference(on))->SetApplicativeMetadata(metadata);
             sized(metadata, 10);
             return metadata;
         },
         [](const Sheet& on, const ZemBaseUnknown_var& metadata, Point at) {
             return ZemBaseUnknown_var{ZemHost::PlaceSymbol(on.view, metadata, at)};
         },
         [&](const Sheet&, const ZemBaseUnknown_var& metadata) { sized(metadata, 100); }, true},
        {"the current representation that symbols show, which a reference holds",
         [](const Sheet& on) {
             return ZemIOrvAlternativeRepresentationSet_var(TwoPortReference(on))->CreateAlternativeRepresentation();
         },
         showing, grown, true},
        {"the current representation that symbols show, which nothing holds",
         [](const Sheet& on) { return ZemBaseUnknown_var{on.NewFeature("OrvComplementaryRepresentation")}; }, showing,
         grown, true},
        {"the current representation that symbols show, which a symbol of another view holds",
         [](const Sheet& on) {
             const ZemBaseUnknown_var reference = TwoPortReference(on);
             ZemIOrvAlternativeRepresentationSet_var(reference)->CreateAlternativeRepresentation();
             const ZemIOrvAlternativeRepresentationSet_var elsewhere =
                 ZemHost::PlaceSymbol(ZemHost::CreateView(on.document), reference, {});
             return elsewhere->GetAlternativeRepresentations().First();
         },
         showing, grown, true},
        {"the current representation that symbols show, which a symbol of this view holds",
         [](const Sheet& on) {
             const ZemBaseUnknown_var reference = TwoPortReference(on);
             ZemIOrvAlternativeRepresentationSet_var(reference)->CreateAlternativeRepresentation();
             const ZemIOrvAlternativeRepresentationSet_var holder = ZemHost::PlaceSymbol(on.view, reference, {50, 300});
             return holder->GetAlternativeRepresentations().First();
         },
         showing, grown, true},
    };
    const Points straight{{10, 0}, {90, 0}};
    const auto connect = [](const FacingSymbols& on) {
        const Points path = PointsOf(on.Step([&] { return on.Connect(); }));
        on.Undo();
        return path;
    };
    for (const auto& edited : cases) {
        // The edited sheet routes after each step, so that it keeps what it has read; the fresh one only at the end.
        const auto edit = [&](const FacingSymbols& on, bool isLooked) {
            const ZemBaseUnknown_var changing = on.Step([&] {
                const ZemBaseUnknown_var made = edited.make(on);
                edited.place(on, made, {50, 40});
                return made;
            });
            const auto look = [&] {
                if (!isLooked) return;
                EXPECT_EQ(connect(on), straight) << edited.changed;
            };
            look();
            on.Step([&] {
                TwoPortSymbol{on, {50, -200}};
                edited.place(on, changing, {150, 40});
            });
            look();
            on.Step([&] { edited.change(on, changing); });
        };
        const FacingSymbols sheet;
        edit(sheet, true);
        const Points path = connect(sheet);
        if (edited.isInTheWay)
            EXPECT_TRUE(path != straight && Avoids(path, ZemMathBox2D::Around({45, -2}, {55, 2})))
                << edited.changed << path;
        else
            EXPECT_EQ(path, straight) << edited.changed;
        const FacingSymbols fresh;
        edit(fresh, false);
        EXPECT_EQ(path, connect(fresh)) << edited.changed;
    }
}

TEST(RouteModelBuilder, AvoidsTheSymbolsOfAGroupWhereItsPlacementPutsThem)
{
    // Only the group is named when its placement changes; the boxes of all that it holds move with it.
    for (const bool isNested : {false, true}) {
        SCOPED_TRACE(isNested ? "in a nested group" : "in a group");
        const FacingSymbols sheet;
        const Points straight{{10, 0}, {90, 0}};
        ZemIOrvGroup_var group = Group(sheet, {TwoPortSymbol{sheet, {50, 200}}.symbol});
        if (isNested) group = Group(sheet, {group, TwoPortSymbol{sheet, {150, 200}}.symbol});
        const auto connect = [&] {
            const Points path = PointsOf(sheet.Step([&] { return sheet.Connect(); }));
            sheet.Undo();
            return path;
        };
        EXPECT_EQ(connect(), straight);
        ZemMathPoint2D position;
        group->GetPosition(position);
        sheet.Step([&] { group->SetPosition(position - Vector{0, 200}); });
        const Points path = connect();
        EXPECT_TRUE(path != straight && Avoids(path, ZemMathBox2D::Around({45, -2}, {55, 2}))) << path;
        sheet.Undo();
        EXPECT_EQ(connect(), straight);
    }
}

// A change of the view's scale has the routers read again where each symbol stands, while its box in its own frame,
// and what it reads that it does not hold, stay as they are: a symbol that grows, by a shape of its own in the same
// step or later by one of the representation of its reference that it shows, has its box read again, and the route
// into which it grows goes round it as on a sheet made afresh.
TEST(RouteModelBuilder, AvoidsASymbolThatGrowsAsTheViewIsScaled)
{
    const auto scale = [](const Sheet& on) { ZemIRekViewPositioning_var(on.view)->SetScale(2); };
    // Below the symbol, and of its size in the view whatever the scale, since the scale moves the symbol alone.
    const auto grow = [](const Sheet& on, const ZemBaseUnknown_var& holder) {
        ASSERT_EQ(ZemHost::AddShape(holder, ZemHost::CreateRectangle(on.document, {0, -60}, 10, 40)), S_OK);
    };
    /// The symbol, or the representation that it shows, which grows.
    const auto place = [](const Sheet& on, bool isShown) {
        const ZemBaseUnknown_var reference = TwoPortReference(on);
        const ZemIOrvAlternativeRepresentationSet_var symbol = ZemHost::PlaceSymbol(on.view, reference, {25, 30});
        if (!isShown) return ZemBaseUnknown_var{symbol};
        const ZemBaseUnknown_var shown =
            ZemIOrvAlternativeRepresentationSet_var(reference)->CreateAlternativeRepresentation();
        symbol->SetCurrentRepresentation(shown);
        return shown;
    };
    for (const bool isShown : {false, true}) {
        SCOPED_TRACE(isShown ? "by what it shows, after the view is scaled"
                             : "by its own shape, as the view is scaled");
        const FacingSymbols sheet;
        const ZemBaseUnknown_var growing = sheet.Step([&] { return place(sheet, isShown); });
        EXPECT_EQ(ConnectedPath(sheet), (Points{{10, 0}, {90, 0}}));
        sheet.Step([&] {
            scale(sheet);
            if (!isShown) grow(sheet, growing);
        });
        if (isShown) sheet.Step([&] { grow(sheet, growing); });
        const Points path = ConnectedPath(sheet);
        EXPECT_TRUE(Avoids(path, ZemMathBox2D::Around({45, -20}, {55, 20}))) << path;

        const FacingSymbols fresh;
        grow(fresh, place(fresh, isShown));
        fresh.Step([&] { scale(fresh); });
        EXPECT_EQ(path, ConnectedPath(fresh));
    }
}

// A change of what holds the view has the routers read again where each symbol stands whenever it changes the frame
// that the view is given: so far off that the positions in the view come to multiples of an eighth, and back, the
// view puts the symbol in the way elsewhere each time, and the route goes round it as on a sheet made afresh. A name
// given to the view, and a group that holds the view, which its frame leaves out, leave the frame, and the route, as
// they were, but for a change of the view's position in the same step, after or before that of the group.
TEST(RouteModelBuilder, AvoidsTheSymbolsWhereWhatHoldsTheViewPutsThem)
{
    using Change = std::function<void(const Sheet&)>;
    const Change farOff = [](const Sheet& on) {
        ASSERT_EQ(ZemIRekViewPositioning_var(on.view)->SetPosition({0x1p49, 0x1p49}), S_OK);
    };
    const Change back = [](const Sheet& on) { ASSERT_EQ(ZemIRekViewPositioning_var(on.view)->SetPosition({}), S_OK); };
    const Change named = [](const Sheet& on) {
        const ZemAttributeName name{"name"};
        const ZemISpecObject_var view = on.view;
        ASSERT_EQ(view->AddAttribute(name, ZemAttributeType::String).SetString(ZemUnicodeString{"sheet 2"}), S_OK);
    };
    const auto groupOf = [](const Sheet& on) {
        const ZemISpecObject_var view = on.view;
        return view->GetFather();
    };
    const Change groupNamed = [&](const Sheet& on) {
        ASSERT_EQ(groupOf(on)->GetAttrKey(ZemAttributeName{"alias"}).SetString(ZemUnicodeString{"sheets"}), S_OK);
    };
    const Change groupMoved = [&](const Sheet& on) {
        const ZemIOrvGroup_var group = groupOf(on);
        ASSERT_EQ(group->SetPosition({30.5, -20.25}), S_OK);
    };
    const Change groupMovedThenFarOff = [&](const Sheet& on) {
        groupMoved(on);
        farOff(on);
    };
    const Change farOffThenGroupMoved = [&](const Sheet& on) {
        farOff(on);
        groupMoved(on);
    };
    const Change groupMovedThenBack = [&](const Sheet& on) {
        groupMoved(on);
        back(on);
    };
    const struct {
        const char* changes;
        bool isInGroup;
        std::vector<Change> steps;
    } cases[] = {
        {"a name", false, {named}},
        {"a position far off", false, {farOff}},
        {"a position far off, and back", false, {farOff, back}},
        {"a name, then a position far off", false, {named, farOff}},
        {"a name in a group", true, {named}},
        {"a position far off in a group", true, {farOff}},
        {"a name of the group", true, {groupNamed}},
        {"a move of the group", true, {groupMoved}},
        {"a move of the group, then a position far off, and back", true, {groupMoved, farOff, back}},
        {"a position far off, then a move of the group", true, {farOff, groupMoved}},
        {"a move of the group and a position far off at once", true, {groupMovedThenFarOff}},
        {"a position far off and a move of the group at once", true, {farOffThenGroupMoved}},
        {"a position far off, then a move of the group and a position back at once",
         true,
         {farOff, groupMovedThenBack}},
    };
    const Point inTheWay{50.3, 0.3};
    const auto holdInGroup = [](const Sheet& on) {
        const ZemISpecObject_var group = on.NewFeature("OrvGroup");
        ASSERT_EQ(group->GetAttrKey(ZemAttributeName{"objects"}).SetLink(on.view), S_OK);
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.changes);
        const FacingSymbols sheet;
        if (row.isInGroup) holdInGroup(sheet);
        const TwoPortSymbol obstacle{sheet, inTheWay};
        Points path = ConnectedPath(sheet);
        for (const Change& step : row.steps) {
            sheet.Step([&] { step(sheet); });
            path = ConnectedPath(sheet);
        }
        const FacingSymbols fresh;
        if (row.isInGroup) holdInGroup(fresh);
        const TwoPortSymbol freshObstacle{fresh, inTheWay};
        fresh.Step([&] {
            for (const Change& step : row.steps) step(fresh);
        });
        EXPECT_EQ(path, ConnectedPath(fresh));
    }
}

// Two routes that leave one place the same way cannot be parted, so a route leaves out those that leave one of its
// ends as it does, within a thousandth on any side of that end: it then takes the path it takes among no routes.
TEST(RouteModelBuilder, LeavesOutTheRoutesThatLeaveItsEndsAsItDoes)
{
    const struct {
        Vector offset;
        bool isLeftOut;
    } cases[] = {
        {{0, 0}, true},         {{-7e-4, 0}, true},   {{7e-4, 0}, true},   {{0, -7e-4}, true}, {{0, 7e-4}, true},
        {{-6e-4, -6e-4}, true}, {{6e-4, 6e-4}, true}, {{-3e-3, 0}, false}, {{0, 3e-3}, false},
    };
    for (const auto& example : cases) {
        const Vector offset = example.offset;
        const FacingSymbols sheet;
        const ZemIOrvRoute_var route = AddRoute(sheet, sheet.first.right, sheet.second.left);
        DescriptionOf(route)->SetVisuMode(OrvVisuMode::Automatic);
        Reals alone;
        Integers mapping;
        ASSERT_EQ(ZemOrvRouteModelBuilderFacade{sheet.view}.Build(route, alone, mapping), S_OK);
        const auto leaving = [&](Point end, Point next) {
            return DrawRoute(sheet, {end + offset, next + offset, next + offset + Vector{0, 40}},
                             OrvVisuMode::Automatic);
        };
        const Objects others{leaving({10, 0}, {40, 0}), leaving({90, 0}, {60, 0})};
        ZemOrvRouteModelBuilderFacade facade{sheet.view};
        facade.InitContext({}, others);
        Reals description;
        ASSERT_EQ(facade.Build(route, description, mapping), S_OK) << offset;
        EXPECT_EQ(description == alone, example.isLeftOut) << offset;
    }
}

TEST(RouteModelBuilder, SeesTheNewPathOfAContextRouteThatItHasBuilt)
{
    const Sheet sheet;
    const auto drawZ = [&](double y, double x) {
        return DrawRoute(sheet, {{0, y}, {x, y}, {x, y + 60}, {100, y + 60}}, OrvVisuMode::Automatic);
    };
    const Objects routes{drawZ(0, 10), drawZ(20, 90)};
    ZemOrvRouteModelBuilderFacade facade{sheet.view};
    facade.InitContext({}, routes);
    Reals description;
    Integers mapping;
    facade.Build(routes[2], description, mapping);

    for (const ZemBaseUnknown_var& route : routes) {
        facade.Build(route, description, mapping);
        ZemOrvRoutingToolbox::UpdateRouteDescriptionAndMapping(route, description, mapping, Strategy::RemoveInvalid);
    }

    EXPECT_EQ(PointsOf(routes[1])[2].x, 50);
    EXPECT_FALSE(RunAlongEachOther(PointsOf(routes[1]), PointsOf(routes[2])));
}

// One builder that serves route after route, as a host routing a whole sheet, prepares the boxes of the symbols once
// for all the routes that meet them; a builder made for each route reads them for it alone. Each route here ends where
// the one before it ends, on a symbol whose box is not read then, so that a later route has to find it among those
// prepared. The symbols are given in an order other than the view's, one of them twice, so that they are read here.
TEST(RouteModelBuilder, BuildsRouteAfterRouteAsABuilderMadeForEach)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random{seed};
        Sheet sheet;
        std::vector<TwoPortSymbol> placed;
        for (int index = 0; index < 16; ++index) {
            const auto onGrid = [&](int line) { return line * 60 + static_cast<double>(random() % 4) * 5; };
            placed.emplace_back(sheet, Point{onGrid(index % 4), onGrid(index / 4)});
        }
        std::shuffle(placed.begin(), placed.end(), random);
        ZemListValZemBaseUnknown_var symbols;
        for (auto symbol = placed.rbegin(); symbol != placed.rend(); ++symbol) symbols.Append(symbol->symbol);
        symbols.Append(placed[1].symbol);

        ZemOrvRouteModelBuilderFacade shared{sheet.view};
        ASSERT_EQ(shared.InitContext(symbols, {}), S_OK);
        Objects built;
        for (std::size_t next = 1; next < placed.size(); ++next) {
            const ZemIOrvRoute_var route = AddRoute(sheet, placed[next - 1].right, placed[next].left);
            DescriptionOf(route)->SetVisuMode(OrvVisuMode::Automatic);
            ZemOrvRouteModelBuilderFacade alone{sheet.view};
            ASSERT_EQ(alone.InitContext(symbols, built), S_OK);
            Reals expected;
            Reals found;
            Integers mapping;
            EXPECT_EQ(shared.Build(route, found, mapping), alone.Build(route, expected, mapping)) << next;
            EXPECT_EQ(found, expected) << next;
            ZemOrvRoutingToolbox::UpdateRouteDescriptionAndMapping(route, found, mapping, Strategy::RemoveInvalid);
            ASSERT_EQ(shared.AddRouteInContext(route), S_OK);
            built.Append(route);
        }
        sheet.reports.Take();
    }
}

TEST(RouteModelBuilder, LetsAConstraintLeadThroughASymbolAndAvoidsTheOthers)
{
    const FacingSymbols sheet;
    const TwoPortSymbol third{sheet, {200, 100}};
    const TwoPortSymbol onTheLine{sheet, {40, 50}};
    const TwoPortSymbol inTheWay{sheet, {120, 100}};

    const Points path = PointsOf(BuildRoute(sheet, sheet.first.right, third.left, {{{40, 20}, kUp}}));

    EXPECT_TRUE(Avoids(path, {{110, 95}, {130, 105}}));
    EXPECT_EQ(path[2], Point(40, 0));
    EXPECT_EQ(path[3].x, 40);
    EXPECT_FALSE(Avoids(path, {{30, 45}, {50, 55}}));
}

/// A symbol inside a closed ring of others, which no route from outside can reach.
struct WalledIn : Sheet {
    WalledIn()
    {
        for (double y = 20; y <= 60; y += 10) ring.insert(ring.end(), {{*this, {75, y}}, {*this, {125, y}}});
        for (double x : {95, 105}) ring.insert(ring.end(), {{*this, {x, 20}}, {*this, {x, 60}}});
    }

    std::string NoPathFor(const ZemIAlias_var& route) const
    {
        return kFalseCondition + "no path found for " + route->GetAlias();
    }

    TwoPortSymbol outside{*this, {0, 0}};
    TwoPortSymbol inside{*this, {100, 40}};
    std::vector<TwoPortSymbol> ring;
};

TEST(RouteModelBuilder, TellsEachRebuildOfARouteThatFindsNoPath)
{
    WalledIn sheet;
    HRESULT outcome = E_FAIL;
    const ZemIOrvRoute_var route =
        ZemHost::BuildRoute(sheet.view, sheet.outside.right, sheet.inside.left, {}, &outcome);
    const Points straight{{10, 0}, {90, 40}};
    EXPECT_EQ(outcome, S_FALSE);
    EXPECT_EQ(PointsOf(route), straight);
    EXPECT_EQ(sheet.reports.Take(), Reports::List{sheet.NoPathFor(route)});

    ZemOrvRouteModelBuilderFacade facade{sheet.view};
    ZemListValZemBaseUnknown_var symbols;
    ZemIOrvSymbolSet_var(sheet.root)->GetSymbols(symbols, true);
    facade.InitContext(symbols, {});
    Reals description{7};
    Integers mapping{7};
    EXPECT_EQ(facade.Build(route, description, mapping), S_FALSE);
    EXPECT_EQ(description, Reals{});
    EXPECT_EQ(mapping, Integers{});
    sheet.reports.Take();

    const struct {
        const char* name;
        std::function<HRESULT()> rebuild;
    } rebuilds[] = {
        {"compute it", [&] { return DescriptionOf(route)->ComputeRoute(); }},
        {"spread a change of its end",
         [&] { return ZemIOrvSpreadTransformation_var(sheet.inside.symbol)->Transform({}); }},
    };
    for (const auto& [name, rebuild] : rebuilds) {
        EXPECT_EQ(rebuild(), S_FALSE) << name;
        EXPECT_EQ(PointsOf(route), straight) << name;
        EXPECT_EQ(sheet.reports.Take(), Reports::List{sheet.NoPathFor(route)}) << name;
    }

    EXPECT_TRUE(ZemHost::BuildRoute(sheet.view, sheet.outside.left, sheet.ring.front().left, {}, &outcome));
    EXPECT_EQ(outcome, S_OK) << "a route that reaches its end";
}

// The report is one line of the log, and keeps 40 bytes of its text, of which the name has 22.
TEST(RouteModelBuilder, NamesARouteThatFindsNoPathOnOneLineAndCutsItAfterAWholeCharacter)
{
    WalledIn sheet;
    const ZemIOrvRoute_var route = ZemHost::BuildRoute(sheet.view, sheet.outside.right, sheet.inside.left);
    sheet.reports.Take();
    const std::string twentyTwo = "Pump outlet to tank 12";
    const std::string accents =
        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
    const std::pair<std::string, std::string> cases[] = {
        {twentyTwo, twentyTwo},
        {twentyTwo + "3", "Pump outlet to tank..."},
        {"a\nb\r\t", "a\\x0Ab\\x0D\\x09"},
        {{"a\0b", 3}, "a\\x00b"},
        {"C:\\pipes \x1B[31m", "C:\\x5Cpipes \\x1B[31m"},
        {"\n>> ASSERTION FAILED", "\\x0A>> ASSERTION FA..."},
        {accents, accents.substr(0, 18) + "..."},
        {"\xE6\xBC\xA2" + std::string(1 << 20, 'x'), "\xE6\xBC\xA2" + std::string(16, 'x') + "..."},
        {"", ""},
    };
    for (const auto& [alias, shown] : cases) {
        ZemIAlias_var(route)->SetAlias(alias);
        EXPECT_EQ(DescriptionOf(route)->ComputeRoute(), S_FALSE);
        EXPECT_EQ(sheet.reports.Take(), Reports::List{kFalseCondition + "no path found for " + shown})
            << testing::PrintToString(alias);
    }
}

/// A route between two symbols, the near one in a group, with a listener that moves the far one when the route is
/// told of a change for the `moveAt`-th time, from 1.
struct ListenedRoute : Sheet {
    explicit ListenedRoute(int moveAt)
        : subscription{ZemIModelEvents_var(route)->GetDispatcher().Subscribe([this, moveAt](const auto&) {
              if (++told == moveAt) far->SetPosition({150, -40});
          })}
    {
    }

    testing::AssertionResult EndsWhereItsPortsAre() const
    {
        const Points path = PointsOf(route);
        if (testing::AssertionResult start = Near(path.First(), InView(near.right)); !start) return start;
        return Near(path.Last(), InView(far.left));
    }

    const TwoPortSymbol near{*this, {0, 0}}, far{*this, {100, 50}};
    const ZemIOrvRoute_var route = Step([&] { return BuildRoute(*this, near.right, far.left); });
    const ZemIOrvGroup_var group = Step([&] { return Group(*this, {near.symbol}); });
    int told = 0;
    const ZemDispatcher::Subscription subscription;
};

/// Those told of a rebuilt route may edit the document before the rebuild is over. Whenever in an edit that rebuilds
/// the route they move its far end, it ends where its ends are, also after undo and redo.
TEST(RouteModelBuilder, LeavesARouteAtItsEndsWhenThoseToldOfItsRebuildMoveThem)
{
    const struct {
        const char* name;
        std::function<void(const ListenedRoute&)> edit;
    } edits[] = {
        {"scale the view", [](const auto& on) { ZemIRekViewPositioning_var(on.view)->SetScale(2); }},
        {"move the view",
         [](const auto& on) {
             ZemIRekViewPositioning_var(on.view)->SetPosition({30, 40});
         }},
        {"move the group of its near end",
         [](const auto& on) {
             on.group->SetPosition({0, 30});
         }},
        {"turn the group of its near end", [](const auto& on) { on.group->SetAngle(0.5); }},
    };
    for (const auto& [name, edit] : edits) {
        ListenedRoute unmoved{0};
        ASSERT_TRUE(unmoved.EndsWhereItsPortsAre()) << name;
        unmoved.Step([&unmoved, &edit = edit] { edit(unmoved); });
        ASSERT_GT(unmoved.told, 0) << name;
        for (int moveAt = 1; moveAt <= unmoved.told; ++moveAt) {
            SCOPED_TRACE(testing::Message() << name << ", moved when told for the time " << moveAt);
            ListenedRoute sheet{moveAt};
            sheet.Step([&sheet, &edit = edit] { edit(sheet); });
            EXPECT_TRUE(sheet.EndsWhereItsPortsAre());
            EXPECT_TRUE(sheet.Undo());
            EXPECT_TRUE(sheet.EndsWhereItsPortsAre()) << "after undo";
            EXPECT_TRUE(sheet.Redo());
            EXPECT_TRUE(sheet.EndsWhereItsPortsAre()) << "after redo";
        }
    }
}

// A route that guide lines lead is stored straight as well when it finds no path, rather than keep inner points that
// no longer meet its ends, and keeps its guides for when it can follow them again.
TEST(RouteModelBuilder, StoresARouteLedByGuidesThatFindsNoPathStraightAndKeepsTheGuides)
{
    WalledIn sheet;
    HRESULT outcome = E_FAIL;
    const ZemIOrvRoute_var walledIn =
        ZemHost::BuildRoute(sheet.view, sheet.outside.right, sheet.inside.left, {Vertical(40)}, &outcome);
    ASSERT_TRUE(walledIn);
    EXPECT_EQ(outcome, S_FALSE);
    EXPECT_EQ(PointsOf(walledIn), (Points{{10, 0}, {90, 40}}));
    EXPECT_EQ(ConstraintsOf(walledIn).Size(), 1);
    EXPECT_EQ(sheet.reports.Take(), Reports::List{sheet.NoPathFor(walledIn)});

    // The port of the moved symbol comes to lie on the guide, so that no path leaves it along its direction.
    Sheet plain;
    const TwoPortSymbol from{plain, {0, 0}};
    const TwoPortSymbol to{plain, {100, 40}};
    const ZemIOrvRoute_var guided = BuildRoute(plain, from.right, to.left, {Vertical(70)});
    const Points path = PointsOf(guided);
    ASSERT_EQ(path, (Points{{10, 0}, {70, 0}, {70, 40}, {90, 40}}));
    const ZemRawCollint segments = ConstrainedSegmentsOf(guided);
    plain.Step([&] { return from->SetPosition({60, 0}); });
    EXPECT_EQ(PointsOf(guided), (Points{{70, 0}, {90, 40}}));
    EXPECT_EQ(ConstrainedSegmentsOf(guided), segments);
    EXPECT_EQ(plain.reports.Take(), Reports::List{sheet.NoPathFor(guided)});

    plain.Undo();
    EXPECT_EQ(PointsOf(guided), path);
    EXPECT_EQ(from->SetPosition({0, 0}), S_OK);
    EXPECT_EQ(PointsOf(guided), path);
}

TEST(RouteUpdate, StoresPointsDividedByTheScaleAndAppliesTheStrategy)
{
    const struct {
        Strategy strategy;
        Integers surviving;
    } cases[] = {
        {Strategy::RemoveInvalid, {2}},
        {Strategy::RemoveUnassociated, {1, 2, -1, 3}},
        {Strategy{7}, {1, 2, -1, 0, 3}},
    };
    for (const auto& [strategy, surviving] : cases) {
        const Sheet sheet{{.scale = 2}};
        const ZemIOrvRoute_var route = DrawRoute(sheet, {{0, 0}, {50, 30}}, OrvVisuMode::Automatic);
        ConstrainSegments(route, {9, 9, 9, 9, 9});

        EXPECT_EQ(
            ZemOrvRoutingToolbox::UpdateRouteDescriptionAndMapping(route, {40, 0, 40, 60}, {1, 2, -1, 0, 3}, strategy),
            S_OK);

        EXPECT_EQ(PointsOf(route), (Points{{0, 0}, {40, 0}, {40, 60}, {100, 60}}));
        EXPECT_EQ(ConstrainedSegmentsOf(route), surviving);
    }
}

TEST(RouteUpdate, ChangesNothingWhenItRefuses)
{
    Sheet sheet;
    const Points shape{{0, 0}, {20, 0}, {20, 30}, {50, 30}};
    const ZemIOrvRoute_var constrained = DrawRoute(sheet, shape, OrvVisuMode::Automatic);
    ConstrainSegments(constrained, {2});
    const ZemIOrvRoute_var free = DrawRoute(sheet, shape);
    const std::string before = sheet.Dump();

    for (const ZemBaseUnknown_var& route : Objects{constrained, free, sheet.root, nullptr})
        EXPECT_TRUE(IsRefused(
            sheet, ZemOrvRoutingToolbox::UpdateRouteDescriptionAndMapping(route, {}, {}, Strategy::RemoveInvalid)));
    EXPECT_EQ(sheet.Dump(), before);
}

} // namespace
