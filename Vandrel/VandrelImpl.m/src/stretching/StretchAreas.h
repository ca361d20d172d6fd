#pragma once

#include "ZemIOrvStretchSymbol.h"
#include "ZemIOrvStretchableComponent.h"
#include "ZemMathPoint2D.h"
#include "ZemTamTolerances.h"

using OrvStretchArea = ZemIOrvStretchSymbol::OrvStretchArea;
using enum ZemIOrvStretchSymbol::OrvStretchArea;

/// A symbol has one boundary for each.
inline constexpr int kStretchAreaCount = 4;

/// A symbol's "stretchableAreaBehavior": whether what lies between the boundaries stays, or follows in proportion.
inline constexpr int kZoneStays = 0;
inline constexpr int kZoneScales = 1;

/// The direction of the top and bottom boundaries, and that of the right and left ones.
inline constexpr ZemMathVector2D kHorizontalBoundary{1, 0};
inline constexpr ZemMathVector2D kVerticalBoundary{0, -1};

/// A point that is nearer to a boundary than this lies on it.
inline constexpr double kOnBoundary = ZemTamTolerances{}.GetTolerance(TamToleranceType::Distance);

/// Along which axis an area stretches; along none for a value that is no area.
constexpr OrvStretchDirection DirectionOf(OrvStretchArea area)
{
    if (area == OrvTopArea || area == OrvBottomArea) return OrvStretchDirection::Vertical;
    if (area == OrvRightArea || area == OrvLeftArea) return OrvStretchDirection::Horizontal;
    return OrvStretchDirection::None;
}

/// Whether it is the top-right boundary that moves, and the bottom-left one that stays.
constexpr bool MovesTopRight(OrvStretchArea area)
{
    return area == OrvTopArea || area == OrvRightArea;
}

/// The coordinate that a stretch of that area changes.
using Coordinate = double ZemMathPoint2D::*;
constexpr Coordinate CoordinateOf(OrvStretchArea area)
{
    return DirectionOf(area) == OrvStretchDirection::Vertical ? &ZemMathPoint2D::y : &ZemMathPoint2D::x;
}
