/*
 * Compares and prints the 2D values for the tests. The comparisons end in Verdict, which puts both
 * values into the failure message through the stream operators below. Points are compared through
 * their vectors, and maps through the images of three points, so the tolerance is a distance in
 * each case.
 */
#include "support/Geometry.h"

namespace {

template <class Value>
testing::AssertionResult Verdict(bool near, const Value& actual, const Value& expected)
{
    if (near) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got " << actual << ", expected " << expected;
}

/// Three points that fix an affine map.
Points ImagesOfFrame(const ZemMathTransformation2D& map)
{
    return {map * Point{0, 0}, map * Point{1, 0}, map * Point{0, 1}};
}

} // namespace

std::ostream& operator<<(std::ostream& out, const Vector& vector)
{
    return out << '(' << vector.x << ", " << vector.y << ')';
}

std::ostream& operator<<(std::ostream& out, const Point& point)
{
    return out << point.AsVector();
}

std::ostream& operator<<(std::ostream& out, const Points& points)
{
    out << '{';
    for (const Point& point : points) out << point;
    return out << '}';
}

std::ostream& operator<<(std::ostream& out, const ZemMathTransformation2D& map)
{
    // A vector ignores the translation, so X and Y show the linear part alone.
    return out << "X " << map * Vector{1, 0} << " Y " << map * Vector{0, 1} << " at " << map.GetOrigin();
}

testing::AssertionResult Near(const Point& actual, const Point& expected, double tolerance)
{
    return Near(actual.AsVector(), expected.AsVector(), tolerance);
}

testing::AssertionResult Near(const Vector& actual, const Vector& expected, double tolerance)
{
    // The limit itself still counts as near. A NaN in either vector makes the comparison false, so
    // it fails.
    return Verdict((actual - expected).Norm() <= tolerance, actual, expected);
}

testing::AssertionResult Near(const Points& actual, const Points& expected, double tolerance)
{
    const auto near = [&](const Point& a, const Point& b) { return a.DistanceTo(b) <= tolerance; };
    // Lists of different length are not equal, however close their common points are.
    return Verdict(std::ranges::equal(actual, expected, near), actual, expected);
}

testing::AssertionResult Near(const ZemMathTransformation2D& actual, const ZemMathTransformation2D& expected,
                              double tolerance)
{
    return Verdict(Near(ImagesOfFrame(actual), ImagesOfFrame(expected), tolerance), actual, expected);
}

testing::AssertionResult IsAxisParallel(const Points& points, double tolerance)
{
    // Points counts from 1, so the last segment starts at Size() - 1. Lists of fewer than two
    // points have no segment and pass.
    for (int i = 1; i < points.Size(); ++i) {
        const Vector segment = points[i + 1] - points[i];
        // Written as a negation so that a NaN, for which both comparisons are false, counts as
        // oblique.
        if (!(std::abs(segment.x) <= tolerance || std::abs(segment.y) <= tolerance))
            return testing::AssertionFailure() << "segment " << i << " of " << points << " is oblique";
    }
    return testing::AssertionSuccess();
}
