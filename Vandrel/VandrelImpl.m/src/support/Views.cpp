#include "support/Views.h"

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

double ScaleOfView(const ZemBaseUnknown_var& view)
{
    const ZemITamBuildPathFromView_var builder = view;
    ORV_CHECK_HANDLE(builder, 1);
    ZemPathElement path;
    ORV_CHECK_CALL(builder->BuildPath(path), 1);

    const auto position = path.FindElement<ZemITamPosition2D>();
    double scale = 1;
    ORV_CHECK(!position || (SUCCEEDED(position->GetScale(scale)) && scale != 0), 1);
    return scale;
}

int VersionOfView(const ZemBaseUnknown_var& view)
{
    const ZemIOrvVersion_var versioned = view;
    int version = 0;
    return versioned && SUCCEEDED(versioned->GetVersion(version)) ? version : 0;
}
