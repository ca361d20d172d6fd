#pragma once

#include "ZemBaseUnknown.h"
#include "ZemHandle.h"
#include "ZemISpecObject.h"
#include "ZemListEdit.h"
#include "ZemMathBox2D.h"
#include "ZemMathLists.h"
#include "building/AvoidedRoutes.h"
#include "building/BlockList.h"
#include "building/ListRuns.h"
#include "building/Obstacles.h"
#include "building/SteadyMap.h"
#include "building/SymbolBoxes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <unordered_set>
#include <vector>

/// The path of a route as others see it: in view coordinates, with its box and the way it leaves its two ends.
struct RoutePath {
    struct Tip {
        ZemMathPoint2D position;
        ZemMathVector2D toNextPoint;
    };

    ZemListValZemMathPoint2D points; ///< Empty, after a report, when it cannot be read.
    ZemMathBox2D bounds{};
    std::array<Tip, 2> tips{};

    static std::shared_ptr<const RoutePath> Read(const ZemBaseUnknown_var& route);
};

/// The box of a symbol, and around it the margin within which a path is in its way.
struct SymbolBounds {
    SymbolBox box;
    double margin = 0;
    ZemMathBox2D bounds{};
};

class ContextRoute;

/// What the routes of a view are built around, kept on the view's root from one edit to the next: its symbols and
/// automatic routes in their order, the boxes of the symbols and the paths of the routes. Before each answer it
/// brings itself up to date with the changes that the document's journal names, so that an edit reads again only
/// what it has changed. Without a journal that answers, it reads everything again.
///
/// Only what lies in the view's own tree and document is kept; anything else is read at each request.
class ViewContext final : public ZemBaseUnknown {
    ZEM_DECLARE_META_CLASS(ViewContext, ZemBaseUnknown, CacheExtension);

public:
    /// That of the view whose object or root `view` is; null when it has no root, and nothing is kept.
    static ViewContext* Of(const ZemBaseUnknown_var& view);

    /// All symbols of the view, members of groups included, in the view's order. E_UNEXPECTED, with a report, when
    /// they cannot be read.
    HRESULT ReadSymbols(ZemListValZemBaseUnknown_var& symbols);

    /// The same, kept here: valid until the next call on this context.
    HRESULT ReadSymbols(const ZemListValZemBaseUnknown_var*& symbols);

    /// The boxes of all symbols of the view, in the view's order, those not known yet read with their bounds at
    /// `margin`; valid until the next call. E_UNEXPECTED, with a report, when one of them cannot be read. S_FALSE,
    /// with none, when the view keeps no such list: the caller then reads the symbols and their boxes.
    HRESULT ReadAllBoxes(double margin, const std::vector<std::shared_ptr<const SymbolBounds>>*& boxes);

    /// Whether `symbols` are those of the view in its order, some of whose boxes are known already.
    bool KnowsBoxesOf(const ZemListValZemBaseUnknown_var& symbols);

    /// Whether `kept`, as `KeptBoxes` gave them, are the boxes `ReadAllBoxes` gave, in the same order.
    bool KeepsBoxesAsRead(const SymbolBoxes& kept, const std::vector<std::shared_ptr<const SymbolBounds>>& boxes) const;

    /// Whether `kept`, as `KeptBoxes` gave them, are the boxes of `symbols` in their order.
    bool AreKeptBoxesOf(const SymbolBoxes& kept, const ZemListValZemBaseUnknown_var& symbols) const;

    /// The boxes known already of `symbols`, when those are the symbols of the view in its order; else nothing.
    void ListKnownBoxes(const ZemListValZemBaseUnknown_var& symbols,
                        std::vector<std::shared_ptr<const SymbolBounds>>& boxes);

    /// The automatic routes of the view, in its order. The list is made at each call: an edit that needs only some
    /// of them asks for their places or for `Avoided`.
    ZemListValZemBaseUnknown_var AutomaticRoutes();

    /// The same, to be avoided, each with its path when that is known already.
    std::vector<ContextRoute> AutomaticContextRoutes();

