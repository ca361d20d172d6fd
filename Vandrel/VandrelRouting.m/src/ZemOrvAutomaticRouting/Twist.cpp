/*
 * Draws two routes parallel to a middle one, one on each side, and makes them change sides at up
 * to two crossings. A walk along the middle route finds the segment for each crossing, and two
 * points are then inserted there at the same index in all three routes. Nothing is exchanged until
 * delivery, which swaps the points between the crossings. The order is therefore fixed: construct,
 * build, deliver.
 */
#include "Operations.h"
#include "Replay.h"

using namespace routing;

namespace {

/// Makes two routes on either side of a middle one change sides twice. Their points correspond one to one.
class Twist {
public:
    Twist(const Tracer& trace, const Points& middle, double halfSpacing, double crossingAngle)
        : _trace{trace}, _middle{middle}, _halfSpacing{halfSpacing}, _halfLength{halfSpacing * std::cos(crossingAngle)},
          _right{ParallelRoute(trace, middle, false, halfSpacing)}, _left{ParallelRoute(trace, middle, false,
                                                                                        -halfSpacing)}
    {
    }

    // The upper limit keeps the first crossing, before any shift, within the first half: with
    // length 100, half length 5 and a wanted position of 60, its centre is 45 and it ends at 50.
    // The negated comparison also turns away a centre that is not a number. A route that ends
    // before a centre is no failure, and the crossings made until then stand.
    HRESULT Build(double crossingPosition)
    {
        const double length = LengthOf(_middle);
        const double firstCentre = std::min(0.5 * length - _halfLength, crossingPosition);
        if (_middle.Size() < 2 || !(firstCentre >= 0)) return _trace.Error(" ERROR too short route to define a twist");

        if (!WalkTo(firstCentre)) return S_OK;
        _trace.Detail(" insert first crossing");
        if (!InsertCrossing(firstCentre)) return E_FAIL;
        if (!WalkTo(length - firstCentre)) return S_OK;
        _trace.Detail(" insert second crossing");
        return InsertCrossing(length - firstCentre) ? S_OK : E_FAIL;
    }

    /// The first route starts on the right.
    void Deliver(Points& route1, Points& route2) const
    {
        route1 = _right;
        route2 = _left;
        if (_crossingEnds.IsEmpty()) return;
        // The crossings are the segments that lead into and out of the swapped range. On a middle
        // route of two points, they are inserted as points 2, 3 and 4, 5, the recorded ends are 3
        // and 5, and points 3 and 4 are swapped. After a single crossing, the swap runs to the
        // last point.
        const int backOnOwnSide = _crossingEnds.Size() > 1 ? _crossingEnds[2] : _middle.Size() + 1;
        for (int point = _crossingEnds[1]; point < backOnOwnSide; ++point) {
            _trace.Detail(" switch points ", point);
            std::swap(route1[point], route2[point]);
        }
    }

private:
    /// Moves on to the segment that holds an arc length; false when the route ends before it.
    bool WalkTo(double position)
    {
        for (; _segment < _middle.Size(); ++_segment) {
            _walked += _middle[_segment].DistanceTo(_middle[_segment + 1]);
            _trace.Detail(" i ", _segment, " Status ", _crossingEnds.Size(), " Length ", _walked);
            // Returns without moving on, so `_walked` is the arc length at the end of the segment
            // found. With segments of 30 and 40 and a position of 50, it is 70 on segment 2, and
            // the centre lies 20 back from its end.
            if (_walked > position) return true;
        }
        return false;
    }

    struct Room {
        double before;
        double after;
    };

    // Measured on the side route itself, since a bend makes its segment longer or shorter than the
    // middle one. A point 6 along a segment of 20 has 6 before it and 14 after.
    Room RoomOn(const Points& side, const Point& abreast, const Vector& direction) const
    {
        const double before = Dot(direction, abreast - side[_segment]);
        const double after = side[_segment].DistanceTo(side[_segment + 1]) - before;
        return {std::max(before, 0.0), std::max(after, 0.0)};
    }

    /// Inserts the two ends of a crossing, moved along its segment as far as it takes to fit on both sides.
    bool InsertCrossing(double position)
    {
        const Vector direction = DirectionBetween(_middle[_segment], _middle[_segment + 1]);
        const Vector toLeft = _halfSpacing * LeftNormal(direction);
        const Point wanted = _middle[_segment + 1] - (_walked - position) * direction;
        const Room onRight = RoomOn(_right, wanted - toLeft, direction);
        const Room onLeft = RoomOn(_left, wanted + toLeft, direction);
        const Room room{std::min(onRight.before, onLeft.before), std::min(onRight.after, onLeft.after)};
        if (2 * _halfLength > room.before + room.after) {
            _trace.Error("ERROR invalid crossing distance");
            return false;
        }

        // At most one of the two terms is above zero, since the test above turned away a crossing
        // short of room at both ends. With a half length of 5, and 2 before and 20 after, the
        // shift is 3 and the ends lie at -2 and 8 from the wanted centre.
        const double shift = std::max(_halfLength - room.before, 0.0) - std::max(_halfLength - room.after, 0.0);
        for (const double along : {shift - _halfLength, shift + _halfLength}) {
            const Point point = wanted + along * direction;
            // The same index in all three routes keeps their points matched, which the swap at
            // delivery relies on.
            _middle.InsertAt(++_segment, point);
            _right.InsertAt(_segment, point - toLeft);
            _left.InsertAt(_segment, point + toLeft);
        }
        _crossingEnds.Append(_segment);
        _walked = position + shift - _halfLength;
        _trace.Dump(kCleanUps, _middle, " ======== DUMP POINT ", _segment, " ========");
        return true;
    }

    const Tracer& _trace;
    // A copy, since crossings are inserted into it.
    Points _middle;
    double _halfSpacing;
    double _halfLength; ///< Of a crossing, along the middle route.
    Points _right;
    Points _left;

    int _segment = 1;
    double _walked = 0; ///< The arc length so far, in which a crossing does not count.
    // The index of the second point of each crossing, in the order of the walk.
    ZemRawCollint _crossingEnds;
};

} // namespace

HRESULT ZemOrvAutomaticRouting::AutoGetTwistedRoutes(const Points& middleRoute, const double& halfSpacing,
                                                     const double& crossingPosition, const double& crossingAngle,
                                                     Points& route1, Points& route2)
{
    const Tracer& trace = _router->trace;
    trace.Enter(kOperations, "AutoGetTwistedRoutes ");
    if (trace.Replays()) ReplayTwistedRoutes(middleRoute, halfSpacing, crossingPosition, crossingAngle);

    Twist twist{trace, middleRoute, halfSpacing, crossingAngle};
    const HRESULT result = twist.Build(crossingPosition);
    // Runs after a failure too, so the caller then gets the parallel routes with whatever crossing
    // was made.
    twist.Deliver(route1, route2);
    if (trace.Dumps()) {
        PrintBanner(" ======== OUTPUT DUMP ========");
        PrintPoints(route1, 1);
        PrintPoints(route2, 2);
    }
    return trace.LeaveWith(result, kOperations, "AutoGetTwistedRoutes");
}
