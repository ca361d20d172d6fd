// The contents of a view, which its root holds. The view object answers the same interfaces for its root.

#include "ZemHostViews.h"
#include "ZemIAnnSet.h"
#include "ZemIContainer.h"
#include "ZemIModelEvents.h"
#include "ZemIOrv2DShapeSet.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemIOrvVersion.h"
#include "ZemITamBuildPathFromView.h"
#include "ZemITamTolerancesManager.h"
#include "ZemITamViewComponent.h"
#include "ZemRegistration.h"
#include "ZemTamFeatureServices.h"

namespace {

const ZemAttributeName kVersion{"version"};
const ZemAttributeName kSymbols{"SymbolList"};
const ZemAttributeName kRoutes{"RouteList"};
const ZemAttributeName kGroups{"GroupList"};
const ZemAttributeName kShapes{"geometries"};
const ZemAttributeName kAnnotations{"text"};
const ZemAttributeName kGapManager{"viewGapManager"};

using Lists = ZemTamFeatPropertiesServices;

bool IsRoot(const ZemBaseUnknown& object)
{
    static const ZemMetaClass* const rootType = ZemMetaClass::Named("OrvViewRoot");
    return object.GetImpl()->GetMetaObject() == rootType;
}

/// The root, for an extension of either the root or the view object.
ZemISpecObject_var RootFor(const ZemBaseUnknown* extension)
{
    return IsRoot(*extension) ? ZemBaseUnknown_var{extension} : ZemHost::RootOf(extension);
}

/// The edits of a list of `owner` since `count`, appended to `edits`; false, with none, when its document cannot tell.
bool ListEditsOf(const ZemISpecObject_var& owner, const ZemAttributeName& list, std::uint64_t count,
                 std::vector<ZemListEdit>& edits)
{
    const ZemIContainer_var document = owner ? owner->GetFeatContainer() : nullptr;
    return document && document->ListEditsSince(*owner, list, count, edits);
}

} // namespace

class ZemHostViewVersion final : public ZemIOrvVersion {
public:
    HRESULT GetVersion(int& version) override
    {
        const ZemISpecAttrKey stored{RootFor(this), kVersion};
        if (stored) version = stored.GetInteger();
        return stored ? S_OK : E_FAIL;
    }

    HRESULT SetVersion(int version) override { return ZemISpecAttrKey{RootFor(this), kVersion}.SetInteger(version); }
};

class ZemHostViewSymbolSet final : public ZemIOrvSymbolSet {
public:
    HRESULT AddSymbol(const ZemBaseUnknown_var& symbol) override
    {
        return Lists::AddFeature(RootFor(this), kSymbols, symbol);
    }
    HRESULT AddRoute(const ZemBaseUnknown_var& route) override
    {
        return Lists::AddFeature(RootFor(this), kRoutes, route);
    }

    HRESULT GetSymbols(ZemListValZemBaseUnknown_var& symbols, bool recursive) override
    {
        const ZemISpecObject_var root = RootFor(this);
        const HRESULT result = Lists::GetFeatureList(root, kSymbols, symbols);
        if (FAILED(result) || !recursive) return result;
        for (const ZemIOrvSymbolSet_var group : root->GetAttrKey(kGroups).GetLinks())
            if (!group || FAILED(group->GetSymbols(symbols, true))) return E_FAIL;
        return S_OK;
    }

    HRESULT GetRoutes(ZemListValZemBaseUnknown_var& routes) override
    {
        return Lists::GetFeatureList(RootFor(this), kRoutes, routes);
    }

    HRESULT SetGapManager(const ZemBaseUnknown_var& manager) override
    {
        return Lists::AddFeature(RootFor(this), kGapManager, manager);
    }
    ZemBaseUnknown_var GetGapManager() override { return ZemISpecAttrKey{RootFor(this), kGapManager}.GetLink(); }

