/*
 * Flattens a sheet's features into one list of numbers and one of route points, and checks them.
 * The `Snapshot` constructor fills both lists in feature order, and `CheckRestored` compares two
 * snapshots entry by entry, so that order matters. `CheckStoredData` and `CheckRoutes` also ask
 * the live model for connections and route ends, so they need a snapshot of the sheet's present
 * state. Each check stops at its first failure, which `Fail` throws as a `Violation`.
 */
#include "Invariants.h"

#include "ZemIOrvRouteAccess.h"
#include "ZemOrvRoutingToolbox.h"
#include "support/Routes.h"

#include <bit>

static std::ostream& operator<<(std::ostream& out, const Snapshot::Value& value)
{
    return out << ZemISpecObject_var{value.feature} << ' ' << value.attribute.GetText() << " = " << value.number;
}

namespace {

// Labels the entry that `AppendValues` adds for the father, which is read with `GetFather` and not
// through an attribute key.
const ZemAttributeName kFather{"(father)"};
const ZemAttributeName kConnections{"connectedComponents"};

template <class... Words>
[[noreturn]] void Fail(const Words&... words)
{
    std::ostringstream message;
    // 17 significant digits tell any two doubles apart, so two values that differ never print
    // alike in a message.
    message.precision(17);
    ((message << words << ' '), ...);
    throw Violation{message.str()};
}

/// A link to a deleted feature gives a number that is not finite.
double NumberOf(const ZemISpecObject_var& linked)
{
    // A null link gives NAN as well, and `CheckStoredData` finds both with `std::isfinite`.
    return linked && !linked->IsDeleted() ? linked->GetNumber() : NAN;
}

// Positions count from 1, and matter only for numbers and links. Hashes and addresses can only be
// compared within one process.
double NumberAt(const ZemISpecAttrKey& key, ZemAttributeType type, int position)
{
    using enum ZemAttributeType;
    if (type == String) return static_cast<double>(std::hash<std::string>{}(key.GetString()));
    if (type == Object) return static_cast<double>(reinterpret_cast<std::uintptr_t>(key.GetObject().GetImpl()));
    if (type == Integer || type == Real || type == IntegerList || type == RealList) return key.GetReal(position);
    return NumberOf(key.GetLink(position));
}

void AppendValues(const ZemISpecObject_var& feature, std::vector<Snapshot::Value>& values)
{
    const ZemISpecObject_var father = feature->GetFather();
    // Having no father is allowed and gives 0, while a deleted father gives NAN and fails the
    // check.
    values.push_back({feature.Get(), kFather, father ? NumberOf(father) : 0});
    for (const auto& [name, type] : feature->ListAttributes()) {
        const ZemISpecAttrKey key = feature->GetAttrKey(name);
        // A list of three entries gives three values under the same name, and an empty list gives
        // none.
        for (int position = 1, size = key.Size(); position <= size; ++position)
            values.push_back({feature.Get(), name, NumberAt(key, type, position)});
    }
}

void CheckConnections(const ZemISpecObject_var& feature)
{
    const ZemListValZemBaseUnknown_var others = feature->GetAttrKey(kConnections).GetLinks();
    for (const ZemBaseUnknown_var& other : others) {
        // Connections `[B, C, B]` fail here, because B counts twice.
        if (std::ranges::count(others, other) > 1) Fail(feature, "is connected twice to", other);
        if (!ZemISpecAttrKey{other, kConnections}.GetLinks().Contains(feature))
            Fail(feature, "is connected to", other, "but not the other way round");
    }
}

/// Way-point routes compute in floats.
bool Coincide(const Point& a, const Point& b)
{
    // The tolerance grows with the distance of `a` from the origin: 1e-6 at (0, 0), and about 5e-4
    // at (300, 400), whose norm is 500.
    return a.DistanceTo(b) <= 1e-6 * (1 + a.AsVector().Norm());
}

/// A way-point route keeps its shape for as long as that fits, so only its ends follow from the stored data.
Points RestorablePoints(const Snapshot::Polyline& polyline)
{
    const auto& [route, points] = polyline;
    if (DescriptionOf(route)->GetVisuMode() != OrvVisuMode::WayPoints || points.IsEmpty()) return points;
    return {points.First(), points.Last()};
}

} // namespace

