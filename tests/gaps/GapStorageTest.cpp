/*
 * Checks how gaps are stored on a route and how gap settings reach a view's gap manager, with each
 * test building its own Sheet. The route tests write through AddGap, then read back both the gaps
 * and the raw lists behind them, which must stay parallel. The settings tests write through an
 * interface obtained from sheet.root and compare with the manager held by the symbol set. Refused
 * calls must also leave reports, which are taken from sheet.reports.
 */
#include "ZemIOrvGapManagerFactory.h"
#include "ZemIOrvRouteIntersections.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemOrvRoutingToolbox.h"
#include "support/Sheet.h"

TEST(Gaps, AreStoredInParallelListsUntilRemoved)
{
    Sheet sheet;
    const ZemIOrvRouteIntersections_var gaps = sheet.NewFeature("OrvRoute");
    const OrvGapIntersection second{.x = 1, .y = -4, .size = 1.5, .segment = 3};
    ASSERT_EQ(gaps->AddGap({.x = 5, .y = 7.5, .size = 2, .segment = 2}), S_OK);
    ASSERT_EQ(gaps->AddGap(second), S_OK);

    EXPECT_EQ(gaps->GetNumberOfGaps(), 2);
    // Gaps are numbered from 1, so 2 is the one added last.
    EXPECT_EQ(gaps->GetGap(2), second);
    // A number past the end yields a default gap instead of an error.
    EXPECT_EQ(gaps->GetGap(3), OrvGapIntersection{});
    // Coordinates lie flat as x, y pairs: gap 2 takes the third and fourth values, 1 and -4.
    EXPECT_EQ(Stored(gaps, "gapIntersections").GetReals(), (ZemRawColldouble{5, 7.5, 1, -4}));

    EXPECT_EQ(gaps->RemoveAllGaps(), S_OK);
    // Removal must leave the three lists without a value.
    for (const char* list : {"gapSegmentID", "gapIntersections", "gapSizes"})
        EXPECT_FALSE(Stored(gaps, list).HasValue());
}

TEST(Gaps, AddingToADeletedRouteFails)
{
    Sheet sheet;
    const ZemISpecObject_var route = sheet.NewFeature("OrvRoute");
    route->Delete();
    EXPECT_EQ(ZemIOrvRouteIntersections_var(route)->AddGap({}), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kFalseCondition});
}

TEST(Gaps, AGapThatIsNotFiniteIsRefusedWhole)
{
    Sheet sheet;
    const ZemIOrvRouteIntersections_var gaps = sheet.NewFeature("OrvRoute");
    // One gap is bad in a coordinate, the other only in its size, so both kinds of value must be
    // checked before the first list is written.
    for (const OrvGapIntersection& gap :
         {OrvGapIntersection{.x = kNaN, .y = 1, .size = 2, .segment = 1},
          OrvGapIntersection{.x = 1, .y = 1, .size = std::numeric_limits<double>::infinity(), .segment = 1}}) {
        EXPECT_EQ(gaps->AddGap(gap), E_UNEXPECTED);
        EXPECT_EQ(sheet.reports.Take(), Reports::List{kFalseCondition});
    }
    for (const char* list : {"gapSegmentID", "gapIntersections", "gapSizes"})
        EXPECT_FALSE(Stored(gaps, list).HasValue()) << "the lists stay parallel";
}

TEST(GapSettings, AViewWithoutManagerQuietlyHasNone)
{
    Sheet sheet;
    const ZemIOrvGapProperties_var settings = sheet.root;
    EXPECT_EQ(settings->SetGapSpacing(5), S_OK);
    // The access interface answers S_FALSE where the plain one above answers S_OK, so only here
    // can a caller tell that nothing was stored.
    EXPECT_EQ(ZemIOrvGapPropertiesAccess_var(sheet.root)->SetGapSpacing(5), S_FALSE);
    EXPECT_EQ(settings->GetGapSpacing(), 0);

    // The 9 is a marker: without a manager the call succeeds yet leaves the argument untouched, so
    // callers must initialise it.
    double size = 9;
    EXPECT_EQ(settings->GetGapRepresentationSize(size), S_OK);
    EXPECT_EQ(size, 9);
}

