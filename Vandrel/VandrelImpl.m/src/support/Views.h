#pragma once

#include "ZemHandle.h"

/// The root of the view that holds a component. Null when it is in none; also, with a report, when it cannot tell.
ZemBaseUnknown_var ViewOf(const ZemBaseUnknown_var& component);

/// The scale of a view, given as the view object or as its root. It is 1 when nothing on the view's path has a
/// position; also, with a report, when the view is null or the scale cannot be read or is 0.
double ScaleOfView(const ZemBaseUnknown_var& view);

/// The scale of the view that holds a component.
inline double ViewScaleOf(const ZemBaseUnknown_var& component)
{
    return ScaleOfView(ViewOf(component));
}

/// The factor by which a symbol's position is multiplied but not its size: the view scale for a symbol that stands
/// directly in a view, and 1 for a member of a group or a reference.
double ScaleOfPosition(const ZemBaseUnknown_var& symbol);

/// The data version of a view; 0, without a report, when it cannot be read.
int VersionOfView(const ZemBaseUnknown_var& view);

/// The same two for callers that cannot go on without them: a report and E_UNEXPECTED, with nothing written.
HRESULT ReadScaleOfView(const ZemBaseUnknown_var& view, double& scale);
HRESULT ReadVersionOfView(const ZemBaseUnknown_var& view, int& version);

/// Append all symbols of a view, the members of its groups included, and all its routes. On failure: a report and
/// E_UNEXPECTED.
HRESULT ReadSymbolsOfView(const ZemBaseUnknown_var& view, ZemListValZemBaseUnknown_var& symbols);
HRESULT ReadRoutesOfView(const ZemBaseUnknown_var& view, ZemListValZemBaseUnknown_var& routes);
