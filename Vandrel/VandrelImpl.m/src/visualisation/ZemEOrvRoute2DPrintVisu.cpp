#include "ZemRegistration.h"
#include "visualisation/ZemOrvRouteVisuAdapter.h"

class ZemEOrvRoute2DPrintVisu final : public ZemOrvRouteVisuAdapter {
public:
    /// Print never shows temporary graphic properties, and a route has no representation to pass them on to.
    int ModifyRep(const ZemModelNotification& notification) override
    {
        return IsAboutGraphicProperties(notification) ? 0 : ZemOrvRouteVisuAdapter::ModifyRep(notification);
    }

    void SetLineGraphicAttribute(ZemRep& rep, ZemVisPropertyType type, const ZemVisPropertiesValues& values) override
    {
        SetPrintLineGraphicAttribute(rep, type, values);
    }
};

ZEM_REGISTER_TIE(ZemEOrvRoute2DPrintVisu, ZemITamPrintGeoVisu, DataExtension, "OrvRoute");
