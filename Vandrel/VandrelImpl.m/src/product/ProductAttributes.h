#pragma once

#include "ZemAttribute.h"

/// Holds the universal link from a symbol, a port or a route to the object that it stands for.
inline const ZemAttributeName kRepresentedObject{"OrvSymbRepresentedObject"};
