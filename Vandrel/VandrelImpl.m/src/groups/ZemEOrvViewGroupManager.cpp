/*
 * Lets callers manage groups on the view itself: each call looks up the view's root and goes to
 * the manager there, which does the work.
 */
#include "ZemIOrvAuthViewsContainer.h"
#include "ZemIOrvGroupManager.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// Hands every operation on to the group manager of the view's root.
class ZemEOrvViewGroupManager final : public ZemIOrvGroupManager {
public:
    ZemBaseUnknown_var CreateGroup(const ZemListValZemBaseUnknown_var& objects) override
    {
        // An empty result does not tell why: the root's manager also gives one for objects that it
        // refuses.
        return ForwardOr({}, Root().Get(), &ZemIOrvGroupManager::CreateGroup, objects);
    }

    HRESULT GetGroups(ZemListValZemBaseUnknown_var& groups) override
    {
        return Forward(Root().Get(), &ZemIOrvGroupManager::GetGroups, groups);
    }
    HRESULT Ungroup(const ZemBaseUnknown_var& group) override
    {
        return Forward(Root().Get(), &ZemIOrvGroupManager::Ungroup, group);
    }

private:
    ZemBaseUnknown_var Root() { return ForwardOr({}, this, &ZemIOrvAuthViewsContainer::GetViewRoot); }
};

ZEM_REGISTER_BOA(ZemEOrvViewGroupManager, ZemIOrvGroupManager, CodeExtension, "WYLMemORVView");
