#pragma once

#include "ZemISpecObject.h"
#include "ZemListEdit.h"
#include "ZemUndoHistory.h"

#include <cstdint>
#include <deque>
#include <unordered_map>

/// A document's store of features. It owns them all, and closes when its last handle goes.
class ZEM_EXPORT ZemIContainer final : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIContainer);

public:
    /// An empty container of that late type, such as "OrvFeatCont".
    static ZemIContainer_var Create(std::string_view lateType);

    ZemIContainer(const ZemIContainer&) = delete;
    ~ZemIContainer() override;

    /// Its features, oldest first.
    ZemList<ZemISpecObject_var> ListFeatures() const;

    ZemUndoHistory& GetHistory() { return _history; }

    /// How many changes its features have had so far: writes, unsets, list edits, creations, deletions and changes of
    /// father, also those that undo and redo make. It only grows.
    std::uint64_t GetChangeCount() const { return _changeCount; }

    /// Appends to `changed`, once each and in no particular order, the features that have changed since the change
    /// count was `count`, deleted ones included. It takes time in proportion to the changes since then. False, with
    /// `changed` untouched, when it cannot tell for a count that old, or that has not been reached: the caller must
    /// then take every feature as changed.
    bool ListChangedSince(std::uint64_t count, std::vector<ZemISpecObject_var>& changed) const;

    /// Appends to `edits`, in the order they were made, the insertions and removals of the list of links `name` of
    /// `feature` since the change count was `count`, those of undo and redo included, in time proportional to them.
    /// It records the edits of a list from the first time it is asked about it, and keeps some thousand beyond the
    /// list's size. False, with `edits` untouched, when it cannot tell for that count (it has not recorded since, or
    /// no longer holds the edits since, or has not reached it), or when the feature is not in this container or has
    /// no such list: the caller must then read the list whole. A feature deleted from this container still tells the
    /// edits that emptied its list as it went, while the list stays empty, and when it comes back with the list empty,
    /// the edits go on from there. Each edit has the change count right after it, so that the edits of several lists
    /// can be told in the order they were made.
    bool ListEditsSince(ZemISpecObject& feature, const ZemAttributeName& name, std::uint64_t count,
                        std::vector<ZemListEdit>& edits);

private:
    friend class ZemISpecObject;
    friend class ZemStartUp;
    friend class ZemUndoHistory;

    explicit ZemIContainer(std::string_view lateType);

    // Edits, which are recorded for undo.
    void Add(ZemISpecObject& feature);
    void Remove(ZemISpecObject& feature);

    /// Takes a feature in, or puts it out when it is in: the bare change, which undo replays.
    void Toggle(ZemISpecObject& feature);

    /// Counts a change of the feature, and journals it.
    void NoteChange(ZemISpecObject& feature);
    void SweepJournal();
    void TrimJournal();

    /// Records an edit of a list whose edits are recorded.
    void NoteListEdit(const ZemISpecObject& feature, int slot, ZemListEdit edit);

    /// A feature changed at that count. The entry of its latest change is the one whose stamp it keeps; the others
    /// are left behind until the journal is compacted.
    struct JournalEntry {
        std::uint64_t stamp;
        ZemISpecObject_var feature;
    };

    /// The edits of one list, in rising order of their change counts.
    struct ListRecord {
        ZemISpecObject_var feature;
        int slot;
        std::uint64_t since;           ///< It answers for counts from this one on.
        std::deque<ZemListEdit> edits; ///< A deque, so that an edit never moves all the others.
    };

    ListRecord* FindListRecord(const ZemISpecObject& feature, int slot);

    /// In no particular order: one leaving takes the place of the last. A deque, so that a newcomer never moves all the
    /// others, as a vector does whenever it outgrows its room.
    std::deque<ZemISpecObject_var> _features;
    /// Those of the lists that someone follows, by feature: a view's own and one for each of its groups.
    std::unordered_map<const ZemISpecObject*, std::vector<ListRecord>> _listRecords;
    /// In rising order of stamps. While a sweep goes through it, the entries from `_sweptEnd` up to `_sweepNext` are
    /// vacant: those before them have been swept, and those from `_sweepNext` on are still to be. It grows in blocks,
    /// since a sweep lets it grow beyond the room that it had, and moving all entries then would cost as much as the
    /// sweep spares. Once a sweep is through, the vacant entries are at its end, from `_sweptEnd` on: new entries take
    /// their places while they are trimmed off, a few blocks at a time, since freeing them all at once would cost one
    /// change as much as the sweep.
    std::deque<JournalEntry> _journal;
    std::size_t _sweptEnd = 0;
    std::size_t _sweepNext = 0;
    /// What the sweep going through the journal takes out: the entries left behind, or also those forgotten; or the
    /// vacant entries that a sweep leaves at its end, before the sweep that follows it.
    enum class Sweep { None, Compacting, Forgetting, Trimming };
    Sweep _sweep = Sweep::None;
    Sweep _sweepAfterTrimming = Sweep::None;
    /// The entries that the journal holds at most before a sweep takes out those left behind: some beyond two per
    /// feature. It follows the features as they come and go, since their deque takes a few steps to count them.
    std::size_t _mostJournalled = 0;
    std::uint64_t _changeCount = 0;
    std::uint64_t _forgottenUpTo = 0; ///< The journal no longer answers for counts below this.
    unsigned _lastNumber = 0;
    ZemUndoHistory _history{*this};
};
