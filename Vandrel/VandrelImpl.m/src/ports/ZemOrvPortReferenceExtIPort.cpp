#include "ZemIOrvPort.h"
#include "ZemIOrvPortReferenceAccess.h"
#include "ZemRegistration.h"
#include "representations/Representations.h"
#include "support/Forwarding.h"

/// The facade of a port reference, which has a direction and geometries but neither a place nor connections.
class ZemOrvPortReferenceExtIPort final : public ZemIOrvPort {
    using Access = ZemIOrvPortReferenceAccess;

public:
    HRESULT SetOrientationInView(const ZemMathVector2D& direction) override
    {
        return ForwardChecked(this, &Access::SetOrientation, direction);
    }
    HRESULT GetOrientationInView(ZemMathVector2D& direction) override
    {
        return ForwardChecked(this, &Access::GetOrientation, direction);
    }

    HRESULT GetGeometries(ZemListValZemBaseUnknown_var& geometries) override
    {
        return AppendMainContents(this, &ZemIOrvRepresentationAccess::GetGeometries, geometries);
    }

    HRESULT GetWidth(double& width) override
    {
        width = 0;
        return S_OK;
    }
    HRESULT GetHeight(double& height) override { return GetWidth(height); }
    void GetBoundingBoxLimits(double&, double&, double&, double&) override {}
    bool IsReference() override { return true; }
    int IsFixedOnInstance() override { return 0; }
    int IsConnected() override { return 0; }
    ZemBaseUnknown_var GetOwner() override { return {}; }

    HRESULT GetPosition(ZemMathPoint2D&) override { return E_NOTIMPL; }
    HRESULT SetPosition(const ZemMathPoint2D&) override { return E_NOTIMPL; }
    HRESULT SetWidth(double) override { return E_NOTIMPL; }
    HRESULT SetHeight(double) override { return E_NOTIMPL; }
    HRESULT GetAngle(double&) override { return E_NOTIMPL; }
    HRESULT SetAngle(double) override { return E_NOTIMPL; }
    HRESULT Flip() override { return E_NOTIMPL; }
    HRESULT IsFlipped(bool&) override { return E_NOTIMPL; }
    HRESULT SetScale(double) override { return E_NOTIMPL; }
    HRESULT GetScale(double&) override { return E_NOTIMPL; }
    HRESULT GetConnectedPorts(ZemListValZemBaseUnknown_var&) override { return E_NOTIMPL; }
    HRESULT GetConnectedRoutes(ZemListValZemBaseUnknown_var&) override { return E_NOTIMPL; }
    HRESULT FixOnInstance() override { return E_NOTIMPL; }
    HRESULT UnfixOnInstance() override { return E_NOTIMPL; }
    HRESULT SetVisuType(int) override { return E_NOTIMPL; }
    HRESULT GetVisuType(int&) override { return E_NOTIMPL; }
    HRESULT Connect(const ZemIOrvPort_var&) override { return E_NOTIMPL; }
    HRESULT DisconnectAll() override { return E_NOTIMPL; }
    HRESULT GetPositionInView(ZemMathPoint2D&) override { return E_NOTIMPL; }
    HRESULT SetConnectionPointPositionInView(ZemMathPoint2D&) override { return E_NOTIMPL; }
    HRESULT GetTexts(ZemListValZemBaseUnknown_var&) override { return E_NOTIMPL; }
};

ZEM_REGISTER_BOA(ZemOrvPortReferenceExtIPort, ZemIOrvPort, CodeExtension, "OrvPortReference");
