#pragma once

#include "ZemExport.h"
#include "ZemMathLists.h"
#include "ZemOrvAutomaticRouting.h"

#include <memory>
#include <vector>

/// Computes the path of one route with the automatic router, on plain geometry.
///
/// Segments count from 1: segment k joins the points k and k + 1 of the path.
class VANDREL_EXPORT ZemOrvRouteBuilderFacade {
public:
    /// The entries of a constraint mapping that are no segment numbers.
    static constexpr int kCrossesPath = -1;
    static constexpr int kMissesPath = 0;

    ZemOrvRouteBuilderFacade() = default;
    ZemOrvRouteBuilderFacade(const ZemOrvRouteBuilderFacade&) = default;
    ZemOrvRouteBuilderFacade& operator=(const ZemOrvRouteBuilderFacade&) = default;
    virtual ~ZemOrvRouteBuilderFacade() = default;

    /// All three are 1 until they are set.
    HRESULT InitRoutingProperties(double boxClearance, double routeWidth, double extremityClearance);

    /// Adds an obstacle. E_UNEXPECTED for an outline of fewer than four points.
    HRESULT AddElementToAvoid(const ZemListValZemMathPoint2D& outline);

    /// Adds the shared boxes of `obstacles` after the obstacles added so far, but the `leftOut`-th of them (from 1, in
    /// rising order); obstacles added later come after them. `obstacles` is a router that has indexed its inputs with
    /// this facade's route width as input width, and its boxes at this facade's box clearance. The boxes are shared,
    /// not copied, and the computations find what they would with those boxes added one by one in their place.
    void AvoidObstaclesOf(std::shared_ptr<const ZemOrvAutomaticRouting> obstacles, std::vector<int> leftOut = {});

    /// Adds a path that may be crossed but not followed. E_UNEXPECTED for fewer than two points.
    HRESULT AddRouteToAvoid(const ZemListValZemMathPoint2D& path);

    /// Makes the paths to avoid those of `routes`, before any added later. They are shared, not copied.
    void AvoidRoutesOf(const ZemOrvAutomaticRouting& routes);

    /// Makes the computations that follow leave out the paths to avoid that were added as the `positions`-th ones
    /// (from 1), and avoid all others. A computation then finds what it would among the others alone.
    void LeaveOutRoutesToAvoid(std::vector<int> positions);

    /// Readies the facade for another computation among the same routes: drops the obstacles and the path.
    void KeepOnlyRoutes();

    /// Makes each `BuildRoute` leave the obstacles and the paths to avoid ready for the router. The next one starts
    /// from them when nothing has been added or left out meanwhile: for a caller that routes again and again among the
    /// same symbols. It costs a copy of them per computation.
    void KeepObstaclesReady() { _keepsObstaclesReady = true; }

    /// Routes along the line of each handle in turn. For a direction of (0, 0) all four axis directions are tried, and
    /// the path that is best in corners and length is kept. S_OK also when there is no path; nothing is kept then.
    /// E_UNEXPECTED, with a report, when there are not as many handle directions as handle points.
    HRESULT BuildRoute(const ZemMathPoint2D& start, const ZemMathVector2D& startDirection, const ZemMathPoint2D& end,
                       const ZemMathVector2D& endDirection, const ZemListValZemMathPoint2D& handlePoints,
                       const ZemListValZemMathVector2D& handleDirections);

    /// Whether the last `BuildRoute` found a path. Without one, the description and the mapping are what an earlier
    /// call left, or nothing.
    bool HasFoundPath() const { return _hasFoundPath; }

    /// Appends x and y of each inner point of the path kept.
    HRESULT GetRouteDescription(ZemRawColldouble& description) const;

    /// Appends for each handle of the path kept the segment that lies on its line, else `kCrossesPath` or
    /// `kMissesPath`; nothing while no path is kept.
    HRESULT GetConstraintMapping(ZemRawCollint& mapping) const;

private:
    /// Many polylines in one list of points.
    struct Polylines {
        struct Slice {
            int first;
            int count;
        };

        void Add(const ZemListValZemMathPoint2D& polyline);

        ZemListValZemMathPoint2D points;
        std::vector<Slice> slices;
    };

    /// A router in which the facade's computations run in turn, each starting from the room that the one before it
    /// made, rather than from none. A copy of the facade starts with one of its own, and an assignment leaves it as it
    /// is. The first starts from the room that the facades gone before left, since each edit makes facades of its own.
    struct ComputingRouter {
        ComputingRouter() { router.TakeLeftRoom(); }
        ComputingRouter(const ComputingRouter&) : ComputingRouter{} {}
        ComputingRouter& operator=(const ComputingRouter&) { return *this; }
        ~ComputingRouter() { router.LeaveRoom(); }

        ZemOrvAutomaticRouting router;
    };

    ZemOrvAutomaticRouting RouterWithObstacles() const;
    /// Adds to `router`, which holds `_routerWithRoutes`, the obstacles, and leaves out the routes to leave out.
    void AddObstaclesTo(ZemOrvAutomaticRouting& router) const;
    /// Gives `router` what a computation starts from: `_routerWithRoutes` and the obstacles, or `_prepared`, which it
    /// makes first when there is none.
    void StartComputation(ZemOrvAutomaticRouting& router);
    /// Lets `router`, once the computations are done, drop the routes to avoid that it shares, and the obstacles too
    /// when the facade keeps them ready, and keep the room that the computations made.
    void EndComputations(ZemOrvAutomaticRouting& router) const;

    double _boxClearance = 1;
    double _routeWidth = 1;
    double _extremityClearance = 1;
    ZemListValZemMathPoint2D _bestRoute;
    ZemRawCollint _constraintMapping;
    bool _hasFoundPath = false;
    Polylines _elements;
    std::shared_ptr<const ZemOrvAutomaticRouting> _sharedObstacles; ///< Null when there are none.
    std::vector<int> _leftOutObstacles;
    std::size_t _elementsBeforeShared = 0;    ///< Those of `_elements` that come before the shared obstacles.
    ZemOrvAutomaticRouting _routerWithRoutes; ///< It never computes; its copies do.
    std::vector<int> _leftOutRoutes;
    bool _keepsObstaclesReady = false;
    /// `_routerWithRoutes` with the obstacles and without the routes left out, once a computation has made it; null
    /// after any change to them.
    std::shared_ptr<const ZemOrvAutomaticRouting> _prepared;
    ComputingRouter _computing; ///< For every computation in turn, those that start from `_prepared` too.
};
