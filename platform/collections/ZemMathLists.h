#pragma once

#include "ZemList.h"
#include "ZemMathPoint2D.h"

using ZemListValZemMathPoint2D = ZemList<ZemMathPoint2D>;
using ZemListValZemMathVector2D = ZemList<ZemMathVector2D>;
