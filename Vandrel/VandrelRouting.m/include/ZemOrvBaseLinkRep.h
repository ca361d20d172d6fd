#pragma once

#include "ZemOrvLinkSegment.h"

#include <algorithm>
#include <vector>

/// An end of a link path, with the direction in which the path leaves it.
struct OrvLinkEnd {
    OrvLinkPoint point;
    OrvDirectionCode direction = OrvDirectionCode::Left;
    bool isFixed = true; ///< Two ends that coincide are moved apart unless both are fixed.
};

/// The path of a route between two oriented ends, as a polyline with handles to edit it by. It knows nothing of the
/// model. Arrays hold x, y pairs; those that it hands out belong to the caller, who frees them with `delete[]`.
class VANDREL_EXPORT ZemOrvBaseLinkRep : public ZemBaseUnknown {
    ZEM_DECLARE_CLASS(ZemOrvBaseLinkRep, ZemBaseUnknown);

public:
    /// The polyline follows at the next `ComputePath`.
    virtual void SetExtremities(OrvLinkEnd start, OrvLinkEnd end);
    void GetExtremities(OrvLinkEnd& start, OrvLinkEnd& end) const;

    /// Brings the polyline and its box up to date.
    virtual HRESULT ComputePath() = 0;
    void GetBoundingBox(float& xMin, float& xMax, float& yMin, float& yMax) const;

    /// A copy of the polyline; null and 0 when it has fewer than two points.
    void GetPoints(float*& coordinates, int& count) const;

    /// Handles are counted from 0. An unknown one has no position (false, nothing written) and cannot be moved.
    virtual int GetNbHandles() const = 0;
    virtual bool GetHandlePosition(int handle, float& x, float& y) const = 0;
    virtual void MoveHandle(int handle, float x, float y) = 0;

    /// The handles that stand for whole segments; by default, all of them. `MoveSegmentHandle` moves the handle of
    /// that number among all handles, as `MoveHandle` does: only by default is it the segment handle of that number.
    virtual int GetNbSegmentHandles() const { return GetNbHandles(); }
    virtual bool GetSegmentHandlePosition(int handle, float& x, float& y) const;
    void MoveSegmentHandle(int handle, float x, float y) { MoveHandle(handle, x, y); }

    /// Whether the caller keeps a handle of its own at an end. It is counted, but has no position here.
    bool HasExtraStartHandle() const { return _hasExtraStartHandle; }
    void SetExtraStartHandle(bool isPresent) { _hasExtraStartHandle = isPresent; }
    bool HasExtraEndHandle() const { return _hasExtraEndHandle; }
    void SetExtraEndHandle(bool isPresent) { _hasExtraEndHandle = isPresent; }

    /// Points kept for the caller; they do not shape the path. Reading gives null and 0 when there are none.
    void SetControlPoints(const float* coordinates, int count);
    void GetControlPoints(float*& coordinates, int& count) const;
    HRESULT ClearControlPoints();

    /// The counts that a path made of several pieces would give; all 0.
    void GetPathCounts(int& first, int& second, int& third) const { first = second = third = 0; }

protected:
    /// Takes the box from the polyline, which must not be empty.
    void UpdateBoundingBox();

    OrvLinkEnd _start;
    OrvLinkEnd _end;
    std::vector<OrvLinkPoint> _polyline;

private:
    OrvLinkPoint _low;
    OrvLinkPoint _high;
    bool _hasExtraStartHandle = false;
    bool _hasExtraEndHandle = false;
    std::vector<OrvLinkPoint> _controlPoints;
};
