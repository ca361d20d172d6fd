#pragma once

#include "ZemExport.h"
#include "ZemMathBox2D.h"
#include "ZemMathLists.h"
#include "ZemResult.h"

#include <memory>
#include <utility>
#include <vector>

namespace routing {
struct Router;
}

/// Computes one orthogonal route between two oriented points, around obstacle boxes and other routes.
///
/// A router serves one computation. Set its modes and grid, then its input parameters, the routes to avoid, the boxes
/// and the extremity boxes; call `AutoComputeRoute` once and read the points with `AutoGetRoute`. All lists count from
/// 1, and a positive offset moves a polyline to the right of its direction of travel. Operations answer S_OK unless
/// they say otherwise.
class VANDREL_EXPORT ZemOrvAutomaticRouting {
public:
    /// The values of the `error` argument of `AutoComputeRoute`.
    enum Status : int {
        Computed = 0,
        BoxInterference = 1, ///< Never set by the router itself.
        Degenerated = 2,     ///< Fewer than two points.
        LoopOnStart = 3,     ///< The route comes back through its own start point.
        NoFreeRoute = 4,     ///< Every way tried is in collision, or parallel routes do not fit.
        SharpEdge = 5,       ///< Never set by the router itself.
    };

    /// The values of the `status` argument of `AutoSetBoundingBox`.
    enum BoxStatus : int {
        InnerLoop = -1, ///< The free area lies inside the contour.
        Erased = 0,     ///< No obstacle at all.
        OuterLoop = 1,  ///< The obstacle lies inside the contour.
    };

    ZemOrvAutomaticRouting();
    ZemOrvAutomaticRouting(const ZemOrvAutomaticRouting& other);
    ZemOrvAutomaticRouting& operator=(const ZemOrvAutomaticRouting& other);
    virtual ~ZemOrvAutomaticRouting();

    /// From level 1, prints the calls, their replay as source text, dumps and errors on standard output.
    HRESULT AutoSetDebugTraces(const int& level);

    /// Makes the route the centre line of a bundle that reaches the route width to either side.
    /// Only input parameters set afterwards have their clearances widened for it.
    HRESULT AutoSetParallelRoutes();

    /// Makes the route leave each handle point forwards, with a short straight segment.
    HRESULT AutoSetCompleteMode();

    /// Keeps oblique directions as they are instead of turning them to an axis.
    HRESULT AutoSetImplicitMode();

    /// Joins the handle lines directly, without adding corners between them.
    HRESULT AutoSetFullySelectedMode();

    /// Puts the corners on a grid; 0 means none, and a negative step keeps the present one.
    HRESULT AutoSetGrid(const double& step);

    /// Sets the two extremities, each with the direction in which the route leaves it and the straight length required
    /// there. The route follows the line of each handle in turn; a handle without a direction is dropped.
    /// E_FAIL, with nothing set, for a direction that is not finite, a coordinate beyond 1e150 or not a number, or a
    /// clearance or width that is negative, above 1e150 or not a number.
    HRESULT AutoSetInputParameters(const ZemMathPoint2D& start, const ZemMathVector2D& startDir,
                                   const ZemMathPoint2D& end, const ZemMathVector2D& endDir,
                                   const ZemListValZemMathPoint2D& handlePoints,
                                   const ZemListValZemMathVector2D& handleDirs, const double& startClearance,
                                   const double& endClearance, const double& width);

    /// Adds a route that may be crossed but not followed within the route width: `count` points from position `first`.
    /// A count of 0 or less adds nothing. E_FAIL when the slice lies outside the list.
    HRESULT AutoSetRefRoute(const ZemListValZemMathPoint2D& points, const int& first, const int& count);

    /// Gives the `ref`-th route to avoid that was added another path, `count` points from position `first`, and keeps
    /// its number. A count of 0 or less leaves it without a path: it is avoided nowhere but still counts, unless it is
    /// left out. Copies of this router that share its routes to avoid keep the paths they had. E_FAIL, with nothing
    /// changed, when no such route has been added or the slice lies outside the list.
    HRESULT AutoReplaceRefRoute(const int& ref, const ZemListValZemMathPoint2D& points, const int& first,
                                const int& count);

