#include "building/SymbolBoxes.h"

#include "ZemOrvAutomaticRouting.h"
#include "building/ListRuns.h"
#include "building/Renumbering.h"
#include "building/RoomAhead.h"
#include "building/SteadyMap.h"
#include "building/ViewContext.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>

namespace {

/// Boxes that have come since the index was made, and that it finds one by one before it is made again.
constexpr int kBoxesFoundOneByOne = 64;

/// Empty entries of the index, left by boxes that have gone, before it is made again without them: as many, or one
/// for so many boxes, so that on a large sheet making it again, which reads all boxes, comes once in many edits. A
/// search passes over an empty entry at the cost of a bit.
constexpr int kFewestEmptyEntries = 64;
constexpr int kBoxesPerEmptyEntry = 16;

/// The slot, from 1, that each symbol holds or held last, kept under a number that the symbol holds, so that a slot
/// put among the others moves those after it on by one in a pass over plain numbers, with no look-up.
class SlotsOfSymbols {
public:
    void Clear()
    {
        _numbers.Clear();
        _slots.clear();
        _symbols.clear();
        _freeNumbers.clear();
    }

    void Set(const ZemBaseUnknown* symbol, int slot)
    {
        if (const std::size_t* known = _numbers.Find(symbol)) {
            _slots[*known] = slot;
            return;
        }
        const std::size_t free = _freeNumbers.empty() ? _slots.size() : _freeNumbers.back();
        _numbers.Emplace(symbol, free);
        if (free == _slots.size()) {
            _slots.push_back(slot);
            _symbols.push_back(symbol);
        } else {
            _freeNumbers.pop_back();
            _slots[free] = slot;
            _symbols[free] = symbol;
        }
    }

    std::optional<int> Find(const ZemBaseUnknown* symbol) const
    {
        const std::size_t* known = _numbers.Find(symbol);
        if (!known) return std::nullopt;
        return _slots[*known];
    }

    /// `count` slots have been put before `before`, as the slots were numbered then.
    void NoteInserted(int before, int count) { MoveNumbersFrom(_slots, before, count); }

    /// Slots have been put among the others, which moved as `placed` tells.
    void NoteInserted(const ListRuns::Placement& placed) { placed.Move(_slots, 1); }

    /// The slots have been numbered again, each `slot` as `renumbered[slot - 1]`: the symbols whose slots have gone,
    /// with 0 there, are forgotten.
    void Renumber(const std::vector<int>& renumbered)
    {
        for (std::size_t number = 0; number < _slots.size(); ++number) {
            int& slot = _slots[number];
            if (slot == 0) continue;
            slot = renumbered[static_cast<std::size_t>(slot) - 1];
            if (slot != 0) continue;
            _numbers.Erase(_symbols[number]);
            _freeNumbers.push_back(number);
        }
    }

private:
    /// Grown a few symbols at a time, so that no newcomer lays out the table of all again.
    SteadyMap<const ZemBaseUnknown*, std::size_t> _numbers;
    std::vector<int> _slots;                     ///< By number; 0 for a free number.
    std::vector<const ZemBaseUnknown*> _symbols; ///< By number.
    std::vector<std::size_t> _freeNumbers;       ///< Those of symbols forgotten, for others to take.
};

} // namespace

/// The router that holds the obstacles, as the boxes were when it was last brought up to date. Each box has a slot,
/// by its number among the router's shared boxes, that it keeps while symbols come and go: a symbol that goes leaves
/// its slot empty, one that comes at the end takes a new slot, and one that comes back where it was takes its own
/// again. One that comes elsewhere takes an empty slot between those of its neighbours, or else a new slot among the
/// others, followed by a few vacancies, empty slots of no symbol, so that those that come after it take them rather
/// than move all the slots after them. The slots that are not empty are in the order of the boxes, so that a
/// computation, which does not see the empty ones, numbers the obstacles as the boxes are numbered.
struct SymbolBoxes::PreparedObstacles {
    /// A vacancy has neither symbol nor box.
    struct Slot {
        const ZemBaseUnknown* symbol = nullptr;     ///< That whose box it holds, or held last.
        std::shared_ptr<const SymbolBounds> source; ///< The box it was made from, kept alive.
        bool isEmpty = false;
    };

    /// Those that follow a new slot put among the others. Each one costs the computations a step more in finding the
    /// numbers of the boxes after it, and as many symbols placed one after the other in one place as there are
    /// vacancies after the first take them.
    static constexpr int kVacancies = 4;

    double clearance = 0;
    double width = 0;
    std::vector<Slot> slots;
    int emptySlots = 0;
    std::size_t builtSlots = 0; ///< The slots when all were last indexed.
    SlotsOfSymbols slotOf;
    std::shared_ptr<ZemOrvAutomaticRouting> router; ///< Handed out as constant, so changed only while alone.

    /// The content of the boxes that the slots were last brought to, and the slot of each of its places.
    std::uint64_t lineage = 0;
    std::uint64_t stamp = 0;
    std::vector<int> slotOfPlace;
    /// Whether matching those boxes again would find each at its slot. A box that has passed an empty slot of its own
    /// symbol on the way to its slot may take that one the next time.
    bool isSettled = false;

