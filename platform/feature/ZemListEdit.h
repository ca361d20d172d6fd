#pragma once

#include "ZemHandle.h"

/// One change of a list of links: `entry` was inserted at `position`, counted from 1 in the list as it then became,
/// or removed from there.
struct ZemListEdit {
    int position = 0;
    ZemBaseUnknown_var entry;
    bool isInsertion = false;
};
