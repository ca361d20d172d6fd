#pragma once

// The mementos of a route hold no geometry: once the attributes of a step are restored, they have the description read
// them again. Recording fails, with a report, for a route that is in no container.

#include "ZemHandle.h"

class ZemEOrvRouteDescriptionAccess;

/// Undo and redo of the open step will `Refresh` the route's description.
HRESULT RecordDescriptionMemento(const ZemBaseUnknown_var& route);

/// Undo and redo of the open step will have the description drop what it has derived from the model.
HRESULT RecordModifyMemento(ZemEOrvRouteDescriptionAccess& description);
