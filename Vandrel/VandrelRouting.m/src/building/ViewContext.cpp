#include "building/ViewContext.h"

#include "ZemIContainer.h"
#include "ZemIOrvAuthViewsContainer.h"
#include "ZemIOrvGroup.h"
#include "ZemIOrvPort.h"
#include "ZemIOrvRoute.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemIOrvSymbol.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemIPLMNavInstance.h"
#include "ZemITamBuildPathFromView.h"
#include "ZemITamPosition2D.h"
#include "ZemITamView.h"
#include "ZemOrvChecks.h"
#include "ZemRegistration.h"
#include "building/ContextRoute.h"
#include "building/Rebuilding.h"
#include "building/RoomAhead.h"
#include "services/GapCutting.h"
#include "services/Polylines.h"
#include "support/Features.h"
#include "support/Views.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <unordered_set>

namespace {

bool IsViewRoot(const ZemBaseUnknown& feature)
{
    return feature.IsAKindOf("OrvViewRoot");
}

/// Two lists read one after the other hold the same handles, which are then compared without a visit to the objects.
bool IsSameObject(const ZemBaseUnknown_var& first, const ZemBaseUnknown_var& second)
{
    return first.Get() == second.Get() || first.GetImpl() == second.GetImpl();
}

/// Read whole, the view's symbols and routes make room in their maps for as many again, so that the maps bring no
/// entries over to larger tables until the view has doubled.
std::size_t TwiceAsMany(int count)
{
    return 2 * static_cast<std::size_t>(std::max(count, 0));
}

/// Routes that move one place up, at most, to make room for a newcomer between two routes whose places follow: each
/// has its path taken in again, which costs far less than giving new places to all routes after it.
constexpr int kMostPlacesMoved = 256;

/// Routes that take places one after the other before one place is left vacant, so that a route which comes back among
/// them later finds a place within a few.
constexpr int kRoutesPerSparePlace = 32;

/// Routes per vacant place when all take new places because too few are vacant: enough vacant places that many
/// newcomers find one near them before all take new places again, and few enough that routes which then go leave more
/// than an eighth of them vacant only after many have gone.
constexpr int kRoutesPerSparePlaceOnGrowth = 16;

/// A newcomer with no room near it takes a place in a window of places around it, whose routes take new places in
/// their order, evenly spread. The window is the smallest of these sizes, which double, that keeps this share of its
/// places vacant with the newcomer in: small windows may be denser than large ones, so that a large one spreads its
/// routes over its smaller ones with room for many newcomers, and an edit moves few routes on the whole. Once a window
/// would hold all places and has too few vacant, all routes take new places, with more vacant.
constexpr int kFewestWindowPlaces = 2 * kMostPlacesMoved;

/// Beyond this many places, the windows hold this many at most, so that no edit gives new places to all routes. A
/// newcomer that has to spread one of half as many or more starts to bring vacant places to the window around it from
/// after the last place, which the routes between them leave behind them as they move up, a few for each edit that
/// follows. Until they come, a window that has too few vacant places for its size still takes a newcomer while it
/// has one; only a window without one grows beyond this.
constexpr int kMostWindowPlaces = 4 * kFewestWindowPlaces;

/// The vacant places brought to a window, and the places that each edit makes for them or whose routes it moves.
constexpr int kPlacesCarried = kMostWindowPlaces / 16;
constexpr int kPlacesCarriedPerEdit = 3 * kMostWindowPlaces / 8;

/// Newcomers still to be placed, beyond which those routes and the ones after them take new places in one pass rather
/// than a window of places each.
constexpr std::size_t kManyNewcomers = 64;
constexpr double kVacantShareOfFewestWindowPlaces = 1.0 / 128;
constexpr double kVacantShareOfAllPlaces = 1.0 / 48;

/// The places of `places`, which count from `base`, moved as `moved` tells of positions from 0; those that have gone
/// are left out.
template <class Places, class Move>
Places Moved(const Places& places, std::size_t base, const Move& moved)
{
    Places result;
    for (const auto place : places)
        if (const std::size_t position = moved(static_cast<std::size_t>(place) - base); position != ListRuns::kGone)
            result.insert(result.end(), static_cast<typename Places::value_type>(position + base));
    return result;
}

/// Vacant places among the routes to avoid that are many, as a number and as a share of all places.
constexpr std::ptrdiff_t kManyVacantPlaces = 16;
constexpr std::ptrdiff_t kFewestHeldPerVacant = 8;

} // namespace

std::shared_ptr<const RoutePath> RoutePath::Read(const ZemBaseUnknown_var& route)
{
    auto path = std::make_shared<RoutePath>();
    ReadPolyline(route, path->points);
    const ZemListValZemMathPoint2D& points = path->points;
    const int last = points.Size();
    path->bounds = ZemMathBox2D::Around(points);
    if (last >= 2)
        path->tips = {Tip{points[1], points[2] - points[1]}, Tip{points[last], points[last - 1] - points[last]}};
    return path;
}

ViewContext* ViewContext::Of(const ZemBaseUnknown_var& view)
{
    ZemBaseUnknown_var root = view;
    if (const ZemIOrvAuthViewsContainer_var container = view) root = container->GetViewRoot();
    if (!root || !IsViewRoot(*root.GetImpl())) return nullptr;
    ViewContext* context = ZemRegistration::ExtensionOf<ViewContext>(root.GetImpl(), MetaObject());
    // The view object that holds the scale need not be a feature, whose changes the journal would name.
    if (const double scale = ScaleOfView(root); scale != context->_scale) {
        context->ForgetPositions();
        context->_scale = scale;
    }
    return context;
}

HRESULT ViewContext::ReadSymbols(ZemListValZemBaseUnknown_var& symbols)
{
    Refresh();
    ORV_PASS_FAILURE(UpdateSymbols());
    symbols = _symbols;
    return S_OK;
}

HRESULT ViewContext::ReadSymbols(const ZemListValZemBaseUnknown_var*& symbols)
{
    Refresh();
    ORV_PASS_FAILURE(UpdateSymbols());
    symbols = &_symbols;
    return S_OK;
}

HRESULT ViewContext::ReadAllBoxes(double margin, const std::vector<std::shared_ptr<const SymbolBounds>>*& boxes)
{
    boxes = nullptr;
    Refresh();
    ORV_PASS_FAILURE(UpdateSymbols());
    // A symbol listed twice has its box kept at its first place only.
    if (!_areSymbolsRead || _hasRepeatedSymbols) return S_FALSE;
    // Only the places of symbols that have been without a box since the last time need to be looked at.
    std::vector<std::size_t> positions;
    if (_isBoxlessKnown) {
        for (const ZemBaseUnknown* symbol : _boxless)
            if (const std::optional<std::size_t> known = _symbolIndex.Find(symbol)) positions.push_back(*known);
        std::ranges::sort(positions);
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    } else {
        positions.resize(_symbolBoxes.size());
        std::iota(positions.begin(), positions.end(), std::size_t{0});
    }
    for (const std::size_t position : positions) {
        if (_symbolBoxes[position]) continue;
        std::shared_ptr<const SymbolBounds> box;
        ORV_PASS_FAILURE(ReadBox(_symbols[static_cast<int>(position) + 1], margin, box));
        if (!_symbolBoxes[position]) return S_FALSE;
    }
    _boxless.clear();
    _isBoxlessKnown = true;
    boxes = &_symbolBoxes;
    return S_OK;
}

void ViewContext::NoteBoxless(const ZemBaseUnknown* symbol)
{
    if (!_isBoxlessKnown) return;
    // Past as many as there are places, looking at all of them costs less.
    constexpr std::size_t kLeastRoom = 64;
    if (_boxless.size() > _symbolBoxes.size() + kLeastRoom) {
        _boxless.clear();
        _isBoxlessKnown = false;
        return;
    }
    _boxless.push_back(symbol);
}

void ViewContext::CompareKeptAt(std::size_t position)
{
    if (!_kept || !_areMismatchesKnown || position >= static_cast<std::size_t>(_kept->Size())) return;
    if (_kept->_boxes[position] == _symbolBoxes[position])
        _mismatches.erase(position);
    else
        _mismatches.insert(position);
}

bool ViewContext::KeepsBoxesAsRead(const SymbolBoxes& kept,
                                   const std::vector<std::shared_ptr<const SymbolBounds>>& boxes) const
{
    if (kept.Size() != std::ssize(boxes)) return false;
    if (&kept == _kept.get() && &boxes == &_symbolBoxes && _areMismatchesKnown) return _mismatches.empty();
    for (int place = 1; place <= kept.Size(); ++place)
        if (kept.BoxAt(place) != boxes[place - 1]) return false;
    return true;
}

bool ViewContext::AreKeptBoxesOf(const SymbolBoxes& kept, const ZemListValZemBaseUnknown_var& symbols) const
{
    if (kept.Size() != symbols.Size()) return false;
    // The kept boxes are those of the first symbols of the view's list: a change of the list before their end lets
    // them go.
    if (&kept == _kept.get() && &symbols == &_symbols) return true;
    for (int place = 1; place <= kept.Size(); ++place)
        if (kept.SymbolAt(place).GetImpl() != symbols[place].GetImpl()) return false;
    return true;
}

HRESULT ViewContext::UpdateSymbols()
{
    if (_areSymbolsRead) return S_OK;
    // When the view tells its edits, they are followed in place; what they do not fit is read again whole.
    if (_symbolEdits && !_hasRepeatedSymbols) {
        const bool isFollowed = FollowSymbolEdits(*_symbolEdits);
        _symbolEdits.reset();
        if (isFollowed) {
            _areSymbolsRead = _isCurrent;
            return S_OK;
        }
        ForgetSymbols();
    }
    _symbolEdits.reset();
    if (const HRESULT outcome = ReadSymbolsAgain(); FAILED(outcome)) return outcome;
    _areSymbolsRead = _isCurrent;
    return S_OK;
}

