#pragma once

#include "ZemIContainer.h"
#include "ZemIOrvAuthViewsContainer.h"
#include "ZemPathElement.h"

/// The links of a feature, by the name of their attribute. E_FAIL when there is no such feature or attribute.
class ZEM_EXPORT ZemTamFeatPropertiesServices {
public:
    static ZemISpecAttrKey GetKey(const ZemBaseUnknown_var& owner, const ZemAttributeName& name)
    {
        return {owner, name};
    }

    /// Appends to a list, or replaces a single link.
    static HRESULT AddFeature(const ZemBaseUnknown_var& owner, const ZemAttributeName& name,
                              const ZemBaseUnknown_var& feature);

    /// `feature` becomes null when the link is unset.
    static HRESULT GetFeature(const ZemBaseUnknown_var& owner, const ZemAttributeName& name,
                              ZemBaseUnknown_var& feature);

    /// Appends to `features`.
    static HRESULT GetFeatureList(const ZemBaseUnknown_var& owner, const ZemAttributeName& name,
                                  ZemListValZemBaseUnknown_var& features);
};

/// Announces the changes of features. E_FAIL for what is no feature; one without model events stays silent.
class ZEM_EXPORT ZemTamModelerUndoRedoServices {
public:
    /// Sends `ZemTamModifyMatrix` for a feature that has a 2D position, `ZemModify` for any other.
    static HRESULT DispatchTamModificationEvent(const ZemBaseUnknown_var& feature);

    /// Sends `ZemCreate`.
    static HRESULT DispatchTamCreationEvent(const ZemBaseUnknown_var& feature);
};

class ZEM_EXPORT ZemTamModelerProtectedServices {
public:
    /// Deletes a feature with all below it and tells its father, and each feature that linked to what went. E_FAIL
    /// when it is no living feature.
    static HRESULT DeleteFeature(const ZemBaseUnknown_var& feature);

    /// Null for what is no living feature.
    static ZemIContainer_var RetrieveFeatContainer(const ZemBaseUnknown_var& feature);
};

class ZEM_EXPORT ZemTamProtectedServices {
public:
    static HRESULT DeleteSpec(const ZemBaseUnknown_var& feature)
    {
        return ZemTamModelerProtectedServices::DeleteFeature(feature);
    }

    /// What answers the interface for the target of a command: a view stands for its root, and a path for its element
    /// nearest to the leaf that answers. Null when nothing does.
    template <class Interface>
    static ZemHandle<Interface> SearchInterface(const ZemBaseUnknown_var& target)
    {
        if (const ZemPathElement_var path = target) return SearchInterface<Interface>(path->FindElement<Interface>());
        if (const ZemIOrvAuthViewsContainer_var view = target) return view->GetViewRoot();
        return target;
    }
};
