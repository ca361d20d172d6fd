#include "Operations.h"

#include <limits>

namespace routing {
namespace {

/// A segment as a line with a unit direction, so that its parameters are distances from its start.
struct Stretch : Line {
    Stretch(const Point& from, const Point& to) : Line{from, DirectionBetween(from, to)}, length{from.DistanceTo(to)} {}

    double Along(const Point& point) const { return Dot(direction, point - origin); }
    bool Reaches(double distance) const { return distance > -kCoarse && distance < length + kCoarse; }
    bool IsAtEnd(double distance) const { return distance >= length - kCoarse; }

    double length;
};

/// The points of one candidate, where they lie: at the end of the list of all route points, or in a list of their
/// own. Positions count from 1.
class PointRun {
public:
    PointRun(RoutePoints& list, std::size_t first) : _list{list}, _first{first} {}

    int Size() const { return static_cast<int>(_list.size() - _first); }
    Point& At(int position) const { return _list[_first + static_cast<std::size_t>(position) - 1]; }
    const Point& Last() const { return _list.back(); }
    PointSpan Span() const { return std::span{_list}.subspan(_first); }
    /// The points from 0 on, until one is inserted.
    std::span<Point> Items() const { return std::span{_list}.subspan(_first); }

    void InsertAt(int position, const Point& point)
    {
        _list.insert(_list.begin() + static_cast<std::ptrdiff_t>(_first) + position - 1, point);
    }

    void RemovePosition(int position)
    {
        _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(_first) + position - 1);
    }
    void KeepFirst(int count) { _list.resize(_first + static_cast<std::size_t>(count)); }

private:
    RoutePoints& _list;
    std::size_t _first;
};

/// The two places where a route meets itself: the points after `_entry`, up to and including `_exit`, are a loop.
/// Both start at the first point of their segment, and move on as the meeting point is found or inserted.
class Loop {
public:
    Loop(PointRun& points, int earlierSegment, int laterSegment)
        : _points{points}, _entry{earlierSegment}, _exit{laterSegment}
    {
    }

    int Entry() const { return _entry; }

    void CrossAt(const Stretch& earlier, const Stretch& later, const Meeting& meeting)
    {
        if (earlier.IsAtEnd(meeting.onFirst))
            ++_entry;
        else if (meeting.onFirst > kCoarse)
            InsertEntry(earlier.At(meeting.onFirst));

        if (later.IsAtEnd(meeting.onSecond))
            ++_exit;
        else if (meeting.onSecond > kCoarse)
            InsertExit(later.At(meeting.onSecond));
    }

    /// For segments on one line and the same way; `begin` and `end` place the later one along the earlier one.
    void RunAlong(const Stretch& earlier, const Stretch& later, double begin, double end)
    {
        if (end <= kCoarse)
            ++_exit;
        else if (begin < -kCoarse)
            InsertExit(later.At(-begin));
        else if (begin > kCoarse)
            InsertEntry(earlier.At(begin));
    }

    /// The same for segments that run against each other.
    void RunAgainst(const Stretch& earlier, const Stretch& later, double begin, double end)
    {
        if (earlier.IsAtEnd(end))
            ++_entry;
        else if (end > kCoarse)
            InsertEntry(earlier.At(end));

        if (end > -kCoarse)
            ++_exit;
        else if (begin > kCoarse)
            InsertExit(later.At(begin));
    }

    void Remove()
    {
        for (int position = _exit; position > _entry; --position) _points.RemovePosition(position);
    }

private:
    void InsertEntry(const Point& point)
    {
        _points.InsertAt(++_entry, point);
        ++_exit;
    }

    void InsertExit(const Point& point) { _points.InsertAt(++_exit, point); }

    PointRun& _points;
    int _entry;
    int _exit;
};

using GatheredLegs = Router::Scratch::GatheredLegs;

/// The removals of doubled and of collinear points go through the points of a candidate in order, and each decides on
/// a point by those before it and the next one alone, but for the end point. Over the first points of a candidate that
/// are the start point and the legs gathered last, they thus do the same for every candidate that takes those legs:
/// this resumes them where the last stage known stands, and notes the stages after it, at the end of each piece, for
/// those to come. It notes them as well at the end of each leg that the candidate keeps, where those derived from it
/// resume without gathering the legs.
class SharedCleaning {
public:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    /// Shares nothing.
    SharedCleaning() = default;