/// Reads the view's list of symbols whole. Symbols mostly come and go at the end of the list, so those before the
/// first that differs are known already, unless the list has held a symbol twice.
HRESULT ViewContext::ReadSymbolsAgain()
{
    ZemListValZemBaseUnknown_var read;
    if (const HRESULT outcome = ReadSymbolsOfView(ZemBaseUnknown_var::Share(Root()), read); FAILED(outcome)) {
        ForgetSymbols();
        return outcome;
    }
    if (_hasRepeatedSymbols) ForgetSymbols();
    _hasRepeatedSymbols = false;
    std::size_t kept = 0;
    while (kept < _symbolBoxes.size() && kept < static_cast<std::size_t>(read.Size()) &&
           IsSameObject(_symbols[static_cast<int>(kept) + 1], read[static_cast<int>(kept) + 1]))
        ++kept;
    StartFollowingListEdits();
    DropSymbolsFrom(kept);
    _symbols = std::move(read);
    AppendSymbolsFrom(kept);
    return S_OK;
}

/// Lets go of the symbols known from the position `first` on, from 0, and of the kept boxes from there on.
void ViewContext::DropSymbolsFrom(std::size_t first)
{
    for (std::size_t dropped = first; dropped < _symbolBoxes.size(); ++dropped)
        _symbolIndex.Erase(_symbols[static_cast<int>(dropped) + 1].GetImpl());
    _symbolBoxes.resize(first);
    if (_kept && _kept->Size() > static_cast<int>(first)) _kept.reset();
}

/// Knows the symbols of `_symbols` from the position `first` on, from 0, with their boxes where `_boxes` has them.
void ViewContext::AppendSymbolsFrom(std::size_t first)
{
    _symbolIndex.Reserve(TwiceAsMany(_symbols.Size()));
    _boxes.Reserve(TwiceAsMany(_symbols.Size()));
    for (int position = static_cast<int>(first) + 1; position <= _symbols.Size(); ++position) {
        const ZemBaseUnknown* symbol = _symbols[position].GetImpl();
        if (!_symbolIndex.Add(symbol, _symbolBoxes.size())) _hasRepeatedSymbols = true;
        const auto* box = _boxes.Find(symbol);
        _symbolBoxes.push_back(box ? *box : nullptr);
        if (!_symbolBoxes.back()) NoteBoxless(symbol);
    }
}

/// Brings the symbols, their known boxes and their places to what the view's edits made of them, in one pass over
/// them however many the edits are; those before the first place that the edits touch stay where they are. False when
/// the edits do not fit, or list a symbol twice: all is then to be read again.
bool ViewContext::FollowSymbolEdits(const std::vector<ZemListEdit>& edits)
{
    SymbolEdits followed{_symbolBoxes.size(), _kept ? static_cast<std::size_t>(_kept->Size()) : 0};
    for (const ZemListEdit& edit : edits)
        if (!FollowSymbolEdit(edit, followed)) return false;
    MoveSymbols(followed);
    if (!followed.keptEdits.empty()) KeepEdited(followed);
    // Each place has its own symbol when the index holds as many as there are places.
    if (_symbolIndex.Size() != _symbolBoxes.size()) return false;
    if (!followed.keptEdits.empty()) NoteKeptEdited();
    return true;
}

/// Notes one edit, numbered as those before it left the list, and whether it falls among the kept boxes. False when it
/// does not fit.
bool ViewContext::FollowSymbolEdit(const ZemListEdit& edit, SymbolEdits& followed)
{
    ListRuns& runs = followed.runs;
    const auto offset = static_cast<std::size_t>(edit.position) - 1;
    if (edit.position < 1 || offset > runs.Size() || (!edit.isInsertion && offset == runs.Size())) return false;
    if (edit.isInsertion) {
        // A symbol that the list holds already would be there twice.
        if (!edit.entry || !_symbolIndex.Hold(edit.entry.GetImpl())) return false;
        const auto* box = _boxes.Find(edit.entry.GetImpl());
        if (!box) NoteBoxless(edit.entry.GetImpl());
        runs.Insert(offset);
        followed.newcomers.push_back({edit.entry, box ? *box : nullptr});
    } else {
        const ListRuns::Origin origin = runs.At(offset);
        const ZemBaseUnknown_var& held =
            origin.isNewcomer ? followed.newcomers[origin.index].symbol : _symbols[static_cast<int>(origin.index) + 1];
        if (!IsSameObject(held, edit.entry)) return false;
        _symbolIndex.Erase(edit.entry.GetImpl());
        runs.Erase(offset);
    }
    // The kept boxes stay those of the first symbols: a symbol that comes after them is added to them later.
    if (offset < followed.kept) {
        followed.keptEdits.push_back({edit.position, edit.isInsertion, edit.entry});
        followed.kept = edit.isInsertion ? followed.kept + 1 : followed.kept - 1;
    }
    return true;
}

/// The symbols and their known boxes move to where the edits have put them, and the positions of the symbols with them.
void ViewContext::MoveSymbols(SymbolEdits& followed)
{
    const ListRuns& runs = followed.runs;
    const std::vector<SymbolEdits::Newcomer>& newcomers = followed.newcomers;
    const auto symbols = static_cast<int>(runs.Size());
    while (_symbols.Size() < symbols) _symbols.Append(nullptr);
    runs.RearrangeAt(_symbols.begin(), [&](std::size_t rank) { return newcomers[rank].symbol; });
    while (_symbols.Size() > symbols) _symbols.RemovePosition(_symbols.Size());
    // At seven eighths of their room, where the other lists of the symbols and the obstacles' slots take theirs.
    MakeRoomAhead(_symbolBoxes, runs.Size() - std::min(runs.Size(), _symbolBoxes.size()), 7);
    runs.Rearrange(_symbolBoxes, [&](std::size_t rank) { return newcomers[rank].box; });
    followed.placed = runs.Placed();
    _symbolIndex.Move(followed.placed);
    for (std::size_t rank = 0; rank < newcomers.size(); ++rank)
        if (const std::size_t position = followed.placed.Newcomers()[rank]; position != ListRuns::kGone)
            _symbolIndex.Place(newcomers[rank].symbol.GetImpl(), position);
}

bool ViewContext::SymbolPositions::Add(const ZemBaseUnknown* symbol, std::size_t position)
{
    return Take(symbol, static_cast<int>(position));
}

bool ViewContext::SymbolPositions::Hold(const ZemBaseUnknown* symbol)
{
    return Take(symbol, -1);
}

void ViewContext::SymbolPositions::Reserve(std::size_t count)
{
    _numbers.Reserve(count);
}

bool ViewContext::SymbolPositions::Take(const ZemBaseUnknown* symbol, int position)
{
    const std::size_t number = _unheld.empty() ? _positions.size() : _unheld.back();
    if (!_numbers.Emplace(symbol, number)) return false;
    if (_unheld.empty())
        _positions.push_back(position);
    else {
        _unheld.pop_back();
        _positions[number] = position;
    }
    return true;
}

void ViewContext::SymbolPositions::Place(const ZemBaseUnknown* symbol, std::size_t position)
{
    if (const std::size_t* number = _numbers.Find(symbol)) _positions[*number] = static_cast<int>(position);
}

void ViewContext::SymbolPositions::Erase(const ZemBaseUnknown* symbol)
{
    const std::size_t* number = _numbers.Find(symbol);
    if (!number) return;
    _positions[*number] = -1;
    _unheld.push_back(*number);
    _numbers.Erase(symbol);
}

std::optional<std::size_t> ViewContext::SymbolPositions::Find(const ZemBaseUnknown* symbol) const
{
    const std::size_t* number = _numbers.Find(symbol);
    if (!number) return std::nullopt;
    return static_cast<std::size_t>(_positions[*number]);
}

void ViewContext::SymbolPositions::Move(const ListRuns::Placement& placed)
{
    // A number that no symbol holds, or whose symbol has no position yet, stays at -1.
    placed.Move(_positions, 0);
}

/// The kept boxes take the symbols that come among them, whose boxes are read with the stale ones, and let go of those
/// that leave them; the places after each move on or back by one.
void ViewContext::KeepEdited(const SymbolEdits& followed)
{
    if (_kept.use_count() > 1) _kept = std::make_shared<SymbolBoxes>(*_kept);
    const auto kept = static_cast<std::size_t>(_kept->Size());
    _kept->EditPlaces(followed.keptEdits);
    const auto keptNow = static_cast<std::size_t>(_kept->Size());
    // The kept boxes are the first symbols of the list, so theirs move as the symbols do; any place after them moves
    // with their count.
    const auto moved = [&](std::size_t position) {
        return position < kept ? followed.placed.PositionOf(position) : position - kept + keptNow;
    };
    _staleKept = Moved(_staleKept, 1, moved);
    _unkept = Moved(_unkept, 1, moved);
    _mismatches = Moved(_mismatches, 0, moved);
    for (std::size_t rank = 0; rank < followed.newcomers.size(); ++rank) {
        const std::size_t position = followed.placed.Newcomers()[rank];
        if (position >= keptNow) continue;
        _staleKept.push_back(static_cast<int>(position) + 1);
        CompareKeptAt(position);
    }
}

/// After symbols have come or gone among the kept boxes, the newcomers that the index finds one by one, or the entries
/// that those gone have left empty, are indexed again once they are many.
void ViewContext::NoteKeptEdited()
{
    _kept->IndexBoxes(false);
}

HRESULT ViewContext::KeptBoxes(double margin, std::shared_ptr<const SymbolBoxes>& boxes)
{
    boxes.reset();
    Refresh();
    ORV_PASS_FAILURE(UpdateSymbols());
    // A symbol listed twice would have two places, of which only one would be read again.
    if (!_isCurrent || _hasRepeatedSymbols) return S_FALSE;
    if (FAILED(ReadKeptBoxes(margin))) return S_FALSE;
    _kept->FollowObstacles();
    boxes = _kept;
    return S_OK;
}

/// Brings the kept boxes up to the view's symbols: made afresh, or with the newcomers at the end and those that changed
/// read again.
HRESULT ViewContext::ReadKeptBoxes(double margin)
{
    // A change of margin reads all again; symbols that have come at the end of the view's list are added to the others.
    if (_kept && (_kept->_margin != margin || _kept->Size() > _symbols.Size())) _kept.reset();
    const bool isNew = !_kept;
    if (isNew) StartKeptBoxes(margin);
    if (_kept->Size() < _symbols.Size()) ORV_PASS_FAILURE(KeepNewcomers(margin, isNew));
    return ReadStaleKeptBoxes(margin);
}

