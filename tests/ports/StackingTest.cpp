/*
 * Checks that a connection point's list of stacking distances stays in step with the route ends
 * connected to it: when one end leaves, the entry at its rank leaves too and the others keep
 * theirs. Stack fills both lists in parallel with distances equal to ranks, so the numbers that
 * remain tell which entries went. The point belongs to the right port of the sheet's one symbol,
 * and a test calls Stack again to start over.
 */
#include "PortSheet.h"
#include "ZemIOrvExtremity.h"
#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvStackingManager.h"
#include "ZemIOrvStackingManagerAccess.h"
#include "ZemOrvRoutingToolbox.h"

struct Stacking : PortSheet {
    /// Starts afresh with these ends on the point, at the distances 1, 2, 3 and so on.
    void Stack(const Objects& ends)
    {
        // DisconnectAll leaves the distances in place, so they need a call of their own; otherwise
        // entries of the previous stack would stay in the list.
        point->DisconnectAll();
        stacking->RemoveAllStackingPointsDistances();
        // A test may have set the mode to 0, under which a departing end leaves its distance
        // behind.
        stacking->SetStack(1);
        for (int rank = 1; rank <= ends.Size(); ++rank) {
            point->Connect(ends[rank]);
            stacking->AddStackingPointDistance(rank);
        }
    }

    // Reads the stored list as a whole, so a comparison also catches missing or surplus entries.
    ZemRawColldouble Distances() const { return Stored(point, "stackingPointsDistance").GetReals(); }
    ZemIOrvPortAccess_var NewEnd() const { return NewRoute()->GetExtremityA(); }

    // Each of these three is initialised from the one before, so their order must stay.
    const ZemIOrvPortAccess_var port = box.right;
    const ZemIOrvConnectionPointAccess_var point = MainPointOf(port);
    const ZemIOrvStackingManagerAccess_var stacking = point;
};

TEST_F(Stacking, FreeingARouteFromAnySideLeavesTheOthersTheirDistances)
{
    const auto first = NewEnd(), middle = NewEnd(), last = NewEnd();
    const std::function<HRESULT()> ways[] = {
        [&] { return middle->Disconnect(point); }, [&] { return middle->Disconnect(port); },
        [&] { return middle->DisconnectAll(); },   [&] { return point->Disconnect(middle); },
        [&] { return port->Disconnect(middle); },
    };
    for (const auto& free : ways) {
        // The difference of the addresses is the index, 0 to 4. It needs `free` to be a reference,
        // since a copy would lie outside the array.
        SCOPED_TRACE(&free - ways);
        Stack({first, middle, last});
        EXPECT_EQ(free(), S_OK);
        EXPECT_EQ(ConnectionsOf(point), (Objects{first, last}));
        // The middle end had rank 2. Dropping the last entry instead would leave 1, 2.
        EXPECT_EQ(Distances(), (ZemRawColldouble{1, 3}));
    }
}

TEST_F(Stacking, EachEndKeepsReadingItsOwnSlotWhenAnotherLeavesAndThroughUndo)
{
    // A point that holds many ends keeps their ranks; one that holds a few reads its list for each.
    for (const int count : {3, 40}) {
        SCOPED_TRACE(count);
        Objects ends;
        for (int index = 0; index < count; ++index) ends.Append(NewEnd());
        Stack(ends);
        const auto readStarts = [&] {
            Points starts;
            for (const ZemIOrvExtremity_var end : ends) {
                Point start;
                EXPECT_EQ(ZemOrvRoutingToolbox::RetrieveRouteStartPosition(end->GetRoute(), start), S_OK);
                starts.Append(start);
            }
            return starts;
        };
        const Points stacked = readStarts();
        // This is rank 2 of 3 or 21 of 40, so some ends stay before the leaving one and others
        // move up a rank.
        const int leaving = count / 2 + 1;

        sheet.Step([&] { return point->Disconnect(ends[leaving]); });
        Points left = readStarts();
        EXPECT_NE(left[leaving], stacked[leaving]);
        // The freed end is expected to move, so its entry is patched before the lists are compared
        // whole.
        left[leaving] = stacked[leaving];
        EXPECT_EQ(left, stacked);
        EXPECT_TRUE(sheet.Undo());
        EXPECT_EQ(readStarts(), stacked);
        EXPECT_TRUE(sheet.Redo());
        EXPECT_EQ(readStarts()[count], stacked[count]);
    }
}

