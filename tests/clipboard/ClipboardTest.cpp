/*
 * Checks that copying, cutting, pasting, duplicating and cloning give complete and independent
 * copies, and that a refused operation leaves the target document as it was. A selection goes
 * through `Copy` or `Cut` into a clipboard and through `Paste` to a target, while `Duplicate` and
 * the cloning services give copies in one call. Tests compare a text dump taken before an
 * operation with one taken after it, after a refusal or after an undo. `HasSoundLinks` looks at
 * the links as well, and the report log is read to tell expected errors from silence.
 */
#include "ZemHostClipboard.h"
#include "ZemHostFigure.h"
#include "ZemHostShapes.h"
#include "ZemHostSymbols.h"
#include "ZemIAlias.h"
#include "ZemIAnnSet.h"
#include "ZemIModelEvents.h"
#include "ZemIOrvApplicativeDataOwner.h"
#include "ZemIOrvApplicativeMetadata.h"
#include "ZemIOrvRepresentationFactory.h"
#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvSymbolAccess.h"
#include "ZemIOrvSymbolReferenceAccess.h"
#include "ZemIOrvSymbolReferenceSet.h"
#include "ZemIParmPublisher.h"
#include "ZemITamCCPPastedComponent.h"
#include "ZemObjectCCP.h"
#include "ZemOrvCloningServices.h"
#include "ZemOrvComponentCCPAdapter.h"
#include "ZemOrvRoutingServices.h"
#include "ZemPathElement.h"
#include "ZemRegistration.h"
#include "ZemStartUp.h"
#include "support/EventLog.h"
#include "support/Groups.h"
#include "support/Integrity.h"
#include "support/Ports.h"
#include "support/Product.h"
#include "support/Routes.h"

namespace {

using ZemHost::Clipboard;

ZemBaseUnknown_var MainOf(const ZemBaseUnknown_var& component)
{
    return Stored(component, "compRepresentation").GetLink();
}

// Goes through the main representation, so it serves symbols and references alike. Link lists
// count from one, so this is the first shape.
ZemBaseUnknown_var ShapeOf(const ZemBaseUnknown_var& component)
{
    return Stored(MainOf(component), "geometries").GetLink(1);
}

/// Whether the events of a component reach that ancestor, which takes every feature between them to be active.
bool IsHeardBy(const ZemBaseUnknown_var& component, const ZemIModelEvents_var& ancestor)
{
    // The log must listen before the event is sent, or it would miss it.
    EventLog events{ancestor};
    ZemDispatch(ZemModify{component});
    return events.TakeAny();
}

bool RepresentsSomething(const ZemIOrvRepresentedObjectAccess_var& object)
{
    PLMIOmbVirtualObjectDescriptor_var descriptor;
    // Any other result means no, even a success code such as S_FALSE.
    return object->GetRepresentedObject(descriptor, nullptr) == S_OK;
}

using Lines = std::vector<std::string>;

/// The lines of `before` that `after` no longer holds.
Lines ChangedLines(const std::string& before, const std::string& after)
{
    // The line break added to the search keeps a line that has grown at its end from being found
    // as the start of the longer one. Lines that are new in `after`, or have merely moved, do not
    // show up here.
    std::istringstream in{before};
    Lines changed;
    for (std::string line; std::getline(in, line);)
        if (after.find(line + '\n') == std::string::npos) changed.push_back(line);
    return changed;
}

/// The line that a dump gives to a feature.
std::string LineOf(const std::string& dump, const ZemBaseUnknown_var& feature)
{
    std::ostringstream name;
    // The " in " after the name keeps a feature from matching another whose name starts the same:
    // X1 would otherwise also find the line of X12.
    name << feature << " in ";
    std::istringstream in{dump};
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(name.str())) return line;
    return {};
}

/// What a component holds beside its shapes and ports: its metadata, its one annotation and its one published
/// parameter.
struct Holdings {
    ZemBaseUnknown_var metadata;
    ZemBaseUnknown_var note;
    ZemBaseUnknown_var parameter;

    bool operator==(const Holdings&) const = default;
};

// A wrong number of annotations or parameters fails the test but does not stop it: null takes the
// place of a missing one, and the caller's comparisons go on from there.
Holdings HoldingsOf(const ZemBaseUnknown_var& component)
{
    Objects notes;
    Objects parameters;
    EXPECT_EQ(ZemIAnnSet_var(component)->GetAnnotations(notes), S_OK);
    ZemIParmPublisher_var(component)->VisitChildren([&](const ZemBaseUnknown_var& found) { parameters.Append(found); });
    EXPECT_EQ(std::pair(notes.Size(), parameters.Size()), std::pair(1, 1));
    return {ZemIOrvApplicativeDataOwner_var(component)->GetApplicativeMetadata(), notes.IsEmpty() ? nullptr : notes[1],
            parameters.IsEmpty() ? nullptr : parameters[1]};
}

// Accepts null, so that a copy without metadata makes an expectation fail instead of ending the
// run in a crash. `FatherOf` does the same.
ZemBaseUnknown_var OwnerOf(const ZemIOrvApplicativeMetadata_var& metadata)
{
    return metadata ? metadata->GetApplicativeDataOwner() : nullptr;
}

ZemBaseUnknown_var FatherOf(const ZemISpecObject_var& feature)
{
    return feature ? feature->GetFather() : nullptr;
}

/// Two symbols joined by a route, a group, a shape of the view, and a catalog whose reference has two representations.
struct Diagram : testing::Test, Sheet {
    Diagram()
    {
        // The members exist by now, so the reference and the shape can be given their places in
        // the catalog and under the root.
        catalog->AddSymbolReference(reference);
        ZemHost::AddShape(root, shape);
    }

    ZemBaseUnknown_var CopyAndPaste(const ZemBaseUnknown_var& object, const ZemBaseUnknown_var& target)
    {
        // A null result means that the paste gave nothing. A refused copy is a failure in its own
        // right, even in tests that expect the paste to fail.
        EXPECT_TRUE(clipboard.Copy({object}));
        const Objects pasted = clipboard.Paste(target);
        return pasted.IsEmpty() ? nullptr : pasted.First();
    }

