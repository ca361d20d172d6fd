/*
 * Checks that a drawing made before a change shows afterwards the same strokes as one made anew,
 * on screen and in print. Most tests go through IsFollowed, which makes its drawings, runs one
 * change and compares; the changes are an edit run as a step of the sheet, its undo, its redo and
 * a new evaluation of the gaps. The table of edits works on a Workshop built afresh for each row,
 * and Borrowers does the same for symbols that show what lives in another view or document. The
 * remaining tests keep their drawings through several changes and compare them in place, because
 * they are about sequences, edits refused half-way and edits of many objects at once.
 */
#include "ZemHostClipboard.h"
#include "ZemHostDelete.h"
#include "ZemIModelEvents.h"
#include "ZemIOrvAlternativeRepresentationSet.h"
#include "ZemIOrvApplicativeDataOwner.h"
#include "ZemIOrvGroupManager.h"
#include "ZemIOrvRouteDescription.h"
#include "ZemIOrvStretchSymbol.h"
#include "ZemIOrvStretchableComponent.h"
#include "ZemIOrvVersion.h"
#include "ZemIRekViewPositioning.h"
#include "ZemOrvCloningServices.h"
#include "ZemOrvRoutingToolbox.h"
#include "ZemTamSpecsApplicativeDeleteAdapter.h"
#include "ZemTamVisuEventsToolbox.h"
#include "drawing/Plant.h"

#include <optional>

namespace {

/// The plant with a stretchable vessel, a graph node and a frame, and the edits that take more than one call.
struct Workshop : Plant {
    /// Only a view of the present version builds routes, so it gets its own version last.
    explicit Workshop(const SheetOptions& options) : Plant{{.scale = options.scale}}
    {
        // The rectangle was only created in the document by its initialiser; here it becomes part
        // of the view, which the edits that group, paste or delete it start from.
        ZemHost::AddShape(sheet.root, frame);
        AddLabel(sheet, vessel, "Vessel", {4, 0});
        BuildRoute(sheet, ZemHost::PortsOf(vessel).Last(), spare.left);
        // The node is placed without a reference, so its size is set here. The row "resize a node"
        // relies on a width other than 20, or it would change nothing.
        node->SetWidth(8);
        node->SetHeight(4);
        // The gaps are evaluated once the route from the vessel is there, so that the starting
        // state already includes that route.
        EvaluateGaps();
        ZemIOrvVersion_var(sheet.root)->SetVersion(options.version);
    }

    // Runs as the initialiser of `vessel`, when the plant and its sheet exist but `node` and
    // `frame` do not, so it may use nothing declared after `vessel`. The line makes the symbol
    // stretchable in both directions, and the arc gives it a second look for ShowAlternative.
    ZemIOrvSymbol_var PlaceVessel() const
    {
        const ZemIOrvAlternativeRepresentationSet_var reference = TwoPortReference(sheet);
        const ZemIOrvStretchableComponent_var level = ZemHost::CreateLine(sheet.document, {-8, 2}, {8, 2});
        level->SetStretchDirection(OrvStretchDirection::Both);
        ZemHost::AddShape(reference, level);
        ZemHost::AddShape(reference->CreateAlternativeRepresentation(), ZemHost::CreateArc(sheet.document, {}, 9));
        return ZemHost::PlaceSymbol(sheet.view, reference, {-70, 60});
    }

    // Relies on PlaceVessel having created an alternative, so that First has one to return. The
    // modify event is sent explicitly instead of counting on the setter to announce the change.
    void ShowAlternative() const
    {
        const ZemIOrvAlternativeRepresentationSet_var set = vessel;
        set->SetCurrentRepresentation(set->GetAlternativeRepresentations().First());
        Redraw(vessel);
    }

    // The setter takes a position in the view, so the place of the port is first converted by
    // InView and then shifted by (2, 1).
    void MoveConnectionPoint() const
    {
        Point position = InView(pump.right) + Vector{2, 1};
        pump.right->SetConnectionPointPositionInView(position);
        Redraw(pump.right);
    }

    // The mode belongs to the root of the view, so it is the root that is reported as modified,
    // not a single route.
    void ShowBridges() const
    {
        ZemIOrvGapProperties_var(sheet.root)->SetGapVisuMode(OrvGapBridge);
        Redraw(sheet.root);
    }

