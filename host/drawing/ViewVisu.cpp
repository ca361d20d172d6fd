// The drawing of a view. The same classes serve all displays.

#include "ZemHostViews.h"
#include "ZemITamPosition2D.h"
#include "ZemIVisu.h"
#include "ZemRegistration.h"
#include "ZemTamVisuToolbox.h"

namespace {

/// The lists of a view root, from the bottom of the picture to its top.
const ZemAttributeName kLayers[] = {ZemAttributeName{"geometries"}, ZemAttributeName{"RouteList"},
                                    ZemAttributeName{"SymbolList"}, ZemAttributeName{"GroupList"},
                                    ZemAttributeName{"text"}};

} // namespace

/// Applies the scale of the view, so that the tree as a whole is in view coordinates.
class ZemHostViewVisu final : public ZemExtIVisu {
public:
    ZemRepPtr BuildRep() override
    {
        const ZemITamPosition2D_var position = this;
        auto bag = std::make_shared<Zem2DBagRep>(ZemMathTransformation2D{position->GetMatrix().GetMatrix(), {}});
        ZemTamVisuToolbox::AddVisuObject(ZemHost::RootOf(this), *bag);
        return bag;
    }
};

/// Leaves out a member that cannot be drawn; the library has reported it.
class ZemHostViewRootVisu final : public ZemExtIVisu {
public:
    ZemRepPtr BuildRep() override
    {
        auto bag = std::make_shared<Zem2DBagRep>();
        for (const ZemAttributeName& layer : kLayers) {
            const ZemListValZemBaseUnknown_var members = ZemISpecAttrKey{this, layer}.GetLinks();
            bag->MakeRoomFor(static_cast<std::size_t>(members.Size()));
            for (const ZemBaseUnknown_var& member : members) ZemTamVisuToolbox::AddDelegatedVisuObject(member, *bag);
        }
        return bag;
    }
};

ZEM_REGISTER_TIE(ZemHostViewVisu, ZemI2DGeoVisu, DataExtension, "WYLMemORVView");
ZEM_REGISTER_TIE(ZemHostViewRootVisu, ZemI2DGeoVisu, DataExtension, "OrvViewRoot");