    /// `points` are the raw points of a fresh candidate.
    SharedCleaning(Router& router, const FreshLegs& legs, PointSpan points)
    {
        if (legs.owner > 0)
            ResumeTaken(legs.stage, router.PointsOf(legs.owner));
        else if (legs.gatheredPoints > 0)
            ResumeGathered(router.scratch.inheritedLegs, legs.gatheredPoints, points);
        if (legs.firstEnd >= 0) {
            const auto first = static_cast<std::size_t>(legs.firstEnd);
            _ownEnds = std::span{router.legEnds}.subspan(first);
            _ownStages = std::span{router.legStages}.subspan(first);
            _ownBase = legs.gatheredPoints;
        }
        FindNextBoundary();
    }

    /// The stage that both removals resume from, if any.
    const CleaningStage* Resumed() const { return _resumed ? &*_resumed : nullptr; }

    /// Once the removal of collinear points is through, the leading segments of the candidate that are those of the
    /// owner of the stage taken: no loop lies among them, as a loop removal that finds one forgets the stage.
    int TakenSegments() const { return _taken.empty() ? 0 : _resumed->collinearLast; }
    /// The span of those segments but the last two, which the stage taken holds.
    const SpanAlongX& TakenSpan() const { return _resumed->spanBeforeLastTwo; }
    /// Start with the points that the removal of collinear points keeps up to that stage.
    PointSpan CleanedPoints() const { return _legs != nullptr ? PointSpan{_legs->cleanedPoints} : _taken; }

    /// Once the removal of doubled points has gone through the points past `next` and up to `count`, having kept the
    /// points up to `keptAfter` there after each one, notes the stages at the boundaries among them. No decision moves
    /// the points kept before it, so that this waits for them all, as the removal of collinear points does.
    void PassDoubled(std::size_t next, std::size_t count, std::span<const int> keptAfter, std::span<const Point> points)
    {
        for (; !_isOwnEnd && _nextBoundary > next && _nextBoundary <= count; FindNextBoundary()) {
            next = _nextBoundary;
            const auto kept = static_cast<std::size_t>(keptAfter[next - 1]);
            _legs->stages.push_back({static_cast<int>(next), static_cast<int>(kept), points[kept], -1, {}});
            _passed = static_cast<int>(next);
        }
        if (_isOwnEnd && _nextBoundary > next) PassOwnEnds(count, keptAfter, points);
    }

    /// The stages whose last point kept is the end point of the candidate hold for it alone.
    void EndDoubled(std::size_t kept)
    {
        const auto isEnd = [&](const CleaningStage& stage) { return stage.doubledLast >= static_cast<int>(kept); };
        while (_ownLast > _ownFirst && isEnd(_ownStages[_ownLast - 1])) _ownStages[--_ownLast] = {};
        if (_legs == nullptr) return;
        auto& stages = _legs->stages;
        while (stages.size() > _firstNew && isEnd(stages.back())) stages.pop_back();
    }

    /// Once the removal of collinear points has decided on the corners from `corner` on and before `end`, having kept
    /// the points up to `keptBefore` there before each one, notes the stages at those corners. No decision changes the
    /// points kept before it, so that this waits for them all rather than watch for the corners at each one, which
    /// would branch in a way hard to foresee. The stages follow their corners; one that falls back ends the notes.
    void PassCollinear(std::size_t corner, std::size_t end, std::span<const int> keptBefore,
                       std::span<const Point> points)
    {
        const auto isPassed = [&](const CleaningStage& stage) {
            const auto stageCorner = static_cast<std::size_t>(stage.doubledLast);
            if (stageCorner < corner || stageCorner >= end) return false;
            corner = stageCorner;
            return true;
        };
        if (_legs != nullptr) {
            auto& stages = _legs->stages;
            auto& cleaned = _legs->cleanedPoints;
            for (; _pending < stages.size(); ++_pending) {
                if (!isPassed(stages[_pending])) return;
                const int kept = keptBefore[corner];
                stages[_pending].collinearLast = kept;
                stages[_pending].spanBeforeLastTwo = SpanBeforeLastTwo(points, kept);
                cleaned.insert(cleaned.end(), points.begin() + std::ssize(cleaned), points.begin() + kept + 1);
            }
        }
        for (; _ownPending < _ownLast && isPassed(_ownStages[_ownPending]); ++_ownPending) {
            const int kept = keptBefore[corner];
            _ownStages[_ownPending].collinearLast = kept;
            _ownStages[_ownPending].spanBeforeLastTwo = SpanBeforeLastTwo(points, kept);
        }
    }