    void Build(const SymbolBoxes& boxes, double boxClearance, double routeWidth)
    {
        clearance = boxClearance;
        width = routeWidth;
        slots.clear();
        slotOf.Clear();
        slotOfPlace.clear();
        emptySlots = 0;
        router = std::make_shared<ZemOrvAutomaticRouting>();
        router->AutoSetInputParameters({}, {}, {}, {}, {}, {}, 0, 0, width);
        for (int place = 1; place <= boxes.Size(); ++place) {
            const ZemBaseUnknown* symbol = boxes.SymbolAt(place).GetImpl();
            router->AutoSetBoundingBox(ZemOrvAutomaticRouting::OuterLoop, boxes.BoxAt(place)->box.Outline(), clearance);
            slots.push_back({symbol, boxes.BoxAt(place)});
            slotOf.Set(symbol, static_cast<int>(slots.size()));
            slotOfPlace.push_back(place);
        }
        router->AutoIndexInputs();
        builtSlots = slots.size();
        Reached(boxes, true);
    }

    bool Follow(const SymbolBoxes& boxes);

private:
    struct Changes;

    /// How to bring the slots to the boxes.
    enum class Course {
        Follow,
        FollowThenIndex, ///< And then index the boxes again.
        Build,           ///< Widen all boxes again.
    };

    Changes Match(const SymbolBoxes& boxes) const;
    Changes MatchSince(const SymbolBoxes& boxes) const;
    bool FollowPlaces(const SymbolBoxes& boxes, std::vector<Change>::const_iterator change, Changes& changes) const;
    static void ReplayPlaces(const SymbolBoxes& boxes, std::vector<Change>::const_iterator change,
                             std::vector<int>& slotOfKnown, std::vector<int>& looked, std::vector<int>& emptied);
    int SlotLeftFor(const SymbolBoxes& boxes, int place, const std::vector<int>& slotOfKnown, std::vector<int>& emptied,
                    Changes& changes) const;
    void MatchFrom(const SymbolBoxes& boxes, int next, Changes& changes) const;
    int SlotFrom(int& next, const ZemBaseUnknown* symbol) const;
    void Take(int slot, int place, const SymbolBoxes& boxes, Changes& changes) const;
    std::size_t Refilled(const Changes& changes) const;
    static int VacanciesFor(const Changes& changes);
    Course CourseFor(const Changes& changes, int boxCount) const;
    bool Apply(Changes& changes, const SymbolBoxes& boxes);
    bool EraseEmptySlots();
    bool IndexAgain();
    bool ListEmptySlots(std::vector<int>& empty) const;
    std::vector<int> RenumberedWithout(const std::vector<int>& empty) const;
    void DropEmptySlots(const std::vector<int>& renumbered);
    bool Insert(const Changes& changes, const SymbolBoxes& boxes);
    bool PutSlot(int before, int place, const SymbolBoxes& boxes, int vacancies);
    bool PutSlots(const Changes& changes, const SymbolBoxes& boxes);
    bool NumberNewcomer(int before, int place, int step);
    bool NumberNewcomers(const Changes& changes, int step);

    void Reached(const SymbolBoxes& boxes, bool isNowSettled)
    {
        lineage = boxes._lineage;
        stamp = boxes._stamp;
        isSettled = isNowSettled;
    }
};

namespace {

bool HaveSameOutline(const SymbolBounds& first, const SymbolBounds& second)
{
    const auto coincide = [](const ZemMathPoint2D& one, const ZemMathPoint2D& other) {
        return one.x == other.x && one.y == other.y;
    };
    return std::ranges::equal(first.box.Outline(), second.box.Outline(), coincide);
}

} // namespace

/// What bringing the slots to a list of boxes takes: the slots that boxes take, in rising order, with those left
/// behind emptied; once a box takes a new slot at the end, so do all after it.
struct SymbolBoxes::PreparedObstacles::Changes {
    struct Taken {
        int slot;
        int place;
        bool isSame; ///< Whether the outline is that of the slot, which then needs no widening.
    };

    std::vector<int> emptied;
    std::vector<Taken> taken; ///< Slots to be given their box again.
    std::size_t widened = 0;
    std::vector<int> appended; ///< The places of the boxes that take new slots.
    /// Boxes that take new slots among the others, each before a slot as the slots are numbered now, in rising order
    /// of places; in `slotOfPlace`, such a place holds that slot, negated.
    struct Inserted {
        int before;
        int place;
    };
    std::vector<Inserted> inserted;
    /// The slot of each place from the first one matched on, 0 for those that take new slots; those before keep theirs.
    int firstMatched = 1;
    std::vector<int> slotOfPlace;
    bool isSettled = true;
};

SymbolBoxes::PreparedObstacles::Changes SymbolBoxes::PreparedObstacles::Match(const SymbolBoxes& boxes) const
{
    Changes changes;
    MatchFrom(boxes, 1, changes);
    return changes;
}

