/*
 * Answers position, angle and scale queries for an OrvSymbolOnRoute. Each of them reads its value
 * out of GetMatrix, which has the placement computed afresh, so the answers follow the route and
 * nothing is stored here.
 */
#include "ZemIOrvSymbolOnRouteAccess.h"
#include "ZemITamPosition2D.h"
#include "ZemRegistration.h"
#include "ZemTamPositioningToolbox.h"
#include "support/Forwarding.h"
#include "support/Views.h"

/// Where a symbol on a route is drawn, with the view scale taken out of the position.
class ZemEOrvSymbOnRoutePosition2D final : public ZemITamPosition2D {
public:
    ZemMathTransformation2D GetMatrix() override
    {
        ZemMathTransformation2D drawn;
        Forward(this, &ZemIOrvSymbolOnRouteAccess::ComputePosition, drawn);
        // Only the translation is divided: at a view scale of 2, a drawn origin of (10, 6) becomes
        // (5, 3), while the axes stay as drawn.
        return {drawn.GetMatrix(), drawn.GetVector() / ViewScaleOf(this)};
    }

    HRESULT GetPosition(double& x, double& y) override
    {
        ORV_CHECK_CALL(ZemTamPositioningToolbox::GetTranslation(GetMatrix(), x, y), E_UNEXPECTED);
        return S_OK;
    }

    HRESULT GetAngle(double& angle) override
    {
        ORV_CHECK_CALL(ZemTamPositioningToolbox::GetRotation(GetMatrix(), angle), E_UNEXPECTED);
        return S_OK;
    }

    HRESULT GetScale(double& scale) override
    {
        ORV_CHECK_CALL(ZemTamPositioningToolbox::GetScaleY(GetMatrix(), scale), E_UNEXPECTED);
        return S_OK;
    }

    bool HasPosition() override { return true; }
    bool IsRelativeToParent() override { return false; }
};

ZEM_REGISTER_BOA(ZemEOrvSymbOnRoutePosition2D, ZemITamPosition2D, CodeExtension, "OrvSymbolOnRoute");
