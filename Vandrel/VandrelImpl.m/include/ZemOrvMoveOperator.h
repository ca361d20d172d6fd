#pragma once

#include "ZemHandle.h"
#include "ZemMathLists.h"
#include "ZemMathTransformation2D.h"

/// Moves symbols, routes or one port, and recomputes the routes that hang on them.
///
/// An operator serves one move: `SetMoveTransformation`, `SetElementsToMove`, `Move`. Each answers E_UNEXPECTED after
/// a failed check.
class VANDREL_EXPORT ZemOrvMoveOperator {
public:
    ZemOrvMoveOperator();
    virtual ~ZemOrvMoveOperator();

    /// For symbols and routes it acts in the view, with its translation multiplied by the view scale; for a port, in
    /// the frame of its symbol. `Move` refuses a singular one, and a scale for more than one element.
    HRESULT SetMoveTransformation(const ZemMathTransformation2D& transformation);

    /// Symbols and automatic routes may be mixed, and a route of another mode is refused; a port or a free route end
    /// moves alone. What an earlier call loaded stays loaded, so it is refused, as `Move` is, once a document of what
    /// is loaded has changed by other means since then.
    HRESULT SetElementsToMove(const ZemListValZemBaseUnknown_var& elements);

    /// A move is never limited to an area: reports "Not implemented yet", answers E_NOTIMPL and changes nothing.
    HRESULT SetMoveArea(const ZemListValZemMathPoint2D& area);

    /// Applies the transformation and writes the new placements and route points into the features. It works from what
    /// `SetElementsToMove` loaded, so it writes nothing and answers E_UNEXPECTED once a document of what it loaded has
    /// changed by other means, is closed, or lost the feature it was known by, since the operator last loaded or moved.
    HRESULT Move();

private:
    struct State;
    std::unique_ptr<State> _state;
};