    // The order of these members matters, since initialisers use those above them: the route needs
    // `pump` and `tank`, the group needs `member`, and the alternative needs `reference`.
    const TwoPortSymbol pump{*this, {0, 0}}, tank{*this, {80, 30}}, member{*this, {0, 100}};
    const ZemIOrvRoute_var route = BuildRoute(*this, pump.right, tank.left);
    const ZemBaseUnknown_var group = Group(*this, {member.symbol, TwoPortSymbol{*this, {50, 100}}.symbol});
    const ZemBaseUnknown_var shape = ZemHost::CreateRectangle(document, {5, 5}, 2, 2);
    const ZemIOrvSymbolReferenceSet_var catalog = NewFeature("OrvSymbolRefManager");
    const ZemBaseUnknown_var reference = TwoPortReference(*this);
    const ZemBaseUnknown_var alternative =
        ZemIOrvRepresentationFactory_var(reference)->CreateComplementaryRepresentation();
    const ZemBaseUnknown_var otherView = ZemHost::CreateView(document); ///< Another view of the document.
    Clipboard clipboard;
};

using Pasting = Diagram;
using Cloning = Diagram;

// Together with the tie registered below, this gives the tests a type of their own whose pasting
// runs through `NoteCutAndPastable`.
const ZemStartUp kNote{"PastedNote", "GolText", {}};

/// An application's own use of the adapter.
class NoteCutAndPastable final : public ZemOrvComponentCCPAdapter {
    // Puts the copy among the texts of the target, which is where the test looks for it.
    HRESULT AggregateInTarget(const ZemBaseUnknown_var& target, const ZemBaseUnknown_Associations&) override
    {
        return ZemHost::AddText(target, this);
    }

    // Fails on purpose: the paste must succeed all the same and just report it.
    HRESULT DoPostProcessUpdate(const ZemBaseUnknown_Associations&, const ZemFormat*, const Objects*, int) override
    {
        return E_FAIL;
    }
};

} // namespace

ZEM_REGISTER_TIE(NoteCutAndPastable, ZemICutAndPastable, CodeExtension, "PastedNote");

TEST_F(Pasting, PutsAnActiveCopyAtTheEndOfItsOwnersListAndChangesNothingElse)
{
    // Leads from the view down to a shape of the tank. Pasting on it must put the copy beside that
    // shape, in the tank's main representation.
    const auto pathToShape =
        ZemMake<ZemPathElement>(ZemPathElement{view, root, tank.symbol, MainOf(tank.symbol), ShapeOf(tank.symbol)});
    // The target need not be the owner. A symbol pasted on a symbol goes to the root that holds
    // both, a port pasted on a port goes to the symbol of that port, and a shape pasted on a
    // reference goes to its main representation.
    const struct {
        ZemBaseUnknown_var source, target, owner;
        const char* list;
    } cases[] = {
        {pump.symbol, view, root, "SymbolList"},
        {pump.symbol, tank.symbol, root, "SymbolList"},
        {pump.right, tank.symbol, tank.symbol, "portsList"},
        {pump.right, tank.left, tank.symbol, "portsList"},
        {pump.right, reference, reference, "portsList"},
        {shape, view, root, "geometries"},
        {shape, reference, MainOf(reference), "geometries"},
        {shape, ShapeOf(reference), MainOf(reference), "geometries"},
        {shape, pathToShape, MainOf(tank.symbol), "geometries"},
        {alternative, reference, reference, "compComplementaryRepresentation"},
        {group, view, root, "GroupList"},
        {group, group, root, "GroupList"},
        {reference, catalog, catalog, "SymbolRefList"},
        {pump.symbol, otherView, ZemHost::RootOf(otherView), "SymbolList"},
        {group, otherView, ZemHost::RootOf(otherView), "GroupList"},
        {shape, otherView, ZemHost::RootOf(otherView), "geometries"},
    };
    for (const auto& [source, target, owner, list] : cases) {
        SCOPED_TRACE(testing::Message() << source << " on " << target);
        const std::string before = Dump();
        // `Step` makes the paste one undoable unit, so that a single `Undo` has to bring the
        // former dump back.
        const ZemBaseUnknown_var copy =
            Step([&, source = source, target = target] { return CopyAndPaste(source, target); });
        ASSERT_TRUE(copy && copy != source);
        EXPECT_STREQ(copy->IsA(), source->IsA());
        EXPECT_EQ(Stored(owner, list).GetLinks().Last(), copy);
        EXPECT_TRUE(IsHeardBy(copy, owner));
        // The owner's line alone may change, because its list has one more link. The lines of the
        // copy are new and do not count as changed.
        EXPECT_EQ(ChangedLines(before, Dump()), Lines{LineOf(before, owner)});
        EXPECT_TRUE(HasSoundLinks(*this));
        // The source port still has the route as its one connection, so the copy has neither taken
        // nor shared it.
        EXPECT_EQ(ConnectionsOf(pump.right), Objects{ZemIOrvRouteAccess_var(route)->GetExtremityA()});
        ASSERT_TRUE(Undo());
        EXPECT_EQ(Dump(), before);
    }
}

TEST_F(Pasting, ActivatesAllBelowTheCopyAlsoInAnotherDocument)
{
    Sheet other;
    const ZemBaseUnknown_var groupCopy = CopyAndPaste(group, other.view);
    // The group was made from `member` first, so the first object in its copy is the copy of
    // `member`.
    const ZemBaseUnknown_var memberCopy = Stored(groupCopy, "objects").GetLink(1);
    EXPECT_TRUE(IsHeardBy(ShapeOf(memberCopy), other.view));
    // Shapes and ports must follow the copied symbol: its second port has to stand in the other
    // view where the member's right port stands in this one.
    EXPECT_TRUE(Near(InView(ZemHost::PortsOf(memberCopy)[2]), InView(member.right)));

    const ZemIOrvSymbolReferenceSet_var otherCatalog = other.NewFeature("OrvSymbolRefManager");
    const ZemBaseUnknown_var referenceCopy = CopyAndPaste(reference, otherCatalog);
    // The catalog was empty, so the first reference to enter it becomes its default.
    EXPECT_EQ(otherCatalog->GetDefaultSymbolReference(), referenceCopy);
    EXPECT_TRUE(IsHeardBy(ShapeOf(referenceCopy), referenceCopy));
    EXPECT_TRUE(HasSoundLinks(other));
}

