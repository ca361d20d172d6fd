#pragma once

// The steps of a route computation, from the inputs to the choice of a route.

#include "Collisions.h"

namespace routing {

/// Whether every segment lies along an axis, within the alignment tolerance; with `isClosed`, the closing one too.
bool IsOrthogonal(PointSpan points, bool isClosed);

/// Appends a box that is its own offset contour.
void AddBareBox(Router& router, PointSpan contour, double clearance);

/// The shift along `iDir` that brings `iPt` forward onto the grid, when it lies between `wmin` and `iwmax`; else 0.
double AutoSnapPoint(const Router& router, const Point& iPt, const Vector& iDir, double wmin, double iwmax);

/// Writes one offset point per point into `result`, which must not overlap `points`.
void AutoGetParallelRoute(const Tracer& trace, PointSpan points, bool closed, double offset, std::span<Point> result);
Points ParallelRoute(const Tracer& trace, PointSpan points, bool closed, double offset);

HRESULT AutoGetRoute(const Router& router, int route, double offset, Points& points);

/// Settles the stub lengths, drops the boxes and clearances that would make any route impossible, and adds a box
/// around each stub.
void ReconcileExtremities(Router& router);

enum class PointType { DetourEnd = -1, Handle = 0, DetourStart = 1, Extremity = 2 };

/// An end of a leg. At the far end, the direction of an extremity points back into the leg.
struct OrientedPoint {
    Point point;
    Vector direction;
    PointType type;
};

/// Appends the leg between two oriented points to `points`, which already end with the first of them.
void AutoComputeSegments(const Router& router, const OrientedPoint& from, const OrientedPoint& to, RoutePoints& points);

/// Builds the points of the last candidate from its constraints, and refuses it when it repeats an earlier one.
Status AutoComputeAllSegments(Router& router);

/// Has the processor fetch ahead what the building of a candidate derived from `route`, which inherits `met` of its
/// constraints, reads first of the one that added the leg of the last of them: one built long ago, mostly. It changes
/// nothing.
void ForeseeInheritedLegs(const Router& router, int route, int met);

/// Makes the present points of a candidate known to the search for repeats.
void RememberShape(Router& router, int route);

/// Keeps what the search for repeats holds of a candidate true to its points once they have changed in place.
void ResampleShape(Router& router, int route);

/// The band of fingerprints under which a candidate whose points have `fingerprint` is remembered.
std::int64_t BandOf(double fingerprint);

/// The bands that a look-up for repeats of points with a fingerprint reads, one or two: all those in which the
/// fingerprints of the same points, which lie within `kCoarse` of it, may fall.
struct FingerprintBands {
    std::int64_t first;
    std::int64_t last;
};
FingerprintBands BandsNear(double fingerprint);

/// Removes the doubled points, collinear points and loops of a candidate. A candidate just built may start with points
/// that are the start point and the legs gathered last, whose clean-up it shares, and notes how its clean-up stands
/// at the end of each leg that it keeps.
Status AutoOptimizeRoute(Router& router, int route, const FreshLegs& legs = {});

/// Shortens and straightens a candidate that is free of collision, and keeps it so.
Status AutoOptimizeSegments(Router& router, int route);

/// Appends the two candidates that follow `route` up to its collision and then pass the obstacle.
void AutoAddNewRoutes(Router& router, int route, const Collision& collision);

/// Searches from the first candidate for the cheapest one that is free of collision, and makes it `_AutoBestRoute`.
Status AutoCleanCollision(Router& router);

} // namespace routing
