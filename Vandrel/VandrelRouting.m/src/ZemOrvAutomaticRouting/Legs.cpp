/*
 * Builds the route points that join one oriented point to the next. A leg is grown from two tips:
 * the start tip moves forward and appends each point as it goes, while the end tip moves backwards
 * and appends nothing until the leg is closed. Both tips first leave their points, then turn until
 * they face each other, and are finally joined by one corner, a jog, a U-turn or the cheapest of
 * five oblique ways. The shared state is the two tips and the list of points, so the steps depend
 * on the order in which Build runs them.
 */
#include "Operations.h"

#include <array>

namespace routing {
namespace {

bool IsOblique(const Vector& direction)
{
    // The smaller component decides, so (1, 0) is not oblique while (0.6, 0.8) is.
    return std::min(std::abs(direction.x), std::abs(direction.y)) > kCoarse;
}

/// Of the two axis directions on either side of an oblique one, that which gains more on the target.
Vector ForcedToAxis(const Vector& oblique, const Vector& toTarget)
{
    // With an oblique (0.6, 0.8) and a target at (10, -3), the horizontal (1, 0) gains 10 and the
    // vertical (0, 1) gains -3, so the horizontal is taken. A tie goes to the vertical.
    const Vector horizontal{oblique.x > 0 ? 1.0 : -1.0, 0};
    const Vector vertical{0, oblique.y > 0 ? 1.0 : -1.0};
    return Dot(horizontal, toTarget) > Dot(vertical, toTarget) ? horizontal : vertical;
}

/// One of the two loose ends of a leg under construction; its direction points to where the leg is still missing.
struct Tip {
    Point point;
    Vector direction;
    Vector normal; ///< On either side of the direction.

    // The normal is derived here and nowhere else: assigning a whole new tip renews it, while
    // assigning the direction alone leaves the old normal in place.
    Tip(const Point& at, const Vector& heading) : point{at}, direction{heading}, normal{LeftNormal(heading)} {}
};

/// One way to join two tips whose directions are oblique to each other.
struct Alternative {
    static constexpr double kInapplicable = 1e10;
    // Larger than kInapplicable, so an alternative that does not apply still ranks before one
    // whose lengths are negative or not finite.
    static constexpr double kInvalid = 1e20;

    bool applies;
    double firstLength;
    double secondLength;
    Line cornerLine;
    double cornerAt;

    // Lengths within the tolerance, slightly negative ones included, count as zero, so that
    // rounding does not decide between alternatives that are otherwise equal.
    static double Significant(double length) { return length < kCoarse ? 0 : length; }

    double Cost() const
    {
        // Tested first, as the lengths of an alternative that does not apply may hold anything,
        // infinities included.
        if (!applies) return kInapplicable;
        for (const double length : {firstLength, secondLength})
            if (!std::isfinite(length) || length < -kCoarse) return kInvalid;
        return Significant(firstLength) + Significant(secondLength);
    }
};

/// Grows a leg from both its ends, turning each tip towards the other until at most two corners join them.
class Leg {
public:
    Leg(const Router& router, const OrientedPoint& from, const OrientedPoint& to, RoutePoints& points)
        : _router{router}, _trace{router.trace}, _from{from}, _to{to}, _points{points},
          _start{from.point, from.direction}, _end{to.point, to.direction}
    {
    }