TEST_F(Pasting, AndCloningGiveEachCopyWhatTheSourceHoldsOfItsOwnAndCuttingTakesItAway)
{
    const ZemIOrvSymbol_var node = ZemHost::PlaceSymbol(view, nullptr, {0, -60});
    ASSERT_EQ(ZemIAnnSet_var(node)->AddAnnotation(ZemHost::CreateText(document, "N1", {0, 8}, 2).Get()), S_OK);
    const ZemIParmPublisher_var publisher = node;
    // The publisher names the container in which a parameter is to be made; `AppendElement` then
    // links the new feature to the node.
    ASSERT_EQ(publisher->AppendElement(ZemHost::CreateFeature(publisher->GetFactory(), "KnowledgeParameter")), S_OK);
    const Holdings held = HoldingsOf(node);
    Sheet other;
    // The copies are made inside the loop and not here, so each starts from a source that the
    // earlier ones might have disturbed, and `held` shows whether they did.
    const struct {
        const char* how;
        std::function<ZemBaseUnknown_var()> copy;
        const Sheet& sheet;
    } copies[] = {
        {"paste", [&] { return CopyAndPaste(node, view); }, *this},
        {"paste into another document", [&] { return CopyAndPaste(node, other.view); }, other},
        {"duplicate", [&] { return clipboard.Duplicate({node}).First(); }, *this},
        {"clone into another document", [&] { return ZemOrvCloningServices::CloneSymbol(node, other.view); }, other},
    };
    for (const auto& [how, copy, sheet] : copies) {
        SCOPED_TRACE(how);
        const ZemBaseUnknown_var made = copy();
        ASSERT_TRUE(made);
        // Each holding must be a new object that belongs to the copy, while the source keeps its
        // own. If the two shared one, cutting either would delete it for both, as the cut below
        // shows.
        const Holdings copied = HoldingsOf(made);
        EXPECT_TRUE(copied.metadata && copied.metadata != held.metadata);
        EXPECT_EQ(OwnerOf(copied.metadata), made);
        EXPECT_TRUE(copied.note && copied.note != held.note);
        // The annotation hangs under the copy's main representation, whereas the parameter is a
        // child of the copy itself.
        EXPECT_EQ(FatherOf(copied.note), MainOf(made));
        EXPECT_TRUE(copied.parameter && copied.parameter != held.parameter);
        EXPECT_EQ(FatherOf(copied.parameter), made);
        EXPECT_EQ(HoldingsOf(node), held);
        EXPECT_EQ(OwnerOf(held.metadata), node);
        EXPECT_TRUE(HasSoundLinks(sheet));
    }

    ASSERT_TRUE(Step([&] { return clipboard.Cut({node}); }));
    for (const ZemISpecObject_var gone : {held.metadata, held.note, held.parameter}) EXPECT_TRUE(gone->IsDeleted());
    EXPECT_TRUE(HasSoundLinks(*this));
    ASSERT_TRUE(Undo());
    // The undo must revive the very same objects, since `Holdings` compares handles and not
    // contents.
    EXPECT_EQ(HoldingsOf(node), held);
    EXPECT_EQ(OwnerOf(held.metadata), node);
}

TEST_F(Pasting, KeepsOnlyTheConnectionsWithinTheSelection)
{
    const TwoPortSymbol valve{*this, {-20, 0}};
    ZemIOrvPortAccess_var(valve.right)->Connect(pump.left);
    // Five names give two copies. The port comes with its symbol, the second mention of the pump
    // adds nothing, and the route is left out because the clipboard takes no routes.
    ASSERT_TRUE(clipboard.Copy({pump.left, pump.symbol, route, valve.symbol, pump.symbol}));

    const Objects pasted = clipboard.Paste(view);
    ASSERT_EQ(pasted.Size(), 2);
    const ZemList<ZemIOrvPort_var> pumpPorts = ZemHost::PortsOf(pasted[1]);
    // The connection between pump and valve is made anew between their copies. The pump's right
    // port led to the route, which was not copied, so its copy is free.
    EXPECT_EQ(ConnectionsOf(pumpPorts[1]), Objects{MainPointOf(ZemHost::PortsOf(pasted[2])[2])});
    EXPECT_EQ(ConnectionsOf(pumpPorts[2]), Objects{});
    EXPECT_TRUE(HasSoundLinks(*this));
}

