#pragma once

#include "ZemIOrvComponentDisplayStatus.h"

/// The default display status: always displayed.
class VANDREL_EXPORT ZemOrvComponentDisplayStatusAdapter : public ZemIOrvComponentDisplayStatus {
public:
    bool IsDisplayed() override { return true; }
};
