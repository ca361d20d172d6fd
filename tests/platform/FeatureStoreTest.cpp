/*
 * Exercises a document of features through attributes, links, fathers, cloning, undo and its
 * journal of changes. The fixed tests state one rule each, while the random ones play seeded
 * edits, keep earlier states of the sheet and compare them with what undo, redo or the journal
 * makes of them. A change count ties the two sides of the journal tests together: a reader notes
 * the count and what it saw, and later asks what has changed since. Positions in lists and
 * attributes start at one. The order of reading the count, taking the state and editing matters,
 * because a state has to belong to the count stored beside it.
 */
#include "ZemHostDelete.h"
#include "ZemIModelEvents.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemOsmCloningService.h"
#include "ZemStartUp.h"
#include "ZemTamFeatureServices.h"
#include "support/Groups.h"
#include "support/Ports.h"
#include "support/Routes.h"
#include "support/Sheet.h"

#include <array>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <sstream>

namespace {

using enum ZemAttributeType;
using Features = ZemListValZemBaseUnknown_var;

// One type with a single and a list form of plain links and of children, and with one attribute
// that takes either. The default of 7 is what a node reads before its number is written.
const ZemStartUp kNode{"TestNode",
                       nullptr,
                       {{"number", Integer, 7.0},
                        {"reals", RealList},
                        {"name", String},
                        {"friend", Link},
                        {"friends", LinkList},
                        {"child", Child},
                        {"children", ChildList},
                        {"data", ChildOrLink}}};

// Copies the tree under root into target and returns the first copy that the associations yield,
// which the callers take for the copy of root itself. The result is null if no association is
// visited.
ZemISpecObject_var Clone(const ZemISpecObject_var& root, const ZemIContainer_var& target)
{
    struct FirstCopy : ZemOsmCloningService::Visitor {
        HRESULT Visit(const ZemBaseUnknown_var&, const ZemBaseUnknown_var& copy) override
        {
            // Later visits bring the copies of inner features, which must not replace the one
            // already held.
            if (!first) first = copy;
            return S_OK;
        }
        ZemISpecObject_var first;
    } visitor;

    ZemOsmCloningService cloning;
    cloning.OpenTransaction(root, target);
    cloning.AddFeatureToClone(root, target);
    cloning.Clone();
    cloning.VisitAssociations(visitor);
    return visitor.first;
}

/// Edits test nodes at random, deleted ones and positions out of range among them.
class RandomEditor {
public:
    // The sheet is held by reference and has to outlive the editor. The same seed on an equal
    // sheet gives the same edits, which makes a failing run repeatable.
    RandomEditor(const Sheet& sheet, unsigned seed) : _sheet{sheet}, _random{seed} {}

    // Makes one random edit and ignores its result, since refused edits are wanted in the mixture
    // too. A step of several edits may therefore change nothing at all.
    void Edit()
    {
        // The first three edits make nodes, so that AnyNode has something to pick from; after that
        // one edit in five makes another.
        if (_nodes.size() < 3 || Below(5) == 0) return _nodes.push_back(_sheet.NewFeature("TestNode"));
        // Names given twice are drawn twice as often: friends and children come up two times in
        // seven, the others once.
        const char* linkNames[] = {"friend", "friends", "friends", "child", "children", "children", "data"};
        const ZemISpecObject_var node = AnyNode();
        const ZemISpecAttrKey links = Stored(node, linkNames[Below(7)]);
        // Gives -1, 0, 1 or 2, so that a negative position, the zero that single links also
        // accept, and positions past the end of short lists all occur.
        const int position = Below(4) - 1;
        // Nine of the twelve draws have a case of their own, and the remaining three set a link,
        // so that nodes become well connected.
        switch (Below(12)) {
        case 0: Stored(node, "number").SetInteger(Below(100)); break;
        case 1: Stored(node, "reals").SetReal(Below(100), position); break;
        case 2: Stored(node, Below(2) ? "reals" : "number").RemoveAt(position); break;
        case 3: Stored(node, "name").SetString(std::to_string(Below(100))); break;
        case 4: links.InsertLink(AnyNode(), position); break;
        // Half of these take away one link, the other half empty the whole attribute.
        case 5: Below(2) ? links.RemoveAt(position) : links.Unset(); break;
        case 6: node->MoveTo(ZemAttributeName{"children"}, AnyNode(), ZemAttributeName{"children"}); break;
        case 7: node->Delete(); break;
        // A deleted node is not cloned but entered a second time, which keeps deleted nodes among
        // the recent ones that AnyNode draws from.
        case 8: _nodes.push_back(node->IsDeleted() ? node : Clone(node, _sheet.document)); break;
        default: links.SetLink(AnyNode(), position);
        }
    }

private:
    // Gives 0 to bound - 1 and needs a bound above zero. Each call takes one number from the
    // generator, so an added or dropped call shifts every edit after it.
    int Below(std::size_t bound) { return static_cast<int>(_random() % bound); }
    // Picks among the twelve newest entries, or all of them while there are fewer: with 30
    // entries, the indexes 18 to 29. Staying with a few nodes makes edits meet in the same ones.
    // The list must not be empty.
    ZemISpecObject_var AnyNode() { return _nodes[_nodes.size() - 1 - Below(std::min<std::size_t>(_nodes.size(), 12))]; }

    const Sheet& _sheet;
    std::mt19937 _random;
    // Nothing is taken out when a node is deleted or its making is undone, so edits also reach
    // nodes that are no longer in the document.
    std::vector<ZemISpecObject_var> _nodes;
};

// Checks each entry of the two attributes that hold children and nothing else. The attribute
// "data" is left out because its entries may be mere links, whose father is another node.
void ExpectChildrenKnowTheirFather(const Sheet& sheet)
{
    for (const ZemISpecObject_var& father : sheet.document->ListFeatures())
        for (const char* list : {"child", "children"})
            for (const ZemISpecObject_var child : Stored(father, list).GetLinks())
                EXPECT_EQ(child->GetFather(), father);
}

} // namespace

