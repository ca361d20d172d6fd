// What an edit, its undo and its redo tell the view they change, in a view of scale 2: each route, symbol and group
// that takes another place is told, and told after it got there, so that whoever listens reads where it ends up;
// another view of the same document hears nothing.

#include "Plant.h"
#include "ZemHostDelete.h"
#include "ZemIModelEvents.h"
#include "ZemIOrvStackingManager.h"
#include "ZemIRekViewPositioning.h"
#include "ZemOrvMoveOperator.h"
#include "ZemOrvRoutingServices.h"
#include "support/EventLog.h"

#include <functional>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using Services = ZemOrvRoutingServices;

// A plain function or a lambda without captures fits `apply`, so an edit reaches its objects only
// through the `Plant` it is given.
struct Edit {
    const char* name;
    void (*apply)(Plant&);
};

void MoveWithOperator(Plant& plant)
{
    ZemOrvMoveOperator mover;
    mover.SetMoveTransformation(ZemMathTransformation2D{ZemMathVector2D{5, 7}});
    mover.SetElementsToMove({plant.a.symbol});
    mover.Move();
}

void Break(Plant& plant)
{
    ZemIOrvRoute_var rest;
    // Lists count from 1, so this is the point right after the start of `bd`. The call needs
    // `rest`, but nothing here reads it.
    Services::BreakRoute(plant.bd, PointsOf(plant.bd)[2], rest);
}

void Stack(Plant& plant)
{
    // `ab` and `ac` both start at this port, so there are two routes to stack. The "unstack" edit
    // calls this function too and then sets the stack back to 0 within the same step.
    const ZemIOrvStackingManager_var point = MainPointOf(plant.a.right);
    point->SetStack(1);
    Services::BuildStacking(point);
}

void CopyAndPaste(Plant& plant)
{
    plant.clipboard.Copy({plant.a.symbol});
    plant.clipboard.Paste(plant.view);
}

// clang-format off
const Edit kEdits[] = {
    {"move",            [](Plant& p) { p.b->SetPosition({110, 30}); }},
    {"turn",            [](Plant& p) { p.b->SetAngle(90); }},
    {"flip",            [](Plant& p) { p.b->Flip(); }},
    {"scale",           [](Plant& p) { p.a->SetScale(2); }},
    {"move operator",   MoveWithOperator},
    {"break",           Break},
    {"group",           [](Plant& p) { p.groups->CreateGroup({p.c.symbol, p.d.symbol}); }},
    {"ungroup",         [](Plant& p) { p.groups->Ungroup(p.group); }},
    {"move a group",    [](Plant& p) { p.group->SetPosition({10, 10}); }},
    {"scale a group",   [](Plant& p) { p.group->SetScale(2); }},
    {"delete a symbol", [](Plant& p) { ZemHost::Delete({p.b.symbol}); }},
    {"delete a route",  [](Plant& p) { ZemHost::Delete({p.ab}); }},
    {"paste",           CopyAndPaste},
    {"duplicate",       [](Plant& p) { p.clipboard.Duplicate({p.a.symbol, p.b.symbol, p.ab}); }},
    {"build a route",   [](Plant& p) { BuildRoute(p, p.c.right, p.d.left); }},
    {"stack",           Stack},
    {"unstack",         [](Plant& p) { Stack(p); ZemIOrvStackingManager_var(MainPointOf(p.a.right))->SetStack(0); }},
    {"evaluate gaps",   [](Plant& p) { Services::EvaluateGaps(p.root, true, true, true); }},
    {"zoom",            [](Plant& p) { ZemIRekViewPositioning_var(p.view)->SetScale(3); }},
    {"pan",             [](Plant& p) { ZemIRekViewPositioning_var(p.view)->SetPosition({3, 4}); }},
};
// clang-format on

/// Where a route runs, in view coordinates, or where a symbol or group stands in what holds it.
std::string PlaceOf(const ZemBaseUnknown_var& object)
{
    // The stream keeps its default six significant digits, so a smaller shift does not count as a
    // move: 100.00001 prints as 100.
    std::ostringstream place;
    if (ZemIOrvRoute_var{object}) {
        for (const Point& point : PointsOf(object)) place << point.x << ',' << point.y << ' ';
        return place.str();
    }
    // The placement is relative to the holder. When a group moves, the text of the group changes,
    // but a member that stays put within it keeps its own and need not be told.
    ZemMathTransformation2D placement;
    if (const ZemIOrvSymbol_var symbol = object)
        symbol->GetTransformation(placement);
    else if (const ZemIOrvGroup_var group = object)
        group->GetTransformation(placement);
    else
        return {};
    double coefficients[6];
    placement.GetCoef(coefficients);
    for (const double coefficient : coefficients) place << coefficient << ' ';
    return place.str();
}