    /// The box of one of its symbols, with its bounds at `margin`. E_UNEXPECTED, with a report, when the symbol has
    /// no box or no placement.
    HRESULT ReadBox(const ZemBaseUnknown_var& symbol, double margin, std::shared_ptr<const SymbolBounds>& box);

    /// The box of one of its symbols, as it is known at any margin, else read and not kept. As `ReadBox` otherwise.
    HRESULT ReadBox(const ZemBaseUnknown_var& symbol, SymbolBox& box);

    /// Where one of its symbols stands, as its known box was placed, which is as it stands now; false when no box of it
    /// is known.
    bool FindPlacement(const ZemBaseUnknown_var& symbol, ZemMathTransformation2D& toView);

    std::shared_ptr<const RoutePath> PathOf(const ZemBaseUnknown_var& route);

    /// The automatic routes of the view as a router avoids them, each at its place, brought up to date. Null when the
    /// journal cannot tell what changed: the caller then reads the paths itself.
    AvoidedRoutes* Avoided();

    /// Brings the routes to avoid up to date now, for an edit that has just read every path, so that the next edit
    /// that asks for them reads only the paths that change meanwhile. Should routes come or go before that, they are
    /// read whole then, as they would have been.
    void PrepareAvoided();

    /// The count of the document's changes, when it has read all of them, for a caller about to store what it keeps
    /// nothing of; none otherwise.
    std::optional<std::uint64_t> ReadUpTo() const;

    /// Takes the changes since `count`, as `ReadUpTo` gave it, as read, when they are all of routes that stand in the
    /// view itself and that nothing it keeps follows: the caller vouches that it changed nothing of them that this
    /// keeps, as when it stores their gaps alone. Otherwise they are read at the next request, as any others.
    void TakeAsRead(std::uint64_t count);

    /// Takes the changes since `count`, as `ReadUpTo` gave it, as the storing of a new path for `route`, which leaves
    /// what its ends are on as it was, when they are all of that route and it stands as `TakeAsRead` asks: its path is
    /// read again at the next request, but not what its ends are on. Otherwise they are read then, as any others.
    void TakeAsPathStored(std::uint64_t count, const ZemBaseUnknown_var& route);

    /// The place of an automatic route of the view among those that `Avoided` holds, from 1; 0 for any other. Places
    /// rise in the order of `AutomaticRoutes`, but routes that come and go leave the others at theirs, so a place need
    /// not be a position in it.
    int PlaceOf(const ZemBaseUnknown_var& route);

    /// The boxes of all symbols of the view at `margin`, in the view's order, brought up to date. E_UNEXPECTED, with
    /// a report, when the symbols cannot be read. S_FALSE, with nothing, when the journal cannot tell what changed,
    /// when the view lists a symbol twice, or when a box cannot be read, after its report.
    HRESULT KeptBoxes(double margin, std::shared_ptr<const SymbolBoxes>& boxes);

private:
    using RefWindows = routing::RefWindows;

    struct Route {
        ZemBaseUnknown_var route;
        bool isAutomatic = false;
        std::shared_ptr<const RoutePath> path{}; ///< As in `_paths`, so that a list of them needs no look-up.
        int entry = 0; ///< In `_routeOfEntry` and `_placeOfEntry`, from 1, while it is in `_routes`.
    };

    /// The view's routes, in its order.
    using RouteList = BlockList<Route>;

    /// The position of each symbol in the view's list, from 0, kept under a number that the symbol holds while it is
    /// in the list: the symbols that come or go in one edit move the positions of the others in one pass over plain
    /// numbers, and a look-up finds the position at once.
    class SymbolPositions {
    public:
        std::size_t Size() const { return _numbers.Size(); }
        void Reserve(std::size_t count);

        /// False, with nothing changed, when the symbol has a position already.
        bool Add(const ZemBaseUnknown* symbol, std::size_t position);
        /// The same for a symbol that takes its position later.
        bool Hold(const ZemBaseUnknown* symbol);
        void Place(const ZemBaseUnknown* symbol, std::size_t position);

        void Erase(const ZemBaseUnknown* symbol);
        std::optional<std::size_t> Find(const ZemBaseUnknown* symbol) const;