TEST(GapSettings, LiveInTheNewestManager)
{
    Sheet sheet;
    const ZemIOrvGapManagerFactory_var factory = sheet.root;
    const auto former = factory->CreateGapManager();
    const auto manager = factory->CreateGapManager();
    EXPECT_EQ(ZemIOrvSymbolSet_var(sheet.view)->GetGapManager(), manager);

    const ZemIOrvGapProperties_var settings = sheet.root;
    settings->SetGapVisuMode(7);
    settings->SetGapSpacing(4);
    settings->SetGapRepresentationSize(6);
    double size = 0;
    manager->GetGapRepresentationSize(size);
    EXPECT_EQ(std::tuple(manager->GetGapVisuMode(), manager->GetGapSpacing(), size), std::tuple(7, 4, 6));
    // The earlier manager keeps its 0, so the writes went to the newest one alone.
    EXPECT_EQ(former->GetGapVisuMode(), 0);
}

TEST(GapSettings, AreSetUpOnceForAView)
{
    Sheet sheet;
    ASSERT_EQ(ZemOrvRoutingToolbox::InitializeGapManager(sheet.root), S_OK);
    const ZemBaseUnknown_var manager = ZemIOrvSymbolSet_var(sheet.root)->GetGapManager();
    const ZemIOrvGapProperties_var settings = sheet.root;
    double size = 0; // Never written: the manager's own.
    EXPECT_EQ(settings->GetGapRepresentationSize(size), S_OK);
    EXPECT_EQ(std::tuple(settings->GetGapVisuMode(), settings->GetGapSpacing(), settings->GetGapPriority(), size),
              std::tuple(OrvGapOpening, 3.0, OrvGapOnVertical, 3.0));

    // A view that has a manager keeps it as it is.
    settings->SetGapSpacing(5);
    // A second setup succeeds without reapplying defaults: spacing stays 5 and does not return to
    // 3.
    EXPECT_EQ(ZemOrvRoutingToolbox::InitializeGapManager(sheet.root), S_OK);
    EXPECT_EQ(ZemIOrvSymbolSet_var(sheet.root)->GetGapManager(), manager);
    EXPECT_EQ(settings->GetGapSpacing(), 5);
}

TEST(GapSettings, AnUnknownPriorityIsRefusedAtEveryLevel)
{
    Sheet sheet;
    ZemIOrvGapManagerFactory_var(sheet.root)->CreateGapManager();
    const ZemIOrvGapProperties_var settings = sheet.root;
    // A valid value goes in first, so the last check can tell a refusal from a reset.
    EXPECT_EQ(settings->SetGapPriority(OrvGapOnHorizontal), S_OK);

    EXPECT_EQ(settings->SetGapPriority(3), E_UNEXPECTED);
    // One refused call leaves three reports, compared in order.
    EXPECT_EQ(sheet.reports.Take(), (Reports::List{kFalseCondition, kFalseCondition, kNullHandle}));
    EXPECT_EQ(settings->GetGapPriority(), OrvGapOnHorizontal);
}

TEST(GapSettings, RefuseSizesThatAreNotFinite)
{
    Sheet sheet;
    ZemOrvRoutingToolbox::InitializeGapManager(sheet.root);
    const ZemIOrvGapProperties_var settings = sheet.root;
    // Taken after setup, so the final comparison shows that neither refused call changed the
    // dumped state.
    const std::string before = sheet.Dump();

    EXPECT_EQ(settings->SetGapSpacing(NAN), E_UNEXPECTED);
    EXPECT_EQ(settings->SetGapRepresentationSize(INFINITY), E_UNEXPECTED);
    EXPECT_TRUE(sheet.reports.TakeAny());
    EXPECT_EQ(sheet.Dump(), before);
}
