#pragma once

#include "ZemIOrvGroupable.h"

/// The base of what can be a member of a group. The transformation within the group is left to the derived class.
class VANDREL_EXPORT ZemOrvGroupableAdapter : public ZemIOrvGroupable {
public:
    /// Whether its father is a group.
    bool IsObjectInGroup() override;
};
