#pragma once

// Prints the calls made on a router as source text, so that a case met in the field can be rebuilt in a test program.

#include "Geometry.h"

namespace routing {

/// The arguments of `AutoSetInputParameters`, as they were given.
struct InputParameters {
    Point start;
    Vector startDir;
    Point end;
    Vector endDir;
    const Points& handlePoints;
    const Vectors& handleDirs;
    double startClearance;
    double endClearance;
    double width;

    /// A handle point without a direction does not count.
    int HandleCount() const { return std::min(handlePoints.Size(), handleDirs.Size()); }
};

void ReplayInputParameters(const InputParameters& inputs);
void ReplayBoundingBox(int status, PointSpan polygon, double clearance);
void ReplayMode(const char* operation);
void ReplayParallelRoutes();
void ReplayExtremityBoxes(int startBox, int endBox);
void ReplayGrid(double step);
void ReplayComputeRoute(int route);
void ReplayTwistedRoutes(PointSpan middleRoute, double halfSpacing, double crossingPosition, double crossingAngle);
void ReplayCheckRoute(int route, double length, int pointCount);

} // namespace routing