    void EndCollinear()
    {
        if (_legs != nullptr) _legs->stages.resize(_pending);
        while (_ownLast > _ownPending) _ownStages[--_ownLast] = {};
    }

    /// Those derived from the candidate take the points that the removal of collinear points keeps up to the stages
    /// of its legs from its own, which a loop removal changes.
    void ForgetOwnStages()
    {
        while (_ownLast > _ownFirst) _ownStages[--_ownLast] = {};
    }

private:
    void ResumeGathered(GatheredLegs& legs, int gatheredPoints, PointSpan points)
    {
        _legs = &legs;
        _firstNew = _pending = legs.stages.size();
        _nextPiece = legs.pieces.size();
        _gatheredPoints = gatheredPoints;
        if (legs.stages.empty()) return;
        const CleaningStage& last = legs.stages.back();
        if (last.Resumes(points.subspan(static_cast<std::size_t>(last.pointCount)))) ResumeSpan(*(_resumed = last));
        _passed = last.pointCount;
    }

    /// The legs that the candidate inherits were not gathered: it resumes from the stage that their owner noted at
    /// their end, whose points start with `cleaned`.
    void ResumeTaken(const CleaningStage& stage, PointSpan cleaned)
    {
        _resumed = stage;
        _passed = stage.pointCount;
        _taken = cleaned;
        ResumeSpan(stage);
    }

    /// The span of the points that the removal of collinear points keeps, before the last two once it has kept those
    /// up to `kept`, goes on from the stage resumed: each stage noted passes it on to the next one.
    const SpanAlongX& SpanBeforeLastTwo(std::span<const Point> points, int kept)
    {
        for (const auto end = static_cast<std::size_t>(std::max(kept - 1, 0)); _spanEnd < end; ++_spanEnd)
            _span.Include(points[_spanEnd]);
        return _span;
    }

    void ResumeSpan(const CleaningStage& stage)
    {
        _span = stage.spanBeforeLastTwo;
        _spanEnd = static_cast<std::size_t>(std::max(stage.collinearLast - 1, 0));
    }

    /// The stages are noted once there are three points, past the last one known.
    static constexpr int kFewestPoints = 3;

    void FindNextBoundary()
    {
        _nextBoundary = _legs != nullptr ? NextPieceEnd() : kNone;
        _isOwnEnd = _nextBoundary == kNone;
        if (_isOwnEnd) _nextBoundary = NextOwnEnd();
    }

    /// The ends of the pieces fall along their list, so that the next one is found by bisection.
    std::size_t NextPieceEnd()
    {
        if (_nextPiece == 0) return kNone;
        const auto boundaryOf = [](const LegPiece& piece) { return 1 + piece.pointsUpTo; };
        const int passed = std::max(_passed, kFewestPoints - 1);
        const auto pieces = std::span{_legs->pieces}.first(_nextPiece);
        _nextPiece = static_cast<std::size_t>(
            std::ranges::partition_point(pieces, [&](const LegPiece& piece) { return boundaryOf(piece) > passed; }) -
            pieces.begin());
        if (_nextPiece == 0) return kNone;
        if (const int boundary = boundaryOf(pieces[_nextPiece - 1]); boundary <= _gatheredPoints)
            return static_cast<std::size_t>(boundary);
        _nextPiece = 0;
        return kNone;
    }

