#pragma once

#include "ZemAttribute.h"

/// The top-level groups of a view root.
inline const ZemAttributeName kGroupList{"GroupList"};
