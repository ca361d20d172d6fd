/*
 * Defines the format names that the cut and paste extensions compare with a requested format.
 */
#include "ZemOrvCCPFormats.h"

const ZemUnicodeString ZemOrvCCPFormats::ZemOrvShapeFeatCont = "ZemOrvShapeFeatCont";
const ZemUnicodeString ZemOrvCCPFormats::ZemOrvFeatCont = "ZemOrvFeatCont";
const ZemUnicodeString ZemOrvCCPFormats::ZemOrvSymbolRefFeatCont = "ZemOrvSymbolRefFeatCont";
