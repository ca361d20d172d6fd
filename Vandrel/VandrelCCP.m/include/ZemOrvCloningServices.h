#pragma once

#include "ZemHandle.h"

/// Duplicates diagram objects into a view, which is given as its view object. The copy is active, is connected to
/// nothing and represents nothing. A failure is reported, gives a null handle and undoes nothing. Both refuse, before
/// making anything, a copy that the view would take beyond the largest number, as a view of a larger scale may.
class VANDREL_EXPORT ZemOrvCloningServices {
public:
    /// Refuses a symbol reference and a symbol on a route, neither of which can stand in a view.
    static ZemBaseUnknown_var CloneSymbol(const ZemBaseUnknown_var& symbol, const ZemBaseUnknown_var& viewsContainer);
    static ZemBaseUnknown_var CloneRoute(const ZemBaseUnknown_var& route, const ZemBaseUnknown_var& viewsContainer);
};