    void AnchorValve() const
    {
        valve->SetPositionOnSegment(OrvSegmentAnchor::Start);
        Redraw(valve);
    }

    /// The move between lists announces nothing, so the caller has both routes redrawn.
    void TransferValve() const
    {
        ZemOrvRoutingServices::TransferSymbolsOnRoute(loose, smoothed, {valve});
        Redraw(loose);
        Redraw(smoothed);
    }

    // The end is taken off its port before it gets a position, so that the new place is that of a
    // free end and no connection has a say in it.
    void MoveFreedEnd() const
    {
        upperPipe->DisconnectExtremityB();
        upperPipe->SetExtremityBPosition(100, 40);
    }

    // The scale comes first so that ungrouping has something to pass on to the members. Dissolving
    // a group of scale 1 might leave every stroke as it was, and the check that an edit changes
    // the drawing would then fail.
    void ScaleAndUngroup(const ZemIOrvGroup_var& dissolved) const
    {
        dissolved->SetScale(2);
        ZemIOrvGroupManager_var(sheet.view)->Ungroup(dissolved);
    }

    ZemIOrvStackingManager_var PumpStack() const { return MainPointOf(pump.right); }

    static void Redraw(const ZemBaseUnknown_var& object) { ZemTamVisuEventsToolbox::DispatchModify(object); }
    // Gives the route a single free point at (80, 0) in place of those it had.
    static void Bend(const ZemIOrvRouteDescription_var& route) { route->UpdateFreePoints({{80, 0}}); }
    static void Smooth(const ZemIOrvRouteDescription_var& route)
    {
        route->SetVisuRepresentation(OrvVisuRepresentation::Bezier);
    }
    static void Widen(const ZemIOrvStretchSymbol_var& symbol) { symbol->Stretch(symbol->OrvRightArea, 6); }

    // The clipboard lives only for this call, so copy and paste both fall into the one step that
    // the edit runs in, and rows of the table share no content.
    static void Paste(const ZemBaseUnknown_var& object, const ZemBaseUnknown_var& target)
    {
        ZemHost::Clipboard clipboard;
        clipboard.Copy({object});
        clipboard.Paste(target);
    }