        /// Symbols have come and gone: each that stays moves to its position after the edits, and the newcomers take
        /// theirs later.
        void Move(const ListRuns::Placement& placed);

        void Clear()
        {
            _numbers.Clear();
            _positions.clear();
            _unheld.clear();
        }

    private:
        /// Gives the symbol a number, at `position` or at -1.
        bool Take(const ZemBaseUnknown* symbol, int position);

        SteadyMap<const ZemBaseUnknown*, std::size_t> _numbers;
        std::vector<int> _positions; ///< By number; -1 for a number that no symbol holds.
        std::vector<std::size_t> _unheld;
    };

    /// The edits of the view's list of symbols, followed one after the other before the lists move once for all.
    struct SymbolEdits {
        SymbolEdits(std::size_t symbols, std::size_t keptBoxes) : runs{symbols}, kept{keptBoxes} {}

        struct Newcomer {
            ZemBaseUnknown_var symbol;
            std::shared_ptr<const SymbolBounds> box; ///< When it is known.
        };

        ListRuns runs;
        std::vector<Newcomer> newcomers;               ///< By rank.
        std::vector<SymbolBoxes::PlaceEdit> keptEdits; ///< Those among the kept boxes, numbered as their places.
        std::size_t kept;                              ///< The places of the kept boxes, so far.
        ListRuns::Placement placed{};                  ///< Once the lists have moved.
    };

    ZemBaseUnknown* Root() const { return GetImpl(); }
    HRESULT ReadKeptBoxes(double margin);
    void StartKeptBoxes(double margin);
    HRESULT KeepNewcomers(double margin, bool isNew);
    HRESULT ReadStaleKeptBoxes(double margin);
    void Refresh();
    void FollowListEdits(std::uint64_t since);
    void StartFollowingListEdits();
    void ForgetAll();
    void ForgetPositions();
    void ForgetPlaces();
    void ForgetPlacesOutOfOrder();
    bool ArePlacedAsAfresh() const;
    void ForgetHeld(const ZemBaseUnknown* feature);
    void ForgetPath(const ZemBaseUnknown* route, bool isFollowed = false);
    void ForgetBox(const ZemBaseUnknown* symbol);
    HRESULT ReadAgain(const ZemBaseUnknown_var& symbol, SymbolBox& box);
    void Forget(const ZemBaseUnknown_var& feature);
    void ForgetListedRoute(const ZemBaseUnknown* feature, bool isDeleted);
    HRESULT UpdateSymbols();
    HRESULT ReadSymbolsAgain();
    void DropSymbolsFrom(std::size_t first);
    void AppendSymbolsFrom(std::size_t first);
    void NoteBoxless(const ZemBaseUnknown* symbol);
    void CompareKeptAt(std::size_t position);
    bool FollowSymbolEdits(const std::vector<ZemListEdit>& edits);
    bool FollowSymbolEdit(const ZemListEdit& edit, SymbolEdits& followed);
    void MoveSymbols(SymbolEdits& followed);
    void KeepEdited(const SymbolEdits& followed);
    void NoteKeptEdited();
    void ForgetSymbols();
    void ForgetRoutes();
    std::unique_ptr<Route> MakeRoute(const ZemBaseUnknown_var& route, bool isAutomatic);
    void DropEntry(const Route& route);
    void ClearEntries();
    /// In `_holders`, from 1; 0 for a route that is not automatic, or not placed yet.
    int& Place(const Route& route) { return _placeOfEntry[static_cast<std::size_t>(route.entry)]; }
    void Vacate(int place);
    void PlaceNewcomers(std::size_t from, std::size_t count);
    int PlaceOfAutomaticBefore(std::size_t from);
    void FindNextHolder(RouteList::Iterator at, std::size_t position, RouteList::Iterator& next,
                        std::size_t& nextPosition);
    int TakeFreePlace(int before, RouteList::Iterator next);
    int MakePlaceBefore(RouteList::Iterator next, const Route& newcomer, std::size_t count);
    void TakePlace(const Route& route, int place);
    bool MakeRoomAt(RouteList::Iterator next);
    int SpreadAround(int anchor, const Route& newcomer);
    std::optional<std::pair<int, int>> RoomyWindow(int anchor, int most) const;
    void StartCarrying(int anchor);
    void CarrySome();
    void MakeCarriedPlaces();
    std::vector<std::pair<int, int>> NextCarriedMoves();
    void MoveHolders(const std::vector<std::pair<int, int>>& moves, const RefWindows& windows);
    void Hold(const std::vector<int>& entries, const std::vector<std::pair<int, int>>& moves,
              const RefWindows& windows);
    int HeldAmong(int first, int count) const;
    int VacantAtEnd() const;
    void LimitVacantPlaces();
    void ReadStaleAvoided();
    void StartGathering();
    void GatherSome();
    int SpreadWindow(int first, int count, int anchor, const Route& newcomer);
    void PlaceAgainFrom(std::size_t from, int before, std::size_t newcomers);
    std::pair<std::size_t, std::size_t> PlaceAgainAround(std::size_t from, int before, std::size_t newcomers);
    void RenumberAvoided(std::vector<int>& previous);
    void RenumberAvoided(int first, std::vector<int>& previous);
    void RenumberAvoided(const RefWindows& windows, std::vector<int>& previous);
    void CarryStaleAvoided(const RefWindows& windows, std::vector<int>& previous);
    void ReadRoutes();
    void DropRoutesFrom(std::size_t first);
    void AppendRoutes(const ZemListValZemBaseUnknown_var& added);
    bool FollowRouteEdits(const std::vector<ZemListEdit>& edits);
    bool IsInView(const ZemBaseUnknown_var& feature) const;
    bool IsOwnRoute(const ZemISpecObject_var& feature) const;
    bool ListChangesSince(std::uint64_t count, std::vector<ZemISpecObject_var>& changed) const;
    void NoteDependencies(const ZemBaseUnknown_var& route);
    bool FollowLinkedReads(const ZemBaseUnknown_var& symbol);
    bool NoteLinkedReads(const ZemBaseUnknown_var& symbol);
    void ForgetReaders(const ZemBaseUnknown* feature);
    bool HoldsView(const ZemBaseUnknown_var& feature) const;
    std::vector<std::uint64_t> ReadFrame() const;
    bool IsFrameChanged();

