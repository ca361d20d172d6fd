/*
 * Checks the geometry helpers behind a symbol stretch against exact numbers, without running a
 * whole stretch. For the point tests a FixedStretch describes the stretch, a Mediator answers the
 * helpers from it, and Scaled and Refocused return the point that the helper changed in place. The
 * later tests build real rectangles on a Sheet and check where the two boundary lines of an area
 * run and which shapes the area selects. Only the tests that make shapes or count reports need a
 * Sheet.
 */
#include "ZemHostShapes.h"
#include "ZemIOrvStretchableComponent.h"
#include "ZemOrvSymbolStretchServices.h"
#include "support/Sheet.h"

namespace {

using Area = ZemIOrvStretchSymbol::OrvStretchArea;
using enum ZemIOrvStretchSymbol::OrvStretchArea;
using Services = ZemOrvSymbolStretchServices;

/// One stretch; the boundaries are lines across the axis of the area.
struct FixedStretch {
    // The tables name only the fields that differ from these defaults, which describe a stretch
    // that moves nothing. Designated initialisers must follow the order of declaration, so a field
    // that changes places here breaks the tables.
    Area area = OrvRightArea;
    double value = 0;
    double ratio = 1;
    double bottomLeft = 0; ///< Where the bottom-left boundary crosses the axis of the area.
    double topRight = 0;
    bool originMoves = false;
    bool originBetween = false;
    int behavior = 1;
    HRESULT valueResult = S_OK;
};

/// Tells a fixed stretch as the services ask for it.
struct Mediator final : ZemIOrvStretchMediator, FixedStretch {
    explicit Mediator(const FixedStretch& stretch) : FixedStretch{stretch} {}

    // Answers for the origin alone: a helper that asks about another point is told that it lies
    // outside the zone, whatever the two flags say.
    bool IsPointInMovableArea(const Point& point, bool) override { return point == Point{} && originMoves; }
    bool IsPointBetweenBoundaries(const Point& point, bool) override { return point == Point{} && originBetween; }
    HRESULT GetStretchRatio(double& result) override { return result = ratio, S_OK; }
    // The value is written even when the result is a failure, so only the result tells the caller
    // not to use it.
    HRESULT GetStretchValue(double& result) override { return result = value, valueResult; }
    HRESULT GetDirection(Vector& direction) override
    {
        direction = area == OrvTopArea      ? Vector{0, 1}
                    : area == OrvBottomArea ? Vector{0, -1}
                    : area == OrvLeftArea   ? Vector{-1, 0}
                                            : Vector{1, 0};
        return S_OK;
    }
    Area GetStretchArea() override { return area; }
    HRESULT GetTopRightBoundary(ZemMathLine2D& line) override { return line = Across(topRight), S_OK; }
    HRESULT GetBottomLeftBoundary(ZemMathLine2D& line) override { return line = Across(bottomLeft), S_OK; }
    ZemMathLine2D GetSymbolEdgeLine() override { return {}; }
    double GetSymbolRatio() override { return 1; }
    int GetStretchableAreaBehavior() override { return behavior; }

    ZemMathLine2D Across(double at) const
    {
        // The coordinate that should not matter is 7: a right area with its boundary at -2 gets
        // the vertical line through (-2, 7). A helper that read the wrong coordinate would work
        // with 7 and miss the expected point.
        const bool vertical = area == OrvTopArea || area == OrvBottomArea;
        return vertical ? ZemMathLine2D{Point{7, at}, Vector{1, 0}} : ZemMathLine2D{Point{at, 7}, Vector{0, -1}};
    }
};

Point Scaled(const FixedStretch& stretch, Point point)
{
    Mediator mediator{stretch};
    Services::ComputePointBetweenBoundaries(&mediator, point);
    return point;
}

Point Refocused(const FixedStretch& stretch, Point point)
{
    Mediator mediator{stretch};
    // A fatal assertion does not compile in a function that returns a value, so a failure here is
    // noted and the point is still returned.
    EXPECT_EQ(Services::RefocusInternalComponentPosition(&mediator, point), S_OK);
    return point;
}

} // namespace

// Along the axis the point goes to boundary + (point - boundary) * ratio, and a left or bottom
// area then takes the value off. So 4 on a left area gives 4 * 1.5 - 2 = 4, and 3 on the bottom
// area gives 1 + 2 * 2 - 1 = 4. A point 1e-9 from the boundary counts as lying on it and stays.
// Behaviour 0, or an area that is none of the four sides, moves nothing.
TEST(StretchGeometry, APointBetweenTheBoundariesScalesAboutTheBottomLeftOne)
{
    const struct {
        FixedStretch stretch;
        Point point, expected;
    } cases[] = {
        {{.area = OrvRightArea, .ratio = 1.5}, {4, 1}, {6, 1}},
        {{.area = OrvRightArea, .ratio = 1.5}, {1e-9, 1}, {1e-9, 1}},
        {{.area = OrvLeftArea, .value = 2, .ratio = 1.5}, {4, 1}, {4, 1}},
        {{.area = OrvLeftArea, .value = 2, .ratio = 1.5}, {2, 1}, {1, 1}},
        {{.area = OrvTopArea, .ratio = 2, .bottomLeft = 1}, {5, 3}, {5, 5}},
        {{.area = OrvBottomArea, .value = 1, .ratio = 2, .bottomLeft = 1}, {5, 3}, {5, 4}},
        {{.area = OrvRightArea, .ratio = 1.5, .behavior = 0}, {4, 1}, {4, 1}},
        {{.area = Area{0}, .ratio = 1.5}, {4, 1}, {4, 1}},
    };
    for (const auto& [stretch, point, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "area " << int(stretch.area) << " at " << point.x << ", " << point.y);
        EXPECT_EQ(Scaled(stretch, point), expected);
    }
}

