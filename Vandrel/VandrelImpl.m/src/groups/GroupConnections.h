#pragma once

#include "ZemHandle.h"

/// Brings the routes on the symbols among `members`, and on those of the groups among them, to their ports again.
/// At a symbol whose view has no readable version it stops, with a report and S_OK.
HRESULT UpdateConnectionsOf(const ZemListValZemBaseUnknown_var& members);