// Size + 1 is the one position past the end that a write accepts: after one value, position 2
// appends, and position 1 then overwrites, which leaves 3 and 2.
TEST(Attributes, ListsGrowAtTheirEndAndRefuseOtherPositions)
{
    Sheet sheet;
    const ZemISpecObject_var node = sheet.NewFeature("TestNode");
    const ZemISpecAttrKey reals = Stored(node, "reals");
    EXPECT_EQ(reals.SetReal(1), S_OK);
    EXPECT_EQ(reals.SetReal(2, 2), S_OK);
    EXPECT_EQ(reals.SetReal(3, 1), S_OK);
    // The calls run in the order written, before the loop starts. With two values, position 4
    // would leave a gap and -1 lies before the list; the others remove at zero, bring a value of
    // the wrong type or name an attribute the node lacks.
    for (const HRESULT refused : {reals.SetReal(9, 4), reals.SetReal(9, -1), reals.SetInteger(9), reals.RemoveAt(0),
                                  reals.SetLink(node), Stored(node, "nothing").Unset()})
        EXPECT_EQ(refused, E_FAIL);
    EXPECT_EQ(reals.GetReals(), (ZemRawColldouble{3, 2}));
    // Reading past the end gives zero and no failure, unlike writing there.
    EXPECT_EQ(reals.GetReal(3), 0);
    // Nothing has been written here, so this is the default of the type.
    EXPECT_EQ(Stored(node, "number").GetInteger(), 7);
}

// Adding to an attribute that holds one link puts the new link in place of the old one and still
// succeeds, for a plain link and for a child alike.
TEST(Attributes, ASingleLinkReadsAtZeroAndOneAndIsReplacedWhenAddedTo)
{
    Sheet sheet;
    const auto node = sheet.NewFeature("TestNode"), first = sheet.NewFeature("TestNode");
    const auto second = sheet.NewFeature("TestNode");
    for (const char* single : {"friend", "child"}) {
        SCOPED_TRACE(single);
        const ZemAttributeName name{single};
        EXPECT_EQ(ZemTamFeatPropertiesServices::AddFeature(node, name, first), S_OK);
        EXPECT_EQ(ZemTamFeatPropertiesServices::AddFeature(node, name, second), S_OK);
        EXPECT_EQ(Stored(node, single).GetLinks(), Features{second});
        // For a single link, zero and one name the same entry; two is past the end and reads as
        // null.
        EXPECT_EQ(Stored(node, single).GetLink(1), Stored(node, single).GetLink(0));
        EXPECT_FALSE(Stored(node, single).GetLink(2));
    }
    // The last pass went over "child", so the replaced node must also have lost its father, not
    // just its place in the attribute.
    EXPECT_EQ(second->GetFather(), node);
    EXPECT_FALSE(first->GetFather());
}

// The moved node has a father, a link going out and a link coming in, so that each can be checked
// on its own after the move.
TEST(Features, AMoveChangesTheFatherAndKeepsIdentityAndLinks)
{
    Sheet sheet;
    const auto from = sheet.NewFeature("TestNode"), to = sheet.NewFeature("TestNode");
    const auto moved = sheet.NewFeature("TestNode"), other = sheet.NewFeature("TestNode");
    Stored(from, "children").SetLink(moved);
    Stored(moved, "friend").SetLink(other);
    Stored(other, "friends").SetLink(moved);

    EXPECT_EQ(moved->MoveTo(ZemAttributeName{"children"}, to, ZemAttributeName{"children"}), S_OK);
    EXPECT_EQ(moved->GetFather(), to);
    EXPECT_EQ(Stored(from, "children").Size(), 0);
    EXPECT_EQ(Stored(to, "children").GetLinks(), Features{moved});
    EXPECT_EQ(Stored(other, "friends").GetLinks(), Features{moved});
    EXPECT_EQ(Stored(moved, "friend").GetLink(), other);

    // Deleting a feature empties the links that lead to it. It can no longer take children either,
    // and the refused move leaves the node with the father it had.
    other->Delete();
    EXPECT_EQ(Stored(moved, "friend").Size(), 0);
    EXPECT_EQ(moved->MoveTo(ZemAttributeName{"children"}, other, ZemAttributeName{"children"}), E_FAIL);
    EXPECT_EQ(moved->GetFather(), to);
}

// An attribute of children or links takes a node as its child while that node has no father, and
// as a mere link once it has one. This is why the second call leaves the father unchanged.
TEST(Features, AChildHasOneFatherAndIsNeverItsOwnAncestor)
{
    Sheet sheet;
    const auto first = sheet.NewFeature("TestNode"), second = sheet.NewFeature("TestNode");
    const auto child = sheet.NewFeature("TestNode");
    Stored(first, "data").SetLink(child);
    Stored(second, "data").SetLink(child);
    EXPECT_EQ(child->GetFather(), first);

    // This attribute holds children only, so it takes the node over from its father, and the entry
    // under "data" goes with it.
    Stored(second, "children").SetLink(child);
    EXPECT_EQ(child->GetFather(), second);
    EXPECT_FALSE(Stored(first, "data").HasValue());
    // The second node is by now the father of this one, so taking it as a child would close a
    // circle.
    EXPECT_EQ(Stored(child, "child").SetLink(second), E_FAIL);
}

// The child links to its father, which is copied along with it, and to an outsider, which is not.
// One link must lead to the copy, the other to the original.
TEST(Features, CloningRemapsInnerLinksAndKeepsOuterOnesOneSided)
{
    Sheet sheet;
    const auto father = sheet.NewFeature("TestNode"), child = sheet.NewFeature("TestNode");
    const auto outsider = sheet.NewFeature("TestNode");
    Stored(father, "child").SetLink(child);
    for (const auto& linked : {father, outsider}) Stored(child, "friends").SetLink(linked);
    // Added to this one node and not to its type, so the copy has it only if cloning carries over
    // added attributes as well as declared ones.
    child->AddAttribute(ZemAttributeName{"added"}, Real).SetReal(4);

    const ZemIContainer_var clipboard = ZemHost::CreateDocument();
    const ZemISpecObject_var copy = Clone(father, clipboard);
    const ZemISpecObject_var childCopy = Stored(copy, "child").GetLink();
    EXPECT_EQ(childCopy->GetFather(), copy);
    EXPECT_EQ(childCopy->GetFeatContainer(), clipboard);
    EXPECT_EQ(Stored(childCopy, "added").GetReal(), 4);
    // The order of the links is kept: the father's place is taken by its copy, and the outsider
    // stays second.
    EXPECT_EQ(Stored(childCopy, "friends").GetLinks(), (Features{copy, outsider}));

    // The outsider lives in another document than the copy, yet its deletion has to remove the
    // copy's link to it.
    outsider->Delete();
    EXPECT_EQ(Stored(childCopy, "friends").GetLinks(), Features{copy});
}

