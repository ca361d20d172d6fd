#include "ZemOrvMoveOperator.h"

#include "ZemIContainer.h"
#include "ZemIModelEvents.h"
#include "ZemIOrvPort.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemIOrvSymbolAccess.h"
#include "ZemIOrvSymbolOnRouteAccess.h"
#include "ZemIOrvVersion.h"
#include "ZemOrvSymbolServices.h"
#include "ZemTamPositioningToolbox.h"
#include "building/Rebuilding.h"
#include "moving/MoveSelection.h"
#include "moving/MoveWriteBack.h"
#include "ports/Neighbours.h"
#include "support/Forwarding.h"
#include "support/Views.h"

#include <algorithm>
#include <optional>

namespace {

using Objects = ZemListValZemBaseUnknown_var;

bool IsSymbolOrRoute(const ZemBaseUnknown_var& element)
{
    return ZemIOrvSymbolAccess_var{element} || ZemIOrvRouteAccess_var{element};
}

/// An element of no known kind passes here with a report, and is refused when it is loaded.
HRESULT CheckElementsToMove(const Objects& elements)
{
    ORV_CHECK(!elements.IsEmpty(), E_UNEXPECTED);
    ORV_CHECK_HANDLE(elements.First(), E_UNEXPECTED);
    if (IsSymbolOrRoute(elements.First()))
        ORV_CHECK(std::ranges::all_of(elements, IsSymbolOrRoute), E_UNEXPECTED);
    else if (ZemIOrvPortAccess_var{elements.First()})
        ORV_CHECK(elements.Size() == 1, E_UNEXPECTED);
    else
        ORV_REPORT_REFUSAL("Only port,symbols or routes can be added");
    return S_OK;
}

/// Several elements can only move as a rigid whole, and no element can be made singular.
HRESULT CheckScale(const ZemMathTransformation2D& transformation, const Objects& elements)
{
    double scale = 1;
    ORV_CHECK_CALL(ZemTamPositioningToolbox::GetScale(transformation, scale), E_UNEXPECTED);
    ORV_CHECK(elements.Size() < 2 || scale == 1, E_UNEXPECTED);
    return S_OK;
}

/// Appends the symbols that a move of one of its ports carries along.
HRESULT CollectSymbolsBeyond(const ZemIOrvPortAccess_var& port, Objects& symbols)
{
    Objects farPorts;
    ORV_PASS_FAILURE(CollectLinkedPorts(port, farPorts));
    for (const ZemIOrvPortAccess_var farPort : farPorts)
        if (const ZemIOrvSymbolAccess_var owner = farPort->GetOwner())
            ZemOrvSymbolServices::RetrieveConnectedComponents(owner, port, symbols);
    return S_OK;
}

HRESULT NotifyLinkedSymbols(const Objects& moved)
{
    Objects linked;
    for (const ZemBaseUnknown_var& element : moved) {
        if (ZemIOrvSymbolAccess_var{element}) linked.AppendAll(CollectConnectedSymbols(element));
        if (const ZemIOrvPortAccess_var port = element) ORV_PASS_FAILURE(CollectSymbolsBeyond(port, linked));
    }
    for (const ZemBaseUnknown_var& symbol : linked) ORV_CHECK_HANDLE(ZemDispatch(ZemModify{symbol}), E_UNEXPECTED);
    return S_OK;
}

/// Builds anew the automatic routes whose ends were too close for the manager, around everything else. An old view
/// only has them read their ends again: it does not rebuild routes, and lays their paths out as it reads them.
HRESULT RebuildRoutesLeftOut(const Objects& routes)
{
    if (routes.IsEmpty()) return S_OK;
    const ZemBaseUnknown_var view = ViewOf(routes.First());
    if (VersionOfView(view) >= ZemIOrvVersion::kAutomaticRoutes)
        return FAILED(RebuildRoutesAmongOthers(view, routes)) ? E_UNEXPECTED : S_OK;
    for (const ZemBaseUnknown_var& route : routes)
        ORV_PASS_FAILURE(ForwardChecked(route.Get(), &ZemIOrvRouteDescriptionAccess::ApplyModification));
    return S_OK;
}

/// A symbol that is anchored on its segment follows by itself.
void MoveSymbolOnRoute(const ZemIOrvSymbolOnRouteAccess_var& symbol, const ZemMathTransformation2D& transformation)
{
    ORV_CHECK_HANDLE(symbol);
    if (!symbol->IsFreeOnSegment()) return;
    ZemMathPoint2D position;
    ORV_CHECK_CALL(symbol->GetPosition(position));
    ORV_CHECK_CALL(symbol->SetPosition(transformation * position));
}

/// The documents that hold what an operator has loaded, each with how far it had changed when the operator last loaded
/// or moved. The manager keeps the places and paths that it loaded: once a document has changed by other hands, a move
/// would write back what it worked out from a state that is gone, such as a path that no longer meets its port.
class LoadedDocuments {
public:
    /// Takes in the documents of the rows added since the last call, and notes how far every document has changed.
    void Note(const Objects& rows)
    {
        for (; _rowsSeen < rows.Size(); ++_rowsSeen) TakeInDocumentOf(rows[_rowsSeen + 1]);
        for (Document& document : _documents) document.changeCount = ChangeCountOf(document.feature);
    }

