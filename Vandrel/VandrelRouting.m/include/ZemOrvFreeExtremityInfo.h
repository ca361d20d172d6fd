/*
 * Serves a route end that sits on no port, answering the base class's queries from a position and
 * direction fixed at construction.
 */
#pragma once

#include "ZemOrvRouteExtremityInformation.h"

/// A route end at a point of the view.
class VANDREL_EXPORT ZemOrvFreeExtremityInfo final : public ZemOrvRouteExtremityInformation {
public:
    // The direction is stored as given, without normalising it here.
    ZemOrvFreeExtremityInfo(const ZemMathPoint2D& point, const ZemMathVector2D& direction)
        : _point{point}, _direction{direction}
    {
    }

    ZemMathPoint2D GetPos() const override { return _point; }
    ZemMathVector2D GetDir() const override { return _direction; }
    bool IsAPort() const override { return false; }
    // A default-constructed handle, consistent with `IsAPort` answering false.
    ZemIOrvPort_var GetPort() const override { return {}; }

private:
    ZemMathPoint2D _point;
    ZemMathVector2D _direction;
};
