#pragma once

#include "ZemOrvOrthogonalLinkRep.h"

/// The path of a way-point route: an orthogonal path whose inner segments the user drags, and which keeps its shape
/// where it can while its ends move or turn.
///
/// The shape is remembered as way points, the middles of the inner segments. Segments are counted from 1. Handle h
/// belongs to segment h / 2 + 2: an even one is its first corner, an odd one its middle, by which it is dragged.
class VANDREL_EXPORT ZemOrvWayPointLinkRep final : public ZemOrvOrthogonalLinkRep {
    ZEM_DECLARE_CLASS(ZemOrvWayPointLinkRep, ZemOrvOrthogonalLinkRep);

public:
    ZemOrvWayPointLinkRep();

    /// Gives a fresh orthogonal path until `ResetState` or `SetNbWayPoints` has made the path one to keep.
    void SetExtremities(OrvLinkEnd start, OrvLinkEnd end) override;
    HRESULT ComputePath() override;

    int GetNbHandles() const override;
    bool GetHandlePosition(int handle, float& x, float& y) const override;
    void MoveHandle(int handle, float x, float y) override;

    /// One per inner segment, at its middle.
    int GetNbSegmentHandles() const override;
    bool GetSegmentHandlePosition(int handle, float& x, float& y) const override;

    /// Makes the present shape the one to keep.
    void ResetState() { _state = State::Reset; }

    /// Has the next `ComputePath` run through that many way points at (0, 0); 0 gives up the kept shape.
    void SetNbWayPoints(int count);

    /// Scales the lengths that count as tiny. Ignored when either is 0.
    void SetScales(float x, float y);

    /// No direction and no length for a segment that does not exist, or is too short to tell.
    OrvDirectionCode GetSegmentDirection(int segment) const;
    float GetSegmentLength(int segment) const;

private:
    enum class State {
        Fresh = -10,
        WayPointsGiven = -2,
        Reset = -1,
        Editing = 0,
        // In these three the way points hold an earlier shape, which comes back with its end directions.
        StartTurned = 1,
        EndTurned = 2,
        FellBack = 3,
    };

    bool HasPolyline() const { return _polyline.size() >= 2; }
    int CountSegments() const;
    int CountOwnHandles() const;
    bool IsStraightZ() const;
    std::pair<OrvLinkPoint, OrvLinkPoint> GetSegmentPoints(int segment) const;
    OrvLinkAxis GetSegmentAxis(int segment) const;
    void MoveSegment(int segment, float dx, float dy);
    void RebuildSegments();

    void StartAfresh(const OrvLinkEnd& start, const OrvLinkEnd& end);
    void RememberShape(State state);
    bool RestoreShape(const OrvLinkEnd& start, const OrvLinkEnd& end);
    void FollowCommonMove(const OrvLinkEnd& start, const OrvLinkEnd& end);
    bool FollowTurns(const OrvLinkEnd& start, const OrvLinkEnd& end);
    void FixEnds();
    void FallBack();
    void Normalize();

    OrvLinkPoint _scales{1, 1};
    State _state = State::Fresh;
    std::vector<OrvLinkPoint> _wayPoints;
    OrvDirectionCode _rememberedStart = OrvDirectionCode::None;
    OrvDirectionCode _rememberedEnd = OrvDirectionCode::None;
};