    // These three are initialised in this order after the plant and before the body of the
    // constructor, which already uses all of them.
    ZemIOrvSymbol_var vessel = PlaceVessel();
    ZemIOrvSymbol_var node = ZemHost::PlaceSymbol(sheet.view, nullptr, {-70, -60});
    ZemBaseUnknown_var frame = ZemHost::CreateRectangle(sheet.document, {-70, -20}, 12, 6);
};

// One row of the table below: a name for the trace and the edit itself. A plain function pointer
// is enough because the lambdas capture nothing and get the workshop passed in. A new row must
// change at least one stroke on the screen, undo completely and leave no report, since
// ExpectToBeFollowed checks all three.
struct Edit {
    const char* name;
    void (*apply)(Workshop&);
};

// clang-format off
const Edit kEdits[] = {
    {"move",               [](Workshop& w) { w.pump->SetPosition({-20, 15}); }},
    {"turn",               [](Workshop& w) { w.lower->SetAngle(90); }},
    {"flip",               [](Workshop& w) { w.pump->Flip(); }},
    {"stretch",            [](Workshop& w) { w.Widen(w.vessel); }},
    {"stretch by scaling", [](Workshop& w) { w.Widen(w.pump.symbol); }},
    {"stretch a member",   [](Workshop& w) { w.Widen(w.spare.symbol); }},
    {"resize a node",      [](Workshop& w) { w.node->SetWidth(20); }},
    {"change the look",    [](Workshop& w) { w.ShowAlternative(); }},
    {"move a port",        [](Workshop& w) { w.pump.right->SetPosition({10, 3}); }},
    {"mark a port",        [](Workshop& w) { w.lower.right->SetVisuType(OrvPortCircle); }},
    {"move a point",       [](Workshop& w) { w.MoveConnectionPoint(); }},
    {"join two ports",     [](Workshop& w) { w.lower.right->Connect(ZemHost::PortsOf(w.vessel).First()); }},
    {"move a free end",    [](Workshop& w) { w.loose->SetExtremityBPosition(95, 70); }},
    {"connect",            [](Workshop& w) { w.loose->ConnectExtremityB(w.upper.right); }},
    {"disconnect",         [](Workshop& w) { w.MoveFreedEnd(); }},
    {"bend a route",       [](Workshop& w) { w.Bend(w.loose); }},
    {"smooth a route",     [](Workshop& w) { w.Smooth(w.upperPipe); }},
    {"change the gaps",    [](Workshop& w) { w.ShowBridges(); }},
    {"slide a valve",      [](Workshop& w) { w.valve->SetOffsetCollinear(7); }},
    {"anchor a valve",     [](Workshop& w) { w.AnchorValve(); }},
    {"turn a valve",       [](Workshop& w) { ZemIOrvSymbol_var(w.valve)->SetAngle(30); }},
    {"flip a valve",       [](Workshop& w) { ZemIOrvSymbol_var(w.valve)->Flip(); }},
    {"transfer a valve",   [](Workshop& w) { w.TransferValve(); }},
    {"scale the group",    [](Workshop& w) { w.group->SetScale(2); }},
    {"move a member",      [](Workshop& w) { w.spare->SetPosition({-30, 10}); }},
    {"group",              [](Workshop& w) { Group(w.sheet, {w.upper.symbol, w.frame})->SetScale(2); }},
    {"ungroup",            [](Workshop& w) { w.ScaleAndUngroup(w.group); }},
    {"nest and ungroup",   [](Workshop& w) { w.ScaleAndUngroup(Group(w.sheet, {w.group, w.frame})); }},
    {"add a symbol",       [](Workshop& w) { TwoPortSymbol{w.sheet, {0, -90}}; }},
    {"add a route",        [](Workshop& w) { AddRoute(w.sheet, w.upper.right, w.lower.right); }},
    {"unstack",            [](Workshop& w) { w.PumpStack()->SetStack(0); }},
    {"move a stack ahead", [](Workshop& w) { w.PumpStack()->SetStackingDistance(12); }},
    {"add to a stack",     [](Workshop& w) { AddRoute(w.sheet, w.pump.right, w.other.right); }},
    {"add a label",        [](Workshop& w) { AddLabel(w.sheet, w.lower.symbol, "Tank", {}); }},
    {"add a port",         [](Workshop& w) { ZemHost::AddPort(w.lower.symbol, {0, 5}, kUp, OrvPortCircle); }},
    {"add a valve",        [](Workshop& w) { AddSymbolOnRoute(w.sheet, w.smoothed); }},
    {"delete a symbol",    [](Workshop& w) { ZemHost::Delete({w.pump.symbol}); }},
    {"delete a member",    [](Workshop& w) { ZemHost::Delete({w.spare.symbol}); }},
    {"delete the group",   [](Workshop& w) { ZemHost::Delete({w.group}); }},
    {"delete a port",      [](Workshop& w) { ZemHost::Delete({w.pump.right}); }},
    {"delete a route",     [](Workshop& w) { ZemHost::Delete({w.upperPipe}); }},
    {"delete the rest",    [](Workshop& w) { ZemHost::Delete({w.valve, w.label, w.frame}); }},
    {"paste a symbol",     [](Workshop& w) { w.Paste(w.pump.symbol, w.sheet.view); }},
    {"paste the group",    [](Workshop& w) { w.Paste(w.group, w.sheet.view); }},
    {"paste a port",       [](Workshop& w) { w.Paste(w.pump.right, w.other.symbol); }},
    {"paste a shape",      [](Workshop& w) { w.Paste(w.frame, w.lower.symbol); }},
    {"clone a symbol",     [](Workshop& w) { ZemOrvCloningServices::CloneSymbol(w.pump.symbol, w.sheet.view); }},
    {"clone a route",      [](Workshop& w) { ZemOrvCloningServices::CloneRoute(w.loose, w.sheet.view); }},
    {"zoom",               [](Workshop& w) { ZemIRekViewPositioning_var(w.sheet.view)->SetScale(3); }},
};
// clang-format on

/// Whether drawings that were made before a change show afterwards what new ones show.
template <class Change>
bool IsFollowed(const ZemBaseUnknown_var& view, Change change)
{
    // Both drawings must exist before the change runs; made later, they would be new ones
    // themselves and the comparison would prove nothing.
    Drawing screen{view}, print{view, ZemDisplay::Print};
    change();
    // The old drawings are read before the new ones are made, so nothing that happens while a new
    // one is built can count in their favour.
    const std::array followed{StrokesOf(screen, view), StrokesOf(print, view)};
    return followed == std::array{StrokesOf(Drawing{view}, view), StrokesOf(Drawing{view, ZemDisplay::Print}, view)};
}

// Takes one edit through its whole life on a workshop of its own, so that no row depends on what
// another has left behind.
void ExpectToBeFollowed(const Edit& edit, const SheetOptions& options)
{
    SCOPED_TRACE(edit.name);
    Workshop shop{options};
    const Sheet& sheet = shop.sheet;
    const Strokes before = StrokesOf(Drawing{sheet.view}, sheet.view);

    // Each IsFollowed makes fresh drawings of the state at that moment. The undo below is
    // therefore followed by drawings made of the edited view, and the redo by drawings made of the
    // restored one.
    EXPECT_TRUE(IsFollowed(sheet.view, [&] { sheet.Step([&] { edit.apply(shop); }); }));
    // Guards against an edit without effect, for which old and new drawings would agree trivially.
    EXPECT_FALSE(StrokesOf(Drawing{sheet.view}, sheet.view) == before);
    EXPECT_TRUE(IsFollowed(sheet.view, [&] { sheet.Undo(); }));
    // Following the undo is not enough: old and new drawings could agree on a wrong state, so the
    // strokes are also compared with those from before the edit.
    EXPECT_TRUE(StrokesOf(Drawing{sheet.view}, sheet.view) == before);
    EXPECT_TRUE(IsFollowed(sheet.view, [&] { sheet.Redo(); }));
    EXPECT_TRUE(IsFollowed(sheet.view, [&] { shop.EvaluateGaps(); }));
    // A report raised anywhere on the way fails the edit even where all strokes agree.
    EXPECT_EQ(shop.sheet.reports.Take(), Reports::List{});
}

TEST(LiveDrawing, EqualsANewOneAfterEachEditAndItsUndoAndRedo)
{
    for (const Edit& edit : kEdits) ExpectToBeFollowed(edit, {});
}

TEST(LiveDrawing, AlsoFollowsInAScaledViewOfOldData)
{
    for (const Edit& edit : kEdits) ExpectToBeFollowed(edit, {.scale = 2, .version = 1});
}

// The upgrade rebuilds the routes of the view without a move of anything they end on.
TEST(LiveDrawing, FollowsTheUpgradeOfAnOldViewAndTheEditsAfterIt)
{
    // Two kinds of upgrade at two scales make four runs, each on a new workshop, since an upgraded
    // view could not serve for the other kind.
    for (const bool withConstraints : {true, false}) {
        for (const double scale : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << (withConstraints ? "with constraints" : "in full") << " at " << scale);
            Workshop shop{{.scale = scale, .version = 1}};
            const Sheet& sheet = shop.sheet;
            const Strokes before = StrokesOf(Drawing{sheet.view}, sheet.view);
            // Hands the result of the upgrade on to the step that runs it.
            const auto upgrade = [&] {
                return withConstraints ? ZemOrvRoutingToolbox::UpgradeToAutomaticRoutesWithConstraints(sheet.root)
                                       : ZemOrvRoutingToolbox::UpgradeToFullAutomaticRoutes(sheet.root);
            };

            EXPECT_TRUE(IsFollowed(sheet.view, [&] { sheet.Step(upgrade); }));
            EXPECT_FALSE(StrokesOf(Drawing{sheet.view}, sheet.view) == before);
            EXPECT_TRUE(IsFollowed(sheet.view, [&] { sheet.Undo(); }));
            EXPECT_TRUE(StrokesOf(Drawing{sheet.view}, sheet.view) == before);
            EXPECT_TRUE(IsFollowed(sheet.view, [&] { sheet.Redo(); }));
            EXPECT_TRUE(IsFollowed(sheet.view, [&] { shop.EvaluateGaps(); }));
            // After the upgrade has been redone, the same move as in the first row of the table
            // shows that drawings also follow the routes in their rebuilt form.
            EXPECT_TRUE(IsFollowed(sheet.view, [&] { sheet.Step([&] { shop.pump->SetPosition({-20, 15}); }); }));
            EXPECT_EQ(shop.sheet.reports.Take(), Reports::List{});
        }
    }
}

