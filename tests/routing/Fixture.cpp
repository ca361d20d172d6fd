/*
 * Helpers that set up sheets, read and write the constraints of routes, check paths and reports,
 * and run edits on gaps and stacking. Several of them hold expectations of their own, so a failure
 * inside a helper counts against the test that calls it.
 */
#include "Fixture.h"

#include "ZemIAnnSet.h"
#include "ZemIOrvGapProperties.h"
#include "ZemIOrvRouteConstraintFactory.h"
#include "ZemIOrvRouteIntersections.h"
#include "ZemIOrvStackingManager.h"
#include "ZemIOrvSymbolOnRoute.h"
#include "ZemIOrvSymbolOnRouteFactory.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemOrvRouteModelBuilderFacade.h"
#include "ZemOrvRoutingServices.h"
#include "ZemOrvRoutingToolbox.h"

// The distance is divided by the scale so that it stays 100 in the view: at scale 2 the second
// symbol is placed at 50.
FacingSymbols::FacingSymbols(const SheetOptions& options)
    : Sheet{options}, first{*this, {0, 0}}, second{*this, {100 / options.scale, 0}}
{
}

Objects ConstraintsOf(const ZemBaseUnknown_var& route)
{
    Objects constraints;
    EXPECT_EQ(ConstraintManagerOf(route)->GetConstraints(constraints), S_OK);
    return constraints;
}

ZemRawCollint ConstrainedSegmentsOf(const ZemBaseUnknown_var& route)
{
    ZemRawCollint segments;
    for (const ZemIOrvRouteVectorConstraint_var constraint : ConstraintsOf(route)) {
        // The slot is appended first and then filled in place, so a constraint that writes no
        // segment leaves 0 there.
        segments.Append(0);
        constraint->GetAssociatedSegment(segments.Last());
    }
    return segments;
}

void ConstrainSegments(const ZemBaseUnknown_var& route, const ZemRawCollint& segments)
{
    const ZemIOrvRouteConstraintFactory_var factory = route;
    for (const int segment : segments) factory->CreateVectorConstraint({}, kRight, 0)->SetAssociatedSegment(segment);
}

testing::AssertionResult Avoids(const Points& path, const ZemMathBox2D& box)
{
    // Segment n runs from path[n] to path[n + 1]. The box around a slanted segment covers more
    // than the segment itself, so this test is exact for axis-parallel segments, which the last
    // line requires.
    for (int segment = 1; segment < path.Size(); ++segment)
        if (ZemMathBox2D::Around(path[segment], path[segment + 1]).Overlaps(box))
            return testing::AssertionFailure() << "segment " << segment << " of " << path << " meets the box";
    return IsAxisParallel(path);
}

testing::AssertionResult IsRefused(Sheet& sheet, HRESULT result, HRESULT expected)
{
    // Asked before the result is compared, so that a wrong result does not skip it.
    const bool isReported = sheet.reports.TakeAny();
    if (result != expected) return testing::AssertionFailure() << "the result is " << result;
    return isReported ? testing::AssertionSuccess() : testing::AssertionFailure() << "there is no report";
}

// Builds the route twice, once from lists of symbols and other routes gathered here and once from
// what the view supplies, and expects equal results and exactly equal coordinates. A failed
// ASSERT_EQ leaves this function but not the calling test.
void ExpectBuiltAsAmongRoutesReadAfresh(const Sheet& sheet, const ZemIOrvRoute_var& route, const std::string& edit)
{
    Objects symbols;
    Objects others;
    ZemIOrvSymbolSet_var(sheet.root)->GetSymbols(symbols, true);
    for (const ZemBaseUnknown_var& known : RoutesOf(sheet))
        if (known.GetImpl() != route.GetImpl()) others.Append(known);
    ZemOrvRouteModelBuilderFacade afresh{sheet.view};
    ASSERT_EQ(afresh.InitContext(symbols, others), S_OK) << edit;
    ZemOrvRouteModelBuilderFacade kept{sheet.view};
    ASSERT_EQ(kept.AvoidSymbolsOfView(), S_OK) << edit;
    kept.AvoidRoutesOfViewBut({route});
    ZemRawColldouble expected;
    ZemRawColldouble found;
    ZemRawCollint mapping;
    EXPECT_EQ(kept.Build(route, found, mapping), afresh.Build(route, expected, mapping)) << edit;
    EXPECT_EQ(found, expected) << edit;
}

void CutAllGapsOf(const Sheet& sheet)
{
    const ZemIOrvSymbolSet_var contents = sheet.root;
    Objects routes;
    Objects symbols;
    Objects annotations;
    contents->GetRoutes(routes);
    contents->GetSymbols(symbols, true);
    ZemIAnnSet_var(sheet.root)->GetAnnotations(annotations);
    // The old gaps go first, so that those found afterwards come from the computation below.
    for (const ZemIOrvRouteIntersections_var route : routes) route->RemoveAllGaps();
    EXPECT_EQ(
        ZemOrvRoutingToolbox::ComputeRoutesIntersections(routes, symbols, annotations, true, true, true, sheet.root),
        S_OK);
}

// Calls `note` straight after each of the three steps, so the caller can look at the sheet before
// the next one changes it.
void StackCutAndPlaceOnRoute(const Sheet& sheet, const ZemIOrvPort_var& port, const ZemIOrvRoute_var& loose,
                             const std::function<void(const char*, HRESULT)>& note)
{
    const ZemIOrvStackingManager_var stacking = MainPointOf(port);
    stacking->SetStack(1);
    stacking->SetStackingDistance(6);
    note("stack", ZemOrvRoutingServices::BuildStacking(stacking));
    note("gaps", ZemOrvRoutingServices::EvaluateGaps(sheet.root, true, true, false));
    const auto onRoute = ZemIOrvSymbolOnRouteFactory_var(loose)->CreateSymbolOnRoute(
        3, 0, OrvPositionMode::FirstSegment, OrvSegmentAnchor::Middle, 0);
    note("on route", onRoute ? S_OK : E_FAIL);
}
