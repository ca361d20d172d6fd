#include "services/GapRecord.h"

#include "ZemIContainer.h"
#include "ZemIModelEvents.h"
#include "ZemIOrvPort.h"
#include "ZemIOrvRouteIntersections.h"
#include "ZemIOrvSymbolAccess.h"
#include "ZemOrvChecks.h"
#include "ZemScopedValue.h"
#include "building/SteadyMap.h"
#include "building/ViewContext.h"
#include "geometry/BoxIndex.h"
#include "services/GapCutting.h"
#include "services/Polylines.h"
#include "support/Features.h"
#include "support/Views.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <memory_resource>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace {

using Gaps = std::vector<OrvGapIntersection>;
using gaps::Objects;

/// Where each of thousands of objects is kept, in maps that grow with the view without laying out all that they hold
/// again within one evaluation.
using ObjectSlots = SteadyMap<const ZemBaseUnknown*, int>;
/// The entries of the symbols that each of some objects has.
using EntryLists = SteadyMap<const ZemBaseUnknown*, std::vector<int>>;

/// The slot of an object that the map holds.
int SlotOf(const ObjectSlots& at, const ZemBaseUnknown* object)
{
    const int* slot = at.Find(object);
    if (!slot) throw std::out_of_range{"not kept"};
    return *slot;
}

/// A symbol of a snapshot: the slots of its outline, if symbols cut, and of its texts, if texts do.
struct SymbolEntry {
    ZemBaseUnknown_var object;
    double rank = 0; ///< Rises with its place in the view's list.
    int outline = 0;
    std::vector<int> texts;
    std::vector<const ZemBaseUnknown*> readFromOthers; ///< What its outline reads that it does not hold.
    const ZemBaseUnknown* above = nullptr;             ///< The route or symbol whose place its place follows, if any.
    std::uint64_t arrival = 0;                         ///< Rises with each symbol that comes, whatever its entry.
    /// Its box in its own frame as its outline was last read in full, when that is the box of its representations.
    std::optional<ZemMathBox2D> ownBox;
    bool isKept = true;
};

/// What one evaluation of a view saw and gave. Routes, outlines and texts are kept by slot.
struct Snapshot {
    GapSettings settings;
    gaps::Cutters routes; ///< Those that could be read.
    gaps::Cutters symbols;
    gaps::Cutters texts; ///< Of the annotations, and then of the symbols.
    /// Of each route, by its slot less 1. Like the entries of symbols, they lie in blocks, which stay where they are as
    /// more come, so that no evaluation moves them all.
    std::deque<Gaps> gaps;

    // What tells, in the next evaluation, what has changed since. Kept only when every route could be read and every
    // symbol is one, each once.
    Objects routeList, symbolList, annotationList; ///< As the view lists them.
    double scale = 1;
    bool prepared = false;
    std::uint64_t changeCount = 0;     ///< Of the document, once the gaps were stored.
    ObjectSlots routeAt, annotationAt; ///< Their slots; 0 when texts do not cut.
    ObjectSlots symbolAt;              ///< Their entries, from 1.
    std::deque<SymbolEntry> symbolEntries;
    std::vector<int> removedEntries; ///< Since the last release of the places of what went.
    std::vector<int> freeEntries;    ///< Released, for symbols to come.
    std::uint64_t symbolsArrived = 0;
    /// The entries of the symbols whose place follows that of a route or symbol, as symbols on a route do: by the
    /// nearest one.
    EntryLists symbolsBelow;
    /// The entries of the symbols that have texts, by their ranks, so that a newcomer's texts find their neighbours.
    std::map<double, int> symbolsWithTexts;
    /// The entries of the symbols whose outlines read a feature that they do not hold, such as a representation of
    /// another one that they show: by that feature.
    EntryLists readersElsewhere;
};

/// Notes anew which symbols have texts, once all are ranked.
void NoteSymbolsWithTexts(Snapshot& snapshot)
{
    snapshot.symbolsWithTexts.clear();
    for (int index = 1; index <= std::ssize(snapshot.symbolEntries); ++index)
        if (const SymbolEntry& entry = snapshot.symbolEntries[index - 1]; entry.isKept && !entry.texts.empty())
            snapshot.symbolsWithTexts.emplace_hint(snapshot.symbolsWithTexts.end(), entry.rank, index);
}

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

/// The document's change count as the evaluation under way began to read the view, and whether those told of its
/// gaps have since edited the document. A snapshot then stands for the document as it was read, so that the next
/// evaluation sees their edits as changes.
struct Reading {
    std::uint64_t changeCount = 0;
    bool isEditedByThoseTold = false;
};

Reading*& ReadingUnderWay()
{
    static Reading* reading = nullptr;
    return reading;
}

ZemIContainer_var DocumentOf(const ZemBaseUnknown_var& root)
{
    const ZemISpecObject_var feature = root;
    return feature ? feature->GetFeatContainer() : nullptr;
}

/// What the snapshot of an evaluation that has stored its gaps follows from: all changes so far, but those of the
/// document when it was read if those told of the gaps have edited it meanwhile.
std::uint64_t ChangeCountOfSnapshot(const ZemIContainer_var& document)
{
    const Reading* reading = ReadingUnderWay();
    return reading && reading->isEditedByThoseTold ? reading->changeCount : document->GetChangeCount();
}

HRESULT Tell(const ZemBaseUnknown_var& route)
{
    const ZemIContainer_var document = DocumentOf(route);
    const std::uint64_t changeCount = document ? document->GetChangeCount() : 0;
    ORV_CHECK_HANDLE(ZemDispatch(ZemModify{route}), E_UNEXPECTED);
    if (Reading* reading = ReadingUnderWay(); reading && document && document->GetChangeCount() != changeCount)
        reading->isEditedByThoseTold = true;
    return S_OK;
}

/// The room that the maps of a snapshot of the whole view take for what it holds: as much again, so that the view
/// grows that much before they begin to bring what they hold over to larger tables.
constexpr int kGrowthRoom = 2;

