#include "support/Views.h"

#include "ZemIOrvGroupable.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemIOrvVersion.h"
#include "ZemITamBuildPathFromView.h"
#include "ZemITamPosition2D.h"
#include "ZemITamViewComponent.h"
#include "ZemOrvChecks.h"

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

    const auto position = path.FindElement<ZemITamPosition2D>();
    double found = 1;
    ORV_CHECK(!position || (SUCCEEDED(position->GetScale(found)) && found != 0), E_UNEXPECTED);
    scale = found;
    return S_OK;
}

double ScaleOfView(const ZemBaseUnknown_var& view)
{
    double scale = 1;
    ReadScaleOfView(view, scale);
    return scale;
}

double ScaleOfPosition(const ZemBaseUnknown_var& symbol)
{
    const ZemIOrvGroupable_var instance = symbol;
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
