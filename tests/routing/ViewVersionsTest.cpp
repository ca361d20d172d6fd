#include "Fixture.h"
#include "ZemIOrvStackingManager.h"
#include "ZemIOrvVersion.h"
#include "ZemOrvRoutingServices.h"

#include <functional>

namespace {

using Services = ZemOrvRoutingServices;

/// A document with a view of the older kind and one of the current version, and in the old view an automatic route
/// shaped by hand from one of its symbols to a symbol of the new view.
struct TwoViews {
    TwoViews()
    {
        fresh.document = old.document;
        fresh.view = ZemHost::CreateView(old.document);
        fresh.root = ZemHost::RootOf(fresh.view);
        far = TwoPortSymbol{fresh, {0, -80}};
        route = AddRoute(old, near.left, far.right);
        DescriptionOf(route)->SetVisuMode(OrvVisuMode::Automatic);
        DescriptionOf(route)->SetFreePoints({45, -40, 45, -80});
        DescriptionOf(route)->ApplyModification();
    }

    Sheet old{{.version = ZemIOrvVersion::kHandEditedRoutes}};
    Sheet fresh; ///< Takes the reports of both.
    TwoPortSymbol near{old, {100, -40}};
    TwoPortSymbol far{fresh, {}};
    ZemIOrvRoute_var route;
};

std::vector<double> FreePointsOf(const ZemBaseUnknown_var& route)
{
    std::vector<double> coordinates;
    Points points;
    DescriptionOf(route)->GetFreePoints(points);
    for (const Point& point : points) coordinates.insert(coordinates.end(), {point.x, point.y});
    return coordinates;
}

// Only a view of the current version rebuilds its automatic routes under their constraints: one that an old view holds
// keeps the points given it by hand when a symbol of the new view that it leads to moves, turns or stacks its routes,
// and follows its end there, as routes of the old view follow ends that move without the old view's move.
TEST(ViewsOfTwoVersions, ARouteOfTheOldViewKeepsItsPointsWhereASymbolOfTheNewOneMoves)
{
    const std::pair<const char*, std::function<void(TwoViews&)>> edits[] = {
        {"move its symbol",
         [](TwoViews& views) {
             views.far->SetPosition({0, -100});
         }},
        {"turn its symbol", [](TwoViews& views) { views.far->SetAngle(90); }},
        {"move its port",
         [](TwoViews& views) {
             views.far.right->SetPosition({10, 4});
         }},
        {"stack at its port",
         [](TwoViews& views) {
             ZemIOrvStackingManager_var(MainPointOf(views.far.right))->SetStack(1);
             Services::BuildStacking(MainPointOf(views.far.right));
         }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        const std::function<void(TwoViews&)>& apply = edit;
        TwoViews views;
        const Points before = PointsOf(views.route);
        ASSERT_EQ(before, (Points{{90, -40}, {45, -40}, {45, -80}, {10, -80}}));

        views.fresh.Step([&] { apply(views); });

        EXPECT_EQ(FreePointsOf(views.route), (std::vector<double>{45, -40, 45, -80}));
        EXPECT_EQ(PointsOf(views.route).First(), InView(views.near.left));
        EXPECT_TRUE(Near(PointsOf(views.route).Last(), InView(views.far.right)));
        EXPECT_TRUE(views.fresh.reports.Take().empty());
        ASSERT_TRUE(views.fresh.Undo());
        EXPECT_EQ(PointsOf(views.route), before);
    }
}

} // namespace
