#include "services/GapRecord.h"

#include "ZemIModelEvents.h"
#include "ZemIOrvRouteIntersections.h"
#include "ZemOrvChecks.h"
#include "services/GapCutting.h"
#include "services/Polylines.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace {

using Gaps = std::vector<OrvGapIntersection>;

/// What one evaluation of a view saw and gave.
struct Snapshot {
    GapSettings settings;
    gaps::Cutters routes; ///< Those that could be read.
    gaps::Cutters symbols;
    gaps::Cutters texts;
    std::vector<Gaps> gaps; ///< Of each route of `routes`, by its position less 1.
};

/// A snapshot stays with its view while the view lives; the lifeline tells, without keeping the view alive.
struct Record {
    std::shared_ptr<ZemBaseUnknown* const> lifeline;
    std::unique_ptr<Snapshot> snapshot;
};

std::vector<Record>& Records()
{
    static std::vector<Record> records;
    return records;
}

/// Forgets the snapshots of views that are gone, and hands over that of `root`, if any.
std::unique_ptr<Snapshot> TakeSnapshotOf(const ZemBaseUnknown_var& root)
{
    std::unique_ptr<Snapshot> taken;
    std::erase_if(Records(), [&](Record& record) {
        if (*record.lifeline == root->GetImpl()) taken = std::move(record.snapshot);
        return !*record.lifeline || !record.snapshot;
    });
    return taken;
}

void KeepSnapshotOf(const ZemBaseUnknown_var& root, std::unique_ptr<Snapshot> snapshot)
{
    Records().push_back({root->GetLifeline(), std::move(snapshot)});
}

Gaps StoredGapsOf(const ZemIOrvRouteIntersections_var& route)
{
    Gaps stored(std::max(route->GetNumberOfGaps(), 0));
    for (std::size_t gap = 0; gap < stored.size(); ++gap) stored[gap] = route->GetGap(static_cast<int>(gap) + 1);
    return stored;
}

HRESULT Tell(const ZemBaseUnknown_var& route)
{
    ORV_CHECK_HANDLE(ZemDispatch(ZemModify{route}), E_UNEXPECTED);
    return S_OK;
}

/// Cuts the gaps of the route at `position`.
Gaps CutGapsAt(Snapshot& now, int position)
{
    const GapSettings& settings = now.settings;
    return gaps::CutGaps(now.routes.ObjectAt(position), now.routes.PointsAt(position), now.routes, now.symbols,
                         now.texts, settings.withRoutes, settings.spacing, settings.priority);
}

/// Every route loses its gaps and gets new ones, and is told.
HRESULT EvaluateInFull(const ZemListValZemBaseUnknown_var& routes, Snapshot& now)
{
    for (const ZemIOrvRouteIntersections_var route : routes) route->RemoveAllGaps();
    HRESULT stored = S_OK;
    now.gaps.resize(now.routes.Size());
    for (int position = 1; position <= now.routes.Size() && SUCCEEDED(stored); ++position) {
        now.gaps[position - 1] = CutGapsAt(now, position);
        stored = gaps::StoreGaps(now.routes.ObjectAt(position), now.gaps[position - 1]);
    }
    // The former gaps are gone even when the gaps could not all be stored.
    for (const ZemBaseUnknown_var& route : routes) ORV_PASS_FAILURE(Tell(route));
    ORV_CHECK_CALL(stored, E_UNEXPECTED);
    return S_OK;
}

/// Where each object of one evaluation lies in the other, and what changed between them.
class Comparison {
public:
    /// Null when the objects of `before` that are still there lie in another order now, or an object is listed
    /// twice: the order in which a route meets what cuts it can change its gaps.
    static std::optional<Comparison> Of(const gaps::Cutters& before, gaps::Cutters& now, bool withRooms)
    {
        Comparison comparison;
        std::unordered_map<const ZemBaseUnknown*, int> positionsBefore;
        for (int position = 1; position <= before.Size(); ++position)
            if (!positionsBefore.emplace(before.ObjectAt(position)->GetImpl(), position).second) return std::nullopt;

        std::vector<bool> kept(before.Size() + 1);
        int lastKept = 0;
        comparison._before.assign(now.Size() + 1, 0);
        for (int position = 1; position <= now.Size(); ++position) {
            const auto found = positionsBefore.find(now.ObjectAt(position)->GetImpl());
            if (found == positionsBefore.end()) {
                comparison.Changed(now.BoxAt(position));
                continue;
            }
            const int positionBefore = found->second;
            if (positionBefore <= lastKept) return std::nullopt;
            lastKept = positionBefore;
            kept[positionBefore] = true;
            comparison._before[position] = positionBefore;
            if (!IsSame(before, positionBefore, now, position, withRooms)) {
                comparison.Changed(before.BoxAt(positionBefore));
                comparison.Changed(now.BoxAt(position));
                comparison._before[position] = 0;
            }
        }
        for (int position = 1; position <= before.Size(); ++position)
            if (!kept[position]) comparison.Changed(before.BoxAt(position));
        return comparison;
    }