    // Each step reads the gap left by those before it, so the start leaves first and the end then
    // chooses its axis by where the start tip has come to. The normals must face the other tip
    // before the turns, which swap them into the directions.
    void Build()
    {
        LeaveStart();
        if (_to.type == PointType::Extremity) LeaveEndExtremity();
        if (_to.type == PointType::Handle) AimAtHandleLine();
        FaceNormals();
        // The tips already coincide. No end turn has happened yet, so _endStep is still 0 and just
        // the oblique stub end, if any, and the target point follow.
        if (Gap().SquareNorm() <= kCoincident) return AppendEnd();

        TurnStartTowardsEnd();
        TurnEndTowardsStart();
        TraceTips();
        // In this mode the leg runs straight from the start tip to the end tip, whatever their
        // directions.
        if (_router._AutoFullySelectedMode && _to.type != PointType::Extremity) return Append(_end.point);
        if (JoinByOneCorner()) return Close();
        if (AreParallel(_start.direction, _end.direction)) return JoinParallelTips();
        JoinObliqueTips();
    }

private:
    // It runs from the start tip to the end tip for both of them. A start vector that faces the
    // other tip thus has a positive gain, an end vector a negative one: with the tips at (0, 0)
    // and (10, 0), an end direction of (-1, 0) gains -10.
    Vector Gap() const { return _end.point - _start.point; }
    double Gain(const Vector& direction) const { return Dot(direction, Gap()); }
    bool LeadsAway(const Vector& direction) const { return Gain(direction) < -kCoarse; }
    bool EndsOnPoint() const { return _to.type == PointType::Extremity || _to.type == PointType::DetourStart; }
    // Needs at least two points in the list.
    Vector LastSegment() const { return _points.back() - _points[_points.size() - 2]; }

    /// The width of a turn, which in parallel mode holds the whole bundle.
    double SideStep() const
    {
        // With a width of 10 and a minimum segment of 8 the step is 21; with a width of 8 or less
        // it stays 8.
        const bool isBundle = _router._AutoParallelMode && _router._AutoWidth > _router._AutoMinSegment;
        return isBundle ? 2 * _router._AutoWidth + 1 : _router._AutoMinSegment;
    }

    void Append(const Point& point) { _points.push_back(point); }

    /// How far the grid moves a point along `direction`, if by more than `least` and less than `most`. Without a grid
    /// it moves none, and only a trace needs the question asked.
    double SnapShift(const Point& point, const Vector& direction, double least, double most) const
    {
        if (_router._AutoGridStep == 0 && !_trace.IsOn()) return 0;
        return AutoSnapPoint(_router, point, direction, least, most);
    }

    /// Moves a point, and on to the grid; answers how much the grid added.
    double Advance(Point& point, double distance, const Vector& direction) const
    {
        point += distance * direction;
        // The bounds let the grid push the point further on by less than two grid steps, but not
        // pull it back beyond the tolerance. As the shift follows the direction, the segment keeps
        // its slope.
        const double shift = SnapShift(point, direction, -kCoarse, 2 * _router._AutoGridStep);
        if (shift != 0) point += shift * direction;
        return shift;
    }

    // Moving and appending go together, which keeps the start tip equal to the last point of the
    // list. The result is the grid's part alone, not the whole distance.
    double AdvanceStart(double distance, const Vector& direction)
    {
        const double shift = Advance(_start.point, distance, direction);
        Append(_start.point);
        return shift;
    }

    void LeaveStart()
    {
        if (_from.type == PointType::Handle && _router._AutoCompleteMode)
            AdvanceStart(_router._AutoMinSegment, _start.direction);
        if (_from.type != PointType::Extremity) return;

        AdvanceStart(_router._AutoStartClearance, _start.direction);
        // Without a gap there is no target to choose an axis by, so the direction then stays
        // oblique.
        if (Gap().Norm() > kCoarse && !_router._AutoImplicitMode && IsOblique(_start.direction)) {
            _start = {_start.point, ForcedToAxis(_start.direction, Gap())};
            // A further segment along the new axis keeps the bend at the end of the oblique stub
            // apart from the next corner.
            AdvanceStart(_router._AutoMinSegment, _start.direction);
            _trace.FineDetail(" After force HV : Start( ", XY{_start.point}, " )");
        }
    }

