/*
 * Checks which symbols are reached through joined ports, and that joined symbols stay together
 * when one of them or its port is moved, turned, mirrored or scaled. Row places the boxes and
 * joins each to the next; a test then changes one and compares the places of the joined ports in
 * the view. Where a change must be refused, the dumps from before and after are compared instead.
 * The table of placement changes is shared by the tests on plain rows, scaled views, groups and
 * rings.
 */
#include "Fixture.h"
#include "ZemIOrvGroupable.h"
#include "ZemIOrvPortAccess.h"
#include "ZemIOrvSymbolAccess.h"
#include "ZemOrvSymbolServices.h"
#include "support/Groups.h"
#include "support/Routes.h"

namespace {

/// Boxes in a row from (0, 0), each joined port to port to the next.
struct Row {
    /// At a view scale the boxes stay as wide, and so stand nearer in the view's stored positions.
    explicit Row(int length, const SheetOptions& options = {}, Point start = {}) : sheet{options}
    {
        const ZemBaseUnknown_var reference = TwoPortReference(sheet);
        for (int index = 0; index < length; ++index) {
            // Ports lie 10 to either side of a box, so neighbours touch when their centers are 20
            // apart in the view. At scale 2 the stored step is 10, which the view doubles to 20.
            // `start` is not divided, so the view scales it.
            const Point position = start + Vector{20.0 * index, 0} * (1 / options.scale);
            symbols.Append(ZemHost::PlaceSymbol(sheet.view, reference, position));
            // The loop counts from 0 but the list from 1: `symbols[index]` is the box of the round
            // before, and `symbols[index + 1]` the one just appended.
            if (index > 0) Join(RightPort(symbols[index]), LeftPort(symbols[index + 1]));
        }
    }

    static void Join(const ZemIOrvPortAccess_var& port, const ZemBaseUnknown_var& other)
    {
        EXPECT_EQ(port->Connect(other), S_OK);
    }
    ZemIOrvSymbol_var operator[](int position) const { return symbols[position]; }

    Sheet sheet;
    Objects symbols;
};

Objects Reached(const ZemIOrvSymbol_var& start, const ZemIOrvPort_var& excluded = {})
{
    Objects found;
    EXPECT_EQ(ZemOrvSymbolServices::RetrieveConnectedComponents(start, excluded, found), S_OK);
    return found;
}

} // namespace

TEST(ConnectedSymbols, AreCollectedDepthFirstInTheOrderOfThePorts)
{
    const Row row{5};
    // A route does not lead the walk on, so the box at its far end is in none of the lists below.
    AddRoute(row.sheet, RightPort(row[5]), LeftPort(PlaceTwoPortBox(row.sheet, {200, 0})));

    // The start comes first. Its left port was added first, so that arm is followed to its end, 2
    // and 1, before 4 and 5.
    EXPECT_EQ(Reached(row[3]), (Objects{row[3], row[2], row[1], row[4], row[5]}));
    // The excluded port is the one through which box 2 is joined to box 3, so the whole left arm
    // drops out.
    EXPECT_EQ(Reached(row[3], RightPort(row[2])), (Objects{row[3], row[4], row[5]}));

    Objects neighbours;
    EXPECT_EQ(row[3]->GetConnectedSymbols(neighbours), S_OK);
    // The list is appended to, not replaced, and only direct neighbours count: box 3 gives 2 and
    // 4, then box 5 gives 4 again.
    EXPECT_EQ(row[5]->GetConnectedSymbols(neighbours), S_OK);
    EXPECT_EQ(neighbours, (Objects{row[2], row[4], row[4]}));
}

TEST(ConnectedSymbols, ANeighbourJoinedTwiceIsListedOncePerConnection)
{
    Row row{2};
    // The row has already joined the two facing ports; this joins the outer pair, so box 2 is a
    // neighbour through both ports of box 1.
    Row::Join(LeftPort(row[1]), RightPort(row[2]));
    // The list starts with an entry of its own, which has to survive the call.
    Objects neighbours{row[1]};
    EXPECT_EQ(row[1]->GetConnectedSymbols(neighbours), S_OK);
    EXPECT_EQ(neighbours, (Objects{row[1], row[2], row[2]}));
}

