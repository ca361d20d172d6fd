#pragma once

// The operations of the edition manager. Those named like a public operation do what its comment says; the class itself
// only adds the replay text, which is why the calls that they make to each other never appear in it.

#include "Sheet.h"
#include "ZemResult.h"

#include <optional>

namespace edition {

// Extremities.cpp

/// A point where a route ends, and the unit direction from there into the route.
struct Extremity {
    Point point;
    Vector direction;

    /// Where a stacked route ends: `distance` ahead and `stack` to the left.
    Extremity Stacked(double distance, double stack) const
    {
        return {point + distance * direction + stack * LeftNormal(direction), direction};
    }
};

/// The connection of a port on the sheet; none for a port without direction, or for another element.
std::optional<Extremity> EditElementExtremity(const Sheet& sheet, int port);

enum class StackShift { AtLowerPort, Always };

/// One end of a route; none at a port without direction, or at a free end of a route that has no segment. An end at a
/// port is shifted to its place in the stack: always, or only when the other end is at a port with a higher Id.
std::optional<Extremity> EditElementExtremity(const Sheet& sheet, int route, RouteEnd end,
                                              StackShift shift = StackShift::AtLowerPort);

enum class ContourSide { Border = -1, Outside = 0, Inside = 1 };

struct ContourTest {
    ContourSide side = ContourSide::Outside;
    double exitDistance = 0; ///< To the farthest crossing of the contour ahead, in multiples of the direction.
};

/// Locates a point against a counter-clockwise contour.
ContourTest EditTestInternal(const Sheet& sheet, const Point& point, const Vector& direction,
                             const PointRange& contour);

// Registration.cpp

HRESULT EditAddSymbol(Sheet& sheet, int shield, const Points& contour, double clearance, const Point& anchor,
                      const Vector& xAxis, const Vector& yAxis, int& id);
HRESULT EditAddPort(Sheet& sheet, int symbol, const Points& contour, const Point& anchor, const Vector& xAxis,
                    const Vector& yAxis, const Point& point, const Vector& direction, double stackDistance, int& id);
HRESULT EditAddRoute(Sheet& sheet, const Points& points, double width, double startClearance, double endClearance,
                     int startPort, int endPort, double startStack, double endStack, int& id);
HRESULT EditAddRouteExtremityText(Sheet& sheet, int route, int extremity, double extent);
HRESULT EditAddLineConstraint(Sheet& sheet, int route, int position, const Point& point, const Vector& direction,
                              int& constraint);
HRESULT EditAddPointConstraint(Sheet& sheet, int route, int position, const Point& point, int& constraint);

/// Adds a symbol for the manager's own use, without clearance and with all the points of `contour`; answers its Id.
int EditAddInternalSymbol(Sheet& sheet, const Points& contour, const Point& anchor, const Vector& xAxis,
                          const Vector& yAxis);

/// The Id with which `EditAddRoute` makes an internal route.
inline constexpr int kNewInternalId = -1;

// Contours.cpp

/// Stores the points that an element keeps of those it is given: no near-duplicates and no straight-on points (an
/// internal element keeps all), and a contour in counter-clockwise order.
PointRange EditCheckPolyline(Sheet& sheet, const Points& points, int id);

/// Gives a symbol a new sheet contour, offset contour and box, from its own contour and its present frame.
void PlaceContour(Sheet& sheet, int symbol);

enum class Rebuild { WhenWidthDiffers, Always };
void EditBuildOffsetSymbol(Sheet& sheet, int symbol, Rebuild rebuild, double width);

// Selection.cpp

HRESULT EditCreateSelection(Sheet& sheet);
HRESULT EditDeleteSelection(Sheet& sheet);
HRESULT EditAddSelectedElement(Sheet& sheet, int id);
HRESULT EditAddSelectedPoints(Sheet& sheet, int route, const ZemRawCollint& points);
HRESULT EditAddSelectedSegments(Sheet& sheet, int route, const ZemRawCollint& segments);
HRESULT EditAddSelectionBox(Sheet& sheet, const Points& polygon);

/// Adds an element, with some of its points if it is a route, and as impacted everything that hangs on it.
void EditAddSelectedElementInternal(Sheet& sheet, int id, const ZemRawCollint& points, SelectionLevel level);

inline void AddImpacted(Sheet& sheet, int id)
{
    EditAddSelectedElementInternal(sheet, id, {}, SelectionLevel::Impacted);
}

/// Gives an operation a selection of its own, and brings back the caller's afterwards.
class NestedSelection {
public:
    explicit NestedSelection(Sheet& sheet) : _sheet{sheet} { EditCreateSelection(sheet); }
    NestedSelection(const NestedSelection&) = delete;
    NestedSelection& operator=(const NestedSelection&) = delete;
    ~NestedSelection() { EditDeleteSelection(_sheet); }

private:
    Sheet& _sheet;
};

// Transactions.cpp

/// The tags above which the elements count as changed by a transaction.
struct SavedTags {
    int elementCount = 0;
    ZemRawCollint tags{}; ///< Empty for the outermost transaction, in which all start from 0.

