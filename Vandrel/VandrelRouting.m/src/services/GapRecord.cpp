#include "services/GapRecord.h"

#include "ZemIContainer.h"
#include "ZemIModelEvents.h"
#include "ZemIOrvPort.h"
#include "ZemIOrvRouteIntersections.h"
#include "ZemIOrvSymbolAccess.h"
#include "ZemOrvChecks.h"
#include "services/GapCutting.h"
#include "services/Polylines.h"
#include "support/Views.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace {

using Gaps = std::vector<OrvGapIntersection>;
using gaps::Objects;

/// What one evaluation of a view saw and gave.
struct Snapshot {
    GapSettings settings;
    gaps::Cutters routes; ///< Those that could be read.
    gaps::Cutters symbols;
    gaps::Cutters texts;
    std::vector<Gaps> gaps; ///< Of each route of `routes`, by its position less 1.

    // What tells, in the next evaluation, what has changed since. Kept only when every route could be read and every
    // symbol is one, each once, so that positions in the lists are positions among the cutters.
    Objects routeList, symbolList, annotationList;
    double scale = 1;
    bool prepared = false;
    std::uint64_t changeCount = 0; ///< Of the document, once the gaps were stored.
    std::unordered_map<const ZemBaseUnknown*, int> routeAt, symbolAt, annotationAt; ///< Positions in the lists.
    std::vector<int> firstTextOf; ///< Of each symbol, and then the end, as positions among the texts.
    /// The symbols whose place follows that of a route or symbol, as symbols on a route do: by the nearest one.
    std::unordered_map<const ZemBaseUnknown*, std::vector<int>> symbolsBelow;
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
std::optional<HRESULT> EvaluateChanges(const ZemListValZemBaseUnknown_var& routes, Snapshot& before, Snapshot& now,
                                       const std::vector<bool>& vouched = {})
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
        const int positionBefore = isReadable ? ofRoutes->UnchangedBefore(position) : 0;
        // The document vouches for the gaps of a route that it does not name: they are those that were stored.
        const bool isVouched = positionBefore && position < std::ssize(vouched) && vouched[position];
        const Gaps stored = isVouched ? before.gaps[positionBefore - 1] : StoredGapsOf(route);
        if (!isReadable) {
            // It takes part in nothing, and has no gaps.
            if (!stored.empty()) {
                route->RemoveAllGaps();
                ORV_PASS_FAILURE(Tell(route));
            }
            continue;
        }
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

bool AreSame(const Objects& these, const Objects& those)
{
    if (these.Size() != those.Size()) return false;
    for (int position = 1; position <= these.Size(); ++position)
        if (these[position] != those[position]) return false;
    return true;
}

template <class List>
bool MapPositions(const List& list, std::unordered_map<const ZemBaseUnknown*, int>& positions)
{
    positions.reserve(list.Size());
    for (int position = 1; position <= list.Size(); ++position)
        if (!positions.emplace(list[position]->GetImpl(), position).second) return false;
    return true;
}

ZemIContainer_var DocumentOf(const ZemBaseUnknown_var& root)
{
    const ZemISpecObject_var feature = root;
    return feature ? feature->GetFeatContainer() : nullptr;
}

/// Readies a snapshot of the whole view for the next evaluation; false when it cannot tell what will have changed
/// then. `textCounts` has the number of texts of each symbol that could be read.
bool PrepareForChanges(const ZemBaseUnknown_var& root, const Objects& routes, const Objects& symbols,
                       const Objects& annotations, const std::vector<int>& textCounts, Snapshot& now)
{
    if (now.routes.Size() != routes.Size() || std::ssize(textCounts) != symbols.Size() || !DocumentOf(root))
        return false;
    if (!MapPositions(routes, now.routeAt) || !MapPositions(symbols, now.symbolAt) ||
        !MapPositions(annotations, now.annotationAt))
        return false;
    now.routeList = routes;
    now.symbolList = symbols;
    now.annotationList = annotations;
    now.scale = ScaleOfView(root);

    if (now.settings.withTexts) {
        now.firstTextOf.push_back(annotations.Size() + 1);
        for (const int count : textCounts) now.firstTextOf.push_back(now.firstTextOf.back() + count);
        if (now.firstTextOf.back() != now.texts.Size() + 1) return false;
    }
    for (int position = 1; position <= symbols.Size(); ++position) {
        const ZemISpecObject_var symbol = symbols[position];
        if (!symbol) return false;
        for (ZemISpecObject_var above = symbol->GetFather(); above && above != root; above = above->GetFather())
            if (now.routeAt.contains(above->GetImpl()) || now.symbolAt.contains(above->GetImpl())) {
                now.symbolsBelow[above->GetImpl()].push_back(position);
                break;
            }
    }
    return true;
}

/// What an edit changed, by positions in the lists.
struct Changes {
    std::vector<bool> routes, symbols, annotations;
};

/// Tells, from the features that the document says have changed, which routes, symbols and annotations may read
/// otherwise now; null for a change that the snapshot cannot place.
std::optional<Changes> PlaceChanges(const ZemBaseUnknown_var& root, const ZemBaseUnknown_var& gapManager,
                                    const std::vector<ZemISpecObject_var>& changed, const Snapshot& before,
                                    const std::unordered_set<const ZemBaseUnknown*>& newcomers = {})
{
    Changes changes{std::vector<bool>(before.routeList.Size() + 1), std::vector<bool>(before.symbolList.Size() + 1),
                    std::vector<bool>(before.annotationList.Size() + 1)};
    std::vector<const ZemBaseUnknown*> pending;
    const auto mark = [&](const std::unordered_map<const ZemBaseUnknown*, int>& at, std::vector<bool>& marks,
                          const ZemBaseUnknown* object) {
        const auto found = at.find(object);
        if (found == at.end()) return false;
        if (!marks[found->second]) pending.push_back(object);
        marks[found->second] = true;
        return true;
    };
    const auto markAny = [&](const ZemBaseUnknown* object) {
        const bool isRoute = mark(before.routeAt, changes.routes, object);
        const bool isSymbol = mark(before.symbolAt, changes.symbols, object);
        return mark(before.annotationAt, changes.annotations, object) || isRoute || isSymbol;
    };

    for (const ZemISpecObject_var& feature : changed) {
        // A feature that is gone was in a list that changed with it, and the lists tell whether it was one of these.
        if (feature->IsDeleted()) continue;
        bool isPlaced = false;
        bool isElsewhere = false;
        for (ZemISpecObject_var above = feature; above && above != root && !isElsewhere; above = above->GetFather()) {
            isPlaced = markAny(above->GetImpl()) || newcomers.contains(above->GetImpl()) || isPlaced;
            isElsewhere = !isPlaced && above->IsAKindOf("OrvViewRoot");
        }
        // Anything else may move what this view shows, as a group or a symbol reference does.
        if (!isPlaced && !isElsewhere && feature != root && feature != gapManager) return std::nullopt;
    }

    // What stands on a changed route or symbol moves with it, and a route follows the ports of its symbols.
    while (!pending.empty()) {
        const ZemBaseUnknown* object = pending.back();
        pending.pop_back();
        if (const auto below = before.symbolsBelow.find(object); below != before.symbolsBelow.end())
            for (const int position : below->second) markAny(before.symbolList[position]->GetImpl());
        const auto symbol = before.symbolAt.find(object);
        if (symbol == before.symbolAt.end()) continue;
        const ZemIOrvSymbolAccess_var access = before.symbolList[symbol->second];
        if (!access) return std::nullopt;
        for (const ZemIOrvPort_var port : access->GetPorts()) {
            Objects routesOfPort;
            if (!port || FAILED(port->GetConnectedRoutes(routesOfPort))) return std::nullopt;
            for (const ZemBaseUnknown_var& route : routesOfPort)
                if (route) mark(before.routeAt, changes.routes, route->GetImpl());
        }
    }
    return changes;
}

/// Reads again what changed into the snapshot, and gathers where it lay and lies. False when it cannot be read, or
/// no longer fits the snapshot, with the snapshot then unfit for use.
bool ReadChanges(const Changes& changes, Snapshot& snapshot, std::vector<ZemMathBox2D>& routeBoxes,
                 std::vector<ZemMathBox2D>& outlineBoxes, std::vector<bool>& ownChange)
{
    const auto update = [](gaps::Cutters& cutters, int position, const gaps::Points& points, bool withRoom,
                           std::vector<ZemMathBox2D>& boxes) {
        const ZemMathBox2D former = cutters.BoxAt(position);
        if (!std::ranges::equal(cutters.PointsAt(position), points)) {
            cutters.Replace(position, {points.begin(), points.end()});
        } else if (const std::optional<gaps::LineRoom> room = cutters.KnownLineRoomAt(position); withRoom && room) {
            cutters.ForgetLineRoom(position);
            if (cutters.LineRoomAt(position) == *room) return false;
        } else {
            return false;
        }
        boxes.push_back(former);
        boxes.push_back(cutters.BoxAt(position));
        return true;
    };

    for (int position = 1; position < std::ssize(changes.routes); ++position) {
        if (!changes.routes[position]) continue;
        gaps::Points points;
        if (FAILED(ReadPolyline(snapshot.routeList[position], points))) return false;
        ownChange[position] = update(snapshot.routes, position, points, snapshot.settings.withRoutes, routeBoxes);
    }
    const bool withSymbols = snapshot.settings.withSymbols;
    const bool withTexts = snapshot.settings.withTexts;
    for (int position = 1; position < std::ssize(changes.symbols); ++position) {
        if (!changes.symbols[position] || (!withSymbols && !withTexts)) continue;
        gaps::Points outline;
        std::vector<gaps::Outline> texts;
        if (FAILED(gaps::ReadOutlines(snapshot.symbolList[position], withSymbols ? &outline : nullptr,
                                      withTexts ? &texts : nullptr)))
            return false;
        if (withSymbols) update(snapshot.symbols, position, outline, true, outlineBoxes);
        if (!withTexts) continue;
        const int first = snapshot.firstTextOf[position - 1];
        if (std::ssize(texts) != snapshot.firstTextOf[position] - first) return false;
        for (int text = 0; text < std::ssize(texts); ++text) {
            if (texts[text].object != snapshot.texts.ObjectAt(first + text)) return false;
            update(snapshot.texts, first + text, texts[text].points, false, outlineBoxes);
        }
    }
    for (int position = 1; position < std::ssize(changes.annotations) && withTexts; ++position) {
        if (!changes.annotations[position]) continue;
        gaps::Points outline;
        if (FAILED(gaps::ReadOutline(snapshot.annotationList[position], outline))) return false;
        update(snapshot.texts, position, outline, false, outlineBoxes);
    }
    return true;
}

/// Cuts again the routes that changed or come near what changed, as the document tells since the snapshot was
/// made; null when it cannot tell, before anything is written.
std::optional<HRESULT> EvaluateJournaled(const ZemBaseUnknown_var& root, const ZemBaseUnknown_var& gapManager,
                                         const std::vector<ZemISpecObject_var>& changed, Snapshot& snapshot)
{
    const ZemIContainer_var document = DocumentOf(root);
    const std::optional<Changes> changes = PlaceChanges(root, gapManager, changed, snapshot);
    if (!changes) return std::nullopt;

    std::vector<ZemMathBox2D> routeBoxes;
    std::vector<ZemMathBox2D> outlineBoxes;
    std::vector<bool> toCut(snapshot.routes.Size() + 1);
    if (!ReadChanges(*changes, snapshot, routeBoxes, outlineBoxes, toCut)) return std::nullopt;

    std::vector<int> near;
    if (snapshot.settings.withRoutes)
        for (const ZemMathBox2D& box : routeBoxes) snapshot.routes.CollectOverlapping(box.Grown(kNear), near);
    for (const ZemMathBox2D& box : outlineBoxes) snapshot.routes.CollectOverlapping(box.Grown(kNear), near);
    for (const int position : near) toCut[position] = true;

    // The document vouches for the gaps of a route that has not changed: they are those that were stored.
    for (int position = 1; position <= snapshot.routes.Size(); ++position) {
        if (!changes->routes[position] && !toCut[position]) continue;
        const ZemIOrvRouteIntersections_var route = snapshot.routeList[position];
        Gaps& recorded = snapshot.gaps[position - 1];
        Gaps stored = changes->routes[position] ? StoredGapsOf(route) : recorded;
        Gaps cut = toCut[position] || stored != recorded ? CutGapsAt(snapshot, position) : stored;
        recorded = cut;
        if (cut == stored) continue;
        route->RemoveAllGaps();
        const HRESULT result = gaps::StoreGaps(route, cut);
        ORV_PASS_FAILURE(Tell(route));
        ORV_CHECK_CALL(result, E_UNEXPECTED);
    }
    snapshot.changeCount = document->GetChangeCount();
    return S_OK;
}

/// The routes, symbols and annotations that the view lists now and did not list then; what is below them is read
/// with them.
std::unordered_set<const ZemBaseUnknown*> NewcomersOf(const Snapshot& before,
                                                      std::initializer_list<const Objects*> lists)
{
    std::unordered_set<const ZemBaseUnknown*> newcomers;
    for (const Objects* list : lists)
        for (const ZemBaseUnknown_var& object : *list) {
            const ZemBaseUnknown* impl = object ? object->GetImpl() : nullptr;
            if (impl && !before.routeAt.contains(impl) && !before.symbolAt.contains(impl) &&
                !before.annotationAt.contains(impl))
                newcomers.insert(impl);
        }
    return newcomers;
}

/// What reading the whole view would give, made from the snapshot, with only what is new or changed read again.
/// `vouched` tells, by position, the routes that the document does not name. Null when something cannot be read.
std::unique_ptr<Snapshot> CarryOver(const Snapshot& before, const Changes& changes, const Objects& routes,
                                    const Objects& symbols, const Objects& annotations, std::vector<bool>& vouched,
                                    std::vector<int>& textCounts)
{
    const auto unchangedBefore = [](const std::unordered_map<const ZemBaseUnknown*, int>& at,
                                    const std::vector<bool>& marks, const ZemBaseUnknown_var& object) {
        const auto found = at.find(object->GetImpl());
        return found != at.end() && !marks[found->second] ? found->second : 0;
    };
    const auto carry = [](const gaps::Cutters& from, int position, gaps::Cutters& to) {
        to.Add(from.ObjectAt(position), from.PointsAt(position));
        to.KeepLineRoom(to.Size(), from.KnownLineRoomAt(position));
    };

    auto now = std::make_unique<Snapshot>();
    now->settings = before.settings;
    vouched.assign(1, false);
    for (const ZemBaseUnknown_var& route : routes) {
        if (const int positionBefore = unchangedBefore(before.routeAt, changes.routes, route)) {
            carry(before.routes, positionBefore, now->routes);
            vouched.push_back(true);
        } else if (gaps::Points points; SUCCEEDED(ReadPolyline(route, points))) {
            now->routes.Add(route, {points.begin(), points.end()});
            vouched.push_back(false);
        }
    }

    const bool withSymbols = before.settings.withSymbols;
    const bool withTexts = before.settings.withTexts;
    for (const ZemBaseUnknown_var& annotation : annotations) {
        if (!withTexts) break;
        if (const int positionBefore = unchangedBefore(before.annotationAt, changes.annotations, annotation)) {
            carry(before.texts, positionBefore, now->texts);
        } else if (gaps::Points outline; SUCCEEDED(gaps::ReadOutline(annotation, outline))) {
            now->texts.Add(annotation, {outline.begin(), outline.end()});
        } else {
            return nullptr;
        }
    }
    for (const ZemBaseUnknown_var& symbol : symbols) {
        if (const int positionBefore = unchangedBefore(before.symbolAt, changes.symbols, symbol)) {
            if (withSymbols) carry(before.symbols, positionBefore, now->symbols);
            const int firstText = withTexts ? before.firstTextOf[positionBefore - 1] : 0;
            const int endOfTexts = withTexts ? before.firstTextOf[positionBefore] : 0;
            for (int text = firstText; text < endOfTexts; ++text) carry(before.texts, text, now->texts);
            textCounts.push_back(endOfTexts - firstText);
            continue;
        }
        gaps::Points outline;
        std::vector<gaps::Outline> texts;
        if (!ZemIOrvSymbolAccess_var{symbol} ||
            FAILED(gaps::ReadOutlines(symbol, withSymbols ? &outline : nullptr, withTexts ? &texts : nullptr)))
            return nullptr;
        if (withSymbols) now->symbols.Add(symbol, {outline.begin(), outline.end()});
        for (const gaps::Outline& text : texts) now->texts.Add(text.object, {text.points.begin(), text.points.end()});
        textCounts.push_back(static_cast<int>(texts.size()));
    }
    return now;
}

/// The features that changed since the snapshot was made, when the document can tell and the snapshot still fits
/// the view's settings.
std::optional<std::vector<ZemISpecObject_var>> ChangesSince(const Snapshot& before, const ZemBaseUnknown_var& root,
                                                            const GapSettings& settings)
{
    if (!before.prepared || before.settings != settings || before.scale != ScaleOfView(root)) return std::nullopt;
    const ZemIContainer_var document = DocumentOf(root);
    std::vector<ZemISpecObject_var> changed;
    if (!document || !document->ListChangedSince(before.changeCount, changed)) return std::nullopt;
    return changed;
}

} // namespace

