#include "Operations.h"
#include "RouteIndex.h"
#include "Traces.h"

#include <unordered_set>

namespace edition {
namespace {

/// Stacking and the collision monitor settle within a few rounds, but nothing proves that they must.
constexpr int kMaxSettlingRounds = 100;

constexpr OutcomeTexts kMoveTexts{"----- ApplyMove OUTPUT -----", " no impacted object after move",
                                  "----DUMP OF ALL THE ELEMENTS AFTER MOVE----"};

/// What the shapes undergo: when the whole view moves, a scaling applies to the positions of the symbols only.
Transformation WorkingTransformation(const Sheet& sheet, const Transformation& transformation)
{
    if (!sheet.selection._EditWholeViewMode) return transformation;
    const ZemMath2x2Matrix& matrix = transformation.GetMatrix();
    const double scale = matrix.GetFirstColumn().Norm();
    return {{matrix.GetFirstColumn() / scale, matrix.GetSecondColumn() / scale}, transformation.GetVector()};
}

bool IsPlacedWithinReach(const Transformation& transformation, const Point& anchor, const Vector& xAxis,
                         const Vector& yAxis)
{
    return AreWithinReach(transformation * anchor, transformation * xAxis, transformation * yAxis);
}

/// Whether what the caller moves stays where it could be registered. Scaling it again and again would otherwise carry
/// the sheet past the largest number, and leave it there for good.
bool StaysWithinReach(const Sheet& sheet, const Transformation& transformation, const Transformation& working)
{
    const bool isWholeView = sheet.selection._EditWholeViewMode;
    if (isWholeView)
        for (const int id : sheet.elements.Numbers())
            if (sheet.IsSymbol(id) && !IsWithinReach(transformation * sheet.Symbol(id)._EditSymbolAnchor)) return false;

    const auto isMovedWithinReach = [&](int id) {
        if (sheet.IsSymbol(id)) {
            // When the whole view moves, the anchors take the whole transformation, once, and the axes its turn.
            const SymbolRow& symbol = sheet.Symbol(id);
            const Point anchor = (isWholeView ? transformation : working) * symbol._EditSymbolAnchor;
            return AreWithinReach(anchor, working * symbol._EditSymbolXAxis, working * symbol._EditSymbolYAxis);
        }
        if (sheet.IsPort(id)) {
            const PortRow& port = sheet.Port(id);
            return IsPlacedWithinReach(transformation, port._EditPortAnchor, port._EditPortXAxis, port._EditPortYAxis);
        }
        return !sheet.IsRoute(id) || std::ranges::all_of(sheet.RoutePoints(id), [&](const Point& point) {
            return IsWithinReach(working * point);
        });
    };
    return std::ranges::all_of(sheet.selection, [&](const SelectionEntry& entry) {
        return entry.IsImpacted() || isMovedWithinReach(entry._EditSelElement);
    });
}

/// A symbol that follows a link is placed from it instead: a scaling would pull it off its reference.
void MoveAllAnchors(Sheet& sheet, const Transformation& transformation)
{
    for (const int id : sheet.elements.Numbers()) {
        if (!sheet.IsSymbol(id)) continue;
        sheet.Element(id)._EditElementStatus = Status::ToUpdate;
        SymbolRow& symbol = sheet.Symbol(id);
        if (symbol._EditSymbolLink != 0) continue;
        const Point anchor = transformation * symbol._EditSymbolAnchor;
        symbol.anchorMoved = anchor != symbol._EditSymbolAnchor;
        symbol._EditSymbolAnchor = anchor;
    }
}

/// Notes the present state of each element, and selects the routes that have none yet.
void TakeStock(Sheet& sheet)
{
    for (const int id : sheet.elements.Numbers()) {
        if (!sheet.Exists(id)) continue;
        sheet.KeepReferencePoints(id);
        if (sheet.IsRoute(id) && sheet.Route(id)._EditRouteNbPoint == 0) EditAddSelectedElement(sheet, id);
    }
}

std::vector<int> SelectedOfType(const Sheet& sheet, int type)
{
    std::vector<int> ids;
    for (const SelectionEntry& entry : sheet.selection)
        if (sheet.TypeOf(entry._EditSelElement) == type) ids.push_back(entry._EditSelElement);
    return ids;
}

bool IsSelectedByCaller(const Sheet& sheet, int id)
{
    const SelectionEntry* entry = sheet.selection.Find(id);
    return entry && !entry->IsImpacted();
}

void SetStatus(Sheet& sheet, const std::vector<int>& ids, Status status)
{
    for (const int id : ids) sheet.Element(id)._EditElementStatus = status;
}

/// Whether both ends of a route are selected although the ports that hold them stay.
bool IsTornFromPorts(const Sheet& sheet, int route)
{
    const RouteRow& row = sheet.Route(route);
    const SelectionEntry& entry = *sheet.selection.Find(route);
    const auto isTorn = [&](RouteEnd end) {
        const bool portStays = row.Port(end) != 0 && !sheet.selection.Contains(row.Port(end));
        return portStays && entry.IsEndSelected(end);
    };
    return row._EditRouteNbPoint > 0 && std::ranges::all_of(kRouteEnds, isTorn);
}

void DeselectTornRoutes(Sheet& sheet)
{
    std::vector<int> torn = SelectedOfType(sheet, _EditRouteType);
    std::erase_if(torn, [&](int route) { return !IsTornFromPorts(sheet, route); });
    for (const int route : torn) TraceDetail(sheet, " WARNING : inconsistent route selection, route removed ", route);
    sheet.selection.Remove(torn);
}

void FreezeRouteShapes(Sheet& sheet)
{
    for (const int route : SelectedOfType(sheet, _EditRouteType))
        EditGetImplicitConstraints(sheet, route, sheet.selection.Find(route)->IsFullySelected(),
                                   sheet._EditTranslationOnly);
}

void DumpBeforeMove(const Sheet& sheet)
{
    if (!IsDumping(sheet) && (sheet._EditTransactionDepth != 1 || sheet._EditSavedInputTrace <= 0)) return;
    PrintLine("----DUMP OF ALL THE ELEMENTS BEFORE MOVE---- ");
    EditDumpElement(sheet, kAllElements);
    EditDumpSelection(sheet);
}

/// Whether a symbol moves anyway when the caller moves ports of it: when the caller moves the symbol itself, or the
/// port by which it follows its link. Those ports then move with the symbol alone, and not once more in its frame.
bool CarriesItsPorts(const Sheet& sheet, int symbol)
{
    if (IsSelectedByCaller(sheet, symbol)) return true;
    const int link = sheet.Symbol(symbol)._EditSymbolLink;
    return link != 0 && IsSelectedByCaller(sheet, sheet.links[link]._EditLinkSlavePort);
}

void MovePorts(Sheet& sheet, const Transformation& transformation)
{
    for (const int port : SelectedOfType(sheet, _EditPortType))
        if (IsSelectedByCaller(sheet, port) && !CarriesItsPorts(sheet, sheet.OwnerOf(port)))
            EditComputeElement(sheet, port, transformation, ComputeMode::MovePort);
}

/// Makes the reference of a link follow instead of lead. If it followed another symbol, that one follows it in turn.
void ReverseLinksFrom(Sheet& sheet, int index)
{
    std::unordered_set<int> reversed;
    while (index != 0) {
        LinkRow& link = sheet.links[index];
        const int reference = sheet.OwnerOf(link._EditLinkRefPort);
        if (IsSelectedByCaller(sheet, reference) || !reversed.insert(reference).second) return;

        std::swap(link._EditLinkRefPort, link._EditLinkSlavePort);
        index = std::exchange(sheet.Symbol(reference)._EditSymbolLink, index);
        if (!sheet.selection.Contains(reference)) {
            AddImpacted(sheet, reference);
            sheet.Element(reference)._EditElementStatus = Status::ToUpdate;
        }
    }
}

/// A linked symbol that the caller moves without its reference becomes the reference.
void LetMovedSymbolsLead(Sheet& sheet)
{
    for (const int index : sheet.links.Numbers()) {
        const LinkRow& link = sheet.links[index];
        if (link.IsCleared()) continue;
        const int follower = sheet.OwnerOf(link._EditLinkSlavePort);
        if (!IsSelectedByCaller(sheet, follower) || IsSelectedByCaller(sheet, sheet.OwnerOf(link._EditLinkRefPort)))
            continue;
        sheet.Symbol(follower)._EditSymbolLink = 0;
        ReverseLinksFrom(sheet, index);
    }
}

/// The selected symbols, each one that follows its link after the symbol that it follows: an impacted one, or any
/// when the whole view moves.
std::vector<int> ComputeOrder(const Sheet& sheet)
{
    std::vector<int> order;
    std::vector<bool> isListed(sheet.elements.Size() + 1);
    for (int symbol : SelectedOfType(sheet, _EditSymbolType)) {
        const auto chainStart = std::ssize(order);
        while (sheet.selection.Contains(symbol) && !isListed[symbol]) {
            order.push_back(symbol);
            isListed[symbol] = true;
            const bool leads = IsSelectedByCaller(sheet, symbol) && !sheet.selection._EditWholeViewMode;
            symbol = leads ? 0 : sheet.ReferenceOf(symbol);
        }
        std::reverse(order.begin() + chainStart, order.end());
    }
    return order;
}

/// A route near the place that a symbol leaves may have gone round it. Only the first one is given a new chance.
void PullInNearbyRoute(Sheet& sheet, RouteIndex& routes, const Box& formerPlace)
{
    for (const int route : routes.Near(formerPlace))
        if (!sheet.selection.Contains(route) &&
            AreWithin(formerPlace, sheet.Element(route)._EditElementBox, _EditLengthTolerance, 0))
            return AddImpacted(sheet, route);
}

void MoveSymbol(Sheet& sheet, int symbol, const Transformation& transformation, RouteIndex& unselectedRoutes)
{
    const double margin = sheet._EditMaxWidth + sheet.Symbol(symbol)._EditSymbolClearance;
    const Box formerPlace = sheet.Element(symbol)._EditElementBox.Grown(margin);
    if (EditComputeElement(sheet, symbol, transformation) == kUnchanged)
        return SetStatus(sheet, sheet.PortsOf(symbol), Status::Updated);

    if (sheet._EditTransactionDepth == 1) PullInNearbyRoute(sheet, unselectedRoutes, formerPlace);
    for (const int port : sheet.PortsOf(symbol)) EditComputeElement(sheet, port);
}

/// A follower turns with the move only when its chain leads to a symbol that the caller moves.
void MoveSymbols(Sheet& sheet, const Transformation& transformation)
{
    RouteIndex unselectedRoutes{sheet, [&](int route) { return !sheet.selection.Contains(route); }};
    std::vector<bool> isCarried(sheet.elements.Size() + 1);
    for (const int symbol : ComputeOrder(sheet)) {
        isCarried[symbol] = IsSelectedByCaller(sheet, symbol) || isCarried[sheet.ReferenceOf(symbol)];
        MoveSymbol(sheet, symbol, isCarried[symbol] ? transformation : Transformation{}, unselectedRoutes);
    }
    for (const int type : {_EditSymbolType, _EditPortType})
        SetStatus(sheet, SelectedOfType(sheet, type), Status::Updated);
}

HRESULT SettleStacksAndCollisions(Sheet& sheet)
{
    bool stacksChanged = false;
    HRESULT result = EditCheckStacking(sheet, stacksChanged);
    for (int round = 1; round <= kMaxSettlingRounds && SUCCEEDED(result); ++round) {
        if (EditCheckCollisionMonitor(sheet) != MonitorOutcome::LimitMoved) break;
        result = EditCheckStacking(sheet, stacksChanged);
        if (!stacksChanged) break;
    }
    return result;
}

HRESULT ComputeRoutes(Sheet& sheet, const Transformation& transformation)
{
    Ids routes;
    const HRESULT result = EditComputeFamilies(sheet, routes);
    Ids failed;
    for (const int route : routes)
        if (EditComputeElement(sheet, route, transformation) > kChanged) failed.Append(route);
    // A route that the fallback finds where it was still runs across the others, as one that it moves does.
    for (const int route : failed)
        if (EditComputeElement(sheet, route, transformation, ComputeMode::Fallback) <= kChanged)
            sheet.Element(route)._EditElementDiag = kDiagFallback;
    return result;
}

HRESULT MoveSelection(Sheet& sheet, const Transformation& transformation, const Transformation& working)
{
    if (sheet.IsImplicit()) FreezeRouteShapes(sheet);
    for (const SelectionEntry& entry : sheet.selection)
        if (sheet.Exists(entry._EditSelElement))
            sheet.Element(entry._EditSelElement)._EditElementStatus = Status::ToUpdate;
    DumpBeforeMove(sheet);

    MovePorts(sheet, transformation);
    if (!sheet._EditSetLinkMode) LetMovedSymbolsLead(sheet);
    // Only once the links have their final direction is it known which symbols are placed from them.
    if (sheet.selection._EditWholeViewMode) MoveAllAnchors(sheet, transformation);
    MoveSymbols(sheet, working);
    const HRESULT result = SettleStacksAndCollisions(sheet);
    SetStatus(sheet, SelectedOfType(sheet, _EditPortType), Status::Updated);
    return FAILED(result) ? result : ComputeRoutes(sheet, working);
}

/// The constraints that a central route hands down to its family serve one move only.
void DropFamilyConstraints(Sheet& sheet)
{
    for (RouteRow& route : sheet.routes) {
        if (route._EditRouteFamily <= 0) continue;
        for (int* reference = &route._EditRouteFirstCst; *reference != 0;) {
            ConstraintRow& constraint = sheet.constraints[*reference];
            if (constraint._EditCstFamily > 0) {
                constraint._EditCstType = ConstraintType::Deleted;
                *reference = constraint._EditCstNext;
            } else {
                reference = &constraint._EditCstNext;
            }
        }
    }
}

/// The mirror that reverses one unit axis and keeps the other.
ZemMath2x2Matrix Mirror(const Vector& reversed, const Vector& kept)
{
    return {kept.x * kept - reversed.x * reversed, kept.y * kept - reversed.y * reversed};
}

/// Prints the modes of a move, on the lines that follow its entry line.
struct MoveModes {
    const Sheet& sheet;