    int Of(int id) const { return tags.HasPosition(id) ? tags[id] : 0; }
};

/// Brackets an edit, and at its end lists the elements that changed. Only the outermost transaction resets the tags and
/// diagnostics, and takes off and rebuilds the chamfers and gaps.
class Transaction {
public:
    /// A nested transaction reports the Ids already in `impactedIds`, whether they change or not.
    Transaction(Sheet& sheet, Ids& impactedIds, ZemRawCollint& errorDiags);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction() { Close(); }

    /// Ends the transaction before its scope does. `result` is kept for the replay check.
    void Close(int result = 0);

private:
    Sheet& _sheet;
    Ids& _impactedIds;
    ZemRawCollint& _errorDiags;
    SavedTags _savedTags;
    bool _open = true;
};

HRESULT EditGetElement(const Sheet& sheet, int id, int mode, int& type, int& origin, Points& points);
HRESULT EditGetAxis(const Sheet& sheet, int id, int mode, Point& anchor, Vector& xAxis, Vector& yAxis);

/// The modes of those two queries.
inline constexpr int kInOwnFrame = 1;
inline constexpr int kOnSheet = 2;

// Move.cpp

HRESULT EditApplyMove(Sheet& sheet, const Transformation& transformation, Ids& impactedIds, ZemRawCollint& errorDiags);

/// Moves one element on a selection of its own.
HRESULT MoveAlone(Sheet& sheet, int id, const Transformation& transformation, Ids& impactedIds,
                  ZemRawCollint& errorDiags);

enum class TransformationKind { Translation = 0, Rotation = 1, ReverseX = 2, ReverseY = 3, Scaling = 4 };

Transformation EditComputeTransformation(const Sheet& sheet, const Point& origin, const Vector& xAxis,
                                         const Vector& yAxis, TransformationKind kind, double value,
                                         const Vector& translation);

// Links.cpp

HRESULT EditSetLinkedSymbol(Sheet& sheet, int referencePort, int slavePort, int& snap, Ids& impactedIds,
                            ZemRawCollint& errorDiags);

// Recomputation.cpp

enum class ComputeMode {
    MovePort = 1, ///< The transformation moves a port on its symbol.
    Ordinary = 2,
    Fallback = 4 ///< A route ignores the other routes.
};

/// The outcomes of a computation; one above 0 is the diagnostic of a route that could not be computed.
inline constexpr int kUnchanged = -1;
inline constexpr int kChanged = 0;

/// Recomputes an element under a transformation, which an impacted one does not follow, and answers the outcome. A
/// route that cannot be computed keeps its points.
int EditComputeElement(Sheet& sheet, int id, const Transformation& transformation = {},
                       ComputeMode mode = ComputeMode::Ordinary);

/// Puts a port's frame on its connection point, with the X axis along its direction.
void EditMovePortAxis(Sheet& sheet, int port);

// RouteRecomputation.cpp

/// The share of `EditComputeElement` for routes.
int RecomputeRoute(Sheet& sheet, int route, const Transformation& transformation, ComputeMode mode);

// RouteSections.cpp

/// One end of a route or of a section of it, as the router needs it.
struct Terminal : Extremity {
    double clearance = _EditMinLength;
    int symbol = 0;
};

struct RouteRequest {
    int route = 0;
    Terminal start{};
    Terminal end{};
    int firstConstraint = 0;
    bool ignoresRoutes = false;
};

/// A route, or else no points and the reason, if the router gave one.
struct RouteResult {
    Points points{};
    int error = 0;

