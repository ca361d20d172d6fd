// The paths from a view down to the diagram objects: each is the path of the father, and mostly the object itself.

#include "ZemITamBuildPathFromView.h"
#include "ZemITamDelegateVisu.h"
#include "ZemRegistration.h"
#include "support/Features.h"
#include "support/Forwarding.h"

namespace {

HRESULT BuildPathToFather(const ZemBaseUnknown_var& object, ZemPathElement& path)
{
    return ForwardChecked(FatherOf(object).Get(), &ZemITamBuildPathFromView::BuildPath, path);
}

/// A path that is built already, as by a pick, is left alone; it must end with `object`.
HRESULT CheckLeafOf(ZemPathElement& path, const ZemBaseUnknown_var& object)
{
    path.InitToLeafElement();
    const ZemBaseUnknown_var leaf = path.NextFatherElement();
    ORV_CHECK(object->IsEqual(leaf.Get()), E_UNEXPECTED);
    return S_OK;
}

/// An object that follows its father on the path.
class ChildPath : public ZemITamBuildPathFromView {
public:
    HRESULT BuildPath(ZemPathElement& path) override
    {
        ORV_PASS_FAILURE(BuildPathToFather(this, path));
        path.AddChildElement(this);
        return S_OK;
    }
};

} // namespace

class ZemOrvSymbolOnRouteExtITamBuildPathFromView final : public ChildPath {};

/// A group leaves a path alone that is built already; it must end with the group.
class ZemEOrvGroupTamBuildPathFromView final : public ChildPath {
public:
    HRESULT BuildPath(ZemPathElement& path) override
    {
        return path.GetSize() == 0 ? ChildPath::BuildPath(path) : CheckLeafOf(path, ZemBaseUnknown_var{this});
    }
};

/// Symbols, ports, routes and connection points leave a path alone that is built already, as by a pick.
class ZemOrvSymbolExtITamBuildPathFromView final : public ChildPath {
public:
    HRESULT BuildPath(ZemPathElement& path) override
    {
        if (path.GetSize() == 0) return ChildPath::BuildPath(path);

        // Such a path may end with the object's delegate, which joins the model events when it is first asked for.
        ZemBaseUnknown_var drawn{this};
        if (const ZemITamDelegateVisu_var delegator = this)
            if (ZemBaseUnknown_var delegate = delegator->GetDelegatedObject()) drawn = std::move(delegate);
        return CheckLeafOf(path, drawn);
    }
};

/// A representation shares the frame of its component, and does not appear on the path.
class ZemOrvRepresentationExtITamBuildPathFromView final : public ZemITamBuildPathFromView {
public:
    HRESULT BuildPath(ZemPathElement& path) override { return BuildPathToFather(this, path); }
};

/// A symbol reference is in no view, so the paths of its ports start below it.
class ZemOrvSymbolReferenceExtITamBuildPathFromView final : public ZemITamBuildPathFromView {
public:
    HRESULT BuildPath(ZemPathElement& path) override
    {
        return path.GetSize() == 0 ? S_OK : CheckLeafOf(path, ZemBaseUnknown_var{this});
    }
};

ZEM_REGISTER_BOA(ZemEOrvGroupTamBuildPathFromView, ZemITamBuildPathFromView, CodeExtension, "OrvGroup");
ZEM_REGISTER_BOA(ZemOrvSymbolOnRouteExtITamBuildPathFromView, ZemITamBuildPathFromView, CodeExtension,
                 "OrvSymbolOnRoute");
ZEM_REGISTER_BOA(ZemOrvSymbolExtITamBuildPathFromView, ZemITamBuildPathFromView, CodeExtension, "OrvSymbolInstance",
                 "OrvPortInstance", "OrvRoute", "OrvConnectionPoint");
ZEM_REGISTER_BOA(ZemOrvRepresentationExtITamBuildPathFromView, ZemITamBuildPathFromView, CodeExtension,
                 "OrvRepresentation", "OrvComplementaryRepresentation");
ZEM_REGISTER_BOA(ZemOrvSymbolReferenceExtITamBuildPathFromView, ZemITamBuildPathFromView, CodeExtension,
                 "OrvSymbolReference");