/// Symbols of a sheet that show what other features hold: the alternative representation of a symbol in another view
/// of the document, of a reference in another document, and the metadata of a graph node there.
struct Borrowers {
    // Runs once all symbols are placed. The node gets its size only here, after `showsNode` was
    // placed on its metadata.
    Borrowers()
    {
        ZemIOrvAlternativeRepresentationSet_var(showsOtherView)->SetCurrentRepresentation(AlternativeOf(lender));
        ZemIOrvAlternativeRepresentationSet_var(showsCatalog)->SetCurrentRepresentation(AlternativeOf(reference));
        node->SetWidth(30);
        node->SetHeight(4);
    }

    ZemIOrvAlternativeRepresentationSet_var WithAlternative(const ZemIContainer_var& document) const
    {
        const ZemIOrvAlternativeRepresentationSet_var holder = ZemHost::CreateBoxReference(document, 10, 6);
        ZemHost::AddShape(holder->CreateAlternativeRepresentation(), ZemHost::CreateLine(document, {0, 0}, {0, 20}));
        return holder;
    }

    // Takes a placed symbol as well as a reference, as both convert to the set. The holder must
    // have an alternative, which WithAlternative sees to.
    static ZemBaseUnknown_var AlternativeOf(const ZemIOrvAlternativeRepresentationSet_var& holder)
    {
        return holder->GetAlternativeRepresentations().First();
    }

