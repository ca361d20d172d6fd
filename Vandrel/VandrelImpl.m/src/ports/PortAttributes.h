#pragma once

#include "ZemAttribute.h"

/// The attributes that ports, port references, route ends and connection points have in common.
namespace OrvPortAttributes {

inline const ZemAttributeName kOrientation{"orientation"};
inline const ZemAttributeName kConnectionPointPosition{"connectionPointPosition"};
inline const ZemAttributeName kConnectedComponents{"connectedComponents"};
inline const ZemAttributeName kConnectionPoints{"connectionPoints"};

} // namespace OrvPortAttributes
