#pragma once

#include "ZemISpecObject.h"

class ZemEOsmAlias {
public:
    /// The name of a feature that was given none: its late type and its number, as in "OrvRoute.12".
    static ZemUnicodeString GetAlias(const ZemISpecObject_var& feature)
    {
        return ZemUnicodeString{feature->IsA()} + '.' + std::to_string(feature->GetNumber());
    }
};
