/*
 * Reads results out of a router: the points of one candidate, as stored or as a parallel to them,
 * and the clearance at either extremity. Nothing here computes a route or changes a candidate.
 */
#include "Operations.h"
#include "Traces.h"

#include <cmath>

using namespace routing;

HRESULT routing::AutoGetRoute(const Router& router, int route, double offset, Points& points)
{
    const Tracer& trace = router.trace;
    trace.Enter(kOperations, "AutoGetRoute ", route, " offset ", offset);
    // The position is tested first because `PointsOf` reads `candidates[route]`. A candidate of
    // fewer than two points has no segment and is refused too; after either error `points` still
    // holds what the caller had in it.
    if (!router.candidates.HasPosition(route) || router.PointsOf(route).size() < 2)
        return trace.LeaveWith(trace.Error(" ERROR : invalid route number "), kOperations, "AutoGetRoute");
    // An infinite offset would give points that are not numbers, and one that is not a number no offset at all.
    if (!std::isfinite(offset))
        return trace.LeaveWith(trace.Error(" ERROR : invalid offset "), kOperations, "AutoGetRoute");

    // An offset of either sign no larger than `kFine` counts as none, and the caller then gets a
    // copy of its own, since `PointsOf` is only a view into the router's list.
    points = std::abs(offset) > kFine ? ParallelRoute(trace, router.PointsOf(route), false, offset)
                                      : router.CopyOfPoints(route);
    if (trace.Dumps(kOutputs)) DumpOutput(router, route, points);
    return trace.LeaveWith(S_OK, kOperations, "AutoGetRoute");
}

HRESULT ZemOrvAutomaticRouting::AutoGetRoute(const int& route, const double& offset, Points& points)
{
    return routing::AutoGetRoute(*_router, route, offset, points);
}

HRESULT ZemOrvAutomaticRouting::AutoGetClearance(const int& extremity, double& clearance)
{
    _router->trace.Enter(kPrimitives, "AutoGetClearance  extremity ", extremity);
    switch (extremity) {
    case 1: clearance = _router->_AutoStartClearance; break;
    case 2: clearance = _router->_AutoEndClearance; break;
    // Any extremity other than 1 or 2 gives a clearance of 0, and the call still answers `S_OK`.
    default: clearance = 0;
    }
    _router->trace.Leave(kPrimitives, "AutoGetClearance  ", clearance);
    return S_OK;
}
