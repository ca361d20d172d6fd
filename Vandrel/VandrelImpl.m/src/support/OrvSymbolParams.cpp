/*
 * Gives the gap, line thickness and round type constants their values.
 */
#include "OrvSymbolParams.h"

const OrvSymbolParams::OrvValue OrvSymbolParams::ORVGAP{3.0};
const OrvSymbolParams::OrvValue OrvSymbolParams::ORVLINETHICKNESS{2.0};
const OrvSymbolParams::OrvRoundType OrvSymbolParams::ROUNDTYPE{"ROUND", 1.0};
