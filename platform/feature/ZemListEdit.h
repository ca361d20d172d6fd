#pragma once

#include "ZemHandle.h"

#include <cstdint>

/// One change of a list of links: `entry` was inserted at `position`, counted from 1 in the list as it then became,
/// or removed from there.
struct ZemListEdit {
    int position = 0;
    ZemBaseUnknown_var entry;
    bool isInsertion = false;
    /// The change count of the document right after it, which orders the edits of different lists.
    std::uint64_t changeCount = 0;
};
