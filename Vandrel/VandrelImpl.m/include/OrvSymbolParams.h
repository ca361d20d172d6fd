/*
 * Declares shared drawing constants, two of them bare numbers and one a number with a name. The
 * deleted constructor prevents instances.
 */
#pragma once

#include "ZemExport.h"
#include "ZemUnicodeString.h"

/// Constants of the drawing of symbols.
class VANDREL_EXPORT OrvSymbolParams {
public:
    struct OrvValue {
        double value;
    };
    struct OrvRoundType {
        ZemUnicodeString name;
        double value;
    };

    static const OrvValue ORVGAP;
    static const OrvValue ORVLINETHICKNESS;
    static const OrvRoundType ROUNDTYPE;

    OrvSymbolParams() = delete;
};