    /// The members of groups follow the symbols of the root, so the positions of the root's list are those of the
    /// whole one only while the root has had no group.
    bool ListEditsSince(std::uint64_t count, ZemViewList list, std::vector<ZemListEdit>& edits) override
    {
        const ZemISpecObject_var root = RootFor(this);
        if (list == ZemViewList::Routes) return ListEditsOf(root, kRoutes, count, edits);
        std::vector<ZemListEdit> groupEdits;
        const bool areGroupsTold = ListEditsOf(root, kGroups, count, groupEdits);
        if (!areGroupsTold || !groupEdits.empty() || root->GetAttrKey(kGroups).Size() != 0) {
            ListEditsOf(root, kSymbols, count, groupEdits); // So that its edits are recorded from now on.
            return false;
        }
        return ListEditsOf(root, kSymbols, count, edits);
    }
};

class ZemHostViewShapes final : public ZemIOrv2DShapeSet {
public:
    HRESULT AddShape(const ZemBaseUnknown_var& shape) override { return Lists::AddFeature(this, kShapes, shape); }
    HRESULT GetShapes(ZemListValZemBaseUnknown_var& shapes) override
    {
        return Lists::GetFeatureList(this, kShapes, shapes);
    }
};

class ZemHostViewAnnotations final : public ZemIAnnSet {
public:
    HRESULT AddAnnotation(ZemBaseUnknown* child) override
    {
        if (!child || !child->GetImpl()->IsAKindOf("GolAnnotation")) return E_INVALIDARG;
        return Lists::AddFeature(this, kAnnotations, child);
    }

    HRESULT GetAnnotations(ZemListValZemBaseUnknown_var& annotations) override
    {
        return Lists::GetFeatureList(this, kAnnotations, annotations);
    }

    bool ListEditsSince(std::uint64_t count, std::vector<ZemListEdit>& edits) override
    {
        return ListEditsOf(ZemBaseUnknown_var{this}, kAnnotations, count, edits);
    }
};

class ZemHostViewPath final : public ZemITamBuildPathFromView {
public:
    HRESULT BuildPath(ZemPathElement& path) override
    {
        if (path.GetSize() != 0) return S_OK;
        const ZemISpecObject_var root = RootFor(this);
        if (!root || !root->GetFather()) return E_FAIL;
        path.AddChildElement(root->GetFather());
        path.AddChildElement(root);
        return S_OK;
    }
};

class ZemHostViewTolerances final : public ZemITamTolerancesManager {
public:
    double GetTolerance(TamToleranceType type) override { return ZemTamTolerances{}.GetTolerance(type); }
};

class ZemHostViewComponent final : public ZemITamViewComponent {
public:
    ZemBaseUnknown_var GetView() override
    {
        ZemISpecObject_var ancestor = this;
        while (ancestor && !IsRoot(*ancestor)) ancestor = ancestor->GetFather();
        return ancestor;
    }
};

class ZemHostModelEvents final : public ZemExtIModelEvents {};

ZEM_REGISTER_BOA(ZemHostViewVersion, ZemIOrvVersion, CodeExtension, "OrvViewRoot", "WYLMemORVView");
ZEM_REGISTER_BOA(ZemHostViewSymbolSet, ZemIOrvSymbolSet, CodeExtension, "OrvViewRoot", "WYLMemORVView");
ZEM_REGISTER_BOA(ZemHostViewPath, ZemITamBuildPathFromView, CodeExtension, "OrvViewRoot", "WYLMemORVView");
ZEM_REGISTER_BOA(ZemHostViewShapes, ZemIOrv2DShapeSet, CodeExtension, "OrvViewRoot");
ZEM_REGISTER_BOA(ZemHostViewAnnotations, ZemIAnnSet, CodeExtension, "OrvViewRoot");
ZEM_REGISTER_BOA(ZemHostViewTolerances, ZemITamTolerancesManager, CodeExtension, "OrvViewRoot");
ZEM_REGISTER_BOA(ZemHostViewComponent, ZemITamViewComponent, CodeExtension, "OrvViewRoot", "OrvCompBaseRepresentation",
                 "OrvRepresentation", "OrvComplementaryRepresentation", "OrvConnectionPoint", "OrvRoute",
                 "OrvRouteVectorCst", "OrvGroup", "Orv2DShape");
ZEM_REGISTER_TIE(ZemHostModelEvents, ZemIModelEvents, DataExtension, "OrvViewRoot", "WYLMemORVView",
                 "GphNodeProperties", "OrvSymbolRefManager", "GolAnnotation");
