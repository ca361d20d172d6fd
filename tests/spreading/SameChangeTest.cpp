// Two ways to one change of a sheet: each pair must leave the same stored data and, when each way is one call, tell
// each object the same.

#include "ZemIOrvGroupAccess.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemIOrvVersion.h"
#include "support/EventLog.h"
#include "support/Groups.h"
#include "support/Ports.h"
#include "support/Routes.h"

#include <functional>
#include <memory>
#include <regex>

namespace {

using Move = ZemMathTransformation2D;

/// Two symbols linked port to port, and two more joined to them by automatic routes, one of them held on a line.
struct LinkedSheet : Sheet {
    explicit LinkedSheet(const SheetOptions& options) : Sheet{options}
    {
        EXPECT_EQ(ZemIOrvPortAccess_var(b.left)->Connect(a.right), S_OK);
        held = Join(b.right, c.left, {ZemMathLine2D{{50, 20}, kRight}});
        free = Join(d.right, a.left, {});
    }

    /// Old views take no automatic route from the builder, but keep one made so by hand.
    ZemIOrvRoute_var Join(const ZemIOrvPort_var& from, const ZemIOrvPort_var& to, const ZemList<ZemMathLine2D>& lines)
    {
        int version = 0;
        ZemIOrvVersion_var(root)->GetVersion(version);
        if (version >= ZemIOrvVersion::kAutomaticRoutes) return BuildRoute(*this, from, to, lines);
        const ZemIOrvRoute_var route = AddRoute(*this, from, to);
        EXPECT_EQ(DescriptionOf(route)->SetVisuMode(OrvVisuMode::Automatic), S_OK);
        return route;
    }

    /// What each symbol, route and the root hear from now on.
    std::vector<std::unique_ptr<EventLog>> Listen() const
    {
        std::vector<std::unique_ptr<EventLog>> logs;
        for (const ZemBaseUnknown_var& object :
             {ZemBaseUnknown_var{a.symbol}, ZemBaseUnknown_var{b.symbol}, ZemBaseUnknown_var{c.symbol},
              ZemBaseUnknown_var{d.symbol}, ZemBaseUnknown_var{held}, ZemBaseUnknown_var{free}, root})
            logs.push_back(std::make_unique<EventLog>(object, object));
        return logs;
    }

    TwoPortSymbol a{*this, {0, 0}}, b{*this, {20, 0}}, c{*this, {120, 40}}, d{*this, {-80, -40}};
    ZemIOrvRoute_var held, free;
};

/// The stored data, with -0 written as 0: a turn by a half may give either.
std::string StoredData(const Sheet& sheet)
{
    return std::regex_replace(sheet.Dump(), std::regex{"([=,])-0(?=[,\\s])"}, "$010");
}

Point PositionOf(const ZemIOrvGroup_var& group)
{
    Point position;
    EXPECT_EQ(group->GetPosition(position), S_OK);
    return position;
}

} // namespace

TEST(SameChange, LeavesTheSameSheetAndTellsTheSameWhicheverWayItIsMade)
{
    using Edit = std::function<HRESULT(LinkedSheet&)>;
    const Move quarterTurn{ZemMath2x2Matrix::Rotation(ZemPIBY2), {}};
    const Move mirror{ZemMath2x2Matrix{1, 0, 0, -1}, {}};
    const struct {
        const char* name;
        Edit one;
        Edit other;
        bool isOneCallEach = true;
    } pairs[] = {
        {"a move, as a position or as a placement",
         [](LinkedSheet& on) {
             return on.a->SetPosition({10, 30});
         },
         [](LinkedSheet& on) {
             return on.a->Transform(Move{Vector{10, 30}});
         }},
        {"a turn, as an angle or as a placement", [](LinkedSheet& on) { return on.a->SetAngle(90); },
         [&](LinkedSheet& on) { return on.a->Transform(quarterTurn); }},
        {"a mirror, as a flip or as a placement", [](LinkedSheet& on) { return on.c->Flip(); },
         [&](LinkedSheet& on) { return on.c->Transform(PlacementOf(on.c.symbol) * mirror); }},
        {"a turn by a half, in two quarters or at once",
         [](LinkedSheet& on) { return FAILED(on.a->SetAngle(90)) ? E_FAIL : on.a->SetAngle(180); },
         [](LinkedSheet& on) { return on.a->SetAngle(180); }, false},
        {"grouping then moving the group, or moving the symbols then grouping them",
         [](LinkedSheet& on) {
             const ZemIOrvGroup_var group = Group(on, {on.c.symbol, on.d.symbol});
             return group ? group->SetPosition(PositionOf(group) + Vector{10, 30}) : E_FAIL;
         },
         [](LinkedSheet& on) {
             const bool moved = SUCCEEDED(on.c->SetPosition({130, 70})) && SUCCEEDED(on.d->SetPosition({-70, -10}));
             return moved && Group(on, {on.c.symbol, on.d.symbol}) ? S_OK : E_FAIL;
         },
         false},
    };
    // An old view of another scale is left out: the linked symbols, which touch in stored coordinates, lie apart in
    // that view, and the move operator refuses to move them.
    for (const SheetOptions& options : {SheetOptions{}, SheetOptions{.scale = 2}, SheetOptions{.version = 1}})
        for (const auto& [name, one, other, isOneCallEach] : pairs) {
            SCOPED_TRACE(testing::Message() << name << ", scale " << options.scale << ", version " << options.version);
            LinkedSheet first{options}, second{options};
            const auto firstHeard = first.Listen(), secondHeard = second.Listen();

            EXPECT_EQ(first.Step([&, &one = one] { return one(first); }), S_OK);
            EXPECT_EQ(second.Step([&, &other = other] { return other(second); }), S_OK);
            EXPECT_EQ(StoredData(first), StoredData(second));
            // Calls made in more steps tell more.
            for (std::size_t object = 0; isOneCallEach && object < firstHeard.size(); ++object)
                EXPECT_EQ(firstHeard[object]->Take(), secondHeard[object]->Take()) << "object " << object;
        }
}
