/*
 * Passes calls on a symbol instance to the ZemIOrvSymbolAccess of the same object and keeps no
 * state. The logic of its own lies in the bounding box: the limits are derived from the four
 * corners that the access interface delivers, in one of two ways that an environment variable
 * selects.
 */
#include "ZemEnvironment.h"
#include "ZemIOrvSymbol.h"
#include "ZemIOrvSymbolAccess.h"
#include "ZemRegistration.h"
#include "placement/BoxCorners.h"
#include "support/Forwarding.h"

/// The facade of a symbol instance.
class ZemEOrvSymbol final : public ZemBaseUnknown {
    using Access = ZemIOrvSymbolAccess;

public:
    // The reference manager tests this answer in IsSymbolReference, so an instance can never
    // become its default reference.
    bool IsReference() { return false; }
    ZemListValZemBaseUnknown_var GetPorts() { return ForwardOr({}, this, &Access::GetPorts); }
    HRESULT GetGeometries(ZemListValZemBaseUnknown_var& geometries)
    {
        return Forward(this, &Access::GetGeometries, geometries);
    }
    HRESULT GetConnectedSymbols(ZemListValZemBaseUnknown_var& symbols)
    {
        return ForwardChecked(this, &Access::GetConnectedSymbols, symbols);
    }

    HRESULT GetPosition(ZemMathPoint2D& position) { return ForwardChecked(this, &Access::GetPosition, position); }
    HRESULT SetPosition(const ZemMathPoint2D& position) { return ForwardChecked(this, &Access::SetPosition, position); }
    HRESULT GetWidth(double& width) { return ForwardChecked(this, &Access::GetWidth, width); }
    HRESULT SetWidth(double width) { return ForwardChecked(this, &Access::SetWidth, width); }
    HRESULT GetHeight(double& height) { return ForwardChecked(this, &Access::GetHeight, height); }
    HRESULT SetHeight(double height) { return ForwardChecked(this, &Access::SetHeight, height); }
    HRESULT GetAngle(double& degrees) { return ForwardChecked(this, &Access::GetAngle, degrees); }
    HRESULT SetAngle(double degrees) { return ForwardChecked(this, &Access::SetAngle, degrees); }
    HRESULT Flip() { return ForwardChecked(this, &Access::Flip); }
    HRESULT GetFlip(bool& isFlipped) { return ForwardChecked(this, &Access::GetFlip, isFlipped); }
    HRESULT SetScale(double factor) { return ForwardChecked(this, &Access::SetScale, factor); }
    HRESULT GetScale(double& scale) { return ForwardChecked(this, &Access::GetScale, scale); }
    HRESULT GetTransformation(ZemMathTransformation2D& placement)
    {
        return ForwardChecked(this, &Access::GetTransformation, placement);
    }
    // The argument is the whole new placement, not a change to the present one;
    // ZemEOrvSymbolAccess works out the change itself.
    HRESULT Transform(const ZemMathTransformation2D& placement)
    {
        return ForwardChecked(this, &Access::Transform, placement);
    }

    void GetBoundingBox(ZemMathPoint2D& lowerLeft, ZemMathPoint2D& lowerRight, ZemMathPoint2D& upperLeft,
                        ZemMathPoint2D& upperRight)
    {
        // Without an access interface the four points stay as the caller passed them, and the
        // report is the only sign of it.
        const ZemIOrvSymbolAccess_var access = this;
        ORV_CHECK_HANDLE(access);
        access->GetBoundingBox(lowerLeft, lowerRight, upperLeft, upperRight);
    }

    void GetBoundingBoxLimits(double& xMin, double& xMax, double& yMin, double& yMax)
    {
        BoxCorners corners;
        GetBoundingBox(corners[0], corners[1], corners[2], corners[3]);
        // Only the presence of the variable counts, not its value. Without it the limits are the
        // lower left and upper right corners as they stand, which a turned symbol can put in
        // reverse. A symbol 2 wide and 1 high, turned by 90 degrees about its lower left corner at
        // (0, 0), has its upper right corner at (-1, 2), so x would run from 0 to -1; the box
        // around all corners runs from -1 to 0.
        const bool areOrdered = ZemGetEnv("ZEM_MinMaxBoundingBox") != nullptr;
        const ZemMathBox2D limits =
            areOrdered ? ZemMathBox2D::Around(corners) : ZemMathBox2D{corners.front(), corners.back()};
        WriteLimits(limits, xMin, xMax, yMin, yMax);
    }
};

ZEM_REGISTER_TIE(ZemEOrvSymbol, ZemIOrvSymbol, DataExtension, "OrvSymbolInstance");
