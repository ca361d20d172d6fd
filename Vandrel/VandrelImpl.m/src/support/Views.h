#pragma once

#include "ZemHandle.h"
#include "ZemList.h"
#include "ZemMathTransformation2D.h"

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

/// The map from an object's own frame to its view, the view scale included; the identity for an object that is in no
/// view, such as a part of a symbol reference. With a report, the identity too when it cannot be read.
ZemMathTransformation2D FrameInView(const ZemBaseUnknown_var& object);

/// The map from the frame in which the members of a view root or of a group have their places to the view. A member
/// that stands directly in the view has its position multiplied by the view scale and keeps its size, yet a map that
/// scales it in full goes beyond the largest number exactly when that position does. The identity for no container;
/// also, with a report, when it cannot be read.
ZemMathTransformation2D FrameOfMembersInView(const ZemBaseUnknown_var& container);

/// Whether a place, given in a frame that `frameInView` takes into the view, stays finite there, as does the shift to
/// it from `former`: a finite value may still go beyond the largest number once the view scales it. A new place has no
/// former one.
bool FitsInView(const ZemMathTransformation2D& frameInView, const ZemMathPoint2D& place, const ZemMathPoint2D& former);
inline bool FitsInView(const ZemMathTransformation2D& frameInView, const ZemMathPoint2D& place)
{
    return FitsInView(frameInView, place, place);
}

/// The same for a whole placement, whose axes must stay finite in the view too.
bool FitsInView(const ZemMathTransformation2D& frameInView, const ZemMathTransformation2D& placement,
                const ZemMathTransformation2D& former);

/// The same for the points of a list of coordinates, taken two by two.
bool FitInView(const ZemMathTransformation2D& frameInView, const ZemRawColldouble& coordinates);

/// Whether a view, as a symbol set, has gap settings for a route to take, or can make them, as the root of a view does:
/// the view object of a view that has none yet leaves them to its root, and a group has none.
bool HasOrMakesGapSettings(const ZemBaseUnknown_var& view);
