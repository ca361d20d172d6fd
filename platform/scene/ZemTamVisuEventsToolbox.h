#pragma once

#include "ZemIModelEvents.h"

class ZemTamVisuEventsToolbox {
public:
    ZemTamVisuEventsToolbox() = delete;

    /// Has `object` redrawn by sending it a `ZemModify`. E_FAIL when it has no model events.
    static HRESULT DispatchModify(const ZemBaseUnknown_var& object)
    {
        return ZemDispatch(ZemModify{object}) ? S_OK : E_FAIL;
    }
};
