/*
 * Gives the tests short names for the 2D types, printing, and comparisons that explain a failure.
 * The stream operators are found by GoogleTest through the arguments, so they must stay in the
 * global namespace with the types.
 */
#pragma once

// Lets GoogleTest print the 2D values and compare them within a tolerance: EXPECT_TRUE(Near(actual, {1, 2})).

#include "ZemMathLists.h"
#include "ZemMathTransformation2D.h"

#include <gtest/gtest.h>
#include <limits>

using Point = ZemMathPoint2D;
using Vector = ZemMathVector2D;
using Points = ZemListValZemMathPoint2D;

// The y axis points up, so kUp is the outward direction of a port on top.
inline constexpr Vector kLeft{-1, 0}, kRight{1, 0}, kUp{0, 1}, kDown{0, -1};
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::ostream& operator<<(std::ostream& out, const Point& point);
std::ostream& operator<<(std::ostream& out, const Vector& vector);
std::ostream& operator<<(std::ostream& out, const Points& points);
std::ostream& operator<<(std::ostream& out, const ZemMathTransformation2D& map);

// An absolute distance, not a relative one. It must stay well below 0.001, the gap at which a
// shrink stops, or the tests could no longer see that gap.
inline constexpr double kNear = 1e-6;

testing::AssertionResult Near(const Point& actual, const Point& expected, double tolerance = kNear);
testing::AssertionResult Near(const Vector& actual, const Vector& expected, double tolerance = kNear);
testing::AssertionResult Near(const Points& actual, const Points& expected, double tolerance = kNear);
testing::AssertionResult Near(const ZemMathTransformation2D& actual, const ZemMathTransformation2D& expected,
                              double tolerance = kNear);

/// Whether every segment of a polyline is horizontal or vertical.
testing::AssertionResult IsAxisParallel(const Points& points, double tolerance = kNear);
