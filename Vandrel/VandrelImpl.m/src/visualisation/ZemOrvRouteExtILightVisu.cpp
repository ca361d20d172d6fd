#include "ZemIVisProperties.h"
#include "ZemRegistration.h"
#include "visualisation/Drawing.h"

namespace {
constexpr double kSampleLength = 10;
}

/// A short sample of the route's line, as for a legend; the course of the route plays no role.
class ZemOrvRouteExtILightVisu final : public ZemExtIVisu {
public:
    ZemRepPtr BuildRep() override
    {
        const BagPtr bag = NewBag();
        const ZemIVisProperties_var properties = this;
        ORV_CHECK_HANDLE(properties, bag);
        ZemGraphicAttributeSet attributes;
        ORV_CHECK_CALL(properties->GetGraphicAttributSet(attributes, ZemVisGeomType::Line), nullptr);

        const auto sample = std::make_shared<Zem2DCustomRep>();
        sample->AddGP(Zem2DLineGP{{{0, 0}, {kSampleLength, 0}}, Zem2DLineGP::Connected}, attributes);
        sample->SetBoundingElement({{kSampleLength / 2, 0}, kSampleLength / 2});
        bag->AddChild(sample);
        return bag;
    }
};

ZEM_REGISTER_TIE(ZemOrvRouteExtILightVisu, ZemITamComponentLightVisu, DataExtension, "OrvRoute");