void ViewContext::StartKeptBoxes(double margin)
{
    _kept = std::make_shared<SymbolBoxes>();
    _kept->ShareObstacles(_obstacles);
    _kept->_margin = margin;
    _kept->Reserve(_symbolBoxes.size());
    _staleKept.clear();
    _unkept.clear();
    _mismatches.clear();
    _areMismatchesKnown = true;
}

/// The boxes known in the view's order serve as they are; a box that is not kept here is not forgotten either when it
/// changes, so it is read at every request.
HRESULT ViewContext::KeepNewcomers(double margin, bool isNew)
{
    if (_kept.use_count() > 1) _kept = std::make_shared<SymbolBoxes>(*_kept);
    _kept->NoteChanging();
    for (int place = _kept->Size() + 1; place <= _symbols.Size(); ++place) {
        const ZemBaseUnknown_var& symbol = _symbols[place];
        std::shared_ptr<const SymbolBounds> box = _symbolBoxes[place - 1];
        if (!box || box->margin != margin) {
            ORV_PASS_FAILURE(ReadBox(symbol, margin, box));
            if (_symbolBoxes[place - 1] != box) _unkept.push_back(place);
        }
        _kept->Append(symbol, std::move(box));
        // A place that the kept boxes did not have is not among the mismatches yet.
        if (_areMismatchesKnown && _kept->_boxes.back() != _symbolBoxes[place - 1])
            _mismatches.insert(static_cast<std::size_t>(place) - 1);
    }
    _kept->IndexBoxes(isNew);
    return S_OK;
}

/// Reads again the boxes of the places that have changed and of those that are not kept; a place whose box cannot be
/// read stays stale, with those after it.
HRESULT ViewContext::ReadStaleKeptBoxes(double margin)
{
    std::vector<int> stale;
    std::swap(stale, _staleKept);
    stale.insert(stale.end(), _unkept.begin(), _unkept.end());
    std::ranges::sort(stale);
    stale.erase(std::unique(stale.begin(), stale.end()), stale.end());
    for (std::size_t next = 0; next < stale.size(); ++next) {
        const int place = stale[next];
        if (place > _kept->Size()) continue;
        const ZemBaseUnknown_var symbol = _kept->_symbols[place - 1];
        std::shared_ptr<const SymbolBounds> box;
        if (FAILED(ReadBox(symbol, margin, box))) {
            _staleKept.insert(_staleKept.end(), stale.begin() + static_cast<std::ptrdiff_t>(next), stale.end());
            return E_UNEXPECTED;
        }
        if (_kept.use_count() > 1) _kept = std::make_shared<SymbolBoxes>(*_kept);
        _kept->SetBox(place, std::move(box));
        CompareKeptAt(static_cast<std::size_t>(place) - 1);
        if (!_boxes.Find(symbol.GetImpl()) && std::ranges::find(_unkept, place) == _unkept.end())
            _unkept.push_back(place);
    }
    return S_OK;
}

bool ViewContext::KnowsBoxesOf(const ZemListValZemBaseUnknown_var& symbols)
{
    Refresh();
    if (!_areSymbolsRead || symbols.Size() != _symbols.Size() || _symbolBoxes.empty()) return false;
    if (&symbols == &_symbols) return true;
    for (int position = 1; position <= symbols.Size(); ++position)
        if (!IsSameObject(symbols[position], _symbols[position])) return false;
    return true;
}

void ViewContext::ListKnownBoxes(const ZemListValZemBaseUnknown_var& symbols,
                                 std::vector<std::shared_ptr<const SymbolBounds>>& boxes)
{
    if (KnowsBoxesOf(symbols)) boxes = _symbolBoxes;
}

ZemListValZemBaseUnknown_var ViewContext::AutomaticRoutes()
{
    Refresh();
    if (!_areRoutesRead) ReadRoutes();
    ZemListValZemBaseUnknown_var routes;
    for (const Route& known : _routes)
        if (known.isAutomatic) routes.Append(known.route);
    return routes;
}

std::vector<ContextRoute> ViewContext::AutomaticContextRoutes()
{
    Refresh();
    if (!_areRoutesRead) ReadRoutes();
    std::vector<ContextRoute> routes;
    for (const Route& known : _routes)
        if (known.isAutomatic) routes.emplace_back(known.route, this, known.path);
    return routes;
}

HRESULT ViewContext::ReadBox(const ZemBaseUnknown_var& symbol, double margin, std::shared_ptr<const SymbolBounds>& box)
{
    Refresh();
    if (const auto* known = _boxes.Find(symbol.GetImpl()); known && (*known)->margin == margin) {
        box = *known;
        return S_OK;
    }
    auto read = std::make_shared<SymbolBounds>();
    ORV_PASS_FAILURE(ReadAgain(symbol, read->box));
    read->margin = margin;
    read->bounds = ZemMathBox2D::Around(read->box.Outline(margin)).Grown(Crossings::kReach);
    box = read;
    if (_isCurrent && IsInView(symbol) && FollowLinkedReads(symbol)) {
        if (const std::optional<std::size_t> known = _symbolIndex.Find(symbol.GetImpl())) {
            _symbolBoxes[*known] = read;
            CompareKeptAt(*known);
        }
        _boxes[symbol.GetImpl()] = std::move(read);
    }
    return S_OK;
}

/// The box of a symbol that is not known, from the corners that it had before the view's positions changed, when they
/// still hold.
HRESULT ViewContext::ReadAgain(const ZemBaseUnknown_var& symbol, SymbolBox& box)
{
    const auto* before = _boxesToPlace.MayHold(symbol.GetImpl()) ? _boxesToPlace.Find(symbol.GetImpl()) : nullptr;
    if (!before) return box.Read(symbol);
    box = (*before)->box;
    _boxesToPlace.Erase(symbol.GetImpl());
    return box.ReadPlacement(symbol);
}

HRESULT ViewContext::ReadBox(const ZemBaseUnknown_var& symbol, SymbolBox& box)
{
    Refresh();
    if (const auto* known = _boxes.Find(symbol.GetImpl())) {
        box = (*known)->box;
        return S_OK;
    }
    return box.Read(symbol);
}

bool ViewContext::FindPlacement(const ZemBaseUnknown_var& symbol, ZemMathTransformation2D& toView)
{
    Refresh();
    const auto* known = _boxes.Find(symbol.GetImpl());
    if (!known) return false;
    toView = (*known)->box.ToView();
    return true;
}

std::shared_ptr<const RoutePath> ViewContext::PathOf(const ZemBaseUnknown_var& route)
{
    Refresh();
    if (const auto* known = _paths.Find(route.GetImpl())) return *known;
    std::shared_ptr<const RoutePath> path = RoutePath::Read(route);
    if (_isCurrent && IsInView(route)) {
        _paths[route.GetImpl()] = path;
        if (Route* const* known = _routeIndex.Find(route.GetImpl())) (*known)->path = path;
        if (_followedRoutes.Emplace(route.GetImpl(), true)) NoteDependencies(route);
    }
    return path;
}

AvoidedRoutes* ViewContext::Avoided()
{
    Refresh();
    if (!_areRoutesRead) ReadRoutes();
    _isAvoidedPrepared = false;
    // A route that the view lists twice would have two places.
    if (!_isCurrent || _hasRepeatedRoutes) return nullptr;
    // Rather than read whole again, the routes to avoid are told where each has gone.
    if (std::exchange(_arePlacesOutOfOrder, false) && _isAvoidedRead && !_vacant.empty())
        PlaceAgainFrom(0, 0, _routes.Size());
    LimitVacantPlaces();
    if (!_isAvoidedRead) {
        if (!_vacant.empty()) PlaceAgainFrom(0, 0, _routes.Size());
        _avoided.Clear(static_cast<int>(_holders.size()));
        _staleAvoided.clear();
        for (int place = 1; place <= std::ssize(_holders); ++place) _staleAvoided.push_back(place);
        _isAvoidedRead = true;
    }
    ReadStaleAvoided();
    // Each place is as it is held, or all are read again.
    if (_avoided.Share()->Size() != std::ssize(_holders)) {
        _isAvoidedRead = false;
        return Avoided();
    }
    return &_avoided;
}

/// Each vacant place lengthens the list of routes that every computation leaves out, so when they are many, all routes
/// take their places again from the first. On many places, the vacant places among the routes are gathered after the
/// last route instead, over the edits that follow; those after it, which a route that comes after all the others takes
/// first, are not counted.
void ViewContext::LimitVacantPlaces()
{
    if (std::ssize(_holders) > kMostWindowPlaces && _isAvoidedRead) {
        const int atEnd = VacantAtEnd();
        const auto vacant = std::ssize(_vacant) - atEnd;
        if (!_gathering && vacant > kManyVacantPlaces && vacant * kFewestHeldPerVacant > std::ssize(_holders) - atEnd)
            StartGathering();
    } else if (const auto vacant = std::ssize(_vacant);
               vacant > kManyVacantPlaces && vacant * kFewestHeldPerVacant > std::ssize(_holders)) {
        PlaceAgainFrom(0, 0, _routes.Size());
    }
}

/// Gives the routes to avoid the paths of the places to be read again, in rising order, each once.
void ViewContext::ReadStaleAvoided()
{
    std::vector<int> stale;
    std::swap(stale, _staleAvoided);
    // All places, when all are read, come in order already.
    if (!std::ranges::is_sorted(stale)) std::ranges::sort(stale);
    stale.erase(std::unique(stale.begin(), stale.end()), stale.end());
    for (const int place : stale) {
        // Places are made one after the other.
        if (place > std::ssize(_holders) || place > _avoided.Share()->Size() + 1) break;
        const Route* holder = _routeOfEntry[static_cast<std::size_t>(_holders[place - 1])];
        if (!holder) {
            _avoided.SetPath(place, {}, std::make_shared<const RoutePath>());
            continue;
        }
        const ZemBaseUnknown_var route = holder->route;
        _avoided.SetPath(place, route, PathOf(route));
        // A path that is not kept here is not forgotten either when it changes, so it is read at every request.
        if (!_paths.Find(route.GetImpl())) _staleAvoided.push_back(place);
    }
}