    void LeaveEndExtremity()
    {
        Advance(_end.point, _router._AutoEndClearance, _end.direction);
        if (!_router._AutoImplicitMode && IsOblique(_end.direction)) {
            // Nothing can be appended yet, as the end is grown backwards; the bend is kept here
            // until AppendEnd places it between the tip and the target.
            _obliqueStubEnd = _end.point;
            // The gap is negated because the target of the end tip is the start tip.
            _end = {_end.point, ForcedToAxis(_end.direction, -Gap())};
            Advance(_end.point, _router._AutoMinSegment, _end.direction);
            _trace.FineDetail(" After force HV : End( ", XY{_end.point}, " )");
        }
        // Holds when the end tip lies on the start's line, ahead of it or behind.
        if (std::abs(Cross(_start.direction, Gap())) < kCoarse) GetOffCommonLine();
    }

    /// A target on the start's own line cannot be reached along it unless the two face each other.
    void GetOffCommonLine()
    {
        const bool endFollowsLine = std::abs(Cross(_end.direction, Gap())) < kCoarse;
        // Both directions lie on one line and at least one points away from the other tip, so that
        // a straight join would fold back. With a start at (0, 0) heading (1, 0) and an end tip at
        // (-10, 0), the start steps aside and then heads (-1, 0).
        if (endFollowsLine && (LeadsAway(_start.direction) || Gain(_end.direction) > kCoarse)) {
            AdvanceStart(SideStep(), _start.normal);
            if (Gain(_start.direction) < 0) _start = {_start.point, -_start.direction};
        } else if (!endFollowsLine && LeadsAway(_start.direction)) {
            // The end direction leaves the common line here, so lengthening the end stub is enough
            // to take its tip off it.
            _end.point += _router._AutoMinSegment * _end.direction;
        }
    }

    /// The point of the handle's line that lies level with the start tip, as measured along `axis`.
    Point OnHandleLine(const Vector& axis) const
    {
        // The axis must not be square to the handle's line, or this divides by zero. From (0, 0)
        // with the axis (0, 1), a handle at (10, 5) with direction (0, 1) is moved by -5 to (10,
        // 0), straight ahead of a start heading (1, 0).
        return _to.point + -Dot(axis, _to.point - _start.point) / Dot(axis, _to.direction) * _to.direction;
    }

    /// The signed distance from the start tip to the end tip's line, along `direction`.
    double DistanceToEndLine(const Vector& direction) const { return Gain(_end.normal) / Dot(_end.normal, direction); }

    /// A handle only gives a line: this chooses the point of it to head for.
    void AimAtHandleLine()
    {
        // The start runs parallel to the handle's line and would not reach it however far it went.
        // The negated test also sends a value that is not a number this way.
        if (!(std::abs(Dot(_end.normal, _start.direction)) > kCoarse)) {
            AimAtParallelLine();
        } else if (DistanceToEndLine(_start.direction) >= 0) {
            AimAtLineAhead();
        } else if (_from.type == PointType::Handle || _from.type == PointType::DetourStart) {
            // The line lies behind, but a leg from one of these points may set out the other way,
            // so it reverses instead of turning.
            _end.point = OnHandleLine(_start.normal);
            _start.direction = -_start.direction;
        } else if (std::abs(Dot(_start.direction, _end.direction)) > kCoarse) {
            TurnOntoHandleLine();
        } else {
            StepAsideAndBackToLine();
        }
    }

    void AimAtLineAhead()
    {
        _trace.FineDetail(" a x ", DistanceToEndLine(_start.direction));
        if (_from.type == PointType::DetourEnd && Dot(_end.direction, _start.direction) < -kCoarse) {
            // The foot of the perpendicular from the start tip on the handle's line; the start
            // then heads straight for it, off its former direction.
            _end.point = _to.point + Dot(_end.direction, -Gap()) * _end.direction;
            _start.direction = Gap().Normalized();
        } else {
            _end.point = OnHandleLine(_start.normal);
        }
    }

