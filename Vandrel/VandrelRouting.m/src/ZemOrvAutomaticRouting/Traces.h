#pragma once

// The traces of more than one line. They print whatever the trace levels are; their callers test those.

#include "Contacts.h"
#include "Operations.h"
#include "Replay.h"

namespace routing {

inline constexpr int kAllRoutes = 0;

/// The global dump: constraints, boxes, reference routes and the points of one candidate or of all.
void DumpRouter(const Router& router, int route);
void DumpBoxClearances(const Router& router);
void DumpStubs(const Router& router);
void DumpDefinition(const Router& router, int route);
void DumpOutput(const Router& router, int route, PointSpan points);

void PrintInputSummary(const InputParameters& inputs);
void PrintInitialBox(int box, int status, PointSpan polygon, double clearance);

void PrintIntersectionEntry(const Segment& a, const Segment& b, const Band& band);
void PrintIntersectionExit(const Tracer& trace, const Segment& a, const Segment& b, const Band& band,
                           const Contact& contact);
void PrintPointTestExit(Position position);
void PrintClearanceTestEntry(PointSpan polyline);
void PrintExaminationExit(const Router& router, int route, const Examination& examination);
void PrintBranchingEntry(int route, const Collision& collision);

const char* NameOf(const Obstacle& obstacle);

} // namespace routing