    friend std::ostream& operator<<(std::ostream& out, const MoveModes& modes)
    {
        out << "\n    Stacking mode " << modes.sheet._EditStackingMode;
        out << "\n    Add Route mode " << modes.sheet._EditAddRouteMode;
        out << "\n    Whole view mode " << modes.sheet.selection._EditWholeViewMode;
        return out << "\n    Set Link mode " << modes.sheet._EditSetLinkMode << '\n';
    }
};

} // namespace

HRESULT EditApplyMove(Sheet& sheet, const Transformation& transformation, Ids& impactedIds, ZemRawCollint& errorDiags)
{
    const CallTrace trace{sheet, "EditApplyMove", MoveModes{sheet}};
    const Transformation working = WorkingTransformation(sheet, transformation);
    if (!AreWithinReach(transformation, working) || !StaysWithinReach(sheet, transformation, working)) {
        impactedIds.RemoveAll();
        errorDiags.RemoveAll();
        return E_FAIL;
    }

    Transaction transaction{sheet, impactedIds, errorDiags};
    TakeStock(sheet);
    sheet._EditTranslationOnly = IsNearIdentity(working.GetMatrix());
    DeselectTornRoutes(sheet);
    if (sheet.selection.IsEmpty()) return S_OK;

    const HRESULT result = MoveSelection(sheet, transformation, working);
    sheet._EditAddRouteMode = sheet.selection._EditWholeViewMode = false;
    transaction.Close();
    TraceOutcome(sheet, kMoveTexts, result, impactedIds, errorDiags);
    DropFamilyConstraints(sheet);
    return trace.Exit(result);
}

HRESULT MoveAlone(Sheet& sheet, int id, const Transformation& transformation, Ids& impactedIds,
                  ZemRawCollint& errorDiags)
{
    const NestedSelection selection{sheet};
    const HRESULT result = EditAddSelectedElement(sheet, id);
    return FAILED(result) ? result : EditApplyMove(sheet, transformation, impactedIds, errorDiags);
}

Transformation EditComputeTransformation(const Sheet& sheet, const Point& origin, const Vector& xAxis,
                                         const Vector& yAxis, TransformationKind kind, double value,
                                         const Vector& translation)
{
    const CallTrace trace{sheet, "EditComputeTransformation"};
    const auto thenTranslated = [&](const ZemMath2x2Matrix& matrix) {
        return Transformation{translation} * Transformation::About(origin, matrix);
    };

    using enum TransformationKind;
    Transformation built;
    switch (kind) {
    case Translation: built = Transformation{translation}; break;
    case Rotation: built = thenTranslated(ZemMath2x2Matrix::Rotation(value)); break;
    case ReverseX: built = thenTranslated(Mirror(xAxis.Normalized(), yAxis.Normalized())); break;
    case ReverseY: built = thenTranslated(Mirror(yAxis.Normalized(), xAxis.Normalized())); break;
    case Scaling: built = Transformation::About(origin, ZemMath2x2Matrix::Scaling(value)); break;
    }
    trace.Exit();
    return built;
}

} // namespace edition