/// The same for boxes of the lineage of those that the slots were brought to, from a later content: the boxes before
/// the first newcomer keep their slots, and only those given again since are looked at.
SymbolBoxes::PreparedObstacles::Changes SymbolBoxes::PreparedObstacles::MatchSince(const SymbolBoxes& boxes) const
{
    Changes changes;
    const auto since = std::ranges::upper_bound(boxes._changes, stamp, {}, &Change::stamp);
    if (std::any_of(since, boxes._changes.end(), [](const Change& change) { return change.kind != Change::Given; }))
        return FollowPlaces(boxes, since, changes) ? std::move(changes) : Match(boxes);
    const int known = static_cast<int>(slotOfPlace.size());
    std::vector<int> changed;
    for (auto change = since; change != boxes._changes.end(); ++change)
        if (change->place <= known) changed.push_back(change->place);
    std::ranges::sort(changed);
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    for (const int place : changed) Take(slotOfPlace[place - 1], place, boxes, changes);
    changes.firstMatched = known + 1;
    MatchFrom(boxes, known == 0 ? 1 : slotOfPlace[known - 1] + 1, changes);
    return changes;
}

/// The same when places have come or gone among those known since: each that stays keeps its slot, one that has gone
/// leaves its slot empty, and one that has come takes the slot that its symbol left between the slots of its
/// neighbours, or else a new slot put after that of the place before it. The places after the known ones are matched
/// as they come. False when a slot left empty lies where those are matched: all are then matched.
bool SymbolBoxes::PreparedObstacles::FollowPlaces(const SymbolBoxes& boxes, std::vector<Change>::const_iterator change,
                                                  Changes& changes) const
{
    // With room for all places, which it holds in the end.
    std::vector<int> slotOfKnown; ///< 0 for a place that has come.
    slotOfKnown.reserve(std::max(slotOfPlace.size(), static_cast<std::size_t>(boxes.Size())));
    slotOfKnown.assign(slotOfPlace.begin(), slotOfPlace.end());
    std::vector<int> looked; ///< The places to look at, given again or come, in rising order.
    std::vector<int>& emptied = changes.emptied;
    ReplayPlaces(boxes, change, slotOfKnown, looked, emptied);
    std::ranges::sort(emptied);
    const int known = static_cast<int>(slotOfKnown.size());
    // In rising order, so that the place before a newcomer has its slot.
    for (const int place : looked) {
        int& slot = slotOfKnown[static_cast<std::size_t>(place) - 1];
        if (slot == 0) {
            slot = SlotLeftFor(boxes, place, slotOfKnown, emptied, changes);
            if (slot < 0) continue;
        }
        Take(slot, place, boxes, changes);
    }
    // Those after the known ones are matched from the slot after the last known one, where no slot is left empty.
    const int last = known == 0 ? 0 : slotOfKnown.back() < 0 ? -slotOfKnown.back() - 1 : slotOfKnown.back();
    if (known < boxes.Size() && !emptied.empty() && emptied.back() > last) return false;
    changes.firstMatched = known + 1;
    MatchFrom(boxes, last + 1, changes);
    std::ranges::sort(emptied);
    emptied.erase(std::unique(emptied.begin(), emptied.end()), emptied.end());
    slotOfKnown.insert(slotOfKnown.end(), changes.slotOfPlace.begin(), changes.slotOfPlace.end());
    changes.slotOfPlace = std::move(slotOfKnown);
    changes.firstMatched = 1;
    return true;
}

/// Replays the changes from `change` on over the places known when the slots were last brought up to date: a place
/// that comes holds 0 in `slotOfKnown`, one that goes leaves it and its slot goes to `emptied`, and `looked` holds the
/// places given again or come, as they are numbered after all the changes. The places move once, after all of them.
void SymbolBoxes::PreparedObstacles::ReplayPlaces(const SymbolBoxes& boxes, std::vector<Change>::const_iterator change,
                                                  std::vector<int>& slotOfKnown, std::vector<int>& looked,
                                                  std::vector<int>& emptied)
{
    ListRuns runs{slotOfKnown.size()};
    std::vector<std::size_t> givenAgain; ///< Of the places known.
    for (; change != boxes._changes.end(); ++change) {
        const auto offset = static_cast<std::size_t>(change->place) - 1;
        if (offset >= runs.Size()) continue;
        if (change->kind == Change::Inserted) {
            runs.Insert(offset);
        } else if (change->kind == Change::Removed) {
            const ListRuns::Origin gone = runs.Erase(offset);
            if (!gone.isNewcomer && slotOfKnown[gone.index] != 0) emptied.push_back(slotOfKnown[gone.index]);
        } else if (const ListRuns::Origin given = runs.At(offset); !given.isNewcomer) {
            givenAgain.push_back(given.index);
        }
    }
    runs.Rearrange(slotOfKnown, [](std::size_t) { return 0; });
    const ListRuns::Placement placed = runs.Placed();
    for (const std::size_t known : givenAgain)
        if (const std::size_t position = placed.PositionOf(known); position != ListRuns::kGone)
            looked.push_back(static_cast<int>(position) + 1);
    for (const std::size_t position : placed.Newcomers())
        if (position != ListRuns::kGone) looked.push_back(static_cast<int>(position) + 1);
    std::ranges::sort(looked);
    looked.erase(std::unique(looked.begin(), looked.end()), looked.end());
}

