#pragma once

#include "ZemRep.h"

/// What a primitive stands for, as far as that matters to picking.
enum class ZemRekVisualObjectTypes { PortMarker = 4, Route = 14, StretchBoundary = 29 };

class ZEM_EXPORT ZemTamVisuToolbox {
public:
    ZemTamVisuToolbox() = delete;

    /// Builds the rep of `object` into `bag`. E_FAIL when it has none.
    static HRESULT AddVisuObject(const ZemBaseUnknown_var& object, Zem2DBagRep& bag);

    /// The same for its delegate, if it has one (see `ZemITamDelegateVisu`).
    static HRESULT AddDelegatedVisuObject(const ZemBaseUnknown_var& object, Zem2DBagRep& bag);

    /// A port marker is picked before the route that ends on it, and a route before anything else.
    static void SetVisualPriority(ZemRekVisualObjectTypes type, ZemGraphicAttributeSet& attributes);
};
