// The drawings of shapes, texts, pictures and graph nodes. The same classes serve all displays.

#include "ZemHostFigure.h"
#include "ZemIOrvArcEllipseAccess.h"
#include "ZemIOrvBoundingBoxAccess.h"
#include "ZemIOrvCompute2DShapeData.h"
#include "ZemIVisProperties.h"
#include "ZemIVisu.h"
#include "ZemRegistration.h"

/// One primitive in a frame of its own, with the object's graphic properties. On paper, white becomes black.
class ZemHostFigureVisu : public ZemExtIVisu {
public:
    ZemRepPtr BuildRep() final
    {
        ZemMathTransformation2D frame = ZemHostFigure{this}.GetPlacement();
        const auto leaf = std::make_shared<Zem2DCustomRep>();
        leaf->AddGP(MakePrimitive(frame), GetLook());

        auto bag = std::make_shared<Zem2DBagRep>(frame);
        bag->AddChild(leaf);
        return bag;
    }

    /// The primitive has them already.
    void SetGraphicAttribut() final {}

private:
    /// `frame` comes as the placement of the figure, and may be changed.
    virtual ZemGraphicPrimitive MakePrimitive(ZemMathTransformation2D& frame) = 0;

    ZemGraphicAttributeSet GetLook()
    {
        ZemGraphicAttributeSet look;
        if (const ZemIVisProperties_var properties = this)
            properties->GetGraphicAttributSet(look, ZemVisGeomType::Line);

        const bool isWhite = look.color >> 8 == 0xFFFFFF;
        if (isWhite && ZemVisManager::GetVisManager().GetDisplay() == ZemDisplay::Print)
            look.color = ZemGraphicAttributeSet{}.color;
        return look;
    }
};

class ZemHostOutlineVisu final : public ZemHostFigureVisu {
    ZemGraphicPrimitive MakePrimitive(ZemMathTransformation2D&) override
    {
        const ZemIOrvCompute2DShapeData_var shape = this;
        return Zem2DLineGP{shape ? shape->ComputeOutline() : ZemListValZemMathPoint2D{}, Zem2DLineGP::Connected};
    }
};

/// An arc of the unit circle, in a frame that makes the ellipse of it.
class ZemHostArcVisu final : public ZemHostFigureVisu {
    ZemGraphicPrimitive MakePrimitive(ZemMathTransformation2D& frame) override
    {
        const ZemIOrvArcEllipseAccess_var arc = this;
        double radiusX = 0, radiusY = 0, start = 0, end = 0;
        arc->GetArc(radiusX, radiusY, start, end);
        frame = frame * ZemMathTransformation2D{{radiusX, 0, 0, radiusY}, {}};
        return Zem2DArcCircleGP{{}, 1, start, end < start ? end + 2 * ZemPI : end};
    }
};

class ZemHostTextVisu final : public ZemHostFigureVisu {
    ZemGraphicPrimitive MakePrimitive(ZemMathTransformation2D&) override
    {
        const ZemHostFigure figure{this};
        const ZemUnicodeString text = figure.GetString();
        const double height = figure.GetBox().Height();
        const ZemMathPoint2D lowerLeft = ZemMathPoint2D{} - Zem2DGeometricTextGP::Measure(text, height) / 2;
        return Zem2DGeometricTextGP{lowerLeft, text, static_cast<float>(height)};
    }
};

/// Of a picture or a graph node, the host knows only the box.
class ZemHostBoxVisu final : public ZemHostFigureVisu {
    ZemGraphicPrimitive MakePrimitive(ZemMathTransformation2D&) override
    {
        const ZemIOrvBoundingBoxAccess_var box = this;
        ZemMathPoint2D lowerLeft, lowerRight, upperLeft, upperRight;
        box->GetBoundingBox({}, lowerLeft, lowerRight, upperLeft, upperRight);
        return Zem2DLineGP{{lowerLeft, lowerRight, upperRight, upperLeft, lowerLeft}, Zem2DLineGP::Connected};
    }
};

ZEM_REGISTER_TIE(ZemHostOutlineVisu, ZemI2DGeoVisu, DataExtension, "Orv2DShape");
ZEM_REGISTER_TIE(ZemHostArcVisu, ZemI2DGeoVisu, DataExtension, "OrvArc");
ZEM_REGISTER_TIE(ZemHostTextVisu, ZemI2DGeoVisu, DataExtension, "GolAnnotation");
ZEM_REGISTER_TIE(ZemHostBoxVisu, ZemI2DGeoVisu, DataExtension, "GolPicture", "GphNodeProperties");