void ViewContext::PrepareAvoided()
{
    AvoidedRoutes* avoided = Avoided();
    _isAvoidedPrepared = avoided != nullptr;
    // A search readies the router's indexes of them, which the next edit would otherwise make.
    std::vector<int> found;
    if (avoided) avoided->ListNear({}, found);
}

std::optional<std::uint64_t> ViewContext::ReadUpTo() const
{
    // It reads nothing now: the routes take new places as the edits that ask for them find the changes.
    const ZemIContainer_var document = _root ? _root->GetFeatContainer() : nullptr;
    if (!_isCurrent || !document || document->GetChangeCount() != _changeCount) return std::nullopt;
    return _changeCount;
}

void ViewContext::TakeAsRead(std::uint64_t count)
{
    std::vector<ZemISpecObject_var> changed;
    if (!ListChangesSince(count, changed)) return;
    if (std::ranges::all_of(changed, [&](const ZemISpecObject_var& feature) { return IsOwnRoute(feature); }))
        _changeCount = _root->GetFeatContainer()->GetChangeCount();
}

void ViewContext::TakeAsPathStored(std::uint64_t count, const ZemBaseUnknown_var& route)
{
    // A route that is not followed, as a new one, has nothing to keep.
    if (!_followedRoutes.MayHold(route.GetImpl()) || !_followedRoutes.Find(route.GetImpl())) return;
    std::vector<ZemISpecObject_var> changed;
    if (!ListChangesSince(count, changed) || changed.empty() ||
        !std::ranges::all_of(changed, [&](const ZemISpecObject_var& feature) {
            return feature.GetImpl() == route.GetImpl() && IsOwnRoute(feature);
        }))
        return;
    // As `Forget` would, but for the ports and what holds them, which the routes that follow them keep following.
    ForgetBox(route.GetImpl());
    ForgetPath(route.GetImpl(), true);
    ForgetListedRoute(route.GetImpl(), false);
    _changeCount = _root->GetFeatContainer()->GetChangeCount();
}

/// The features changed since `count`, when that is the count of the changes it has read; false otherwise.
bool ViewContext::ListChangesSince(std::uint64_t count, std::vector<ZemISpecObject_var>& changed) const
{
    const ZemIContainer_var document = _root ? _root->GetFeatContainer() : nullptr;
    return _isCurrent && count == _changeCount && document && document->ListChangedSince(count, changed);
}

/// A route in a group, one on which others end and one that a symbol's box reads are forgotten with more than their
/// paths when they change.
bool ViewContext::IsOwnRoute(const ZemISpecObject_var& feature) const
{
    const ZemBaseUnknown* route = feature.GetImpl();
    return !feature->IsDeleted() && feature->GetFather().GetImpl() == Root() && _routeIndex.Find(route) != nullptr &&
           !(_followers.MayHold(route) && _followers.Find(route)) && !_readers.contains(route);
}

int ViewContext::PlaceOf(const ZemBaseUnknown_var& route)
{
    Refresh();
    if (!_areRoutesRead) ReadRoutes();
    Route* const* known = _routeIndex.Find(route.GetImpl());
    return known ? Place(**known) : 0;
}

/// Brings what it keeps in line with the changes since it last looked.
void ViewContext::Refresh()
{
    if (!_root) _root = ZemISpecObject_var{ZemBaseUnknown_var::Share(Root())}.Get();
    const ZemIContainer_var document = _root ? _root->GetFeatContainer() : nullptr;
    if (!document) {
        ForgetAll();
        return;
    }
    const std::uint64_t count = document->GetChangeCount();
    if (_isCurrent && count == _changeCount) return;

    std::vector<ZemISpecObject_var> changed;
    if (!_isCurrent || !document->ListChangedSince(_changeCount, changed)) {
        ForgetAll();
    } else {
        // The view's lists are its root's and its groups', and change only with them.
        if (std::ranges::any_of(changed, [&](const ZemISpecObject_var& feature) {
                return feature.GetImpl() == Root() || (!feature->IsDeleted() && IsGroup(*feature.GetImpl()));
            }))
            FollowListEdits(_changeCount);
        for (const ZemISpecObject_var& feature : changed) {
            Forget(feature);
            if (!_isCurrent) break;
        }
    }
    _changeCount = count;
    _isCurrent = true;
}

/// Gathers the edits of the view's lists since that count, for the lists that are read or whose edits are gathered
/// already; a list whose edits the view cannot tell is read again whole.
void ViewContext::FollowListEdits(std::uint64_t since)
{
    const ZemIOrvSymbolSet_var contents = ZemBaseUnknown_var::Share(Root());
    const auto follow = [&](ZemViewList list, bool isRead, std::optional<std::vector<ZemListEdit>>& gathered) {
        if (!isRead && !gathered) return;
        std::vector<ZemListEdit> edits;
        if (!contents || !contents->ListEditsSince(since, list, edits)) return gathered.reset();
        if (!gathered) gathered.emplace();
        gathered->insert(gathered->end(), std::make_move_iterator(edits.begin()), std::make_move_iterator(edits.end()));
    };
    follow(ZemViewList::Symbols, _areSymbolsRead, _symbolEdits);
    follow(ZemViewList::Routes, _areRoutesRead, _routeEdits);
}

/// A view that tells the edits of its lists may begin to keep them only when first asked.
void ViewContext::StartFollowingListEdits()
{
    const ZemIOrvSymbolSet_var contents = ZemBaseUnknown_var::Share(Root());
    std::vector<ZemListEdit> edits;
    if (contents)
        for (const ZemViewList list : {ZemViewList::Symbols, ZemViewList::Routes})
            contents->ListEditsSince(_changeCount, list, edits);
}

void ViewContext::ForgetAll()
{
    _isCurrent = false;
    _frame = ReadFrame();
    ForgetSymbols();
    ForgetRoutes();
    _boxes.Clear();
    _boxesToPlace.Clear();
    _paths.Clear();
    _followers.Clear();
    _followedRoutes.Clear();
    _readers.clear();
    _followedSymbols.Clear();
}

/// A change of the view's scale, or of what holds the view, may shift every position in it, but leaves its lists, the
/// links between its features and the boxes of the symbols in their own frames as they are: the symbols and routes keep
/// their places, and what follows each feature is kept, while every path, and where each symbol stands, is read again.
void ViewContext::ForgetPositions()
{
    ForgetPlaces();
    std::ranges::fill(_symbolBoxes, nullptr);
    _boxless.clear();
    _isBoxlessKnown = false;
    for (Route& route : _routes) route.path.reset();
    if (_boxesToPlace.Size() == 0)
        std::swap(_boxes, _boxesToPlace);
    else
        _boxes.ForEachKey([&](const ZemBaseUnknown* symbol) { _boxesToPlace[symbol] = *_boxes.Find(symbol); });
    _boxes.Clear();
    _paths.Clear();
}

/// Has the kept boxes and the routes to avoid take their places afresh, in the view's order, from the boxes and paths
/// read, which stay as they are.
void ViewContext::ForgetPlaces()
{
    _kept.reset();
    _isAvoidedRead = false;
}

/// The order in which a router meets the kept boxes and the routes to avoid may shape what it finds, so a change of
/// what holds the view that leaves its frame as it was gives them the order that reading the view again would, from the
/// boxes and paths read. The kept boxes have it already, since they follow the view's list of symbols in its order and
/// the obstacles number them as they are numbered. So do the routes to avoid, unless taking their places afresh would
/// move them over the places that routes have left vacant: they then take them when they are next asked for.
void ViewContext::ForgetPlacesOutOfOrder()
{
    if (_isAvoidedRead && !ArePlacedAsAfresh()) _arePlacesOutOfOrder = true;
}

/// Whether the routes hold the places that taking them afresh would give them: where they are, when none is vacant, or
/// else one after the other from the first, with a vacant place before each route of so many.
bool ViewContext::ArePlacedAsAfresh() const
{
    if (_vacant.empty()) return true;
    if (_carrying || _gathering) return false;
    const auto vacant = std::ssize(_vacant);
    if (vacant != (std::ssize(_holders) - vacant) / kRoutesPerSparePlace) return false;
    for (std::ptrdiff_t spare = 1; spare <= vacant; ++spare)
        if (_vacant[static_cast<std::size_t>(spare) - 1] != spare * (kRoutesPerSparePlace + 1) - 1) return false;
    return true;
}

/// A change of a feature changes the box of each symbol and the path of each route that holds it or ends on it, and the
/// box of each symbol that reads it, or what holds it, through a link.
/// A change of the root may change which symbols and routes the view has, and where; a change of a group, which of its
/// symbols the view has, and where all that the group holds stands. A group that holds the view, though, places what
/// the view holds only through the frame that it gives the view, as anything else that holds it.
void ViewContext::Forget(const ZemBaseUnknown_var& feature)
{
    if (feature.GetImpl() == Root()) {
        _areSymbolsRead = false;
        _areRoutesRead = false;
        return;
    }
    ZemISpecObject_var holder = feature;
    const bool isDeleted = holder && holder->IsDeleted();
    const bool isGroup = IsGroup(*feature.GetImpl());
    if (isGroup && !holder) return ForgetAll();
    if (isGroup && !isDeleted) {
        // Those that joined or left it, or were deleted with it, are named themselves.
        const bool holdsView = HoldsView(feature);
        if (!holdsView) _areSymbolsRead = false;
        VisitAllBelow(
            holder, [&](const ZemISpecObject_var& below) { ForgetHeld(below.GetImpl()); },
            holdsView ? Root() : nullptr);
    }
    // A group that holds what changed is not changed itself, nor are the paths of the routes on its other members.
    bool isInMember = false;
    for (; holder && holder.GetImpl() != Root(); holder = holder->GetFather()) {
        const bool isHolderGroup = IsGroup(*holder.GetImpl());
        if (isInMember && isHolderGroup)
            ForgetBox(holder.GetImpl());
        else
            ForgetHeld(holder.GetImpl());
        isInMember = isHolderGroup || ZemIOrvSymbol_var{holder};
        if (!_readers.empty()) ForgetReaders(holder.GetImpl());
        if (!_isCurrent) return;
        ForgetListedRoute(holder.GetImpl(), isDeleted);
    }
    // What stands outside the view, in another one or in none, shapes what it keeps only through the links that its
    // symbols and routes have to it, which are followed above: a symbol placed from a reference holds copies of all
    // that the reference holds, for one. What holds the view, though, places and scales all of it, through the frame
    // that it gives the view, which a name, a colour or another attribute that places nothing leaves as it was.
    if (!holder && !isDeleted && HoldsView(feature)) IsFrameChanged() ? ForgetPositions() : ForgetPlacesOutOfOrder();
}

