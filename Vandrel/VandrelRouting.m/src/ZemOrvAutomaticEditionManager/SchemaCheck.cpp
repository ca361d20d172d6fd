/*
 * Looks for elements that are at odds with their surroundings and has them moved. A first pass
 * selects elements that are not up to date and routes that do not fit their ports or constraints;
 * a second selects routes found in collision. Each pass works in a nested selection of its own,
 * and EditApplyMove runs after it if anything was selected, so collisions are looked for after the
 * first correction.
 */
#include "Operations.h"
#include "Traces.h"
#include "geometry/BoxIndex.h"

namespace edition {
namespace {

/// The ways in which the end of a route can be at odds with its port.
struct EndFaults {
    // Also reported for a route that has no segment at all, whether or not it has a port.
    const char* offPort;
    const char* backwards;
    const char* offStackedExit;
    const char* aslant;
};

constexpr EndFaults kStartFaults{
    " route with inconsistent starting point ", " route with inconsistent starting direction A ",
    " route with inconsistent starting direction B ", " route with inconsistent starting direction C "};
constexpr EndFaults kEndFaults{" route with inconsistent ending point ", " route with inconsistent ending direction A ",
                               " route with inconsistent ending direction B ",
                               " route with inconsistent ending direction C "};

/// Null when the end is in order.
const char* FaultAtEnd(const Sheet& sheet, int route, RouteEnd end)
{
    const EndFaults& faults = AtEnd(end, kStartFaults, kEndFaults);
    const PointRange points = sheet.RoutePoints(route);
    if (points.SegmentCount() == 0) return faults.offPort;
    const int port = sheet.Route(route).Port(end);
    if (port == 0) return nullptr;

    const auto connection = EditElementExtremity(sheet, port);
    if (!connection || points[IndexFromEnd(end, points.Size())].DistanceTo(connection->point) > _EditLengthTolerance)
        return faults.offPort;

    const Vector leaving = EndSegment(points, end).Normalized();
    // Must come before the test for parallels, which a route leaving in exactly the opposite
    // direction would pass.
    if (Dot(leaving, connection->direction) < 0) return faults.backwards;
    if (AreParallel(leaving, connection->direction)) return nullptr;
    if (!sheet.Port(port).IsStacking()) return faults.aslant;

    // A stacking port allows a second way out: along the line from the port to the place that the
    // route takes in the stack.
    const Point placed =
        connection->Stacked(sheet.Port(port)._EditPortStackDistance, sheet.Route(route).Stack(end)).point;
    return AreParallel(leaving, DirectionBetween(connection->point, placed)) ? nullptr : faults.offStackedExit;
}

const char* FaultOfRoute(Sheet& sheet, int route)
{
    // The first fault found is reported, the start being looked at before the end. Constraints are
    // updated and tested only when both ends are in order.
    for (const RouteEnd end : kRouteEnds)
        if (const char* fault = FaultAtEnd(sheet, route, end)) return fault;

    EditConstraintsUpdate(sheet, route, Unmatched::Unmap);
    const bool hasDeleted =
        std::ranges::any_of(sheet.ConstraintsOf(route), [&](int id) { return sheet.constraints[id].IsDeleted(); });
    return hasDeleted ? " route with a non respected constraint " : nullptr;
}

void SelectInconsistentElements(Sheet& sheet)
{
    for (const int id : sheet.elements.Numbers()) {
        if (!sheet.Exists(id)) continue;
        // An element that is not up to date is selected without further tests, while an updated
        // symbol or port is passed over.
        if (sheet.IsUpdated(id)) {
            const char* fault = sheet.IsRoute(id) ? FaultOfRoute(sheet, id) : nullptr;
            if (!fault) continue;
            TraceDetail(sheet, fault, id);
        }
        EditAddSelectedElement(sheet, id);
    }
}

void SelectCollidingRoutes(Sheet& sheet)
{
    std::vector<int> solids;
    geometry::BoxIndex index;
    for (const int id : sheet.elements.Numbers()) {
        // Ports are left out here, and so are elements still to be updated.
        if (!sheet.IsUpdated(id) || sheet.IsPort(id)) continue;
        solids.push_back(id);
        index.Add(id, WidenedBox(sheet, id));
    }

    for (const int first : solids) {
        for (const int second : index.Overlapping(WidenedBox(sheet, first).Grown(kCollisionBoxMargin))) {
            // Both elements of a pair find each other in the index, and each finds itself. Testing
            // from the lower id alone handles 3 and 7 once, from 3.
            if (second <= first || !EditCheckCollision(sheet, first, second)) continue;
            TraceDetail(sheet, " elements found in collision ", first, " , ", second);
            // Two colliding symbols are traced but not selected.
            for (const int id : {first, second})
                if (sheet.IsRoute(id)) EditAddSelectedElement(sheet, id);
        }
    }
}

} // namespace

HRESULT EditCheckSchema(Sheet& sheet, Ids& impactedIds, ZemRawCollint& errorDiags)
{
    const CallTrace trace{sheet, "EditCheckSchema"};
    TraceSheet(sheet, "===== Dump before EditCheckSchema =====");

    Transaction transaction{sheet, impactedIds, errorDiags};
    HRESULT result = S_OK;
    for (const auto selectFaulty : {SelectInconsistentElements, SelectCollidingRoutes}) {
        // Lives for one turn of the loop, so the second pass does not see what the first one
        // selected.
        const NestedSelection selection{sheet};
        selectFaulty(sheet);
        if (!sheet.selection.IsEmpty()) result = EditApplyMove(sheet, {}, impactedIds, errorDiags);
    }
    transaction.Close();
    return trace.Exit(result, "  modified elements ", impactedIds.Size());
}

} // namespace edition
