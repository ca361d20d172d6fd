// Every operation that takes a place from its caller refuses one that the view would take beyond the largest number.

#include "Fixture.h"
#include "ZemIOrvConnectionPointFactory.h"
#include "ZemIOrvGroup.h"
#include "ZemIOrvGroupAccess.h"
#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvRouteConstraintFactory.h"
#include "ZemIOrvRouteConstraintManager.h"
#include "ZemIOrvRouteConstraintManagerAccess.h"
#include "ZemIOrvRouteFactory.h"
#include "ZemIOrvRouteVectorConstraint.h"
#include "ZemIOrvStretchSymbol.h"
#include "ZemIOrvStretchableComponent.h"
#include "ZemIOrvSymbolOnRouteAccess.h"
#include "ZemIOrvSymbolOnRouteFactory.h"
#include "support/Groups.h"
#include "support/Integrity.h"
#include "support/Routes.h"

#include <functional>

namespace {

// Finite as it is given, but beyond the largest number once the view's scale of 2 multiplies it.
constexpr double kLargest = std::numeric_limits<double>::max();
// A scale whose square is finite, so that it makes a sound placement, but whose square doubled is not.
constexpr double kHugeScale = 1e154;

/// One of each thing that takes a place, in a view of scale 2.
struct Scene {
    Scene()
    {
        grown->SetScale(2);
        EXPECT_TRUE(AddRoute(sheet, RightPort(box), LeftPort(other)));
        const ZemIOrvRouteConstraintManagerAccess_var constraints =
            BuildRoute(sheet, RightPort(grown), LeftPort(other), {{{150, 0}, {0, 1}}});
        Objects found;
        if (constraints) constraints->GetConstraints(found);
        automatic = constraints;
        constraint = found.IsEmpty() ? nullptr : found.First();
        EXPECT_EQ(outer->SetScale(kHugeScale), S_OK);
        onRoute = ZemIOrvSymbolOnRouteFactory_var(drawn)->CreateSymbolOnRoute(0, 0, OrvPositionMode::FirstSegment,
                                                                              OrvSegmentAnchor::Free, 0);
    }

    Sheet sheet{{.scale = 2}};
    ZemIOrvSymbol_var box = PlaceTwoPortBox(sheet, {3, 4});
    ZemIOrvSymbol_var other = PlaceTwoPortBox(sheet, {100, 40});
    /// Its ports and their connection points are doubled too.
    ZemIOrvSymbol_var grown = PlaceTwoPortBox(sheet, {-40, 60});
    ZemIOrvGroup_var group = Group(sheet, {PlaceTwoPortBox(sheet, {-60, -30})});
    ZemIOrvGroup_var inner = Group(sheet, {PlaceTwoPortBox(sheet, {-60, 30})});
    /// Whatever it holds is as large as a group may be in the view.
    ZemIOrvGroup_var outer = Group(sheet, {inner});
    ZemIOrvRoute_var loose = AddRoute(sheet, {0, -40}, kRight, {60, -50}, kRight);
    ZemIOrvRoute_var drawn = DrawRoute(sheet, {{0, 80}, {50, 80}, {50, 110}});
    ZemIOrvRouteConstraintManager_var automatic;
    ZemIOrvRouteVectorConstraint_var constraint;
    ZemIOrvSymbolOnRouteAccess_var onRoute;
};

/// A factory refuses by making nothing, which the table writes as E_FAIL.
HRESULT Made(const ZemBaseUnknown_var& made)
{
    return made ? S_OK : E_FAIL;
}

} // namespace