/// Forgets the view's list of routes when the feature is a route of it that has been deleted, and all that is known of
/// its routes when it has come to be automatic or ceased to be, since each knows whether it is automatic.
void ViewContext::ForgetListedRoute(const ZemBaseUnknown* feature, bool isDeleted)
{
    if (!_routeIndex.MayHold(feature)) return;
    Route* const* known = _routeIndex.Find(feature);
    if (!known) return;
    const ZemIOrvRouteDescriptionAccess_var description = (*known)->route;
    const bool isAutomatic = description && description->GetVisuMode() == OrvVisuMode::Automatic;
    if (isDeleted)
        _areRoutesRead = false;
    else if (isAutomatic != (*known)->isAutomatic)
        ForgetRoutes();
}

/// All that the positions in the view read of what holds it: the path from the sheet to the root, and how each of its
/// elements places what it holds, bit for bit, with the outcome of each read.
std::vector<std::uint64_t> ViewContext::ReadFrame() const
{
    std::vector<std::uint64_t> frame;
    const auto keep = [&](const auto... values) { (frame.push_back(std::bit_cast<std::uint64_t>(values)), ...); };
    const ZemITamBuildPathFromView_var builder = ZemBaseUnknown_var::Share(Root());
    ZemPathElement path;
    keep(std::int64_t{builder ? builder->BuildPath(path) : E_NOTIMPL});
    for (const ZemBaseUnknown_var& element : path.GetElements()) {
        const ZemITamPosition2D_var position = element;
        keep(reinterpret_cast<std::uintptr_t>(element.GetImpl()), std::uint64_t{bool{ZemITamView_var{element}}},
             std::uint64_t{bool{ZemIPLMNavInstance_var{element}}}, std::uint64_t{bool{position}});
        if (!position) continue;
        double coefficients[6];
        position->GetMatrix().GetCoef(coefficients);
        for (const double coefficient : coefficients) keep(coefficient);
        double x = 0, y = 0, angle = 0, scale = 0;
        const std::int64_t placed = position->GetPosition(x, y);
        const std::int64_t turned = position->GetAngle(angle);
        const std::int64_t scaled = position->GetScale(scale);
        keep(placed, x, y, turned, angle, scaled, scale, std::uint64_t{position->HasPosition()},
             std::uint64_t{position->IsRelativeToParent()});
    }
    return frame;
}

/// Whether the frame that what holds the view gives it differs from the one that its positions were read in; it is
/// kept as it now is.
bool ViewContext::IsFrameChanged()
{
    std::vector<std::uint64_t> frame = ReadFrame();
    const bool isChanged = frame != _frame;
    _frame = std::move(frame);
    return isChanged;
}

/// Whether the feature holds the view's root, however high above it.
bool ViewContext::HoldsView(const ZemBaseUnknown_var& feature) const
{
    for (ZemISpecObject_var above = _root->GetFather(); above; above = above->GetFather())
        if (above.GetImpl() == feature.GetImpl()) return true;
    return false;
}

/// Forgets what follows from each symbol whose box reads the feature, as a change of the symbol would.
void ViewContext::ForgetReaders(const ZemBaseUnknown* feature)
{
    const auto readers = _readers.find(feature);
    if (readers == _readers.end()) return;
    const std::vector<ZemBaseUnknown_var> symbols = std::move(readers->second.features);
    _readers.erase(readers);
    for (const ZemBaseUnknown_var& symbol : symbols) {
        Forget(symbol);
        if (!_isCurrent) return;
    }
}

/// Forgets the box and the path of what changed, and the paths of the routes that end on it or below it.
void ViewContext::ForgetHeld(const ZemBaseUnknown* feature)
{
    ForgetBox(feature);
    ForgetPath(feature);
    if (!_followers.MayHold(feature)) return;
    if (const Followers* followers = _followers.Find(feature)) {
        for (const ZemBaseUnknown_var& route : followers->features) ForgetPath(route.GetImpl());
        _followers.Erase(feature);
    }
}

void ViewContext::ForgetBox(const ZemBaseUnknown* symbol)
{
    // Its corners, and what it reads, may have changed, whether its box is kept or not.
    if (_boxesToPlace.MayHold(symbol)) _boxesToPlace.Erase(symbol);
    if (_followedSymbols.MayHold(symbol)) _followedSymbols.Erase(symbol);
    if (!_boxes.MayHold(symbol) || !_boxes.Erase(symbol)) return;
    if (const std::optional<std::size_t> known = _symbolIndex.Find(symbol)) {
        _symbolBoxes[*known].reset();
        NoteBoxless(symbol);
        CompareKeptAt(*known);
        if (_kept) _staleKept.push_back(static_cast<int>(*known) + 1);
    }
}

/// `isFollowed` tells that what its ends are on is as it was.
void ViewContext::ForgetPath(const ZemBaseUnknown* route, bool isFollowed)
{
    // What its ends are on may have changed, whether its path is kept or not.
    if (!isFollowed && _followedRoutes.MayHold(route)) _followedRoutes.Erase(route);
    if (!_paths.MayHold(route) || !_paths.Erase(route)) return;
    if (Route* const* known = _routeIndex.Find(route)) {
        Route& forgotten = **known;
        forgotten.path.reset();
        if (const int place = Place(forgotten); place != 0) _staleAvoided.push_back(place);
    }
}

void ViewContext::ForgetSymbols()
{
    _areSymbolsRead = false;
    _symbolEdits.reset();
    _symbols.RemoveAll();
    _symbolBoxes.clear();
    _symbolIndex.Clear();
    _boxless.clear();
    _isBoxlessKnown = true;
    _kept.reset();
}

void ViewContext::ForgetRoutes()
{
    _areRoutesRead = false;
    _routeEdits.reset();
    _routes.Clear();
    ClearEntries();
    _routeIndex.Clear();
    _isAvoidedRead = false;
    _holders.clear();
    _vacant.clear();
    _carrying.reset();
    _gathering.reset();
    _hasRepeatedRoutes = false;
}

/// A route of the view's list with what is known of its path, and an entry of its own, without a place.
std::unique_ptr<ViewContext::Route> ViewContext::MakeRoute(const ZemBaseUnknown_var& route, bool isAutomatic)
{
    const auto* path = _paths.Find(route.GetImpl());
    auto made = std::make_unique<Route>(Route{route, isAutomatic, path ? *path : nullptr});
    if (_unusedEntries.empty()) {
        made->entry = static_cast<int>(_routeOfEntry.size());
        _routeOfEntry.push_back(made.get());
        _placeOfEntry.push_back(0);
        return made;
    }
    made->entry = _unusedEntries.back();
    _unusedEntries.pop_back();
    _routeOfEntry[static_cast<std::size_t>(made->entry)] = made.get();
    _placeOfEntry[static_cast<std::size_t>(made->entry)] = 0;
    return made;
}

/// Once the route has left its place, as it leaves the view's list.
void ViewContext::DropEntry(const Route& route)
{
    _routeOfEntry[static_cast<std::size_t>(route.entry)] = nullptr;
    _placeOfEntry[static_cast<std::size_t>(route.entry)] = 0;
    _unusedEntries.push_back(route.entry);
}

void ViewContext::ClearEntries()
{
    _routeOfEntry.assign(1, nullptr);
    _placeOfEntry.assign(1, 0);
    _unusedEntries.clear();
}

/// Leaves the place to none, for a newcomer to take.
void ViewContext::Vacate(int place)
{
    if (place < 1 || place > std::ssize(_holders)) return;
    _holders[place - 1] = 0;
    if (const auto vacant = std::ranges::lower_bound(_vacant, place); vacant == _vacant.end() || *vacant != place)
        _vacant.insert(vacant, place);
    if (_isAvoidedRead) _staleAvoided.push_back(place);
}

/// Moves `next`, at `nextPosition` in the view's list, on to the first route after `at` that holds a place, or to the
/// end. It stays where it is when it is past `at` already, since the routes between them hold none.
[[gnu::always_inline]] inline void ViewContext::FindNextHolder(RouteList::Iterator at, std::size_t position,
                                                               RouteList::Iterator& next, std::size_t& nextPosition)
{
    if (nextPosition <= position) {
        next = at;
        ++next;
        nextPosition = position + 1;
    }
    for (; next != _routes.end() && (!next->isAutomatic || Place(*next) == 0); ++next) ++nextPosition;
}

/// Takes a vacant place after `before` and before that of `next`, or a new one after all when `next` is the end; 0
/// when there is none.
[[gnu::always_inline]] inline int ViewContext::TakeFreePlace(int before, RouteList::Iterator next)
{
    const bool isLast = next == _routes.end();
    if (const auto vacant = std::ranges::upper_bound(_vacant, before);
        vacant != _vacant.end() && (isLast || *vacant < Place(*next))) {
        const int place = *vacant;
        _vacant.erase(vacant);
        return place;
    }
    if (!isLast) return 0;
    _holders.push_back(0);
    return static_cast<int>(_holders.size());
}

/// Gives the place to the route, which had none.
[[gnu::always_inline]] inline void ViewContext::TakePlace(const Route& route, int place)
{
    Place(route) = place;
    _holders[place - 1] = route.entry;
    if (_isAvoidedRead) _staleAvoided.push_back(place);
}