/// The slot for a place that has come: the one that its symbol left empty between the slots of its neighbours, or
/// else a new slot put after the slot of the place before it, told in `changes` and given negated, as the slot before
/// which it is put.
int SymbolBoxes::PreparedObstacles::SlotLeftFor(const SymbolBoxes& boxes, int place,
                                                const std::vector<int>& slotOfKnown, std::vector<int>& emptied,
                                                Changes& changes) const
{
    const int known = static_cast<int>(slotOfKnown.size());
    const int previous = place > 1 ? slotOfKnown[static_cast<std::size_t>(place) - 2] : 0;
    const int before = previous < 0 ? -previous - 1 : previous;
    int after = std::numeric_limits<int>::max(); ///< The slot of the next place that keeps one.
    for (int next = place + 1; next <= known; ++next)
        if (const int held = slotOfKnown[static_cast<std::size_t>(next) - 1]; held != 0) {
            after = held;
            break;
        }
    const ZemBaseUnknown* symbol = boxes.SymbolAt(place).GetImpl();
    const std::optional<int> own = slotOf.Find(symbol);
    const bool isBetween = own && *own > before && *own < after;
    const Slot* left = isBetween ? &slots[static_cast<std::size_t>(*own) - 1] : nullptr;
    const auto emptiedNow = isBetween ? std::ranges::lower_bound(emptied, *own) : emptied.end();
    const bool isEmptiedNow = emptiedNow != emptied.end() && *emptiedNow == *own;
    if (!left || left->symbol != symbol || !(left->isEmpty || isEmptiedNow)) {
        // Any slot that was empty between those of the neighbours serves, but one that has just been emptied.
        const int next = before + 1;
        if (next < after && next <= std::ssize(slots) && slots[static_cast<std::size_t>(next) - 1].isEmpty &&
            !std::ranges::binary_search(emptied, next))
            return next;
        changes.inserted.push_back({next, place});
        return -next;
    }
    if (isEmptiedNow) emptied.erase(emptiedNow);
    return *own;
}

/// Matches the places from `changes.firstMatched` on, the first of them looked for from the slot `next` on.
void SymbolBoxes::PreparedObstacles::MatchFrom(const SymbolBoxes& boxes, int next, Changes& changes) const
{
    const int slotCount = static_cast<int>(slots.size());
    const auto emptyUpTo = [&](int end, const ZemBaseUnknown* symbol) {
        for (; next < end; ++next) {
            if (!slots[next - 1].isEmpty) changes.emptied.push_back(next);
            if (symbol && slots[next - 1].symbol == symbol) changes.isSettled = false;
        }
    };
    for (int place = changes.firstMatched; place <= boxes.Size(); ++place) {
        if (!changes.appended.empty()) {
            changes.appended.push_back(place);
            changes.slotOfPlace.push_back(0);
            continue;
        }
        // A box that is the same object is that of the same symbol, which is then not looked at.
        if (next <= slotCount && slots[next - 1].source == boxes.BoxAt(place) && !slots[next - 1].isEmpty) {
            changes.slotOfPlace.push_back(next);
            ++next;
            continue;
        }
        const ZemBaseUnknown* symbol = boxes.SymbolAt(place).GetImpl();
        const int slot = SlotFrom(next, symbol);
        if (slot == 0) {
            emptyUpTo(slotCount + 1, symbol);
            changes.appended.push_back(place);
            changes.slotOfPlace.push_back(0);
            continue;
        }
        emptyUpTo(slot, symbol);
        Take(slot, place, boxes, changes);
        changes.slotOfPlace.push_back(slot);
        next = slot + 1;
    }
    emptyUpTo(slotCount + 1, nullptr);
}

/// The slot of the symbol from `next` on, which moves past the empty slots of other symbols: the next one when it is
/// the symbol's, or else its own further on; 0 when it has none there.
int SymbolBoxes::PreparedObstacles::SlotFrom(int& next, const ZemBaseUnknown* symbol) const
{
    const int slotCount = static_cast<int>(slots.size());
    while (next <= slotCount && slots[next - 1].isEmpty && slots[next - 1].symbol != symbol) ++next;
    if (next <= slotCount && slots[next - 1].symbol == symbol) return next;
    if (const std::optional<int> known = slotOf.Find(symbol);
        known && *known > next && slots[*known - 1].symbol == symbol)
        return *known;
    return 0;
}

/// A symbol that comes back as it was, or whose box is read again unchanged, keeps its widened box.
void SymbolBoxes::PreparedObstacles::Take(int slot, int place, const SymbolBoxes& boxes, Changes& changes) const
{
    const Slot& held = slots[slot - 1];
    const std::shared_ptr<const SymbolBounds>& box = boxes.BoxAt(place);
    if (held.isEmpty || held.source != box) {
        const bool isSame = held.source == box || (held.source && HaveSameOutline(*held.source, *box));
        changes.taken.push_back({slot, place, isSame});
        if (!isSame) ++changes.widened;
    }
}