    // Each call makes a new reference without an alternative, so the box is what remains to be
    // shown when the borrowed representation goes.
    ZemIOrvSymbol_var Plain(Point position) const
    {
        return ZemHost::PlaceSymbol(sheet.view, ZemHost::CreateBoxReference(sheet.document, 10, 6), position);
    }

    // The order of the members matters: each initialiser uses members above it, such as the sheet
    // for the views and the catalog for `reference` and `node`. Destruction runs the other way
    // round, so the handles are released before the sheets they point into.
    Sheet sheet;
    ZemBaseUnknown_var otherView = ZemHost::CreateView(sheet.document);
    ZemIOrvSymbol_var lender = ZemHost::PlaceSymbol(otherView, WithAlternative(sheet.document), {0, 0});
    ZemIOrvSymbol_var showsOtherView = Plain({0, 0});
    // Optional so that a test can close this second document by a reset while the sheet and its
    // symbols live on.
    std::optional<Sheet> catalog{std::in_place};
    ZemIOrvAlternativeRepresentationSet_var reference = WithAlternative(catalog->document);
    ZemIOrvSymbol_var showsCatalog = Plain({40, 0});
    ZemIOrvSymbol_var node = ZemHost::PlaceSymbol(catalog->view, nullptr, {0, 0});
    // Placed in the sheet, but on metadata owned by the node in the catalog, so closing the
    // catalog takes away what it shows.
    ZemIOrvSymbol_var showsNode =
        ZemHost::PlaceSymbol(sheet.view, ZemIOrvApplicativeDataOwner_var(node)->GetApplicativeMetadata(), {80, 0});
};

// What a symbol shows may go without the symbol being edited: the drawing must then show its own representation.
TEST(LiveDrawing, FollowsWhatASymbolShowsFromElsewhereAsThatGoes)
{
    const struct {
        const char* name;
        void (*apply)(Borrowers&);
    } edits[] = {
        {"delete the symbol of the other view", [](Borrowers& b) { ZemHost::Delete({b.lender}); }},
        {"delete the other view", [](Borrowers& b) { ZemHost::Delete({ZemHost::RootOf(b.otherView)}); }},
        {"close the other document",
         [](Borrowers& b) {
             // The handles into the catalog are let go before the document is closed, so that they
             // do not hold on to its objects. `showsCatalog` and `showsNode` stay, since they
             // belong to the sheet.
             b.reference = nullptr;
             b.node = nullptr;
             b.catalog.reset();
         }},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.name);
        Borrowers borrowers;
        Sheet& sheet = borrowers.sheet;
        const Strokes before = StrokesOf(Drawing{sheet.view}, sheet.view);
        EXPECT_TRUE(IsFollowed(sheet.view, [&] { sheet.Step([&] { edit.apply(borrowers); }); }));
        EXPECT_FALSE(StrokesOf(Drawing{sheet.view}, sheet.view) == before);
        // The strokes are not compared with `before` here, unlike for the edits of the workshop:
        // undoing a step of the sheet does not refill `catalog` once it has been reset.
        EXPECT_TRUE(IsFollowed(sheet.view, [&] { sheet.Undo(); }));
        EXPECT_TRUE(IsFollowed(sheet.view, [&] { sheet.Redo(); }));
        EXPECT_EQ(sheet.reports.Take(), Reports::List{});
    }
}