TEST_F(Stacking, EachEndOfARouteTakesItsOwnDistanceAlong)
{
    const ZemIOrvRoute_var loop = NewRoute();
    const ZemIOrvPortAccess_var endA = loop->GetExtremityA(), endB = loop->GetExtremityB();
    // The first departure shifts the ranks: once endA has left rank 2, endB is at rank 3 but must
    // still take the distance 4.
    for (const auto& [earlier, later] : {std::pair{endA, endB}, {endB, endA}}) {
        Stack({NewEnd(), endA, NewEnd(), endB, NewEnd()});
        port->Disconnect(earlier);
        port->Disconnect(later);
        EXPECT_EQ(Distances(), (ZemRawColldouble{1, 3, 5}));
    }
}

TEST_F(Stacking, FreeingOneEndOfALoopLeavesTheOtherEndAndTheOtherRoutesTheirDistances)
{
    const ZemIOrvRoute_var loop = NewRoute();
    const ZemIOrvPortAccess_var endA = loop->GetExtremityA(), endB = loop->GetExtremityB();
    Stack({NewEnd(), endA, NewEnd(), endB, NewEnd()});
    EXPECT_EQ(port->Disconnect(endB), S_OK);
    // endB had rank 4. Taking the entry of the loop's other end would leave 1, 3, 4, 5.
    EXPECT_EQ(Distances(), (ZemRawColldouble{1, 2, 3, 5}));
}

TEST_F(Stacking, OnlyRouteEndsOnThisPointCount)
{
    const ZemIOrvRoute_var route = NewRoute();
    const auto other = NewEnd();
    AddPoint(port, kUp)->Connect(route->GetExtremityB());
    Stack({route->GetExtremityA(), other});
    EXPECT_EQ(port->Disconnect(route->GetExtremityB()), S_OK);
    EXPECT_EQ(Distances(), (ZemRawColldouble{1, 2}));

    // The old port is connected first but is no route end. With the third distance removed,
    // `other` has rank 2 and takes the 2 along; counting the old port would make it rank 3, which
    // has no entry.
    Stack({AddOldPort(), route->GetExtremityA(), other});
    stacking->RemoveStackingPointDistance(3);
    port->Disconnect(other);
    EXPECT_EQ(Distances(), ZemRawColldouble{1});
}

TEST_F(Stacking, DistancesStayWhenStackingIsOffOrAllIsDisconnected)
{
    const auto first = NewEnd();
    Stack({first, NewEnd()});
    EXPECT_EQ(point->DisconnectAll(), S_OK);
    EXPECT_EQ(Distances(), (ZemRawColldouble{1, 2}));

    Stack({first, NewEnd()});
    stacking->SetStack(0);
    EXPECT_EQ(point->Disconnect(first), S_OK);
    EXPECT_EQ(Distances(), (ZemRawColldouble{1, 2}));
}

TEST_F(Stacking, RanksRunFromOneToTheCount)
{
    Stack({NewEnd(), NewEnd()});
    double distance = -1;
    // These lie just outside the valid ranks 1 and 2. The three calls together file one report.
    for (const int rank : {-1, 0, 3}) {
        EXPECT_EQ(stacking->SetStackingPointDistance(rank, 7), S_FALSE);
        EXPECT_EQ(stacking->GetStackingPointDistance(rank, distance), S_FALSE);
        EXPECT_EQ(stacking->RemoveStackingPointDistance(rank), E_UNEXPECTED);
        EXPECT_EQ(sheet.reports.Take(), Reports::List{kFalseCondition});
    }
    EXPECT_EQ(distance, -1);
    EXPECT_EQ(stacking->SetStackingPointDistance(2, 7), S_OK);
    EXPECT_EQ(stacking->GetStackingPointDistance(2, distance), S_OK);
    EXPECT_EQ(distance, 7);
    EXPECT_EQ(Distances(), (ZemRawColldouble{1, 7}));
}

TEST_F(Stacking, SettingsAreKeptUnlessTheirWriteIsRefused)
{
    const ZemIOrvStackingManager_var settings = point;
    EXPECT_EQ(settings->SetStack(2), S_OK);
    EXPECT_EQ(settings->SetStackingDistance(3), S_OK);
    EXPECT_EQ(settings->SetStackingDistance(kNaN), E_UNEXPECTED);
    // Writes to the deleted point fail, yet reads still return the last accepted values, 2 and 3.
    ZemISpecObject_var(point)->Delete();
    EXPECT_EQ(settings->SetStack(1), E_UNEXPECTED);
    EXPECT_EQ(stacking->AddStackingPointDistance(1), E_UNEXPECTED);
    EXPECT_TRUE(sheet.reports.TakeAny());

    int mode = 0;
    double distance = 0;
    EXPECT_EQ(settings->GetStack(mode), S_OK);
    EXPECT_EQ(settings->GetStackingDistance(distance), S_OK);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(distance, 3);
}