    ZemISpecObject* _root = nullptr; ///< The root itself, as a feature; it lives as long as this.
    std::uint64_t _changeCount = 0;
    bool _isCurrent = false;
    double _scale = 1;
    /// The frame that what holds the view gives it, as last looked at: the positions kept were read in it.
    std::vector<std::uint64_t> _frame;

    bool _areSymbolsRead = false;
    /// While the symbols are not read, the edits of the view's list since they were, when the view tells them.
    std::optional<std::vector<ZemListEdit>> _symbolEdits;
    ZemListValZemBaseUnknown_var _symbols;
    std::vector<std::shared_ptr<const SymbolBounds>> _symbolBoxes; ///< As in `_boxes`, in the order of `_symbols`.
    SymbolPositions _symbolIndex;
    bool _hasRepeatedSymbols = false;   ///< Whether `_symbols` holds a symbol twice.
    std::shared_ptr<SymbolBoxes> _kept; ///< Null until they are read, and after a symbol has left its place.
    std::vector<int> _staleKept;        ///< The places whose boxes `_kept` has to read again.
    std::vector<int> _unkept;           ///< Those whose boxes are not in `_boxes`, to be read at every request.
    /// The symbols that may have been without a box in `_symbolBoxes` since it last had all, while they are known.
    std::vector<const ZemBaseUnknown*> _boxless;
    bool _isBoxlessKnown = true;
    /// The places, from 0, whose box in `_kept` is not that in `_symbolBoxes`, while they are known.
    std::set<std::size_t> _mismatches;
    bool _areMismatchesKnown = false;
    bool _areRoutesRead = false;
    std::optional<std::vector<ZemListEdit>> _routeEdits; ///< As `_symbolEdits`, for the routes.
    RouteList _routes;
    SteadyMap<const ZemBaseUnknown*, Route*> _routeIndex;
    bool _hasRepeatedRoutes = false; ///< Whether `_routes` holds a route twice.