// The two nodes link to each other, so their links form a circle. One is held by a strong handle
// past the end of the document, the other by a weak one, which must find nothing afterwards.
TEST(Features, ClosingADocumentFreesThemAndLeavesHandlesSafe)
{
    ZemISpecObject_var held;
    ZemWeakHandle dropped;
    {
        Sheet sheet;
        // Declared after the sheet and so destroyed before it, while the document is still there.
        const ZemUndoStep step{sheet.document};
        held = sheet.NewFeature("TestNode");
        const ZemISpecObject_var other = sheet.NewFeature("TestNode");
        Stored(held, "friend").SetLink(other);
        Stored(other, "friend").SetLink(held);
        dropped = ZemWeakHandle{other};
    }
    EXPECT_FALSE(dropped.Lock());
    EXPECT_FALSE(held->GetFeatContainer() || Stored(held, "friend").GetLink());
    EXPECT_EQ(Stored(held, "number").SetInteger(1), E_FAIL);
}

// Two symbols joined by two routes, one each way, form a ring of connections, the shape in which
// features could keep each other alive after the document has gone.
TEST(Features, ClosingADocumentOfConnectedSymbolsAndRoutesFreesEveryFeature)
{
    std::vector<ZemWeakHandle> features;
    {
        Sheet sheet;
        const TwoPortSymbol left{sheet, {0, 0}}, right{sheet, {100, 0}};
        // A failed assertion in here leaves just the lambda and not the test, which is why the
        // connection is checked again below.
        sheet.Step([&] {
            ASSERT_TRUE(AddRoute(sheet, left.right, right.left));
            ASSERT_TRUE(AddRoute(sheet, right.right, left.left));
        });
        ASSERT_EQ(ConnectionsOf(MainPointOf(left.right)).Size(), 1);
        // Weak handles are stored, because strong ones would keep alive the very features whose
        // end is being checked.
        for (const ZemISpecObject_var& feature : sheet.document->ListFeatures()) features.emplace_back(feature);
    }
    // Without a least number the check below would also pass for an empty list.
    EXPECT_GT(features.size(), 10u);
    EXPECT_TRUE(std::ranges::none_of(features, [](const ZemWeakHandle& feature) { return bool{feature.Lock()}; }));
}

// Keeps a dump from before the first step and one after each, 81 in all, then walks back and forth
// through them, comparing the whole sheet at each stop.
TEST(Undo, RestoresRandomEditsExactly)
{
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Sheet sheet;
        RandomEditor editor{sheet, seed};
        std::vector<std::string> states{sheet.Dump()};
        for (int step = 0; step < 80; ++step) {
            sheet.Step([&] {
                // All six edits may be refused. This write gives the step a change of its own, so
                // that steps and dumps stay paired one to one.
                Stored(sheet.root, "version").SetInteger(step);
                for (int edit = 0; edit < 6; ++edit) editor.Edit();
            });
            states.push_back(sheet.Dump());
            // The editor goes on naming deleted nodes in its edits, but none of them may be left
            // in the sheet's dump.
            ASSERT_EQ(states.back().find("(deleted)"), std::string::npos);
        }
        ExpectChildrenKnowTheirFather(sheet);

        // The last dump is the present state, so the walk starts at the one before it: 80 undos
        // lead from the last to the first.
        for (auto state = states.rbegin() + 1; state != states.rend(); ++state)
            ASSERT_TRUE(sheet.Undo() && sheet.Dump() == *state) << *state;
        // The history is used up. What the sheet did when it was set up is not a step that can be
        // undone.
        EXPECT_FALSE(sheet.Undo());
        for (auto state = states.begin() + 1; state != states.end(); ++state)
            ASSERT_TRUE(sheet.Redo() && sheet.Dump() == *state) << *state;
    }
}

