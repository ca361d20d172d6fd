/*
 * Holds the ends, polyline, bounding box and control points of a link and hands out copies of
 * them. Setting the ends or the control points computes nothing here: derived classes fill the
 * polyline, and the box is only as recent as the last UpdateBoundingBox.
 */
#include "ZemOrvBaseLinkRep.h"

#include "linkpaths/LinkGeometry.h"

using namespace linkpaths;

namespace {

// The caller receives the array and must release it with delete[]. `count` is in points, so three
// points come as six floats, x before y; no points give null and 0.
void HandOut(const Polyline& points, float*& coordinates, int& count)
{
    count = static_cast<int>(points.size());
    coordinates = points.empty() ? nullptr : new float[2 * points.size()];
    float* next = coordinates;
    for (const Point point : points) {
        *next++ = point.x;
        *next++ = point.y;
    }
}

} // namespace

void ZemOrvBaseLinkRep::SetExtremities(OrvLinkEnd start, OrvLinkEnd end)
{
    _start = start;
    _end = end;
}

void ZemOrvBaseLinkRep::GetExtremities(OrvLinkEnd& start, OrvLinkEnd& end) const
{
    start = _start;
    end = _end;
}

void ZemOrvBaseLinkRep::GetBoundingBox(float& xMin, float& xMax, float& yMin, float& yMax) const
{
    xMin = _low.x;
    xMax = _high.x;
    yMin = _low.y;
    yMax = _high.y;
}

void ZemOrvBaseLinkRep::GetPoints(float*& coordinates, int& count) const
{
    // A lone point is no path, so it is handed out as no points at all.
    HandOut(_polyline.size() < 2 ? Polyline{} : _polyline, coordinates, count);
}

bool ZemOrvBaseLinkRep::GetSegmentHandlePosition(int handle, float& x, float& y) const
{
    return GetHandlePosition(handle, x, y);
}

void ZemOrvBaseLinkRep::SetControlPoints(const float* coordinates, int count)
{
    ClearControlPoints();
    if (!coordinates) return;
    for (int i = 0; i < count; ++i, coordinates += 2) _controlPoints.push_back({coordinates[0], coordinates[1]});
}

void ZemOrvBaseLinkRep::GetControlPoints(float*& coordinates, int& count) const
{
    HandOut(_controlPoints, coordinates, count);
}

HRESULT ZemOrvBaseLinkRep::ClearControlPoints()
{
    _controlPoints.clear();
    return S_OK;
}

void ZemOrvBaseLinkRep::UpdateBoundingBox()
{
    // Starting from the first point needs a polyline that is not empty.
    _low = _high = _polyline.front();
    for (const Point point : _polyline) {
        _low = {std::min(_low.x, point.x), std::min(_low.y, point.y)};
        _high = {std::max(_high.x, point.x), std::max(_high.y, point.y)};
    }
}