    void TurnOntoHandleLine()
    {
        const Vector heading = _start.direction;
        _trace.FineDetail(" b x ", DistanceToEndLine(_start.normal));
        // Turns a quarter towards the side on which the line lies. From (0, 0) heading (1, 0),
        // with a handle at (30, 20) along (1, 0), the new direction is (0, 1), the normal (1, 0)
        // and the point aimed at (0, 20).
        _start.direction = NegatedIf(DistanceToEndLine(_start.normal) <= -kCoarse, _start.normal);
        _start.normal = NegatedIf(Gain(heading) <= -kCoarse, heading);
        // Comes last, since the gain along the old heading is zero once the end tip is level with
        // the start, and could no longer tell which way the normal should face. Both callers
        // ensure that the heading is not square to the handle's line.
        _end.point = OnHandleLine(heading);
    }

    void StepAsideAndBackToLine()
    {
        _start.normal = NegatedIf(Gain(_start.normal) < 0, _start.normal);
        // The line is square to the start and behind it, so the leg needs a step aside before it
        // comes back. From (0, 0) heading (1, 0), with a handle at (-30, 50) and a clearance of
        // 18, it steps to (0, 18), turns to (-1, 0) and aims at (-30, 18).
        AdvanceStart(std::min(std::abs(Gain(_start.normal)), _router._AutoStartClearance), _start.normal);
        _trace.FineDetail(" c x ", DistanceToEndLine(_start.direction));
        _start.direction = NegatedIf(DistanceToEndLine(_start.direction) < 0, _start.direction);
        // Faced anew, as the grid may have carried the step past the handle.
        _start.normal = NegatedIf(Gain(_start.normal) < 0, _start.normal);
        _end.point = OnHandleLine(_start.normal);
    }

    void AimAtParallelLine()
    {
        TurnOntoHandleLine();
        const bool foldsBack = Dot(LastSegment().Normalized(), Gap()) < -kCoarse;
        if (foldsBack) _end.point += AdvanceStart(SideStep(), _start.normal) * _start.normal;
    }

    void FaceNormals()
    {
        _start.normal = NegatedIf(LeadsAway(_start.normal), _start.normal);
        // The sign is opposite to that of the start, because the gap points away from the start
        // tip and towards the end tip.
        _end.normal = NegatedIf(Gain(_end.normal) > kCoarse, _end.normal);
    }

    /// A quarter turn, after which both the direction and the normal face the other tip.
    void TurnStart()
    {
        // With a direction (1, 0), a normal (0, 1) and a gap of (-10, 5), the direction becomes
        // (0, 1) and the normal (-1, 0).
        std::swap(_start.direction, _start.normal);
        for (Vector* vector : {&_start.direction, &_start.normal}) *vector = NegatedIf(!(Gain(*vector) > 0), *vector);
    }

    void TurnEnd()
    {
        std::swap(_end.direction, _end.normal);
        for (Vector* vector : {&_end.direction, &_end.normal}) *vector = NegatedIf(!(Gain(*vector) < kCoarse), *vector);
    }

    void ReverseStart()
    {
        _start.direction = -_start.direction;
        _start.normal = NegatedIf(Gain(_start.normal) < 0, _start.normal);
    }

    void TurnStartTowardsEnd()
    {
        // The stub of an extremity is already in the list, so its start can turn but not reverse,
        // which would run back over the stub.
        if (_from.type == PointType::Extremity) {
            if (LeadsAway(_start.direction)) TurnBackFromStub();
            return;
        }
        if (LeadsAway(_start.direction)) {
            // In complete mode LeaveStart has already laid a segment from the handle, which a
            // reversal would retrace.
            const bool mayReverse = _from.type == PointType::Handle && !_router._AutoCompleteMode;
            mayReverse ? ReverseStart() : TurnStart();
        }
        const bool joinsHandles = _from.type == PointType::Handle && _to.type == PointType::Handle;
        if (_router._AutoWidth > 0 && Dot(LastSegment(), Gap()) < 0 && !joinsHandles) StepClearOfLastSegment();
    }

