#pragma once

#include "ZemHandle.h"
#include "ZemMathLists.h"
#include "ZemMathTransformation2D.h"

class ZemOrvRouteSegment;
class ZemOrvWayPointLinkRep;
ZEM_DECLARE_HANDLE(ZemIOrvBoundingBoxAccess);
ZEM_DECLARE_HANDLE(ZemIOrvConnectionPointAccess);
ZEM_DECLARE_HANDLE(ZemIOrvGapProperties);
ZEM_DECLARE_HANDLE(ZemIOrvRoute);
ZEM_DECLARE_HANDLE(ZemIOrvRouteAccess);
ZEM_DECLARE_HANDLE(ZemIOrvRouteDescriptionAccess);
ZEM_DECLARE_HANDLE(ZemIOrvRouteVectorConstraint);
ZEM_DECLARE_HANDLE(ZemIOrvSymbolSet);

/// Which constraints go after a route has been rebuilt. Any other value keeps them all.
enum class ZemOrvConstraintStrategy : int {
    RemoveInvalid = 0,      ///< Those that carry no inner segment.
    RemoveUnassociated = 1, ///< Those that neither carry nor cross a segment.
};

/// The geometry of routes, their gaps, and the storing of rebuilt paths.
///
/// Points are in view coordinates, and failures are E_UNEXPECTED, unless an operation says otherwise.
class VANDREL_EXPORT ZemOrvRoutingToolbox {
public:
    /// Where a route starts and ends: at a free end, at a connection point, or at its stacking point there.
    static HRESULT RetrieveRouteStartPosition(const ZemIOrvRouteAccess_var& route, ZemMathPoint2D& position);
    static HRESULT RetrieveRouteEndPosition(const ZemIOrvRouteAccess_var& route, ZemMathPoint2D& position);

    /// The direction in which a route leaves an end: the end's own, or else that of its connection point.
    static HRESULT RetrieveRouteStartOrientation(const ZemIOrvRouteAccess_var& route, ZemMathVector2D& direction);
    static HRESULT RetrieveRouteEndOrientation(const ZemIOrvRouteAccess_var& route, ZemMathVector2D& direction);

    /// The stacking point of a route, in the frame of the connection point.
    /// S_FALSE, with `position` untouched, while the route has no slot there.
    static HRESULT GetStackingPointPosition(const ZemIOrvRouteAccess_var& route,
                                            const ZemIOrvConnectionPointAccess_var& connectionPoint,
                                            ZemMathPoint2D& position);

    /// One slot for each of `farPoints`, on the line across `direction` at `distance` from `origin`, such that the
    /// routes to them do not cross. Mode 1 centres the slots, 2 puts them to the left and 3 to the right; any other
    /// mode gives all the same slot.
    static HRESULT ComputeStackingValues(const ZemMathPoint2D& origin, const ZemMathVector2D& direction,
                                         double distance, double spacing, int mode,
                                         const ZemListValZemMathPoint2D& farPoints, ZemListValZemMathPoint2D& slots);

    /// Whether `extremity`, a route end or a connection point of the route, is at the start of `route`.
    static bool IsExtremityA(const ZemBaseUnknown_var& extremity, const ZemBaseUnknown_var& route);

    /// The `count` points of a route drawn through the segment handles of `link`, as x and y in an array that the
    /// caller frees with `delete[]`. The transformation is not applied.
    static HRESULT ComputeControlPoints(const ZemIOrvRoute_var& route, ZemOrvWayPointLinkRep* link, float*& coordinates,
                                        int& count, const ZemMathTransformation2D& transformation);

    /// Replaces a direction by the nearest unit vector of an axis; a diagonal turns counter-clockwise.
    static void PickRightOrientation(ZemMathVector2D& direction);

    /// The constraint that carries `segment`; when there is none, S_OK with `constraint` untouched.
    static HRESULT GetAssociatedConstraint(const ZemIOrvRouteDescriptionAccess_var& description,
                                           const ZemOrvRouteSegment& segment,
                                           ZemIOrvRouteVectorConstraint_var& constraint);

    /// The index at which a new constraint of `segment` keeps the constraints in route order; 0 stands for the end.
    static HRESULT GetIDForNewConstraint(const ZemIOrvRouteDescriptionAccess_var& description,
                                         const ZemOrvRouteSegment& segment, int& index);

    /// The four corners of an object's box in its own frame, counter-clockwise from the lower left, moved out by
    /// `margin`; a box without area is moved out by 1 more.
    static HRESULT GetBoundingBox(const ZemIOrvBoundingBoxAccess_var& object, ZemListValZemMathPoint2D& corners,
                                  double margin);

    /// Whether `point` projects onto the segment. If not, E_FAIL with the end that it lies beyond, and that end's
    /// `side`: 0 for the start, 1 for the end. A segment without length takes every point.
    static HRESULT BelongsToSegment(const ZemMathPoint2D& start, const ZemMathPoint2D& end, const ZemMathPoint2D& point,
                                    ZemMathPoint2D& nearestEnd, int& side);

    /// Removes the points that coincide with the one before.
    static void RemoveConfusionPoint(ZemListValZemMathPoint2D& points);

    /// Removes the inner points at which a polyline runs straight on or straight back.
    static void RemoveCollinearSegments(ZemListValZemMathPoint2D& points);

    /// The middle one of that many segments, from 1; of two, the first.
    static int RetrieveMiddleSegmentID(int segmentCount);

    /// Adds to each route a gap wherever it crosses another route, a symbol, or a text or annotation, as the flags say.
    /// Gaps that overlap become one, and a gap that does not fit on its segment is left out. The gaps that a route had
    /// stay, so that a second call adds them again; `ZemOrvRoutingServices::EvaluateGaps` replaces them.
    static HRESULT ComputeRoutesIntersections(const ZemListValZemBaseUnknown_var& routes,
                                              const ZemListValZemBaseUnknown_var& symbols,
                                              const ZemListValZemBaseUnknown_var& annotations, bool withRoutes,
                                              bool withSymbols, bool withTexts,
                                              const ZemIOrvGapProperties_var& gapProperties);

    /// Gives a view that has no gap manager one with the default settings.
    static HRESULT InitializeGapManager(const ZemIOrvSymbolSet_var& view);

    /// Stores the rebuilt path of an automatic route: `description` holds x and y of its inner points, and `mapping`
    /// the segment of each of its constraints. A route of another mode, or a mapping of another size, is refused with
    /// a report, and nothing changes.
    static HRESULT UpdateRouteDescriptionAndMapping(const ZemBaseUnknown_var& route, ZemRawColldouble description,
                                                    const ZemRawCollint& mapping, ZemOrvConstraintStrategy strategy);

    /// Upgrades a view of version 1. Its routes with free points become automatic, and each of their horizontal or
    /// vertical inner segments is held on its line by a constraint. S_FALSE when a route found no path (see
    /// `ZemOrvRouteModelBuilderFacade::Build`), and was left straight. A view of another version is refused with a
    /// report; a failure on a route stops the upgrade there and undoes nothing.
    static HRESULT UpgradeToAutomaticRoutesWithConstraints(const ZemBaseUnknown_var& view);

    /// The same without new constraints. A view that has no such route stays at version 1.
    static HRESULT UpgradeToFullAutomaticRoutes(const ZemBaseUnknown_var& view);

    /// Appends for each inner segment of a route its middle, and the vector from its start to its end.
    static HRESULT GetExplicitConstraints(const ZemBaseUnknown_var& route, ZemListValZemMathPoint2D& origins,
                                          ZemListValZemMathVector2D& directions);
};
