/*
 * Checks the four stretch boundaries of symbol references and of their instances: where they lie,
 * when they change and how bad input is met. AddRectangle puts a shape with a given stretch
 * direction into a reference, and BoundariesOf reads the four lines back as one value to compare.
 * The last test covers the opposite question, which components of a symbol do not stretch.
 */
#include "Fixture.h"
#include "ZemIOrvStretchBoundarySet.h"
#include "ZemIOrvStretchableComponent.h"
#include "ZemIOrvSymbolReference.h"
#include "ZemIOrvSymbolReferenceAccess.h"
#include "ZemIOrvSymbolStretchBoundary.h"
#include "ZemOrvSymbolStretchServices.h"
#include "support/FreshProcess.h"

namespace {

using enum OrvStretchDirection;
using enum ZemIOrvStretchSymbol::OrvStretchArea;

/// The y of the top and bottom boundaries, and the x of the right and left ones.
Limits BoundariesOf(const ZemIOrvSymbolStretchBoundary_var& symbol)
{
    // A horizontal boundary is told by the y of its origin and a vertical one by the x, so the
    // other coordinate is left unchecked.
    const auto origin = [&](int area) { return symbol->GetStretchBoundaryLine(area).GetOrigin(); };
    return {origin(OrvTopArea).y, origin(OrvBottomArea).y, origin(OrvRightArea).x, origin(OrvLeftArea).x};
}

ZemBaseUnknown_var AddRectangle(const Sheet& sheet, const ZemBaseUnknown_var& reference, Point center,
                                OrvStretchDirection direction)
{
    // The shape is 4 wide and 2 high, so a center of {10, 20} gives the extremes 12 and 8 in x, 21
    // and 19 in y.
    const ZemIOrvStretchableComponent_var shape = ZemHost::CreateRectangle(sheet.document, center, 4, 2);
    // The direction is set before the shape is added, because callers read the boundaries right
    // afterwards without asking for an update.
    shape->SetStretchDirection(direction);
    EXPECT_EQ(ZemHost::AddShape(reference, shape), S_OK);
    return shape;
}

/// What a reference hears while it is given new boundaries, and then updates them.
EventLog::List EventsOfNewBoundaries()
{
    Sheet sheet;
    const ZemIOrvSymbolReferenceAccess_var reference = TwoPortReference(sheet);
    // With the stored list gone, the update has to make new boundaries. The log is attached only
    // after this, so it does not hear the removal.
    Stored(reference, "stretchBoundariesList").Unset();
    EventLog events{reference};
    EXPECT_EQ(reference->UpdateStretchBoundaries(), S_OK);
    return events.Take();
}

} // namespace

TEST(StretchBoundaries, LieOnTheExtremesOfTheShapesThatStretchTheirWay)
{
    Sheet sheet;
    const ZemIOrvSymbolStretchBoundary_var reference = ZemHost::CreateSymbolReference(sheet.document);
    // Without any shape even the right boundary has the direction (1, 0); once there is a shape,
    // it is (0, -1).
    EXPECT_EQ(reference->GetStretchBoundaryLine(OrvRightArea).GetDirection(), Vector(1, 0));

    AddRectangle(sheet, reference, {50, 50}, None);
    // A rigid shape at {50, 50} leaves all four origins at 0, though the lines now have their
    // proper directions.
    EXPECT_EQ(BoundariesOf(reference), Limits{});
    EXPECT_EQ(reference->GetStretchBoundaryLine(OrvBottomArea).GetDirection(), Vector(1, 0));
    EXPECT_EQ(reference->GetStretchBoundaryLine(OrvRightArea).GetDirection(), Vector(0, -1));
    AddRectangle(sheet, reference, {10, 20}, Horizontal);
    // Only right and left move, to 10 + 2 and 10 - 2.
    EXPECT_EQ(BoundariesOf(reference), (Limits{0, 0, 12, 8}));
    AddRectangle(sheet, reference, {-30, 5}, Vertical);
    // Only top and bottom move, to 5 + 1 and 5 - 1; the x of -30 does not count.
    EXPECT_EQ(BoundariesOf(reference), (Limits{6, 4, 12, 8}));
    AddRectangle(sheet, reference, {0, -3}, Both);
    // This shape spans -4 to -2 in y and -2 to 2 in x, so it lowers bottom and left, while top 6
    // and right 12 stay the extremes.
    EXPECT_EQ(BoundariesOf(reference), (Limits{6, -4, 12, -2}));

    // Once the reference itself does not stretch, an update answers S_FALSE and keeps the old
    // boundaries, even with a far larger shape added.
    ZemIOrvStretchableComponent_var(reference)->SetStretchDirection(None);
    AddRectangle(sheet, reference, {99, 99}, Both);
    EXPECT_EQ(ZemIOrvSymbolReferenceAccess_var(reference)->UpdateStretchBoundaries(), S_FALSE);
    EXPECT_EQ(BoundariesOf(reference), (Limits{6, -4, 12, -2}));
}

TEST(StretchBoundaries, StayWhenAShapeCannotTellItsStretchPoints)
{
    Sheet sheet;
    const ZemIOrvSymbolReferenceAccess_var reference = ZemHost::CreateSymbolReference(sheet.document);
    AddRectangle(sheet, reference, {10, 20}, Both);
    // A symbol reference now stands where a shape belongs. The update fails on it, and the
    // boundaries keep the values of the rectangle at {10, 20}.
    Stored(MainOf(reference), "geometries").SetLink(ZemHost::CreateSymbolReference(sheet.document));

    EXPECT_EQ(reference->UpdateStretchBoundaries(), E_UNEXPECTED);
    EXPECT_EQ(BoundariesOf(reference), (Limits{21, 19, 12, 8}));
    EXPECT_TRUE(sheet.reports.TakeAny());
}

