#pragma once

#include "ZemIContainer.h"

/// The ports of every symbol of the catalog, by their position in its list.
enum Side { Left = 1, Right, Top, Bottom };

/// A few symbol references of process engineering.
struct Catalog {
    explicit Catalog(const ZemIContainer_var& document);

    ZemBaseUnknown_var vessel; ///< It can be stretched.
    ZemBaseUnknown_var reactor;
    ZemBaseUnknown_var pump;
    ZemBaseUnknown_var valve;
    ZemBaseUnknown_var filter;
    ZemBaseUnknown_var exchanger;
    ZemBaseUnknown_var instrument;
    ZemBaseUnknown_var terminal;  ///< Where a line enters or leaves the sheet.
    ZemBaseUnknown_var flowArrow; ///< To be put on a route.
};
