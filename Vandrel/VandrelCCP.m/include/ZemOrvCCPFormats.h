#pragma once

#include "ZemExport.h"
#include "ZemUnicodeString.h"

/// The clipboard formats in which diagram objects can be extracted.
class VANDREL_EXPORT ZemOrvCCPFormats {
public:
    static const ZemUnicodeString ZemOrvShapeFeatCont;
    static const ZemUnicodeString ZemOrvFeatCont;
    static const ZemUnicodeString ZemOrvSymbolRefFeatCont;
};