TEST(SymbolPorts, ComeBackInTheOrderOfAdditionAndARefusedOneLeavesThemAlone)
{
    Sheet sheet;
    const ZemIOrvSymbolAccess_var symbol = PlaceTwoPortBox(sheet, {});
    const Objects ports = symbol->GetPorts();
    // A port that the symbol already has is accepted again: it keeps its first place and is listed
    // once more at the end.
    EXPECT_EQ(symbol->AddPort(ports[1]), S_OK);
    const Objects expected{ports[1], ports[2], ports[1]};
    EXPECT_EQ(symbol->GetPorts(), expected);

    EXPECT_EQ(symbol->AddPort({}), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kNullHandle});
    EXPECT_EQ(symbol->AddPort(sheet.view), E_UNEXPECTED) << "a view is no feature to link to";
    EXPECT_TRUE(sheet.reports.TakeAny());
    EXPECT_EQ(symbol->GetPorts(), expected);
}

TEST(ConnectedSymbols, AChainOfTenThousandIsCollectedWholeInOrder)
{
    constexpr int kLength = 10'000;
    constexpr int kMiddle = kLength / 2;
    const Row row{kLength};

    Objects expected{row[kMiddle]};
    // From box 5,000 the left arm runs down from 4,999 to 1, and only then the right arm up from
    // 5,001 to 10,000.
    for (int index = kMiddle - 1; index >= 1; --index) expected.Append(row[index]);
    for (int index = kMiddle + 1; index <= kLength; ++index) expected.Append(row[index]);
    EXPECT_EQ(Reached(row[kMiddle]), expected);
}

TEST(ConnectedSymbols, ARingOrADoubleLinkEmptiesTheList)
{
    for (const int length : {2, 4}) {
        const Row row{length};
        // With two boxes this joins the same pair a second time, with four it closes a ring.
        // Either way the walk can return to a symbol by another path, and it then fails and drops
        // what it had collected.
        Row::Join(RightPort(row[length]), LeftPort(row[1]));
        Objects found;
        EXPECT_EQ(ZemOrvSymbolServices::RetrieveConnectedComponents(row[1], {}, found), E_FAIL);
        EXPECT_TRUE(found.IsEmpty());
    }
}

TEST(ConnectedSymbols, ABrokenConnectionFurtherOnFailsTheWalk)
{
    Row row{3};
    const ZemBaseUnknown_var point = Stored(RightPort(row[3]), "connectionPoints").GetLink(1);
    // The right port of the last box is free, so its point is given a link to a feature that is no
    // connection point. The walk meets it only after collecting all three boxes, and unlike in a
    // ring they stay in the list.
    Stored(point, "connectedComponents").SetLink(row.sheet.NewFeature("OrvRepresentation"));

    Objects found;
    EXPECT_EQ(ZemOrvSymbolServices::RetrieveConnectedComponents(row[1], {}, found), E_UNEXPECTED);
    EXPECT_EQ(found, row.symbols);
    EXPECT_EQ(row.sheet.reports.Take(), Reports::List{kNullHandle});
}

namespace {

using PlacementChange = HRESULT (*)(ZemIOrvSymbol&);

/// Each change of placement, with where it puts the second of three boxes in a row from (0, 0) when it changes the
/// first one at view scale 1.
const struct {
    const char* name;
    PlacementChange change;
    // The axes come first, then the origin. For "scale", the first box's right port goes from 10
    // to 30, and its neighbour, which keeps its own size, stands 10 further at 40. For "turn", the
    // neighbour's offset (20, 0) becomes (0, 20), and it turns as well.
    ZemMathTransformation2D neighbour;
} kPlacementChanges[] = {
    {"move",
     [](ZemIOrvSymbol& symbol) {
         return symbol.SetPosition({5, 7});
     },
     Frame({1, 0}, {0, 1}, {25, 7})},
    {"turn", [](ZemIOrvSymbol& symbol) { return symbol.SetAngle(90); }, Frame({0, 1}, {-1, 0}, {0, 20})},
    {"mirror", [](ZemIOrvSymbol& symbol) { return symbol.Flip(); }, Frame({1, 0}, {0, -1}, {20, 0})},
    {"mirror and turn", [](ZemIOrvSymbol& symbol) { return symbol.Flip(), symbol.SetAngle(90); },
     Frame({0, 1}, {1, 0}, {0, 20})},
    {"scale", [](ZemIOrvSymbol& symbol) { return symbol.SetScale(3); }, Frame({1, 0}, {0, 1}, {40, 0})},
    {"replace",
     [](ZemIOrvSymbol& symbol) {
         // This is a half turn with the origin at (0, 9): the neighbour's offset (20, 0) becomes
         // (-20, 0), which puts it at (-20, 9).
         return symbol.Transform(Frame({-1, 0}, {0, -1}, {0, 9}));
     },
     Frame({-1, 0}, {0, -1}, {-20, 9})},
};

void ExpectJoinedInView(const Row& row)
{
    EXPECT_TRUE(Near(PointInView(RightPort(row[1])), PointInView(LeftPort(row[2]))));
    // The second joint shows that the change is passed on beyond the direct neighbour.
    EXPECT_TRUE(Near(PointInView(RightPort(row[2])), PointInView(LeftPort(row[3]))));
}

} // namespace