    /// Numbers the routes to avoid that were added anew, keeping their paths. The `i`-th then has the path of the one
    /// that was numbered `refs[i - 1]`, or none for 0, and there are as many routes as `refs` has numbers. Copies of
    /// this router that share its routes to avoid keep those they had. E_FAIL, with nothing changed, for a number that
    /// no route has or that is named twice, or while routes are left out.
    HRESULT AutoRenumberRefRoutes(const std::vector<int>& refs);

    /// The same for the routes from number `first` on, as many as `refs` has numbers, among themselves. The one at
    /// `first + i` then has the path of the one that was numbered `refs[i]`, one of them, or none for 0. The others
    /// keep theirs, and there are as many routes as before. E_FAIL, with nothing changed, for a number outside them or
    /// named twice, for numbers beyond the routes added, or while routes are left out.
    HRESULT AutoRenumberRefRoutes(int first, const std::vector<int>& refs);

    /// The same for the routes of several windows, read one after the other as one. Each window is its first number and
    /// how many it holds, and the windows rise and lie apart. The one at position `i` among them then has the path of
    /// the one that was numbered `refs[i]`, one of them, or none for 0. The routes between the windows keep theirs, as
    /// they would in one window that held them all. E_FAIL, with nothing changed, as for one window, and for windows
    /// out of order or overlapping, or for as many numbers as the windows do not hold.
    HRESULT AutoRenumberRefRoutes(const std::vector<std::pair<int, int>>& windows, const std::vector<int>& refs);

    /// Appends the numbers of the routes to avoid that were added, left out or not, whose boxes overlap `area`, in
    /// rising order.
    HRESULT AutoGetRefRoutesNear(const ZemMathBox2D& area, ZemRawCollint& refs);

    /// Leaves out of the computation the `ref`-th route to avoid that was added, and numbers those after it as if it
    /// had never been. Copies of one router among many routes can so each avoid all but a few of them. A route added
    /// afterwards is avoided. E_FAIL, with nothing left out, when no such route has been added.
    HRESULT AutoLeaveOutRefRoute(const int& ref);

    /// Drops the routes to avoid, those left out too, so that the router no longer shares them with its copies, which
    /// keep theirs. A router that has computed then holds them no longer than it needs to, and the routes added later
    /// to those it was copied from join them where they are shared.
    void AutoDropRefRoutes();

    /// For a new router: takes the room that the lists of the last router to call `LeaveRoom` on this thread had made
    /// for computations, and then holds what a new router holds. When no room is left, nothing changes. The routers of
    /// each edit are new, and a long search would otherwise lay out its lists in memory never written before, which
    /// the system hands out a page at a time.
    void TakeLeftRoom();

    /// Holds what a new router holds, and leaves the room of its lists to the next router of this thread that takes it,
    /// unless a router has left more: a thread keeps the room of one router between computations.
    void LeaveRoom();

    /// Adds an obstacle of either winding, widened by the larger of `clearance` and the route width.
    /// Boxes are numbered in the order they are added. E_FAIL for an empty polygon.
    HRESULT AutoSetBoundingBox(const int& status, const ZemListValZemMathPoint2D& polygon, const double& clearance);

    /// Adds an obstacle whose counter-clockwise contour and widened contour are the `count` points from `first` and
    /// from `offsetFirst`; the latter is not read without a clearance. E_FAIL for a slice empty or outside the list.
    HRESULT AutoSetBoundingBox(const ZemListValZemMathPoint2D& points, const int& first, const int& count,
                               const int& offsetFirst, const double& clearance);

    /// Takes all the boxes of `other` as they are there, widened and indexed, but the empty ones, and numbers them
    /// after those given so far, as if the empty ones had never been given; boxes added later come after them. They
    /// are shared, not copied, and no computation changes them. `other` must have indexed its inputs and been given no
    /// box since. E_FAIL, with nothing taken, otherwise, or when this router shares boxes already, its own included.
    HRESULT AutoShareBoxesOf(const ZemOrvAutomaticRouting& other);

