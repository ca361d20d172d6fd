#pragma once

#include "visualisation/Drawing.h"

/// The base of the visualisations of representations.
class ZemOrvRepresentation2DGeoVisuAdapter : public ZemExtIVisu {
public:
    /// A bag with a bag of the shapes, then the texts, then the pictures. On screen, the representation of a port that
    /// has a marker shows that in place of its pictures.
    ZemRepPtr BuildRep() override;
    void UnreferenceRep() override;

    /// The marker takes the graphic properties of the representation.
    void SetGraphicAttribut() override;

    virtual bool IsPrintVisu() const { return false; }
    virtual bool IsLightVisu() const { return false; }

protected:
    bool BelongsToSymbolReference() const;

    /// Appends all texts. E_UNEXPECTED, with a report, on failure.
    HRESULT ReadTexts(ZemListValZemBaseUnknown_var& texts) const;

    // Children of the latest rep.
    std::weak_ptr<Zem2DBagRep> _shapesBag;
    std::weak_ptr<Zem2DBagRep> _markerBag;

private:
    void DrawContents(Zem2DBagRep& bag, Zem2DBagRep& shapesBag);
    HRESULT ReadShownTexts(ZemListValZemBaseUnknown_var& shown) const;
};