TEST(StretchGeometry, APointKeepsItsPlaceWhenTheValueCannotBeRead)
{
    Sheet sheet;
    // Scaling without the value would give 4 * 1.5 = 6, so a result of 4 shows that the point is
    // not changed by halves.
    EXPECT_EQ(Scaled({.area = OrvLeftArea, .ratio = 1.5, .valueResult = E_FAIL}, {4, 1}), Point(4, 1));
    Point point{4, 1};
    Services::ComputePointInMovableArea(nullptr, point);
    EXPECT_EQ(point, Point(4, 1));
    // The list covers both calls, so one report is all that they may make together.
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kFalseCondition});
}

// The point shifts against the origin. With the boundary at -2 and ratio 1.5 the origin goes to -2
// + 2 * 1.5 = 1, so 5 becomes 4. A left area keeps its top-right boundary instead: the origin goes
// to 2 - 2 * 1.5 = -1 and 5 becomes 6, with the boundary at -9 playing no part. An origin on the
// boundary, or behaviour 0, shifts nothing.
TEST(StretchGeometry, APointOfTheSymbolsFrameStaysWhereTheOriginGoes)
{
    const struct {
        FixedStretch stretch;
        Point expected;
    } cases[] = {
        {{.area = OrvRightArea, .value = 3, .originMoves = true}, {2, 1}},
        {{.area = OrvRightArea, .ratio = 1.5, .bottomLeft = -2, .originBetween = true}, {4, 1}},
        {{.area = OrvLeftArea, .ratio = 1.5, .bottomLeft = -9, .topRight = 2, .originBetween = true}, {6, 1}},
        {{.area = OrvTopArea, .ratio = 3, .bottomLeft = -1, .originBetween = true}, {5, -1}},
        {{.area = OrvRightArea, .ratio = 1.5, .bottomLeft = -2, .originBetween = true, .behavior = 0}, {5, 1}},
        {{.area = OrvRightArea, .ratio = 1.5, .originBetween = true}, {5, 1}},
    };
    for (const auto& [stretch, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "area " << int(stretch.area) << " from " << stretch.bottomLeft);
        EXPECT_EQ(Refocused(stretch, {5, 1}), expected);
    }
}

namespace {

/// A rectangle 4 wide that stretches in that direction.
ZemBaseUnknown_var StretchableRectangle(const Sheet& sheet, Point center, double height, OrvStretchDirection direction)
{
    const ZemIOrvStretchableComponent_var rectangle = ZemHost::CreateRectangle(sheet.document, center, 4, height);
    rectangle->SetStretchDirection(direction);
    return ZemBaseUnknown_var{rectangle};
}

} // namespace

TEST(StretchGeometry, BoundaryLinesPassThroughTheExtremeStretchPoints)
{
    Sheet sheet;
    const Objects shapes{StretchableRectangle(sheet, {0, 5}, 6, OrvStretchDirection::Vertical),
                         StretchableRectangle(sheet, {1, 1}, 8, OrvStretchDirection::Both)};
    const ZemMathLine2D unchanged{Point{3, 3}, Vector{1, 1}};

    ZemMathLine2D top = unchanged, bottom = unchanged;
    // The rectangles reach from 2 to 8 and from -3 to 5 in height, so each line takes its place
    // from a different one.
    EXPECT_EQ(Services::ComputeStetchBoundariesLineFromArea(shapes, OrvTopArea, top, bottom), S_OK);
    EXPECT_EQ(top.GetOrigin().y, 8);
    EXPECT_EQ(bottom.GetOrigin().y, -3);
    EXPECT_EQ(top.GetDirection(), Vector(1, 0));

    // Without shapes both lines pass through the origin, in the direction that suits the area. An
    // area that is no side leaves them as they came in, which the slanted starting line makes
    // visible.
    for (const Area area : {OrvTopArea, OrvLeftArea, Area{0}}) {
        ZemMathLine2D topRight = unchanged, bottomLeft = unchanged;
        EXPECT_EQ(Services::ComputeStetchBoundariesLineFromArea({}, area, topRight, bottomLeft), S_OK);
        const ZemMathLine2D expected = area == Area{0}      ? unchanged
                                       : area == OrvTopArea ? ZemMathLine2D{Point{}, Vector{1, 0}}
                                                            : ZemMathLine2D{Point{}, Vector{0, -1}};
        for (const ZemMathLine2D& line : {topRight, bottomLeft}) {
            EXPECT_EQ(line.GetOrigin(), expected.GetOrigin()) << int(area);
            EXPECT_EQ(line.GetDirection(), expected.GetDirection()) << int(area);
        }
    }
}

TEST(StretchGeometry, AnAreaKeepsTheShapesThatStretchAlongItsAxis)
{
    Sheet sheet;
    const Objects all{StretchableRectangle(sheet, {}, 2, OrvStretchDirection::None),
                      StretchableRectangle(sheet, {}, 2, OrvStretchDirection::Horizontal),
                      StretchableRectangle(sheet, {0, 5}, 6, OrvStretchDirection::Vertical),
                      StretchableRectangle(sheet, {1, 1}, 8, OrvStretchDirection::Both)};
    // Objects counts from 1, so all[3] is the vertical rectangle and all[4] the one that stretches
    // both ways.
    EXPECT_EQ(Services::RetrieveStretchableShapesFromDirection(OrvBottomArea, all), (Objects{all[3], all[4]}));
    EXPECT_EQ(Services::RetrieveStretchableShapesFromDirection(OrvLeftArea, all), (Objects{all[2], all[4]}));
}