    /// The ends of the legs that the candidate keeps come after those of the pieces; the stages of those that the last
    /// stage known has passed stay unknown.
    std::size_t NextOwnEnd()
    {
        const auto passed = static_cast<std::size_t>(std::max(_passed, kFewestPoints - 1));
        while (_nextOwn < _ownEnds.size() && OwnEnd(_nextOwn) <= passed) ++_nextOwn;
        return _nextOwn < _ownEnds.size() ? OwnEnd(_nextOwn) : kNone;
    }

    std::size_t OwnEnd(std::size_t leg) const { return static_cast<std::size_t>(_ownBase + _ownEnds[leg]); }

    /// Notes the stages at the ends of the legs that the candidate keeps, from the next one on and up to `count`
    /// points. Past the pieces, these are the only boundaries, and they follow one another along the points, so that
    /// the next one needs no search; most candidates gather no legs and note only these. A leg of no points shares its
    /// end with the one before it.
    void PassOwnEnds(std::size_t count, std::span<const int> keptAfter, std::span<const Point> points)
    {
        std::size_t leg = _nextOwn;
        if (leg == _ownEnds.size() || OwnEnd(leg) > count) return;
        _ownFirst = _ownPending = leg;
        for (; leg < _ownEnds.size() && OwnEnd(leg) <= count; ++leg) {
            const std::size_t boundary = OwnEnd(leg);
            const auto kept = static_cast<std::size_t>(keptAfter[boundary - 1]);
            // Field by field: a copy of a whole stage would read it back in other pieces than it was written in,
            // which stalls.
            CleaningStage& noted = _ownStages[leg];
            noted.pointCount = static_cast<int>(boundary);
            noted.doubledLast = static_cast<int>(kept);
            noted.doubledPoint = points[kept];
            noted.collinearLast = -1;
        }
        _nextOwn = _ownLast = leg;
    }

    GatheredLegs* _legs = nullptr;
    std::optional<CleaningStage> _resumed;
    PointSpan _taken;          ///< The points of the owner of the stage taken, if any.
    std::size_t _firstNew = 0; ///< The first stage that this candidate notes.
    std::size_t _pending = 0;  ///< The first stage noted whose removal of collinear points is still to come.
    std::size_t _nextPiece = 0;
    int _passed = 0;         ///< The points that the last stage known has gone through.
    int _gatheredPoints = 0; ///< The start point and the legs gathered last, which are the candidate's first points.
    std::size_t _nextBoundary = kNone; ///< The number of points after which the next stage is noted.
    bool _isOwnEnd = false;            ///< Whether that is the end of a leg that the candidate keeps.

    /// The ends of the legs that the candidate keeps, among its points after the first `_ownBase`, and the stages
    /// there; it notes those from `_ownFirst` to `_ownLast`.
    std::span<const int> _ownEnds;
    std::span<CleaningStage> _ownStages;
    int _ownBase = 0;
    std::size_t _nextOwn = 0;
    std::size_t _ownFirst = 0;
    std::size_t _ownLast = 0;
    std::size_t _ownPending = 0; ///< The first one whose removal of collinear points is still to come.

    /// The span of the points that the removal of collinear points keeps, before `_spanEnd`.
    SpanAlongX _span = SpanAlongX::Empty();
    std::size_t _spanEnd = 0;
};

/// Works on the points of one candidate. Segment k runs from point k to point k + 1.
class LoopRemoval {
public:
    LoopRemoval(Router& router, int route, PointRun& points, bool isFresh, SharedCleaning& shared)
        : _trace{router.trace}, _points{points}, _tails{router.scratch.rectangles},
          _segmentBounds{router.scratch.otherRectangles}, _nearTail{router.scratch.segments}, _shared{shared},
          _isFirstRoute{route == 1}, _isFresh{isFresh}
    {
    }

    /// False when the first candidate comes back through its start point; that loop stays.
    bool Run()
    {
        RemoveDoubledPoints();
        RemoveCollinearPoints(&_shared);
        RemoveLoops();
        if (!_hasCut) return !_loopsOnStart;
        _shared.ForgetOwnStages();
        RemoveCollinearPoints(nullptr);
        return !_loopsOnStart;
    }

private:
    /// The lists of points that the loops below read take positions that they have checked.
    Point& At(int position) const { return _points.At(position); }