TEST(PastingOldPorts, KeepsTheirConnectionsWithinTheSelectionInViewsOfEitherVersion)
{
    for (const int version : {1, 10}) {
        SCOPED_TRACE(version);
        Sheet source{{.version = version}};
        const TwoPortSymbol pump{source, {0, 0}}, valve{source, {-20, 0}};
        // The ports are turned into old ones before they are connected, so that the connection
        // between valve and pump is made by old ports on both sides.
        for (const TwoPortSymbol* symbol : {&pump, &valve})
            for (const ZemIOrvPortAccess_var port : (*symbol)->GetPorts()) MakeOldPort(port);
        ASSERT_EQ(ZemIOrvPortAccess_var(valve.right)->Connect(pump.left), S_OK);
        // The tank and this route stay out of the selection, so the copy of the pump's right port
        // must come out unconnected.
        AddRoute(source, pump.right, TwoPortSymbol{source, {80, 30}}.left);
        Clipboard clipboard;
        ASSERT_TRUE(clipboard.Copy({pump.symbol, valve.symbol}));

        // One clipboard serves both targets, so pasting must not use up its content.
        for (const int otherVersion : {1, 10}) {
            Sheet target{{.version = otherVersion}};
            const Objects pasted = target.Step([&] { return clipboard.Paste(target.view); });
            ASSERT_EQ(pasted.Size(), 2);
            const ZemList<ZemIOrvPort_var> pumpPorts = ZemHost::PortsOf(pasted[1]);
            const ZemList<ZemIOrvPort_var> valvePorts = ZemHost::PortsOf(pasted[2]);
            // Old ports are connected themselves, whereas the ports in the test above are
            // connected through their main points.
            EXPECT_EQ(ConnectionsOf(pumpPorts[1]), Objects{valvePorts[2]});
            EXPECT_EQ(ConnectionsOf(pumpPorts[2]), Objects{});
            // The copy remains an old port even in a view of version 10; pasting does not convert
            // it.
            EXPECT_EQ(Stored(pumpPorts[1], "version").GetInteger(), 1);
            EXPECT_TRUE(HasSoundLinks(target));
            // A route from a pasted port follows it.
            const ZemIOrvRoute_var route = AddRoute(target, {200, 0}, kRight, {300, 80}, kLeft);
            ASSERT_EQ(route->ConnectExtremityA(pumpPorts[2]), S_OK);
            ASSERT_EQ(ZemIOrvSymbol_var(pasted[1])->SetPosition({10, 20}), S_OK);
            EXPECT_TRUE(Near(PointsOf(route).First(), InView(pumpPorts[2])));
            // The right port lies 10 to the right of its symbol, so moving the symbol to (10, 20)
            // takes the port to (20, 20).
            EXPECT_TRUE(Near(InView(pumpPorts[2]), {20, 20}));
        }
        EXPECT_TRUE(HasSoundLinks(source));
    }
}

TEST_F(Pasting, WithoutATargetPutsEachCopyBesideItsSource)
{
    // The copies come in the order of the selection and go to different owners: the port to the
    // tank, the symbol to the root and the reference to the catalog.
    const Objects copies = clipboard.Duplicate({tank.left, pump.symbol, reference});
    ASSERT_EQ(copies.Size(), 3);
    EXPECT_EQ(ZemISpecObject_var(copies[1])->GetFather(), tank.symbol);
    EXPECT_EQ(ZemISpecObject_var(copies[2])->GetFather(), root);
    EXPECT_EQ(ZemISpecObject_var(copies[3])->GetFather(), catalog);
    EXPECT_TRUE(HasSoundLinks(*this));
}

TEST_F(Pasting, WithoutATargetCopiesEachObjectInItsOwnDocument)
{
    const Sheet other;
    const TwoPortSymbol foreign{other, {0, 0}};
    const Objects copies = clipboard.Duplicate({pump.symbol, foreign.symbol, tank.symbol});
    ASSERT_EQ(copies.Size(), 3);
    // The foreign symbol is second in the selection but its copy comes last: copies are grouped by
    // document, so pump and tank come first.
    EXPECT_EQ(ZemISpecObject_var(copies[1])->GetFather(), root);
    EXPECT_EQ(ZemISpecObject_var(copies[2])->GetFather(), root);
    EXPECT_EQ(ZemISpecObject_var(copies[3])->GetFather(), other.root);
    EXPECT_TRUE(HasSoundLinks(*this));
    EXPECT_TRUE(HasSoundLinks(other));
}

TEST_F(Pasting, LeavesNoTraceOfACopyThatFindsNoPlace)
{
    // Some targets are refused with a report and others in silence, and `isReported` fixes which.
    // A symbol on a group or a catalog is reported, as is a path that ends in a catalog.
    const struct {
        ZemBaseUnknown_var source, target;
        bool isReported;
    } cases[] = {
        {pump.symbol, group, true},
        {pump.symbol, catalog, true},
        {pump.right, shape, false},
        {alternative, MainOf(reference), false},
        {reference, pump.symbol, false},
        {group, reference, false},
        {shape, ZemMake<ZemPathElement>(ZemPathElement{catalog}), true},
    };
    const std::string before = Dump();
    for (const auto& [source, target, isReported] : cases) {
        SCOPED_TRACE(testing::Message() << source << " on " << target);
        EXPECT_FALSE(CopyAndPaste(source, target));
        EXPECT_EQ(reports.TakeAny(), isReported);
        // Whatever was made before the search for a place failed must be gone again.
        EXPECT_EQ(Dump(), before);
    }
}

TEST_F(Pasting, LeavesOutACopyThatTheViewWouldTakeBeyondTheLargestNumber)
{
    // Well within this view, but beyond the largest number in a view of scale 4.
    constexpr double kFar = 0.3 * std::numeric_limits<double>::max();
    const TwoPortSymbol far{*this, {kFar, 0}};
    const ZemBaseUnknown_var farGroup = Group(*this, {TwoPortSymbol{*this, {kFar, 50}}.symbol});
    // A group that stands at the origin, its members far to either side.
    const ZemBaseUnknown_var wideGroup =
        Group(*this, {TwoPortSymbol{*this, {-kFar, -50}}.symbol, TwoPortSymbol{*this, {kFar, -50}}.symbol});
    // The groups must exist in this view, or the refusals below would prove nothing about the
    // larger one.
    ASSERT_TRUE(farGroup && wideGroup);
    // Four times 0.3 of the largest double is 1.2 times that number, which no double can hold.
    Sheet larger{{.scale = 4}};
    const std::string before = larger.Dump();
    // The wide group's own position passes at any scale, so it takes a look at its members to
    // refuse it.
    for (const ZemBaseUnknown_var& source : {ZemBaseUnknown_var{far.symbol}, farGroup, wideGroup}) {
        SCOPED_TRACE(testing::Message() << source);
        EXPECT_FALSE(CopyAndPaste(source, larger.view));
        EXPECT_EQ(larger.reports.Take(), Reports::List{kFalseCondition});
        EXPECT_EQ(larger.Dump(), before);
    }
    // The same symbol pastes well into its own view: it is the scale of the other view that rules
    // it out.
    EXPECT_TRUE(CopyAndPaste(far.symbol, view));
}

