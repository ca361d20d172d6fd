#pragma once

#include "ZemAttribute.h"

/// The top-level groups of a view root.
inline const ZemAttributeName kGroupList{"GroupList"};

// The attributes of a group.
inline const ZemAttributeName kGroupMembers{"objects"};
inline const ZemAttributeName kGroupPosition{"position"};
inline const ZemAttributeName kGroupAngle{"angle"};
inline const ZemAttributeName kGroupScale{"scale"};
inline const ZemAttributeName kGroupFixedCenter{"fixedCenter"};
