/*
 * Forwards each routing property call on a view object to the same interface on the view's root,
 * and returns the root's own result, including its refusal of a setter. The methods differ only in
 * the member pointer they hand to `Ask`, which looks the root up anew on each call, so nothing is
 * cached here.
 */
#include "ZemIOrvAuthViewsContainer.h"
#include "ZemIOrvViewRoutingProperties.h"
#include "ZemOrvChecks.h"
#include "ZemRegistration.h"

/// A view object answers the routing properties of its root.
class ZemEOrvViewRoutingProperties final : public ZemIOrvViewRoutingProperties {
    using Root = ZemIOrvViewRoutingProperties;

public:
    HRESULT GetRouteWidth(double& width) override { return Ask(&Root::GetRouteWidth, width); }
    HRESULT SetRouteWidth(const double& width) override { return Ask(&Root::SetRouteWidth, width); }
    HRESULT GetStartClearance(double& clearance) override { return Ask(&Root::GetStartClearance, clearance); }
    HRESULT SetStartClearance(const double& clearance) override { return Ask(&Root::SetStartClearance, clearance); }
    HRESULT GetEndClearance(double& clearance) override { return Ask(&Root::GetEndClearance, clearance); }
    HRESULT SetEndClearance(const double& clearance) override { return Ask(&Root::SetEndClearance, clearance); }
    HRESULT GetBoxClearance(double& clearance) override { return Ask(&Root::GetBoxClearance, clearance); }
    HRESULT SetBoxClearance(const double& clearance) override { return Ask(&Root::SetBoxClearance, clearance); }
    HRESULT GetRoutingProperty5(double& value) override { return Ask(&Root::GetRoutingProperty5, value); }
    HRESULT SetRoutingProperty5(const double& value) override { return Ask(&Root::SetRoutingProperty5, value); }

private:
    // `Value` is deduced as `double` for a getter and `const double` for a setter, so one template
    // fits both signatures.
    template <class Value>
    HRESULT Ask(HRESULT (Root::*operation)(Value&), Value& value) const
    {
        const ZemHandle<Root> root = GetViewRootRoutingProperties();
        // An empty handle from the lookup ends here as E_UNEXPECTED, with `value` left untouched.
        ORV_CHECK(root, E_UNEXPECTED);
        return (*root.*operation)(value);
    }

    ZemHandle<Root> GetViewRootRoutingProperties() const
    {
        const ZemIOrvAuthViewsContainer_var view = this;
        ORV_CHECK_HANDLE(view, {});
        // The conversion asks the root for its routing properties, so the handle is checked again
        // before use.
        ZemHandle<Root> root = view->GetViewRoot();
        ORV_CHECK_HANDLE(root, {});
        return root;
    }
};

ZEM_REGISTER_BOA(ZemEOrvViewRoutingProperties, ZemIOrvViewRoutingProperties, CodeExtension, "WYLMemORVView");
