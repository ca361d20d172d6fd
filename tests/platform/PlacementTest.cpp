/*
 * Checks how nested placements combine into a view position, and how the toolbox edits or refuses
 * a single placement. Elements with a fixed placement act as group, symbol and port, and the
 * converter chains them from the innermost outwards and back again. The toolbox tests change one
 * placement step by step, so the order of their calls decides the expected matrix.
 */
#include "ZemITamPosition2D.h"
#include "ZemTamCoordConverter.h"
#include "ZemTamPositioningToolbox.h"
#include "support/Sheet.h"

namespace {

using Toolbox = ZemTamPositioningToolbox;
using Placement = ZemMathTransformation2D;

/// A path element that stands where it is told.
class Placed final : public ZemITamPosition2D {
public:
    Placed(const Placement& placement, bool isRelative) : _placement{placement}, _isRelative{isRelative} {}

    Placement GetMatrix() override { return _placement; }
    HRESULT GetPosition(double& x, double& y) override { return Toolbox::GetTranslation(_placement, x, y); }
    HRESULT GetAngle(double& angle) override { return Toolbox::GetRotation(_placement, angle); }
    bool HasPosition() override { return true; }
    HRESULT GetScale(double& scale) override { return Toolbox::GetScale(_placement, scale); }
    bool IsRelativeToParent() override { return _isRelative; }

private:
    Placement _placement;
    bool _isRelative;
};

} // namespace

TEST(CoordConverter, TheViewScaleSizesGroupsButOnlyPlacesSymbols)
{
    // The four numbers run row by row: a quarter turn from (x, y) to (-y, x), then a shift of 20
    // along y.
    const Placed group{{{0, -1, 1, 0}, {0, 20}}, true};
    const Placed symbol{Placement{{10, 0}}, false};
    const Placed port{Placement{{3, 0}}, false};
    const struct {
        double scale;
        bool isInGroup;
        // The leaf point lies at 1 + 3 + 10 = 14. At scale 2 it is at 2 * 10 + 4 = 24 alone, but
        // at 2 * (20 + 14) = 68 in the group, whose content is sized too.
        Point inView;
    } cases[] = {{1, false, {14, 0}}, {2, false, {24, 0}}, {1, true, {0, 34}}, {2, true, {0, 68}}};

    for (const auto& [scale, isInGroup, inView] : cases) {
        const Vector viewPosition{100, 50};
        Sheet sheet{{.scale = scale, .position = Point{} + viewPosition}};
        const ZemTamCoordConverter converter{{sheet.view, sheet.root, isInGroup ? &group : nullptr, &symbol, &port}};
        EXPECT_TRUE(Near(converter.LeafToTop(Point{1, 0}), inView + viewPosition));
        EXPECT_TRUE(Near(converter.TopToLeaf(inView + viewPosition), {1, 0}));
    }
}

TEST(PositioningToolbox, ChangesOneAspectAndKeepsTheOthers)
{
    Placement placement;
    Toolbox::SetTranslation(placement, 4, 5);
    Toolbox::SetRotation(placement, 0.3);
    double scale = 0;
    Toolbox::GetScale(placement, scale);
    EXPECT_EQ(scale, 1);

    Toolbox::SetScale(placement, 2, 1);
    Toolbox::SetScale(placement, 1.5, 2);
    Toolbox::SetFlip(placement);
    Toolbox::SetRotation(placement, ZemPIBY2);
    // The lengths 3 and 2 are the products 2 * 1.5 and 1 * 2: the second scaling builds on the
    // first.
    EXPECT_TRUE(Near(placement, {{{0, 3}, {2, 0}}, {4, 5}}));

    bool isMirrored = false;
    Toolbox::GetFlip(placement, isMirrored);
    EXPECT_TRUE(isMirrored);
}

TEST(PositioningToolbox, RefusesOnlyWhatIsSingularOrNotFinite)
{
    Placement placement;
    for (const HRESULT refused : {Toolbox::SetScale(placement, 0), Toolbox::SetRotation(placement, INFINITY),
                                  Toolbox::SetTranslation(placement, NAN, 0), Toolbox::CheckMatrix({{1, 2, 2, 4}, {}})})
        EXPECT_EQ(refused, E_FAIL);
    // The refused setters all worked on this one placement, so a partial write by one of them
    // would show here.
    EXPECT_EQ(placement, Placement{});
    for (const Placement& accepted : {Placement{{1, 0, 0, -1}, {}}, Placement{{2, 0, 0, 3}, {1, 1}}})
        EXPECT_EQ(Toolbox::CheckMatrix(accepted), S_OK);
}