/// Gives a place to each automatic route from that position on that has none, between the places of the routes around
/// it: the one it has left, as after an undo, or another vacant one, or a new one after all for a route that comes
/// after all that have places. When none is free there, the routes after it move one place up as far as a vacant place
/// a few places on, or else the routes of a window of places around it take new places there, with it among them. When
/// many newcomers are still to be placed, that route and those after it take new places one after the other instead;
/// on many places, they do so first, and only as far as the first route that finds its own place free.
void ViewContext::PlaceNewcomers(std::size_t from, std::size_t count)
{
    int before = PlaceOfAutomaticBefore(from);
    RouteList::Iterator next = _routes.At(from); ///< The first route after the one placed that holds a place.
    std::size_t nextPosition = from;
    RouteList::Iterator at = next;
    for (std::size_t position = from; at != _routes.end() && count > 0; ++at, ++position) {
        Route& route = *at;
        if (!route.isAutomatic) continue;
        if (Place(route) != 0) {
            before = Place(route);
            continue;
        }
        FindNextHolder(at, position, next, nextPosition);
        int place = TakeFreePlace(before, next);
        if (place == 0 && count > kManyNewcomers && std::ssize(_holders) > kMostWindowPlaces) {
            // The newcomers after the route that keeps its place are placed as they come.
            const auto [kept, placed] = PlaceAgainAround(position, before, count);
            count -= placed;
            if (kept == _routes.Size()) return;
            at = _routes.At(kept);
            position = kept;
            before = Place(*at);
            continue;
        }
        if (place == 0) place = MakePlaceBefore(next, route, count);
        if (place == 0) return PlaceAgainFrom(position, before, count);
        TakePlace(route, place);
        before = place;
        --count;
    }
}

/// The place of the last automatic route before the position `from`, or 0 when none is.
int ViewContext::PlaceOfAutomaticBefore(std::size_t from)
{
    for (RouteList::Iterator at = _routes.At(from); at != _routes.begin();)
        if ((--at)->isAutomatic) return Place(*at);
    return 0;
}

/// Makes a place for `newcomer` before that of `next`: that place itself, with the routes from `next` on moved up, or
/// one that the routes around it make by spreading. 0 when too many would move and many newcomers are still to be
/// placed: they take new places one after the other then.
int ViewContext::MakePlaceBefore(RouteList::Iterator next, const Route& newcomer, std::size_t count)
{
    if (const int taken = Place(*next); MakeRoomAt(next)) return taken;
    if (count > kManyNewcomers) return 0;
    return SpreadAround(Place(*next), newcomer);
}

/// Moves each route that holds a place from that of `next` on, up to the first vacant one, to the place after its own,
/// so that a newcomer can take the place of `next`. False, with nothing moved, when more than a few would move.
bool ViewContext::MakeRoomAt(RouteList::Iterator next)
{
    const int first = Place(*next);
    const auto vacant = std::ranges::upper_bound(_vacant, first);
    const int free = vacant == _vacant.end() ? static_cast<int>(_holders.size()) + 1 : *vacant;
    if (free - first > kMostPlacesMoved) return false;
    if (vacant == _vacant.end())
        _holders.push_back(0);
    else
        _vacant.erase(vacant);
    // No place is vacant between them, so they are the routes that hold places from `next` on, in the view's order.
    std::vector<int> previous(static_cast<std::size_t>(free - first) + 1);
    for (int place = free; place > first; --place) {
        const int entry = _holders[static_cast<std::size_t>(place) - 2];
        _holders[static_cast<std::size_t>(place) - 1] = entry;
        _placeOfEntry[static_cast<std::size_t>(entry)] = place;
        previous[static_cast<std::size_t>(place - first)] = place - 1;
    }
    _holders[static_cast<std::size_t>(first) - 1] = 0;
    if (_isAvoidedRead) RenumberAvoided(first, previous);
    return true;
}

/// Gives the routes that hold the places of the smallest window around `anchor` that has room for `newcomer` new places
/// there, evenly spread in their order, with the newcomer among them just before the one at `anchor`, and answers the
/// newcomer's place. When all places are too few, more are made first. On many places, the window is of a few at most
/// unless none of those is vacant. The routes to avoid, when they are read, are told where each path has gone.
int ViewContext::SpreadAround(int anchor, const Route& newcomer)
{
    const int places = static_cast<int>(_holders.size());
    if (places > kMostWindowPlaces) {
        if (const auto window = RoomyWindow(anchor, kMostWindowPlaces)) {
            if (!_carrying && window->second >= kMostWindowPlaces / 2) StartCarrying(anchor);
            return SpreadWindow(window->first, window->second, anchor, newcomer);
        }
        const int first = std::clamp(anchor - kMostWindowPlaces / 2, 1, places - kMostWindowPlaces + 1);
        if (HeldAmong(first, kMostWindowPlaces) < kMostWindowPlaces) {
            if (!_carrying) StartCarrying(anchor);
            return SpreadWindow(first, kMostWindowPlaces, anchor, newcomer);
        }
        _carrying.reset();
    }
    if (const auto window = RoomyWindow(anchor, places))
        return SpreadWindow(window->first, window->second, anchor, newcomer);
    const int routes = HeldAmong(1, places) + 1;
    const int grown = std::max(places, routes + routes / kRoutesPerSparePlaceOnGrowth);
    for (int place = places + 1; place <= grown; ++place) _vacant.push_back(place);
    _holders.resize(static_cast<std::size_t>(grown));
    return SpreadWindow(1, grown, anchor, newcomer);
}

/// The first place and the size of the smallest window around `anchor`, of `most` places at most, that has room for a
/// newcomer; none when all places are too few.
std::optional<std::pair<int, int>> ViewContext::RoomyWindow(int anchor, int most) const
{
    const int places = static_cast<int>(_holders.size());
    const int levels = std::bit_width(static_cast<unsigned>(std::max(places - 1, 0) / kFewestWindowPlaces));
    // The window of all places is the last one tried, when it is not too large.
    for (int level = 0, size = kFewestWindowPlaces; most >= places || size <= most; ++level, size *= 2) {
        const bool isAll = size >= places;
        const int first = isAll ? 1 : std::clamp(anchor - size / 2, 1, places - size + 1);
        const int count = isAll ? places : size;
        const double share = isAll ? kVacantShareOfAllPlaces
                                   : kVacantShareOfFewestWindowPlaces +
                                         (kVacantShareOfAllPlaces - kVacantShareOfFewestWindowPlaces) * level / levels;
        const int held = HeldAmong(first, count);
        if (count - held - 1 >= share * count) return std::pair{first, count};
        if (isAll) break;
    }
    return std::nullopt;
}

/// Begins to bring vacant places to the window around `anchor` from after the last place, unless vacant places are
/// being gathered there.
void ViewContext::StartCarrying(int anchor)
{
    if (_gathering) return;
    const int places = static_cast<int>(_holders.size());
    _carrying = Carrying{.end = places + kPlacesCarried,
                         .next = 0,
                         .low = 0,
                         .carried = kPlacesCarried,
                         .top = std::min(places, anchor + kMostWindowPlaces / 2),
                         .routesPerLeft = kMostWindowPlaces / kPlacesCarried};
}

/// Takes the vacant places that are brought to a window a few places further: it makes them after the last place, and
/// then moves the routes of the next places down, and the newcomers among the vacant places above them, up by as many
/// places as are carried, or by fewer, to below the last route moved; from the top of the window on, one of them is
/// left behind every few routes, until none is left. The routes keep their order, and the vacant places between
/// them stay.
void ViewContext::CarrySome()
{
    if (!_carrying) return;
    if (_carrying->next == 0) return MakeCarriedPlaces();
    const int last = _carrying->low - 1;
    const std::vector<std::pair<int, int>> moves = NextCarriedMoves();
    if (std::ranges::all_of(moves, [](const std::pair<int, int>& move) { return move.first == move.second; })) return;
    MoveHolders(moves, RefWindows{moves.back().first, last - moves.back().first + 1});
}

/// Makes some of the vacant places that are carried after the last place; once all are made, the routes before them
/// are the next to move.
void ViewContext::MakeCarriedPlaces()
{
    Carrying& carrying = *_carrying;
    const int made = std::min(kPlacesCarriedPerEdit, carrying.end - static_cast<int>(_holders.size()));
    for (int count = 0; count < made; ++count) {
        _holders.push_back(0);
        _vacant.push_back(static_cast<int>(_holders.size()));
        if (_isAvoidedRead) _staleAvoided.push_back(static_cast<int>(_holders.size()));
    }
    if (std::ssize(_holders) < carrying.end) return;
    carrying.low = static_cast<int>(_holders.size()) + 1;
    carrying.next = carrying.low - 1 - carrying.carried;
}

/// For the routes of the next places that the vacant places carried pass, from the highest place down, the place each
/// holds and the one it takes; the carrying ends once it has passed the first place or left all vacant places behind.
std::vector<std::pair<int, int>> ViewContext::NextCarriedMoves()
{
    Carrying& carrying = *_carrying;
    const int lowest = std::max(1, carrying.next - kPlacesCarriedPerEdit + 1);
    std::vector<std::pair<int, int>> moves;
    int below = carrying.low;
    for (int place = carrying.low - 1; place >= lowest && carrying.carried > 0; --place) {
        if (_holders[static_cast<std::size_t>(place) - 1] == 0) continue;
        if (place <= carrying.top && ++carrying.met % carrying.routesPerLeft == 0) --carrying.carried;
        below = std::max(place, std::min(place + carrying.carried, below - 1));
        moves.emplace_back(place, below);
    }
    carrying.low = below;
    carrying.next = lowest - 1;
    if (carrying.next == 0 || carrying.carried == 0) _carrying.reset();
    return moves;
}

/// Moves the routes from the places to those of `moves`, which lie in the windows with all places held there, and
/// tells the routes to avoid, when they are read, where each path has gone.
void ViewContext::MoveHolders(const std::vector<std::pair<int, int>>& moves, const RefWindows& windows)
{
    std::vector<int> entries;
    entries.reserve(moves.size());
    for (const auto& [was, place] : moves) entries.push_back(_holders[static_cast<std::size_t>(was) - 1]);
    Hold(entries, moves, windows);
}

