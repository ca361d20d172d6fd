#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

/// The ends of routes by the squares of the plane that they lie in, each end numbered by its caller, from 0. The ends
/// of a square are chained through one flat list of all ends, from a table of heads found by a hash of the square, so
/// that ends come and go, and all go at once, without an allocation of their own. Once the ends outnumber half the
/// heads, a table twice as large takes over, and each end added after that brings two heads of the former table along,
/// so that no addition lays out all ends again. The table that takes over is laid out while the ends fill the second
/// half of what the one before it takes, a share for each end added, and the ends lie in blocks that stay where they
/// are, so that no addition lays out all heads or moves all ends either.
class RouteEnds {
public:
    /// A square of the plane, by the coordinates of its low corner; a far place may share it with its neighbours.
    struct Cell {
        double x;
        double y;

        bool operator==(const Cell&) const = default;
    };

    RouteEnds() = default;
    RouteEnds(const RouteEnds& other);
    RouteEnds(RouteEnds&&) noexcept = default;
    RouteEnds& operator=(const RouteEnds& other);
    RouteEnds& operator=(RouteEnds&&) noexcept = default;
    ~RouteEnds() = default;

    /// Makes room for as many ends, so that the table need not grow until there are more.
    void Reserve(std::size_t ends);

    /// Drops every end, and keeps the room.
    void Clear();

    /// Puts the end in the cell, unless it is there already.
    void Add(int end, Cell cell);

    /// Takes the end out of its cell, if it is in one.
    void Remove(int end);

    /// Calls `visit(end)` for each end in the cell.
    template <class Visit>
    void ForEachIn(Cell cell, Visit visit) const
    {
        const std::size_t hash = HashOf(cell);
        const Table& table = FormerHolds(hash) ? _former : _latest;
        if (table.heads.empty()) return;
        for (int end = table.heads[table.SlotOf(hash)]; end >= 0; end = At(end).next)
            if (At(end).cell == cell) visit(end);
    }

private:
    struct End {
        Cell cell{};
        int next = -1;
        int previous = -1;
        bool isIn = false;
    };

    /// Heads by slot, whose number is made of the highest bits of the hash; -1 for none.
    struct Table {
        std::vector<int> heads; ///< As many as `slots` once laid out, fewer while it is.
        std::size_t slots = 0;
        int shift = 0;

        std::size_t SlotOf(std::size_t hash) const { return hash >> shift; }
        /// Room for at least as many slots, none laid out yet.
        void Prepare(std::size_t slotCount);
        /// Lays out the slots, all empty, up to `parts` in `whole` of them, all once `parts` reaches `whole`.
        void LayOut(std::size_t parts, std::size_t whole);
    };

    /// Ends by number, in blocks of as many.
    static constexpr int kBlockBits = 10;
    static constexpr std::size_t kBlockSize = std::size_t{1} << kBlockBits;

    static std::size_t HashOf(Cell cell);
    const End& At(int end) const
    {
        const auto number = static_cast<std::size_t>(end);
        return _blocks[number >> kBlockBits][number & (kBlockSize - 1)];
    }
    End& At(int end) { return const_cast<End&>(std::as_const(*this).At(end)); }
    /// Has ends up to `number` at least, those added without a cell.
    void Cover(std::size_t number);

    /// Whether the ends of that hash are chained from the former table, which keeps those of the slots that it has not
    /// brought over, newcomers included; all others are chained from the latest.
    bool FormerHolds(std::size_t hash) const { return !_former.heads.empty() && _former.SlotOf(hash) >= _brought; }

    /// The table whose chain holds an end of that hash.
    Table& TableOf(std::size_t hash);
    void Link(int end, Table& table, std::size_t hash);
    void Unlink(int end);
    void TakeOver(std::size_t slots);
    void BringOver(std::size_t slots);
    void LayOutNext();

    std::vector<std::unique_ptr<End[]>> _blocks;
    std::size_t _endCount = 0; ///< Those numbered so far; the blocks may have room for more.
    Table _latest;
    Table _former;
    Table _next;              ///< The one laid out to take over from the latest, while it is.
    std::size_t _brought = 0; ///< The slots of `_former`, from the first, whose ends are in `_latest` now.
    std::size_t _count = 0;   ///< The ends in cells.
};
