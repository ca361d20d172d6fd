#include "Operations.h"

namespace routing {
namespace {

/// One coordinate of a point that moves towards the grid.
class GridCoordinate {
public:
    GridCoordinate(double coordinate, double speed, double step)
        : _above{coordinate - std::floor(coordinate / step) * step}, _speed{speed}, _step{step}
    {
    }

    bool IsOnLine() const { return _above < kFine * _step || _step - _above < kFine * _step; }
    bool Moves() const { return std::abs(_speed) > kFine; }
    bool Rises() const { return _speed > kFine; }
    double DistanceToNextLine() const { return _speed > 0 ? _step - _above : _above; }
    double ShiftToNextLine() const { return DistanceToNextLine() / std::abs(_speed); }

private:
    double _above; ///< The distance from the grid line at or below the point.
    double _speed;
    double _step;
};

/// A point on a grid line moves only along it. Off the lines, one that heads right and not upwards stays where it is,
/// and so does one that heads straight left.
double ShiftToGrid(const GridCoordinate& x, const GridCoordinate& y)
{
    if (x.IsOnLine() && y.IsOnLine()) return 0;
    if (x.IsOnLine()) return x.Moves() ? 0 : y.DistanceToNextLine();
    if (y.IsOnLine()) return y.Moves() ? 0 : x.DistanceToNextLine();
    if (!x.Moves()) return y.DistanceToNextLine();
    if (x.Rises() ? !y.Rises() : !y.Moves()) return 0;
    return std::min(x.ShiftToNextLine(), y.ShiftToNextLine());
}

} // namespace

double AutoSnapPoint(const Router& router, const Point& iPt, const Vector& iDir, double wmin, double iwmax)
{
    const double step = router._AutoGridStep;
    router.trace.Enter(kOperations, "AutoSnapPoint ", step);
    const double shift = step > 0 ? ShiftToGrid({iPt.x, iDir.x, step}, {iPt.y, iDir.y, step}) : 0;
    const double ow = shift > wmin && shift < iwmax && shift <= 2 * step ? shift : 0;
    if (step > 0)
        router.trace.Detail(" wmin ", wmin, " iwmax ", iwmax, "  iPt ( ", XY{iPt}, " )  iDir ( ", XY{iDir}, " ) ow ",
                            ow, "  snap pt ( ", XY{iPt + ow * iDir}, " )");
    router.trace.Leave(kOperations, "AutoSnapPoint ");
    return ow;
}

} // namespace routing