/// Gives each of `entries` the place that `moves` names, after the one that it held there, or none for a newcomer,
/// as the places of the windows, made when there are too few, all that it gives or takes; the places of the windows
/// that none takes are left vacant, and those between them are left as they are. The routes to avoid, when they are
/// read, are told where each path has gone.
void ViewContext::Hold(const std::vector<int>& entries, const std::vector<std::pair<int, int>>& moves,
                       const RefWindows& windows)
{
    if (windows.Last() > std::ssize(_holders)) _holders.resize(static_cast<std::size_t>(windows.Last()));
    for (const auto& [was, place] : moves)
        if (was != 0) _holders[static_cast<std::size_t>(was) - 1] = 0;
    std::vector<int> previous(static_cast<std::size_t>(windows.Count()));
    for (std::size_t at = 0; at < moves.size(); ++at) {
        const auto& [was, place] = moves[at];
        _holders[static_cast<std::size_t>(place) - 1] = entries[at];
        _placeOfEntry[static_cast<std::size_t>(entries[at])] = place;
        previous[static_cast<std::size_t>(windows.OffsetOf(place))] = was;
    }
    for (const auto& [first, count] : windows.All()) {
        const auto vacantBefore = std::ranges::lower_bound(_vacant, first);
        const auto vacantAt = _vacant.erase(vacantBefore, std::lower_bound(vacantBefore, _vacant.end(), first + count));
        std::vector<int> vacant;
        for (int place = first; place < first + count; ++place)
            if (_holders[static_cast<std::size_t>(place) - 1] == 0) vacant.push_back(place);
        _vacant.insert(vacantAt, vacant.begin(), vacant.end());
    }
    if (_isAvoidedRead) RenumberAvoided(windows, previous);
}

/// The vacant places after the last place that a route holds.
int ViewContext::VacantAtEnd() const
{
    const auto count = std::ssize(_vacant);
    const auto places = std::ssize(_holders);
    // Those are the last of the vacant places, each as far from the last place as from the last of them.
    std::ptrdiff_t low = 0;
    for (std::ptrdiff_t high = count; low < high;) {
        const std::ptrdiff_t middle = (low + high) / 2;
        if (_vacant[static_cast<std::size_t>(middle)] + (count - 1 - middle) < places)
            low = middle + 1;
        else
            high = middle;
    }
    return static_cast<int>(count - low);
}

/// Begins to gather the vacant places among the routes after the last, from the first of them on, and gathers the
/// first few.
void ViewContext::StartGathering()
{
    _carrying.reset();
    _gathering = Gathering{.low = _vacant.front()};
    GatherSome();
}

/// Moves the routes of the next places down over the vacant places before them, in their order, with one place left
/// vacant before every few, so that the vacant places that they pass come after them; once they have passed the last
/// place, all those places lie after the last route.
void ViewContext::GatherSome()
{
    if (!_gathering) return;
    const int places = static_cast<int>(_holders.size());
    const int low = std::min(_gathering->low, places + 1);
    int first = low;
    while (first > 1 && _holders[static_cast<std::size_t>(first) - 2] == 0) --first;
    const int last = std::min(places, low + kPlacesCarriedPerEdit - 1);
    std::vector<std::pair<int, int>> moves;
    for (int was = low, next = first; was <= last; ++was) {
        if (_holders[static_cast<std::size_t>(was) - 1] == 0) continue;
        if (++_gathering->placed % kRoutesPerSparePlace == 0) ++next;
        moves.emplace_back(was, std::min(next, was));
        next = moves.back().second + 1;
    }
    _gathering->low = last + 1;
    if (last == places) _gathering.reset();
    if (std::ranges::none_of(moves, [](const std::pair<int, int>& move) { return move.first != move.second; })) return;
    // The vacant places between the last that a route takes and the first that one leaves stay as they are.
    const int top = moves.back().second;
    if (top + 1 >= low)
        MoveHolders(moves, RefWindows{first, last - first + 1});
    else
        MoveHolders(moves, RefWindows{{{first, top - first + 1}, {low, last - low + 1}}});
}

/// The places from `first` on, as many as `count`, that a route holds.
int ViewContext::HeldAmong(int first, int count) const
{
    const auto begin = _holders.begin() + (first - 1);
    return static_cast<int>(std::count_if(begin, begin + count, [](int entry) { return entry != 0; }));
}

/// The routes of the window take new places, evenly spread, with the newcomer before the one at `anchor`.
int ViewContext::SpreadWindow(int first, int count, int anchor, const Route& newcomer)
{
    std::vector<int> entries;
    for (int place = first; place < first + count; ++place) {
        if (place == anchor) entries.push_back(newcomer.entry);
        if (const int entry = _holders[static_cast<std::size_t>(place) - 1]; entry != 0) entries.push_back(entry);
    }
    const auto vacantBefore = std::ranges::lower_bound(_vacant, first);
    const auto vacantAt = _vacant.erase(vacantBefore, std::lower_bound(vacantBefore, _vacant.end(), first + count));
    std::vector<int> previous(static_cast<std::size_t>(count));
    std::fill_n(_holders.begin() + (first - 1), count, 0);
    const auto spread = static_cast<std::int64_t>(entries.size());
    for (std::int64_t rank = 0; rank < spread; ++rank) {
        const int place = first + static_cast<int>(rank * count / spread);
        const int entry = entries[static_cast<std::size_t>(rank)];
        int& held = _placeOfEntry[static_cast<std::size_t>(entry)];
        previous[static_cast<std::size_t>(place - first)] = held;
        held = place;
        _holders[static_cast<std::size_t>(place) - 1] = entry;
    }
    std::vector<int> vacant;
    for (int place = first; place < first + count; ++place)
        if (_holders[static_cast<std::size_t>(place) - 1] == 0) vacant.push_back(place);
    _vacant.insert(vacantAt, vacant.begin(), vacant.end());
    if (count == std::ssize(_holders)) {
        _carrying.reset();
        _gathering.reset();
    }
    if (_isAvoidedRead && count == std::ssize(_holders))
        RenumberAvoided(previous);
    else if (_isAvoidedRead)
        RenumberAvoided(first, previous);
    return Place(newcomer);
}

/// The automatic routes from that position on take the places after `before`, one after the other, with a vacant one
/// between every few; the places after the last of them are dropped. Those up to the last of the newcomers, of which
/// there are `newcomers` at most, are met in the view's list; those after it hold the places after those met, in their
/// order, and are given new ones there. The routes to avoid, when they are read, are told where each path has gone
/// rather than given them again.
void ViewContext::PlaceAgainFrom(std::size_t from, int before, std::size_t newcomers)
{
    _carrying.reset();
    _gathering.reset();
    // For each place, the one that its route held before, or 0 for a vacant place or a newcomer.
    std::vector<int> previous(static_cast<std::size_t>(before));
    std::iota(previous.begin(), previous.end(), 1);
    previous.reserve(_holders.size());
    // The routes before that position hold places up to `before`, and those from it on hold all places after it.
    const std::vector<int> held(_holders.begin() + before, _holders.end());
    _holders.resize(static_cast<std::size_t>(before));
    _vacant.erase(std::ranges::upper_bound(_vacant, before), _vacant.end());
    int placed = 0;
    const auto take = [&](int entry, int was) {
        if (++placed % kRoutesPerSparePlace == 0) {
            _holders.emplace_back();
            _vacant.push_back(static_cast<int>(_holders.size()));
            previous.push_back(0);
        }
        previous.push_back(was);
        _holders.push_back(entry);
        _placeOfEntry[static_cast<std::size_t>(entry)] = static_cast<int>(_holders.size());
    };
    int lastMet = before; ///< The place that the last route met held.
    for (RouteList::Iterator at = _routes.At(from); at != _routes.end() && newcomers > 0; ++at) {
        if (!at->isAutomatic) continue;
        const int was = Place(*at);
        if (was == 0)
            --newcomers;
        else
            lastMet = was;
        take(at->entry, was);
    }
    for (int was = lastMet + 1; was <= before + std::ssize(held); ++was)
        if (const int entry = held[static_cast<std::size_t>(was - before) - 1]; entry != 0) take(entry, was);
    if (_isAvoidedRead) RenumberAvoided(previous);
}

/// On many places, gives the routes from that position on the places after `before`, one after the other, up to the
/// first route that finds the place it holds free or beyond them, which then keeps it, with the routes after it; of
/// the newcomers, there are `newcomers` at most. Answers the position of that route, or the length of the view's list,
/// and the newcomers placed. The routes to avoid, when they are read, are told where each path has gone.
std::pair<std::size_t, std::size_t> ViewContext::PlaceAgainAround(std::size_t from, int before, std::size_t newcomers)
{
    _carrying.reset();
    std::vector<int> entries;
    std::vector<std::pair<int, int>> moves; ///< The place that each route held, or 0, and the one it takes.
    std::size_t placed = 0;
    int next = before; ///< The last place taken.
    int kept = static_cast<int>(_holders.size()) + 1;
    std::size_t position = from;
    for (RouteList::Iterator at = _routes.At(from); at != _routes.end(); ++at, ++position) {
        if (!at->isAutomatic) continue;
        const int was = Place(*at);
        if (was == 0 && placed == newcomers) continue;
        if (was > next) {
            kept = was;
            break;
        }
        if (was == 0) ++placed;
        entries.push_back(at->entry);
        moves.emplace_back(was, ++next);
    }
    Hold(entries, moves, RefWindows{before + 1, std::max(kept - 1, next) - before});
    return {position, placed};
}

/// Tells the routes to avoid the places that their routes have taken, `previous` naming for each place the one that its
/// route held before, or 0. A place whose path was to be read again still is, as is each newcomer.
void ViewContext::RenumberAvoided(std::vector<int>& previous)
{
    CarryStaleAvoided(RefWindows{1, static_cast<int>(previous.size())}, previous);
    _avoided.Renumber(previous);
}

/// The same for the places of a window from `first` on, whose routes held places in it.
void ViewContext::RenumberAvoided(int first, std::vector<int>& previous)
{
    RenumberAvoided(RefWindows{first, static_cast<int>(previous.size())}, previous);
}

/// The same for the places of windows, whose routes held places in them. Those made since the routes to avoid were
/// read are all to be read.
void ViewContext::RenumberAvoided(const RefWindows& windows, std::vector<int>& previous)
{
    CarryStaleAvoided(windows, previous);
    const int read = _avoided.Share()->Size();
    for (const auto& [first, count] : windows.All())
        for (int place = std::max(first, read + 1); place < first + count; ++place) _staleAvoided.push_back(place);
    const RefWindows readable = windows.Below(read);
    previous.resize(static_cast<std::size_t>(readable.Count()));
    if (!previous.empty()) _avoided.Renumber(readable, previous);
}

