/*
 * Runs the two upgrades of a version 1 view on small drawn sheets and checks what becomes of the
 * stored version, the route modes, points and constraints, and the reports. One upgrade holds
 * hand-drawn shapes by constraints, the other routes everything again. Every test makes its sheet
 * at version 1, since a view already at version 10 is refused.
 */
#include "Fixture.h"
#include "ZemIAlias.h"
#include "ZemOrvRoutingToolbox.h"

namespace {

using Toolbox = ZemOrvRoutingToolbox;

// Three segments: only the second, upright at x = 20, touches neither end, so it is the one
// expected to carry a constraint.
const Points kZ{{0, 0}, {20, 0}, {20, 60}, {100, 60}};

int VersionOf(const Sheet& sheet)
{
    return Stored(sheet.root, "version").GetInteger();
}

TEST(Upgrade, WithConstraintsKeepsInnerSegmentsOnTheirLines)
{
    for (const double scale : {1.0, 2.0}) {
        Sheet sheet{{.scale = scale, .version = 1}};
        const ZemIOrvRoute_var z = DrawRoute(sheet, kZ);
        // The middle segment slants from (20, 100) to (40, 160). No axis-parallel path can keep
        // it, so this route is expected to be straightened out and to end without constraints.
        const ZemIOrvRoute_var oblique = DrawRoute(sheet, {{0, 100}, {20, 100}, {40, 160}, {100, 160}});
        const ZemIOrvRoute_var wayPoints = AddRoute(sheet, {0, 200}, kRight, {100, 260}, kLeft);
        const Points before = PointsOf(z);

        EXPECT_EQ(Toolbox::UpgradeToAutomaticRoutesWithConstraints(sheet.view), S_OK);

        EXPECT_EQ(VersionOf(sheet), 10);
        EXPECT_EQ(DescriptionOf(z)->GetVisuMode(), OrvVisuMode::Automatic);
        EXPECT_EQ(PointsOf(z), before);
        EXPECT_EQ(ConstrainedSegmentsOf(z), ZemRawCollint{2});
        EXPECT_TRUE(IsAxisParallel(PointsOf(oblique)));
        EXPECT_TRUE(ConstraintsOf(oblique).IsEmpty());
        EXPECT_EQ(DescriptionOf(wayPoints)->GetVisuMode(), OrvVisuMode::WayPoints);

        EXPECT_EQ(Toolbox::UpgradeToAutomaticRoutesWithConstraints(sheet.view), E_UNEXPECTED);
        EXPECT_EQ(sheet.reports.Take(), Reports::List{kFalseCondition + "view has already been upgraded"});
    }
}

// A hand-made route to a symbol that others wall in keeps its constraints, and the upgrade goes on to the routes after
// it, as it does without constraints.
TEST(Upgrade, StoresARouteThatFindsNoPathStraightAndGoesOn)
{
    for (const bool withConstraints : {true, false}) {
        Sheet sheet{{.version = 1}};
        std::vector<TwoPortSymbol> ring;
        // Five symbols on each side, at y = 20 to 60, and two more each above and below close the
        // ring of 14 around (100, 40).
        for (double y = 20; y <= 60; y += 10) ring.insert(ring.end(), {{sheet, {75, y}}, {sheet, {125, y}}});
        for (const double x : {95, 105}) ring.insert(ring.end(), {{sheet, {x, 20}}, {sheet, {x, 60}}});
        const TwoPortSymbol outside{sheet, {0, 0}};
        const TwoPortSymbol inside{sheet, {100, 40}};
        const ZemIOrvRoute_var walledIn = AddRoute(sheet, outside.right, inside.left);
        ASSERT_EQ(DescriptionOf(walledIn)->SetVisuMode(OrvVisuMode::Free), S_OK);
        // The list is flat x, y pairs: corners (50, 0) and (50, 40), whose upright segment gives
        // the one constraint expected below.
        ASSERT_EQ(DescriptionOf(walledIn)->SetFreePoints({50, 0, 50, 40}), S_OK);
        const ZemIOrvRoute_var later = DrawRoute(sheet, kZ);

        // S_FALSE marks an upgrade that finished, version included, although a route found no
        // path.
        EXPECT_EQ(withConstraints ? Toolbox::UpgradeToAutomaticRoutesWithConstraints(sheet.view)
                                  : Toolbox::UpgradeToFullAutomaticRoutes(sheet.view),
                  S_FALSE);

        EXPECT_EQ(sheet.reports.Take(),
                  Reports::List{kFalseCondition + "no path found for " + ZemIAlias_var(walledIn)->GetAlias()});
        EXPECT_EQ(VersionOf(sheet), 10);
        EXPECT_EQ(PointsOf(walledIn), (Points{{10, 0}, {90, 40}}));
        EXPECT_EQ(ConstraintsOf(walledIn).Size(), withConstraints ? 1 : 0);
        EXPECT_EQ(DescriptionOf(later)->GetVisuMode(), OrvVisuMode::Automatic);
        // A full upgrade may move this route, so its points are compared only where constraints
        // hold them.
        if (withConstraints) {
            EXPECT_EQ(PointsOf(later), kZ);
        }
    }
}

TEST(Upgrade, InFullRoutesAfreshWithEachRouteAvoidingThoseBefore)
{
    Sheet sheet{{.version = 1}};
    const ZemIOrvRoute_var first = DrawRoute(sheet, kZ, OrvVisuMode::Automatic);
    const ZemIOrvRoute_var second = DrawRoute(sheet, {{0, 20}, {50, 20}, {50, 80}, {100, 80}});

    EXPECT_EQ(Toolbox::UpgradeToFullAutomaticRoutes(sheet.view), S_OK);

    EXPECT_EQ(VersionOf(sheet), 10);
    // The upright segment leaves its drawn x = 20 for 50, halfway between the ends.
    EXPECT_EQ(PointsOf(first), (Points{{0, 0}, {50, 0}, {50, 60}, {100, 60}}));
    EXPECT_EQ(DescriptionOf(second)->GetVisuMode(), OrvVisuMode::Automatic);
    // Point 2 lies on the middle segment, which was drawn at x = 50, where the first route now
    // runs.
    EXPECT_NE(PointsOf(second)[2].x, 50);
    EXPECT_TRUE(ConstraintsOf(second).IsEmpty());
    EXPECT_TRUE(IsRefused(sheet, Toolbox::UpgradeToFullAutomaticRoutes(sheet.view)));
}

TEST(Upgrade, OfAViewWithoutRoutesChangesTheVersionOnlyWithConstraints)
{
    const Sheet sheet{{.version = 1}};
    // This call must come first: it leaves the version at 1, so the next one is not refused.
    EXPECT_EQ(Toolbox::UpgradeToFullAutomaticRoutes(sheet.view), S_OK);
    EXPECT_EQ(VersionOf(sheet), 1);
    EXPECT_EQ(Toolbox::UpgradeToAutomaticRoutesWithConstraints(sheet.view), S_OK);
    EXPECT_EQ(VersionOf(sheet), 10);
}

TEST(Upgrade, OfAViewWhoseScaleCannotBeUsedChangesNothing)
{
    Sheet sheet{{.version = 1}};
    DrawRoute(sheet, kZ);
    Stored(sheet.view, "scale").SetReal(0);
    // Taken after the scale is set to 0, so that a difference could only come from the upgrades.
    const std::string before = sheet.Dump();

    EXPECT_TRUE(IsRefused(sheet, Toolbox::UpgradeToAutomaticRoutesWithConstraints(sheet.view)));
    EXPECT_TRUE(IsRefused(sheet, Toolbox::UpgradeToFullAutomaticRoutes(sheet.view)));
    EXPECT_EQ(sheet.Dump(), before);
}

} // namespace