bool IsDeleted(const ZemISpecObject_var& feature)
{
    // An object that is no feature arrives as a null handle and counts as not deleted.
    return feature && feature->IsDeleted();
}

/// The routes, the symbols and the groups of the view, members of groups included.
Objects PlacedIn(const Plant& plant)
{
    const ZemIOrvSymbolSet_var contents = plant.root;
    Objects placed;
    contents->GetRoutes(placed);
    contents->GetSymbols(placed, true);
    plant.groups->GetGroups(placed);
    return placed;
}

/// The place of each object that a notification names, as it was the last time it was named.
class PlacesWhenTold {
public:
    // The callback holds `this`, so the object has to stay where it was built for as long as it is
    // subscribed.
    explicit PlacesWhenTold(const ZemIModelEvents_var& root)
        : _subscription{root->GetDispatcher().Subscribe([this](const ZemModelNotification& event) {
              // A later notification overwrites an earlier one. An object told before its move and
              // again after it therefore passes, while one told only before it is caught.
              if (const ZemBaseUnknown_var subject = event.GetSubject(); subject && !IsDeleted(subject))
                  _places[subject.GetImpl()] = PlaceOf(subject);
          })}
    {
    }

    std::map<const ZemBaseUnknown*, std::string> Take() { return std::exchange(_places, {}); }

private:
    // Declared before the subscription and so destroyed after it: the callback never finds the map
    // gone.
    std::map<const ZemBaseUnknown*, std::string> _places;
    ZemDispatcher::Subscription _subscription;
};

// Holds each object to one of two rules. If it was named, the place read at its last notification
// must be its final one; if it was not, it must not have moved.
void ExpectMovesToBeTold(Plant& plant, PlacesWhenTold& told, const std::function<void()>& change)
{
    // Listed before the change, so objects that the change creates, such as a pasted symbol, are
    // not checked.
    const Objects placed = PlacedIn(plant);
    std::vector<std::string> before;
    for (const ZemBaseUnknown_var& object : placed) before.push_back(PlaceOf(object));
    // Drops what was told before the change, so that only the change itself can account for a
    // move.
    told.Take();
    change();
    // Taken before the places are read again below, so that nothing told during that reading is
    // counted.
    const auto places = told.Take();

    for (int index = 1; index <= placed.Size(); ++index) {
        // `placed` counts from 1 and `before` from 0, hence the `index - 1` below.
        const ZemBaseUnknown_var& object = placed[index];
        // An object that the change deleted has no final place to compare.
        if (IsDeleted(object)) continue;
        const std::string now = PlaceOf(object);
        const auto place = places.find(object.GetImpl());
        if (place != places.end())
            EXPECT_EQ(place->second, now) << object << " was told before it moved on";
        else
            EXPECT_EQ(before[index - 1], now) << object << " moved untold";
    }
}

} // namespace

TEST(Notices, TellWhatTakesAnotherPlaceAfterItGotThereAndNoOtherView)
{
    for (const Edit& edit : kEdits) {
        SCOPED_TRACE(edit.name);
        // A new plant for each edit, so that no edit starts from what another has left behind.
        Plant plant{2};
        // Listens from before the edit until after the redo, so the one check at the end of the
        // loop covers all three changes.
        EventLog elsewhere{ZemHost::RootOf(ZemHost::CreateView(plant.document))};
        PlacesWhenTold told{plant.root};

        ExpectMovesToBeTold(plant, told, [&] { plant.Step([&] { edit.apply(plant); }); });
        // Places are listed afresh in each call, so the undo is measured against the state after
        // the edit, and the redo against the state after the undo.
        ExpectMovesToBeTold(plant, told, [&] { plant.Undo(); });
        ExpectMovesToBeTold(plant, told, [&] { plant.Redo(); });
        EXPECT_EQ(elsewhere.Take(), EventLog::List{});
        EXPECT_EQ(plant.reports.Take(), Reports::List{});
    }
}