Snapshot::Snapshot(const Sheet& sheet) : features{sheet.document->ListFeatures()}
{
    for (const ZemISpecObject_var& feature : features) {
        AppendValues(feature, values);
        // A route without a father keeps its values but gets no polyline, so `CheckRoutes` passes
        // over it.
        if (ZemIOrvRoute_var{feature} && feature->GetFather()) polylines.push_back({feature, PointsOf(feature)});
    }
}

// This is the 64-bit FNV-1a hash, fed with the low byte of each word first. As it works on bits,
// 0.0 and -0.0 give different digests.
std::uint64_t Snapshot::DigestOfPolylines() const
{
    constexpr std::uint64_t kOffset = 0xcbf29ce484222325;
    constexpr std::uint64_t kPrime = 0x100000001b3;
    std::uint64_t digest = kOffset;
    const auto mix = [&](std::uint64_t word) {
        for (int byte = 0; byte < 8; ++byte, word >>= 8) digest = (digest ^ (word & 0xff)) * kPrime;
    };
    for (const Polyline& polyline : polylines) {
        // The size separates the polylines: without it, two points followed by three would mix the
        // same words as three followed by two.
        mix(static_cast<std::uint64_t>(polyline.points.Size()));
        for (const Point& point : polyline.points) {
            mix(std::bit_cast<std::uint64_t>(point.x));
            mix(std::bit_cast<std::uint64_t>(point.y));
        }
    }
    return digest;
}

void CheckStoredData(const Snapshot& snapshot)
{
    // Values go first, so that a link to nothing is reported before `CheckConnections` reads the
    // features at the other end.
    for (const Snapshot::Value& value : snapshot.values)
        if (!std::isfinite(value.number)) Fail("not finite, or a link to nothing:", value);
    for (const ZemISpecObject_var& feature : snapshot.features) CheckConnections(feature);
}

void CheckRoutes(const Snapshot& snapshot)
{
    for (const auto& [route, points] : snapshot.polylines) {
        Point start, end;
        if (FAILED(ZemOrvRoutingToolbox::RetrieveRouteStartPosition(route, start)) ||
            FAILED(ZemOrvRoutingToolbox::RetrieveRouteEndPosition(route, end)))
            Fail(route, "has lost an end");
        if (!std::ranges::all_of(points, [](const Point& point) { return IsFinite(point); }))
            Fail(route, "is not finite:", points);
        // The size is tested first, so that `First` and `Last` are only asked of a polyline that
        // has both ends.
        if (points.Size() < 2 || !Coincide(points.First(), start) || !Coincide(points.Last(), end))
            Fail(route, "has its ends at", start, end, "but runs along", points);
    }
}

void CheckRestored(const Snapshot& restored, const Snapshot& original)
{
    const auto [found, expected] = std::ranges::mismatch(restored.values, original.values);
    // `mismatch` stops at the end of the shorter list, so the sizes must agree before `expected`
    // may be read.
    if (restored.values.size() != original.values.size()) Fail("the amount of stored data is not restored");
    if (found != restored.values.end()) Fail("restored", *found, "in place of", *expected);

    // Equal values mean the same features with the same fathers in the same order, so one index
    // fits both lists of polylines.
    for (std::size_t i = 0; i < restored.polylines.size(); ++i) {
        const Points points = RestorablePoints(restored.polylines[i]);
        const Points former = RestorablePoints(original.polylines[i]);
        if (!std::ranges::equal(points, former, Coincide))
            Fail(restored.polylines[i].route, "is restored to", points, "in place of", former);
    }
}
