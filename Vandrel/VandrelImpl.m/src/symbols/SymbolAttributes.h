#pragma once

#include "ZemAttribute.h"

// The attributes that symbol references and symbol instances both have.
inline const ZemAttributeName kPortsList{"portsList"};
inline const ZemAttributeName kLegendCategory{"legendCategory"};
inline const ZemAttributeName kStretchableAreaBehavior{"stretchableAreaBehavior"};
