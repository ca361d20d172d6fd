#pragma once

#include "ZemAttribute.h"

/// Holds the universal link from a symbol, a port or a route to the object that it stands for.
inline const ZemAttributeName kRepresentedObject{"OrvSymbRepresentedObject"};

/// The late type of the metadata from which a symbol or a port is drawn when it has no reference.
inline constexpr std::string_view kGraphNodeProperties = "GphNodeProperties";
