#pragma once

#include "ZemOrvChecks.h"
#include "ZemOrvMoveOperator.h"
#include "ports/Connections.h"

/// Runs a move operator on one symbol or port. E_UNEXPECTED, with a report, on failure.
inline HRESULT MoveOne(const ZemBaseUnknown_var& element, const ZemMathTransformation2D& change)
{
    ZemOrvMoveOperator move;
    ORV_CHECK_CALL(move.SetMoveTransformation(change), E_UNEXPECTED);
    ORV_CHECK_CALL(move.SetElementsToMove({element}), E_UNEXPECTED);
    ORV_CHECK_CALL(move.Move(), E_UNEXPECTED);
    return S_OK;
}

/// Recomputes the routes of a port, by moving it by nothing. When that fails they still follow their ends.
inline HRESULT RecomputeRoutesAt(const ZemBaseUnknown_var& port)
{
    const HRESULT moved = MoveOne(port, {});
    if (FAILED(moved)) RefreshRoutesAt(port);
    return moved;
}