    /// The start point always stays, and so does the end point of a fresh candidate.
    void RemoveDoubledPoints()
    {
        const std::span<Point> points = _points.Items();
        const std::size_t count = points.size();
        if (count < 3) return;
        std::size_t kept = 1;
        std::size_t next = 2;
        if (const CleaningStage* stage = _shared.Resumed()) {
            kept = static_cast<std::size_t>(stage->doubledLast);
            next = static_cast<std::size_t>(stage->pointCount);
            points[kept] = stage->doubledPoint;
        }
        const std::size_t firstNext = next;
        if (_nearTail.size() < count) _nearTail.resize(count);
        const std::span<int> keptAfter{_nearTail};
        for (; next < count; ++next) {
            if (!(points[kept].SquareDistanceTo(points[next]) < kCoincident)) points[++kept] = points[next];
            keptAfter[next] = static_cast<int>(kept);
        }
        _shared.PassDoubled(firstNext, count, keptAfter, points);
        if (_isFresh) points[kept] = points[count - 1];
        _shared.EndDoubled(kept);
        KeepFirst(static_cast<int>(kept) + 1);
    }

    /// Whether `corner` turns square between two segments along the axes, each at least `kClearSide` long. The
    /// shortcut from `from` to `to` then passes at least `kClearSide / sqrt 2` from it, further than `kCoarse` even
    /// after the rounding of the test below, which thus needs no square root there.
    static bool IsClearCorner(const Point& from, const Point& corner, const Point& to)
    {
        constexpr double kClearSide = 2 * kCoarse;
        const auto isClear = [](double first, double second) {
            return std::abs(first) >= kClearSide && std::abs(second) >= kClearSide && std::isfinite(first) &&
                   std::isfinite(second);
        };
        if (from.y == corner.y && corner.x == to.x) return isClear(corner.x - from.x, to.y - corner.y);
        if (from.x == corner.x && corner.y == to.y) return isClear(corner.y - from.y, to.x - corner.x);
        return false;
    }

    /// Whether `corner` stands off the line from `from` to `to`. Three points on one line along an axis, which most
    /// are, give a cross product of 0 times the distance along it: 0, unless that distance is not finite.
    static bool StandsOff(const Point& from, const Point& corner, const Point& to)
    {
        if (from.y == corner.y && corner.y == to.y && std::isfinite(from.y)) return !std::isfinite(corner.x - from.x);
        if (from.x == corner.x && corner.x == to.x && std::isfinite(from.x)) return !std::isfinite(corner.y - from.y);
        return IsClearCorner(from, corner, to) ||
               !(std::abs(Cross(corner - from, DirectionBetween(from, to))) < kCoarse);
    }

    /// This also takes the tip off a back-and-forth. It shares its first points with other candidates only the first
    /// time.
    void RemoveCollinearPoints(SharedCleaning* shared)
    {
        const std::span<Point> points = _points.Items();
        const std::size_t count = points.size();
        if (count < 3) {
            if (shared) shared->EndCollinear();
            return;
        }
        std::size_t kept = 0;
        std::size_t corner = 1;
        if (const CleaningStage* stage = shared ? shared->Resumed() : nullptr) {
            kept = static_cast<std::size_t>(stage->collinearLast);
            corner = static_cast<std::size_t>(stage->doubledLast);
            std::copy_n(shared->CleanedPoints().begin(), kept + 1, points.begin());
        }
        const std::size_t firstCorner = corner;
        if (_nearTail.size() < count) _nearTail.resize(count);
        const std::span<int> keptBefore{_nearTail};
        for (Point last = points[kept]; corner + 1 < count; ++corner) {
            keptBefore[corner] = static_cast<int>(kept);
            if (StandsOff(last, points[corner], points[corner + 1])) last = points[++kept] = points[corner];
        }
        if (shared) shared->PassCollinear(firstCorner, count - 1, keptBefore, points);
        points[++kept] = points[count - 1];
        if (shared) shared->EndCollinear();
        KeepFirst(static_cast<int>(kept) + 1);
    }