TEST(BeyondTheView, EveryPlaceThatTheViewWouldTakeBeyondTheLargestNumberChangesNothing)
{
    const struct {
        const char* entry;
        HRESULT refusal;
        std::function<HRESULT(const Scene&)> call;
    } cases[] = {
        {"symbol factory", E_FAIL,
         [](const Scene& scene) {
             return Made(ZemHost::PlaceSymbol(scene.sheet.view, nullptr, {-kLargest, 0}));
         }},
        {"symbol factory in a group", E_FAIL,
         [](const Scene& scene) {
             return Made(ZemHost::PlaceSymbol(scene.group, nullptr, {0, kLargest}));
         }},
        {"group position", E_UNEXPECTED,
         [](const Scene& scene) {
             return scene.group->SetPosition({-kLargest, 0});
         }},
        {"scale of a group in a huge one", E_UNEXPECTED,
         [](const Scene& scene) { return scene.inner->SetScale(kHugeScale); }},
        {"group placement", E_UNEXPECTED,
         [](const Scene& scene) {
             return ZemIOrvGroupAccess_var(scene.group)->SetTransformation(Frame({1, 0}, {0, 1}, {3, -kLargest}));
         }},
        {"free end", E_UNEXPECTED, [](const Scene& scene) { return scene.loose->SetExtremityBPosition(-kLargest, 0); }},
        {"route factory", E_FAIL,
         [](const Scene& scene) {
             const ZemIOrvRouteFactory_var factory = scene.sheet.view;
             return Made(factory->CreateRoute({0, 0}, kRight, {-kLargest, 0}, kLeft));
         }},
        {"free points", E_UNEXPECTED,
         [](const Scene& scene) {
             return DescriptionOf(scene.drawn)->SetFreePoints({0, 80, -kLargest, 80});
         }},
        {"check point", E_UNEXPECTED,
         [](const Scene& scene) { return DescriptionOf(scene.loose)->SetCheckPoint(1, 30, -kLargest); }},
        {"check point values", E_UNEXPECTED,
         [](const Scene& scene) {
             return DescriptionOf(scene.loose)->SetCheckPointValues({1, -kLargest, 0});
         }},
        {"new constraint", E_UNEXPECTED,
         [](const Scene& scene) {
             return scene.automatic->AddConstraint({-kLargest, 0}, {0, 1}, 0);
         }},
        {"constraint factory", E_FAIL,
         [](const Scene& scene) {
             const ZemIOrvRouteConstraintFactory_var factory = scene.automatic;
             return Made(factory->CreateVectorConstraint({-kLargest, 0}, {0, 1}, 0));
         }},
        {"moved constraint", E_UNEXPECTED,
         [](const Scene& scene) {
             return scene.automatic->MoveConstrainedSegment(scene.constraint, {-kLargest, 0});
         }},
        {"constraint's line", E_UNEXPECTED,
         [](const Scene& scene) {
             return scene.constraint->SetVector({-kLargest, 0}, {0, 1});
         }},
        {"port factory", E_FAIL,
         [](const Scene& scene) {
             return Made(ZemHost::AddPort(scene.grown, {-kLargest, 0}, kLeft));
         }},
        {"connection point of a port", E_UNEXPECTED,
         [](const Scene& scene) {
             return ZemIOrvPortAccess_var(LeftPort(scene.grown))->SetConnectionPointPosition({-kLargest, 0});
         }},
        {"connection point", E_UNEXPECTED,
         [](const Scene& scene) {
             return MainPointOf(LeftPort(scene.grown))->SetPosition({0, -kLargest});
         }},
        {"connection point factory", E_FAIL,
         [](const Scene& scene) {
             const ZemIOrvConnectionPointFactory_var factory = LeftPort(scene.grown);
             return Made(factory->CreateConnectionPoint({0, 1}, {-kLargest, 0}));
         }},
        {"symbol on route", E_UNEXPECTED,
         [](const Scene& scene) {
             return scene.onRoute->SetPosition({-kLargest, 0});
         }},
    };
    for (const auto& [entry, refusal, call] : cases) {
        SCOPED_TRACE(entry);
        Scene scene;
        ASSERT_TRUE(scene.automatic && scene.constraint && scene.onRoute);
        const std::string before = scene.sheet.Dump();

        EXPECT_EQ(call(scene), refusal);
        EXPECT_EQ(scene.sheet.reports.Take().size(), 1u);
        EXPECT_EQ(scene.sheet.Dump(), before);
        EXPECT_TRUE(HasSoundLinks(scene.sheet));
    }
}

