/*
 * Answers questions about the view an object stands in: its scale, version, symbols and routes,
 * and the object's frame there. The Read functions report a failure and return a result code,
 * while their short counterparts fall back to a neutral value. The fit tests combine a frame with
 * a new placement and check that the results stay finite.
 */
#include "support/Views.h"

#include "ZemIOrvGapManagerFactory.h"
#include "ZemIOrvGapPropertiesAccess.h"
#include "ZemIOrvGroup.h"
#include "ZemIOrvGroupable.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemIOrvVersion.h"
#include "ZemITamBuildPathFromView.h"
#include "ZemITamPosition2D.h"
#include "ZemITamViewComponent.h"
#include "ZemOrvChecks.h"
#include "ZemOrvViewPositioningServices.h"

ZemBaseUnknown_var ViewOf(const ZemBaseUnknown_var& component)
{
    const ZemITamViewComponent_var member = component;
    ORV_CHECK_HANDLE(member, {});
    return member->GetView();
}

HRESULT ReadScaleOfView(const ZemBaseUnknown_var& view, double& scale)
{
    const ZemITamBuildPathFromView_var builder = view;
    ORV_CHECK_HANDLE(builder, E_UNEXPECTED);
    ZemPathElement path;
    ORV_CHECK_CALL(builder->BuildPath(path), E_UNEXPECTED);

    // A path without a position element is valid and has scale 1. With one, a failed read or a
    // scale of 0 is refused, so callers can divide by the result. The output is written only after
    // this check.
    const auto position = path.FindElement<ZemITamPosition2D>();
    double found = 1;
    ORV_CHECK(!position || (SUCCEEDED(position->GetScale(found)) && found != 0), E_UNEXPECTED);
    scale = found;
    return S_OK;
}

double ScaleOfView(const ZemBaseUnknown_var& view)
{
    // Stays 1 when ReadScaleOfView fails, since that function leaves its output alone then.
    double scale = 1;
    ReadScaleOfView(view, scale);
    return scale;
}

double ScaleOfPosition(const ZemBaseUnknown_var& symbol)
{
    const ZemIOrvGroupable_var instance = symbol;
    // An instance in a group gets 1, as does an object that is not groupable.
    return instance && !instance->IsObjectInGroup() ? ViewScaleOf(symbol) : 1;
}

HRESULT ReadVersionOfView(const ZemBaseUnknown_var& view, int& version)
{
    const ZemIOrvVersion_var versioned = view;
    ORV_CHECK_HANDLE(versioned, E_UNEXPECTED);
    ORV_CHECK_CALL(versioned->GetVersion(version), E_UNEXPECTED);
    return S_OK;
}

int VersionOfView(const ZemBaseUnknown_var& view)
{
    // Unlike ReadVersionOfView, this makes no report of its own when the view has no version; it
    // answers 0.
    const ZemIOrvVersion_var versioned = view;
    int version = 0;
    return versioned && SUCCEEDED(versioned->GetVersion(version)) ? version : 0;
}

HRESULT ReadSymbolsOfView(const ZemBaseUnknown_var& view, ZemListValZemBaseUnknown_var& symbols)
{
    const ZemIOrvSymbolSet_var contents = view;
    ORV_CHECK_HANDLE(contents, E_UNEXPECTED);
    ORV_CHECK_CALL(contents->GetSymbols(symbols, true), E_UNEXPECTED);
    return S_OK;
}

HRESULT ReadRoutesOfView(const ZemBaseUnknown_var& view, ZemListValZemBaseUnknown_var& routes)
{
    const ZemIOrvSymbolSet_var contents = view;
    ORV_CHECK_HANDLE(contents, E_UNEXPECTED);
    ORV_CHECK_CALL(contents->GetRoutes(routes), E_UNEXPECTED);
    return S_OK;
}

ZemMathTransformation2D FrameInView(const ZemBaseUnknown_var& object)
{
    const ZemITamViewComponent_var member = object;
    ZemMathTransformation2D frame;
    // An object that is in no view keeps the default frame.
    if (member && member->GetView()) ZemOrvViewPositioningServices::RetrieveObjectMatrixInView(object, frame);
    return frame;
}

ZemMathTransformation2D FrameOfMembersInView(const ZemBaseUnknown_var& container)
{
    if (!container) return {};
    // Members of a group are placed in the group's frame, so the group's whole frame in the view
    // applies. Any other container is taken as a view, which contributes its scale and no offset.
    if (ZemIOrvGroup_var{container}) return FrameInView(container);
    return {ZemMath2x2Matrix::Scaling(ScaleOfView(container)), {}};
}

bool FitsInView(const ZemMathTransformation2D& frameInView, const ZemMathPoint2D& place, const ZemMathPoint2D& former)
{
    // The move is tested as well as the place, since two finite points can lie too far apart: from
    // -1e308 to 1e308 the difference overflows to infinity.
    return IsFinite(frameInView * place) && IsFinite(frameInView * (place - former));
}

bool FitsInView(const ZemMathTransformation2D& frameInView, const ZemMathTransformation2D& placement,
                const ZemMathTransformation2D& former)
{
    return IsFinite(frameInView * placement) && FitsInView(frameInView, placement.GetOrigin(), former.GetOrigin());
}

bool FitInView(const ZemMathTransformation2D& frameInView, const ZemRawColldouble& coordinates)
{
    // Coordinates are x, y pairs counted from 1. With 4 values x takes 1 and 3; an unpaired last
    // value, as the fifth of 5, is not looked at. An empty list fits.
    for (int x = 1; x < coordinates.Size(); x += 2)
        if (!FitsInView(frameInView, {coordinates[x], coordinates[x + 1]})) return false;
    return true;
}

bool HasOrMakesGapSettings(const ZemBaseUnknown_var& view)
{
    const ZemIOrvSymbolSet_var set = view;
    // True if the present gap manager has gap properties, or else if the view offers a factory for
    // one. This only asks for interfaces and does not call the factory.
    return set && (ZemIOrvGapPropertiesAccess_var{set->GetGapManager()} || ZemIOrvGapManagerFactory_var{view});
}