    void KeepFirst(int count) { _points.KeepFirst(count); }

    /// After a cut the scan resumes one segment earlier, so that nested and successive loops all go. It passes over
    /// the segments that no tail after them comes near, where no loop starts.
    void RemoveLoops()
    {
        _takenSegments = _shared.TakenSegments();
        MeasureTails();
        for (std::size_t near = 0; near < _near.size();) {
            std::optional<Loop> loop = FirstLoopFrom(_near[near]);
            if (!loop) {
                ++near;
                continue;
            }
            if (_loopsOnStart) return;
            loop->Remove();
            _trace.Dump(kPrimitives, _points.Span(), " ******* DUMP AFTER A LOOP REMOVAL ********");
            _hasCut = true;
            _takenSegments = 0;
            MeasureTails();
            near = static_cast<std::size_t>(std::ranges::lower_bound(_near, std::max(loop->Entry() - 1, 1)) -
                                            _near.begin());
        }
    }

    /// A loop takes three segments at least. The scans read the tails from the third point to the one before the
    /// last, none of them from a point among the segments taken over, and the rectangles around the segments from the
    /// one that ends on the point before the first tail on. The lists only grow, so that the rectangles are not made
    /// twice.
    void MeasureTails()
    {
        const std::span<const Point> points = _points.Items();
        const std::size_t count = points.size();
        _near = {};
        if (count < 4) return;
        if (_tails.size() < count) _tails.resize(count);
        if (_segmentBounds.size() < count) _segmentBounds.resize(count);
        if (_nearTail.size() < count) _nearTail.resize(count);
        MeasureSegments(points, FirstTail() - 2, count);
        std::size_t nearFirst = MeasureTailsFromEnd(points);
        FindTakenNearTail(points, nearFirst);
        _near = std::span{_nearTail}.first(count).subspan(nearFirst);
    }

    std::size_t FirstTail() const { return static_cast<std::size_t>(std::max(_takenSegments + 1, 3)); }

    /// The rectangles around the segments from `first` to the one before `end`.
    void MeasureSegments(std::span<const Point> points, std::size_t first, std::size_t end)
    {
        for (std::size_t segment = first; segment < end; ++segment)
            _segmentBounds[segment] = Rectangle::Around(points[segment - 1], points[segment]);
    }

    /// Measures the tails from the last one on, each from the one after it, which keeps the rectangles in pairs, and
    /// notes the segment two points before each one if the tail may meet it, as the scan from that segment first
    /// asks. The segments noted end the list, in rising order, from the position given: each comes before those
    /// noted earlier. Without a branch on each answer, which is hard to foresee.
    std::size_t MeasureTailsFromEnd(std::span<const Point> points)
    {
        const std::size_t count = points.size();
        const std::size_t firstTail = FirstTail();
        std::size_t nearFirst = count;
        const auto noteNear = [&](std::size_t first, const Rectangle& tail) {
            _nearTail[nearFirst - 1] = static_cast<int>(first) - 2;
            nearFirst -= MayMeet(_segmentBounds[first - 2], tail) ? 1 : 0;
        };
        if (count - 1 < firstTail) return nearFirst;
        Rectangle last;
        last.Include(points[count - 1]);
        last.Include(points[count - 2]);
        _tails[count - 1] = last;
        noteNear(count - 1, last);
        for (std::size_t first = count - 2; first >= firstTail; --first) {
            Rectangle tail = _tails[first + 1];
            tail.Include(points[first - 1]);
            _tails[first] = tail;
            noteNear(first, tail);
        }
        return nearFirst;
    }

