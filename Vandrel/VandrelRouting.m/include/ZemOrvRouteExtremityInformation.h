#pragma once

#include "ZemIOrvPort.h"

/// One end of a route that is about to be built. Positions and directions are in view coordinates.
class VANDREL_EXPORT ZemOrvRouteExtremityInformation {
public:
    ZemOrvRouteExtremityInformation() = default;
    ZemOrvRouteExtremityInformation(const ZemOrvRouteExtremityInformation&) = default;
    ZemOrvRouteExtremityInformation& operator=(const ZemOrvRouteExtremityInformation&) = default;

    virtual ZemMathPoint2D GetPos() const = 0;

    /// The direction in which the route leaves this end; (0, 0) lets the router choose.
    virtual ZemMathVector2D GetDir() const = 0;

    virtual bool IsAPort() const = 0;

    /// Null for a free end.
    virtual ZemIOrvPort_var GetPort() const = 0;

protected:
    /// Not virtual: an information is destroyed as what it is.
    ~ZemOrvRouteExtremityInformation() = default;
};
