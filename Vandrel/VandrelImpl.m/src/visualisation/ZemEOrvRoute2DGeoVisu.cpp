/*
 * Shows the temporary graphic properties of a route on its line, which the base class holds weakly
 * as `_lineRep`. A notification about graphic properties switches the line between temporary and
 * default look without a rebuild; other notifications, or a route with no rep yet, take the
 * general path. The temporary look is also put back after the normal attributes are set.
 */
#include "ZemIOrvTemporaryGraphicProperties.h"
#include "ZemRegistration.h"
#include "visualisation/ZemOrvRouteVisuAdapter.h"

/// A route on screen, where its line shows the temporary graphic properties.
class ZemEOrvRoute2DGeoVisu final : public ZemOrvRouteVisuAdapter {
public:
    int ModifyRep(const ZemModelNotification& notification) override
    {
        if (!GetRep() || !IsAboutGraphicProperties(notification)) return ZemExtIVisu::ModifyRep(notification);

        const ZemIOrvTemporaryGraphicProperties_var temporary = this;
        ORV_CHECK_HANDLE(temporary, 0);
        if (temporary->IsActivated())
            ApplyTemporaryGraphicProperties();
        else if (const ZemRepPtr line = _lineRep.lock())
            ShowDefaultLook(*line);
        // The notification counts as handled even if the line has gone and nothing was restyled.
        return 1;
    }

    void SetGraphicAttribut() override
    {
        // The normal attributes go first, so that an active temporary look ends up on top of them.
        ZemOrvRouteVisuAdapter::SetGraphicAttribut();
        ApplyTemporaryGraphicProperties();
    }

    /// Applies the values to the line alone, whatever rep is given.
    void SetLineGraphicAttribute(ZemRep&, ZemVisPropertyType type, const ZemVisPropertiesValues& values) override
    {
        if (const ZemRepPtr line = _lineRep.lock()) ZemExtIVisu::SetLineGraphicAttribute(*line, type, values);
    }

private:
    void ApplyTemporaryGraphicProperties()
    {
        const ZemIOrvTemporaryGraphicProperties_var temporary = this;
        ORV_CHECK_HANDLE(temporary);
        const ZemRepPtr line = _lineRep.lock();
        // Inactive properties leave the line as it is; going back to the default look is left to
        // ModifyRep.
        if (!line || !temporary->IsActivated()) return;

        ZemGraphicAttributeSet look;
        ORV_CHECK_CALL(temporary->GetGraphicAttributes(look));
        ShowTemporaryLook(*line, look);
    }
};

ZEM_REGISTER_TIE(ZemEOrvRoute2DGeoVisu, ZemI2DGeoVisu, DataExtension, "OrvRoute");
