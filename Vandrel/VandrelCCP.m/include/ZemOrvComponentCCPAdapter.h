#pragma once

#include "ZemObjectCCP.h"
#include "ZemOrvChecks.h"
#include "ZemTamFeatureServices.h"

/// The base of the extensions that let a diagram object be cut, copied and pasted. The derived class says where a
/// pasted copy belongs.
class VANDREL_EXPORT ZemOrvComponentCCPAdapter : public ObjectCCP_SPEC {
public:
    ZemOrvComponentCCPAdapter();
    ~ZemOrvComponentCCPAdapter() override;

    /// Extracts nothing, with 0, unless the format is one of `ZemOrvCCPFormats`.
    int BoundaryExtract(Objects& boundary, const Objects* selection, const ZemFormat* format) const override;

    /// Gives a pasted copy without a father its place, or else deletes it. 0 on every failure.
    int Update(const ZemBaseUnknown_Associations& associations, const ZemFormat* format,
               const Objects* targets) override;

protected:
    /// Runs after each successful update of a pasted copy; a failure is only reported.
    virtual HRESULT DoPostProcessUpdate(const ZemBaseUnknown_Associations& associations, const ZemFormat* format,
                                        const Objects* targets, int option);

    /// Adds the copy to the owner that is found from `target`. E_FAIL when there is none, E_UNEXPECTED on failure.
    virtual HRESULT AggregateInTarget(const ZemBaseUnknown_var& target,
                                      const ZemBaseUnknown_Associations& associations) = 0;

    /// Gives the father of `object` if that answers the interface, else null. E_FAIL when there is no father; S_FALSE,
    /// with `ascendant` untouched, for what is no feature.
    static HRESULT SearchAscendant(const ZemBaseUnknown_var& object, const ZemMetaClass& interface,
                                   ZemISpecObject_var& ascendant);

    /// The owner is what the target stands for, or else its father; fails like `AggregateInTarget`.
    template <class Interface>
    static HRESULT FindOwner(const ZemBaseUnknown_var& target, ZemHandle<Interface>& owner)
    {
        owner = ZemTamProtectedServices::SearchInterface<Interface>(target);
        return owner ? S_OK : FindOwnerAbove(target, owner);
    }

    template <class Interface>
    static HRESULT FindOwnerAbove(const ZemBaseUnknown_var& sibling, ZemHandle<Interface>& owner)
    {
        ZemISpecObject_var father;
        ORV_CHECK_CALL(SearchAscendant(sibling, *Interface::MetaObject(), father), E_UNEXPECTED);
        owner = father;
        return owner ? S_OK : E_FAIL;
    }

    /// Activates the copy and tells its new owner.
    HRESULT ActivateIn(const ZemBaseUnknown_var& owner);

private:
    HRESULT RestoreAggregation(const Objects* targets, const ZemBaseUnknown_Associations& associations);
};
