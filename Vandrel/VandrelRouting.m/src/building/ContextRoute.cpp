/*
 * Reads a route's points and derives each end's position and step to its neighbour.
 */
#include "building/ContextRoute.h"

#include "services/Polylines.h"

void ContextRoute::Read()
{
    ReadPolyline(_route, _path);
    _isRead = true;
    const int last = _path.Size();
    if (last >= 2) _tips = {Tip{_path[1], _path[2] - _path[1]}, Tip{_path[last], _path[last - 1] - _path[last]}};
}
