#pragma once

#include "ZemIOrvRouteContextElement.h"

/// The default of an object that routes may meet: it is an obstacle.
class VANDREL_EXPORT ZemOrvRouteContextElementAdapter : public ZemIOrvRouteContextElement {
public:
    bool ShouldBeAvoided() override { return true; }
};