/// Gives each route of a snapshot of the whole view the place of its gaps.
void MakeRoomForGaps(Snapshot& now)
{
    now.gaps.resize(static_cast<std::size_t>(now.routes.Size()));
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
    HRESULT stored = S_OK;
    MakeRoomForGaps(now);
    // Each route in one visit, since the gaps that one route has count for no other; those that cannot be read have
    // none.
    int position = 1;
    for (const ZemIOrvRouteIntersections_var route : routes) {
        route->RemoveAllGaps();
        if (position > now.routes.Size() || now.routes.ObjectAt(position) != route) continue;
        if (SUCCEEDED(stored)) {
            now.gaps[position - 1] = CutGapsAt(now, position);
            stored = gaps::StoreGaps(route, now.gaps[position - 1]);
        }
        ++position;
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
        std::pmr::monotonic_buffer_resource pool;
        std::pmr::unordered_map<const ZemBaseUnknown*, int> positionsBefore{&pool};
        positionsBefore.reserve(static_cast<std::size_t>(before.Size()));
        for (int position = 1; position <= before.Size(); ++position)
            if (before.IsKept(position) &&
                !positionsBefore.emplace(before.ObjectAt(position)->GetImpl(), position).second)
                return std::nullopt;

        std::vector<bool> kept(before.Size() + 1);
        double lastKept = -std::numeric_limits<double>::infinity();
        comparison._before.assign(now.Size() + 1, 0);
        for (int position = 1; position <= now.Size(); ++position) {
            const auto found = positionsBefore.find(now.ObjectAt(position)->GetImpl());
            if (found == positionsBefore.end()) {
                comparison.Changed(now.BoxAt(position));
                continue;
            }
            const int positionBefore = found->second;
            if (before.RankOf(positionBefore) <= lastKept) return std::nullopt;
            lastKept = before.RankOf(positionBefore);
            kept[positionBefore] = true;
            comparison._before[position] = positionBefore;
            if (!IsSame(before, positionBefore, now, position, withRooms)) {
                comparison.Changed(before.BoxAt(positionBefore));
                comparison.Changed(now.BoxAt(position));
                comparison._before[position] = 0;
            }
        }
        for (int position = 1; position <= before.Size(); ++position)
            if (before.IsKept(position) && !kept[position]) comparison.Changed(before.BoxAt(position));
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

/// Objects that may stand elsewhere in one of the view's lists, beyond an eighth of it, before the routes are better
/// cut again in full.
constexpr std::ptrdiff_t kFewMoved = 64;

/// Polylines whose boxes come this close may cross, whatever the rounding of the boxes themselves.
constexpr double kNear = 2 * Crossings::kReach;

/// Which of the routes at `positions` come near what the comparisons found changed, by position. When those routes
/// are fewer than the changes, as after a change of the view's scale, each looks for changes near it; otherwise each
/// change looks for the routes near it.
std::vector<bool> RoutesNear(std::span<const Comparison* const> comparisons, gaps::Cutters& routes,
                             std::span<const int> positions)
{
    std::vector<bool> isNear(static_cast<std::size_t>(routes.Size()) + 1);
    std::size_t changeCount = 0;
    for (const Comparison* comparison : comparisons) changeCount += comparison->ChangedBoxes().size();
    std::vector<int> found;
    if (positions.size() < changeCount) {
        geometry::BoxIndex changes; // Which change comes near does not count.
        for (const Comparison* comparison : comparisons)
            for (const ZemMathBox2D& box : comparison->ChangedBoxes()) changes.Add(0, box.Grown(kNear));
        for (const int position : positions) {
            found.clear();
            changes.CollectOverlapping(routes.BoxAt(position), found);
            isNear[position] = !found.empty();
        }
        return isNear;
    }
    for (const Comparison* comparison : comparisons)
        for (const ZemMathBox2D& box : comparison->ChangedBoxes()) routes.CollectOverlapping(box.Grown(kNear), found);
    for (const int position : found) isNear[position] = true;
    return isNear;
}

/// Which of the routes of the snapshot, by position, come near what changed, among those whose path is unchanged: a
/// route that keeps its path and comes near no change keeps the gaps of the last evaluation, if they are still stored.
std::vector<bool> AffectedRoutes(const Comparison& ofRoutes, const Comparison& ofSymbols, const Comparison& ofTexts,
                                 Snapshot& now)
{
    std::vector<int> unchanged;
    for (int position = 1; position <= now.routes.Size(); ++position)
        if (ofRoutes.UnchangedBefore(position)) unchanged.push_back(position);
    std::vector<const Comparison*> comparisons{&ofSymbols, &ofTexts};
    if (now.settings.withRoutes) comparisons.insert(comparisons.begin(), &ofRoutes);
    return RoutesNear(comparisons, now.routes, unchanged);
}

/// Stores new gaps on a route in place of its own, and tells of the change even when they could not all be stored.
HRESULT ReplaceGaps(const ZemIOrvRouteIntersections_var& route, const Gaps& gaps)
{
    route->RemoveAllGaps();
    const HRESULT result = gaps::StoreGaps(route, gaps);
    ORV_PASS_FAILURE(Tell(route));
    ORV_CHECK_CALL(result, E_UNEXPECTED);
    return S_OK;
}

/// Cuts again only the routes whose path or stored gaps changed, or that come near what changed; null when the
/// snapshot cannot vouch for the others.
std::optional<HRESULT> EvaluateChanges(const ZemListValZemBaseUnknown_var& routes, Snapshot& before, Snapshot& now)
{
    const auto ofRoutes = Comparison::Of(before.routes, now.routes, now.settings.withRoutes);
    const auto ofSymbols = Comparison::Of(before.symbols, now.symbols, true);
    const auto ofTexts = Comparison::Of(before.texts, now.texts, false);
    if (!ofRoutes || !ofSymbols || !ofTexts) return std::nullopt;

    const std::vector<bool> isAffected = AffectedRoutes(*ofRoutes, *ofSymbols, *ofTexts, now);
    MakeRoomForGaps(now);
    int position = 1;
    for (const ZemIOrvRouteIntersections_var route : routes) {
        const Gaps stored = StoredGapsOf(route);
        if (position > now.routes.Size() || now.routes.ObjectAt(position) != route) {
            // It takes part in nothing, and has no gaps.
            if (!stored.empty()) {
                route->RemoveAllGaps();
                ORV_PASS_FAILURE(Tell(route));
            }
            continue;
        }
        const int positionBefore = ofRoutes->UnchangedBefore(position);
        Gaps& gaps = now.gaps[position - 1];
        const bool keepsGaps = positionBefore && !isAffected[position] && stored == before.gaps[positionBefore - 1];
        gaps = keepsGaps ? stored : CutGapsAt(now, position);
        if (gaps != stored) ORV_PASS_FAILURE(ReplaceGaps(route, gaps));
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
bool MapPositions(const List& list, ObjectSlots& positions)
{
    positions.Reserve(static_cast<std::size_t>(kGrowthRoom * list.Size()));
    for (int position = 1; position <= list.Size(); ++position)
        if (!list[position] || !positions.Emplace(list[position]->GetImpl(), position)) return false;
    return true;
}

/// Notes the route or symbol, if any, whose place that of the symbol of `entry` follows.
bool NoteSymbolBelow(const ZemBaseUnknown_var& root, int entry, Snapshot& snapshot)
{
    const ZemISpecObject_var symbol = snapshot.symbolEntries[entry - 1].object;
    if (!symbol) return false;
    for (ZemISpecObject_var above = symbol->GetFather(); above && above != root; above = above->GetFather())
        if (snapshot.routeAt.Find(above->GetImpl()) || snapshot.symbolAt.Find(above->GetImpl())) {
            snapshot.symbolsBelow[above->GetImpl()].push_back(entry);
            snapshot.symbolEntries[entry - 1].above = above->GetImpl();
            break;
        }
    return true;
}

/// Takes `entry` out of the list of `key`, and the list out of `lists` once it is empty.
void Unlist(EntryLists& lists, const ZemBaseUnknown* key, int entry)
{
    std::vector<int>* list = lists.Find(key);
    if (!list) return;
    std::erase(*list, entry);
    if (list->empty()) lists.Erase(key);
}

/// Forgets what the outline of the symbol of `entry` reads that the symbol does not hold.
void ForgetReadFromOthers(int entry, Snapshot& snapshot)
{
    SymbolEntry& symbol = snapshot.symbolEntries[entry - 1];
    for (const ZemBaseUnknown* feature : symbol.readFromOthers) Unlist(snapshot.readersElsewhere, feature, entry);
    symbol.readFromOthers.clear();
}

/// Notes anew what the outline of the symbol of `entry` reads that the symbol does not hold. False when some of it
/// lies in another document, whose changes the journal of the symbol's document does not name: the next evaluation
/// then reads the view afresh.
bool NoteReadFromOthers(int entry, Snapshot& snapshot)
{
    ForgetReadFromOthers(entry, snapshot);
    SymbolEntry& symbol = snapshot.symbolEntries[entry - 1];
    bool isInDocument = true;
    for (const ZemBaseUnknown_var& feature : gaps::ReadFromOthers(symbol.object)) {
        symbol.readFromOthers.push_back(feature->GetImpl());
        snapshot.readersElsewhere[feature->GetImpl()].push_back(entry);
        isInDocument = isInDocument && DocumentOf(feature) == DocumentOf(symbol.object);
    }
    if (!isInDocument) snapshot.prepared = false;
    return isInDocument;
}

/// Readies a snapshot of the whole view, whose slots are the positions in its lists, for the next evaluation; false
/// when it cannot tell what will have changed then. `textCounts` has the number of texts of each symbol that could be
/// read. The snapshot takes over the lists when it is ready.
bool PrepareForChanges(const ZemBaseUnknown_var& root, Objects routes, Objects symbols, Objects annotations,
                       const std::vector<int>& textCounts, const std::vector<std::optional<ZemMathBox2D>>& ownBoxes,
                       Snapshot& now)
{
    if (now.routes.Size() != routes.Size() || std::ssize(textCounts) != symbols.Size() ||
        std::ssize(ownBoxes) != symbols.Size() || !DocumentOf(root))
        return false;
    if (!MapPositions(routes, now.routeAt) || !MapPositions(symbols, now.symbolAt) ||
        !MapPositions(annotations, now.annotationAt))
        return false;
    if (!now.settings.withTexts)
        now.annotationAt.ForEachKey([&](const ZemBaseUnknown* annotation) { *now.annotationAt.Find(annotation) = 0; });
    now.scale = ScaleOfView(root);

    int text = annotations.Size();
    for (int position = 1; position <= symbols.Size(); ++position) {
        SymbolEntry& entry = now.symbolEntries.emplace_back();
        entry.object = symbols[position];
        entry.arrival = ++now.symbolsArrived;
        entry.rank = position;
        entry.outline = now.settings.withSymbols ? position : 0;
        entry.ownBox = ownBoxes[position - 1];
        for (int count = 0; now.settings.withTexts && count < textCounts[position - 1]; ++count)
            entry.texts.push_back(++text);
    }
    if (now.settings.withTexts && text != now.texts.Size()) return false;
    // The texts of annotations rank below 0 and those of symbols above, so that a newcomer finds a rank in either.
    for (int slot = 1; now.settings.withTexts && slot <= annotations.Size(); ++slot)
        now.texts.SetRank(slot, slot - annotations.Size() - 1);
    bool isInDocument = true;
    for (int position = 1; position <= symbols.Size(); ++position) {
        if (!NoteSymbolBelow(root, position, now)) return false;
        isInDocument = NoteReadFromOthers(position, now) && isInDocument;
    }
    NoteSymbolsWithTexts(now);
    now.routeList = std::move(routes);
    now.symbolList = std::move(symbols);
    now.annotationList = std::move(annotations);
    return isInDocument;
}

/// Slots or entries, each marked once.
class Marks {
    /// Past this share of marks, reading all flags takes less than sorting the marks.
    static constexpr std::size_t kFewestFlagsPerMark = 8;

public:
    explicit Marks(std::size_t size) : _isMarked(size + 1) {}

    /// False when it was marked already.
    bool Mark(int at)
    {
        if (_isMarked[at]) return false;
        _isMarked[at] = true;
        _marked.push_back(at);
        return true;
    }
    /// Those that came after the marks were made count as marked.
    bool IsMarked(int at) const { return at >= std::ssize(_isMarked) || _isMarked[at]; }
    /// In rising order.
    std::vector<int> Marked() const
    {
        // When most are marked, as after a change that may have moved everything, the flags come in order already.
        if (_marked.size() * kFewestFlagsPerMark < _isMarked.size()) {
            std::vector<int> marked = _marked;
            std::ranges::sort(marked);
            return marked;
        }
        std::vector<int> marked;
        marked.reserve(_marked.size());
        for (int at = 1; at < std::ssize(_isMarked); ++at)
            if (_isMarked[at]) marked.push_back(at);
        return marked;
    }

private:
    std::vector<bool> _isMarked;
    std::vector<int> _marked;
};

/// What an edit changed: routes and annotations by slot, symbols by entry.
struct Changes {
    Marks routes, symbols, annotations;
    /// After a change that may have moved everything, the symbols that may also read otherwise in their own frames;
    /// the others moved at most.
    std::optional<Marks> changedWithin;

    /// Whether all that may have changed of the symbol of `entry` is where it stands.
    bool HasOnlyMoved(int entry) const { return changedWithin && !changedWithin->IsMarked(entry); }
};

/// Marks, among the slots of a snapshot, what may read otherwise now, and then what follows what was marked.
class ChangeMarks {
public:
    explicit ChangeMarks(const Snapshot& before)
        : changes{Marks{static_cast<std::size_t>(before.routes.Size())}, Marks{before.symbolEntries.size()},
                  Marks{static_cast<std::size_t>(before.texts.Size())}, std::nullopt},
          _before{before}
    {
    }

    /// Marks the object wherever the snapshot keeps it; false when it keeps it nowhere.
    bool MarkAny(const ZemBaseUnknown* object)
    {
        const bool isRoute = Mark(_before.routeAt, changes.routes, object);
        const bool isSymbol = Mark(_before.symbolAt, changes.symbols, object);
        return Mark(_before.annotationAt, changes.annotations, object) || isRoute || isSymbol;
    }

    /// Marks the symbols whose outlines read the feature though they do not hold it; false when there are none.
    bool MarkReadersOf(const ZemBaseUnknown* feature)
    {
        const std::vector<int>* readers = _before.readersElsewhere.Find(feature);
        if (!readers) return false;
        for (const int entry : *readers)
            if (_before.symbolEntries[entry - 1].isKept) MarkAny(_before.symbolEntries[entry - 1].object->GetImpl());
        return true;
    }

    /// Marks every route, symbol and annotation that the snapshot keeps, and so nothing is left to follow. The symbols
    /// marked until then are those that may read otherwise in their own frames.
    void MarkAll()
    {
        changes.changedWithin = changes.symbols;
        for (int slot = 1; slot <= _before.routes.Size(); ++slot)
            if (_before.routes.IsKept(slot)) changes.routes.Mark(slot);
        for (int entry = 1; entry <= std::ssize(_before.symbolEntries); ++entry)
            if (_before.symbolEntries[entry - 1].isKept) changes.symbols.Mark(entry);
        // The texts of symbols are read with them.
        _before.annotationAt.ForEachKey([&](const ZemBaseUnknown* annotation) {
            if (const int slot = SlotOf(_before.annotationAt, annotation)) changes.annotations.Mark(slot);
        });
        _pending.clear();
    }

    /// What stands on a changed route or symbol moves with it, and a route follows the ports of its symbols: marks
    /// them, and what follows them in turn. False when a symbol or a port cannot be read.
    bool MarkWhatFollows()
    {
        while (!_pending.empty()) {
            const ZemBaseUnknown* object = _pending.back();
            _pending.pop_back();
            if (const std::vector<int>* below = _before.symbolsBelow.Find(object))
                for (const int entry : *below)
                    if (_before.symbolEntries[entry - 1].isKept)
                        MarkAny(_before.symbolEntries[entry - 1].object->GetImpl());
            if (!MarkRoutesOfPorts(object)) return false;
        }
        return true;
    }

    Changes changes;

private:
    bool Mark(const ObjectSlots& at, Marks& marks, const ZemBaseUnknown* object)
    {
        const int* found = at.Find(object);
        if (!found) return false;
        if (*found != 0 && marks.Mark(*found)) _pending.push_back(object);
        return true;
    }

    /// Of a symbol; nothing to do for anything else.
    bool MarkRoutesOfPorts(const ZemBaseUnknown* object)
    {
        const int* symbol = _before.symbolAt.Find(object);
        if (!symbol) return true;
        const ZemIOrvSymbolAccess_var access = _before.symbolEntries[*symbol - 1].object;
        if (!access) return false;
        for (const ZemIOrvPort_var port : access->GetPorts()) {
            Objects routesOfPort;
            if (!port || FAILED(port->GetConnectedRoutes(routesOfPort))) return false;
            for (const ZemBaseUnknown_var& route : routesOfPort)
                if (route) Mark(_before.routeAt, changes.routes, route->GetImpl());
        }
        return true;
    }

    const Snapshot& _before;
    std::vector<const ZemBaseUnknown*> _pending; ///< Marked, and what follows them not yet.
};

/// Marks all that the snapshot keeps below the feature.
void MarkAllBelow(const ZemISpecObject_var& feature, ChangeMarks& marks)
{
    VisitAllBelow(feature, [&](const ZemISpecObject_var& below) { marks.MarkAny(below->GetImpl()); });
}

/// Whether `feature` holds the view's root, however high above it.
bool IsAbove(const ZemISpecObject_var& feature, const ZemBaseUnknown_var& root)
{
    for (ZemISpecObject_var above = FatherOf(root); above; above = above->GetFather())
        if (above == feature) return true;
    return false;
}

/// Marks what a feature that the document says has changed may move in the view; false for a change that the
/// snapshot cannot place.
bool MarkChangeOf(const ZemISpecObject_var& feature, const ZemBaseUnknown_var& root,
                  const ZemBaseUnknown_var& gapManager, const std::unordered_set<const ZemBaseUnknown*>& newcomers,
                  ChangeMarks& marks)
{
    // A feature that is gone was in a list that changed with it, and the lists tell whether it was one of these.
    if (feature->IsDeleted()) return true;
    // A group moves what it holds, and nothing else: each of them may read otherwise, with what stands on them or
    // ends on their ports. Those that joined or left it are named themselves.
    if (IsGroup(*feature.GetImpl())) {
        MarkAllBelow(feature, marks);
        return true;
    }
    bool isPlaced = false;
    bool isElsewhere = false;
    ZemISpecObject_var above = feature;
    for (; above && above != root && !isElsewhere; above = above->GetFather()) {
        const bool isKept = marks.MarkAny(above->GetImpl());
        const bool isRead = marks.MarkReadersOf(above->GetImpl());
        isPlaced = isKept || isRead || newcomers.contains(above->GetImpl()) || isPlaced;
        isElsewhere = !isPlaced && above->IsAKindOf("OrvViewRoot");
    }
    if (isPlaced || isElsewhere || feature == root || feature == gapManager) return true;
    // What else stands in this view, such as a shape drawn in it, moves only what it holds, as a group does.
    if (above == root) {
        MarkAllBelow(feature, marks);
        return true;
    }
    // What stands in no view, such as a symbol reference, is read only by the symbols that show it, and by all when
    // the view stands on it.
    return !IsAbove(feature, root);
}

/// Tells, from the features that the document says have changed, which routes, symbols and annotations may read
/// otherwise now: all that the snapshot keeps after a change that it cannot place, which may have moved any of them.
/// Null when a symbol or a port cannot be read.
std::optional<Changes> PlaceChanges(const ZemBaseUnknown_var& root, const ZemBaseUnknown_var& gapManager,
                                    const std::vector<ZemISpecObject_var>& changed, const Snapshot& before,
                                    const std::unordered_set<const ZemBaseUnknown*>& newcomers = {})
{
    ChangeMarks marks{before};
    // The other changes still tell, after one that cannot be placed, which symbols changed more than where they stand.
    bool isPlaced = true;
    for (const ZemISpecObject_var& feature : changed) {
        // All routes are read again then, and a route is not what a symbol reads.
        if (!isPlaced && before.routeAt.Find(feature.GetImpl())) continue;
        isPlaced = MarkChangeOf(feature, root, gapManager, newcomers, marks) && isPlaced;
    }
    if (!isPlaced) {
        marks.MarkAll();
        return std::move(marks.changes);
    }
    if (!marks.MarkWhatFollows()) return std::nullopt;
    return std::move(marks.changes);
}

/// Where what changed lay and lies, and which routes must be cut again for their own sake.
struct Moves {
    std::vector<ZemMathBox2D> routeBoxes;
    std::vector<ZemMathBox2D> outlineBoxes;
    std::vector<int> ownChanges;
    std::vector<int> cameRoutes; ///< Their slots.
    bool isReordered = false;    ///< Slots came or went, and are ranked again.
};

/// Slots or entries, from those that came first.
template <class ArrivalOf>
std::vector<int> InOrderOfArrival(std::vector<int> places, ArrivalOf arrivalOf)
{
    // No two have come at once, and those of a view read in full came in the order of their places.
    if (!std::ranges::is_sorted(places, {}, arrivalOf)) std::ranges::sort(places, {}, arrivalOf);
    return places;
}

/// Notes the box that a slot had and has, when it changed.
void Moved(const ZemMathBox2D& box, std::vector<ZemMathBox2D>& boxes)
{
    if (!box.IsEmpty()) boxes.push_back(box);
}

/// Gives a slot the points that it has now; false when they and its room are as they were.
bool Update(gaps::Cutters& cutters, int slot, const gaps::Points& points, bool withRoom,
            std::vector<ZemMathBox2D>& boxes)
{
    const ZemMathBox2D former = cutters.BoxAt(slot);
    if (!std::ranges::equal(cutters.PointsAt(slot), points)) {
        cutters.Replace(slot, {points.begin(), points.end()});
    } else if (const std::optional<gaps::LineRoom> room = cutters.KnownLineRoomAt(slot); withRoom && room) {
        cutters.ForgetLineRoom(slot);
        if (cutters.LineRoomAt(slot) == *room) return false;
    } else {
        return false;
    }
    Moved(former, boxes);
    Moved(cutters.BoxAt(slot), boxes);
    return true;
}

void RemoveSlot(gaps::Cutters& cutters, int slot, std::vector<ZemMathBox2D>& boxes)
{
    Moved(cutters.BoxAt(slot), boxes);
    cutters.Remove(slot);
}

int AddSlot(gaps::Cutters& cutters, const ZemBaseUnknown_var& object, const gaps::Points& points,
            std::vector<ZemMathBox2D>& boxes)
{
    const int slot = cutters.Add(object, {points.begin(), points.end()});
    Moved(cutters.BoxAt(slot), boxes);
    return slot;
}

/// Adds a route that came. It is cut, and the gaps that it has are read from it.
int AddRoute(const ZemBaseUnknown_var& route, const gaps::Points& points, Snapshot& snapshot, Moves& moves)
{
    const int slot = AddSlot(snapshot.routes, route, points, moves.routeBoxes);
    snapshot.routeAt.Emplace(route->GetImpl(), slot);
    // The gaps of a slot taken again were let go with the route that had it.
    snapshot.gaps.resize(static_cast<std::size_t>(snapshot.routes.Size()));
    moves.ownChanges.push_back(slot);
    moves.cameRoutes.push_back(slot);
    return slot;
}

/// Gives a symbol that came the entry of one that went, once released, or else a new one; its outline and texts are
/// left for the caller to read.
int AddEntry(const ZemBaseUnknown_var& symbol, Snapshot& snapshot)
{
    int index = static_cast<int>(snapshot.symbolEntries.size()) + 1;
    if (snapshot.freeEntries.empty()) {
        snapshot.symbolEntries.emplace_back();
    } else {
        index = snapshot.freeEntries.back();
        snapshot.freeEntries.pop_back();
        snapshot.symbolEntries[index - 1] = {};
    }
    SymbolEntry& entry = snapshot.symbolEntries[index - 1];
    entry.object = symbol;
    entry.arrival = ++snapshot.symbolsArrived;
    snapshot.symbolAt.Emplace(symbol->GetImpl(), index);
    return index;
}

/// Takes the symbol of `index` out of the snapshot, with its outline, its texts and all that notes it; its entry is
/// left empty until the places of what went are released.
void RemoveEntry(int index, Snapshot& snapshot, Moves& moves)
{
    SymbolEntry& entry = snapshot.symbolEntries[index - 1];
    snapshot.symbolAt.Erase(entry.object->GetImpl());
    if (const auto withTexts = snapshot.symbolsWithTexts.find(entry.rank);
        withTexts != snapshot.symbolsWithTexts.end() && withTexts->second == index)
        snapshot.symbolsWithTexts.erase(withTexts);
    if (entry.outline) RemoveSlot(snapshot.symbols, entry.outline, moves.outlineBoxes);
    for (const int slot : entry.texts) RemoveSlot(snapshot.texts, slot, moves.outlineBoxes);
    ForgetReadFromOthers(index, snapshot);
    if (entry.above) Unlist(snapshot.symbolsBelow, entry.above, index);
    entry = {};
    entry.isKept = false;
    snapshot.removedEntries.push_back(index);
}

/// Gives the entry of the symbol of `index` the outlines of the symbol and of its texts that were read; a newcomer's
/// texts are left for the caller to rank.
void TakeOutlines(Snapshot& snapshot, int index, const gaps::Points& outline, const std::vector<gaps::Outline>& texts,
                  Moves& moves, bool isNewcomer)
{
    SymbolEntry& entry = snapshot.symbolEntries[index - 1];
    const bool withSymbols = snapshot.settings.withSymbols;
    if (withSymbols && entry.outline)
        Update(snapshot.symbols, entry.outline, outline, true, moves.outlineBoxes);
    else if (withSymbols)
        entry.outline = AddSlot(snapshot.symbols, entry.object, outline, moves.outlineBoxes);

    const bool areSameTexts = std::ranges::equal(texts, entry.texts, [&](const gaps::Outline& text, int slot) {
        return text.object == snapshot.texts.ObjectAt(slot);
    });
    if (areSameTexts) {
        for (std::size_t text = 0; text < texts.size(); ++text)
            Update(snapshot.texts, entry.texts[text], texts[text].points, false, moves.outlineBoxes);
        return;
    }
    for (const int slot : entry.texts) RemoveSlot(snapshot.texts, slot, moves.outlineBoxes);
    entry.texts.clear();
    for (const gaps::Outline& text : texts)
        entry.texts.push_back(AddSlot(snapshot.texts, text.object, text.points, moves.outlineBoxes));
    moves.isReordered = moves.isReordered || !isNewcomer;
}

/// Reads the outlines of the symbol of `index`, and of its texts, into its entry, and notes what they read that it does
/// not hold; a newcomer's texts are left for the caller to rank. Where it stands is taken from the view's context,
/// when given and its routers know it. False when they cannot be read.
bool ReadSymbol(Snapshot& snapshot, int index, Moves& moves, bool isNewcomer = false, ViewContext* context = nullptr)
{
    SymbolEntry& entry = snapshot.symbolEntries[index - 1];
    NoteReadFromOthers(index, snapshot);
    gaps::Points outline;
    std::vector<gaps::Outline> texts;
    ZemMathTransformation2D toView;
    const bool isPlaced = context && context->FindPlacement(entry.object, toView);
    if (!ZemIOrvSymbolAccess_var{entry.object} ||
        FAILED(gaps::ReadOutlines(entry.object, snapshot.settings.withSymbols ? &outline : nullptr,
                                  snapshot.settings.withTexts ? &texts : nullptr, &entry.ownBox,
                                  isPlaced ? &toView : nullptr)))
        return false;
    TakeOutlines(snapshot, index, outline, texts, moves, isNewcomer);
    return true;
}

/// The same for a symbol that has only moved, of which only where it stands is read when its box in its own frame is
/// known: from the view's context, when its routers know it. What its outline reads elsewhere is as it was.
bool ReadMovedSymbol(Snapshot& snapshot, int index, Moves& moves, ViewContext* context)
{
    SymbolEntry& entry = snapshot.symbolEntries[index - 1];
    if (!entry.ownBox) return ReadSymbol(snapshot, index, moves, false, context);
    ZemMathTransformation2D toView;
    const bool isPlaced = context && context->FindPlacement(entry.object, toView);
    gaps::Points outline;
    std::vector<gaps::Outline> texts;
    if (!ZemIOrvSymbolAccess_var{entry.object} ||
        FAILED(gaps::ReadPlacedOutlines(entry.object, *entry.ownBox, isPlaced ? &toView : nullptr,
                                        snapshot.settings.withSymbols ? &outline : nullptr,
                                        snapshot.settings.withTexts ? &texts : nullptr)))
        return false;
    TakeOutlines(snapshot, index, outline, texts, moves, false);
    return true;
}

/// Reads again what changed into the snapshot. False when it cannot be read, with the snapshot then unfit for use.
bool ReadChanges(const Changes& changes, Snapshot& snapshot, Moves& moves, ViewContext* context)
{
    const auto routeArrival = [&](int slot) { return snapshot.routes.ArrivalOf(slot); };
    const auto symbolArrival = [&](int entry) { return snapshot.symbolEntries[entry - 1].arrival; };
    for (const int slot : InOrderOfArrival(changes.routes.Marked(), routeArrival)) {
        if (!snapshot.routes.IsKept(slot)) continue;
        gaps::Points points;
        if (FAILED(ReadPolyline(snapshot.routes.ObjectAt(slot), points))) return false;
        if (Update(snapshot.routes, slot, points, snapshot.settings.withRoutes, moves.routeBoxes))
            moves.ownChanges.push_back(slot);
    }
    for (const int entry : InOrderOfArrival(changes.symbols.Marked(), symbolArrival))
        if (snapshot.symbolEntries[entry - 1].isKept &&
            !(changes.HasOnlyMoved(entry) ? ReadMovedSymbol(snapshot, entry, moves, context)
                                          : ReadSymbol(snapshot, entry, moves, false, context)))
            return false;
    for (const int slot : changes.annotations.Marked()) {
        if (!snapshot.texts.IsKept(slot)) continue;
        gaps::Points outline;
        if (FAILED(gaps::ReadOutline(snapshot.texts.ObjectAt(slot), outline))) return false;
        Update(snapshot.texts, slot, outline, false, moves.outlineBoxes);
    }
    return true;
}

/// The lists of a view.
struct Contents {
    const Objects& routes;
    const Objects& symbols;
    const Objects& annotations;
};

/// Where each object of a list is kept: its slot or entry, 0 for one without a slot, or -1 for one that came.
struct ListScan {
    std::vector<int> at;
    std::vector<bool> isListed; ///< By slot or entry.
    bool isInOrder = true;
};

template <class RankOf>
ListScan Scan(const Objects& list, const ObjectSlots& at, std::size_t size, RankOf rankOf)
{
    ListScan scan{.at = {}, .isListed = std::vector<bool>(size + 1)};
    scan.at.reserve(list.Size());
    double last = -std::numeric_limits<double>::infinity();
    // Past these, what stands elsewhere is better cut again in full.
    const std::ptrdiff_t kMostMoved = kFewMoved + list.Size() / 8;
    std::unordered_set<const ZemBaseUnknown*> moved;
    std::unordered_set<const ZemBaseUnknown*> unplaced;
    for (const ZemBaseUnknown_var& object : list) {
        // A list may hold a null handle, which the whole view's reading reports.
        if (!object) {
            scan.isInOrder = false;
            scan.at.push_back(-1);
            continue;
        }
        const int* found = at.Find(object->GetImpl());
        scan.at.push_back(found ? *found : -1);
        // A document may list a newcomer twice, as it lists the members of a group that it lists twice; it would be
        // kept twice, and then lose the place that it still has when it is listed once again.
        if (scan.at.back() <= 0) {
            if (!unplaced.insert(object->GetImpl()).second) scan.isInOrder = false;
            continue;
        }
        // One that stands before an object that it stood after has gone, and comes where it stands now, as long as
        // such objects are few. An object listed twice cannot be placed.
        if (rankOf(*found) <= last) {
            scan.at.back() = -1;
            scan.isInOrder = scan.isInOrder && !scan.isListed[*found] && moved.insert(object->GetImpl()).second &&
                             std::ssize(moved) <= kMostMoved;
            continue;
        }
        if (scan.isListed[*found] || moved.contains(object->GetImpl())) scan.isInOrder = false;
        last = rankOf(*found);
        scan.isListed[*found] = true;
    }
    return scan;
}

/// The three lists of a view, each scanned against a snapshot.
struct Scans {
    ListScan routes, symbols, annotations;

    bool IsInOrder() const { return routes.isInOrder && symbols.isInOrder && annotations.isInOrder; }
};

Scans ScanLists(const Contents& listed, const Snapshot& snapshot)
{
    return {Scan(listed.routes, snapshot.routeAt, snapshot.routes.Size(),
                 [&](int slot) { return snapshot.routes.RankOf(slot); }),
            Scan(listed.symbols, snapshot.symbolAt, snapshot.symbolEntries.size(),
                 [&](int entry) { return snapshot.symbolEntries[entry - 1].rank; }),
            Scan(listed.annotations, snapshot.annotationAt, snapshot.texts.Size(),
                 [&](int slot) { return snapshot.texts.RankOf(slot); })};
}

/// The routes, symbols and annotations that the view lists now and did not list then; what is below them is read
/// with them.
std::unordered_set<const ZemBaseUnknown*> NewcomersOf(const Contents& listed, const Scans& scans)
{
    std::unordered_set<const ZemBaseUnknown*> newcomers;
    for (const auto& [list, scan] : {std::pair{&listed.routes, &scans.routes},
                                     {&listed.symbols, &scans.symbols},
                                     {&listed.annotations, &scans.annotations}})
        for (int position = 1; position <= list->Size(); ++position)
            if (scan->at[position - 1] < 0) newcomers.insert((*list)[position]->GetImpl());
    return newcomers;
}

/// Removes from the snapshot the routes, symbols and annotations that the view no longer lists.
void ForgetWhatWent(const Contents& listed, const Scans& scans, Snapshot& snapshot, Moves& moves)
{
    for (int slot = 1; slot <= snapshot.routes.Size(); ++slot) {
        if (!snapshot.routes.IsKept(slot) || scans.routes.isListed[slot]) continue;
        snapshot.routeAt.Erase(snapshot.routes.ObjectAt(slot)->GetImpl());
        RemoveSlot(snapshot.routes, slot, moves.routeBoxes);
        snapshot.gaps[slot - 1].clear();
    }
    for (int index = 1; index <= std::ssize(snapshot.symbolEntries); ++index)
        if (snapshot.symbolEntries[index - 1].isKept && !scans.symbols.isListed[index])
            RemoveEntry(index, snapshot, moves);
    for (const ZemBaseUnknown_var& annotation : snapshot.annotationList) {
        const int* found = snapshot.annotationAt.Find(annotation->GetImpl());
        if (!found || (*found && scans.annotations.isListed[*found])) continue;
        if (*found) RemoveSlot(snapshot.texts, *found, moves.outlineBoxes);
        snapshot.annotationAt.Erase(annotation->GetImpl());
    }
    // Without texts, annotations have no slot, and each is known by whether it is listed.
    if (!snapshot.settings.withTexts) {
        snapshot.annotationAt.Clear();
        for (const ZemBaseUnknown_var& annotation : listed.annotations)
            snapshot.annotationAt.Emplace(annotation->GetImpl(), 0);
    }
}

/// Reads the routes, annotations and symbols that the view lists now and did not list then, and notes their slots
/// or entries in the scans. False when one cannot be read.
bool ReadWhatCame(const ZemBaseUnknown_var& root, const Contents& listed, Scans& scans, Snapshot& snapshot,
                  Moves& moves)
{
    for (int position = 1; position <= listed.routes.Size(); ++position) {
        if (scans.routes.at[position - 1] >= 0) continue;
        const ZemBaseUnknown_var& route = listed.routes[position];
        gaps::Points points;
        if (FAILED(ReadPolyline(route, points))) return false;
        scans.routes.at[position - 1] = AddRoute(route, points, snapshot, moves);
    }
    for (int position = 1; position <= listed.annotations.Size() && snapshot.settings.withTexts; ++position) {
        if (scans.annotations.at[position - 1] >= 0) continue;
        const ZemBaseUnknown_var& annotation = listed.annotations[position];
        gaps::Points outline;
        if (FAILED(gaps::ReadOutline(annotation, outline))) return false;
        const int slot = AddSlot(snapshot.texts, annotation, outline, moves.outlineBoxes);
        snapshot.annotationAt.Emplace(annotation->GetImpl(), slot);
        scans.annotations.at[position - 1] = slot;
    }
    for (int position = 1; position <= listed.symbols.Size(); ++position) {
        if (scans.symbols.at[position - 1] >= 0) continue;
        const int index = AddEntry(listed.symbols[position], snapshot);
        if (!ReadSymbol(snapshot, index, moves) || !NoteSymbolBelow(root, index, snapshot)) return false;
        scans.symbols.at[position - 1] = index;
    }
    return true;
}

/// Brings the snapshot to the lists that the view has now: what went is removed, and what came is read and added,
/// with its slot or entry noted in the scans. False when something cannot be read, with the snapshot then unfit for
/// use.
bool Regroup(const ZemBaseUnknown_var& root, const Contents& listed, Scans& scans, Snapshot& snapshot, Moves& moves)
{
    moves.isReordered = true;
    ForgetWhatWent(listed, scans, snapshot, moves);
    if (!ReadWhatCame(root, listed, scans, snapshot, moves)) return false;
    snapshot.routeList = listed.routes;
    snapshot.symbolList = listed.symbols;
    snapshot.annotationList = listed.annotations;
    return true;
}

/// Ranks routes, outlines and texts in the order of the view's lists; `scans` tells where each of their objects is
/// kept, when it has been found already.
void Rank(Snapshot& snapshot, const Scans* scans)
{
    // The slot of the object at a position of one of the view's lists.
    const auto slotOf = [](const ListScan* scan, const ObjectSlots& slots, const Objects& list, int position) {
        return scan ? scan->at[position - 1] : SlotOf(slots, list[position]->GetImpl());
    };
    const auto routeSlot = [&](int position) {
        return slotOf(scans ? &scans->routes : nullptr, snapshot.routeAt, snapshot.routeList, position);
    };
    const auto annotationSlot = [&](int position) {
        return slotOf(scans ? &scans->annotations : nullptr, snapshot.annotationAt, snapshot.annotationList, position);
    };
    const auto symbolSlot = [&](int position) {
        return slotOf(scans ? &scans->symbols : nullptr, snapshot.symbolAt, snapshot.symbolList, position);
    };

    for (int position = 1; position <= snapshot.routeList.Size(); ++position)
        snapshot.routes.SetRank(routeSlot(position), position);
    // The texts of annotations rank below 0 and those of symbols above, as when the snapshot was made.
    int text = 0;
    for (int position = 1; position <= snapshot.annotationList.Size(); ++position)
        text += annotationSlot(position) > 0 ? 1 : 0;
    text = -text - 1;
    for (int position = 1; position <= snapshot.annotationList.Size(); ++position)
        if (const int slot = annotationSlot(position); slot > 0) snapshot.texts.SetRank(slot, ++text);
    text = 0;
    for (int position = 1; position <= snapshot.symbolList.Size(); ++position) {
        SymbolEntry& entry = snapshot.symbolEntries[symbolSlot(position) - 1];
        entry.rank = position;
        if (entry.outline) snapshot.symbols.SetRank(entry.outline, position);
        for (const int slot : entry.texts) snapshot.texts.SetRank(slot, ++text);
    }
    NoteSymbolsWithTexts(snapshot);
}

/// What the edits of one of the view's lists amount to: the objects that left it, and those that came, each with its
/// place in the list now, in rising order of places.
struct ListChange {
    std::vector<const ZemBaseUnknown*> gone;
    std::vector<std::pair<int, ZemBaseUnknown_var>> came;
};

/// What the edits of the three lists amount to, and the edits themselves.
struct ListChanges {
    const ContentsEdits* edits;
    ListChange routes, symbols, annotations;
};

/// Null when the edits may have reordered objects that stay, would list one twice or a null one, or do not fit the
/// list of `size` whose objects `at` knows: the lists are then read whole.
std::optional<ListChange> ChangeOf(const std::vector<ZemListEdit>& edits, const ObjectSlots& at, int size)
{
    ListChange change;
    std::unordered_map<const ZemBaseUnknown*, int> balance;
    for (const ZemListEdit& edit : edits) {
        if (!edit.entry) return std::nullopt;
        const ZemBaseUnknown* object = edit.entry->GetImpl();
        if (edit.isInsertion) {
            if (edit.position < 1 || edit.position > size + 1) return std::nullopt;
            for (auto& [position, newcomer] : change.came) position += position >= edit.position ? 1 : 0;
            change.came.emplace_back(edit.position, edit.entry);
            ++size;
            ++balance[object];
        } else {
            if (edit.position < 1 || edit.position > size) return std::nullopt;
            std::erase_if(change.came, [&](const auto& newcomer) { return newcomer.first == edit.position; });
            for (auto& [position, newcomer] : change.came) position -= position > edit.position ? 1 : 0;
            --size;
            --balance[object];
        }
    }
    // An object that stays and was taken out and put back may stand elsewhere now: it goes, and comes where it
    // stands. A newcomer may have gone again.
    std::unordered_map<const ZemBaseUnknown*, int> arrivals;
    for (const auto& [position, newcomer] : change.came) ++arrivals[newcomer->GetImpl()];
    for (const auto& [object, count] : balance) {
        const auto found = arrivals.find(object);
        const int arrived = found == arrivals.end() ? 0 : found->second;
        const bool isKept = at.Find(object) != nullptr;
        if (isKept && count + 1 == arrived && arrived <= 1)
            change.gone.push_back(object);
        else if (isKept || count != arrived || arrived > 1)
            return std::nullopt;
    }
    std::ranges::sort(change.came, {}, &std::pair<int, ZemBaseUnknown_var>::first);
    return change;
}

/// What the view's edits since the snapshot amount to; null when it cannot tell them, or they cannot be placed.
std::optional<ListChanges> ListChangesSince(const Snapshot& snapshot, const ContentsEdits& edits)
{
    ListChanges changes{&edits, {}, {}, {}};
    const auto routes = ChangeOf(edits.routes, snapshot.routeAt, snapshot.routeList.Size());
    const auto symbols = ChangeOf(edits.symbols, snapshot.symbolAt, snapshot.symbolList.Size());
    const auto annotations = ChangeOf(edits.annotations, snapshot.annotationAt, snapshot.annotationList.Size());
    if (!routes || !symbols || !annotations) return std::nullopt;
    changes.routes = std::move(*routes);
    changes.symbols = std::move(*symbols);
    changes.annotations = std::move(*annotations);
    return changes;
}

/// Brings a list of the snapshot to what the edits made of it; false when they do not fit it.
bool Apply(const std::vector<ZemListEdit>& edits, Objects& list)
{
    for (const ZemListEdit& edit : edits) {
        if (edit.isInsertion) {
            list.InsertAt(edit.position, edit.entry);
        } else {
            if (!list.HasPosition(edit.position) || list[edit.position]->GetImpl() != edit.entry->GetImpl())
                return false;
            list.RemovePosition(edit.position);
        }
    }
    return true;
}

std::unordered_set<const ZemBaseUnknown*> NewcomersOf(const ListChanges& changes)
{
    std::unordered_set<const ZemBaseUnknown*> newcomers;
    for (const ListChange* change : {&changes.routes, &changes.symbols, &changes.annotations})
        for (const auto& [position, object] : change->came) newcomers.insert(object->GetImpl());
    return newcomers;
}

/// Gives each newcomer of a list of `size` a rank between those of its neighbours, which `rankAt` tells by place, and
/// above `floor` and below `ceiling`, when they are given; false when two ranks lie too close for one between them,
/// and all must be ranked again.
template <class RankAt, class SetRankAt>
bool RankNewcomers(const ListChange& change, int size, RankAt rankAt, SetRankAt setRankAt, std::optional<double> floor,
                   std::optional<double> ceiling)
{
    for (std::size_t index = 0; index < change.came.size(); ++index) {
        const int position = change.came[index].first;
        const std::optional<double> lower = position > 1 ? rankAt(position - 1) : floor;
        // The first that stays after it, past the newcomers that follow it.
        int after = position + 1;
        for (std::size_t next = index + 1; next < change.came.size() && change.came[next].first == after; ++next)
            ++after;
        const std::optional<double> upper = after <= size ? rankAt(after) : ceiling;
        double rank = 0;
        if (lower && upper) {
            rank = *lower + (*upper - *lower) / 2;
            if (!(*lower < rank && rank < *upper)) return false;
        } else if (lower || upper) {
            rank = lower ? *lower + 1 : *upper - 1;
        }
        setRankAt(position, rank);
    }
    return true;
}

/// Takes out of the snapshot the routes, symbols and annotations that went.
void RemoveGone(const ListChanges& changes, Snapshot& snapshot, Moves& moves)
{
    for (const ZemBaseUnknown* route : changes.routes.gone) {
        const int slot = SlotOf(snapshot.routeAt, route);
        snapshot.routeAt.Erase(route);
        RemoveSlot(snapshot.routes, slot, moves.routeBoxes);
        snapshot.gaps[slot - 1].clear();
    }
    for (const ZemBaseUnknown* symbol : changes.symbols.gone)
        RemoveEntry(SlotOf(snapshot.symbolAt, symbol), snapshot, moves);
    for (const ZemBaseUnknown* annotation : changes.annotations.gone) {
        if (const int slot = SlotOf(snapshot.annotationAt, annotation))
            RemoveSlot(snapshot.texts, slot, moves.outlineBoxes);
        snapshot.annotationAt.Erase(annotation);
    }
}

/// Reads the routes, annotations and symbols that came and adds them to the snapshot; false when one cannot be read.
bool AddNewcomers(const ZemBaseUnknown_var& root, const ListChanges& changes, Snapshot& snapshot, Moves& moves)
{
    const bool withTexts = snapshot.settings.withTexts;
    for (const auto& [position, route] : changes.routes.came) {
        gaps::Points points;
        if (!ZemIOrvRouteIntersections_var{route} || FAILED(ReadPolyline(route, points))) return false;
        AddRoute(route, points, snapshot, moves);
    }
    for (const auto& [position, annotation] : changes.annotations.came) {
        if (!withTexts) {
            snapshot.annotationAt.Emplace(annotation->GetImpl(), 0);
            continue;
        }
        gaps::Points outline;
        if (FAILED(gaps::ReadOutline(annotation, outline))) return false;
        snapshot.annotationAt.Emplace(annotation->GetImpl(),
                                      AddSlot(snapshot.texts, annotation, outline, moves.outlineBoxes));
    }
    for (const auto& [position, symbol] : changes.symbols.came) {
        const int index = AddEntry(symbol, snapshot);
        if (!ReadSymbol(snapshot, index, moves, true) || !NoteSymbolBelow(root, index, snapshot)) return false;
    }
    return true;
}

/// Ranks the texts of each symbol that came, which is ranked already, between the last text of the symbol with texts
/// before it and the first of the one after it, and above those of annotations; false when two ranks lie too close
/// for those between them, and all must be ranked again.
bool RankTextsOfNewcomers(const ListChange& change, Snapshot& snapshot)
{
    const auto rankOfText = [&](int entry, bool isFirst) {
        const std::vector<int>& texts = snapshot.symbolEntries[entry - 1].texts;
        return snapshot.texts.RankOf(isFirst ? texts.front() : texts.back());
    };
    // In rising order of places, so that each finds those before it ranked.
    for (const auto& [position, symbol] : change.came) {
        const int index = SlotOf(snapshot.symbolAt, symbol->GetImpl());
        const SymbolEntry& entry = snapshot.symbolEntries[index - 1];
        if (entry.texts.empty()) continue;
        const auto after = snapshot.symbolsWithTexts.lower_bound(entry.rank);
        const double lower =
            after == snapshot.symbolsWithTexts.begin() ? 0.0 : rankOfText(std::prev(after)->second, false);
        const std::optional<double> upper =
            after == snapshot.symbolsWithTexts.end() ? std::nullopt : std::optional{rankOfText(after->second, true)};
        const auto count = static_cast<double>(entry.texts.size());
        double last = lower;
        for (std::size_t text = 0; text < entry.texts.size(); ++text) {
            const auto step = static_cast<double>(text + 1);
            const double rank = upper ? lower + (*upper - lower) * step / (count + 1) : lower + step;
            if (!(last < rank && (!upper || rank < *upper))) return false;
            snapshot.texts.SetRank(entry.texts[text], rank);
            last = rank;
        }
        if (!snapshot.symbolsWithTexts.emplace(entry.rank, index).second) return false;
    }
    return true;
}

/// Ranks each newcomer between its neighbours in its list; false when the ranks must all be given again.
bool RankAllNewcomers(const ListChanges& changes, Snapshot& snapshot)
{
    const bool withTexts = snapshot.settings.withTexts;
    const auto routeSlot = [&](int position) {
        return SlotOf(snapshot.routeAt, snapshot.routeList[position]->GetImpl());
    };
    const auto annotationSlot = [&](int position) {
        return SlotOf(snapshot.annotationAt, snapshot.annotationList[position]->GetImpl());
    };
    const auto symbolEntry = [&](int position) -> SymbolEntry& {
        return snapshot.symbolEntries[SlotOf(snapshot.symbolAt, snapshot.symbolList[position]->GetImpl()) - 1];
    };
    return RankNewcomers(
               changes.routes, snapshot.routeList.Size(),
               [&](int position) { return snapshot.routes.RankOf(routeSlot(position)); },
               [&](int position, double rank) { snapshot.routes.SetRank(routeSlot(position), rank); }, 0.0,
               std::nullopt) &&
           RankNewcomers(
               changes.symbols, snapshot.symbolList.Size(), [&](int position) { return symbolEntry(position).rank; },
               [&](int position, double rank) {
                   SymbolEntry& entry = symbolEntry(position);
                   entry.rank = rank;
                   if (entry.outline) snapshot.symbols.SetRank(entry.outline, rank);
               },
               0.0, std::nullopt) &&
           (!withTexts || RankTextsOfNewcomers(changes.symbols, snapshot)) &&
           // The texts of annotations rank below those of symbols, which rank above 0.
           (!withTexts ||
            RankNewcomers(
                changes.annotations, snapshot.annotationList.Size(),
                [&](int position) { return snapshot.texts.RankOf(annotationSlot(position)); },
                [&](int position, double rank) { snapshot.texts.SetRank(annotationSlot(position), rank); },
                std::nullopt, 0.0));
}

/// Brings the snapshot to the lists that the view's edits made: what went is removed, and what came is read and
/// added, in the order of the lists, and ranked among the others when it takes no text's place. False when something
/// cannot be read or the edits do not fit, with the snapshot then unfit for use.
bool RegroupByEdits(const ZemBaseUnknown_var& root, const ListChanges& changes, Snapshot& snapshot, Moves& moves)
{
    if (!Apply(changes.edits->routes, snapshot.routeList) || !Apply(changes.edits->symbols, snapshot.symbolList) ||
        !Apply(changes.edits->annotations, snapshot.annotationList))
        return false;
    RemoveGone(changes, snapshot, moves);
    if (!AddNewcomers(root, changes, snapshot, moves)) return false;
    if (!moves.isReordered) moves.isReordered = !RankAllNewcomers(changes, snapshot);
    return true;
}

/// The routes, by slot and in rising order, whose own path changed or that come near a path or an outline that moved.
std::vector<int> SlotsToCut(Snapshot& snapshot, const Moves& moves)
{
    std::vector<int> toCut = moves.ownChanges;
    if (snapshot.settings.withRoutes)
        for (const ZemMathBox2D& box : moves.routeBoxes) snapshot.routes.CollectOverlapping(box.Grown(kNear), toCut);
    for (const ZemMathBox2D& box : moves.outlineBoxes) snapshot.routes.CollectOverlapping(box.Grown(kNear), toCut);
    std::ranges::sort(toCut);
    toCut.erase(std::unique(toCut.begin(), toCut.end()), toCut.end());
    return toCut;
}

/// What changed since the snapshot was made, placed among its slots: the view's lists scanned against it, when they
/// were read, and what the document names.
struct Placed {
    std::optional<Scans> scans;
    Changes changes;
};

/// Places what changed since the snapshot was made, as the document tells; `listed` is what the view lists now, when
/// that may differ, or `told` what the view's edits of its lists amount to. Null when it cannot tell, with the
/// snapshot left as it was.
std::optional<Placed> PlaceSince(const ZemBaseUnknown_var& root, const ZemBaseUnknown_var& gapManager,
                                 const std::vector<ZemISpecObject_var>& changed, const std::optional<Contents>& listed,
                                 const std::optional<ListChanges>& told, const Snapshot& snapshot)
{
    std::optional<Scans> scans;
    if (listed) scans = ScanLists(*listed, snapshot);
    // The order in which a route meets what cuts it can change its gaps.
    if (scans && !scans->IsInOrder()) return std::nullopt;
    std::optional<Changes> changes = PlaceChanges(root, gapManager, changed, snapshot,
                                                  scans  ? NewcomersOf(*listed, *scans)
                                                  : told ? NewcomersOf(*told)
                                                         : std::unordered_set<const ZemBaseUnknown*>{});
    if (!changes) return std::nullopt;
    return Placed{std::move(scans), std::move(*changes)};
}

/// Reads what was placed into the snapshot, and cuts again the routes that changed or come near what changed. Null
/// when something cannot be read, before anything is written, with the snapshot then unfit for use.
std::optional<HRESULT> EvaluateJournaled(const ZemBaseUnknown_var& root, const std::optional<Contents>& listed,
                                         const std::optional<ListChanges>& told, Placed& placed, Snapshot& snapshot)
{
    const ZemIContainer_var document = DocumentOf(root);
    std::optional<Scans>& scans = placed.scans;
    const Changes& changes = placed.changes;
    Moves moves;
    if (scans && !Regroup(root, *listed, *scans, snapshot, moves)) return std::nullopt;
    if (told && !RegroupByEdits(root, *told, snapshot, moves)) return std::nullopt;
    if (!ReadChanges(changes, snapshot, moves, ViewContext::Of(root))) return std::nullopt;
    if (moves.isReordered) Rank(snapshot, scans ? &*scans : nullptr);

    const std::vector<int> toCut = SlotsToCut(snapshot, moves);
    // The routes named by the document and those to cut, those that came among them, in the order in which they came.
    std::vector<int> visited = changes.routes.Marked();
    const auto named = std::ssize(visited);
    visited.insert(visited.end(), toCut.begin(), toCut.end());
    std::inplace_merge(visited.begin(), visited.begin() + named, visited.end());
    visited.erase(std::unique(visited.begin(), visited.end()), visited.end());
    visited = InOrderOfArrival(std::move(visited), [&](int slot) { return snapshot.routes.ArrivalOf(slot); });
    std::ranges::sort(moves.cameRoutes);

    // The document vouches for the gaps of a route that it does not name: they are those that were stored. Those of
    // a route that came are its own.
    for (const int slot : visited) {
        if (!snapshot.routes.IsKept(slot)) continue;
        const bool isNamed = changes.routes.IsMarked(slot) || std::ranges::binary_search(moves.cameRoutes, slot);
        const bool isToCut = std::ranges::binary_search(toCut, slot);
        const ZemIOrvRouteIntersections_var route = snapshot.routes.ObjectAt(slot);
        Gaps& recorded = snapshot.gaps[slot - 1];
        Gaps stored = isNamed ? StoredGapsOf(route) : recorded;
        Gaps cut = isToCut || stored != recorded ? CutGapsAt(snapshot, slot) : stored;
        recorded = cut;
        if (cut != stored) ORV_PASS_FAILURE(ReplaceGaps(route, cut));
    }
    snapshot.changeCount = ChangeCountOfSnapshot(document);
    return S_OK;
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

/// Lets those that come from now on take the places of what went. Not before: what an evaluation marks at its start
/// is known by the places that it had then.
void ReleaseRemoved(Snapshot& snapshot)
{
    snapshot.routes.ReleaseRemoved();
    snapshot.symbols.ReleaseRemoved();
    snapshot.texts.ReleaseRemoved();
    // The first removed is taken first.
    snapshot.freeEntries.insert(snapshot.freeEntries.end(), snapshot.removedEntries.rbegin(),
                                snapshot.removedEntries.rend());
    snapshot.removedEntries.clear();
}

/// Cuts again, from the snapshot of the view's last evaluation, the routes that what changed since may concern; null
/// when that cannot be told. `read` is what the view lists now, when it was read, and `told` otherwise what the
/// view's edits of its lists amount to. The snapshot is kept for the next evaluation while it stays fit for it. When
/// what changed cannot be placed in it, it is left as it was, for a comparison with all that the view holds; when
/// what was placed cannot be read, it is let go, since part of it may have been read into it.
std::optional<HRESULT> EvaluateSinceSnapshot(const ZemBaseUnknown_var& root, const ZemBaseUnknown_var& gapManager,
                                             std::unique_ptr<Snapshot>& before,
                                             const std::vector<ZemISpecObject_var>& changed,
                                             const std::optional<Contents>& read,
                                             const std::optional<ListChanges>& told)
{
    std::optional<Contents> listed;
    if (read && !(AreSame(before->routeList, read->routes) && AreSame(before->symbolList, read->symbols) &&
                  AreSame(before->annotationList, read->annotations)))
        listed.emplace(*read);
    std::optional<Placed> placed = PlaceSince(root, gapManager, changed, listed, told, *before);
    if (!placed) return std::nullopt;
    const std::optional<HRESULT> result = EvaluateJournaled(root, listed, told, *placed, *before);
    if (!result) {
        before.reset();
        return std::nullopt;
    }
    if (FAILED(*result)) return result;
    ReleaseRemoved(*before);
    KeepSnapshotOf(root, std::move(before));
    return result;
}

/// Evaluates the gaps of the view from all that it lists now, and keeps a snapshot of what it saw for the next
/// evaluation. A snapshot of an evaluation with the same settings, when there is one, spares the routes that
/// nothing near them changed. When the outlines cannot be read, every route is left without gaps, and told.
HRESULT EvaluateAfresh(const ZemBaseUnknown_var& root, const GapSettings& settings, Snapshot* before, Objects routes,
                       Objects symbols, Objects annotations, const ContentsEditsReader& readEdits)
{
    auto now = std::make_unique<Snapshot>();
    now->settings = settings;
    now->routes = gaps::CollectRoutes(routes);
    std::vector<int> textCounts;
    std::vector<std::optional<ZemMathBox2D>> ownBoxes;
    ViewContext* const context = ViewContext::Of(root);
    const auto findPlacement = [&](const ZemBaseUnknown_var& symbol, ZemMathTransformation2D& toView) {
        return context && context->FindPlacement(symbol, toView);
    };
    if (FAILED(gaps::CollectOutlines(annotations, symbols, settings.withSymbols ? &now->symbols : nullptr,
                                     settings.withTexts ? &now->texts : nullptr, &textCounts, &ownBoxes,
                                     findPlacement))) {
        for (const ZemIOrvRouteIntersections_var route : routes) route->RemoveAllGaps();
        for (const ZemBaseUnknown_var& route : routes) ORV_PASS_FAILURE(Tell(route));
        ORV_CHECK(false, E_UNEXPECTED);
    }

    std::optional<HRESULT> result;
    if (before && before->settings == settings) result = EvaluateChanges(routes, *before, *now);
    if (!result) result = EvaluateInFull(routes, *now);
    if (FAILED(*result)) return *result;
    now->prepared = PrepareForChanges(root, std::move(routes), std::move(symbols), std::move(annotations), textCounts,
                                      ownBoxes, *now);
    if (now->prepared) {
        now->changeCount = ChangeCountOfSnapshot(DocumentOf(root));
        ContentsEdits none;
        readEdits(now->changeCount, none); // So that the view keeps its edits from now on.
    }
    KeepSnapshotOf(root, std::move(now));
    return S_OK;
}

HRESULT EvaluateView(const ZemBaseUnknown_var& root, const ZemBaseUnknown_var& gapManager, const GapSettings& settings,
                     const ContentsReader& readContents, const ContentsEditsReader& readEdits)
{
    std::unique_ptr<Snapshot> before = TakeSnapshotOf(root);
    const auto changed = before ? ChangesSince(*before, root, settings) : std::nullopt;
    // The lists of the view are its root's and its groups', and change only with them.
    const bool mayListOtherwise = !changed || std::ranges::any_of(*changed, [&](const ZemISpecObject_var& feature) {
        return feature == root || (!feature->IsDeleted() && IsGroup(*feature.GetImpl()));
    });
    // When the view tells how its lists changed, they need not be read.
    ContentsEdits edits;
    std::optional<ListChanges> told;
    if (changed && mayListOtherwise && readEdits(before->changeCount, edits)) told = ListChangesSince(*before, edits);
    Objects routes;
    Objects symbols;
    Objects annotations;
    const auto read = [&] {
        ORV_PASS_FAILURE(readContents(routes, symbols, annotations));
        for (const ZemIOrvRouteIntersections_var route : routes) ORV_CHECK_HANDLE(route, E_UNEXPECTED);
        return S_OK;
    };
    const bool isRead = mayListOtherwise && !told;
    if (isRead) ORV_PASS_FAILURE(read());

    if (changed) {
        std::optional<Contents> listed;
        if (isRead) listed.emplace(Contents{routes, symbols, annotations});
        if (const auto result = EvaluateSinceSnapshot(root, gapManager, before, *changed, listed, told)) return *result;
    }
    if (!isRead) ORV_PASS_FAILURE(read());
    return EvaluateAfresh(root, settings, before.get(), std::move(routes), std::move(symbols), std::move(annotations),
                          readEdits);
}

} // namespace

HRESULT EvaluateGapsOfView(const ZemBaseUnknown_var& root, const ZemBaseUnknown_var& gapManager,
                           const GapSettings& settings, const ContentsReader& readContents,
                           const ContentsEditsReader& readEdits)
{
    // Gaps are all that an evaluation stores, and the view's routers keep nothing of them: they take the stores as
    // read, rather than read again the paths of the routes whose gaps changed.
    ViewContext* const context = ViewContext::Of(root);
    const std::optional<std::uint64_t> readUpTo = context ? context->ReadUpTo() : std::nullopt;
    const ZemIContainer_var document = DocumentOf(root);
    Reading reading{.changeCount = document ? document->GetChangeCount() : 0};
    const ZemScopedValue underWay{ReadingUnderWay(), &reading};
    const HRESULT result = EvaluateView(root, gapManager, settings, readContents, readEdits);
    if (readUpTo) context->TakeAsRead(*readUpTo);
    return result;
}