HRESULT EvaluateGapsOfView(const ZemBaseUnknown_var& root, const ZemBaseUnknown_var& gapManager,
                           const GapSettings& settings, const ContentsReader& readContents)
{
    std::unique_ptr<Snapshot> before = TakeSnapshotOf(root);
    const auto changed = before ? ChangesSince(*before, root, settings) : std::nullopt;
    // The lists of the view are its root's, and change only with it.
    const bool mayListOtherwise =
        !changed || std::ranges::any_of(*changed, [&](const ZemISpecObject_var& feature) { return feature == root; });
    Objects routes;
    Objects symbols;
    Objects annotations;
    const auto read = [&] {
        ORV_PASS_FAILURE(readContents(routes, symbols, annotations));
        for (const ZemIOrvRouteIntersections_var route : routes) ORV_CHECK_HANDLE(route, E_UNEXPECTED);
        return S_OK;
    };
    if (mayListOtherwise) ORV_PASS_FAILURE(read());

    const bool isListedAlike =
        changed && (!mayListOtherwise || (AreSame(before->routeList, routes) && AreSame(before->symbolList, symbols) &&
                                          AreSame(before->annotationList, annotations)));
    if (isListedAlike) {
        const std::optional<HRESULT> result = EvaluateJournaled(root, gapManager, *changed, *before);
        if (result && SUCCEEDED(*result)) KeepSnapshotOf(root, std::move(before));
        if (result) return *result;
        // It may have read part of the changes into the snapshot, which then no longer tells what changed.
        before.reset();
    }
    if (!mayListOtherwise) ORV_PASS_FAILURE(read());

    // What the document names is read again, and the rest carried over; without it, the whole view is read.
    std::unique_ptr<Snapshot> now;
    std::vector<bool> vouched;
    std::vector<int> textCounts;
    if (changed && !isListedAlike)
        if (const auto changes = PlaceChanges(root, gapManager, *changed, *before,
                                              NewcomersOf(*before, {&routes, &symbols, &annotations})))
            now = CarryOver(*before, *changes, routes, symbols, annotations, vouched, textCounts);
    if (!now) {
        vouched.clear();
        textCounts.clear();
        now = std::make_unique<Snapshot>();
        now->settings = settings;
        now->routes = gaps::CollectRoutes(routes);
        if (FAILED(gaps::CollectOutlines(annotations, symbols, settings.withSymbols ? &now->symbols : nullptr,
                                         settings.withTexts ? &now->texts : nullptr, &textCounts))) {
            for (const ZemIOrvRouteIntersections_var route : routes) route->RemoveAllGaps();
            for (const ZemBaseUnknown_var& route : routes) ORV_PASS_FAILURE(Tell(route));
            ORV_CHECK(false, E_UNEXPECTED);
        }
    }

    std::optional<HRESULT> result;
    if (before && before->settings == settings) result = EvaluateChanges(routes, *before, *now, vouched);
    if (!result) result = EvaluateInFull(routes, *now);
    if (FAILED(*result)) return *result;
    now->prepared = PrepareForChanges(root, routes, symbols, annotations, textCounts, *now);
    if (now->prepared) now->changeCount = DocumentOf(root)->GetChangeCount();
    KeepSnapshotOf(root, std::move(now));
    return S_OK;
}