// Drawings made of an empty view, before anything they show exists, through edits repeated, refused or out of order.
TEST(LiveDrawing, MadeOfAnEmptyViewFollowsEditsRepeatedOrRefused)
{
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        Sheet sheet{{.scale = scale}};
        // These two are kept through the whole run, from the empty view to the last redo, so
        // anything missed in one step would still show in a later comparison.
        Drawing screen{sheet.view}, print{sheet.view, ZemDisplay::Print};
        const auto isFollowed = [&] {
            return StrokesOf(screen, sheet.view) == StrokesOf(Drawing{sheet.view}, sheet.view) &&
                   StrokesOf(print, sheet.view) == StrokesOf(Drawing{sheet.view, ZemDisplay::Print}, sheet.view);
        };
        // Passes on what the edit returns, so that a step can yield new symbols and routes as well
        // as result codes.
        const auto step = [&](auto edit) { return sheet.Step(edit); };
        const auto evaluate = [&] { ZemOrvRoutingServices::EvaluateGaps(sheet.root, true, true, true); };
        ZemHost::Clipboard clipboard;
        const ZemIOrvGroupManager_var groups = sheet.view;

        // With nothing done yet, both must return false; Redo is only tried because Undo has
        // returned false.
        EXPECT_FALSE(sheet.Undo() || sheet.Redo());
        evaluate();
        // The clipboard is still empty, so pasting must give an empty list and not fail.
        EXPECT_EQ(clipboard.Paste(sheet.view).Size(), 0);
        EXPECT_TRUE(isFollowed());

        const TwoPortSymbol a = step([&] { return TwoPortSymbol{sheet, {0, 0}}; });
        const TwoPortSymbol b = step([&] { return TwoPortSymbol{sheet, {100, 0}}; });
        step([&] { BuildRoute(sheet, a.right, b.left); });
        // Both ends are on the same port, a borderline case that has to be drawn and later deleted
        // like other routes.
        const ZemIOrvRoute_var toItself = step([&] { return BuildRoute(sheet, a.left, a.left); });
        const ZemIOrvRoute_var loose = step([&] { return DrawRoute(sheet, {{50, -50}, {50, 50}}); });
        step(evaluate);
        EXPECT_TRUE(isFollowed());

        step([&] { ZemHost::Delete({loose}); });
        // The second delete of the same route is refused, and the three reports it leaves are
        // expected in exactly this order.
        EXPECT_EQ(step([&] { return ZemTamDelete(loose); }), E_UNEXPECTED);
        EXPECT_EQ(sheet.reports.Take(), (Reports::List{kNullHandle, kNullHandle, kFalseCondition}));
        EXPECT_TRUE(sheet.Undo());
        // Follows an undo, so this new step drops what could have been redone, which the refused
        // Redo below confirms. Move and evaluation share one step and are undone together.
        step([&] {
            b->SetPosition({100, -10});
            evaluate();
        });
        EXPECT_FALSE(sheet.Redo());
        EXPECT_TRUE(isFollowed());

        clipboard.Copy({b.symbol});
        step([&] { clipboard.Paste(sheet.view); });
        // Pasting again from the same copy must work, as the first paste does not use up the
        // content.
        step([&] { clipboard.Paste(sheet.view); });
        const ZemBaseUnknown_var group = step([&] { return groups->CreateGroup({a.symbol}); });
        step([&] { groups->Ungroup(group); });
        // A group that is already dissolved and a symbol that is no group both give S_FALSE, which
        // is a success code: nothing was done, but nothing failed.
        EXPECT_EQ(step([&] { return groups->Ungroup(group); }), S_FALSE);
        EXPECT_EQ(step([&] { return groups->Ungroup(b.symbol); }), S_FALSE);
        step([&] { a->SetPosition({0, 30}); });
        step([&] { ZemHost::Delete({toItself}); });
        EXPECT_TRUE(isFollowed());

        // Goes back until Undo returns false, and the loop after it forward again in the same way.
        // The drawings are compared at both ends, not after each single step.
        while (sheet.Undo()) {
        }
        EXPECT_TRUE(isFollowed());
        while (sheet.Redo()) {
        }
        EXPECT_TRUE(isFollowed());
    }
}

