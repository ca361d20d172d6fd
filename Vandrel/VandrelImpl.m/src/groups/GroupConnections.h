#pragma once

#include "ZemHandle.h"

/// Brings the routes on the symbols among `members`, and on those of the groups among them, to their ports again.
/// At a symbol whose view has no readable version it stops, with a report and S_OK.
HRESULT UpdateConnectionsOf(const ZemListValZemBaseUnknown_var& members);

/// Has undo and redo of the open step make the routes at the ports of the symbols in `group`, and in the groups within
/// it, read their ends again. Until then they keep what they have.
void RefreshRoutesOfSymbolsInOnUndo(const ZemBaseUnknown_var& group);
