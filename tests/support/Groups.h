#pragma once

#include "ZemIOrvGroup.h"
#include "ZemIOrvGroupManager.h"
#include "support/Sheet.h"

/// A new group of the view; null when the members are refused.
inline ZemIOrvGroup_var Group(const Sheet& sheet, const Objects& members)
{
    return ZemIOrvGroupManager_var(sheet.view)->CreateGroup(members);
}
