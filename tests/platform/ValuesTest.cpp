/*
 * Pins down the value types under the geometry: lists that count from one, vectors,
 * transformations, lines and boxes. Several tests feed in lengths near the limits of a double,
 * where a plain sum of squares would overflow or vanish to zero, and expect directions, angles and
 * projections to come out as they do for ordinary lengths.
 */
#include "ZemMathBox2D.h"
#include "ZemMathLine2D.h"
#include "support/Geometry.h"

TEST(List, CountsFromOneAndRefusesOtherPositions)
{
    ZemRawCollint list{7, 8};
    list.InsertAt(1, list[2]);
    // Position 4 is one past the three elements now held, so this appends; list[2] is 7 since the
    // first insertion.
    list.InsertAt(4, list[2]);
    EXPECT_EQ(list, (ZemRawCollint{8, 7, 8, 7}));
    EXPECT_EQ(list.Locate(8, 2), 3);
    EXPECT_EQ(list.Locate(8, 9), 0);

    // With four elements, 5 would still be a valid place to insert, so 6 is the first position
    // above the list that all three calls refuse.
    for (const int position : {-1, 0, 6}) {
        EXPECT_THROW(list[position], ZemError);
        EXPECT_THROW(list.InsertAt(position, 0), ZemError);
        EXPECT_THROW(list.RemovePosition(position), ZemError);
    }
    list.RemoveDuplicates();
    EXPECT_EQ(list, (ZemRawCollint{8, 7}));
}

TEST(Vector, AnglesBetweenAxisVectorsAreExact)
{
    const struct {
        Vector from, to;
        // Signed, counterclockwise positive. A half turn is 180 even when a coordinate is -0.0,
        // whose sign must not make it -180, and a vector without length gives 0.
        double degrees;
    } cases[] = {{{3, 0}, {0, 0.1}, 90},
                 {{0, 7}, {5, 0}, -90},
                 {{-1, 0}, {1, 0}, 180},
                 {{1, 0}, {-2, -0.0}, 180},
                 {{0, 0}, {-1, 0}, 0}};
    for (const auto& [from, to, degrees] : cases) EXPECT_EQ(from.AngleTo(to), degrees) << from << to;
}

TEST(Vector, NormalisingKeepsTheDirectionOfAnyFiniteLength)
{
    const struct {
        Vector given, unit;
    } cases[] = {{{0, -7.8e173}, {0, -1}},       {{1e-300, 0}, {1, 0}},
                 {{-4.9e-324, 0}, {-1, 0}},      {{1.7e308, -1.7e308}, {0.7071067811865475, -0.7071067811865475}},
                 {{3e-200, 4e-200}, {0.6, 0.8}}, {{0, 0}, {0, 0}}};
    for (const auto& [given, unit] : cases) EXPECT_TRUE(Near(given.Normalized(), unit)) << given;
    EXPECT_EQ(Vector(0, -7.8e173).Normalized(), Vector(0, -1));
    // Ordinary lengths keep their exact quotients.
    EXPECT_EQ(Vector(3, 4).Normalized(), Vector(3.0 / 5, 4.0 / 5));
}

TEST(Vector, TellsParallelAndTurnWhateverTheLengths)
{
    // Lengths whose squares overflow or underflow, as segments far out on a sheet give.
    const struct {
        Vector first, second;
        bool isParallel;
        // In degrees. The third case turns by 1e192 / 1e200 = 1e-8 radians, which must still count
        // as not parallel, whereas opposite directions are parallel.
        double turn;
    } cases[] = {
        {{1e200, 0}, {0, 1}, false, 90},
        {{1e200, 0}, {-3, 0}, true, 180},
        {{1e200, 1e192}, {1e200, 0}, false, -5.729577951e-7},
        {{0, -1e-200}, {1e-200, 0}, false, 90},
        {{1e-200, 1e-200}, {2, 2}, true, 0},
        {{1e300, 1e300}, {0, 1e300}, false, 45},
    };
    for (const auto& [first, second, isParallel, turn] : cases) {
        EXPECT_EQ(first.IsParallel(second), isParallel) << first << second;
        EXPECT_NEAR(first.AngleTo(second), turn, 1e-9) << first << second;
    }
}