    bool Succeeded() const { return !points.IsEmpty(); }
};

/// Computes a route section by section between its point constraints.
RouteResult EditComputeRouteManager(Sheet& sheet, const RouteRequest& request);

// RouterCall.cpp

/// Has the router compute one section along some line constraints; once more without the grid if need be.
RouteResult EditComputeRoute(Sheet& sheet, const RouteRequest& section, const std::vector<int>& lineConstraints);

// Constraints.cpp

HRESULT EditGetRouteConstraints(Sheet& sheet, int route, Ids& constraints, ZemRawCollint& types,
                                ZemRawCollint& segments, ZemRawCollint& vertices, Points& points, Vectors& directions);

/// The innermost segments that belong to the two ends of a route; the free segments lie strictly between them.
struct LimitSegments {
    int first = 1;
    int last = 1;
};
LimitSegments EditGetLimitSegments(const Sheet& sheet, int route);

/// Replaces a route's constraints by line constraints on those free segments that are worth keeping.
void EditGetImplicitConstraints(Sheet& sheet, int route, bool fullySelected, bool translationOnly);

/// Makes a chain of working copies of a route's constraints, moved where they hold selected points; answers its head.
int EditConstraintsDuplicate(Sheet& sheet, int route, const Transformation& transformation);

enum class Unmatched { Keep, Unmap };

/// Finds the segment or vertex that each constraint holds: of a route on its own points, or of a chain on a polyline.
void EditConstraintsUpdate(Sheet& sheet, int route, Unmatched unmatched);
void EditConstraintsUpdate(Sheet& sheet, const Points& points, int firstConstraint, Unmatched unmatched);

// Collisions.cpp

struct Collision {
    Vector direction;             ///< In which the first element would come clear; (0, 0) when one contains the other.
    double distance = kUnbounded; ///< How far it would have to go.
};

/// The box of a symbol grown by its clearance, or of a route grown by its width.
Box WidenedBox(const Sheet& sheet, int id);

/// Two elements can collide only when their widened boxes are within this margin.
inline constexpr double kCollisionBoxMargin = 0.1;

/// Tests two symbols or routes, with their clearances and widths. Routes collide with each other only side by side.
std::optional<Collision> EditCheckCollision(Sheet& sheet, int first, int second);

enum class MonitorOutcome { Nothing = 0, LimitMoved = 1, Unresolved = 2, RouteImpacted = 3 };

/// Tests the moved elements against all others: narrows a stack that is hit, and pulls in a route that is.
MonitorOutcome EditCheckCollisionMonitor(Sheet& sheet);

// Stacking and families

/// Places the routes at each stacking port that the edit touches; `changed` tells whether a stack symbol did.
HRESULT EditCheckStacking(Sheet& sheet, bool& changed);

/// Computes the families of parallel routes, and lists the selected routes that remain to be computed.
HRESULT EditComputeFamilies(Sheet& sheet, Ids& routesToUpdate);

// Crossings and chamfers

HRESULT EditComputeRouteIntersections(Sheet& sheet);
HRESULT EditGetRouteIntersections(const Sheet& sheet, int route, ZemRawCollint& segments, ZemRawColldouble& positions);
HRESULT EditGetVisualizationRoute(const Sheet& sheet, int route, Points& points, ZemRawCollint& counts);

/// Forgets the pieces into which the gaps cut the routes.
void ClearVisualization(Sheet& sheet);

/// Cuts the corners at which a route leaves or joins another, and restores them.
void EditComputeChamfer(Sheet& sheet);
void EditDeleteChamfer(Sheet& sheet);

/// Whether segment a of an element meets segment b of another within `width`, and how the element can clear b's line.
std::optional<Collision> EditIntersectSegments(const Sheet& sheet, int element, const Point& a1, const Point& a2,
                                               const Point& b1, const Point& b2, double width);

// Slides, insertion and inversion

HRESULT EditApplySlidePoint(Sheet& sheet, int route, int index, const Point& target, Ids& impactedIds,
                            ZemRawCollint& errorDiags, int& error);
HRESULT EditApplySlideSegment(Sheet& sheet, int route, int& segment, const Point& target, int& constraint,
                              Ids& impactedIds, ZemRawCollint& errorDiags, int& error);
HRESULT EditApplySlideSymbol(Sheet& sheet, int symbol, const Point& target, const Vector& direction, Ids& impactedIds,
                             ZemRawCollint& errorDiags, int& error);
HRESULT EditApplyInsertSymbol(Sheet& sheet, int symbol, int route, const Point& point, int port1, int port2,
                              Ids& impactedIds, ZemRawCollint& errorDiags, int& error);
HRESULT EditApplyInvertSymbol(Sheet& sheet, int symbol, int port1, int port2, Ids& impactedIds,
                              ZemRawCollint& errorDiags, int& error);

// Structural edits

HRESULT EditSplitRoute(Sheet& sheet, int route, int keepStart, int withJunction, const Point& point, int& otherRoute,
                       Ids& impactedIds, ZemRawCollint& errorDiags);
HRESULT EditCompleteRoute(Sheet& sheet, int route, int port, const Point& point, int& constraint, int& error);
HRESULT EditDeleteElement(Sheet& sheet, int id);
HRESULT EditDeleteConstraint(Sheet& sheet, int constraint, Ids& impactedIds, ZemRawCollint& errorDiags);
HRESULT EditExtractExplitConstraints(Sheet& sheet, int route, Points& points, Vectors& directions);
HRESULT EditOptimizeRoutes(Sheet& sheet);
HRESULT EditInvertRoute(Sheet& sheet, int route);

// Checks

HRESULT EditCheckSchema(Sheet& sheet, Ids& impactedIds, ZemRawCollint& errorDiags);
HRESULT EditCompareRoute(const Sheet& sheet, int dumpElements, int caseNumber, const Ids& impactedIds, int compareMode,
                         int& refIndex, const double refX[], const double refY[]);

} // namespace edition
