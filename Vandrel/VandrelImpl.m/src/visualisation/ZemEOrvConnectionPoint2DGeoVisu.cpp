#include "ZemIOrvConnectionPoint.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"
#include "visualisation/Drawing.h"

/// An empty node at the connection point, in the frame of its port.
class ZemEOrvConnectionPoint2DGeoVisu final : public ZemExtIVisu {
public:
    /// This class is registered without a parent.
    static ZemMetaClass* MetaObject() { return nullptr; }

    ZemRepPtr BuildRep() override
    {
        ZemMathPoint2D position;
        if (FAILED(ForwardChecked(this, &ZemIOrvConnectionPoint::GetPosition, position))) return nullptr;
        return NewBag(ZemMathTransformation2D{position.AsVector()});
    }
};

ZEM_REGISTER_TIE(ZemEOrvConnectionPoint2DGeoVisu, ZemI2DGeoVisu, DataExtension, "OrvConnectionPoint");