TEST_F(Pasting, OfAGroupFailsUnderAManagerThatKeepsNoListOfGroups)
{
    // The added attribute makes the view itself, and not its root, the father of the picture. A
    // paste on the picture therefore looks for the list of groups in the wrong kind of holder.
    ZemISpecObject_var(view)
        ->AddAttribute(ZemAttributeName{"logo"}, ZemAttributeType::Child)
        .SetLink(NewFeature("GolPicture"));
    // Taken once the logo is in place, so that a difference can come from the paste alone.
    const std::string before = Dump();
    EXPECT_FALSE(CopyAndPaste(group, Stored(view, "logo").GetLink()));
    EXPECT_EQ(reports.Take(), Reports::List{kNullHandle});
    EXPECT_EQ(Dump(), before);
}

TEST_F(Pasting, SucceedsEvenIfThePostProcessingOfAnApplicationFails)
{
    const ZemBaseUnknown_var copy = CopyAndPaste(NewFeature("PastedNote"), root);
    EXPECT_EQ(Stored(root, "text").GetLinks(), Objects{copy});
    EXPECT_EQ(reports.Take(), Reports::List{": DoPostProcessUpdate FAILED"});

    // A copy that came with its father stays there.
    ASSERT_EQ(ZemHost::AddText(MainOf(tank.symbol), NewFeature("PastedNote")), S_OK);
    // The note arrives as part of the tank. `AggregateInTarget` must not run for it, or the note
    // would join the texts of a second owner; the root's list therefore still holds the first copy
    // alone. Its post-processing does run, as the single report shows.
    const ZemBaseUnknown_var tankCopy = CopyAndPaste(tank.symbol, view);
    EXPECT_EQ(Stored(MainOf(tankCopy), "text").GetLinks().Size(), 1);
    EXPECT_EQ(Stored(root, "text").GetLinks(), Objects{copy});
    EXPECT_EQ(reports.Take(), Reports::List{": DoPostProcessUpdate FAILED"});
}

TEST_F(Pasting, DoesNotDeleteAgainAReferenceThatItsCatalogHasRefused)
{
    // A catalog cannot take a reference that holds it.
    const ZemICutAndPastable_var holder = ZemHost::CreateSymbolReference(document);
    const ZemBaseUnknown_var inner = NewFeature("OrvSymbolRefManager");
    ZemISpecObject_var(holder)->AddAttribute(ZemAttributeName{"index"}, ZemAttributeType::Child).SetLink(inner);
    const Objects targets{inner};
    ZemBaseUnknown_Associations associations;
    // Associations pair a source with its copy. Here `holder` passes for the copy of `reference`,
    // so that `Update` can be called on it directly with a target that must refuse it.
    associations.Associate(reference, holder);

    EXPECT_EQ(holder->Update(associations, nullptr, &targets), 0);
    EXPECT_TRUE(ZemISpecObject_var(holder)->IsDeleted());
    // The refusal has already deleted the copy. A second attempt to delete it would add to these
    // two reports.
    EXPECT_EQ(reports.Take(), (Reports::List{": Internal error", kFalseCondition}));
}

TEST_F(Pasting, BringsBackWhatWasCut)
{
    ASSERT_TRUE(clipboard.Cut({pump.symbol, route}));
    EXPECT_TRUE(ZemISpecObject_var(pump.symbol)->IsDeleted());
    // The route was selected too but is not cut. It stays in the view, its free end where the
    // pump's port stood.
    EXPECT_TRUE(Near(PointsOf(route).First(), {10, 0}));
    // Neither a route nor its extremity can be copied. The refusal must leave the former content
    // in place, since the two pastes below still bring back the pump.
    EXPECT_FALSE(clipboard.Copy({route, route->GetExtremityA()}));

    const Objects first = clipboard.Paste(view), second = clipboard.Paste(view);
    EXPECT_NE(first.First(), second.First());
    EXPECT_TRUE(Near(InView(ZemHost::PortsOf(second.First())[2]), {10, 0}));
    EXPECT_TRUE(HasSoundLinks(*this));
}

TEST_F(Pasting, NeedsAFormatOfDiagrams)
{
    const struct {
        const char* format;
        bool takesSymbols, takesGroups;
    } cases[] = {{"ZemOrvFeatCont", true, true},
                 {"ZemOrvShapeFeatCont", true, false},
                 {"ZemOrvSymbolRefFeatCont", true, false},
                 {"Text", false, false}};
    for (const auto& [format, takesSymbols, takesGroups] : cases) {
        // A clipboard limited to one format takes just the objects that offer it: symbols go with
        // the three diagram formats, groups with the first alone.
        Clipboard special{ZemFormat{format}};
        EXPECT_EQ(special.Copy({pump.symbol}), takesSymbols) << format;
        EXPECT_EQ(special.Copy({group}), takesGroups) << format;
    }

    for (const ZemICutAndPastable_var object : Objects{pump.symbol, group}) {
        Objects boundary;
        // Without a format the call reports a null pointer and returns 0. With the first format
        // that the object itself lists it returns 1.
        EXPECT_EQ(object->BoundaryExtract(boundary, nullptr, nullptr), 0);
        EXPECT_EQ(reports.Take(), Reports::List{kNullPointer});
        EXPECT_EQ(object->BoundaryExtract(boundary, nullptr, &object->ListExtractFormats().First()), 1);
    }
}

