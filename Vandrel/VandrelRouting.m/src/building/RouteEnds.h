#pragma once

#include <cstddef>
#include <vector>

/// The ends of routes by the squares of the plane that they lie in, each end numbered by its caller, from 0. The ends
/// of a square are chained through one flat list of all ends, from a table of heads found by a hash of the square, so
/// that ends come and go, and all go at once, without an allocation of their own. Once the ends outnumber half the
/// heads, a table twice as large takes over, and each end added after that brings two heads of the former table along,
/// so that no addition lays out all ends again.
class RouteEnds {
public:
    /// A square of the plane, by the coordinates of its low corner; a far place may share it with its neighbours.
    struct Cell {
        double x;
        double y;

        bool operator==(const Cell&) const = default;
    };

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
        std::vector<int> heads;
        int shift = 0;

        std::size_t SlotOf(std::size_t hash) const { return hash >> shift; }
        /// Room for at least as many slots, all empty.
        void Reset(std::size_t slots);
    };

    static std::size_t HashOf(Cell cell);
    const End& At(int end) const { return _ends[static_cast<std::size_t>(end)]; }
    End& At(int end) { return _ends[static_cast<std::size_t>(end)]; }

    /// Whether the ends of that hash are chained from the former table, which keeps those of the slots that it has not
    /// brought over, newcomers included; all others are chained from the latest.
    bool FormerHolds(std::size_t hash) const { return !_former.heads.empty() && _former.SlotOf(hash) >= _brought; }

    /// The table whose chain holds an end of that hash.
    Table& TableOf(std::size_t hash);
    void Link(int end, Table& table, std::size_t hash);
    void Unlink(int end);
    void TakeOver(std::size_t slots);
    void BringOver(std::size_t slots);

    std::vector<End> _ends;
    Table _latest;
    Table _former;
    std::size_t _brought = 0; ///< The slots of `_former`, from the first, whose ends are in `_latest` now.
    std::size_t _count = 0;   ///< The ends in cells.
};