// Steps opened inside an open step make one step with it, which undo and redo take as a whole, and both are refused,
// changing nothing, until the outermost step has closed; an inner step that records nothing keeps what can be redone.
TEST(Undo, TakesNestedStepsAsOneAndWaitsForTheOutermostToClose)
{
    for (const unsigned seed : {6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        Sheet sheet;
        RandomEditor editor{sheet, seed};
        std::mt19937 random{seed};
        // Asks for undo first and for redo only if undo was refused. It is true when both were
        // refused and the dump is the same as before.
        const auto isRefusedLeavingAll = [&] {
            const std::string before = sheet.Dump();
            return !sheet.Undo() && !sheet.Redo() && sheet.Dump() == before;
        };
        // Random edits at random depths, undo and redo asked at each.
        const auto nest = [&](auto& self, int depth) -> void {
            // Makes none to three edits. The lambda is handed itself as an argument because it
            // cannot name itself while it is being defined.
            for (int edit = static_cast<int>(random() % 4); edit > 0; --edit) {
                EXPECT_TRUE(isRefusedLeavingAll());
                // Depth starts at 1 for the outermost step, so steps go at most three deep.
                if (depth < 3 && random() % 3 == 0)
                    sheet.Step([&] { self(self, depth + 1); });
                else
                    editor.Edit();
            }
        };
        std::vector<std::string> states{sheet.Dump()};
        for (int step = 0; step < 30; ++step) {
            sheet.Step([&] {
                Stored(sheet.root, "version").SetInteger(step);
                nest(nest, 1);
            });
            states.push_back(sheet.Dump());
        }
        ExpectChildrenKnowTheirFather(sheet);

        // Goes ten steps back, from the last of the 31 dumps to the one at index 20, and leaves
        // ten steps to be redone.
        for (auto state = states.rbegin() + 1; state != states.rbegin() + 11; ++state)
            ASSERT_TRUE(sheet.Undo() && sheet.Dump() == *state) << *state;
        // Twenty steps could be undone and ten redone at this point, so a refusal comes from the
        // open step and not from an empty history. Neither step records anything, and the ten
        // redos below must still work.
        sheet.Step([&] {
            EXPECT_TRUE(isRefusedLeavingAll());
            sheet.Step([&] { EXPECT_TRUE(isRefusedLeavingAll()); });
        });
        for (auto state = states.end() - 10; state != states.end(); ++state)
            ASSERT_TRUE(sheet.Redo() && sheet.Dump() == *state) << *state;
        EXPECT_FALSE(sheet.Redo());
        for (auto state = states.rbegin() + 1; state != states.rend(); ++state)
            ASSERT_TRUE(sheet.Undo() && sheet.Dump() == *state) << *state;
        EXPECT_FALSE(sheet.Undo());
    }
}

// A memento that reads the text as it is replayed shows in the log which state the data had by
// then, and the subscriber's entry shows that the events came after it.
TEST(Undo, ReplaysMementosAfterTheDataAndBeforeTheEvents)
{
    struct Logger : ZemOmbUndoRedoMemento, ZemOmbUndoRedoMementoFactory {
        Logger(ZemBaseUnknown_var subject, std::string& log) : subject{subject}, log{log} {}
        ZemBaseUnknown_var GetSubject() const override { return subject; }
        HRESULT Undo() override { return Redo(); }
        HRESULT Redo() override
        {
            // Reads the value at the time of the replay and not when the memento was built;
            // otherwise the log would say nothing about the order.
            log += "replay " + Stored(subject, "string").GetString();
            return S_OK;
        }
        const char* GetClassName() const override { return "Logger"; }
        HRESULT BuildMemento(std::unique_ptr<ZemOmbUndoRedoMemento>& memento) override
        {
            // The copy is the memento and the original served as its factory. Both refer to the
            // same log, which therefore has to outlive the undo history's use of it.
            memento = std::make_unique<Logger>(*this);
            return S_OK;
        }
        ZemBaseUnknown_var subject;
        std::string& log;
    };

    Sheet sheet;
    std::string log;
    const auto writeWithMemento = [&](const ZemBaseUnknown_var& text, const char* value) {
        Logger factory{text, log};
        // Recorded ahead of the write. If a redo replayed things in the order they were recorded,
        // the memento would read the text before its value had been put back.
        ZemOmbSessionRecorder{sheet.document}.RecordMemento(factory, {});
        Stored(text, "string").SetString(value);
        return text;
    };
    const ZemIModelEvents_var text = sheet.Step([&] { return writeWithMemento(sheet.NewFeature("GolText"), "old"); });
    sheet.Step([&] { writeWithMemento(text, "new"); });
    // Subscribed after both steps are made, so the log holds entries from undo and redo alone.
    const auto subscription = text->GetDispatcher().Subscribe([&](const auto&) { log += ", modify; "; });

    sheet.Undo();
    sheet.Undo();
    sheet.Redo();
    // Three calls leave two entries. In the first undo the text goes from "new" back to "old", and
    // the memento already reads "old".
    EXPECT_EQ(log, "replay old, modify; replay old, modify; ");
}

// The step made the node, and then, with no step open, another node is made and takes it as a
// child. The recorded step no longer fits the structure, so undo refuses it.
TEST(Undo, IsLostWhenTheStructureChangesOutsideAStep)
{
    Sheet sheet;
    const ZemISpecObject_var node = sheet.Step([&] { return sheet.NewFeature("TestNode"); });
    Stored(sheet.NewFeature("TestNode"), "child").SetLink(node);
    EXPECT_FALSE(sheet.Undo());
}

namespace {

/// Undoes, redoes or makes a step of four random edits.
void PlayRandomStep(Sheet& sheet, RandomEditor& editor, std::mt19937& random)
{
    // One call in four goes through the history, undo and redo being equally likely. Their results
    // are ignored, as there may be nothing to undo or redo.
    if (random() % 4 == 0)
        random() % 2 ? sheet.Undo() : sheet.Redo();
    else
        sheet.Step([&] {
            for (int edit = 0; edit < 4; ++edit) editor.Edit();
        });
}

/// Each feature's line of the sheet's dump, by its number; deleted ones have none.
std::map<unsigned, std::string> LinesOfFeatures(const Sheet& sheet)
{
    std::map<unsigned, std::string> lines;
    std::istringstream dump{sheet.Dump()};
    const ZemList<ZemISpecObject_var> features = sheet.document->ListFeatures();
    std::string line;
    // Pairs the lines of the dump with the listed features by position, which holds as long as the
    // dump writes one line per feature in the order of the list.
    for (int position = 1; std::getline(dump, line); ++position) lines[features[position]->GetNumber()] = line;
    return lines;
}

std::set<unsigned> NumbersChangedSince(const Sheet& sheet, std::uint64_t count)
{
    std::vector<ZemISpecObject_var> changed;
    EXPECT_TRUE(sheet.document->ListChangedSince(count, changed));
    std::set<unsigned> numbers;
    // A number that is already in the set fails the check, so a journal that names a feature twice
    // is noticed although the set would hide it.
    for (const ZemISpecObject_var& feature : changed) EXPECT_TRUE(numbers.insert(feature->GetNumber()).second);
    return numbers;
}

} // namespace

// Compares the journal with the dumps in one direction: a feature whose line differs must be
// named, while one that is named without a visible difference is accepted, since it may have been
// changed and changed back.
TEST(Journal, NamesEveryFeatureThatEditsUndoOrRedoHaveChanged)
{
    for (const unsigned seed : {4u, 5u}) {
        SCOPED_TRACE(seed);
        Sheet sheet;
        RandomEditor editor{sheet, seed};
        std::mt19937 random{seed};
        // What a reader saw at the counts of the last few steps.
        std::deque<std::pair<std::uint64_t, std::map<unsigned, std::string>>> seen;
        for (int step = 0; step < 120; ++step) {
            seen.emplace_back(sheet.document->GetChangeCount(), LinesOfFeatures(sheet));
            if (seen.size() > 4) seen.pop_front();
            PlayRandomStep(sheet, editor, random);

            const std::map<unsigned, std::string> now = LinesOfFeatures(sheet);
            for (const auto& [count, before] : seen) {
                const std::set<unsigned> changed = NumbersChangedSince(sheet, count);
                std::set<unsigned> numbers;
                for (const auto& lines : {before, now})
                    for (const auto& [number, line] : lines) numbers.insert(number);
                // Goes over the features of both times, so that those which came or went in
                // between are checked as well.
                for (const unsigned number : numbers) {
                    const auto was = before.find(number), is = now.find(number);
                    // A feature differs if it is in just one of the two maps, or in both with
                    // unequal lines. The first test settles the one-sided cases, so neither
                    // iterator is read at its end.
                    const bool differs = (was == before.end()) != (is == now.end()) ||
                                         (was != before.end() && was->second != is->second);
                    EXPECT_TRUE(!differs || changed.contains(number)) << number << " at step " << step;
                }
            }
        }
    }
}

// Covers the exact side of the journal: no feature that was left alone is named, one changed often
// is named once, and a count it cannot answer for is refused.
TEST(Journal, NamesOnlyWhatChangedAndTellsWhenItCannotAnswer)
{
    Sheet sheet;
    const ZemISpecObject_var kept = sheet.NewFeature("TestNode"), edited = sheet.NewFeature("TestNode");
    const std::uint64_t start = sheet.document->GetChangeCount();
    EXPECT_TRUE(NumbersChangedSince(sheet, start).empty());

    // Far more writes than the journal keeps entries for, to one feature among others.
    std::vector<ZemISpecObject_var> others;
    for (int write = 0; write < 20000; ++write) {
        // Each write and each new node takes one count: 20000 writes and the ten nodes made at 0,
        // 2000 and so on up to 18000 give 20010.
        Stored(edited, "number").SetInteger(write);
        if (write % 2000 == 0) others.push_back(sheet.NewFeature("TestNode"));
    }
    std::set<unsigned> expected{edited->GetNumber()};
    for (const ZemISpecObject_var& other : others) expected.insert(other->GetNumber());
    // The 20000 writes to one feature amount to a single entry here, beside the ten new nodes.
    EXPECT_EQ(NumbersChangedSince(sheet, start), expected);
    EXPECT_EQ(sheet.document->GetChangeCount() - start, 20000u + others.size());

    // Features that come and go fill the journal with the gone ones, until it forgets the oldest counts.
    const std::uint64_t beforeChurn = sheet.document->GetChangeCount();
    for (int churn = 0; churn < 20000; ++churn) sheet.NewFeature("TestNode")->Delete();
    const std::uint64_t afterChurn = sheet.document->GetChangeCount();
    Stored(kept, "number").SetInteger(1);
    EXPECT_EQ(NumbersChangedSince(sheet, afterChurn), std::set<unsigned>{kept->GetNumber()});

    std::vector<ZemISpecObject_var> changed;
    // A count from before the churn has been forgotten, and one beyond the present has not been
    // reached. Both are refused, and neither call may leave anything in the list.
    EXPECT_FALSE(sheet.document->ListChangedSince(beforeChurn, changed));
    EXPECT_FALSE(sheet.document->ListChangedSince(sheet.document->GetChangeCount() + 1, changed));
    EXPECT_TRUE(changed.empty());
}

// Keeps its own record of which feature each edit changed and, on every 97th edit, asks the
// journal about the start and about counts 1, 20 and 700 edits back.
TEST(Journal, AnswersForEveryCountWhileItIsSweptAFewEntriesAtATime)
{
    Sheet sheet;
    std::mt19937 random{11};
    std::vector<ZemISpecObject_var> nodes;
    for (int node = 0; node < 400; ++node) nodes.push_back(sheet.NewFeature("TestNode"));
    // The change count after each edit, and the feature it changed: enough edits for several sweeps, and few deletions,
    // so that the journal has no cause to forget any count.
    const std::uint64_t start = sheet.document->GetChangeCount();
    std::vector<std::pair<std::uint64_t, unsigned>> made;
    std::set<unsigned> changedSinceStart;
    for (int edit = 1; edit <= 30000; ++edit) {
        const std::size_t pick = random() % nodes.size();
        // Of twenty draws, one makes a node, one deletes the picked node and eighteen write to it.
        const unsigned roll = random() % 20;
        if (roll == 0) nodes.push_back(sheet.NewFeature("TestNode"));
        const ZemISpecObject_var node = roll == 0 ? nodes.back() : nodes[pick];
        if (roll == 1) {
            node->Delete();
            // The last node fills the gap, which spares moving the rest. The deleted one is still
            // held by its own handle, whose number is noted below.
            nodes[pick] = nodes.back();
            nodes.pop_back();
        } else if (roll > 1) {
            Stored(node, "number").SetInteger(edit);
        }
        made.emplace_back(sheet.document->GetChangeCount(), node->GetNumber());
        changedSinceStart.insert(node->GetNumber());
        if (edit % 97 != 0) continue;
        ASSERT_EQ(NumbersChangedSince(sheet, start), changedSinceStart) << "edit " << edit;
        for (const std::size_t back : {1, 20, 700}) {
            if (back >= made.size()) continue;
            // This is the count right after the edit that lies that many places before the last:
            // with 1 it is the last edit but one, so just the last edit is expected.
            const std::uint64_t count = made[made.size() - back - 1].first;
            std::set<unsigned> expected;
            // Needs no check for the beginning of the record, because the entry that the count was
            // taken from stops the loop.
            for (auto later = made.rbegin(); later->first > count; ++later) expected.insert(later->second);
            ASSERT_EQ(NumbersChangedSince(sheet, count), expected) << "edit " << edit << ", since " << count;
        }
    }
}

// Fills the journal until it drops old counts, finds the first count that it still answers, and
// checks there that the answer is complete. An error of one at that border would lose a feature.
TEST(Journal, ForgetsTheOldestCountsOnceGoneFeaturesFillItAndAnswersEveryLaterOne)
{
    Sheet sheet;
    std::vector<ZemISpecObject_var> nodes;
    for (int node = 0; node < 12000; ++node) nodes.push_back(sheet.NewFeature("TestNode"));
    const std::uint64_t start = sheet.document->GetChangeCount();
    std::vector<std::pair<std::uint64_t, unsigned>> made;
    const auto note = [&](const ZemISpecObject_var& node) {
        made.emplace_back(sheet.document->GetChangeCount(), node->GetNumber());
    };
    // Features that go keep their entries, until they fill the journal and it forgets its older half.
    for (int gone = 0; gone < 4000; ++gone) {
        nodes.back()->Delete();
        // Noted after the deletion, while the vector still holds the handle; the number of a
        // deleted node can still be read.
        note(nodes.back());
        nodes.pop_back();
    }
    // Each of these changes takes one count, right after the one before it, and is the last of its feature, so that a
    // count answered although forgotten misses a feature.
    for (const ZemISpecObject_var& node : nodes) {
        // The 8000 nodes that remain are written once each, so none of them turns up again at a
        // later count to cover for a missing one.
        Stored(node, "number").SetInteger(1);
        note(node);
    }
    // Changes of two others, in turn, let the journal sweep what it forgets.
    const std::array spares{sheet.NewFeature("TestNode"), sheet.NewFeature("TestNode")};
    for (int edit = 0; edit < 20000; ++edit) {
        // The making of the two spares is not noted. Both are written many times at the end, so
        // they are expected for each of the counts checked below.
        Stored(spares[edit % 2], "number").SetInteger(edit);
        note(spares[edit % 2]);
    }

    std::vector<ZemISpecObject_var> changed;
    ASSERT_FALSE(sheet.document->ListChangedSince(start, changed)) << "the oldest counts are forgotten";
    // The first count answered, found by halves, and the few after it.
    std::uint64_t forgotten = start;
    std::uint64_t answered = sheet.document->GetChangeCount();
    // The lower bound has been refused and the upper one is the present count or one that was
    // answered. Halving keeps it so until they are neighbours, given that every count after an
    // answered one is answered too.
    while (answered - forgotten > 1) {
        const std::uint64_t middle = forgotten + (answered - forgotten) / 2;
        changed.clear();
        (sheet.document->ListChangedSince(middle, changed) ? answered : forgotten) = middle;
    }
    // Starts at the very first count answered, where an entry dropped too early would show, and
    // takes the four after it.
    for (std::uint64_t count = answered; count < answered + 5; ++count) {
        std::set<unsigned> expected;
        for (const auto& [stamp, number] : made)
            if (stamp > count) expected.insert(number);
        EXPECT_EQ(NumbersChangedSince(sheet, count), expected) << "since " << count;
    }
}

namespace {

/// The list as it was at the change count `then`, brought to now by the edits told since then, which come in the order
/// they were made.
Features Replayed(Features list, const std::vector<ZemListEdit>& edits, std::uint64_t then, std::uint64_t now)
{
    // Several edits may share a count, as those of one change can, so the counts have to rise or
    // stay equal but may not fall.
    std::uint64_t last = then;
    for (const ZemListEdit& edit : edits) {
        // The edit at the starting count is already in the list and must not be told again, while
        // one at the present count must be included.
        EXPECT_TRUE(edit.changeCount >= last && edit.changeCount > then && edit.changeCount <= now);
        last = edit.changeCount;
        if (edit.isInsertion) {
            EXPECT_TRUE(edit.position >= 1 && edit.position <= list.Size() + 1);
            // The check above records a failure and goes on, so a bad position has to end the
            // replay here before it is used.
            if (edit.position < 1 || edit.position > list.Size() + 1) return list;
            list.InsertAt(edit.position, edit.entry);
        } else {
            // The position is tested first, so the entry is not read outside the list. Comparing
            // the entry as well catches edits that remove the right place but the wrong link.
            EXPECT_TRUE(list.HasPosition(edit.position) && list[edit.position] == edit.entry);
            if (!list.HasPosition(edit.position)) return list;
            list.RemovePosition(edit.position);
        }
    }
    return list;
}

} // namespace

// Keeps the lists seen at the last four counts, and on each step brings every one of them to the
// present by the edits told. The result must equal the list as it is read directly.
TEST(Journal, TellsTheEditsOfListsThatEditsUndoOrRedoHaveMade)
{
    const ZemAttributeName lists[] = {ZemAttributeName{"friends"}, ZemAttributeName{"children"}};
    for (const unsigned seed : {6u, 7u}) {
        SCOPED_TRACE(seed);
        Sheet sheet;
        RandomEditor editor{sheet, seed};
        std::mt19937 random{seed};
        // What a reader saw of each list at the counts of the last few steps.
        using Lists = std::map<std::pair<unsigned, int>, std::pair<ZemISpecObject_var, Features>>;
        // A list is found by the number of its node and its index in the array of names. The node
        // is stored beside its links so that it can still be asked after it was deleted.
        std::deque<std::pair<std::uint64_t, Lists>> seen;
        int told = 0;
        for (int step = 0; step < 150; ++step) {
            Lists now;
            const std::uint64_t count = sheet.document->GetChangeCount();
            for (const ZemISpecObject_var& node : sheet.document->ListFeatures()) {
                if (!node->IsAKindOf("TestNode")) continue;
                for (int list = 0; list < 2; ++list) {
                    std::vector<ZemListEdit> edits;
                    sheet.document->ListEditsSince(*node, lists[list], count, edits); // Recorded from now on.
                    EXPECT_TRUE(edits.empty());
                    now[{node->GetNumber(), list}] = {node, node->GetAttrKey(lists[list]).GetLinks()};
                }
            }
            for (const auto& [then, before] : seen)
                for (const auto& [key, list] : before) {
                    // A deleted one tells how its lists were emptied.
                    std::vector<ZemListEdit> edits;
                    // A refusal is allowed, since a list may not have been recorded yet at that
                    // count. The total at the end makes sure that refusals do not become the rule.
                    if (!sheet.document->ListEditsSince(*list.first, lists[key.second], then, edits)) continue;
                    ++told;
                    // A node that is no longer listed was deleted or its making undone, and its
                    // edits must then leave an empty list.
                    const auto stays = now.find(key);
                    EXPECT_EQ(Replayed(list.second, edits, then, count),
                              stays == now.end() ? Features{} : stays->second.second)
                        << key.first << " at step " << step;
                }
            // Added after the comparison and before the next edits, so the lists belong to the
            // count they are stored with.
            seen.emplace_back(count, std::move(now));
            if (seen.size() > 4) seen.pop_front();

            PlayRandomStep(sheet, editor, random);
        }
        EXPECT_GT(told, 1000);
    }
}

TEST(Journal, TellsTheEditsOfAListOnlyOnceAskedAndWhileItHoldsThem)
{
    Sheet sheet;
    const ZemISpecObject_var node = sheet.NewFeature("TestNode");
    const ZemAttributeName friends{"friends"};
    const ZemISpecAttrKey list = node->GetAttrKey(friends);
    std::vector<ZemListEdit> edits;
    const std::uint64_t start = sheet.document->GetChangeCount();
    // The first question is refused but starts the recording, on which the answers further down
    // depend.
    EXPECT_FALSE(sheet.document->ListEditsSince(*node, friends, start, edits)) << "not recorded until asked";
    // A value, a single link and an unknown name have no list to tell of.
    for (const char* other : {"number", "friend", "nothing"})
        EXPECT_FALSE(sheet.document->ListEditsSince(*node, ZemAttributeName{other}, start, edits)) << other;
    EXPECT_FALSE(sheet.document->ListEditsSince(*node, friends, start + 1, edits)) << "a count not reached";
    EXPECT_TRUE(edits.empty());

    // One step of several edits, then its undo and redo.
    const ZemISpecObject_var a = sheet.NewFeature("TestNode"), b = sheet.NewFeature("TestNode");
    const std::uint64_t before = sheet.document->GetChangeCount();
    sheet.Step([&] {
        // The list goes from a to b, a, then to b, a, a, and the removal at 3 leaves b, a. An
        // insertion at zero into the empty list is told as one at position 1.
        list.InsertLink(a, 0);
        list.InsertLink(b, 1);
        list.InsertLink(a, 2);
        list.RemoveAt(3);
    });
    const std::uint64_t after = sheet.document->GetChangeCount();
    ASSERT_TRUE(sheet.document->ListEditsSince(*node, friends, before, edits));
    // Leaves out the change counts, so that the edits can be compared by position, entry and kind
    // alone.
    const auto asTold = [](const std::vector<ZemListEdit>& told) {
        std::vector<std::tuple<int, const ZemBaseUnknown*, bool>> plain;
        for (const ZemListEdit& edit : told) plain.emplace_back(edit.position, edit.entry.GetImpl(), edit.isInsertion);
        return plain;
    };
    using Told = std::vector<std::tuple<int, const ZemBaseUnknown*, bool>>;
    EXPECT_EQ(asTold(edits),
              (Told{{1, a.GetImpl(), true}, {1, b.GetImpl(), true}, {2, a.GetImpl(), true}, {3, a.GetImpl(), false}}));
    // Undo does not take edits back from the record but adds their opposites in reverse order: the
    // removal at 3 comes first, as an insertion there.
    sheet.Undo();
    edits.clear();
    ASSERT_TRUE(sheet.document->ListEditsSince(*node, friends, after, edits));
    EXPECT_EQ(
        asTold(edits),
        (Told{{3, a.GetImpl(), true}, {2, a.GetImpl(), false}, {1, b.GetImpl(), false}, {1, a.GetImpl(), false}}));
    sheet.Redo();
    edits.clear();
    ASSERT_TRUE(sheet.document->ListEditsSince(*node, friends, after, edits));
    // Four edits of the undo and four of the redo, counted from after the step.
    EXPECT_EQ(edits.size(), 8u);
    // The eight edits first empty the list and then fill it again, so the replay ends where it
    // began.
    EXPECT_EQ(Replayed({b, a}, edits, after, sheet.document->GetChangeCount()), (Features{b, a}));

    // Far more edits than it keeps, so that it forgets the oldest counts.
    const std::uint64_t beforeChurn = sheet.document->GetChangeCount();
    // Each turn inserts and removes one link: 10000 edits that leave the list as it was.
    for (int churn = 0; churn < 5000; ++churn) {
        list.InsertLink(a, 1);
        list.RemoveAt(1);
    }
    const std::uint64_t afterChurn = sheet.document->GetChangeCount();
    edits.clear();
    EXPECT_FALSE(sheet.document->ListEditsSince(*node, friends, beforeChurn, edits));
    EXPECT_TRUE(sheet.document->ListEditsSince(*node, friends, afterChurn, edits));
    EXPECT_TRUE(edits.empty());

    // A deleted feature tells how its lists were emptied as it went, and once it is back, what came into them again.
    sheet.Step([&] { node->Delete(); });
    // Asked from after the churn, the list of two links must be told down to nothing. After the
    // undo the same count must lead back to both, in their old order.
    ASSERT_TRUE(sheet.document->ListEditsSince(*node, friends, afterChurn, edits));
    EXPECT_EQ(Replayed({b, a}, edits, afterChurn, sheet.document->GetChangeCount()), Features{});
    sheet.Undo();
    edits.clear();
    ASSERT_TRUE(sheet.document->ListEditsSince(*node, friends, afterChurn, edits));
    EXPECT_EQ(Replayed({b, a}, edits, afterChurn, sheet.document->GetChangeCount()), (Features{b, a}));
}

// Looks for the first count from which a list's edits are still told, and replays from there,
// where an edit dropped too many or too few would leave a different list.
TEST(Journal, TellsTheEditsOfAListFromTheFirstCountThatItStillHolds)
{
    Sheet sheet;
    const ZemISpecObject_var node = sheet.NewFeature("TestNode");
    const ZemAttributeName friends{"friends"};
    const ZemISpecAttrKey list = node->GetAttrKey(friends);
    const ZemISpecObject_var a = sheet.NewFeature("TestNode"), b = sheet.NewFeature("TestNode");
    std::vector<ZemListEdit> edits;
    const std::uint64_t start = sheet.document->GetChangeCount();
    ASSERT_FALSE(sheet.document->ListEditsSince(*node, friends, start, edits)) << "recorded from now on";

    // The list after each edit, through more edits than the record keeps.
    std::map<std::uint64_t, Features> states{{start, {}}};
    std::mt19937 random{5};
    for (int edit = 0; edit < 6000; ++edit) {
        const int size = list.GetLinks().Size();
        // A list of three is always cut and an empty one always added to, so its size stays
        // between 0 and 3. Removals draw from 1 to size, insertions from 1 to size + 1.
        if (size > 2 || (size > 0 && random() % 2))
            list.RemoveAt(static_cast<int>(random() % size) + 1);
        else
            list.InsertLink(random() % 2 ? a : b, static_cast<int>(random() % (size + 1)) + 1);
        // Looking up a new count makes an empty list, which is then filled. This relies on each
        // edit moving the count on; at a repeated count the links would be appended twice.
        list.AppendLinksTo(states[sheet.document->GetChangeCount()]);
    }
    const std::uint64_t now = sheet.document->GetChangeCount();
    ASSERT_FALSE(sheet.document->ListEditsSince(*node, friends, start, edits)) << "the oldest edits are dropped";

    // The first count told, found by halves: from each of the few counts that end an edit from there on, the edits
    // told bring the list to what it is now.
    std::uint64_t dropped = start;
    std::uint64_t told = now;
    // The start has been refused, and the present count is taken as answered. The search keeps one
    // bound on each side until they are one apart.
    while (told - dropped > 1) {
        const std::uint64_t middle = dropped + (told - dropped) / 2;
        edits.clear();
        (sheet.document->ListEditsSince(*node, friends, middle, edits) ? told : dropped) = middle;
    }
    // The count found may lie between two recorded states, so the check moves on to the first
    // state at or after it.
    auto state = states.lower_bound(told);
    for (int checked = 0; checked < 5 && state != states.end(); ++checked, ++state) {
        edits.clear();
        ASSERT_TRUE(sheet.document->ListEditsSince(*node, friends, state->first, edits));
        EXPECT_EQ(Replayed(state->second, edits, state->first, now), states[now]) << "since " << state->first;
    }
}

// A group's members are followed from the first time the view is asked after it came: a count at which it stood in
// the view already cannot be told, while one from before it came can. The group is put together by hand here, so
// that nothing asks in between.
TEST(Journal, TellsTheWholeListAcrossANewGroupOnlyFromBeforeItCame)
{
    Sheet sheet;
    const ZemIOrvSymbolSet_var contents = sheet.root;
    Features symbols;
    for (int index = 0; index < 4; ++index)
        symbols.Append(ZemHost::PlaceSymbol(sheet.root, nullptr, {index * 40.0, 0}));
    const ZemAttributeName rootList{"SymbolList"}, members{"objects"};
    // The index starts at one, as positions do, so index 2 is the second symbol placed. The move
    // takes it from the list of the view to the members of the group.
    const auto join = [&](const ZemISpecObject_var& group, int index) {
        const ZemISpecObject_var symbol = symbols[index];
        return symbol->MoveTo(rootList, group, members);
    };
    std::vector<ZemListEdit> edits;
    const std::uint64_t start = sheet.document->GetChangeCount();
    contents->ListEditsSince(start, ZemViewList::Symbols, edits); // Recorded from now on.
    const ZemISpecObject_var group = sheet.NewFeature("OrvGroup");
    sheet.Step([&] {
        ZemISpecAttrKey{sheet.root, ZemAttributeName{"GroupList"}}.InsertLink(group, 0);
        EXPECT_EQ(join(group, 2), S_OK);
    });
    const std::uint64_t grouped = sheet.document->GetChangeCount();
    sheet.Step([&] { EXPECT_EQ(join(group, 1), S_OK); });

    // The group stood in the view at this count, but the view had not been asked since it came, so
    // the join of the first symbol after it cannot be told.
    EXPECT_FALSE(contents->ListEditsSince(grouped, ZemViewList::Symbols, edits));
    EXPECT_TRUE(edits.empty());
    ASSERT_TRUE(contents->ListEditsSince(start, ZemViewList::Symbols, edits));
    Features now;
    contents->GetSymbols(now, true);
    // Symbols outside groups come first, then the members in the order they joined: 2 in the first
    // step and 1 in the second.
    EXPECT_EQ(now, (Features{symbols[3], symbols[4], symbols[2], symbols[1]}));
    EXPECT_EQ(Replayed(symbols, edits, start, sheet.document->GetChangeCount()), now);
}

TEST(Journal, TellsTheEditsOfTheWholeListOfAViewsSymbolsAsGroupsComeGoAndChange)
{
    // Replays the symbols of a view, members of groups included, from up to four earlier counts,
    // while groups are made, nested, taken apart and deleted.
    for (const unsigned seed : {3u, 4u}) {
        SCOPED_TRACE(seed);
        Sheet sheet;
        std::mt19937 random{seed};
        const ZemIOrvSymbolSet_var contents = sheet.root;
        const ZemIOrvGroupManager_var manager = sheet.view;
        // With true the list includes the members of groups, with false just the symbols at the
        // top level.
        const auto listed = [&](bool whole) {
            Features symbols;
            contents->GetSymbols(symbols, whole);
            return symbols;
        };
        const auto groups = [&] {
            Features made;
            manager->GetGroups(made);
            return made;
        };
        // Groups and their members, nested ones included, as a text that changes with any of them.
        const auto structure = [&] {
            // Entries are written by address, so the text can be compared within one run but is of
            // no use outside it.
            std::ostringstream text;
            const auto describe = [&](const auto& self, const ZemBaseUnknown_var& group) -> void {
                text << '(';
                // A member that converts to a symbol set is a group and is described in its own
                // brackets; any other gives null and is written as itself.
                for (const ZemBaseUnknown_var& member : ZemISpecAttrKey{group, ZemAttributeName{"objects"}}.GetLinks())
                    ZemIOrvSymbolSet_var{member} ? self(self, member) : void(text << member.GetImpl() << ' ');
                text << ')';
            };
            for (const ZemBaseUnknown_var& group : groups()) describe(describe, group);
            return text.str();
        };
        // Gives null for an empty list, which also avoids a remainder by zero. The callers skip
        // their edit in that case.
        const auto anyOf = [&](const Features& among) {
            return among.IsEmpty() ? ZemBaseUnknown_var{} : among[static_cast<int>(random() % among.Size()) + 1];
        };
        const auto edit = [&] {
            const Point at{static_cast<double>(random() % 200), static_cast<double>(random() % 200)};
            // Three draws in eight place a symbol and two delete one; grouping, ungrouping and
            // deleting a group have one each. Placing more than is deleted keeps material for
            // groups.
            switch (random() % 8) {
            case 0:
            case 1:
            case 2: ZemHost::PlaceSymbol(sheet.root, nullptr, at); break;
            case 3: {
                // Top-level symbols, and at times a group, which is then nested.
                Features members;
                // Makes one to three tries. A symbol drawn twice is skipped, so fewer members may
                // result, or none.
                for (unsigned count = 1 + random() % 3; count > 0; --count)
                    if (const ZemBaseUnknown_var symbol = anyOf(listed(false)); symbol && !members.Contains(symbol))
                        members.Append(symbol);
                if (const ZemBaseUnknown_var group = anyOf(groups()); group && random() % 2) members.Append(group);
                if (!members.IsEmpty()) Group(sheet, members);
                break;
            }
            case 4:
                if (const ZemBaseUnknown_var group = anyOf(groups())) manager->Ungroup(group);
                break;
            case 5:
                if (const ZemBaseUnknown_var group = anyOf(groups())) ZemHost::Delete({group});
                break;
            default:
                if (const ZemBaseUnknown_var symbol = anyOf(listed(true))) ZemHost::Delete({symbol});
            }
        };

        std::deque<std::tuple<std::uint64_t, Features, std::string>> seen;
        // With at most four earlier counts on each of the 160 steps, 630 questions are asked in
        // all: 0, 1, 2 and 3 on the first steps, then four on each of the other 156.
        int told = 0;
        int toldOverGroups = 0;
        for (int step = 0; step < 160; ++step) {
            // Count, list and structure are all read before the step at the end of the loop, so
            // they describe the same state.
            const std::uint64_t count = sheet.document->GetChangeCount();
            const Features now = listed(true);
            std::vector<ZemListEdit> edits;
            contents->ListEditsSince(count, ZemViewList::Symbols, edits); // Recorded from now on.
            EXPECT_TRUE(edits.empty());
            for (const auto& [then, before, groupsThen] : seen) {
                edits.clear();
                if (!contents->ListEditsSince(then, ZemViewList::Symbols, edits)) continue;
                ++told;
                // Counts the answers that reach across a change in the groups, since a run in
                // which groups stood still would prove little.
                toldOverGroups += groupsThen != structure() ? 1 : 0;
                EXPECT_EQ(Replayed(before, edits, then, count), now) << "at step " << step;
            }
            seen.emplace_back(count, now, structure());
            if (seen.size() > 4) seen.pop_front();

            sheet.RandomStep(random, edit);
        }
        // Nearly every count is told, also across groups that have just been made, or that undo or redo has taken
        // away or brought back.
        EXPECT_GT(told, 600);
        // Makes sure that enough of the answers given did span such a change.
        EXPECT_GT(toldOverGroups, 200) << "edits of groups are told too";
    }
}