/// The empty slots that boxes take again.
std::size_t SymbolBoxes::PreparedObstacles::Refilled(const Changes& changes) const
{
    return static_cast<std::size_t>(std::ranges::count_if(
        changes.taken, [&](const Changes::Taken& entry) { return slots[entry.slot - 1].isEmpty; }));
}

/// Past a share of them, widening all again costs less than changing those one by one in the shared copy; those put
/// among the others, however many, move the slots after them once. Once more slots have come than the index has room
/// for, the boxes are indexed again after the changes, their contours left where they are. However many the changes
/// empty, they are taken out after them with the others, in a pass over the slots.
SymbolBoxes::PreparedObstacles::Course SymbolBoxes::PreparedObstacles::CourseFor(const Changes& changes,
                                                                                 int boxCount) const
{
    constexpr std::size_t kShareOfChanges = 4;
    constexpr std::size_t kLeastRoom = 8;
    const std::size_t added = changes.appended.size() + changes.inserted.size();
    if ((changes.widened + added) * kShareOfChanges > static_cast<std::size_t>(boxCount)) return Course::Build;
    const std::size_t total = slots.size() + added + static_cast<std::size_t>(VacanciesFor(changes));
    return total <= builtSlots + std::max(builtSlots / 8, kLeastRoom) ? Course::Follow : Course::FollowThenIndex;
}

/// Takes the slots of the places from `changes` when it has them all.
bool SymbolBoxes::PreparedObstacles::Apply(Changes& changes, const SymbolBoxes& boxes)
{
    const bool isChanged = !changes.emptied.empty() || !changes.appended.empty() || !changes.inserted.empty() ||
                           changes.widened > 0 || Refilled(changes) > 0;
    if (isChanged && router.use_count() > 1) router = std::make_shared<ZemOrvAutomaticRouting>(*router);
    for (const int slot : changes.emptied) {
        if (FAILED(router->AutoEmptySharedBox(slot))) return false;
        slots[slot - 1].isEmpty = true;
        ++emptySlots;
    }
    // A slot is taken by the symbol that held it last, or, once empty, by any.
    for (const auto& [slot, place, isSame] : changes.taken) {
        Slot& held = slots[slot - 1];
        const std::shared_ptr<const SymbolBounds>& box = boxes.BoxAt(place);
        const HRESULT outcome = isSame ? held.isEmpty ? router->AutoRestoreSharedBox(slot) : S_OK
                                       : router->AutoReplaceSharedBox(slot, box->box.Outline(), clearance);
        if (FAILED(outcome)) return false;
        const ZemBaseUnknown* symbol = boxes.SymbolAt(place).GetImpl();
        if (held.isEmpty) {
            --emptySlots;
            slotOf.Set(symbol, slot);
        }
        held = {symbol, box};
    }
    slotOfPlace.resize(static_cast<std::size_t>(changes.firstMatched) - 1);
    if (slotOfPlace.empty())
        slotOfPlace.swap(changes.slotOfPlace);
    else
        slotOfPlace.insert(slotOfPlace.end(), changes.slotOfPlace.begin(), changes.slotOfPlace.end());
    if (!changes.inserted.empty() && !Insert(changes, boxes)) return false;
    // At three quarters of their room, where the lists of the boxes, which grow with them, take theirs at other shares.
    MakeRoomAhead(slots, changes.appended.size(), 6);
    for (const int place : changes.appended) {
        const std::shared_ptr<const SymbolBounds>& box = boxes.BoxAt(place);
        if (FAILED(router->AutoAppendSharedBox(box->box.Outline(), clearance))) return false;
        slots.push_back({boxes.SymbolAt(place).GetImpl(), box});
        slotOf.Set(slots.back().symbol, static_cast<int>(slots.size()));
        slotOfPlace[place - 1] = static_cast<int>(slots.size());
    }
    return true;
}

/// Takes all empty slots out, in the router too, once there are more than a few, in a pass over the slots and the
/// words of the index, where copying the boxes of the others and indexing them again would cost ten times as much.
/// A few for so many slots cost the computations a step or two of bisection. The router tells which are empty, so
/// that the slots, which lie far apart, are read once, when they move, and the room of their contours goes to the
/// boxes that come later.
bool SymbolBoxes::PreparedObstacles::EraseEmptySlots()
{
    constexpr std::size_t kFewestKept = 8;
    constexpr std::size_t kSlotsPerKept = 256;
    if (static_cast<std::size_t>(emptySlots) <= std::max(kFewestKept, slots.size() / kSlotsPerKept)) return true;
    if (router.use_count() > 1) router = std::make_shared<ZemOrvAutomaticRouting>(*router);
    std::vector<int> empty;
    if (!ListEmptySlots(empty) || FAILED(router->AutoEraseSharedBoxes(empty))) return false;
    DropEmptySlots(RenumberedWithout(empty));
    return true;
}

