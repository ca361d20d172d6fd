/*
 * Draws integers, points and directions from one random engine and notes the results, swapping
 * about a third of the values for ill-formed ones while an edit is reckless.
 */
#include "Dice.h"

#include "support/Ports.h"

#include <climits>

namespace {

constexpr double kGrid = 5;

} // namespace

void Dice::StartEdit(bool isReckless)
{
    _isReckless = isReckless;
    _hasDrawnExtreme = false;
}

int Dice::Integer(int low, int high)
{
    // An empty range, such as 1 to 0, gives `low`; without the maximum, Between would take a
    // remainder by zero.
    return _journal.Note(Misbehaves() ? OneOf<int>({low - 1, high + 1, -1, 1000, INT_MIN, INT_MAX})
                                      : Between(low, std::max(low, high)));
}

Point Dice::Around(Point center, int gridSteps)
{
    // The step on the grid is drawn before the offset from it, so that every compiler draws them in the same order.
    const auto shift = [&] {
        const double onGrid = kGrid * Between(-gridSteps, gridSteps);
        return onGrid + (OneIn(16) ? Between(1, 99) / 70.0 : 0);
    };
    // Braces evaluate from left to right, so x is drawn before y.
    return _journal.Note(Point{Spoil(center.x + shift()), Spoil(center.y + shift())});
}

Vector Dice::Direction()
{
    const Vector direction = OneIn(12) ? Vector{0.6, -0.8} : OneOf<Vector>({kLeft, kRight, kUp, kDown});
    return _journal.Note(Vector{Spoil(direction.x), Spoil(direction.y)});
}

double Dice::Spoil(double value)
{
    if (!Misbehaves()) return value;
    const double sign = OneIn(2) ? 1 : -1;
    if (OneIn(2)) return sign * OneOf<double>({NAN, INFINITY, 0, value});
    // Set for finite extremes only; NaN, infinity, zero or a changed sign leave it alone.
    _hasDrawnExtreme = true;
    return sign * OneOf<double>({1e-300, 1e-9, 1e9, 1e20, 1e40, 1e200, std::numeric_limits<double>::max()});
}