TEST(BeyondTheView, NothingCarriesALinkedSymbolBeyondTheLargestNumber)
{
    // Each place is well within the view, but the shift would take the linked symbol as far again.
    constexpr double kFar = -0.4 * kLargest;
    for (const int version : {10, 1}) {
        SCOPED_TRACE(testing::Message() << "version " << version);
        Sheet sheet{{.scale = 2, .version = version}};
        const ZemIOrvSymbol_var moved = PlaceTwoPortBox(sheet, {0, 0});
        const ZemIOrvSymbol_var linked = PlaceTwoPortBox(sheet, {kFar, 0});
        ASSERT_EQ(ZemIOrvPortAccess_var(LeftPort(moved))->Connect(RightPort(linked)), S_OK);
        const std::string before = sheet.Dump();

        EXPECT_EQ(moved->SetPosition({kFar, 0}), E_UNEXPECTED);
        EXPECT_TRUE(sheet.reports.TakeAny());
        EXPECT_EQ(moved->Transform(Frame({1, 0}, {0, 1}, {kFar, 3})), E_UNEXPECTED);
        EXPECT_TRUE(sheet.reports.TakeAny());
        // A port that moves on its own carries the symbol linked to it as far.
        EXPECT_EQ(LeftPort(moved)->SetPosition({kFar, 0}), E_UNEXPECTED);
        EXPECT_TRUE(sheet.reports.TakeAny());
        EXPECT_EQ(ZemIOrvPortAccess_var(LeftPort(moved))->SetConnectionPointPosition({kFar, 0}), E_UNEXPECTED);
        EXPECT_TRUE(sheet.reports.TakeAny());
        EXPECT_EQ(sheet.Dump(), before);
    }
}

TEST(BeyondTheView, NoTurnOrMirrorCarriesALinkedSymbolBeyondTheLargestNumber)
{
    // In the view the turned symbol stands at 0.4 and the linked one at -0.7 times the largest number, so that a
    // quarter turn or a mirror about the turned one would take the linked one beyond it.
    Sheet sheet{{.scale = 2}};
    const ZemIOrvSymbol_var turned = PlaceTwoPortBox(sheet, {0.2 * kLargest, 0});
    ASSERT_EQ(turned->SetAngle(90), S_OK);
    const ZemIOrvSymbol_var linked = PlaceTwoPortBox(sheet, {-0.35 * kLargest, 0});
    ASSERT_EQ(ZemIOrvPortAccess_var(LeftPort(turned))->Connect(RightPort(linked)), S_OK);
    const std::string before = sheet.Dump();

    EXPECT_EQ(turned->SetAngle(180), E_UNEXPECTED);
    EXPECT_TRUE(sheet.reports.TakeAny());
    EXPECT_EQ(turned->Flip(), E_UNEXPECTED);
    EXPECT_TRUE(sheet.reports.TakeAny());
    EXPECT_EQ(sheet.Dump(), before);
}

TEST(BeyondTheView, AStretchBeyondTheLargestNumberChangesNothing)
{
    Sheet sheet{{.scale = 2}};
    const ZemBaseUnknown_var reference = ZemHost::CreateSymbolReference(sheet.document);
    const ZemIOrvStretchableComponent_var box = ZemHost::CreateRectangle(sheet.document, {0, 0}, 20, 10);
    box->SetStretchDirection(OrvStretchDirection::Both);
    ZemHost::AddShape(reference, box);
    ZemHost::AddPort(reference, {10, 0}, kRight);
    const ZemIOrvStretchSymbol_var symbol = ZemHost::PlaceSymbol(sheet.view, reference, {0, 0});
    // Its right side then stands at half the largest number, and one more such stretch would take it beyond.
    ASSERT_EQ(symbol->Stretch(ZemIOrvStretchSymbol::OrvRightArea, kLargest), S_OK);
    const std::string before = sheet.Dump();

    EXPECT_EQ(symbol->Stretch(ZemIOrvStretchSymbol::OrvRightArea, kLargest), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take().size(), 1u);
    EXPECT_EQ(sheet.Dump(), before);
}