    /// Whether every document is still open and unchanged since `Note`.
    bool AreAsNoted() const
    {
        return std::ranges::all_of(_documents, [](const Document& document) {
            const std::optional<std::uint64_t> changeCount = ChangeCountOf(document.feature);
            return changeCount && changeCount == document.changeCount;
        });
    }

private:
    /// A document is known by one of its features, so that the operator does not keep it open.
    struct Document {
        ZemISpecObject_var feature;
        std::optional<std::uint64_t> changeCount;
    };

    /// None once the feature is deleted or its document closed.
    static std::optional<std::uint64_t> ChangeCountOf(const ZemISpecObject_var& feature)
    {
        const ZemIContainer_var document = feature->GetFeatContainer();
        return document ? std::optional{document->GetChangeCount()} : std::nullopt;
    }

    void TakeInDocumentOf(const ZemBaseUnknown_var& row)
    {
        const ZemISpecObject_var feature = row;
        if (!feature || feature->IsDeleted()) return;
        const ZemIContainer_var document = feature->GetFeatContainer();
        if (std::ranges::none_of(_documents,
                                 [&](const Document& known) { return known.feature->GetFeatContainer() == document; }))
            _documents.push_back({feature, {}});
    }

    std::vector<Document> _documents;
    int _rowsSeen = 0;
};

} // namespace

struct ZemOrvMoveOperator::State {
    MoveContext context;
    LoadedDocuments documents;
    /// Set for good once a document changed between two calls: what the manager holds can no longer be trusted.
    bool isStale = false;
    std::optional<ZemMathTransformation2D> _Transformation;
    Objects _ElementsToMove;
    Objects _SymbolsOnRoutes;

    /// Symbols and routes move in the view, whose scale applies to the translation; a port moves in its symbol.
    bool _SymbolsAndRoutesMode = false;
};

ZemOrvMoveOperator::ZemOrvMoveOperator() : _state{std::make_unique<State>()} {}

ZemOrvMoveOperator::~ZemOrvMoveOperator() = default;

HRESULT ZemOrvMoveOperator::SetMoveTransformation(const ZemMathTransformation2D& transformation)
{
    _state->_Transformation = transformation;
    return S_OK;
}

HRESULT ZemOrvMoveOperator::SetElementsToMove(const Objects& elements)
{
    ORV_PASS_FAILURE(CheckElementsToMove(elements));
    MoveContext& context = _state->context;
    // What is loaded already stays as it was loaded, so a change since then spoils any new selection as well.
    if (!_state->documents.AreAsNoted()) _state->isStale = true;
    ORV_CHECK(!_state->isStale, E_UNEXPECTED);
    _state->_SymbolsAndRoutesMode = IsSymbolOrRoute(elements.First());
    _state->_ElementsToMove.RemoveAll();
    _state->_SymbolsOnRoutes.RemoveAll();
    context.RoutesToRefresh().RemoveAll();
    context.RoutesToRebuild().RemoveAll();
    ORV_CHECK_CALL(context.Manager().EditDeleteSelection(), E_UNEXPECTED);
    context.Manager().EditCreateSelection();

    const HRESULT loaded = context.ComputeMoveContext(elements);
    _state->documents.Note(context.Rows());
    ORV_PASS_FAILURE(loaded);
    _state->_ElementsToMove = elements;
    return SelectElements(context, elements, _state->_SymbolsOnRoutes);
}

/// A move is never limited to an area: callers are told so by this report and E_NOTIMPL, and nothing changes.
HRESULT ZemOrvMoveOperator::SetMoveArea(const ZemListValZemMathPoint2D&)
{
    ORV_REPORT_REFUSAL("Not implemented yet");
    return E_NOTIMPL;
}

HRESULT ZemOrvMoveOperator::Move()
{
    ORV_CHECK_POINTER(_state->_Transformation, E_UNEXPECTED);
    const ZemMathTransformation2D& transformation = *_state->_Transformation;
    const Objects& moved = _state->_ElementsToMove;
    MoveContext& context = _state->context;
    ORV_PASS_FAILURE(CheckScale(transformation, moved));
    ORV_CHECK(!_state->_SymbolsAndRoutesMode || !moved.IsEmpty(), E_UNEXPECTED);
    ORV_CHECK(!_state->isStale && _state->documents.AreAsNoted(), E_UNEXPECTED);

    const double viewScale = _state->_SymbolsAndRoutesMode ? ViewScaleOf(moved.First()) : 1;
    const ZemMathTransformation2D inView{transformation.GetMatrix(), transformation.GetVector() * viewScale};
    ZemRawCollint impacted, diagnostics;
    ORV_CHECK_CALL(context.Manager().EditApplyMove(inView, impacted, diagnostics), E_UNEXPECTED);

    ORV_PASS_FAILURE(WriteBack(context, impacted, moved, transformation));
    for (const ZemBaseUnknown_var& route : context.RoutesToRefresh())
        ORV_PASS_FAILURE(ForwardChecked(route.Get(), &ZemIOrvRouteDescriptionAccess::ApplyModification));
    ORV_PASS_FAILURE(RebuildRoutesLeftOut(context.RoutesToRebuild()));
    ORV_PASS_FAILURE(NotifyLinkedSymbols(moved));
    for (const ZemBaseUnknown_var& symbol : _state->_SymbolsOnRoutes) MoveSymbolOnRoute(symbol, transformation);
    // The manager now holds what has been written, so a further move may start from there.
    _state->documents.Note(context.Rows());
    return S_OK;
}
