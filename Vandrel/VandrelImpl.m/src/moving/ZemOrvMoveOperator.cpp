#include "ZemOrvMoveOperator.h"

#include "ZemIModelEvents.h"
#include "ZemIOrvPort.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemIOrvSymbolAccess.h"
#include "ZemIOrvSymbolOnRouteAccess.h"
#include "ZemOrvSymbolServices.h"
#include "ZemTamPositioningToolbox.h"
#include "moving/MoveSelection.h"
#include "moving/MoveWriteBack.h"
#include "ports/Neighbours.h"
#include "support/Forwarding.h"
#include "support/Views.h"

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

/// A symbol that is anchored on its segment follows by itself.
void MoveSymbolOnRoute(const ZemIOrvSymbolOnRouteAccess_var& symbol, const ZemMathTransformation2D& transformation)
{
    ORV_CHECK_HANDLE(symbol);
    if (!symbol->IsFreeOnSegment()) return;
    ZemMathPoint2D position;
    ORV_CHECK_CALL(symbol->GetPosition(position));
    ORV_CHECK_CALL(symbol->SetPosition(transformation * position));
}

} // namespace

struct ZemOrvMoveOperator::State {
    MoveContext context;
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
    _state->_SymbolsAndRoutesMode = IsSymbolOrRoute(elements.First());
    _state->_ElementsToMove.RemoveAll();
    _state->_SymbolsOnRoutes.RemoveAll();
    context.RoutesToRefresh().RemoveAll();
    ORV_CHECK_CALL(context.Manager().EditDeleteSelection(), E_UNEXPECTED);
    context.Manager().EditCreateSelection();

    ORV_PASS_FAILURE(context.ComputeMoveContext(elements));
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

    const double viewScale = _state->_SymbolsAndRoutesMode ? ViewScaleOf(moved.First()) : 1;
    const ZemMathTransformation2D inView{transformation.GetMatrix(), transformation.GetVector() * viewScale};
    ZemRawCollint impacted, diagnostics;
    ORV_CHECK_CALL(context.Manager().EditApplyMove(inView, impacted, diagnostics), E_UNEXPECTED);

    ORV_PASS_FAILURE(WriteBack(context, impacted, moved, transformation));
    for (const ZemBaseUnknown_var& route : context.RoutesToRefresh())
        ORV_PASS_FAILURE(ForwardChecked(route.Get(), &ZemIOrvRouteDescriptionAccess::ApplyModification));
    ORV_PASS_FAILURE(NotifyLinkedSymbols(moved));
    for (const ZemBaseUnknown_var& symbol : _state->_SymbolsOnRoutes) MoveSymbolOnRoute(symbol, transformation);
    return S_OK;
}