/// Gives the router's index room for more boxes, in a pass over the bounds rather than a copy of all contours, unless
/// it has grown with them. The empty slots stay where they are, as many as `EraseEmptySlots` lets be, which an index
/// passes over at the cost of a bit: taking them out would move all the slots after them.
bool SymbolBoxes::PreparedObstacles::IndexAgain()
{
    if (router.use_count() > 1) router = std::make_shared<ZemOrvAutomaticRouting>(*router);
    if (FAILED(router->AutoIndexSharedBoxes())) return false;
    builtSlots = slots.size();
    return true;
}

/// The empty slots, in rising order, as the router's empty boxes: false when they are not as many as the slots hold.
bool SymbolBoxes::PreparedObstacles::ListEmptySlots(std::vector<int>& empty) const
{
    return SUCCEEDED(router->AutoGetEmptySharedBoxes(empty)) && std::ssize(empty) == emptySlots &&
           (empty.empty() || (empty.front() >= 1 && empty.back() <= std::ssize(slots)));
}

/// The number of each slot once the `empty` ones, in rising order, are dropped, in the order of the slots; 0 for an
/// empty one. The slots kept between two empty ones move down by as many as are before them.
std::vector<int> SymbolBoxes::PreparedObstacles::RenumberedWithout(const std::vector<int>& empty) const
{
    std::vector<int> renumbered(slots.size());
    int first = 1; ///< Of the slots kept before the next empty one.
    for (std::size_t dropped = 0; dropped <= empty.size(); ++dropped) {
        const int end = dropped < empty.size() ? empty[dropped] : static_cast<int>(slots.size()) + 1;
        std::iota(renumbered.begin() + (first - 1), renumbered.begin() + (end - 1), first - static_cast<int>(dropped));
        first = end + 1;
    }
    return renumbered;
}

/// Numbers the slots that are not empty again as `renumbered` tells, without the empty ones, whose symbols are
/// forgotten. The numbers are read while `renumbered` is fresh in the cache, before the slots move.
void SymbolBoxes::PreparedObstacles::DropEmptySlots(const std::vector<int>& renumbered)
{
    slotOf.Renumber(renumbered);
    for (int& slot : slotOfPlace) slot = renumbered[static_cast<std::size_t>(slot) - 1];
    std::erase_if(slots, [](const Slot& slot) { return slot.isEmpty; });
    emptySlots = 0;
}

/// A newcomer that comes alone among the others is followed by vacancies.
int SymbolBoxes::PreparedObstacles::VacanciesFor(const Changes& changes)
{
    return changes.inserted.size() == 1 ? kVacancies : 0;
}

/// Puts the new slots among the others and numbers the slots anew: each moves on by the new ones put before it, and
/// their vacancies.
bool SymbolBoxes::PreparedObstacles::Insert(const Changes& changes, const SymbolBoxes& boxes)
{
    const std::vector<Changes::Inserted>& inserted = changes.inserted;
    if (inserted.size() > 1) return PutSlots(changes, boxes) && NumberNewcomers(changes, 1);
    const int vacancies = VacanciesFor(changes);
    if (!PutSlot(inserted.front().before, inserted.front().place, boxes, vacancies)) return false;
    emptySlots += vacancies;
    return NumberNewcomer(inserted.front().before, inserted.front().place, vacancies + 1);
}

/// New slots for the boxes of many newcomers, in the router too, all in one pass over the slots after the first of
/// them rather than a pass for each.
bool SymbolBoxes::PreparedObstacles::PutSlots(const Changes& changes, const SymbolBoxes& boxes)
{
    const std::vector<Changes::Inserted>& inserted = changes.inserted;
    std::vector<int> befores;
    std::vector<ZemListValZemMathPoint2D> outlines;
    ListRuns runs{slots.size()};
    for (const Changes::Inserted& entry : inserted) {
        // After those put before it.
        runs.Insert(static_cast<std::size_t>(entry.before) - 1 + befores.size());
        befores.push_back(entry.before);
        outlines.push_back(boxes.BoxAt(entry.place)->box.Outline());
    }
    if (FAILED(router->AutoInsertSharedBoxes(befores, outlines, clearance))) return false;
    runs.Rearrange(slots, [&](std::size_t rank) {
        const int place = inserted[rank].place;
        return Slot{boxes.SymbolAt(place).GetImpl(), boxes.BoxAt(place)};
    });
    slotOf.NoteInserted(runs.Placed());
    return true;
}

/// A new slot for the box of a newcomer, in the router too, followed by vacancies.
bool SymbolBoxes::PreparedObstacles::PutSlot(int before, int place, const SymbolBoxes& boxes, int vacancies)
{
    const std::shared_ptr<const SymbolBounds>& box = boxes.BoxAt(place);
    if (FAILED(router->AutoInsertSharedBox(before, box->box.Outline(), clearance, vacancies))) return false;
    const int step = vacancies + 1;
    std::vector<Slot> newcomers(static_cast<std::size_t>(step), Slot{nullptr, nullptr, true});
    newcomers.front() = {boxes.SymbolAt(place).GetImpl(), box};
    slots.insert(slots.begin() + (before - 1), std::make_move_iterator(newcomers.begin()),
                 std::make_move_iterator(newcomers.end()));
    slotOf.NoteInserted(before, step);
    return true;
}

