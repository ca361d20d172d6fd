#pragma once

#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemMathTransformation2D.h"
#include "ZemOrvWayPointLinkRep.h"

#include <optional>

/// The geometry of a route; see `ZemIOrvRouteDescriptionAccess`. It also observes the positioning of the route's view.
///
/// Beside the attributes it keeps two things that derive from the model: the mode, the ends and the route frame, which
/// are read again when they are next needed after a change, and the link path of a way-point route, which follows each
/// change at once.
class ZemEOrvRouteDescriptionAccess final : public ZemBaseUnknown {
public:
    /// An end of the route, in view coordinates.
    struct End {
        ZemMathPoint2D position;
        ZemMathVector2D direction;
    };

    /// The extension of a route; null for anything else.
    static ZemEOrvRouteDescriptionAccess* Of(const ZemBaseUnknown_var& route);

    // Polyline.cpp
    OrvVisuMode GetVisuMode() const;
    HRESULT SetVisuMode(OrvVisuMode mode);
    OrvVisuRepresentation GetVisuRepresentation() const;
    HRESULT SetVisuRepresentation(OrvVisuRepresentation representation);
    HRESULT GetPoints(ZemRawColldouble& coordinates);
    HRESULT GetSegments(ZemOmxBaseArray<ZemOrvRouteSegment>& segments);
    int GetNumberOfSegments();
    /// Answers these ends until the route next changes, rather than read them again. They are to be what the route
    /// would read now: ends read since it last changed, or since a change that leaves them as they are, as that of
    /// its path.
    void KeepEnds(const End& start, const End& end);

    // FreePoints.cpp
    HRESULT GetFreePoints(ZemListValZemMathPoint2D& points) const;
    HRESULT SetFreePoints(const ZemRawColldouble& coordinates);
    HRESULT UpdateFreePoints(const ZemListValZemMathPoint2D& points);
    HRESULT ClearFreePoints();
    HRESULT RemoveAllFreePoints();
    HRESULT GetFreePoint(int index, ZemMathPoint2D& point) const;
    HRESULT ReplaceFreePoint(int index, const ZemMathPoint2D& point);
    HRESULT InsertFreePoint(int index, const ZemMathPoint2D& point);
    HRESULT RemoveFreePoint(int index);
    HRESULT ResetPoints();

    // CheckPoints.cpp
    HRESULT SetCheckPoint(int segment, double x, double y);
    HRESULT GetCheckPointValues(ZemRawColldouble& values) const;
    HRESULT SetCheckPointValues(const ZemRawColldouble& values);
    HRESULT GetCheckPointSegments(ZemRawColldouble& handles) const;
    HRESULT ClearCheckPoints();
    HRESULT GetLinkHandlePosition(int handle, double& x, double& y) const;

    // Updates.cpp
    HRESULT ApplyModification();
    HRESULT Refresh();
    void OnPositioningModified();
    void OnPositioningNotification2() {}
    void OnPositioningNotification3() {}

    /// Drops the cache, and builds the link path of a way-point route anew from its ends and check points.
    HRESULT ForgetDerivedState();

    // Recomputation.cpp
    HRESULT ComputeRoute();

    // PositionOnRoute.cpp
    HRESULT ComputePositionOnRoute(const ZemMathPoint2D& point, OrvRoutePart& part, OrvDirectionCode& direction);

private:
    static bool UsesFreePoints(OrvVisuMode mode) { return mode == OrvVisuMode::Automatic || mode == OrvVisuMode::Free; }

    /// The map from stored points to view coordinates.
    ZemMathTransformation2D ComputeRouteFrame() const;
    /// The same, kept with the ends while they are: it follows the view's scale as they do.
    ZemMathTransformation2D KeptRouteFrame();
    int GetViewVersion() const;

    /// Whether the route is rebuilt under vector constraints, rather than edited point by point.
    bool IsRuledByConstraints() const;

    HRESULT RetrieveEndPositions(End& start, End& end) const;
    /// The positions of the ends into the cache, and their directions, from one path to each end. The directions are
    /// kept only once both positions are read; one that cannot be read is reported, and left at what could be read.
    HRESULT ReadEnds(ZemMathVector2D& startDirection, ZemMathVector2D& endDirection);
    HRESULT UpdateCache();
    /// The ends are read again when next needed. Since the points that the route answers may change then, its
    /// document is told.
    void ForgetEnds();
    HRESULT AppendLinkPoints(ZemRawColldouble& coordinates);
    /// After `UpdateCache`.
    void AppendFreePointsInView(ZemRawColldouble& coordinates);

    ZemListValZemMathPoint2D ReadFreePoints() const;
    HRESULT CheckSinglePointsAreEditable() const;

    HRESULT StoreCheckPoint(int segment, const ZemMathPoint2D& point);
    HRESULT ConstrainSegment(int innerSegment, const ZemMathPoint2D& point);
    void LoadCheckPointsInLink();

    HRESULT UpdateLinkEnds();
    HRESULT RemoveGaps() const;
    void ObserveViewPositioningOnce();

    HRESULT RebuildWithoutConstraints();
    HRESULT RouteBetweenEnds(ZemListValZemMathPoint2D& points) const;

    ZemOrvWayPointLinkRep _link;
    bool _isCacheStale = true;
    bool _observesView = false;
    OrvVisuMode _mode{};
    End _start;
    End _end;
    std::optional<ZemMathTransformation2D> _frame; ///< See `KeptRouteFrame`.
};