TEST_F(Pasting, NeedsTargetsInADocumentAndNoneInAClipboard)
{
    const Objects targets{view};
    const ZemICutAndPastable_var inDocument = shape;
    // The extracted shape lies in a container of its own outside the document, as the content of a
    // clipboard does.
    const ZemIContainer_var contents = inDocument->Extract({shape}, nullptr);
    const ZemICutAndPastable_var inClipboard = contents->ListFeatures().First();
    ZemBaseUnknown_Associations associations;
    // Both directions are associated, so that either shape can play the copy in the calls below.
    associations.Associate(inDocument, inClipboard);
    associations.Associate(inClipboard, inDocument);

    // A copy in a document needs targets and a copy in a clipboard must have none, so of the first
    // three calls just this one returns 1. The fourth rightly has no targets, but its associations
    // are empty.
    EXPECT_EQ(inDocument->Update(associations, nullptr, &targets), 1);
    EXPECT_EQ(inDocument->Update(associations, nullptr, nullptr), 0);
    EXPECT_EQ(inClipboard->Update(associations, nullptr, &targets), 0);
    EXPECT_EQ(inClipboard->Update({}, nullptr, nullptr), 0);
    EXPECT_EQ(reports.Take(), Reports::List(3, kFalseCondition));
}

TEST_F(Pasting, EndsInAnActivationThatMayFail)
{
    // Both are made by hand and lack what a finished paste would give them: the reference has no
    // main representation yet.
    const ZemITamCCPPastedComponent_var bare = NewFeature("OrvSymbolReference"), orphan = NewFeature("OrvGroup");
    for (const ZemITamCCPPastedComponent_var& component : {bare, orphan}) {
        EXPECT_EQ(component->ActivateAfterPaste(), E_UNEXPECTED);
        EXPECT_TRUE(reports.TakeAny());
    }

    const ZemBaseUnknown_var main = NewFeature("OrvRepresentation");
    Stored(bare, "compRepresentation").SetLink(main);
    // The representation must be inactive beforehand, or hearing it after the call would prove
    // nothing.
    ASSERT_FALSE(IsHeardBy(main, bare));
    EXPECT_EQ(bare->ActivateAfterPaste(), S_OK);
    EXPECT_TRUE(IsHeardBy(main, bare));

    // A feature of another kind in place of the main representation makes the activation fail,
    // although the link is not empty.
    Stored(bare, "compRepresentation").SetLink(NewFeature("OrvGapManager"));
    EXPECT_EQ(bare->ActivateAfterPaste(), E_UNEXPECTED);
    EXPECT_TRUE(reports.TakeAny());
}

TEST_F(Cloning, GivesUnconnectedCopiesThatRepresentNothing)
{
    const ZemIOrvPort_var tap = ZemHost::AddPort(route, {40, 15}, {1, 0});
    // The symbol, its port, the route and the port on the route all represent something
    // beforehand, so that their copies have something to lose.
    const Objects components{Represent(pump.symbol, ZemPLMCoreType::Instance),
                             Represent(pump.right, ZemPLMCoreType::Port), Represent(route, ZemPLMCoreType::Connection),
                             Represent(tap, ZemPLMCoreType::Port)};
    ZemIOrvPortAccess_var(pump.left)->Connect(TwoPortSymbol{*this, {-20, 0}}.right);
    const std::string before = Dump();
    Sheet other;

    const ZemBaseUnknown_var symbolCopy = ZemOrvCloningServices::CloneSymbol(pump.symbol, other.view);
    EXPECT_EQ(Stored(other.root, "SymbolList").GetLinks(), Objects{symbolCopy});
    EXPECT_TRUE(IsHeardBy(ShapeOf(symbolCopy), other.view));
    const ZemIOrvRouteAccess_var routeCopy = ZemOrvCloningServices::CloneRoute(route, other.view);
    EXPECT_TRUE(Near(PointsOf(routeCopy), PointsOf(route)));

    EXPECT_FALSE(RepresentsSomething(symbolCopy) || RepresentsSomething(ZemHost::PortsOf(symbolCopy)[2]) ||
                 RepresentsSomething(routeCopy));
    EXPECT_FALSE(RepresentsSomething(ZemHost::PortsOf(routeCopy).First())) << "a port of the route";
    // The source's port still represents its object: the clone has given up its own link without
    // touching this one.
    EXPECT_TRUE(RepresentsSomething(tap));
    EXPECT_TRUE(HasSoundLinks(other));
    EXPECT_EQ(Dump(), before);
}

TEST_F(Cloning, OrBreakingARouteGivesTheCopyMetadataOfItsOwnWhichMergingDeletes)
{
    const ZemISpecObject_var metadata = NewFeature("GphRouteProperties");
    ASSERT_EQ(ZemIOrvApplicativeDataOwner_var(route)->SetApplicativeMetadata(metadata), S_OK);
    Sheet other;
    const ZemIOrvApplicativeDataOwner_var clone = ZemOrvCloningServices::CloneRoute(route, other.view);
    EXPECT_NE(clone->GetApplicativeMetadata(), metadata);
    EXPECT_EQ(OwnerOf(clone->GetApplicativeMetadata()), clone);

    const Points points = PointsOf(route);
    ZemIOrvRoute_var rest;
    // Points count from one, so the break falls in the middle of the first stretch, away from the
    // corners of the route.
    ASSERT_EQ(ZemOrvRoutingServices::BreakRoute(route, Midpoint(points[1], points[2]), rest), S_OK);
    // Held here so that its deletion by the merge can be seen below.
    const ZemISpecObject_var restMetadata = ZemIOrvApplicativeDataOwner_var(rest)->GetApplicativeMetadata();
    EXPECT_NE(restMetadata, metadata);
    EXPECT_EQ(OwnerOf(restMetadata), rest);
    EXPECT_EQ(OwnerOf(metadata), route);

    // Joins the two ends that the break has made. The first route survives with its metadata, and
    // what belonged to `rest` goes.
    ASSERT_EQ(ZemOrvRoutingServices::MergeRoutes(ZemIOrvRouteAccess_var(route)->GetExtremityB(),
                                                 ZemIOrvRouteAccess_var(rest)->GetExtremityA()),
              S_OK);
    EXPECT_TRUE(restMetadata->IsDeleted());
    EXPECT_EQ(OwnerOf(metadata), route);
    EXPECT_TRUE(HasSoundLinks(*this));
    EXPECT_TRUE(HasSoundLinks(other));
}

