#pragma once

#include "ZemBaseUnknown.h"
#include "ZemHandle.h"
#include "ZemOrvAutomaticRouting/RectangleIndex.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class ListRuns;
struct SymbolBounds;
class ZemOrvAutomaticRouting;

/// The boxes of the symbols of a view at one time, in the view's order, all at one margin, with an index over their
/// bounds. A reader keeps its copy while the view changes.
class SymbolBoxes {
public:
    int Size() const { return static_cast<int>(_symbols.size()); }
    double Margin() const { return _margin; }

    /// Places count from 1.
    const ZemBaseUnknown_var& SymbolAt(int place) const { return _symbols[place - 1]; }
    const std::shared_ptr<const SymbolBounds>& BoxAt(int place) const { return _boxes[place - 1]; }

    /// Appends, in rising order, the places of those whose bounds overlap `area`.
    void ListOverlapping(const ZemMathBox2D& area, std::vector<int>& places) const;

    /// The obstacles that the outlines of the boxes make, in their order, for a router at a box clearance and a route
    /// width, widened and indexed once for all the computations that route around them, as
    /// `ZemOrvRouteBuilderFacade::AvoidObstaclesOf` takes them. The copies made of these boxes share them, and each
    /// brings them up to date with its own boxes when asked: only the boxes that have changed are widened again.
    std::shared_ptr<const ZemOrvAutomaticRouting> Obstacles(double clearance, double width) const;
    /// Brings the obstacles, once they have been asked for, up to date with these boxes now rather than when they are
    /// next asked for, so that each edit widens the boxes that it changes, and none pays for the many edits before it
    /// that needed no obstacles. Obstacles that another holds are left to be copied when they are asked for.
    void FollowObstacles() const;

    /// Obstacles that the boxes of one view at one time and then at another bring up to date in turn.
    struct PreparedObstacles;

    /// Makes these boxes share `obstacles`, made first when there are none, rather than obstacles of their own: the
    /// boxes of symbols that have come or gone then widen only the newcomers.
    void ShareObstacles(std::shared_ptr<PreparedObstacles>& obstacles);

private:
    friend class ViewContext;

    /// A box given again at a place, or a place that has come or gone, moving the places after it; from the content
    /// of that stamp on.
    struct Change {
        enum Kind { Given, Inserted, Removed };

        std::uint64_t stamp;
        int place;
        Kind kind = Given;
    };

    /// Each content of the boxes has a stamp that no other content has had; a copy keeps its original's until either
    /// changes. The contents that one list and its copies go through in turn make a lineage, in which boxes are given
    /// again, come or go anywhere, or are added at the end: obstacles made from one of them then look only at the
    /// places changed since. A list made afresh starts a lineage of its own.
    ///
    /// Boxes are added at the end only to a list that nobody else holds, which takes a new stamp before, once for all
    /// of them. A place that comes takes its box later, as a box given again.
    void NoteChanging() { _stamp = NewStamp(); }
    void NoteChanged(int place, Change::Kind kind = Change::Given) { NoteChanged(place, kind, _symbols.size()); }
    /// The same while the places are `places` in number.
    void NoteChanged(int place, Change::Kind kind, std::size_t places);
    static std::uint64_t NewStamp();
    /// Forgets the changes that the obstacles have followed, when they are at least half of them.
    bool ForgetFollowedChanges();

    void Reserve(std::size_t count);
    /// Room for one more place, in the lists of the places.
    void MakeRoomForPlace();
    /// Adds a box at the end, and to the index.
    void Append(const ZemBaseUnknown_var& symbol, std::shared_ptr<const SymbolBounds> box);
    /// Gives the box of a place again.
    void SetBox(int place, std::shared_ptr<const SymbolBounds> box);
    /// A symbol that comes at a place, whose box is given later, moving those from there on one place up, or the
    /// symbol at a place that goes, moving those after it one place down; numbered as the edits before it left them.
    struct PlaceEdit {
        int place;
        bool isInsertion;
        ZemBaseUnknown_var symbol; ///< That which comes.
    };
    /// Makes the edits in turn, in one pass over the places however many they are.
    void EditPlaces(std::span<const PlaceEdit> edits);
    void NumberPlaces(const ListRuns& runs, const std::vector<int>& entryOfNewcomer);
    /// Indexes the boxes added since the index was made, or makes it again when many have come or gone since, or
    /// when `isAll`.
    void IndexBoxes(bool isAll);
    void IndexByPlaces();

    mutable std::shared_ptr<PreparedObstacles> _obstacles; ///< Null until they are first asked for or shared.
    std::uint64_t _lineage = NewStamp();
    std::uint64_t _stamp = _lineage;
    /// The stamp of the content from which on all changes are held; the lineage's own until some are forgotten.
    std::uint64_t _changesSince = _lineage;
    std::vector<Change> _changes; ///< Since `_changesSince`, in rising order of their stamps.

    double _margin = 0;
    std::vector<ZemBaseUnknown_var> _symbols;
    std::vector<std::shared_ptr<const SymbolBounds>> _boxes;
    /// Around the bounds of each box, by an entry that the box keeps while others come and go before it, so that a
    /// place that comes or goes moves only plain numbers: a box that comes takes a new entry after all, one that goes
    /// leaves its entry empty. Once many have, the index is made again, by places.
    routing::RectangleIndex _index;
    std::vector<int> _entryOfPlace; ///< For each place, its entry, from 1.
    std::vector<int> _placeOfEntry; ///< For each entry, its place, from 1; 0 for an empty one.
    int _emptyEntries = 0;
    bool _hasEntriesOutOfOrder = false; ///< Whether a box has come before others since the index was made.
};
