#include "Fixture.h"

#include "ZemIOrvRouteConstraintFactory.h"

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
    for (int segment = 1; segment < path.Size(); ++segment)
        if (ZemMathBox2D::Around(path[segment], path[segment + 1]).Overlaps(box))
            return testing::AssertionFailure() << "segment " << segment << " of " << path << " meets the box";
    return IsAxisParallel(path);
}

testing::AssertionResult IsRefused(Sheet& sheet, HRESULT result, HRESULT expected)
{
    const bool isReported = sheet.reports.TakeAny();
    if (result != expected) return testing::AssertionFailure() << "the result is " << result;
    return isReported ? testing::AssertionSuccess() : testing::AssertionFailure() << "there is no report";
}
