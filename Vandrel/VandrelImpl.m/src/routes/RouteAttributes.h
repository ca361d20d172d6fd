#pragma once

#include "ZemAttribute.h"

/// The attributes of a route that more than one class uses.
namespace RouteAttributes {

inline const ZemAttributeName kExtremityA{"extremityA"};
inline const ZemAttributeName kExtremityB{"extremityB"};
inline const ZemAttributeName kSymbols{"symbolsList"};
inline const ZemAttributeName kConstraints{"Constraints"};

} // namespace RouteAttributes
