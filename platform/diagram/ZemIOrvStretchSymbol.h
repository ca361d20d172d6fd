#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvStretchSymbol);

/// Makes a placed symbol longer or shorter on one side.
class ZEM_EXPORT ZemIOrvStretchSymbol : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvStretchSymbol);

public:
    /// The side that moves. It is also the position of that side's boundary in a symbol's list.
    enum OrvStretchArea : int { OrvTopArea = 1, OrvBottomArea = 2, OrvRightArea = 3, OrvLeftArea = 4 };

    /// Moves that side outwards by `value`, in view units. S_FALSE, with nothing changed, for a shrink that cannot be
    /// made.
    virtual HRESULT Stretch(OrvStretchArea area, double value) = 0;
};