    /// From a segment taken over, the scan passes over the others and starts with the tail after them all, which the
    /// tail two points after the segment holds: what the one may meet, the other may meet too. Notes them before
    /// those that the list holds from `nearFirst` on, the last one first.
    ///
    /// A candidate mostly moves away from the points it takes over, so that the tail seldom comes near them along
    /// the x axis: when it stays away from the span of all those points there, which the stage taken holds, it stays
    /// away from each segment among them, and their rectangles are not made.
    void FindTakenNearTail(std::span<const Point> points, std::size_t& nearFirst)
    {
        const int afterTaken = _takenSegments + 1;
        const int lastTaken = afterTaken - 3;
        if (lastTaken < 1 || afterTaken >= std::ssize(points)) return;
        const Rectangle& tail = _tails[afterTaken];
        if (!MayMeetAlongX(_shared.TakenSpan(), tail)) return;
        MeasureSegments(points, 1, static_cast<std::size_t>(lastTaken) + 1);
        for (int segment = lastTaken; segment >= 1; --segment) {
            _nearTail[nearFirst - 1] = segment;
            nearFirst -= MayMeet(_segmentBounds[segment], tail) ? 1 : 0;
        }
    }

    /// A route mostly moves on, so the scan soon comes to a tail that stays away from the segment. The scan is only
    /// asked for a segment that the tail where it starts may meet; it passes over the segments taken over.
    std::optional<Loop> FirstLoopFrom(int segment)
    {
        // A loop found ends the scan, so that the points stay as they are while it lasts.
        const Rectangle bounds = _segmentBounds[segment];
        const int pointCount = _points.Size();
        int later = std::max(segment + 2, _takenSegments + 1);
        for (;;) {
            if (MayMeet(bounds, _segmentBounds[later]))
                if (std::optional<Loop> loop = LoopBetween(segment, later)) return loop;
            if (++later >= pointCount || !MayMeet(bounds, _tails[later])) return std::nullopt;
        }
    }

    /// Whether segments within two rectangles can meet; a later one that counts as parallel may drift along its length.
    static bool MayMeet(const Rectangle& earlier, const Rectangle& later)
    {
        return AreWithin(earlier, later, MeetingMargin(later));
    }

    static double MeetingMargin(const Rectangle& later)
    {
        return 3 * kCoarse + kFine * (later.Width() + later.Height());
    }

    /// Whether a segment between two points within `span` may meet a later one within `later`, as far as the x axis
    /// tells: when not, no such segment may. The span leaves out the coordinates that are not numbers, as the
    /// rectangle around a segment that ends on one does, and a segment that starts on one meets nothing.
    static bool MayMeetAlongX(const SpanAlongX& span, const Rectangle& later)
    {
        return std::max(span.low, later.low.x) < std::min(span.high, later.high.x) + MeetingMargin(later);
    }

    std::optional<Loop> LoopBetween(int j, int k)
    {
        const Stretch earlier{At(j), At(j + 1)};
        const Stretch later{At(k), At(k + 1)};
        _trace.FineDetail(" intersection i ", j, " j ", k);
        Loop loop{_points, j, k};
        if (!AreParallel(later.direction, earlier.direction)) {
            const auto meeting = Meet(earlier, later);
            if (!meeting || !earlier.Reaches(meeting->onFirst) || !later.Reaches(meeting->onSecond)) return {};
            const bool meetsAtBothEnds =
                j == 1 && meeting->onFirst < kCoarse && k + 1 == _points.Size() && later.IsAtEnd(meeting->onSecond);
            if (meetsAtBothEnds && _isFirstRoute && _isFresh) return {};
            TraceLoop(1);
            loop.CrossAt(earlier, later, *meeting);
            _loopsOnStart = _isFirstRoute && loop.Entry() == 1;
            return loop;
        }

        const double begin = earlier.Along(At(k));
        const double end = earlier.Along(At(k + 1));
        const bool sameWay = Dot(earlier.direction, later.direction) > 0;
        const bool overlaps = (sameWay ? begin : end) < earlier.length + kCoarse && (sameWay ? end : begin) > -kCoarse;
        if (!earlier.Holds(later.origin) || !overlaps) return {};
        TraceLoop(sameWay ? 2 : 3);
        sameWay ? loop.RunAlong(earlier, later, begin, end) : loop.RunAgainst(earlier, later, begin, end);
        return loop;
    }

    void TraceLoop(int kind) const
    {
        if (_trace.Dumps(kCleanUps)) PrintLine(" intersection found ");
        _trace.Dump(kPrimitives, _points.Span(), " ******* DUMP BEFORE A LOOP REMOVAL ", kind, " ********");
    }

