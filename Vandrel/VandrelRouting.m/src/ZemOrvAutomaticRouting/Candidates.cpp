#include "Operations.h"
#include "Traces.h"

#include <array>
#include <limits>

namespace routing {
namespace {

PointType TypeOf(const Constraint& constraint)
{
    if (constraint._AutoCstKind == kHandle) return PointType::Handle;
    return constraint._AutoCstKind > 0 ? PointType::DetourStart : PointType::DetourEnd;
}

/// Legs need unit directions, and a handle has its direction as the caller gave it.
OrientedPoint LegEndAt(const Constraint& constraint)
{
    const PointType type = TypeOf(constraint);
    const auto& [point, direction] = constraint.line;
    return {point, type == PointType::Handle ? direction.Normalized() : direction, type};
}

bool FaceEachOther(const OrientedPoint& start, const OrientedPoint& end)
{
    const Vector across = DirectionBetween(start.point, end.point);
    return Dot(across, start.direction) > 0 && AreParallel(across, start.direction) &&
           AreOpposite(across, end.direction);
}

/// The number of leading constraints that a candidate shares with `parent`, the one it derives from, whose legs it can
/// take over: those it inherits, since the detour that follows them is new. A trace shows every leg, and so takes none
/// over.
int SharedConstraints(const Router& router, int route, int parent, bool isTraced)
{
    const bool inherits = parent != 0 && route < std::ssize(router.inheritances);
    return inherits && !isTraced ? router.inheritances[route].constraints : 0;
}

/// How many points a candidate keeps once its legs have reached `met` of its constraints, more than it inherits.
int LegEnd(const Router& router, const KeptLegs& legs, int met)
{
    return router.legEnds[legs.firstEnd + met - 1 - legs.inherited];
}

/// The points of one piece, among those that its candidate keeps.
std::span<const Point> PointsOfPiece(const Router& router, const LegPiece& piece)
{
    const KeptLegs& legs = router.keptLegs[piece.owner];
    const auto kept = std::span{router.legPoints}.subspan(static_cast<std::size_t>(legs.firstPt),
                                                          static_cast<std::size_t>(LegEnd(router, legs, piece.met)));
    return kept.subspan(legs.inherited == 0 ? 1 : 0);
}

using GatheredLegs = Router::Scratch::GatheredLegs;

/// The candidate that added the leg of the `met`-th constraint of `route`: the candidate itself, or one it derives
/// from.
int OwnerOfLeg(const Router& router, int route, int met)
{
    while (met <= router.keptLegs[route].inherited) route = router.keptLegs[route].from;
    return route;
}

/// Walks from the candidate to the ones it derives from, noting in `newPieces` the pieces that the gathering before
/// does not hold, as far as the first one it holds, whose points it keeps in `pointsKept`. Answers where that one is
/// among the pieces before, or their count when none of them stays.
std::size_t FindNewPieces(const Router& router, GatheredLegs& gathered, int route, int met, int& pointsKept)
{
    const std::vector<LegPiece>& pieces = gathered.pieces;
    std::vector<LegPiece>& newPieces = gathered.newPieces;
    newPieces.clear();
    // Both walks go from candidates to earlier ones, which have lower numbers, and match before they read them.
    std::size_t known = 0;
    pointsKept = 0;
    for (;;) {
        while (known < pieces.size() && pieces[known].route > route) ++known;
        if (known < pieces.size() && pieces[known].route == route && pieces[known].met == met) {
            pointsKept = pieces[known].pointsUpTo;
            return known;
        }
        const int reached = route;
        route = OwnerOfLeg(router, route, met);
        newPieces.push_back({reached, met, route, 0});
        const KeptLegs& legs = router.keptLegs[route];
        if (legs.inherited == 0) return pieces.size();
        met = legs.inherited;
        route = legs.from;
    }
}

/// The clean-up stands as it did after the points kept, and not beyond.
void KeepCleaningUpTo(GatheredLegs& gathered, int pointsKept)
{
    auto& stages = gathered.stages;
    while (!stages.empty() && stages.back().pointCount > 1 + pointsKept) stages.pop_back();
    gathered.cleanedPoints.resize(stages.empty() ? 0 : static_cast<std::size_t>(stages.back().collinearLast) + 1);
}

/// Appends the points of the new pieces, the earliest first, and puts those pieces before the ones that stay from
/// `known` on.
void AppendNewPieces(const Router& router, GatheredLegs& gathered, std::size_t known)
{
    std::vector<LegPiece>& newPieces = gathered.newPieces;
    for (auto piece = newPieces.rbegin(); piece != newPieces.rend(); ++piece) {
        const auto points = PointsOfPiece(router, *piece);
        gathered.points.insert(gathered.points.end(), points.begin(), points.end());
        piece->pointsUpTo = static_cast<int>(gathered.points.size());
    }
    newPieces.insert(newPieces.end(), gathered.pieces.begin() + static_cast<std::ptrdiff_t>(known),
                     gathered.pieces.end());
    std::swap(gathered.pieces, newPieces);
}

/// Gathers the points that the legs of a candidate had given once it had reached `met` of its constraints, its start
/// point excepted, from the candidate and the ones it derives from, each of which keeps only the points of the legs
/// that it added. The pieces from one candidate and number of constraints on are always the same, so that those which
/// the gathering before took from there on stay.
void GatherLegs(Router& router, int route, int met)
{
    GatheredLegs& gathered = router.scratch.inheritedLegs;
    gathered.route = route;
    gathered.met = met;
    int pointsKept = 0;
    const std::size_t known = FindNewPieces(router, gathered, route, met, pointsKept);
    gathered.points.resize(static_cast<std::size_t>(pointsKept));
    KeepCleaningUpTo(gathered, pointsKept);
    AppendNewPieces(router, gathered, known);
}

/// How the clean-up of the candidate that added the leg of the `met`-th constraint of `route` stood at the end of that
/// leg, with that candidate, when that is known and its legs hold two points at least there. A candidate that others
/// derive from keeps the points that its clean-up left: it was found in collision, and only those found free are
/// cleaned up further.
FreshLegs StageAtLeg(const Router& router, int route, int met)
{
    constexpr int kLastTwo = 2;
    const int owner = OwnerOfLeg(router, route, met);
    const KeptLegs& legs = router.keptLegs[owner];
    const CleaningStage& stage = router.legStages[static_cast<std::size_t>(legs.firstEnd + met - 1 - legs.inherited)];
    // The owner holds the points up to the stage, since a loop removal that changes them forgets it.
    const bool keepsPoints = stage.collinearLast < router.candidates[owner]._AutoRouteNbPt;
    if (!stage.IsKnown() || !keepsPoints || LegEnd(router, legs, met) < kLastTwo) return {};
    return {stage.pointCount, -1, owner, stage};
}

} // namespace

void ForeseeInheritedLegs(const Router& router, int route, int met)
{
    // A candidate that inherits constraints derives from one whose legs were built.
    if (met == 0 || route >= std::ssize(router.keptLegs)) return;
    const int owner = OwnerOfLeg(router, route, met);
    const KeptLegs& legs = router.keptLegs[owner];
    const auto leg = static_cast<std::size_t>(legs.firstEnd + met - 1 - legs.inherited);
    Prefetch(router.legStages[leg]);
    Prefetch(router.legEnds[leg]);
    Prefetch(router.candidates[owner]);
}

namespace {

/// Makes room for the points of the legs that a candidate inherits, after its start point, when its clean-up resumes
/// from the stage taken, which reads none of them. The next leg reads the last two.
void MakeRoomForLegs(const Router& router, const FreshLegs& taken, int met, RoutePoints& points)
{
    const KeptLegs& legs = router.keptLegs[taken.owner];
    const auto lastTwo =
        std::span{router.legPoints}.subspan(static_cast<std::size_t>(legs.firstPt + LegEnd(router, legs, met) - 2), 2);
    points.resize(points.size() - 1 + static_cast<std::size_t>(taken.gatheredPoints));
    std::ranges::copy(lastTwo, points.end() - 2);
}

/// The points of the legs up to the `met`-th constraint of `parent`. Both candidates derived from one collision
/// inherit the same legs.
const GatheredLegs& GatheredLegsOf(Router& router, int parent, int met)
{
    const GatheredLegs& gathered = router.scratch.inheritedLegs;
    if (gathered.route != parent || gathered.met != met) GatherLegs(router, parent, met);
    return gathered;
}

/// Appends the points of the legs up to the `met`-th constraint of `parent`, or room for them when the clean-up of
/// the candidate resumes from the stage that their owner noted, which it takes.
FreshLegs AppendInheritedLegs(Router& router, int parent, int met, RoutePoints& points)
{
    const FreshLegs taken = StageAtLeg(router, parent, met);
    if (taken.owner > 0) {
        MakeRoomForLegs(router, taken, met, points);
    } else {
        const GatheredLegs& gathered = GatheredLegsOf(router, parent, met);
        points.insert(points.end(), gathered.points.begin(), gathered.points.end());
    }
    return taken;
}

/// Notes where the legs that a candidate keeps lie.
void KeepLegs(Router& router, int route, const KeptLegs& legs)
{
    std::vector<KeptLegs>& kept = router.keptLegs;
    // Most candidates come next; those made otherwise than from constraints keep none.
    if (std::ssize(kept) == route) return kept.push_back(legs);
    if (std::ssize(kept) < route) kept.resize(static_cast<std::size_t>(route) + 1);
    kept[route] = legs;
}

/// Unless the clean-up of the candidate's `points` can resume from the stage that the owner of the legs it inherits
/// noted at their end, the points of those legs, after the start point, take the room made for them after all.
void GatherUnlessResumed(Router& router, int parent, int shared, std::span<Point> points, std::size_t inherited,
                         FreshLegs& fresh)
{
    if (fresh.owner <= 0 || fresh.stage.Resumes(points.subspan(inherited))) return;
    std::ranges::copy(GatheredLegsOf(router, parent, shared).points, points.begin() + 1);
    fresh.owner = 0;
}

/// Where the leg from `from`, after `before`, to `to` is remembered among `places`, or null when there are none. The
/// legs to the end all end at one point, which they need not mix in.
template <bool kToEnd>
KnownLeg* PlaceOfLeg(std::span<KnownLeg> places, const Point& before, const OrientedPoint& from,
                     const OrientedPoint& to)
{
    if (places.empty()) return nullptr;
    // Legs between the same points in other directions, or of other kinds, or after other points, are rare enough to
    // share places. Written out, so that the bits are mixed where they lie rather than copied to a list first.
    const auto bitsOf = [](double coordinate) { return std::bit_cast<std::size_t>(coordinate); };
    const std::size_t hash =
        Mixed(Mixed(Mixed(Mixed(0, bitsOf(before.x)), bitsOf(before.y)), bitsOf(from.point.x)), bitsOf(from.point.y));
    // The low bits of a mix hold little of the high bits of the last value, where coordinates differ.
    const std::size_t ended = kToEnd ? hash : Mixed(Mixed(hash, bitsOf(to.point.x)), bitsOf(to.point.y));
    return &places[Mixed(ended, 0) & (places.size() - 1)];
}

bool HaveSameDirection(const Vector& a, const Vector& b)
{
    return HaveSameBits(Point{a.x, a.y}, Point{b.x, b.y});
}

template <bool kToEnd>
bool HoldsLeg(const KnownLeg& place, const Point& before, const OrientedPoint& from, const OrientedPoint& to)
{
    const bool sameEnd = kToEnd || (HaveSameBits(place.to, to.point) && place.toType == static_cast<int>(to.type) &&
                                    HaveSameDirection(place.toDirection, to.direction));
    return place.pointCount > 0 && sameEnd && HaveSameBits(place.from, from.point) &&
           HaveSameBits(place.before, before) && place.type == static_cast<int>(from.type) &&
           HaveSameDirection(place.direction, from.direction);
}

/// Appends the leg from `from` to `to`, or the points that it gave when it was last built from the same points and
/// directions, bit for bit.
template <bool kToEnd>
void AppendLeg(const Router& router, std::span<KnownLeg> places, const OrientedPoint& from, const OrientedPoint& to,
               RoutePoints& points)
{
    // A leg from the start point has no segment before it to turn off.
    const Point before = points.size() >= 2 ? points[points.size() - 2] : Point{};
    KnownLeg* const place = PlaceOfLeg<kToEnd>(places, before, from, to);
    if (place == nullptr) return AutoComputeSegments(router, from, to, points);
    if (HoldsLeg<kToEnd>(*place, before, from, to)) {
        // A few points, appended one by one in place of the general insertion that would be called.
        for (int point = 0; point < place->pointCount; ++point) points.push_back(place->points[point]);
        return;
    }
    const std::size_t first = points.size();
    AutoComputeSegments(router, from, to, points);
    const auto built = std::span{points}.subspan(first);
    if (built.size() > KnownLeg::kMostPoints) return;
    // Field by field, and only the points that it holds.
    place->before = before;
    place->from = from.point;
    place->direction = from.direction;
    place->to = to.point;
    place->toDirection = to.direction;
    place->type = static_cast<int>(from.type);
    place->toType = static_cast<int>(to.type);
    place->pointCount = static_cast<int>(built.size());
    std::ranges::copy(built, place->points.begin());
}

/// Appends the start point, and the end point after it when no constraint lies between them and they face each other:
/// true then, with the route whole.
[[gnu::always_inline]] inline bool AppendStart(const ConstraintRange& constraints, const OrientedPoint& start,
                                               const OrientedPoint& end, RoutePoints& points)
{
    points.push_back(start.point);
    if (!constraints.empty() || !FaceEachOther(start, end)) return false;
    points.push_back(end.point);
    return true;
}

/// Appends the legs through the first `shared` constraints, those that the candidate has in common with `parent`,
/// as that built them, and moves `from` to their end.
[[gnu::always_inline]] inline FreshLegs AppendSharedLegs(Router& router, int parent, int shared,
                                                         const ConstraintRange& constraints, OrientedPoint& from,
                                                         RoutePoints& points)
{
    FreshLegs fresh;
    if (shared > 0) {
        fresh = AppendInheritedLegs(router, parent, shared, points);
        const OrientedPoint reached = LegEndAt(constraints[shared - 1]);
        from = {points.back(), reached.direction, reached.type};
    }
    return fresh;
}

/// Each candidate keeps the points of the legs that it adds up to its last constraint, for those derived from it.
FreshLegs AppendLegs(Router& router, int route, RoutePoints& points)
{
    const auto constraints = router.ConstraintsOf(route);
    OrientedPoint from{router._AutoStartPoint, router._AutoStartDir, PointType::Extremity};
    const OrientedPoint end{router._AutoEndPoint, router._AutoEndDir, PointType::Extremity};
    const std::size_t first = points.size();
    if (AppendStart(constraints, from, end, points)) return {};

    // A trace shows every leg: then none is taken over or remembered.
    const bool isTraced = router.trace.IsOn();
    const auto remembered = [&](std::vector<KnownLeg>& places) {
        return isTraced ? std::span<KnownLeg>{} : std::span{places};
    };
    const int parent = router.candidates[route]._AutoRouteFrom;
    const int shared = SharedConstraints(router, route, parent, isTraced);
    FreshLegs fresh = AppendSharedLegs(router, parent, shared, constraints, from, points);
    // The points inherited, the start point among them, are not kept again.
    const std::size_t base = shared > 0 ? points.size() - first : 0;
    const KeptLegs legs{parent, shared, static_cast<int>(router.legPoints.size()),
                        static_cast<int>(router.legEnds.size())};
    for (std::size_t met = shared; met < constraints.size(); ++met) {
        const OrientedPoint to = LegEndAt(constraints[met]);
        if (to.type == PointType::DetourEnd)
            points.push_back(to.point);
        else
            AppendLeg<false>(router, remembered(router.legsBetween), from, to, points);
        from = {points.back(), to.direction, to.type};
        router.legEnds.push_back(static_cast<int>(points.size() - first - base));
        router.legStages.emplace_back(); // The clean-up notes it.
    }
    router.legPoints.insert(router.legPoints.end(), points.begin() + static_cast<std::ptrdiff_t>(first + base),
                            points.end());
    KeepLegs(router, route, legs);
    AppendLeg<true>(router, remembered(router.legsToEnd), from, end, points);
    GatherUnlessResumed(router, parent, shared, std::span{points}.subspan(first), base, fresh);
    fresh.gatheredPoints = static_cast<int>(base);
    fresh.firstEnd = legs.firstEnd;
    return fresh;
}

/// A weighted mean of the coordinates: it differs by less than `kCoarse` between routes whose points coincide, and
/// the uneven weights keep it from agreeing for many others. Made in place, since each candidate built takes one.
[[gnu::always_inline]] inline double Fingerprint(PointSpan points)
{
    const auto nextWeight = [](double weight) {
        weight += std::numbers::phi - 1;
        return weight -= weight >= 1 ? 1 : 0;
    };
    // The weights, one for each coordinate in turn, are the same for every route: those of the first ones are kept.
    constexpr std::size_t kKeptWeights = 512;
    static const std::array<double, kKeptWeights> kWeights = [&] {
        std::array<double, kKeptWeights> weights{};
        double weight = 0;
        for (double& kept : weights) kept = weight = nextWeight(weight);
        return weights;
    }();

    double fingerprint = 0;
    if (2 * points.size() <= kKeptWeights) {
        for (std::size_t point = 0; point < points.size(); ++point) {
            fingerprint += kWeights[2 * point] * points[point].x;
            fingerprint += kWeights[2 * point + 1] * points[point].y;
        }
    } else {
        double weight = 0;
        for (const Point& point : points) {
            fingerprint += (weight = nextWeight(weight)) * point.x;
            fingerprint += (weight = nextWeight(weight)) * point.y;
        }
    }
    return fingerprint / (2.0 * static_cast<double>(points.size()));
}

/// What `std::floor` gives, as an integer, for a value well within the range of the integers, without a call.
std::int64_t Floor(double value)
{
    const auto truncated = static_cast<std::int64_t>(value);
    return static_cast<double>(truncated) > value ? truncated - 1 : truncated;
}

} // namespace

/// The fingerprints of the same points lie less than `kCoarse` apart, and a look-up reads the bands within `kCoarse` of
/// its own: the bands are four times as wide as those, so that a look-up mostly reads one band and at most two, while
/// wider ones would gather more candidates of other points, each read in turn. Beyond `kLinearLimit` the spacing of
/// doubles widens, and so do the bands. The band never decreases as the fingerprint rises, which keeps the bands of an
/// interval consecutive.
std::int64_t BandOf(double fingerprint)
{
    constexpr double kWidth = 8 * kCoarse;
    constexpr double kLinearLimit = 0x1p40 * kWidth;
    constexpr std::int64_t kLinearBands = std::int64_t{1} << 40;
    constexpr int kSpacingsPerBand = 14; // A band there holds 2^14 consecutive doubles, no fewer than `kWidth`.
    const double size = std::abs(fingerprint);
    if (size < kLinearLimit) return Floor(fingerprint / kWidth);
    const auto spacings = std::bit_cast<std::int64_t>(size) - std::bit_cast<std::int64_t>(kLinearLimit);
    const std::int64_t band = kLinearBands + (spacings >> kSpacingsPerBand);
    return fingerprint > 0 ? band : -band - 1;
}

FingerprintBands BandsNear(double fingerprint)
{
    return {BandOf(fingerprint - kCoarse), BandOf(fingerprint + kCoarse)};
}

namespace {

/// The place of the point that the entry of a candidate keeps as a sample: the fourth from the end, since most
/// candidates of one band part before their end stub and are told apart there without reading their points. Where
/// candidates crowd, more of those of one band part at the fourth than at the third.
std::size_t SamplePlace(std::size_t pointCount)
{
    constexpr std::size_t kFromEnd = 4;
    return pointCount >= kFromEnd ? pointCount - kFromEnd : 0;
}

/// A sample that coincides with nothing.
constexpr Point kNoSample{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};

/// The sample for an entry of `pointCount` points. Points of another number never repeat those of the entry, and
/// their sample coincides with nothing.
Point SampleOf(PointSpan points, std::size_t pointCount)
{
    if (points.size() != pointCount || points.empty()) return kNoSample;
    return points[SamplePlace(pointCount)];
}

/// False when `points` cannot repeat those of an entry of as many points, as their samples differ.
bool MayRepeat(PointSpan points, const Point& sample)
{
    return points.empty() || Coincide(points[SamplePlace(points.size())], sample);
}

/// The sums of the coordinates of two points that coincide lie less than this apart, even once rounded.
constexpr double kSampleReach = 0.015;

double SumOf(const Point& sample)
{
    return sample.x + sample.y;
}

/// The band of a sample by the sum of its coordinates. The bands are half a unit wide, so that samples that coincide
/// fall in at most two and most often in one, while those of other candidates mostly lie a grid step or more apart.
/// Their limits lie a 32nd of a unit off the multiples of a 16th, where the sums of round coordinates fall. The band
/// never decreases as the sum rises. Sums beyond `kFar` share the end bands, which keeps every band well within an
/// int: there the samples no longer spread the candidates over bands, though the sums are still rounded far more
/// finely than `kSampleReach`.
int SampleBandOf(double sum)
{
    constexpr double kFar = 1e8;
    constexpr double kBandsPerUnit = 2;
    constexpr double kLimitShift = 0.0625; // In bands.
    const double clamped = std::clamp(sum, -kFar, kFar);
    if (std::isnan(clamped)) return 0; // Such a sample coincides with nothing.
    return static_cast<int>(Floor(clamped * kBandsPerUnit - kLimitShift));
}

/// The key of the entry of a candidate of `pointCount` points.
ShapeKey KeyOf(int pointCount, double fingerprint, const Point& sample)
{
    return {pointCount, SampleBandOf(SumOf(sample)), BandOf(fingerprint)};
}

using ShapeIndex = decltype(Router::candidatesByShape);

/// The keys under which an earlier candidate with the same points may have been remembered, with their places: those
/// of the bands of fingerprints and of samples that hold points near theirs, two of each at most. The key of the
/// points themselves is among them, since the bands never decrease.
class KeysNear {
public:
    struct Near {
        ShapeKey key;
        ShapeIndex::Place place;
    };