    void TurnBackFromStub()
    {
        _trace.FineDetail(" U-Turn on start point 1");
        TurnStart();
        AdvanceStart(SideStep(), _start.direction);
        // The side step may pass the end tip. With a gap of (-10, 5) and a step of 8 along (0, 1),
        // the gap becomes (-10, -3), and a second turn heads (-1, 0).
        if (!LeadsAway(_start.direction)) return;
        _trace.FineDetail(" U-Turn on start point 2");
        TurnStart();
    }

    void StepClearOfLastSegment()
    {
        _trace.FineDetail(" U-Turn on start point 3");
        // The step stops level with the end tip at the latest, unless complete mode asks for the
        // full side step. With 5 left, a clearance of 18 and a side step of 8, that mode moves 8
        // and overshoots by 3, which the turn or reversal below makes good.
        const double step = std::min(std::abs(Gain(_start.direction)), _router._AutoStartClearance);
        AdvanceStart(_router._AutoCompleteMode ? std::max(step, SideStep()) : step, _start.direction);
        if (Gain(_start.direction) <= -kCoarse) _from.type == PointType::Handle ? ReverseStart() : TurnStart();
        _start.normal = NegatedIf(Gain(_start.normal) < 0, _start.normal);
    }

    void TurnEndTowardsStart()
    {
        // Noted even when no turn follows: JoinParallelTips then finds no difference from the end
        // tip and makes no U-turn.
        _beforeEndTurn = _end.point;
        if (_to.type != PointType::Extremity) {
            // No stub fixes the way in here, so the vectors are merely flipped to face the start
            // and the point stays.
            for (Vector* vector : {&_end.direction, &_end.normal}) *vector = NegatedIf(Gain(*vector) > 0, *vector);
            return;
        }
        // An end direction that is merely square to the gap turns too, not just one that points
        // away.
        if (!(Gain(_end.direction) > -kCoarse)) return;

        TurnEnd();
        _endStep = _from.type == PointType::Extremity
                       ? SideStep()
                       : std::min(std::abs(Gain(_end.direction)), _router._AutoEndClearance);
        Advance(_end.point, _endStep, _end.direction);
        // The step, or the grid, may have carried the tip level with the start or past it; a
        // second turn makes it face the start again.
        if (Gain(_end.direction) > -kCoarse) TurnEnd();
        _start.direction = NegatedIf(Gain(_start.direction) < 0, _start.direction);
    }

    bool JoinByOneCorner()
    {
        if (!(std::abs(Dot(_end.normal, _start.direction)) > kFine)) return false;
        // The two lengths from each tip to the point where their lines cross. Each may be at most
        // the gap measured along its own direction, so that the corner does not overshoot the
        // other tip. From (0, 0) heading (1, 0), an end tip at (10, 5) heading (0, -1) gives 10
        // and 5 and a corner at (10, 0); heading (0.707, -0.707) it gives a crossing 15 ahead,
        // over the limit of 10, and is refused.
        const double fromStart = DistanceToEndLine(_start.direction);
        const double fromEnd = -Gain(_start.normal) / Dot(_start.normal, _end.direction);
        const double wsMax = Gain(_start.direction);
        const double weMax = -Gain(_end.direction);
        _trace.FineDetail(" a ", fromStart, " wsMax ", wsMax, " b ", fromEnd, " weMax ", weMax);

        const auto fits = [](double length, double limit) { return length >= -kCoarse && length <= limit + kCoarse; };
        if (!fits(fromStart, wsMax) || !fits(fromEnd, weMax)) return false;
        Append(_start.point + fromStart * _start.direction);
        return true;
    }

    void JoinParallelTips()
    {
        // The end stub stops nearer to the start than the tip that stepped aside from it, so the
        // leg has to go round.
        if (Gain(_beforeEndTurn - _end.point) < 0) return JoinByUTurn();

        _trace.FineDetail(" no U-Turn ");
        const bool isStraightAhead = Gain(_start.normal) <= kCoarse;
        if (isStraightAhead) return Close();
        if (_to.type == PointType::Handle && Dot(_end.direction, _start.direction) > 0) {
            Append(_start.point);
            Append(_end.point - Gain(_start.direction) * _end.direction);
        } else {
            AppendJog();
        }
        Close();
    }