TEST(Transformation, AppliesItsRightFactorFirstAndInverts)
{
    // These run column by column: (0, 1), (-1, 0), then the shift (5, 0). The four numbers of
    // shear below run row by row.
    const double coefficients[] = {0, 1, -1, 0, 5, 0};
    const auto turn = ZemMathTransformation2D::FromCoef(coefficients);
    EXPECT_EQ(turn * Point(1, 0), Point(5, 1));
    EXPECT_EQ(turn * Vector(1, 0), Vector(0, 1));
    EXPECT_EQ(turn.GetMatrix(), ZemMath2x2Matrix::Rotation(ZemPIBY2));

    const ZemMathTransformation2D shear{{2, 1, 0, -3}, {4, 5}};
    // shear takes (1, 1) to (2 + 1 + 4, -3 + 5) = (7, 2), and turn takes that to (-2 + 5, 7) = (3,
    // 7).
    EXPECT_EQ(turn * shear * Point(1, 1), Point(3, 7));
    EXPECT_TRUE(Near(shear.Inverse() * Point(7, 2), {1, 1}));
}

TEST(Line, TellsCrossingParallelAndCoincidentApart)
{
    using enum ZemMathLine2D::Intersection;
    ZemMathLine2D line{{1, 1}, {2, 0}};
    Point crossing;
    EXPECT_EQ(line.Intersect({{4, 9}, {0, 3}}, crossing), OnePoint);
    EXPECT_EQ(crossing, Point(4, 1));
    EXPECT_EQ(line.Intersect({{0, 2}, {-1, 0}}, crossing), None);
    EXPECT_EQ(line.Intersect({{9, 1}, {-1, 0}}, crossing), Coincident);
    EXPECT_EQ(line.Set(crossing, crossing), E_FAIL);
    // The refused Set left the line alone. The result is a distance along the unit direction, 6 -
    // 1 = 5, not a multiple of the given (2, 0), which would be 2.5.
    EXPECT_EQ(line.Project({6, 8}), 5);
}

TEST(Line, TakesADirectionOfAnyFiniteLengthButNone)
{
    // Lengths whose squares overflow or underflow, as segments far out on a sheet give.
    for (const Vector direction :
         {Vector{0, 1e200}, Vector{-1.7e308, 1.7e308}, Vector{1e-200, 0}, Vector{4.9e-324, 0}}) {
        ZemMathLine2D line;
        EXPECT_EQ(line.Set({1, 2}, direction), S_OK) << direction;
        EXPECT_TRUE(Near(line.GetDirection(), direction.Normalized())) << direction;
    }
    ZemMathLine2D line{{1, 2}, {0, 1}};
    for (const Vector refused : {Vector{}, Vector{kNaN, 1}, Vector{INFINITY, 0}}) {
        EXPECT_EQ(line.Set({5, 5}, refused), E_FAIL) << refused;
        // A refused direction must not leave the new origin (5, 5) behind.
        EXPECT_EQ(line.GetOrigin(), Point(1, 2));
        EXPECT_EQ(line.GetDirection(), Vector(0, 1));
    }
    // A segment far out projects onto its line as one near the origin does.
    ASSERT_EQ(line.Set(Point{0, 0}, Point{1e200, 0}), S_OK);
    EXPECT_EQ(line.Project({2e200, 3}), 2e200);
}

TEST(Box, IncludesItsBorderAndMeetsNothingWhenEmpty)
{
    const auto box = ZemMathBox2D::Around(Points{{2, 5}, {0, 1}});
    EXPECT_TRUE(box.Contains({2, 1}));
    EXPECT_FALSE(box.Contains({2.1, 1}));
    // Growing an empty box by a margin keeps it empty.
    EXPECT_FALSE(box.Overlaps(ZemMathBox2D{}.Grown(1)));
}