    AvoidedRoutes _avoided;
    bool _isAvoidedRead = false;
    /// Whether the routes to avoid, while read, are to take their places afresh, once those that have come or gone
    /// since are placed.
    bool _arePlacesOutOfOrder = false;
    /// Whether `PrepareAvoided` has read them, and no edit has asked for them since.
    bool _isAvoidedPrepared = false;
    std::vector<int> _staleAvoided; ///< The places whose paths `_avoided` has to read again.
    /// The routes of `_routes` by entries, which they keep while they are there, with their places apart from them, so
    /// that routes which take new places in their order are given them without a visit to each; entry 0 is none's.
    std::vector<Route*> _routeOfEntry{nullptr};
    std::vector<int> _placeOfEntry{0};
    std::vector<int> _unusedEntries;
    /// For each place of `_avoided`, the entry of the route that holds it, or 0. A route leaves its place before it
    /// leaves `_routes`.
    std::vector<int> _holders;
    std::vector<int> _vacant; ///< The places that no route holds, in rising order.
    /// Vacant places brought, a few places for each edit, from after the last place to a window that lacks them:
    /// the places up to `next` are as they were, the routes from `low` on have moved up, and the places between them
    /// are vacant but for newcomers, which move with the next routes.
    struct Carrying {
        int end;  ///< The places there are to be before any route moves.
        int next; ///< 0 while they are made.
        int low;
        int carried;       ///< The vacant places still brought, by which the routes move up at most.
        int top;           ///< The highest place of the window.
        int routesPerLeft; ///< In the window, one of the vacant places brought is left behind each of so many routes.
        int met = 0;       ///< The routes met in the window.
    };
    std::optional<Carrying> _carrying;
    /// Vacant places gathered after the last route, a few places for each edit, once many lie among the routes: the
    /// routes from `low` on hold the places that they held, and those before it have moved down over the vacant places
    /// met, which come after them.
    struct Gathering {
        int low;
        int placed = 0; ///< The routes moved, of which one in so many leaves a vacant place before it.
    };
    std::optional<Gathering> _gathering;

    /// Most features that change are keys of none of these maps, each of which tells so at the cost of a read from a
    /// small table.
    SteadyMap<const ZemBaseUnknown*, std::shared_ptr<const SymbolBounds>> _boxes;
    /// The boxes kept before the last change of the view's scale or of what holds it, and not read since: their
    /// corners in their symbols' own frames still hold, so that only where the symbols stand is read again.
    SteadyMap<const ZemBaseUnknown*, std::shared_ptr<const SymbolBounds>> _boxesToPlace;
    SteadyMap<const ZemBaseUnknown*, std::shared_ptr<const RoutePath>> _paths;
    /// What follows a feature, each once: the routes whose paths end on it or below it, or the symbols whose boxes
    /// read it though they do not hold it.
    struct Followers {
        std::vector<ZemBaseUnknown_var> features;
        /// Those of `features`, once they are too many to look through: a group may hold thousands.
        std::unordered_set<const ZemBaseUnknown*> known;

        void Add(const ZemBaseUnknown_var& follower);
    };
    SteadyMap<const ZemBaseUnknown*, Followers> _followers;
    /// The routes that `_followers` holds under all that their ends are on, while none of those has let them go, so
    /// that their ends are not looked up again when their paths are read again.
    SteadyMap<const ZemBaseUnknown*, bool> _followedRoutes;
    /// The symbols whose kept boxes read a feature that they do not hold, by that feature. Few symbols have one.
    std::unordered_map<const ZemBaseUnknown*, Followers> _readers;
    /// The symbols whose reads of what they do not hold `_readers` has, while none of them has changed, so that they
    /// are not asked what they read again when their boxes are read again; true for those that read nothing outside
    /// the view's document.
    SteadyMap<const ZemBaseUnknown*, bool> _followedSymbols;
    /// The obstacles that each `_kept` in turn brings up to date with its boxes.
    std::shared_ptr<SymbolBoxes::PreparedObstacles> _obstacles;
};
