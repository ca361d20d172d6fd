#pragma once

#include "ZemITamDelegateVisu.h"

/// The base of extensions that have a component drawn by another object, which they name in `RetrieveDelegatedObject`.
class VANDREL_EXPORT ZemOrvDelegateVisuAdapter : public ZemITamDelegateVisu {
public:
    /// The first time, puts the delegate between the component and its father in the chain of model events. Null, with
    /// a report, when that fails, and the component goes on telling its father; the next call tries again.
    ZemBaseUnknown_var GetDelegatedObject() override;

private:
    bool _isConnected = false;
};