    KeysNear(PointSpan points, double fingerprint) : _sample{SampleOf(points, points.size())}
    {
        const int count = static_cast<int>(points.size());
        const double sum = SumOf(_sample);
        const int firstSample = SampleBandOf(sum - kSampleReach);
        const int lastSample = SampleBandOf(sum + kSampleReach);
        const auto [first, last] = BandsNear(fingerprint);
        for (std::int64_t band = first; band <= last; ++band)
            for (int sampleBand = firstSample; sampleBand <= lastSample; ++sampleBand) {
                const ShapeKey key{count, sampleBand, band};
                _keys[_count++] = {key, ShapeIndex::PlaceOf(key)};
            }
        // A band is only looked for when there are several to choose from.
        const std::int64_t band = first == last ? first : BandOf(fingerprint);
        const int sampleBand = firstSample == lastSample ? firstSample : SampleBandOf(sum);
        _own = (band - first) * (lastSample - firstSample + 1) + (sampleBand - firstSample);
    }

    auto begin() const { return _keys.begin(); }
    auto end() const { return _keys.begin() + _count; }

    /// The key of the points themselves, which are remembered under it.
    const Near& Own() const { return _keys[static_cast<std::size_t>(_own)]; }
    const Point& Sample() const { return _sample; }

private:
    std::array<Near, 2 * 2> _keys;
    std::ptrdiff_t _count = 0;
    std::ptrdiff_t _own = 0;
    Point _sample;
};

/// An earlier candidate with the same points, 0 when there is none. Of several, a trace names the one with the lowest
/// fingerprint, and of those the first remembered; otherwise any will do.
int FindSameShape(const Router& router, PointSpan points, double fingerprint, const KeysNear& keys)
{
    const double low = fingerprint - kCoarse;
    const double high = fingerprint + kCoarse;
    struct {
        double fingerprint = 0;
        int remembered = -1;
        int route = 0;
    } found;
    const auto isBefore = [&](double earlier, int remembered) {
        return found.route == 0 || earlier < found.fingerprint ||
               (earlier == found.fingerprint && remembered < found.remembered);
    };
    const auto goesOn = [&] { return found.route == 0 || router.trace.IsOn(); };
    const auto& shapes = router.candidatesByShape;
    // The slots of the keys lie far apart, and each is likely to be fetched from memory: all fetches go together.
    for (const auto& near : keys) shapes.Prefetch(near.place);
    for (auto near = keys.begin(); near != keys.end() && goesOn(); ++near)
        shapes.Visit(near->key, near->place, [&](const auto& entry, int) {
            const auto& [earlier, candidate, remembered, sample] = entry.value;
            if (earlier >= low && earlier <= high && MayRepeat(points, sample) && isBefore(earlier, remembered) &&
                std::ranges::equal(points, router.PointsOf(candidate), Coincide))
                found = {earlier, remembered, candidate};
            return goesOn();
        });
    return found.route;
}

/// Remembers the candidate under the key of its points, found among those near them.
void Remember(Router& router, int route, double fingerprint, const KeysNear& keys)
{
    auto& shapes = router.candidatesByShape;
    const auto& [key, place] = keys.Own();
    router.candidates[route].shapeEntry = shapes.Insert(key, place, {fingerprint, route, shapes.Size(), keys.Sample()});
}

void Remember(Router& router, int route, double fingerprint)
{
    const PointSpan points = router.PointsOf(route);
    if (std::isnan(fingerprint)) return;
    auto& shapes = router.candidatesByShape;
    const Point sample = SampleOf(points, points.size());
    router.candidates[route].shapeEntry = shapes.Insert(KeyOf(static_cast<int>(points.size()), fingerprint, sample),
                                                        {fingerprint, route, shapes.Size(), sample});
}

/// A candidate that repeats an earlier one mostly has points of its own until its collinear points are gone, and then
/// those of the candidate two branchings before it, whose path its second detour takes it back to. So a repeat shows
/// no sooner than that, when only the removal of its loops and this look-up are left to spare, and a test for it there
/// costs about as much as they do.
void RefuseRepeat(Router& router, int route)
{
    const PointSpan points = router.PointsOf(route);
    const double fingerprint = Fingerprint(points);
    // Such a candidate repeats none, and none repeats it.
    if (std::isnan(fingerprint)) return;
    const KeysNear keys{points, fingerprint};
    if (const int earlier = FindSameShape(router, points, fingerprint, keys)) {
        router.trace.Detail(" route ", route, " identical to the previous route ", earlier, " removed");
        router.trace.Detail(" route already created ");
        router.candidates[route]._AutoRouteStatus = Verdict::Refused;
    }
    Remember(router, route, fingerprint, keys);
}

} // namespace

void RememberShape(Router& router, int route)
{
    Remember(router, route, Fingerprint(router.PointsOf(route)));
}

void ResampleShape(Router& router, int route)
{
    int& entry = router.candidates[route].shapeEntry;
    if (entry < 0) return;
    auto& shapes = router.candidatesByShape;
    const ShapeKey key = shapes[entry].key;
    const Point sample = SampleOf(router.PointsOf(route), static_cast<std::size_t>(key.pointCount));
    const int sampleBand = SampleBandOf(SumOf(sample));
    // A sample that coincides with nothing may lie in any band.
    if (sampleBand == key.sampleBand || std::isnan(SumOf(sample))) {
        shapes.ValueAt(entry).sample = sample;
        return;
    }
    // The entry moves to the band of its new sample, and the one that it leaves coincides with nothing.
    ShapeEntry moved = shapes[entry].value;
    moved.sample = sample;
    shapes.ValueAt(entry).sample = kNoSample;
    entry = shapes.Insert({key.pointCount, sampleBand, key.band}, moved);
}

Status AutoComputeAllSegments(Router& router)
{
    const Tracer& trace = router.trace;
    const int route = router.candidates.Size();
    trace.Enter(kOperations, "AutoComputeAllSegments route ", route);
    if (trace.Dumps()) DumpDefinition(router, route);

    Candidate& candidate = router.candidates[route];
    candidate._AutoRouteFirstPt = router.NextRoutePoint();
    const FreshLegs legs = AppendLegs(router, route, router._AutoRoutePoints);
    candidate._AutoRouteNbPt = router.NextRoutePoint() - candidate._AutoRouteFirstPt;

    const Status status = AutoOptimizeRoute(router, route, legs);
    if (status == Status::Computed) RefuseRepeat(router, route);
    if (trace.Dumps())
        trace.Dump(kOperations, router.PointsOf(route), " ******* DUMP ROUTE ", route,
                   " AFTER ComputeAllSegments ********");
    return trace.LeaveWith(status, kOperations, "AutoComputeAllSegments");
}

} // namespace routing
