#include "building/RouteEnds.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

namespace {

/// Each end added brings this many slots of the former table over: with a table twice as large as the former, which
/// takes over once the ends are half as many as its slots, the former one is empty before the next takeover.
constexpr std::size_t kBroughtPerAdded = 2;
constexpr std::size_t kFewestSlots = 64;
/// Slots per end, at least, so that chains stay short.
constexpr std::size_t kSlotsPerEnd = 2;

} // namespace

void RouteEnds::Table::Prepare(std::size_t slotCount)
{
    slots = std::bit_ceil(std::max(slotCount, kFewestSlots));
    heads.clear();
    heads.reserve(slots);
    shift = std::numeric_limits<std::size_t>::digits - std::countr_zero(slots);
}

void RouteEnds::Table::LayOut(std::size_t parts, std::size_t whole)
{
    const std::size_t laid = parts >= whole ? slots : slots * parts / whole;
    if (laid > heads.size()) heads.resize(laid, -1);
}

/// Fibonacci hashing of both coordinates, whose highest bits, which make the slot, follow all bits of either.
std::size_t RouteEnds::HashOf(Cell cell)
{
    constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
    const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
    return static_cast<std::size_t>((bits(cell.x) * kGoldenRatio ^ bits(cell.y)) * kGoldenRatio);
}

RouteEnds::RouteEnds(const RouteEnds& other)
    : _endCount{other._endCount}, _latest{other._latest}, _former{other._former}, _next{other._next},
      _brought{other._brought}, _count{other._count}
{
    for (std::size_t first = 0; first < _endCount; first += kBlockSize) {
        _blocks.push_back(std::make_unique<End[]>(kBlockSize));
        std::copy_n(other._blocks[first / kBlockSize].get(), std::min(kBlockSize, _endCount - first),
                    _blocks.back().get());
    }
}

RouteEnds& RouteEnds::operator=(const RouteEnds& other)
{
    if (this != &other) *this = RouteEnds{other};
    return *this;
}

void RouteEnds::Reserve(std::size_t ends)
{
    if (_latest.heads.size() >= kSlotsPerEnd * ends) return;
    BringOver(_former.heads.size());
    TakeOver(kSlotsPerEnd * ends);
    BringOver(_former.heads.size());
}

void RouteEnds::Clear()
{
    std::ranges::fill(_latest.heads, -1);
    _former = {};
    _brought = 0;
    _endCount = 0;
    _count = 0;
}

void RouteEnds::Cover(std::size_t number)
{
    for (std::size_t first = _blocks.size() * kBlockSize; first <= number; first += kBlockSize)
        _blocks.push_back(std::make_unique<End[]>(kBlockSize));
    for (; _endCount <= number; ++_endCount) At(static_cast<int>(_endCount)) = End{};
}

void RouteEnds::Add(int end, Cell cell)
{
    const auto number = static_cast<std::size_t>(end);
    if (number >= _endCount) Cover(number);
    if (At(end).isIn) {
        if (At(end).cell == cell) return;
        Remove(end);
    }
    if (kSlotsPerEnd * (_count + 1) > _latest.heads.size())
        TakeOver(std::max(kSlotsPerEnd * _latest.heads.size(), kFewestSlots));
    At(end).cell = cell;
    Link(end, TableOf(HashOf(cell)), HashOf(cell));
    ++_count;
    BringOver(kBroughtPerAdded);
    LayOutNext();
}

void RouteEnds::Remove(int end)
{
    if (static_cast<std::size_t>(end) >= _endCount || !At(end).isIn) return;
    Unlink(end);
    --_count;
}

RouteEnds::Table& RouteEnds::TableOf(std::size_t hash)
{
    return FormerHolds(hash) ? _former : _latest;
}

/// Puts the end first in the chain of its slot.
void RouteEnds::Link(int end, Table& table, std::size_t hash)
{
    int& head = table.heads[table.SlotOf(hash)];
    End& linked = At(end);
    linked.next = head;
    linked.previous = -1;
    linked.isIn = true;
    if (head >= 0) At(head).previous = end;
    head = end;
}

void RouteEnds::Unlink(int end)
{
    End& unlinked = At(end);
    if (unlinked.previous >= 0) {
        At(unlinked.previous).next = unlinked.next;
    } else {
        Table& table = TableOf(HashOf(unlinked.cell));
        table.heads[table.SlotOf(HashOf(unlinked.cell))] = unlinked.next;
    }
    if (unlinked.next >= 0) At(unlinked.next).previous = unlinked.previous;
    unlinked = {unlinked.cell};
}

/// The latest table becomes the former one, once all of the former one is brought over, and a new one with room for
/// as many slots takes its place: the one laid out ahead, when it has as many.
void RouteEnds::TakeOver(std::size_t slots)
{
    BringOver(_former.heads.size());
    std::swap(_former, _latest);
    _brought = 0;
    if (_next.slots == std::bit_ceil(std::max(slots, kFewestSlots)))
        std::swap(_latest, _next);
    else
        _latest.Prepare(slots);
    _latest.LayOut(1, 1);
    _next = {};
}

/// Once the ends are half as many as the latest table takes, the next one, twice as large, is laid out as far as they
/// have filled the second half.
void RouteEnds::LayOutNext()
{
    const std::size_t taken = _latest.heads.size() / kSlotsPerEnd;
    const std::size_t half = taken / 2;
    if (_count < half || taken == 0) return;
    if (_next.slots == 0) _next.Prepare(2 * _latest.heads.size());
    _next.LayOut(_count - half + 1, taken - half);
}

void RouteEnds::BringOver(std::size_t slots)
{
    for (; slots > 0 && !_former.heads.empty(); --slots) {
        for (int end = _former.heads[_brought]; end >= 0;) {
            const int next = At(end).next;
            Link(end, _latest, HashOf(At(end).cell));
            end = next;
        }
        _former.heads[_brought] = -1;
        if (++_brought == _former.heads.size()) {
            _former = {};
            _brought = 0;
        }
    }
}