// Those told of a grouping or an ungrouping may delete the last member before it is moved, which refuses the edit
// half-way, or delete it later: the drawings show the members where the edit has left them, and not the deleted one.
TEST(LiveDrawing, FollowsAGroupingOrUngroupingWhoseMemberThoseToldOfItDelete)
{
    const struct {
        const char* name;
        bool isUngrouping;
    } edits[] = {{"group", false}, {"ungroup", true}};
    for (const auto& row : edits) {
        const bool isUngrouping = row.isUngrouping;
        // Whether the edit was made, and how many times those told were told, with the member deleted when told for
        // the time `deleteAt`.
        const auto edit = [&](int deleteAt, int& told) {
            // Every call starts from its own sheet, since a run may leave the edit half done and a
            // member deleted.
            Sheet sheet;
            const TwoPortSymbol kept{sheet, {0, 0}}, deleted{sheet, {100, 0}};
            ZemIOrvGroup_var group;
            if (isUngrouping) {
                // The group is made and scaled before anyone subscribes, so these two steps do not
                // count as tellings of the edit under test.
                group = sheet.Step([&] { return Group(sheet, {kept.symbol, deleted.symbol}); });
                sheet.Step([&] { group->SetScale(2); });
            }
            Drawing screen{sheet.view}, print{sheet.view, ZemDisplay::Print};
            // The count goes up before it is compared, so a `deleteAt` of 0 never matches and
            // nothing is deleted. Tellings caused by the deletion itself raise the count further
            // past `deleteAt`, so the member is deleted only once. The subscription has to stay in
            // a variable to last through the edit.
            const auto subscription = ZemIModelEvents_var(sheet.root)->GetDispatcher().Subscribe([&](const auto&) {
                if (++told == deleteAt) ZemHost::Delete({deleted.symbol});
            });
            // Both returns must be of type bool for the lambda to have one return type, hence the
            // explicit conversion of the group, which is null when grouping was refused.
            const bool isMade = sheet.Step([&] {
                if (isUngrouping) return SUCCEEDED(ZemIOrvGroupManager_var(sheet.view)->Ungroup(group));
                return bool{Group(sheet, {kept.symbol, deleted.symbol})};
            });
            // Compared whether the edit was made or refused, as the drawings have to be right in
            // both cases.
            EXPECT_EQ(StrokesOf(screen, sheet.view), StrokesOf(Drawing{sheet.view}, sheet.view)) << deleteAt;
            EXPECT_EQ(StrokesOf(print, sheet.view), StrokesOf(Drawing{sheet.view, ZemDisplay::Print}, sheet.view));
            // Deleting a member in the middle of an edit may well be reported, so the reports are
            // taken here without a check.
            sheet.reports.Take();
            return isMade;
        };
        SCOPED_TRACE(row.name);
        int tellings = 0;
        // A first run without a deletion counts the tellings. It must succeed, or the count would
        // be no measure for the runs below.
        ASSERT_TRUE(edit(0, tellings));
        bool isAnyRefused = false;
        // Deletes at each telling in turn: with 3 tellings, the runs delete at 1, 2 and 3, each
        // with `told` back at 0. The call stands to the left of the `||`, so it still runs after a
        // refusal has been found.
        for (int deleteAt = 1, told = 0; deleteAt <= tellings; ++deleteAt, told = 0)
            isAnyRefused = !edit(deleteAt, told) || isAnyRefused;
        // Without at least one refusal, the runs would not have reached the half-way case that
        // this test is about.
        EXPECT_TRUE(isAnyRefused) << "no edit was refused half-way";
    }
}

} // namespace