TEST_F(Cloning, BesideTheSourcesLeavesTheirConnectionsAndStackingAlone)
{
    // Gives the port's main point a stacking state, which a clone laid on the same place must not
    // disturb.
    Stored(MainPointOf(pump.right), "stack").SetInteger(1);
    Stored(MainPointOf(pump.right), "stackingPointsDistance").SetReals({2});
    const Objects ends = ConnectionsOf(pump.right);

    const ZemBaseUnknown_var symbolCopy = ZemOrvCloningServices::CloneSymbol(pump.symbol, view);
    const ZemIOrvRouteAccess_var routeCopy = ZemOrvCloningServices::CloneRoute(route, view);
    EXPECT_EQ(ConnectionsOf(ZemHost::PortsOf(symbolCopy)[2]), Objects{});
    // The ends of the copied route lie exactly where the source meets its ports, yet being at the
    // same place must not connect them.
    EXPECT_FALSE(routeCopy->IsExtremityAConnected() || routeCopy->IsExtremityBConnected());
    EXPECT_EQ(ConnectionsOf(pump.right), ends);
    EXPECT_EQ(Stored(MainPointOf(pump.right), "stackingPointsDistance").GetReals(), ZemRawColldouble{2});
    EXPECT_TRUE(HasSoundLinks(*this));
}

TEST_F(Cloning, RefusesACopyThatTheViewWouldTakeBeyondTheLargestNumber)
{
    // Well within this view, but beyond the largest number in a view of scale 4.
    constexpr double kFar = 0.3 * std::numeric_limits<double>::max();
    const TwoPortSymbol far{*this, {kFar, 0}};
    const ZemIOrvRoute_var farRoute = DrawRoute(*this, {{kFar, 0}, {kFar, 30}, {0, 30}});
    Sheet larger{{.scale = 4}};
    const std::string before = larger.Dump();
    EXPECT_FALSE(ZemOrvCloningServices::CloneSymbol(far.symbol, larger.view));
    EXPECT_FALSE(ZemOrvCloningServices::CloneRoute(farRoute, larger.view));
    EXPECT_EQ(larger.reports.Take(), Reports::List(2, kFalseCondition));
    EXPECT_EQ(larger.Dump(), before);

    // In their own view the same symbol and route can be cloned, so their size alone is no reason
    // to refuse them.
    EXPECT_TRUE(ZemOrvCloningServices::CloneSymbol(far.symbol, view));
    EXPECT_TRUE(Near(PointsOf(ZemOrvCloningServices::CloneRoute(farRoute, view)), PointsOf(farRoute)));
}

/// The name, the legend category and the label of a symbol.
using Texts = std::array<std::string, 3>;

Texts TextsOf(const ZemBaseUnknown_var& symbol)
{
    const ZemBaseUnknown_var label = Stored(MainOf(symbol), "text").GetLink(1);
    // The words "no label" differ from every text in the test, so a lost label cannot pass for an
    // empty one.
    return {ZemIAlias_var(symbol)->GetAlias(), ZemIOrvSymbolAccess_var(symbol)->GetLegendCategory(),
            label ? ZemHostFigure{label}.GetString() : "no label"};
}

// A text is a run of bytes: none of them may be lost, cut or changed on the way.
TEST_F(Cloning, AndPastingKeepEveryTextAsItCameAndUndoGivesBackTheFormerOne)
{
    // The second text is 2^20 bytes long, to reveal any limit on length. The fifth is given with
    // its length, because the zero byte inside it would otherwise end it after one character.
    const std::string texts[] = {"",
                                 std::string(1 << 20, 'x'),
                                 "\xE2\x82\xAC\xE6\xBC\xA2\xF0\x9F\x99\x82",
                                 "\xFF\xFE\xC3",
                                 {"a\0b", 3},
                                 "\x01\t\n\r\x1B[31m",
                                 "<a b=\"&amp;\">' %s%n \\"};
    ASSERT_EQ(ZemHost::AddText(pump.symbol, ZemHost::CreateText(document, "", {0, 0}, 3)), S_OK);
    // Five kinds of object that carry a name. The symbol is checked apart, since its legend
    // category and its label must come through as well.
    const Objects named{route, group, shape, alternative, MainOf(pump.symbol)};
    const auto write = [&](const std::string& text) {
        for (const ZemIAlias_var alias : named) alias->SetAlias(text);
        ZemIAlias_var(pump.symbol)->SetAlias(text);
        ZemIOrvSymbolAccess_var(pump.symbol)->SetLegendCategory(text);
        ZemHostFigure{Stored(MainOf(pump.symbol), "text").GetLink(1)}.SetString(text);
        ZemIOrvSymbolReferenceAccess_var(reference)->SetLegendCategory(text);
    };
    const auto expectEverywhere = [&](const std::string& text) {
        // Just the first 20 bytes go into a failure message, as a text may be a megabyte long.
        const std::string shown = testing::PrintToString(text.substr(0, 20));
        for (const ZemIAlias_var alias : named) EXPECT_EQ(alias->GetAlias(), text) << shown;
        EXPECT_EQ(TextsOf(pump.symbol), (Texts{text, text, text})) << shown;
        EXPECT_EQ(ZemIOrvSymbolReferenceAccess_var(reference)->GetLegendCategory(), text) << shown;
    };

    for (const std::string& text : texts) Step([&] { write(text); });
    // Seven steps are undone six times: index 6 brings back text 5, and index 1 brings back text
    // 0. A seventh undo would reach the state before the first write, which has no entry in the
    // table. The count is signed so that it can run downwards.
    for (int index = std::ssize(texts) - 1; index > 0; --index) {
        ASSERT_TRUE(Undo());
        expectEverywhere(texts[index - 1]);
    }
    for (std::size_t index = 1; index < std::size(texts); ++index) {
        ASSERT_TRUE(Redo());
        expectEverywhere(texts[index]);
    }

    for (const std::string& text : texts) {
        write(text);
        const std::string shown = testing::PrintToString(text.substr(0, 20));
        for (const ZemBaseUnknown_var& copy :
             {CopyAndPaste(pump.symbol, otherView), ZemOrvCloningServices::CloneSymbol(pump.symbol, otherView)})
            EXPECT_EQ(TextsOf(copy), (Texts{text, text, text})) << shown;
        // A symbol placed from a reference takes over the legend category of that reference, so
        // the text has to survive this path too.
        EXPECT_EQ(ZemIOrvSymbolAccess_var(ZemHost::PlaceSymbol(view, reference, {0, 200}))->GetLegendCategory(), text)
            << shown;
        for (const ZemIAlias_var copy : {CopyAndPaste(group, view), CopyAndPaste(shape, view),
                                         ZemOrvCloningServices::CloneRoute(route, otherView)})
            EXPECT_EQ(copy->GetAlias(), text) << shown;
    }
}

