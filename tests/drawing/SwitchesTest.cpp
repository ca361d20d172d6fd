/*
 * Checks drawing and picking options that are switched by a variable: constraints of routes, boxes
 * around groups, stretch boundaries and the object a pick returns. Each test hands one check to
 * CheckOnAndOff, which runs it for the switch being on and for it being off. The check builds its
 * own sheet and looks at it through the helpers of Scene.h, so the two runs share no scene.
 */
#include "ZemIOrvRepresentationSetAccess.h"
#include "ZemIOrvRouteConstraintFactory.h"
#include "ZemIOrvRouteVectorConstraint.h"
#include "ZemIOrvStretchableComponent.h"
#include "ZemIOrvSymbolReferenceAccess.h"
#include "drawing/Scene.h"
#include "support/FreshProcess.h"

namespace {

// The check is a plain function pointer, so the lambdas passed in cannot capture anything. The run
// with false happens in the current process, where the variable must therefore not be set.
void CheckOnAndOff(const char* variable, void (*check)(bool isOn))
{
    ExpectInFreshProcess(variable, [check] { check(true); });
    check(false);
}

TEST(Switches, ConstraintsAreDrawnOnRequestInViewsOfAutomaticRoutes)
{
    CheckOnAndOff("ZEM_ORV_SHOW_ROUTE_CONSTRAINTS", [](bool isOn) {
        for (const int version : {1, 10}) {
            Sheet sheet{{.scale = 2, .version = version}};
            const ZemIOrvRouteConstraintFactory_var route = DrawRoute(sheet, {{0, 0}, {5, 0}, {5, 20}, {9, 20}});
            const ZemIOrvRouteVectorConstraint_var constraint = route->CreateVectorConstraint({5, 5}, {0, 2}, 0);
            constraint->SetAssociatedSegment(3);

            // The view shows the constraint only if both hold: version 10 and the switch. In the
            // other cases the constraint is drawn by itself below, and the same strokes are
            // expected of it.
            const bool isShown = version == 10 && isOn;
            Drawing drawing{sheet.view};
            EXPECT_EQ(StrokesOf(drawing, constraint).Size(), isShown ? 3 : 0);

            const Strokes strokes = StrokesOf(Drawing{isShown ? sheet.view.Get() : constraint.Get()}, constraint);
            EXPECT_EQ(strokes[1].text, "1/3");
            // At view scale 2 the point (5, 5) falls on (10, 10), the middle of the line from (10,
            // 0) to (10, 20). These lists count from 1, so strokes[3] is the last of three.
            EXPECT_EQ(strokes[1].points, (Points{{10, 0}}));
            EXPECT_EQ(strokes[2].points, (Points{{10, 0}, {10, 20}}));
            EXPECT_EQ(BoxOf(strokes[3]).Center(), Point(10, 10));

            for (const auto& [segment, color] : {std::pair{3, 126u}, {1, 247u}, {0, 247u}, {-1, 246u}}) {
                constraint->SetAssociatedSegment(segment);
                Drawing alone{constraint};
                // ItemsOf returns a std::vector, so [1] is the second item here, unlike in the
                // stroke lists above.
                EXPECT_EQ(ItemsOf(RepOf(alone, constraint))[1].attributes.GetColorIndex(), color);
            }
        }
    });
}

TEST(Switches, GroupBoxesAreDrawnOnRequest)
{
    CheckOnAndOff("ZEM_ORV_SHOW_GROUP_BB", [](bool isOn) {
        Sheet sheet;
        const TwoPortSymbol first{sheet, {0, 0}}, second{sheet, {40, 20}};
        const ZemIOrvGroup_var group = Group(sheet, {first.symbol, second.symbol});
        Drawing drawing{sheet.view};

        // The four sides and a marker come before the members, inside the nameless bag of the
        // group.
        const std::string box = isOn ? "{line} {line} {line} {line} {marker} " : "";
        EXPECT_EQ(Outline(RepOf(drawing, group), 2), "OrvGroup[[" + box + "OrvSymbolInstance OrvSymbolInstance]]");
        if (box.empty()) return;

        const Strokes strokes = StrokesOf(drawing, group);
        // The symbols reach 10 sideways and 5 up and down from (0, 0) and (40, 20), so x runs from
        // 0 - 10 to 40 + 10 and y from 0 - 5 to 20 + 5. The first corner is repeated so that side
        // 4 can end at corners[5].
        const Points corners{{-10, -5}, {50, -5}, {50, 25}, {-10, 25}, {-10, -5}};
        for (int side = 1; side <= 4; ++side)
            EXPECT_EQ(strokes[side], (Stroke{{corners[side], corners[side + 1]}, kBlack, 3, 0, ""}));
    });
}

TEST(Switches, StretchBoundariesAreDrawnOnRequestOrByTheModeOfTheReference)
{
    CheckOnAndOff("ORVSYMBOL_STRETCH_BOUNDARY_DISPLAY", [](bool isOn) {
        Sheet sheet;
        const ZemIOrvSymbolReferenceAccess_var reference = ZemHost::CreateBoxReference(sheet.document, 40, 20);
        Objects shapes;
        reference->GetGeometries(shapes);
        const ZemIOrvStretchableComponent_var shape = shapes.First();
        shape->SetStretchDirection(OrvStretchDirection::Both);
        const Objects boundaries = Stored(reference, "stretchBoundariesList").GetLinks();
        Stored(boundaries[1], "position").SetReals({0, 7});
        Stored(boundaries[1], "direction").SetReals({1, 0});
        Stored(boundaries[2], "direction").SetReals({-1, 0});
        Stored(boundaries[3], "position").SetReals({12, 0});
        Stored(boundaries[3], "direction").SetReals({0, -1});
        Stored(boundaries[4], "position").SetReals({12, 0});
        Stored(boundaries[4], "direction").SetReals({1e-7, -1});
        const auto strokeCount = [&] { return StrokesOf(Drawing{reference}, reference).Size(); };
        // One stroke is the box itself, the other four are the boundaries.
        EXPECT_EQ(strokeCount(), isOn ? 5 : 1);

        // With this mode the boundaries are drawn whether or not the switch is on, so the
        // expectations below do not depend on isOn.
        Stored(reference, "stretchBoundaryMode").SetInteger(1);
        Drawing drawing{reference};
        // The line passes the 40 x 20 box by 3 at both ends: 20 + 3 = 23 here, and 10 + 3 = 13 for
        // the vertical boundary below.
        EXPECT_EQ(StrokesOf(drawing, boundaries[1]), (Strokes{{{{23, 7}, {-23, 7}}, 0x8C8C8C, 3, 0, ""}}));
        // The opposite direction (-1, 0) gives no line: both ends collapse to the origin. The
        // fourth boundary does the same, although its position is (12, 0).
        EXPECT_EQ(StrokesOf(drawing, boundaries[2])[1].points, (Points{{0, 0}, {0, 0}}));
        EXPECT_EQ(StrokesOf(drawing, boundaries[3])[1].points, (Points{{12, 13}, {12, -13}}));
        EXPECT_EQ(StrokesOf(drawing, boundaries[4])[1].points, (Points{{0, 0}, {0, 0}})) << "only exact axes count";

        shape->SetStretchDirection(OrvStretchDirection::None);
        EXPECT_EQ(strokeCount(), 1) << "nothing to stretch";
    });
}

TEST(Switches, TheEditorPicksRepresentations)
{
    CheckOnAndOff("ZEM_ORV_EDITOR", [](bool isOn) {
        Sheet sheet;
        // The parameter type lets both the symbol and the port be passed, each converted to the
        // interface that knows its main representation.
        const auto mainOf = [](const ZemIOrvRepresentationSetAccess_var& component) -> ZemBaseUnknown_var {
            return component->GetRepresentation();
        };
        const ZemIOrvSymbol_var reference = ZemHost::CreateBoxReference(sheet.document, 20, 10);
        const ZemBaseUnknown_var port = ZemHost::AddPort(reference, {15, 0}, kRight, OrvPortCircle);
        Objects shapes;
        reference->GetGeometries(shapes);

        Drawing drawing{reference};
        // The 20 x 10 box reaches from y = -5 to 5, so (5, 5) lies on its edge; (16, 0) is one
        // unit away from the port.
        EXPECT_EQ(PickAt(drawing, {5, 5}), isOn ? mainOf(reference) : shapes.First());
        EXPECT_EQ(PickAt(drawing, {16, 0}), isOn ? mainOf(port) : port);
    });
}

} // namespace