    const Tracer& _trace;
    PointRun& _points;
    std::vector<Rectangle>& _tails;         ///< Around the points from each one on.
    std::vector<Rectangle>& _segmentBounds; ///< Around each segment.
    /// Room for `_near`, at its end, and for the points that the removal of collinear points keeps before each corner.
    std::vector<int>& _nearTail;
    std::span<const int> _near; ///< In `_nearTail`, in rising order, the segments that a tail after them may meet.
    SharedCleaning& _shared;
    bool _isFirstRoute;
    bool _isFresh; ///< Just built: its points end the list of all route points.
    bool _hasCut = false;
    bool _loopsOnStart = false;
    int _takenSegments = 0; ///< Among which the scans look for no loop, until a cut.
};

/// Gives a candidate its new number of points; those of the later candidates, which have none when its points end
/// the list, move up or down.
void MoveLaterCandidates(Router& router, int route, int pointCount)
{
    Candidate& candidate = router.candidates[route];
    const int growth = pointCount - candidate._AutoRouteNbPt;
    candidate._AutoRouteNbPt = pointCount;
    for (int later = route + 1; later <= router.candidates.Size(); ++later)
        router.candidates[later]._AutoRouteFirstPt += growth;
}

/// Splices new points into the list of all route points, where the later candidates move up or down.
void ReplacePoints(Router& router, int route, PointSpan points)
{
    RoutePoints& list = router._AutoRoutePoints;
    const Candidate& candidate = router.candidates[route];
    const auto first = list.begin() + (candidate._AutoRouteFirstPt - 1);
    // The points after the candidate's move once, and only when its number of points changes.
    const std::ptrdiff_t kept = std::min<std::ptrdiff_t>(std::ssize(points), candidate._AutoRouteNbPt);
    std::ranges::copy(points.first(static_cast<std::size_t>(kept)), first);
    if (std::ssize(points) > kept)
        list.insert(first + kept, points.begin() + kept, points.end());
    else
        list.erase(first + kept, first + candidate._AutoRouteNbPt);
    MoveLaterCandidates(router, route, static_cast<int>(points.size()));
}

} // namespace

Status AutoOptimizeRoute(Router& router, int route, const FreshLegs& legs)
{
    const Tracer& trace = router.trace;
    trace.Enter(kCleanUps, "AutoOptimizeRoute  route ", route);
    // The points are only looked up for a dump, which every candidate built would otherwise pay for.
    if (trace.Dumps(kPrimitives))
        trace.Dump(kPrimitives, router.PointsOf(route), " ******* DUMP BEFORE OPTIMIZE ********");

    // A candidate whose points end the list is cleaned where it lies; another one in a copy that is spliced back.
    const Candidate& candidate = router.candidates[route];
    const bool isFresh = candidate._AutoRouteFirstPt + candidate._AutoRouteNbPt == router.NextRoutePoint();
    RoutePoints& copy = router.scratch.points;
    if (!isFresh) copy.assign(router.PointsOf(route).begin(), router.PointsOf(route).end());
    PointRun points = isFresh
                          ? PointRun{router._AutoRoutePoints, static_cast<std::size_t>(candidate._AutoRouteFirstPt) - 1}
                          : PointRun{copy, 0};

    SharedCleaning shared = isFresh ? SharedCleaning{router, legs, points.Span()} : SharedCleaning{};
    const bool succeeded = LoopRemoval{router, route, points, isFresh, shared}.Run();
    const Status status =
        succeeded ? Status::Computed : router.Fail(Status::LoopOnStart, " ERROR loop starting on first point ");
    if (isFresh)
        MoveLaterCandidates(router, route, points.Size());
    else
        ReplacePoints(router, route, copy);
    if (trace.Dumps(kPrimitives))
        trace.Dump(kPrimitives, router.PointsOf(route), " ******* DUMP AFTER OPTIMIZE ********");
    return trace.LeaveWith(status, kCleanUps, "AutoOptimizeRoute");
}

} // namespace routing
