// Refused calls between an edit and its undo and redo, in views of scale 1 and 2: each must answer its code and
// reports, store nothing, keep the redo, and leave what the view keeps of its symbols and routes as a fresh read gives.

#include "Plant.h"
#include "ZemHostClipboard.h"
#include "ZemHostDelete.h"
#include "ZemIOrvGroup.h"
#include "ZemIOrvGroupManager.h"
#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvRouteBuilder.h"
#include "ZemIOrvRouteConstraintManager.h"
#include "ZemIOrvRouteDescription.h"
#include "ZemIOrvStackingManager.h"
#include "ZemIOrvStretchSymbol.h"
#include "ZemIOrvSymbolOnRoute.h"
#include "ZemIOrvSymbolOnRouteFactory.h"
#include "ZemOrvMoveOperator.h"
#include "ZemOrvRoutingServices.h"
#include "support/EventLog.h"
#include "support/Ports.h"
#include "support/Routes.h"

#include <functional>

namespace {

using Services = ZemOrvRoutingServices;

// An edit made before the refused call. `make` takes all that it needs from the plant it is given,
// so the same entry runs on the plant under test and again on the fresh one that it is compared
// with.
struct Edit {
    const char* name;
    std::function<void(Plant&)> make;
};

const Edit kEdits[] = {
    {"move",
     [](Plant& plant) {
         plant.b->SetPosition({110, 30});
     }},
    {"break",
     [](Plant& plant) {
         ZemIOrvRoute_var rest;
         // The break point is read from the route itself, so it lies on the route at either scale.
         // The entry "breaking off the route" below gives `BreakRoute` a point of its own choice,
         // {50, 33}, and is refused.
         Services::BreakRoute(plant.bd, PointsOf(plant.bd)[2], rest);
     }},
    {"group",
     [](Plant& plant) {
         plant.groups->CreateGroup({plant.c.symbol, plant.d.symbol});
     }},
};

// A call that must store nothing, with its exact answer. The reports are compared as a whole list,
// so their number and order count: scaling a symbol by 0 gives two, the first with a text after
// the condition, while scaling the group by 0 gives one.
struct Refusal {
    const char* name;
    std::function<HRESULT(Plant&)> call;
    HRESULT code;
    Reports::List reports;
};

// This list and the next must stand before `kRefusals`, whose entries copy them: objects of one
// source file are initialised in the order of their definition.
const Reports::List kFalse{kFalseCondition};
const Reports::List kNull{kNullHandle};

const Refusal kRefusals[] = {
    {"moving two symbols with a scale",
     [](Plant& plant) {
         ZemOrvMoveOperator mover;
         mover.SetMoveTransformation({ZemMath2x2Matrix::Scaling(1.5), {}});
         // The code of the selection is dropped here, so the refusal that counts is that of
         // `Move`. The next entry expects it from `SetElementsToMove` already.
         mover.SetElementsToMove({plant.a.symbol, plant.b.symbol});
         return mover.Move();
     },
     E_UNEXPECTED, kFalse},
    {"moving a port with a symbol",
     [](Plant& plant) {
         ZemOrvMoveOperator mover;
         mover.SetMoveTransformation({ZemMath2x2Matrix::Scaling(1), {5, 5}});
         return mover.SetElementsToMove({plant.a.left, plant.b.symbol});
     },
     E_UNEXPECTED, kFalse},
    {"scaling a symbol by 0",
     [](Plant& plant) { return plant.a->SetScale(0); },
     E_UNEXPECTED,
     {kFalseCondition + "scale should be positive", kFalseCondition}},
    {"placing a symbol nowhere",
     [](Plant& plant) {
         // One coordinate that is not a number is enough for the refusal; the other is a plain 0.
         return plant.a->SetPosition({NAN, 0});
     },
     E_UNEXPECTED,
     {kFalseCondition, kFalseCondition}},
    {"building a route to nothing", [](Plant& plant) { return Made(BuildRoute(plant, plant.a.left, nullptr)); }, E_FAIL,
     kNull},
    {"taking up no route", [](Plant& plant) { return ZemIOrvRouteBuilder_var(plant.view)->InitFromRoute(nullptr); },
     E_UNEXPECTED, kNull},
    {"breaking off the route",
     [](Plant& plant) {
         ZemIOrvRoute_var rest;
         return Services::BreakRoute(plant.ab, {50, 33}, rest);
     },
     E_UNEXPECTED, kFalse},
    {"merging connected ends",
     [](Plant& plant) { return Services::MergeRoutes(plant.ab->GetExtremityB(), plant.bd->GetExtremityA()); },
     E_INVALIDARG, kFalse},
    {"stacking at nothing", [](Plant&) { return Services::BuildStacking(nullptr); }, E_UNEXPECTED, kNull},
    {"stretching by no number",
     [](Plant& plant) {
         return ZemIOrvStretchSymbol_var(plant.a.symbol)->Stretch(ZemIOrvStretchSymbol::OrvLeftArea, NAN);
     },
     E_UNEXPECTED, kFalse},
    {"grouping a route",
     [](Plant& plant) {
         // `CreateGroup` gives an object and not a code, so `Made` turns the missing group into
         // the E_FAIL that the entry expects.
         return Made(plant.groups->CreateGroup({plant.a.symbol, plant.ab}));
     },
     E_FAIL, kNull},
    {"ungrouping a symbol", [](Plant& plant) { return plant.groups->Ungroup(plant.a.symbol); }, S_FALSE, {}},
    {"scaling a group by 0", [](Plant& plant) { return plant.group->SetScale(0); }, E_UNEXPECTED, kFalse},
    {"moving the segment of no constraint",
     [](Plant& plant) {
         return ZemIOrvRouteConstraintManager_var(plant.bd)->MoveConstrainedSegment(plant.ab, {3, 3});
     },
     E_UNEXPECTED, kNull},
    {"removing no constraint",
     [](Plant& plant) { return ZemIOrvRouteConstraintManager_var(plant.ab)->RemoveConstraint(plant.bd); },
     E_UNEXPECTED,
     {kFalseCondition, kFalseCondition}},
    {"routing through no point",
     [](Plant& plant) {
         return ZemIOrvRouteDescription_var(plant.ab)->UpdateFreePoints({{NAN, 1}});
     },
     E_UNEXPECTED,
     {kFalseCondition, kFalseCondition, kFalseCondition}},
    {"connecting an end to nothing",
     [](Plant& plant) { return plant.ab->ConnectExtremityA(nullptr); },
     E_UNEXPECTED,
     {kNullHandle, kFalseCondition}},
    {"turning an end to no direction",
     [](Plant& plant) {
         return plant.ab->SetExtremityAOrientation({NAN, 0});
     },
     E_UNEXPECTED,
     {kFalseCondition, kFalseCondition}},
    {"placing a symbol beyond the last segment",
     [](Plant& plant) {
         return Made(ZemIOrvSymbolOnRouteFactory_var(plant.ab)->CreateSymbolOnRouteFromSymbol(
             plant.reference, 0, 0, OrvPositionMode::NumberedSegment, OrvSegmentAnchor::Free, 40));
     },
     E_FAIL, kFalse},
    {"sliding symbols to no route",
     [](Plant& plant) { return Services::TransferSymbolsOnRoute(plant.ac, nullptr, {plant.onRoute}); }, E_UNEXPECTED,
     kNull},
    {"deleting a route end",
     [](Plant& plant) { return ZemHost::Delete({plant.ab->GetExtremityA()}); },
     E_INVALIDARG,
     {}},
};

/// Moves a symbol, which rebuilds the routes around the boxes that the view keeps, and evaluates the gaps.
std::string DumpAfterAnotherEdit(Plant& plant)
{
    plant.Step([&] { plant.a->SetPosition({-20, 10}); });
    Services::EvaluateGaps(plant.root, true, true, true);
    return plant.Dump();
}

} // namespace

