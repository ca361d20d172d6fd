// A family is routed once, along its central route; its members then follow that shape at their offsets.

#include "Segment.h"
#include "Stacking.h"
#include "Traces.h"

#include <functional>

namespace edition {
namespace {

/// The members of a family from right to left of its central route.
using Members = ZemRawCollint;

/// A member's own line constraint, on the central segment that it runs nearest to.
struct Wish {
    int rank; ///< Of the member.
    // Counts from 0 among the free segments, whereas ranks count from 1.
    int segment;
    Point point;
    double offset;
};

/// The segments of the central route that belong to neither of its ends.
std::vector<Segment> FreeSegments(const Sheet& sheet, int central)
{
    std::vector<Segment> segments;
    const PointRange points = sheet.RoutePoints(central);
    if (points.Size() < 3) return segments;
    const LimitSegments limits = EditGetLimitSegments(sheet, central);
    for (int segment = limits.first + 1; segment < limits.last; ++segment) segments.emplace_back(points, segment);
    return segments;
}

// Only segments parallel to the constraint compete, and the smallest absolute offset wins: 4 and
// -3 give -3. On a tie the earlier segment keeps the wish; with no parallel segment there is none.
std::optional<Wish> WishOf(const ConstraintRow& constraint, int rank, const std::vector<Segment>& segments)
{
    std::optional<Wish> nearest;
    for (int index = 0; index < std::ssize(segments); ++index) {
        if (!AreParallel(segments[index].direction, constraint._EditCstDirection)) continue;
        const double offset = segments[index].OffsetOf(constraint._EditCstPoint);
        if (!nearest || std::abs(offset) < std::abs(nearest->offset))
            nearest = Wish{rank, index, constraint._EditCstPoint, offset};
    }
    return nearest;
}

/// For each of the segments, the wishes that bear on it.
std::vector<std::vector<Wish>> CollectWishes(const Sheet& sheet, const Members& members,
                                             const std::vector<Segment>& segments)
{
    std::vector<std::vector<Wish>> wishes(segments.size());
    for (int rank = 1; rank <= members.Size(); ++rank) {
        for (const int id : sheet.ConstraintsOf(members[rank])) {
            const ConstraintRow& constraint = sheet.constraints[id];
            // A line that carries a family mark was put there by AddFamilyConstraint. Reading it
            // back would turn a computed position into a wish of the member.
            if (!constraint.IsLine() || constraint._EditCstFamily != 0) continue;
            if (const auto wish = WishOf(constraint, rank, segments)) wishes[wish->segment].push_back(*wish);
        }
    }
    return wishes;
}

// The mark is what lets CollectWishes tell this constraint from a member's own. It is set only
// when the addition succeeds, since otherwise there is no valid constraint number to index with.
void AddFamilyConstraint(Sheet& sheet, int central, int route, int position, const Point& point,
                         const Vector& direction)
{
    int constraint = 0;
    if (SUCCEEDED(EditAddLineConstraint(sheet, route, position, point, direction, constraint)))
        sheet.constraints[constraint]._EditCstFamily = central;
}

/// Moves each central segment by the least that grants the wish of a member.
void ConstrainCentralRoute(Sheet& sheet, int central, const Members& members)
{
    const std::vector<Segment> segments = FreeSegments(sheet, central);
    const auto wishes = CollectWishes(sheet, members, segments);
    const auto deltaOf = [&](const Wish& wish) { return sheet.Route(members[wish.rank])._EditRouteDelta; };

    int position = 1;
    for (std::size_t index = 0; index < segments.size(); ++index) {
        if (wishes[index].empty()) continue;
        // What counts is how far the central segment must move, not how far the wish lies from it.
        // A member at delta 5 wishing for 8 needs a move of 3, one at -5 wishing for -4 needs 1,
        // so the second decides. Taking its delta off its point then puts the central line at +1.
        const Wish least = std::ranges::min(wishes[index], {},
                                            [&](const Wish& wish) { return std::abs(wish.offset - deltaOf(wish)); });
        const Vector& direction = segments[index].direction;
        AddFamilyConstraint(sheet, central, central, position++, least.point - deltaOf(least) * LeftNormal(direction),
                            direction);
    }
}

/// The offsets of the members on one central segment. A member with a wish gets it, and pushes those beyond it outwards
/// as far as their spacing demands.
ZemRawColldouble MemberOffsets(const ZemRawColldouble& nominal, const std::vector<Wish>& wishes)
{
    const int count = nominal.Size();
    ZemRawColldouble wished{std::vector<double>(count)};
    for (const Wish& wish : wishes) wished[wish.rank] = wish.offset;

    // The first member clearly left of the central route, or the last member if there is none.
    // Both passes start from it, so its wish can push neighbours on either side.
    int neutral = 1;
    while (neutral < count && nominal[neutral] <= _EditLengthTolerance) ++neutral;

    ZemRawColldouble offsets = nominal;
    const auto grantOutwards = [&](int outwards) {
        for (int rank = neutral; nominal.HasPosition(rank); rank += outwards) {
            // Zero stands for no wish, so a wish within the tolerance of the central segment
            // leaves the member at its nominal or pushed offset.
            if (std::abs(wished[rank]) <= _EditLengthTolerance) continue;
            // Ranks are visited from the centre outwards, so a member's own wish replaces any push
            // it received from one nearer the centre.
            offsets[rank] = wished[rank];
            for (int outer = rank + outwards; nominal.HasPosition(outer); outer += outwards) {
                // Keeps the nominal spacing, but moves a member only if that takes it further out.
                // With nominal offsets -15, -5, 5, 15 and a wish of 9 at rank 3, rank 4 goes to 19
                // and ranks 1 and 2 stay. A wish of 2 instead leaves rank 4 at 15 and pushes ranks
                // 2 and 1 to -8 and -18.
                const double spaced = wished[rank] + nominal[outer] - nominal[rank];
                if ((spaced - offsets[outer]) * outwards > 0) offsets[outer] = spaced;
            }
        }
    };
    grantOutwards(-1);
    if (neutral < count) grantOutwards(+1);
    return offsets;
}

/// Gives each member one constraint per free central segment, ahead of its own and in its own order of travel.
void ConstrainMembers(Sheet& sheet, int central, const Members& members)
{
    const std::vector<Segment> segments = FreeSegments(sheet, central);
    ZemRawColldouble nominal;
    for (const int member : members) nominal.Append(sheet.Route(member)._EditRouteDelta);

    std::vector<ZemRawColldouble> offsets;
    // One set of offsets per segment, in the order of the segments, so that both can share an
    // index below.
    for (const auto& wishes : CollectWishes(sheet, members, segments))
        offsets.push_back(MemberOffsets(nominal, wishes));

    for (int rank = 1; rank <= members.Size(); ++rank) {
        const int orientation = sheet.Route(members[rank])._EditRouteOrientation;
        for (int index = 0; index < std::ssize(segments); ++index) {
            const Segment& segment = segments[index];
            // A member that runs against the central route meets the segments in reverse.
            // Inserting each one at position 1 puts three segments in the order 3, 2, 1, still
            // ahead of the member's own constraints.
            AddFamilyConstraint(sheet, central, members[rank], orientation == 1 ? index + 1 : 1,
                                segment.start + offsets[index][rank] * LeftNormal(segment.direction),
                                orientation * segment.direction);
        }
    }
}

enum class Propagation { ToCentralRoute = 1, ToMembers = 2 };

void EditComputeParallelCst(Sheet& sheet, int family, Propagation propagation, const Members& members)
{
    const CallTrace trace{sheet, "EditComputeParallelCst", " family ", family, " mode ", static_cast<int>(propagation)};
    const int central = sheet._EditFamilyCentralRoute[family];
    if (propagation == Propagation::ToCentralRoute)
        ConstrainCentralRoute(sheet, central, members);
    else
        ConstrainMembers(sheet, central, members);
    trace.Exit();
}

bool ComputeCentralRoute(Sheet& sheet, int family, const Members& members)
{
    const int central = sheet._EditFamilyCentralRoute[family];
    const auto compute = [&] {
        sheet.Element(central)._EditElementStatus = Status::ToUpdate;
        return EditComputeElement(sheet, central) <= kChanged;
    };
    // The first computation supplies the segments to which the wishes are matched. A second one is
    // needed only if that matching left a constraint on the route.
    if (!compute()) return false;
    EditComputeParallelCst(sheet, family, Propagation::ToCentralRoute, members);
    return sheet.Route(central)._EditRouteFirstCst == 0 || compute();
}

void ComputeFamily(Sheet& sheet, int family, const Members& members)
{
    // Left up to date, a member that is not selected would be an obstacle to its own central route.
    ZemList<Status> formerStatus;
    for (const int member : members)
        formerStatus.Append(std::exchange(sheet.Element(member)._EditElementStatus, Status::ToUpdate));

    if (!ComputeCentralRoute(sheet, family, members)) {
        TraceDetail(sheet, " ERROR : impossible to build the central route");
        // The members go back to being routed singly. With their former status restored, the
        // selected ones are still to update and so remain in the list that EditComputeFamilies
        // returns.
        for (int rank = 1; rank <= members.Size(); ++rank) {
            LeaveFamily(sheet.Route(members[rank]));
            sheet.Element(members[rank])._EditElementStatus = formerStatus[rank];
        }
        return;
    }

    // Must follow the last computation of the central route, whose final segments the members are
    // to copy.
    EditComputeParallelCst(sheet, family, Propagation::ToMembers, members);
    for (const int member : members) {
        EditComputeElement(sheet, member);
        sheet.Element(member)._EditElementStatus = Status::Updated;
    }
}

ZemList<Members> MembersByFamily(const Sheet& sheet)
{
    ZemList<Members> families{std::vector<Members>(sheet._EditFamilyCentralRoute.Size())};
    if (families.IsEmpty()) return families;

    // Central routes carry negative family numbers and routes without a family carry 0, so the
    // test for a positive number keeps both out.
    for (const int id : sheet.elements.Numbers())
        if (sheet.IsRoute(id) && sheet.Route(id)._EditRouteFamily > 0)
            families[sheet.Route(id)._EditRouteFamily].Append(id);
    // Rising delta gives the order from right to left that MemberOffsets relies on when it walks
    // outwards by rank.
    for (Members& members : families)
        std::ranges::stable_sort(members, {}, [&](int member) { return sheet.Route(member)._EditRouteDelta; });
    return families;
}

std::vector<int> SelectedRoutes(const Sheet& sheet)
{
    std::vector<int> routes;
    for (const SelectionEntry& entry : sheet.selection)
        if (sheet.IsRoute(entry._EditSelElement) && !sheet.IsInternal(entry._EditSelElement))
            routes.push_back(entry._EditSelElement);
    std::ranges::sort(routes);
    return routes;
}

} // namespace

HRESULT EditComputeFamilies(Sheet& sheet, Ids& routesToUpdate)
{
    const CallTrace trace{sheet, "EditComputeFamilies"};
    const auto isToUpdate = [&](int route) { return sheet.Element(route)._EditElementStatus == Status::ToUpdate; };

    std::vector<int> routes = SelectedRoutes(sheet);
    // Has to come before the families are examined: a family is computed as soon as one member is
    // to update, and ComputeFamily then takes in its unselected members too.
    for (const int route : routes) sheet.Element(route)._EditElementStatus = Status::ToUpdate;

    const ZemList<Members> families = MembersByFamily(sheet);
    for (int family = 1; family <= families.Size(); ++family) {
        int& central = sheet._EditFamilyCentralRoute[family];
        const bool inUse = std::ranges::any_of(families[family], isToUpdate);
        if (inUse && sheet.IsRoute(central)) ComputeFamily(sheet, family, families[family]);
        // The central route serves only to shape its members and is dropped whether or not it was
        // used. The drop needs its number, so the entry of an unused family is cleared afterwards.
        DropCentralRoute(sheet, central);
        if (!inUse) central = 0;
    }

    // Members of a computed family are marked Updated by now. What stays is the selected routes
    // that have no family or whose central route could not be built.
    std::erase_if(routes, std::not_fn(isToUpdate));
    routesToUpdate = Ids{std::move(routes)};
    TraceSheet(sheet, "-----DUMP OUTPUT OF EditComputeFamilies-----");
    return trace.Exit();
}

} // namespace edition
