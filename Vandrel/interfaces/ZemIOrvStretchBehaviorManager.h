#pragma once

#include "ZemHandle.h"
#include "ZemMathLists.h"

class ZemIOrvStretchMediator;
ZEM_DECLARE_HANDLE(ZemIOrvStretchBehaviorManager);

/// How a shape, a text or a port follows a stretch of its symbol. All is in the symbol's own frame.
class VANDREL_EXPORT ZemIOrvStretchBehaviorManager : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvStretchBehaviorManager, "FC52DF33-3ABB-4B3A-A408-624A18B49311");

public:
    virtual HRESULT Stretch(ZemIOrvStretchMediator* mediator) = 0;

    /// Moves the component back by as much as the stretch moves the symbol's origin.
    virtual HRESULT RefocusPosition(ZemIOrvStretchMediator* mediator) = 0;

    /// The points that stand for the component when boundaries and boxes are computed.
    virtual ZemListValZemMathPoint2D GetStretchPoints() = 0;
};