    /// Adds the boxes that `other` shares, but the empty ones, in their order, with the contours and widened contours
    /// they have there. Each comes as if it had been given here as the polygon it was widened from, at its clearance:
    /// once indexed, they are what widening those polygons afresh gives. E_FAIL, with nothing added, when `other`
    /// shares no boxes.
    HRESULT AutoCopySharedBoxesOf(const ZemOrvAutomaticRouting& other);

    /// Leaves out of the computation the `box`-th of the shared boxes that are not empty, those left out already
    /// counting too, so that several are left out, in any order, by the numbers they had before any of them was. The
    /// computation numbers the boxes after it as if it had never been given. E_FAIL, with nothing left out, when there
    /// is no such box or a box has been changed.
    HRESULT AutoLeaveOutSharedBox(const int& box);

    // The boxes that a router shares out keep their numbers there, in the order they were given, empty ones included:
    // the next five take those numbers. Routers that share the boxes already keep those they had.

    /// Gives the `box`-th of the shared boxes another contour, an outer loop widened as `AutoSetBoundingBox` widens
    /// it, in the index too; an empty one is seen again. E_FAIL, with nothing changed, when there is no such box or
    /// the polygon is empty.
    HRESULT AutoReplaceSharedBox(const int& box, const ZemListValZemMathPoint2D& polygon, const double& clearance);

    /// Empties the `box`-th of the shared boxes: neither this router nor those that share the boxes from now on see
    /// it, until it is given a contour again. E_FAIL, with nothing changed, when there is no such box.
    HRESULT AutoEmptySharedBox(const int& box);

    /// Gives the `box`-th of the shared boxes, once emptied, the contour it had back; nothing to do for one that is
    /// not empty. E_FAIL when there is no such box, or when it is a vacancy, which never had a contour.
    HRESULT AutoRestoreSharedBox(const int& box);

    /// Adds a shared box after all others, an outer loop widened as `AutoSetBoundingBox` widens it. The index keeps
    /// room for some newcomers; those beyond it are found one by one. E_FAIL, with nothing added, when this router
    /// shares no boxes or the polygon is empty.
    HRESULT AutoAppendSharedBox(const ZemListValZemMathPoint2D& polygon, const double& clearance);

    /// Puts a shared box before the `box`-th, or after all others for one past the last, followed by `vacancies` empty
    /// boxes, which `AutoReplaceSharedBox` may fill later. The box is an outer loop widened as `AutoSetBoundingBox`
    /// widens it, in the index too, and the boxes from there on move as many numbers up. The index keeps room for some
    /// newcomers; those beyond it are found one by one. E_FAIL, with nothing added, when this router shares no boxes,
    /// has changed one, `box` is out of range, the polygon is empty or `vacancies` is not from 0 to `kMostVacancies`.
    HRESULT AutoInsertSharedBox(const int& box, const ZemListValZemMathPoint2D& polygon, const double& clearance,
                                const int& vacancies);
    static constexpr int kMostVacancies = 62;

    /// Puts shared boxes among the others, the `i`-th of `polygons` before the `boxes[i]`-th, or after all others for
    /// one past the last, as the boxes are numbered now: `boxes` rises, and those put before one box follow each other
    /// in their order. Each is an outer loop widened as `AutoSetBoundingBox` widens it. Each box from the first of them
    /// on moves up by as many numbers as are put before it, in one pass over those boxes and their index however many
    /// come. E_FAIL, with nothing added, when this router shares no boxes, has changed one, there are no polygons or
    /// not one for each number, a number is out of range or below the one before it, or a polygon is empty.
    HRESULT AutoInsertSharedBoxes(const std::vector<int>& boxes, const std::vector<ZemListValZemMathPoint2D>& polygons,
                                  const double& clearance);

    /// Takes out the shared boxes numbered `boxes`, in rising order, which are empty, so that each after them moves
    /// down by as many as are taken out before it: the boxes that a computation sees keep their numbers. The room of
    /// their contours goes to contours of as many points given later. E_FAIL, with nothing changed, when one is not
    /// such an empty box, or this router has changed a box.
    HRESULT AutoEraseSharedBoxes(const std::vector<int>& boxes);

