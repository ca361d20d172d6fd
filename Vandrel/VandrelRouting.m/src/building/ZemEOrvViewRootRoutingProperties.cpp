/*
 * Answers routing properties from compile-time constants: each getter passes its constant to
 * `Answer`, which writes it and succeeds, and each setter refuses with E_NOTIMPL. No state is
 * kept, so calls may come in any order.
 */
#include "ZemIOrvViewRoutingProperties.h"
#include "ZemRegistration.h"

/// The routing properties, which are the same in all views.
class ZemEOrvViewRootRoutingProperties final : public ZemIOrvViewRoutingProperties {
public:
    HRESULT GetRouteWidth(double& width) override { return Answer(width, kRouteWidth); }
    HRESULT SetRouteWidth(const double&) override { return E_NOTIMPL; }
    HRESULT GetStartClearance(double& clearance) override { return Answer(clearance, kExtremityClearance); }
    HRESULT SetStartClearance(const double&) override { return E_NOTIMPL; }
    HRESULT GetEndClearance(double& clearance) override { return Answer(clearance, kExtremityClearance); }
    HRESULT SetEndClearance(const double&) override { return E_NOTIMPL; }
    HRESULT GetBoxClearance(double& clearance) override { return Answer(clearance, kBoxClearance); }
    HRESULT SetBoxClearance(const double&) override { return E_NOTIMPL; }
    // Unlike its setter this succeeds, so a caller gets 0 as a valid value and not an error.
    HRESULT GetRoutingProperty5(double& value) override { return Answer(value, 0); }
    HRESULT SetRoutingProperty5(const double&) override { return E_NOTIMPL; }

private:
    static constexpr double kRouteWidth = 1;
    // Answers both the start and the end clearance, so changing it moves both ends alike.
    static constexpr double kExtremityClearance = 2;
    static constexpr double kBoxClearance = 1;

    static HRESULT Answer(double& result, double value)
    {
        result = value;
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemEOrvViewRootRoutingProperties, ZemIOrvViewRoutingProperties, CodeExtension, "OrvViewRoot");