/// Mostly one comes alone, and the slots from its own on move on in one pass.
bool SymbolBoxes::PreparedObstacles::NumberNewcomer(int before, int place, int step)
{
    int& newcomer = slotOfPlace[static_cast<std::size_t>(place) - 1];
    if (newcomer != -before) return false;
    MoveNumbersFrom(slotOfPlace, before, step);
    newcomer = before;
    slotOf.Set(slots[static_cast<std::size_t>(before) - 1].symbol, before);
    return true;
}

/// Each slot moves on by the new ones put before it, with their vacancies, and the new ones take theirs in the order
/// of their places, among those put before the same slot too.
bool SymbolBoxes::PreparedObstacles::NumberNewcomers(const Changes& changes, int step)
{
    const std::vector<Changes::Inserted>& inserted = changes.inserted;
    std::vector<int> befores;
    for (const Changes::Inserted& entry : inserted) befores.push_back(entry.before);
    const auto renumbered = [&](int slot) {
        if (slot < befores.front()) return slot;
        if (slot >= befores.back()) return slot + static_cast<int>(befores.size()) * step;
        return slot + static_cast<int>(std::ranges::upper_bound(befores, slot) - befores.begin()) * step;
    };
    std::size_t next = 0;
    for (int& slot : slotOfPlace) {
        if (slot > 0) {
            slot = renumbered(slot);
        } else if (slot < 0) {
            slot = static_cast<int>(next) + inserted[next].before;
            slotOf.Set(slots[static_cast<std::size_t>(slot) - 1].symbol, slot);
            ++next;
        }
    }
    return next == inserted.size();
}

/// Brings the slots to the boxes: false when widening them all again costs less, or when the router refuses a change.
bool SymbolBoxes::PreparedObstacles::Follow(const SymbolBoxes& boxes)
{
    // Contents of one lineage follow one another, so a later one holds all the changes since an earlier one.
    const bool isOfLineage =
        isSettled && lineage == boxes._lineage && boxes._changesSince <= stamp && stamp <= boxes._stamp;
    if (isOfLineage && stamp == boxes._stamp) return true;
    Changes changes = isOfLineage ? MatchSince(boxes) : Match(boxes);
    const Course course = CourseFor(changes, boxes.Size());
    if (course == Course::Build || !Apply(changes, boxes)) return false;
    Reached(boxes, changes.isSettled);
    return (course != Course::FollowThenIndex || IndexAgain()) && EraseEmptySlots();
}

std::uint64_t SymbolBoxes::NewStamp()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

/// A lineage that has changed as often as it has boxes forgets the changes that its obstacles have followed, when
/// they are at least half, so that its changes take no more room than its boxes and the obstacles still follow the
/// next ones alone rather than match all boxes again; otherwise it starts again.
void SymbolBoxes::NoteChanged(int place, Change::Kind kind, std::size_t places)
{
    constexpr std::size_t kLeastChanges = 64;
    _stamp = NewStamp();
    if (_changes.size() >= std::max(places, kLeastChanges) && !ForgetFollowedChanges()) {
        _changes.clear();
        _lineage = _stamp;
        _changesSince = _stamp;
        return;
    }
    _changes.push_back({_stamp, place, kind});
}

bool SymbolBoxes::ForgetFollowedChanges()
{
    if (!_obstacles || _obstacles->lineage != _lineage || !_obstacles->isSettled) return false;
    const auto followed = std::ranges::upper_bound(_changes, _obstacles->stamp, {}, &Change::stamp);
    if (followed - _changes.begin() < std::ssize(_changes) / 2) return false;
    _changes.erase(_changes.begin(), followed);
    _changesSince = std::max(_changesSince, _obstacles->stamp);
    return true;
}

void SymbolBoxes::ListOverlapping(const ZemMathBox2D& area, std::vector<int>& places) const
{
    const auto first = std::ssize(places);
    for (const int entry : _index.Overlapping(area)) places.push_back(_placeOfEntry[entry - 1]);
    // Boxes that have come among the others since the index was made have their entries after all.
    if (_hasEntriesOutOfOrder) std::sort(places.begin() + first, places.end());
}

void SymbolBoxes::Reserve(std::size_t count)
{
    _symbols.reserve(count);
    _boxes.reserve(count);
    _index.Reserve(static_cast<int>(count));
    _entryOfPlace.reserve(count);
    _placeOfEntry.reserve(count);
}

/// At five eighths of their room, where the other lists of a view's symbols and the slots of the obstacles take theirs
/// at other shares.
void SymbolBoxes::MakeRoomForPlace()
{
    constexpr std::size_t kEighths = 5;
    MakeRoomAhead(_symbols, 1, kEighths);
    MakeRoomAhead(_boxes, 1, kEighths);
    MakeRoomAhead(_entryOfPlace, 1, kEighths);
    MakeRoomAhead(_placeOfEntry, 1, kEighths);
}

void SymbolBoxes::Append(const ZemBaseUnknown_var& symbol, std::shared_ptr<const SymbolBounds> box)
{
    MakeRoomForPlace();
    _index.Append(box->bounds);
    _symbols.push_back(symbol);
    _boxes.push_back(std::move(box));
    _entryOfPlace.push_back(_index.Size());
    _placeOfEntry.push_back(Size());
}