// Takes a new plant for each combination of scale, edit and refusal through the edit, the refused
// call, an undo, the call again, a redo and one more edit, and compares dumps along the way.
TEST(Refusals, StoreNothingAndLeaveUndoRedoAndWhatTheViewKeepsExact)
{
    for (const double scale : {1.0, 2.0}) {
        for (const Edit& edit : kEdits) {
            for (const Refusal& refusal : kRefusals) {
                SCOPED_TRACE(testing::Message() << refusal.name << " after " << edit.name << " at scale " << scale);
                Plant plant{scale};
                const std::string before = plant.Dump();
                plant.Step([&] { edit.make(plant); });
                const std::string edited = plant.Dump();

                // Attached after the edit, so that the log holds just what the refused call sends.
                EventLog told{plant.root};
                EXPECT_EQ(plant.Step([&] { return refusal.call(plant); }), refusal.code);
                // Nothing takes the reports before this line, so the edit must not have reported
                // anything either.
                EXPECT_EQ(plant.reports.Take(), refusal.reports);
                EXPECT_EQ(plant.Dump(), edited);
                EXPECT_EQ(told.Take(), EventLog::List{});

                // One undo must reach the state before the edit. Had the refused call left a step
                // of its own, this undo would take back that step and the dump would still show
                // the edit. The rest of the round builds on it, hence the ASSERT.
                ASSERT_TRUE(plant.Undo());
                EXPECT_EQ(plant.Dump(), before);
                // The same call with a redo waiting: a step stored here would drop that redo, and
                // `Redo` below would answer false. The code was checked above, and the reports are
                // taken next just to empty the list.
                plant.Step([&] { return refusal.call(plant); });
                plant.reports.Take();
                EXPECT_EQ(plant.Dump(), before);
                ASSERT_TRUE(plant.Redo());
                EXPECT_EQ(plant.Dump(), edited);

                const std::string found = DumpAfterAnotherEdit(plant);
                // The fresh plant gets the edit alone, without refusals, undo or redo. If the view
                // had kept an outdated box or route, the move in `DumpAfterAnotherEdit` would
                // route around it and the dumps would differ.
                Plant fresh{scale};
                fresh.Step([&] { edit.make(fresh); });
                EXPECT_EQ(found, DumpAfterAnotherEdit(fresh));
            }
        }
    }
}
