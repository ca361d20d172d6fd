#include "Fixture.h"
#include "ZemHostClipboard.h"
#include "ZemIOrvGroupManager.h"
#include "ZemIOrvRouteIntersections.h"
#include "ZemIOrvStackingManager.h"
#include "ZemIOrvVersion.h"
#include "ZemOrvRoutingServices.h"
#include "support/Groups.h"

#include <functional>

namespace {

/// The facing symbols and a third one above them, the first and the third turned by an angle in degrees, either each
/// by itself or together in a group; the first one mirrored when asked.
struct TurnedSheet : FacingSymbols {
    TurnedSheet(double degrees, bool isMirrored, bool isGrouped)
    {
        if (isMirrored) {
            EXPECT_EQ(first->Flip(), S_OK);
        }
        if (isGrouped) {
            group = Group(*this, {first.symbol, third.symbol});
            EXPECT_EQ(group->SetAngle(degrees * ZemPI / 180), S_OK);
            return;
        }
        EXPECT_EQ(first->SetAngle(degrees), S_OK);
        EXPECT_EQ(third->SetAngle(degrees), S_OK);
    }

    /// The polylines of the routes, and how many constraints and gaps each has.
    struct Routes {
        std::vector<Points> paths;
        std::vector<std::pair<int, int>> counts;
    };

    Routes Read() const
    {
        Routes routes;
        for (const ZemIOrvRoute_var route : RoutesOf(*this)) {
            routes.paths.push_back(PointsOf(route));
            routes.counts.emplace_back(ConstraintsOf(route).Size(),
                                       ZemIOrvRouteIntersections_var(route)->GetNumberOfGaps());
        }
        return routes;
    }

    TwoPortSymbol third{*this, {50, 60}};
    ZemIOrvGroup_var group;
};

testing::AssertionResult AreAlike(const TurnedSheet::Routes& routes, const TurnedSheet::Routes& expected)
{
    if (routes.counts != expected.counts) return testing::AssertionFailure() << "the constraints or gaps differ";
    for (std::size_t index = 0; index < routes.paths.size(); ++index)
        if (auto near = Near(routes.paths[index], expected.paths[index]); !near) return near << " route " << index;
    return testing::AssertionSuccess();
}

struct Edit {
    const char* name;
    std::function<void(TurnedSheet&)> apply;
    bool isForOldViews = true;
};

/// Middle of the middle segment of a route.
Point MiddleOf(const Points& path)
{
    const int segment = path.Size() / 2;
    return path[segment] + (path[segment + 1] - path[segment]) / 2;
}

const Edit kEdits[] = {
    {"route",
     [](TurnedSheet& sheet) {
         EXPECT_TRUE(sheet.Connect({Horizontal(30)}));
         EXPECT_TRUE(AddRoute(sheet, sheet.first.left, sheet.third.right));
         EXPECT_TRUE(BuildRoute(sheet, sheet.third.left, sheet.second.right));
         EXPECT_TRUE(BuildRoute(sheet, sheet.first.right, sheet.second.right));
     }},
    {"stack",
     [](TurnedSheet& sheet) {
         const ZemIOrvStackingManager_var point = MainPointOf(sheet.first.right);
         point->SetStackingDistance(4);
         point->SetStack(1);
         EXPECT_EQ(ZemOrvRoutingServices::BuildStacking(point), S_OK);
     }},
    {"cut gaps",
     [](TurnedSheet& sheet) { EXPECT_EQ(ZemOrvRoutingServices::EvaluateGaps(sheet.root, true, true, true), S_OK); }},
    {"move",
     [](TurnedSheet& sheet) {
         EXPECT_EQ(sheet.second->SetPosition({120, -20}), S_OK);
     }},
    {"turn back", [](TurnedSheet& sheet) { EXPECT_EQ(sheet.third->SetAngle(0), S_OK); }},
    {"ungroup",
     [](TurnedSheet& sheet) {
         if (sheet.group) {
             EXPECT_EQ(ZemIOrvGroupManager_var(sheet.view)->Ungroup(sheet.group), S_OK);
         }
     }},
    {"break",
     [](TurnedSheet& sheet) {
         const ZemIOrvRoute_var route = RoutesOf(sheet).First();
         ZemIOrvRoute_var secondHalf;
         EXPECT_EQ(ZemOrvRoutingServices::BreakRoute(route, MiddleOf(PointsOf(route)), secondHalf), S_OK);
     },
     false},
    {"copy and paste",
     [](TurnedSheet& sheet) {
         ZemHost::Clipboard clipboard;
         EXPECT_TRUE(clipboard.Copy({sheet.first.symbol, sheet.third.symbol}));
         EXPECT_EQ(clipboard.Paste(sheet.view).Size(), 2);
     }},
};

} // namespace

// A placement keeps no angle but its matrix, and a group keeps its angle as it was given: whole turns more or less, on
// a symbol or on a group, change nothing that an edit gives, in a view of either version.
TEST(EquivalentTurns, GiveTheSameRoutesThroughEveryEdit)
{
    const struct {
        double degrees, equivalent;
        bool isMirrored;
    } cases[] = {{720, 0, false}, {-90, 270, true}, {390, 30, false}, {-315, 45, true}};
    for (const bool isGrouped : {false, true})
        for (const int version : {1, 10})
            for (const auto& [degrees, equivalent, isMirrored] : cases) {
                SCOPED_TRACE(testing::Message() << degrees << " degrees, version " << version << ", "
                                                << (isGrouped ? "grouped" : "alone"));
                TurnedSheet sheet{degrees, isMirrored, isGrouped}, turnedAlike{equivalent, isMirrored, isGrouped};
                for (const Edit& edit : kEdits) {
                    if (version < 10 && !edit.isForOldViews) continue;
                    SCOPED_TRACE(edit.name);
                    edit.apply(sheet);
                    edit.apply(turnedAlike);
                    EXPECT_TRUE(AreAlike(sheet.Read(), turnedAlike.Read()));
                    // Automatic routes are built in views of the current version only.
                    for (const TurnedSheet* each : {&sheet, &turnedAlike})
                        ZemIOrvVersion_var(each->root)->SetVersion(version);
                }
            }
}