    /// The position that the object at `position` had before, if it is the same as it was; 0 otherwise.
    int UnchangedBefore(int position) const { return _before[position]; }

    /// Where the objects that appeared, went or changed lie, before and now.
    const std::vector<ZemMathBox2D>& ChangedBoxes() const { return _changed; }

private:
    /// A room that was never asked for has cut nothing, and is asked for again when it is needed.
    static bool IsSame(const gaps::Cutters& before, int positionBefore, gaps::Cutters& now, int position,
                       bool withRooms)
    {
        if (!std::ranges::equal(before.PointsAt(positionBefore), now.PointsAt(position))) return false;
        const std::optional<gaps::LineRoom>& roomBefore = before.KnownLineRoomAt(positionBefore);
        return !withRooms || !roomBefore || *roomBefore == now.LineRoomAt(position);
    }

    void Changed(const ZemMathBox2D& box)
    {
        if (!box.IsEmpty()) _changed.push_back(box);
    }

    std::vector<int> _before;
    std::vector<ZemMathBox2D> _changed;
};

/// Polylines whose boxes come this close may cross, whatever the rounding of the boxes themselves.
constexpr double kNear = 2 * Crossings::kReach;

/// The positions of the routes that come near what changed.
void CollectRoutesNear(const Comparison& comparison, gaps::Cutters& routes, std::vector<int>& found)
{
    for (const ZemMathBox2D& box : comparison.ChangedBoxes()) routes.CollectOverlapping(box.Grown(kNear), found);
}

/// Cuts again only the routes whose path or stored gaps changed, or that come near what changed; null when the
/// snapshot cannot vouch for the others.
std::optional<HRESULT> EvaluateChanges(const ZemListValZemBaseUnknown_var& routes, Snapshot& before, Snapshot& now)
{
    const auto ofRoutes = Comparison::Of(before.routes, now.routes, now.settings.withRoutes);
    const auto ofSymbols = Comparison::Of(before.symbols, now.symbols, true);
    const auto ofTexts = Comparison::Of(before.texts, now.texts, false);
    if (!ofRoutes || !ofSymbols || !ofTexts) return std::nullopt;

    std::vector<int> affected;
    if (now.settings.withRoutes) CollectRoutesNear(*ofRoutes, now.routes, affected);
    CollectRoutesNear(*ofSymbols, now.routes, affected);
    CollectRoutesNear(*ofTexts, now.routes, affected);

    // A route keeps the gaps of the last evaluation when its path, its stored gaps and all near it are unchanged.
    now.gaps.resize(now.routes.Size());
    std::vector<bool> isAffected(now.routes.Size() + 1);
    for (const int position : affected) isAffected[position] = true;
    int position = 1;
    for (const ZemIOrvRouteIntersections_var route : routes) {
        const bool isReadable = position <= now.routes.Size() && now.routes.ObjectAt(position) == route;
        const Gaps stored = StoredGapsOf(route);
        if (!isReadable) {
            // It takes part in nothing, and has no gaps.
            if (!stored.empty()) {
                route->RemoveAllGaps();
                ORV_PASS_FAILURE(Tell(route));
            }
            continue;
        }
        const int positionBefore = ofRoutes->UnchangedBefore(position);
        Gaps& gaps = now.gaps[position - 1];
        if (positionBefore && !isAffected[position] && stored == before.gaps[positionBefore - 1]) {
            gaps = stored;
        } else {
            gaps = CutGapsAt(now, position);
            if (gaps != stored) {
                route->RemoveAllGaps();
                const HRESULT result = gaps::StoreGaps(route, gaps);
                ORV_PASS_FAILURE(Tell(route));
                ORV_CHECK_CALL(result, E_UNEXPECTED);
            }
        }
        ++position;
    }
    return S_OK;
}

} // namespace

HRESULT EvaluateGapsOfView(const ZemBaseUnknown_var& root, const ZemListValZemBaseUnknown_var& routes,
                           const ZemListValZemBaseUnknown_var& symbols, const ZemListValZemBaseUnknown_var& annotations,
                           const GapSettings& settings)
{
    std::unique_ptr<Snapshot> before = TakeSnapshotOf(root);
    for (const ZemIOrvRouteIntersections_var route : routes) ORV_CHECK_HANDLE(route, E_UNEXPECTED);

    auto now = std::make_unique<Snapshot>();
    now->settings = settings;
    now->routes = gaps::CollectRoutes(routes);
    if (FAILED(gaps::CollectOutlines(annotations, symbols, settings.withSymbols ? &now->symbols : nullptr,
                                     settings.withTexts ? &now->texts : nullptr))) {
        for (const ZemIOrvRouteIntersections_var route : routes) route->RemoveAllGaps();
        for (const ZemBaseUnknown_var& route : routes) ORV_PASS_FAILURE(Tell(route));
        ORV_CHECK(false, E_UNEXPECTED);
    }

    std::optional<HRESULT> result;
    if (before && before->settings == settings) result = EvaluateChanges(routes, *before, *now);
    if (!result) result = EvaluateInFull(routes, *now);
    if (SUCCEEDED(*result)) KeepSnapshotOf(root, std::move(now));
    return *result;
}
