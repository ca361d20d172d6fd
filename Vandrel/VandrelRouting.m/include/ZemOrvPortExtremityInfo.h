#pragma once

#include "ZemOrvRouteExtremityInformation.h"

/// A route end on the main connection point of a port. A null port lies at (0, 0) and has no direction.
class VANDREL_EXPORT ZemOrvPortExtremityInfo final : public ZemOrvRouteExtremityInformation {
public:
    explicit ZemOrvPortExtremityInfo(ZemIOrvPort_var port) : _port{std::move(port)} {}

    ZemMathPoint2D GetPos() const override;
    ZemMathVector2D GetDir() const override;
    bool IsAPort() const override { return true; }
    ZemIOrvPort_var GetPort() const override { return _port; }

private:
    ZemIOrvPort_var _port;
};