    /// Only follows an end turn, whose tip it passes by.
    void JoinByUTurn()
    {
        const double ahead = Gain(_start.direction);
        _trace.FineDetail(" U-Turn   a ", ahead);
        Point corner = ahead > 0 ? _start.point + ahead * _start.direction : _start.point;
        // The lower bound of 0 lets the grid move the corner outwards only, so that it does not
        // fall short of the end tip.
        const double shift = SnapShift(corner, _start.direction, 0, 2 * _router._AutoGridStep);
        corner += shift * _start.direction;
        // With nothing ahead and no shift the corner is the start tip, which the list already ends
        // with.
        if (ahead > 0 || shift > 0) Append(corner);
        Append(corner + Gain(_start.normal) * _start.normal);
        AppendEnd();
    }

    void AppendJog()
    {
        const double half = 0.5 * Gain(_start.direction);
        const Point middle = _start.point + half * _start.direction;
        // The shift stays within half the way, so the crossing segment remains between the tips.
        // From (0, 0) to (10, 6) with a shift of 1, the corners are (6, 0) and (6, 6): what the
        // first half gains, the second gives up.
        const double shift = half > kCoarse ? SnapShift(middle, _start.direction, -half, half) : 0;
        Append(middle + shift * _start.direction);
        Append(_end.point + (half - shift) * _end.direction);
    }

    /// In the order of preference. The b and c are the coefficients of the lengths still missing along the start normal
    /// and along the end normal, as linear functions of the lengths spent along the two directions.
    std::array<Alternative, 5> Alternatives() const
    {
        const double cosine = Dot(_start.direction, _end.direction);
        const double startSine = Dot(_start.normal, _end.direction);
        const double endSine = Dot(_end.normal, _start.direction);
        // Going u along the start direction leaves b1 + b2 * u along the start normal and c1 + c3
        // * u along the end normal; going v along the end direction leaves b1 + b3 * v and c1 + c2
        // * v. Each of the first four alternatives picks the length that makes one of these zero;
        // the last one joins the normals alone.
        const double b1 = Gain(_end.direction) / startSine, b2 = -cosine / startSine, b3 = 1 / startSine;
        const double c1 = -Gain(_start.direction) / endSine, c2 = -cosine / endSine, c3 = 1 / endSine;
        _trace.FineDetail(" b1b2b3 ", b1, " ", b2, " ", b3, " c1c2c3 ", c1, " ", c2, " ", c3);

        const bool startsOnPoint = _from.type == PointType::Extremity || _from.type == PointType::DetourStart;
        const Line ahead{_start.point, _start.direction};
        const Line aside{_start.point, _start.normal};
        // For tips at right angles the cosine is 0, so u2 and u3 are not finite and Cost ranks
        // them last.
        const double u1 = -b1 / b3, u2 = -c1 / c2, u3 = -b1 / b2, u4 = -c1 / c3;
        return {{{startsOnPoint, u1, c2 * u1 + c1, {_end.point, _end.direction}, u1},
                 {startsOnPoint, u2, u2 * b3 + b1, aside, Alternative::Significant(u2) * b3 + b1},
                 {EndsOnPoint(), u3, c3 * u3 + c1, ahead, u3},
                 {EndsOnPoint(), u4, u4 * b2 + b1, ahead, u4},
                 {true, b1, c1, aside, b1}}};
    }