TEST(ConnectedSymbols, StayJoinedThroughEveryChangeOfPlacement)
{
    for (const auto& [name, change, neighbour] : kPlacementChanges) {
        SCOPED_TRACE(name);
        const Row row{3};
        EXPECT_EQ(change(*row[1]), S_OK);
        // The table's places hold only for a row from (0, 0) at scale 1 and outside any group, so
        // the tests with other rows check the joints alone.
        EXPECT_TRUE(Near(PlacementOf(row[2]), neighbour));
        ExpectJoinedInView(row);
    }
}

TEST(ConnectedSymbols, StayJoinedAwayFromTheOriginOfAScaledView)
{
    for (const auto& [name, change, neighbour] : kPlacementChanges) {
        SCOPED_TRACE(name);
        // The stored x values 15, 25 and 35 become 30, 50 and 70 in the view. From (0, 0) a
        // forgotten scale would not show on the first box, whose place is the same at any scale.
        const Row row{3, {.scale = 2}, {15, 5}};
        EXPECT_EQ(change(*row[1]), S_OK);
        ExpectJoinedInView(row);
    }
}

TEST(ConnectedSymbols, FollowAPortThatMovesOntoItsOwnConnectionPoint)
{
    const Row row{2};
    const ZemIOrvPortAccess_var port = RightPort(row[1]);
    port->SetConnectionPointPosition({3, 0});

    // The port goes from 10 to 13, just where its connection point was. The point keeps its offset
    // of 3 and moves on to 16, so the neighbour has to follow although port and former point
    // coincide.
    EXPECT_EQ(port->SetPosition(13, 0), S_OK);

    EXPECT_TRUE(Near(PointInView(port), {16, 0}));
    EXPECT_TRUE(Near(PointInView(LeftPort(row[2])), {16, 0}));
}

TEST(ConnectedSymbols, StayJoinedInsideATurnedAndScaledGroup)
{
    for (const auto& [name, change, neighbour] : kPlacementChanges) {
        SCOPED_TRACE(name);
        const Row row{3, {}, {15, 5}};
        // The group turns by 90 degrees and doubles: a step of (1, 0) inside it is (0, 2) in the
        // view, so the same shift has different numbers in the two.
        ZemIOrvGroupable_var(Group(row.sheet, row.symbols))->SetTransformation(Frame({0, 2}, {-2, 0}, {30, 40}));
        EXPECT_EQ(change(*row[1]), S_OK);
        ExpectJoinedInView(row);
    }
}

TEST(ConnectedSymbols, FollowAPortThatMovesTurnsOrMirrorsInAScaledView)
{
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const Row row{2, {.scale = scale}, {15, 5}};
        const ZemIOrvPortAccess_var port = RightPort(row[1]);
        EXPECT_EQ(port->SetPosition(13, 4), S_OK);
        EXPECT_TRUE(Near(PointInView(port), PointInView(LeftPort(row[2]))));
        // The changes build on each other: the port is turned at (13, 4), and mirrored while
        // turned.
        EXPECT_EQ(port->SetAngle(90), S_OK);
        EXPECT_TRUE(Near(PointInView(port), PointInView(LeftPort(row[2]))));
        EXPECT_EQ(port->Flip(), S_OK);
        EXPECT_TRUE(Near(PointInView(port), PointInView(LeftPort(row[2]))));
    }
}