/// Moves the places of the windows to read again to where their routes have gone, `previous` naming the one that each
/// place's route held, in the order of the windows, or 0; a newcomer's place is to be read, and a place that the
/// routes to avoid have not had yet is named as 0.
void ViewContext::CarryStaleAvoided(const RefWindows& windows, std::vector<int>& previous)
{
    const int read = _avoided.Share()->Size();
    const int first = windows.First();
    // A route may come from beyond the last of the places, as all take new ones.
    const int highest = std::min(read, previous.empty() ? 0 : std::ranges::max(previous));
    std::vector<bool> wasStale(static_cast<std::size_t>(std::max(highest - first + 1, 0)));
    std::erase_if(_staleAvoided, [&](int place) {
        if (place >= first && place <= highest) wasStale[static_cast<std::size_t>(place - first)] = true;
        return place >= first && place <= windows.Last() && windows.OffsetOf(place) >= 0;
    });
    for (int at = 0; at < std::ssize(previous); ++at) {
        const int place = windows.NumberAt(at);
        int& was = previous[static_cast<std::size_t>(at)];
        if (was > highest) was = 0;
        if (was != 0 ? wasStale[static_cast<std::size_t>(was - first)]
                     : _holders[static_cast<std::size_t>(place) - 1] != 0)
            _staleAvoided.push_back(place);
    }
}

/// Routes mostly come and go at the end of the view's list, so those before the first that differs are known already,
/// unless the list has held a route twice; when the view tells its edits, they are followed in place. Among the routes
/// to avoid, the places of those that have gone and of the newcomers are to be read again.
void ViewContext::ReadRoutes()
{
    // Routes to avoid that were read ahead of the edit that asks for them hold the places of that time: when routes
    // come or go before then, they are read whole again at the places that they take, as they would have been.
    if (std::exchange(_isAvoidedPrepared, false)) _isAvoidedRead = false;
    if (_routeEdits && !_hasRepeatedRoutes) {
        const bool isFollowed = FollowRouteEdits(*_routeEdits);
        _routeEdits.reset();
        if (isFollowed) {
            CarrySome();
            GatherSome();
            _areRoutesRead = _isCurrent;
            return;
        }
        ForgetRoutes();
    }
    _routeEdits.reset();
    ZemListValZemBaseUnknown_var routes;
    if (FAILED(ReadRoutesOfView(ZemBaseUnknown_var::Share(Root()), routes))) return ForgetRoutes();
    if (_hasRepeatedRoutes) ForgetRoutes();
    std::size_t kept = 0;
    for (RouteList::Iterator known = _routes.begin();
         known != _routes.end() && kept < static_cast<std::size_t>(routes.Size()) &&
         IsSameObject(known->route, routes[static_cast<int>(kept) + 1]);
         ++known)
        ++kept;
    StartFollowingListEdits();
    DropRoutesFrom(kept);

    _routeIndex.Reserve(TwiceAsMany(routes.Size()));
    _paths.Reserve(TwiceAsMany(routes.Size()));
    AppendRoutes({routes.begin() + static_cast<std::ptrdiff_t>(kept), routes.end()});
    PlaceNewcomers(kept, _routes.Size() - kept);
    CarrySome();
    GatherSome();
    _areRoutesRead = _isCurrent;
}

/// Lets go of the routes known from `first` on, and of their places among the routes to avoid.
void ViewContext::DropRoutesFrom(std::size_t first)
{
    for (RouteList::Iterator dropped = _routes.At(first); dropped != _routes.end(); ++dropped) {
        const Route& route = *dropped;
        if (Route* const* known = _routeIndex.Find(route.route.GetImpl()); known && *known == &route)
            _routeIndex.Erase(route.route.GetImpl());
        if (route.isAutomatic) Vacate(Place(route));
        DropEntry(route);
    }
    _routes.Truncate(first);
}

/// Knows `added` after the routes known, in their order, none of them placed yet.
void ViewContext::AppendRoutes(const ZemListValZemBaseUnknown_var& added)
{
    const ZemListValZemBaseUnknown_var automatic = AutomaticRoutesAmong(added);
    std::size_t next = 1;
    for (const ZemBaseUnknown_var& route : added) {
        const bool isAutomatic = next <= static_cast<std::size_t>(automatic.Size()) &&
                                 automatic[static_cast<int>(next)].GetImpl() == route.GetImpl();
        if (isAutomatic) ++next;
        auto known = MakeRoute(route, isAutomatic);
        if (!_routeIndex.Emplace(route.GetImpl(), known.get())) _hasRepeatedRoutes = true;
        _routes.Append(std::move(known));
    }
}

/// Brings the routes to what the view's edits made of them, each with what is known of it. The others keep their places
/// among the routes to avoid, and only the automatic newcomers that stay are placed. False when the edits do not fit,
/// or list a route twice: all is then to be read again.
bool ViewContext::FollowRouteEdits(const std::vector<ZemListEdit>& edits)
{
    std::size_t head = _routes.Size();
    ZemListValZemBaseUnknown_var inserted;
    for (const ZemListEdit& edit : edits) {
        if (edit.position < 1 || (edit.isInsertion && !edit.entry)) return false;
        head = std::min(head, static_cast<std::size_t>(edit.position) - 1);
        if (edit.isInsertion) inserted.Append(edit.entry);
    }
    // Whether a newcomer is automatic is asked once for all; the others know.
    std::unordered_set<const ZemBaseUnknown*> automatic;
    for (const ZemBaseUnknown_var& route : AutomaticRoutesAmong(inserted)) automatic.insert(route.GetImpl());
    std::size_t newcomers = 0;

    for (const ZemListEdit& edit : edits) {
        const auto offset = static_cast<std::ptrdiff_t>(edit.position) - 1;
        if (edit.isInsertion) {
            if (offset > static_cast<std::ptrdiff_t>(_routes.Size())) return false;
            auto route = MakeRoute(edit.entry, automatic.contains(edit.entry.GetImpl()));
            // A route that the list holds already would be there twice.
            if (!_routeIndex.Emplace(edit.entry.GetImpl(), route.get())) return false;
            if (route->isAutomatic) ++newcomers;
            _routes.Insert(static_cast<std::size_t>(offset), std::move(route));
        } else {
            if (offset >= static_cast<std::ptrdiff_t>(_routes.Size())) return false;
            const Route& removed = *_routes.At(static_cast<std::size_t>(offset));
            Route* const* known = _routeIndex.Find(edit.entry.GetImpl());
            if (!IsSameObject(removed.route, edit.entry) || !known || *known != &removed) return false;
            _routeIndex.Erase(edit.entry.GetImpl());
            // A newcomer that goes again is no longer to be placed, which would take a pass over all after it.
            if (removed.isAutomatic && Place(removed) == 0 && newcomers > 0) --newcomers;
            Vacate(Place(removed));
            DropEntry(removed);
            _routes.Erase(static_cast<std::size_t>(offset));
        }
    }
    PlaceNewcomers(head, newcomers);
    return _routeIndex.Size() == _routes.Size();
}

bool ViewContext::IsInView(const ZemBaseUnknown_var& feature) const
{
    ZemISpecObject_var holder = feature;
    while (holder && holder.GetImpl() != Root()) holder = holder->GetFather();
    return bool{holder};
}

/// A route's path follows the ports that its ends are on, and all that holds them.
void ViewContext::NoteDependencies(const ZemBaseUnknown_var& route)
{
    const ZemIOrvRoute_var connected = route;
    if (!connected) return;
    for (const ZemIOrvPort_var& port : {connected->GetConnectedPortA(), connected->GetConnectedPortB()}) {
        for (ZemISpecObject_var holder = port; holder && holder.GetImpl() != Root(); holder = holder->GetFather()) {
            _followers[holder.GetImpl()].Add(route);
        }
    }
}

/// Whether the symbol's box may be kept, once what it reads through links is followed: not when some of that lies in
/// another document, whose changes the journal does not name. Such a box is read at every request.
bool ViewContext::FollowLinkedReads(const ZemBaseUnknown_var& symbol)
{
    if (const bool* known =
            _followedSymbols.MayHold(symbol.GetImpl()) ? _followedSymbols.Find(symbol.GetImpl()) : nullptr)
        return *known;
    const bool isInDocument = NoteLinkedReads(symbol);
    _followedSymbols.Emplace(symbol.GetImpl(), isInDocument);
    return isInDocument;
}

/// A symbol's box reads what its outline does, which another feature may hold, in the view or outside it: the box then
/// follows its changes too. A group's box reads those of its members, each of which then follows what it reads, as a
/// change of it reaches the group. False when some of it lies outside the view's document.
bool ViewContext::NoteLinkedReads(const ZemBaseUnknown_var& symbol)
{
    bool isInDocument = true;
    if (const ZemIOrvGroup_var group = symbol) {
        ZemListValZemBaseUnknown_var members;
        group->GetObjects(members);
        for (const ZemBaseUnknown_var& member : members) isInDocument = NoteLinkedReads(member) && isInDocument;
        return isInDocument;
    }
    for (const ZemBaseUnknown_var& read : gaps::ReadFromOthers(symbol)) {
        _readers[read.GetImpl()].Add(symbol);
        const ZemISpecObject_var feature = read;
        isInDocument = isInDocument && feature && feature->GetFeatContainer() == _root->GetFeatContainer();
    }
    return isInDocument;
}

void ViewContext::Followers::Add(const ZemBaseUnknown_var& follower)
{
    constexpr std::size_t kFew = 16;
    if (features.size() < kFew) {
        if (std::ranges::any_of(features,
                                [&](const ZemBaseUnknown_var& known) { return known.GetImpl() == follower.GetImpl(); }))
            return;
    } else {
        if (known.empty())
            for (const ZemBaseUnknown_var& earlier : features) known.insert(earlier.GetImpl());
        if (!known.insert(follower.GetImpl()).second) return;
    }
    features.push_back(follower);
}