void SymbolBoxes::SetBox(int place, std::shared_ptr<const SymbolBounds> box)
{
    _index.Set(_entryOfPlace[place - 1], box->bounds);
    _boxes[place - 1] = std::move(box);
    NoteChanged(place);
}

/// A box that comes takes a new entry after all, in the order in which they come, and one that goes leaves its entry
/// empty; each place takes its entry, and each entry its place, once the edits are all known.
void SymbolBoxes::EditPlaces(std::span<const PlaceEdit> edits)
{
    ListRuns runs{_symbols.size()};
    std::vector<int> entryOfNewcomer;
    std::vector<const ZemBaseUnknown_var*> newcomers;
    for (const PlaceEdit& edit : edits) {
        const auto offset = static_cast<std::size_t>(edit.place) - 1;
        if (edit.isInsertion) {
            runs.Insert(offset);
            _index.Append({});
            entryOfNewcomer.push_back(_index.Size());
            newcomers.push_back(&edit.symbol);
            _hasEntriesOutOfOrder = _hasEntriesOutOfOrder || offset + 1 < runs.Size();
            NoteChanged(edit.place, Change::Inserted, runs.Size());
            continue;
        }
        const ListRuns::Origin gone = runs.Erase(offset);
        // A newcomer's entry takes its place, or none, with the others.
        const int entry = gone.isNewcomer ? entryOfNewcomer[gone.index] : _entryOfPlace[gone.index];
        _index.Set(entry, {});
        if (!gone.isNewcomer) _placeOfEntry[static_cast<std::size_t>(entry) - 1] = 0;
        ++_emptyEntries;
        NoteChanged(edit.place, Change::Removed, runs.Size());
    }
    NumberPlaces(runs, entryOfNewcomer);
    runs.Rearrange(_entryOfPlace, [&](std::size_t rank) { return entryOfNewcomer[rank]; });
    runs.Rearrange(_symbols, [&](std::size_t rank) { return *newcomers[rank]; });
    runs.Rearrange(_boxes, [](std::size_t) { return nullptr; });
}

/// Each entry takes the place that its box has after the edits; an empty entry has none, which stays 0.
void SymbolBoxes::NumberPlaces(const ListRuns& runs, const std::vector<int>& entryOfNewcomer)
{
    const ListRuns::Placement placed = runs.Placed();
    placed.Move(_placeOfEntry, 1);
    _placeOfEntry.resize(static_cast<std::size_t>(_index.Size()));
    for (std::size_t rank = 0; rank < entryOfNewcomer.size(); ++rank) {
        const std::size_t position = placed.Newcomers()[rank];
        _placeOfEntry[static_cast<std::size_t>(entryOfNewcomer[rank]) - 1] =
            position == ListRuns::kGone ? 0 : static_cast<int>(position) + 1;
    }
}

/// Entries out of the order of places are given again by places, so that boxes near each other keep numbers near each
/// other, which the index finds faster.
void SymbolBoxes::IndexBoxes(bool isAll)
{
    const bool isDue = isAll || _index.UnindexedCount() > kBoxesFoundOneByOne;
    if (_emptyEntries > std::max(kFewestEmptyEntries, Size() / kBoxesPerEmptyEntry) || (isDue && _hasEntriesOutOfOrder))
        IndexByPlaces();
    else if (isDue)
        _index.Build();
}

/// Gives each place the entry of its number again, without empty ones; a place whose box is to be given again has an
/// empty one until then. The bounds are read from the entries, which hold them side by side, rather than from the
/// boxes, each of which lies where it was made: a third of the time on a large sheet.
void SymbolBoxes::IndexByPlaces()
{
    routing::RectangleIndex index;
    index.Reserve(Size());
    for (const int entry : _entryOfPlace) index.Append(_index[entry]);
    index.Build();
    _index = std::move(index);
    _entryOfPlace.resize(_boxes.size());
    std::iota(_entryOfPlace.begin(), _entryOfPlace.end(), 1);
    _placeOfEntry = _entryOfPlace;
    _emptyEntries = 0;
    _hasEntriesOutOfOrder = false;
}

void SymbolBoxes::ShareObstacles(std::shared_ptr<PreparedObstacles>& obstacles)
{
    if (!obstacles) obstacles = std::make_shared<PreparedObstacles>();
    _obstacles = obstacles;
}

void SymbolBoxes::FollowObstacles() const
{
    if (!_obstacles || !_obstacles->router || _obstacles->router.use_count() > 1) return;
    // Those that cannot follow are widened all again when they are next asked for.
    if (!_obstacles->Follow(*this)) _obstacles->router.reset();
}

std::shared_ptr<const ZemOrvAutomaticRouting> SymbolBoxes::Obstacles(double clearance, double width) const
{
    if (!_obstacles) _obstacles = std::make_shared<PreparedObstacles>();
    PreparedObstacles& prepared = *_obstacles;
    if (!prepared.router || prepared.clearance != clearance || prepared.width != width || !prepared.Follow(*this))
        prepared.Build(*this, clearance, width);
    return prepared.router;
}