TEST_F(Cloning, RefusesOtherObjectsAndTargets)
{
    const ZemBaseUnknown_var onRoute = NewFeature("OrvSymbolOnRoute");
    const std::string before = Dump();
    EXPECT_FALSE(ZemOrvCloningServices::CloneSymbol(reference, view));
    EXPECT_FALSE(ZemOrvCloningServices::CloneSymbol(onRoute, view));
    // Refusals are of two sorts. The reference and the symbol on a route fail a condition, while
    // the four calls below fail on a null handle, because the source is of the wrong kind or the
    // target is not a view.
    EXPECT_EQ(reports.Take(), Reports::List(2, kFalseCondition));
    EXPECT_FALSE(ZemOrvCloningServices::CloneSymbol(route, view));
    EXPECT_FALSE(ZemOrvCloningServices::CloneSymbol(pump.symbol, root));
    EXPECT_FALSE(ZemOrvCloningServices::CloneRoute(pump.symbol, view));
    EXPECT_FALSE(ZemOrvCloningServices::CloneRoute(route, {}));
    EXPECT_EQ(reports.Take(), Reports::List(4, kNullHandle));
    EXPECT_EQ(Dump(), before);
}

namespace {

/// Two symbols joined by a route, and a group that holds a group and a symbol.
struct Selectable : Sheet {
    // The values index the array `all` in `Of`, so both lists must keep the same order.
    enum Piece { Pump, PumpPort, Route, Member, Inner, Lone, Outer };

    Objects Of(std::initializer_list<Piece> pieces) const
    {
        const ZemBaseUnknown_var all[] = {pump.symbol, pump.right, route, member.symbol, inner, lone.symbol, outer};
        Objects selection;
        for (const Piece piece : pieces) selection.Append(all[piece]);
        return selection;
    }

    const TwoPortSymbol pump{*this, {0, 0}}, tank{*this, {80, 30}}, member{*this, {0, 100}}, lone{*this, {0, 160}};
    const ZemIOrvRoute_var route = BuildRoute(*this, pump.right, tank.left);
    const ZemBaseUnknown_var inner = Group(*this, {member.symbol, TwoPortSymbol{*this, {50, 100}}.symbol});
    // A group within a group: `member` is two levels below `outer`, so a selection must be
    // searched further up than the direct holder.
    const ZemBaseUnknown_var outer = Group(*this, {inner, lone.symbol});
};

} // namespace

TEST(Selections, ThatNameAnObjectTwiceOrWithWhatHoldsItAreCopiedAsIfNamedOnce)
{
    using enum Selectable::Piece;
    // `selection` names something twice or together with its holder, and `once` is the selection
    // it must equal. The route in the second case is absent from `once`, since a route is not
    // copied.
    const struct {
        const char* name;
        std::initializer_list<Selectable::Piece> selection, once;
    } cases[] = {
        {"a symbol twice", {Pump, Pump}, {Pump}},
        {"a port and its symbol", {PumpPort, Pump, Route}, {Pump}},
        {"a member and the group of its group", {Member, Outer}, {Outer}},
        {"a group and what it holds", {Outer, Inner, Lone, Outer}, {Outer}},
    };
    using Act = Objects (*)(Clipboard&, const Selectable&, const Objects&);
    // The lambdas capture nothing, so that they convert to the function pointer `Act`; the
    // clipboard and the sheet come in as arguments.
    const struct {
        const char* name;
        Act act;
    } actions[] = {
        {"copy",
         [](Clipboard& clipboard, const Selectable& sheet, const Objects& selection) {
             EXPECT_TRUE(clipboard.Copy(selection));
             return clipboard.Paste(sheet.view);
         }},
        {"cut",
         [](Clipboard& clipboard, const Selectable& sheet, const Objects& selection) {
             EXPECT_TRUE(clipboard.Cut(selection));
             return clipboard.Paste(sheet.view);
         }},
        {"duplicate", [](Clipboard& clipboard, const Selectable&,
                         const Objects& selection) { return clipboard.Duplicate(selection); }},
    };
    for (const auto& [name, selection, once] : cases)
        for (const auto& action : actions) {
            // Two sheets built in the same way have equal dumps, so the result of the doubled
            // selection can be compared as text with that of the plain one.
            const Selectable sheet, alike;
            Clipboard clipboard, other;
            const std::string before = sheet.Dump();
            const Objects picked = sheet.Of(selection), pickedOnce = alike.Of(once);
            const Objects copies = sheet.Step([&] { return action.act(clipboard, sheet, picked); });
            const Objects expected = alike.Step([&] { return action.act(other, alike, pickedOnce); });
            EXPECT_EQ(copies.Size(), expected.Size()) << name << ", " << action.name;
            EXPECT_EQ(sheet.Dump(), alike.Dump()) << name << ", " << action.name;
            EXPECT_TRUE(HasSoundLinks(sheet)) << name << ", " << action.name;
            // The whole action is one step, the cut together with its paste, so one undo must
            // restore the sheet.
            EXPECT_TRUE(sheet.Undo());
            EXPECT_EQ(sheet.Dump(), before) << name << ", " << action.name;
        }
}
