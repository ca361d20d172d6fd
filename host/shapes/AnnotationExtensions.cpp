// What the library asks of texts, pictures and the metadata of graph nodes, and the boxes that it leaves to the host.

#include "ZemHostFigure.h"
#include "ZemIGphAttrAccess.h"
#include "ZemIModelEvents.h"
#include "ZemIOrvBoundingBoxAccess.h"
#include "ZemIOrvSymbolChildLightVisu.h"
#include "ZemIOrvVisualizableMetadata.h"
#include "ZemITamComponentActivation.h"
#include "ZemITamPicture.h"
#include "ZemRegistration.h"

namespace {
const ZemAttributeName kWidth{"Gph_Width"};
const ZemAttributeName kHeight{"Gph_Height"};
}

// Takes the box that a derived class gives in its own frame and transforms the four corners
// singly, since after a turn they no longer pair up in x or y. With a quarter turn to the left,
// the box from (0, 0) to (4, 2) has its lower right corner at (0, 4).
class ZemHostBoxAdapter : public ZemIOrvBoundingBoxAccess {
public:
    void GetBoundingBox(const ZemMathTransformation2D& transformation, ZemMathPoint2D& lowerLeft,
                        ZemMathPoint2D& lowerRight, ZemMathPoint2D& upperLeft, ZemMathPoint2D& upperRight) final
    {
        const ZemMathBox2D box = GetBox();
        // An empty box leaves the four points as the caller passed them.
        if (box.IsEmpty()) return;
        lowerLeft = transformation * box.low;
        lowerRight = transformation * ZemMathPoint2D{box.high.x, box.low.y};
        upperLeft = transformation * ZemMathPoint2D{box.low.x, box.high.y};
        upperRight = transformation * box.high;
    }

private:
    virtual ZemMathBox2D GetBox() = 0;
};

/// The library applies the placement of a shape or a picture itself.
class ZemHostFigureBox final : public ZemHostBoxAdapter {
    ZemMathBox2D GetBox() override { return ZemHostFigure{this}.GetBox(); }
};

/// It takes the box of a text to be in the frame of the text's holder.
class ZemHostTextBox final : public ZemHostBoxAdapter {
    // The box lies along the axes of the holder, so a turned text gets a larger one: a square of
    // side 2 turned by 45 degrees yields about 2.83 by 2.83.
    ZemMathBox2D GetBox() override { return ZemMathBox2D::Around(ZemHostFigure{this}.GetPlacedPoints()); }
};

class ZemHostGraphNodeBox final : public ZemHostBoxAdapter {
    ZemMathBox2D GetBox() override
    {
        // The node is centred on its origin: a width of 40 and a height of 20 give the box from
        // (-20, -10) to (20, 10).
        const ZemMathPoint2D size{ZemISpecAttrKey{this, kWidth}.GetReal(), ZemISpecAttrKey{this, kHeight}.GetReal()};
        return ZemMathBox2D::Around(size * -0.5, size * 0.5);
    }
};

class ZemHostGraphAttributes final : public ZemIGphAttrAccess {
public:
    HRESULT GetReal(const ZemAttributeName& key, double& value) override
    {
        const ZemISpecAttrKey stored{this, key};
        // Written only on success, so a default that the caller has put there survives E_FAIL.
        if (stored) value = stored.GetReal();
        return stored ? S_OK : E_FAIL;
    }

    HRESULT SetReal(const ZemAttributeName& key, double value) override
    {
        // The finite test comes first, so NaN and infinity never reach the attribute, and the
        // event goes out only for a value that was stored.
        if (!std::isfinite(value) || FAILED(ZemISpecAttrKey(this, key).SetReal(value))) return E_FAIL;
        ZemDispatch(ZemModify{this});
        return S_OK;
    }
};

class ZemHostShownMetadata final : public ZemIOrvVisualizableMetadata {};

class ZemHostAnnotationActivation final : public ZemITamComponentActivation {
public:
    HRESULT Activate() override { return TellFather(&ZemIModelEvents::ConnectTo); }
    HRESULT Deactivate() override { return TellFather(&ZemIModelEvents::DeconnectFrom); }

private:
    // Connecting and disconnecting differ only in the member function called on the father, so
    // that is passed in. E_FAIL means that no father answers to ZemIModelEvents.
    HRESULT TellFather(void (ZemIModelEvents::*change)(const ZemBaseUnknown_var&))
    {
        const ZemIModelEvents_var father = ZemISpecObject_var(this)->GetFather();
        if (father) (*father.*change)(this);
        return father ? S_OK : E_FAIL;
    }
};

class ZemHostTextLightVisu final : public ZemIOrvSymbolChildLightVisu {
public:
    bool IsShownInLightVisu() override { return true; }
};

class ZemHostPicture final : public ZemITamPicture {};

// The split matters: a text under ZemHostFigureBox would lose its placement, and an arc under
// ZemHostTextBox would get it twice.
ZEM_REGISTER_BOA(ZemHostFigureBox, ZemIOrvBoundingBoxAccess, CodeExtension, "OrvArc", "GolPicture");
ZEM_REGISTER_BOA(ZemHostTextBox, ZemIOrvBoundingBoxAccess, CodeExtension, "GolAnnotation");
ZEM_REGISTER_BOA(ZemHostGraphNodeBox, ZemIOrvBoundingBoxAccess, CodeExtension, "GphNodeProperties");
ZEM_REGISTER_BOA(ZemHostGraphAttributes, ZemIGphAttrAccess, CodeExtension, "GphNodeProperties");
ZEM_REGISTER_BOA(ZemHostShownMetadata, ZemIOrvVisualizableMetadata, CodeExtension, "GphNodeProperties");
ZEM_REGISTER_BOA(ZemHostAnnotationActivation, ZemITamComponentActivation, CodeExtension, "GolAnnotation",
                 "GphNodeProperties");
ZEM_REGISTER_BOA(ZemHostTextLightVisu, ZemIOrvSymbolChildLightVisu, CodeExtension, "GolAnnotation");
ZEM_REGISTER_BOA(ZemHostPicture, ZemITamPicture, CodeExtension, "GolPicture");