namespace {

// What the view keeps of its symbols and routes changes its layout once many go or come in one edit: of these 116
// routes, which hold a place each among the routes that routers avoid, all take new places once more than 16 are
// vacant; of the 90 symbols, the obstacles that routers share take their empty slots out once more than 8 are, and
// widen all boxes again once more than 22 come back. A drawing made before such edits shows afterwards what a new one
// shows, and so after the gaps are evaluated and after a route is built among them.
TEST(LiveDrawing, FollowsEditsOfManyAtOnceAroundTheCountsWhereTheViewKeepsItsListsOtherwise)
{
    const Sheet sheet;
    const ZemBaseUnknown_var reference = TwoPortReference(sheet);
    std::vector<ZemIOrvSymbol_var> symbols;
    // Ten symbols to a row, 60 apart, with rows 30 apart. The division by 10 is one of integers:
    // index 23 gives column 3 and row 2, so (180, 60).
    const auto spotOf = [](std::size_t index) { return Point{(index % 10) * 60.0, (index / 10) * 30.0}; };
    for (std::size_t index = 0; index < 90; ++index)
        symbols.push_back(ZemHost::PlaceSymbol(sheet.view, reference, spotOf(index)));
    // Between the columns of symbols, and then from one symbol to the next but one row above it.
    Objects routes;
    // Eight parallel routes beside each of the ten columns, 1 apart: index 37 gives 7 * 60 + 26 +
    // 3 = 449. They run from -20 to 290 and so pass all nine rows, which lie between 0 and 240.
    for (int index = 0; index < 80; ++index) {
        const double x = (index % 10) * 60.0 + 26 + index / 10;
        routes.Append(DrawRoute(sheet, {{x, -20}, {x, 290}}, OrvVisuMode::Automatic));
    }
    // Rows 0, 2, 4 and 6 with nine symbols each give 36 routes, which with the 80 above make 116.
    // The last column is left out because adding 11 there would wrap round: 9 would lead to 20, in
    // the first column two rows up.
    for (std::size_t index = 0; index < 70; ++index)
        if (index % 10 != 9 && (index / 10) % 2 == 0)
            routes.Append(BuildRoute(sheet, ZemHost::PortsOf(symbols[index]).Last(),
                                     ZemHost::PortsOf(symbols[index + 11]).First()));
    // A failed assertion leaves only this lambda, which has to return nothing for ASSERT_EQ to
    // compile.
    const auto evaluate = [&] { ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(sheet.root, true, true, true), S_OK); };
    evaluate();
    Drawing screen{sheet.view};
    // Compares three times: right after the edit, after the gaps are evaluated, and with one more
    // route built.
    const auto expectFollowed = [&](const std::string& edit) {
        EXPECT_EQ(StrokesOf(screen, sheet.view), StrokesOf(Drawing{sheet.view}, sheet.view)) << edit;
        evaluate();
        EXPECT_EQ(StrokesOf(screen, sheet.view), StrokesOf(Drawing{sheet.view}, sheet.view)) << edit << ", gaps";
        // Symbols 40 and 89 are outside the ranges deleted or moved below, which end at 25, so
        // their ports are there in every round.
        sheet.Step(
            [&] { BuildRoute(sheet, ZemHost::PortsOf(symbols[40]).Last(), ZemHost::PortsOf(symbols[89]).First()); });
        EXPECT_EQ(StrokesOf(screen, sheet.view), StrokesOf(Drawing{sheet.view}, sheet.view)) << edit << ", built";
        // Takes back the route built here, so that the next undo of the caller meets the edit
        // itself.
        sheet.Undo();
    };
    // 16 is the last count that should leave the places alone, 17 the first beyond it. The range
    // starts at 8 and ends at 25 at most, so it stays within the 80 straight routes.
    for (const int count : {16, 17, 18}) {
        sheet.Step([&] { ZemHost::Delete(Objects(routes.begin() + 8, routes.begin() + 8 + count)); });
        expectFollowed(std::to_string(count) + " routes deleted");
        sheet.Undo();
        expectFollowed(std::to_string(count) + " routes brought back");
    }
    // Pairs on either side of the two limits, 8 and 22. Up to symbols 3 to 25 are deleted, among
    // them ends of built routes, such as the one from symbol 3 to symbol 14.
    for (const std::size_t count : {8u, 9u, 22u, 23u}) {
        Objects gone;
        for (std::size_t next = 3; next < 3 + count; ++next) gone.Append(symbols[next]);
        sheet.Step([&] { ZemHost::Delete(gone); });
        expectFollowed(std::to_string(count) + " symbols deleted");
        sheet.Undo();
        expectFollowed(std::to_string(count) + " symbols brought back");
        sheet.Step([&] {
            // The positions are worked out from the grid, not from where the symbols are: symbol 1
            // goes from (60, 0) to (62, -3). The handles are used again after the undo has brought
            // deleted symbols back.
            for (std::size_t next = 0; next < count; ++next)
                symbols[next]->SetPosition(spotOf(next) + ZemMathVector2D{2, -3});
        });
        expectFollowed(std::to_string(count) + " symbols moved");
        // Puts the grid back, so that the next count starts from the same layout.
        sheet.Undo();
    }
}

} // namespace