    /// Indexes the shared boxes anew as they are, with room for an eighth more newcomers, unless their index has grown
    /// with them and has room for them all: their numbers, and what the computations find among them, stay the same.
    /// Their contours keep their places. E_FAIL, with nothing changed, when this router shares no boxes or has changed
    /// a box.
    HRESULT AutoIndexSharedBoxes();

    /// Gives the numbers of the empty shared boxes, vacancies included, in rising order. E_FAIL, with none given, when
    /// this router shares no boxes.
    HRESULT AutoGetEmptySharedBoxes(std::vector<int>& boxes) const;

    /// Names the boxes of the symbols at the two ends, among those given so far. Without one, or for a number that no
    /// box has yet, an end takes the smallest box that contains it. The computation reads the numbers as it numbers
    /// the boxes: once shared boxes are emptied or left out, a number names the box that has it then, and one that no
    /// box has any longer counts as none.
    HRESULT AutoSetExtremityBoxes(const int& startBox, const int& endBox);

    /// Readies the indexes over the obstacles and the routes to avoid given so far, so that the copies of this router
    /// start from them rather than build them again. What a computation finds is the same. The boxes given so far, if
    /// no boxes are shared yet, become the shared boxes of this router and of its copies.
    HRESULT AutoIndexInputs();

    /// Computes the route. Either `route` is its number and `error` is 0, or `route` is 0 and `error` is a `Status`;
    /// the result is S_OK in both cases. E_FAIL for a second call on the same router.
    HRESULT AutoComputeRoute(int& route, int& error);

    /// The points of a route from start to end, moved sideways by `offset`.
    /// E_FAIL, with `points` untouched, when there is no such route or the offset is not finite.
    HRESULT AutoGetRoute(const int& route, const double& offset, ZemListValZemMathPoint2D& points);

    /// The clearance of extremity 1 (start) or 2 (end), else 0; after the computation, the stub length it used.
    HRESULT AutoGetClearance(const int& extremity, double& clearance);

    /// Offsets an open or closed polyline with mitred corners. Fewer than two points come back unchanged. E_FAIL, with
    /// `result` emptied, when the offset is not finite.
    HRESULT AutoGetParallelRoute(const ZemListValZemMathPoint2D& points, const int& closed, const double& offset,
                                 ZemListValZemMathPoint2D& result);

    /// A twisted pair: `route1` starts `halfSpacing` to the right of the middle route and `route2` to its left; they
    /// change sides at about `crossingPosition` from each end, the more steeply the larger `crossingAngle` (radians).
    /// E_FAIL when the route is too short or a crossing does not fit in its segment.
    HRESULT AutoGetTwistedRoutes(const ZemListValZemMathPoint2D& middleRoute, const double& halfSpacing,
                                 const double& crossingPosition, const double& crossingAngle,
                                 ZemListValZemMathPoint2D& route1, ZemListValZemMathPoint2D& route2);

    /// Cuts each corner by a chamfer at `distance` from it, at most to mid-segment.
    /// E_FAIL, with `result` empty, for fewer than two points or a distance that is negative or not a number.
    HRESULT AutoChamferRoute(const ZemListValZemMathPoint2D& points, const double& distance,
                             ZemListValZemMathPoint2D& result);

    /// Rounds each corner by an arc, drawn as chords that stay within `tolerance` of it.
    /// E_FAIL, with `result` empty, for fewer than two points, a negative radius or a tolerance that is not positive.
    HRESULT AutoCornerRoute(const ZemListValZemMathPoint2D& points, const double& radius, const double& tolerance,
                            ZemListValZemMathPoint2D& result);

    /// Compares the computed route with a reference length and point count (-999 and minus the status for a failure)
    /// and prints the verdict. With `capture` it prints the call that would pass; otherwise a difference is E_FAIL.
    HRESULT AutoCheckRoute(const int& route, const int& dump, const int& capture, const double& referenceLength,
                           const int& referenceCount);

private:
    std::unique_ptr<routing::Router> _router;
};
