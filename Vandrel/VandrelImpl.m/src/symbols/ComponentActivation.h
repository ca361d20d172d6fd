#pragma once

#include "ZemITamComponentActivation.h"

/// Connects a component's father to its events, and disconnects it. A failed activation can be tried again.
class ComponentActivation : public ZemITamComponentActivation {
public:
    HRESULT Activate() final;
    HRESULT Deactivate() final;

private:
    /// What else an active component needs, once its father is connected.
    virtual HRESULT FinishActivation() { return S_OK; }

    bool _isActive = false;
};