TEST(ConnectedSymbols, StayJoinedWhenOnlySomeOfThemAreInAGroup)
{
    // Box 3 is never grouped, and in each case at least one joint crosses the group's border: 1 to
    // 2, both joints, or 2 to 3.
    const std::vector<int> groupings[] = {{1}, {2}, {1, 2}};
    for (const int version : {1, 10})
        for (const std::vector<int>& grouped : groupings)
            for (const auto& [name, change, neighbour] : kPlacementChanges) {
                SCOPED_TRACE(testing::Message() << name << ", version " << version << ", " << grouped.size()
                                                << " grouped from " << grouped.front());
                const Row row{3, {.version = version}, {15, 5}};
                Objects members;
                for (const int index : grouped) members.Append(row[index]);
                ASSERT_TRUE(Group(row.sheet, members));
                EXPECT_EQ(change(*row[1]), S_OK);
                ExpectJoinedInView(row);
            }
}

TEST(ConnectedSymbols, FollowAConnectionPointThatMovesInATurnedGroupOrAScaledView)
{
    for (const bool inGroup : {false, true}) {
        SCOPED_TRACE(inGroup ? "turned and scaled group" : "view at scale 2");
        // The grouped case keeps the view at scale 1, so each run tests one kind of conversion by
        // itself.
        const Row row{2, {.scale = inGroup ? 1.0 : 2.0}, {15, 5}};
        if (inGroup)
            ZemIOrvGroupable_var(Group(row.sheet, row.symbols))->SetTransformation(Frame({0, 2}, {-2, 0}, {30, 40}));
        const ZemIOrvPortAccess_var port = RightPort(row[1]);
        const Point former = PointInView(port);

        EXPECT_EQ(port->SetConnectionPointPosition({3, 2}), S_OK);

        // The ports are joined from the start, so without this check the test would also pass if
        // nothing moved.
        EXPECT_FALSE(Near(PointInView(port), former));
        EXPECT_TRUE(Near(PointInView(port), PointInView(LeftPort(row[2]))));
    }
}

TEST(ConnectedSymbols, InARingOrJoinedTwiceRefuseEveryChangeOfPlacementAndWriteNothing)
{
    // The walk over them comes back empty, so that nothing would follow the change; a symbol joined to the ring from
    // outside carries it too.
    const std::function<HRESULT(const Row&)> portChanges[] = {
        [](const Row& row) { return ZemIOrvPortAccess_var(RightPort(row[1]))->SetPosition(13, 4); },
        [](const Row& row) { return ZemIOrvPortAccess_var(RightPort(row[1]))->SetAngle(90); },
        [](const Row& row) { return ZemIOrvPortAccess_var(RightPort(row[1]))->Flip(); },
        [](const Row& row) {
            return ZemIOrvPortAccess_var(RightPort(row[1]))->SetConnectionPointPosition({3, 2});
        },
    };
    for (const int version : {1, 10})
        for (const int length : {2, 4}) {
            SCOPED_TRACE(testing::Message() << "version " << version << ", ring of " << length);
            Row row{length + 1, {.version = version}};
            // The last box is joined to box 2, not to box 1, which stays outside. A length of 2
            // joins boxes 2 and 3 twice; a length of 4 makes a ring of boxes 2 to 5.
            Row::Join(RightPort(row[length + 1]), LeftPort(row[2]));
            const std::string before = row.sheet.Dump();
            // Box 1 is the one outside, box 2 belongs to the ring.
            for (const int changed : {1, 2})
                for (const auto& [name, change, neighbour] : kPlacementChanges) {
                    SCOPED_TRACE(testing::Message() << name << " of symbol " << changed);
                    EXPECT_EQ(change(*row[changed]), E_UNEXPECTED);
                    EXPECT_TRUE(row.sheet.reports.TakeAny());
                    // All changes run on the same row, so each refusal has to leave it untouched
                    // for the next one.
                    EXPECT_EQ(row.sheet.Dump(), before);
                }
            for (const auto& change : portChanges) {
                // `change` refers to an element of the array itself, so the difference of the
                // addresses is its index.
                SCOPED_TRACE(testing::Message() << "port change " << (&change - portChanges));
                EXPECT_EQ(change(row), E_UNEXPECTED);
                EXPECT_TRUE(row.sheet.reports.TakeAny());
                EXPECT_EQ(row.sheet.Dump(), before);
            }
        }
}