TEST(StretchBoundaries, AnInstanceHasItsOwnWhichFollowItsPlacement)
{
    Sheet sheet;
    const ZemIOrvSymbolStretchBoundary_var reference = ZemHost::CreateSymbolReference(sheet.document);
    AddRectangle(sheet, reference, {}, Both);
    const ZemIOrvSymbolStretchBoundary_var symbol = ZemHost::PlaceSymbol(sheet.view, reference, {100, 50});
    // Added after the placement, this shape does not reach the instance, which keeps 50 + 1, 50 -
    // 1, 100 + 2 and 100 - 2.
    AddRectangle(sheet, reference, {30, 30}, Both);
    EXPECT_EQ(BoundariesOf(symbol), (Limits{51, 49, 102, 98}));

    // A quarter turn takes the top's offset of 1 in y to -1 in x, so its origin has x = 100 - 1 =
    // 99 and its direction (1, 0) becomes (0, 1).
    ZemIOrvSymbol_var(symbol)->SetAngle(90);
    const ZemMathLine2D top = symbol->GetStretchBoundaryLine(OrvTopArea);
    EXPECT_NEAR(top.GetOrigin().x, 99, kNear);
    EXPECT_TRUE(Near(top.GetDirection(), {0, 1}));

    EXPECT_EQ(reference->SetStretchBoundaryMode(2), S_OK);
    EXPECT_EQ(reference->GetStretchBoundaryMode(), 2);
    EXPECT_EQ(symbol->SetStretchBoundaryMode(2), E_NOTIMPL);
    EXPECT_EQ(sheet.reports.Take(), Reports::List{": So far it not possible to change this in"});
}

TEST(StretchBoundaries, AValueThatIsNoAreaHasTheDefaultLine)
{
    Sheet sheet;
    const ZemIOrvSymbolStretchBoundary_var reference = ZemHost::CreateSymbolReference(sheet.document);
    AddRectangle(sheet, reference, {10, 20}, Both);
    // No report is taken in this test, so a report about such a value would fail it when the sheet
    // ends.
    for (const int area : {-1, 0, 5}) {
        const ZemMathLine2D line = reference->GetStretchBoundaryLine(area);
        EXPECT_EQ(line.GetOrigin(), Point(0, 0)) << area;
        EXPECT_EQ(line.GetDirection(), Vector(1, 0)) << area;
    }
}

TEST(StretchBoundaries, AreMadeOnDemandAndMustBeFour)
{
    Sheet sheet;
    const ZemIOrvStretchBoundarySet_var set = sheet.NewFeature("OrvSymbolInstance");
    Objects made, kept;
    EXPECT_EQ(set->GetStretchBoundaries(made), S_OK);
    // The second call must hand back the four that the first one made, not make four more.
    EXPECT_EQ(set->GetStretchBoundaries(kept), S_OK);
    EXPECT_EQ(made.Size(), 4);
    EXPECT_EQ(kept, made);

    // With three left the set is refused rather than filled up again, and the line of the left
    // area falls back to the direction (1, 0).
    ZemISpecObject_var(made.Last())->Delete();
    EXPECT_EQ(set->GetStretchBoundaries(kept), E_UNEXPECTED);
    EXPECT_EQ(ZemIOrvSymbolStretchBoundary_var(set)->GetStretchBoundaryLine(OrvLeftArea).GetDirection(), Vector(1, 0));
    EXPECT_TRUE(sheet.reports.TakeAny());
}

TEST(StretchBoundaries, TheSettingsOfADeletedReferenceCannotBeWritten)
{
    Sheet sheet;
    const ZemISpecObject_var reference = TwoPortReference(sheet);
    reference->Delete();
    EXPECT_EQ(ZemIOrvSymbolStretchBoundary_var(reference)->SetStretchBoundaryMode(1), E_UNEXPECTED);
    EXPECT_EQ(ZemIOrvSymbolReference_var(reference)->SetStretchableAreaBehavior(1), E_UNEXPECTED);
    EXPECT_TRUE(sheet.reports.TakeAny());
}

TEST(StretchBoundaries, AreAnnouncedOnlyUnderTheirDisplaySwitch)
{
    ExpectInFreshProcess("ORVSYMBOL_STRETCH_BOUNDARY_DISPLAY", [] {
        // `resize` fills only the new places, so the list is four ZemCreate followed by four
        // ZemModify.
        EventLog::List expected(4, "ZemCreate");
        expected.resize(8, "ZemModify");
        EXPECT_EQ(EventsOfNewBoundaries(), expected);
    });
    EXPECT_TRUE(EventsOfNewBoundaries().empty());
}

TEST(StretchServices, WhatDoesNotStretchIsRigidShapesThenTextsThenPorts)
{
    Sheet sheet;
    const ZemIOrvSymbol_var reference = TwoPortReference(sheet);
    AddRectangle(sheet, reference, {}, Vertical);
    const ZemBaseUnknown_var text = ZemHost::CreateText(sheet.document, "V1", {}, 3);
    MainOf(reference)->AddText(text);

    Objects rigid;
    EXPECT_EQ(ZemOrvSymbolStretchServices::RetrieveNotStretchableComponents(reference, rigid), S_OK);
    // The vertical rectangle is missing although it cannot stretch sideways: one direction is
    // enough not to be rigid. The text precedes the ports although it was added after them.
    EXPECT_EQ(rigid, (Objects{FirstShapeOf(reference), text, LeftPort(reference), RightPort(reference)}));
}
