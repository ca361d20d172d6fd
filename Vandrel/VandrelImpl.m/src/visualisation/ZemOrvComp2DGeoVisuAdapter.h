#pragma once

#include "visualisation/Drawing.h"

/// The base of the visualisations of components, which are drawn by their representations.
class ZemOrvComp2DGeoVisuAdapter : public ZemExtIVisu {
public:
    ZemRepPtr BuildRep() override { return BuildComponentBag(); }

    /// Passes a change of the temporary graphic properties on to the main representation.
    int ModifyRep(const ZemModelNotification& notification) override;

    virtual bool IsPrintVisu() const { return false; }
    virtual bool IsLightVisu() const { return false; }

protected:
    /// A bag with the rep of the applicative metadata, if there is any; otherwise with that of the main
    /// representation, and in front of it that of the current one. It is empty for a component that is not displayed,
    /// and null when one of those reps cannot be built.
    BagPtr BuildComponentBag();

    /// Adds the reps of the ports of a symbol.
    void AddPorts(Zem2DBagRep& bag, const ZemListValZemBaseUnknown_var& ports) const
    {
        AddChildVisuObjects(bag, ports, IsPrintVisu() ? Delegates::Ignored : Delegates::Drawn);
    }

    /// `SetLineGraphicAttribute` for paper, where white lines are black.
    void SetPrintLineGraphicAttribute(ZemRep& rep, ZemVisPropertyType type, ZemVisPropertiesValues values);

private:
    HRESULT AddRepresentations(Zem2DBagRep& bag);
};
