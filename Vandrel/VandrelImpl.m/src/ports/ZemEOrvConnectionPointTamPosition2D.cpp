/*
 * Presents a connection point's stored position as a 2D placement relative to its parent. The
 * matrix is a pure shift, which agrees with the fixed angle of 0 and scale of 1.
 */
#include "ZemIOrvConnectionPointAccess.h"
#include "ZemITamPosition2D.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// The frame of a connection point is that of its port, shifted to the point; its direction does not turn it.
class ZemEOrvConnectionPointTamPosition2D final : public ZemITamPosition2D {
public:
    ZemMathTransformation2D GetMatrix() override
    {
        ZemMathVector2D shift;
        // GetPosition writes its arguments only on success, so after a failure the matrix is built
        // from the initial value of `shift`.
        GetPosition(shift.x, shift.y);
        return ZemMathTransformation2D{shift};
    }

    HRESULT GetPosition(double& x, double& y) override
    {
        ZemMathPoint2D position;
        ORV_PASS_FAILURE(ForwardChecked(this, &ZemIOrvConnectionPointAccess::GetPosition, position));
        x = position.x;
        y = position.y;
        return S_OK;
    }

    HRESULT GetAngle(double& angle) override
    {
        angle = 0;
        // S_FALSE tells the caller that the 0 is a default, not an angle that was set.
        return S_FALSE;
    }

    HRESULT GetScale(double& scale) override
    {
        scale = 1;
        return S_OK;
    }

    bool HasPosition() override { return true; }
    bool IsRelativeToParent() override { return true; }
};

ZEM_REGISTER_BOA(ZemEOrvConnectionPointTamPosition2D, ZemITamPosition2D, CodeExtension, "OrvConnectionPoint");