    void JoinObliqueTips()
    {
        const auto ways = Alternatives();
        _trace.FineDetail("  L1 ", ways[0].Cost(), "  L2 ", ways[1].Cost(), "  L3 ", ways[2].Cost(), "  L4 ",
                          ways[3].Cost(), "  L5 ", ways[4].Cost());
        // The first of equal costs wins. From (0, 0) heading (1, 0) to (10, 5) heading (-0.6,
        // 0.8), the third way costs 3.33 + 8.33 and the fourth 10 + 5, so where just the
        // ends-on-point ways apply, the corner is (3.33, 0).
        const auto best = std::ranges::min_element(ways, {}, &Alternative::Cost);
        // A corner at distance zero is the start tip itself and is not repeated.
        if (best->cornerAt > kCoarse && std::isfinite(best->cornerAt)) Append(best->cornerLine.At(best->cornerAt));

        // The first two ways meet the end's line at their corner, which is enough for a handle;
        // the others reach it at the end tip.
        const bool cornerIsOnEndLine = best - ways.begin() < 2;
        if (_to.type == PointType::Handle && !cornerIsOnEndLine) Append(_end.point);
        Close();
    }

    /// A leg to a handle has ended as soon as it is on the handle's line.
    void Close()
    {
        if (_to.type == PointType::Extremity) Append(_end.point);
        AppendEnd();
    }

    /// Appends what lies beyond the end tip.
    void AppendEnd()
    {
        // The points come in the reverse of the order in which the end was grown: the tip before
        // its turn, the oblique bend, then the target. A positive step is the sign that the end
        // has turned.
        if (_endStep > 0) Append(_beforeEndTurn);
        if (_obliqueStubEnd) Append(*_obliqueStubEnd);
        if (EndsOnPoint()) Append(_to.point);
    }

    void TraceTips() const
    {
        if (!_trace.Dumps(kPrimitives)) return;
        PrintLine("a Start( ", XY{_start.point}, " )  D (", XY{_start.direction}, ")");
        PrintLine("a  End( ", XY{_end.point}, " )  D (", XY{_end.direction}, ")");
        // One bit for each vector that faces the wrong way, with the end's negated to fit the same
        // test: 5 means both directions.
        const int facingAway = LeadsAway(_start.direction) | LeadsAway(_start.normal) << 1 |
                               LeadsAway(-_end.direction) << 2 | LeadsAway(-_end.normal) << 3;
        if (facingAway != 0) PrintLine(" INTERNAL ERROR ", facingAway);
    }

    const Router& _router;
    const Tracer& _trace;
    const OrientedPoint& _from;
    const OrientedPoint& _to;
    RoutePoints& _points;

    Tip _start; ///< Its point is the last one appended.
    Tip _end;
    std::optional<Point> _obliqueStubEnd; ///< Where an oblique end direction was forced to an axis.
    // Set by TurnEndTowardsStart and not to be read before it.
    Point _beforeEndTurn;
    double _endStep = 0; ///< The length of the side step at the end extremity.
};

} // namespace

// The new points are added behind those in the list, which must already end with the start point,
// as the leg does not append it.
void AutoComputeSegments(const Router& router, const OrientedPoint& from, const OrientedPoint& to, RoutePoints& points)
{
    const Tracer& trace = router.trace;
    if (!trace.IsOn()) return Leg{router, from, to, points}.Build();
    trace.Enter(kPrimitives, "AutoComputeSegments");
    trace.FineDetail(" Start P (", XY{from.point}, ")  D (", XY{from.direction}, ") F ", static_cast<int>(from.type));
    trace.FineDetail(" End P (", XY{to.point}, ")  D (", XY{to.direction}, ") F ", static_cast<int>(to.type));
    trace.FineDetail("-------------------------------");

    // Taken before the leg grows the list, so that the dump begins with the point the leg sets out
    // from; an index stays valid when the list reallocates.
    const std::size_t first = points.size() - 1;
    Leg{router, from, to, points}.Build();
    trace.Dump(kPrimitives, PointSpan{points}.subspan(first), " ******* DUMP AFTER NEW SEGMENTS CREATION ********");
    trace.LeaveWith(S_OK, kCleanUps, "AutoComputeSegments");
}

} // namespace routing
