/*
 * Builds the screen rep of a symbol reference in layers: the component bag from the base class,
 * then the ports, then the stretch boundaries if they are wanted. A null component bag ends the
 * build with null, whereas a missing symbol interface still gives the bag without ports or
 * boundaries.
 */
#include "ZemIOrvStretchBoundarySet.h"
#include "ZemIOrvStretchableComponent.h"
#include "ZemIOrvSymbol.h"
#include "ZemIOrvSymbolReferenceAccess.h"
#include "ZemOrvSymbolStretchServices.h"
#include "ZemRegistration.h"
#include "support/Switches.h"
#include "visualisation/ZemOrvComp2DGeoVisuAdapter.h"

/// Draws a symbol reference with its ports and, on request, the boundaries of its stretchable shapes.
class ZemEOrvSymbolReference2DGeoVisu final : public ZemOrvComp2DGeoVisuAdapter {
public:
    ZemRepPtr BuildRep() override
    {
        const BagPtr bag = BuildComponentBag();
        ORV_CHECK_POINTER(bag, nullptr);
        const ZemIOrvSymbol_var symbol = this;
        ORV_CHECK_HANDLE(symbol, bag);
        AddPorts(*bag, symbol->GetPorts());
        // The shapes are fetched and searched only once the boundaries are known to be wanted.
        if (AreBoundariesWanted() && HasStretchableShapes(*symbol)) AddBoundaries(*bag);
        return bag;
    }

private:
    bool AreBoundariesWanted() const
    {
        const ZemIOrvSymbolReferenceAccess_var reference = this;
        const ZemIOrvStretchableComponent_var stretchable = this;
        ORV_CHECK_HANDLE(reference && stretchable, false);
        // The switch overrides both the mode and IsStretchable, but not the test for stretchable
        // shapes in BuildRep. With the switch off, a mode of 1 on a component that is not
        // stretchable gives false.
        return OrvSwitches::kShowStretchBoundaries ||
               (reference->GetStretchBoundaryMode() != 0 && stretchable->IsStretchable());
    }

    static bool HasStretchableShapes(ZemIOrvSymbol& symbol)
    {
        ZemListValZemBaseUnknown_var shapes;
        symbol.GetGeometries(shapes);
        return !ZemOrvSymbolStretchServices::RetrieveStretchableShapes(shapes).IsEmpty();
    }

    void AddBoundaries(Zem2DBagRep& bag) const
    {
        // The boundaries come from the set interface of the reference itself; without it the bag
        // keeps what it has.
        const ZemIOrvStretchBoundarySet_var set = this;
        ORV_CHECK_HANDLE(set);
        ZemListValZemBaseUnknown_var boundaries;
        set->GetStretchBoundaries(boundaries);
        AddChildVisuObjects(bag, boundaries);
    }
};

ZEM_REGISTER_TIE(ZemEOrvSymbolReference2DGeoVisu, ZemI2DGeoVisu, DataExtension, "OrvSymbolReference");
