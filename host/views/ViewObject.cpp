// The view object: it places and scales the view on its sheet, and leaves the contents to its root.

#include "ZemHostViews.h"
#include "ZemIOrvAuthViewsContainer.h"
#include "ZemIPLMNavInstance.h"
#include "ZemIRekViewPositioning.h"
#include "ZemITamPosition2D.h"
#include "ZemITamView.h"
#include "ZemRegistration.h"
#include "ZemTamFeatureServices.h"

#include <map>

namespace {
const ZemAttributeName kPosition{"position"};
const ZemAttributeName kScale{"scale"};
}

class ZemHostView final : public ZemITamView {};
class ZemHostViewInstance final : public ZemIPLMNavInstance {};

class ZemHostViewContainer final : public ZemIOrvAuthViewsContainer {
public:
    ZemBaseUnknown_var GetViewRoot() override { return ZemHost::RootOf(this); }
};

class ZemHostViewPosition final : public ZemITamPosition2D {
public:
    // Scales first, then moves: at position (10, 5) and scale 2, the point (3, 4) goes to (16,
    // 13).
    ZemMathTransformation2D GetMatrix() override
    {
        ZemMathVector2D position;
        GetPosition(position.x, position.y);
        return {ZemMath2x2Matrix::Scaling(ZemISpecAttrKey{this, kScale}.GetReal()), position};
    }

    HRESULT GetPosition(double& x, double& y) override
    {
        const ZemISpecAttrKey position{this, kPosition};
        // Indices start at 1, in the order in which SetPosition writes the pair.
        x = position.GetReal(1);
        y = position.GetReal(2);
        return S_OK;
    }

    HRESULT GetAngle(double& angle) override
    {
        // Agrees with GetMatrix, whose matrix holds a scaling and no rotation.
        angle = 0;
        return S_OK;
    }

    HRESULT GetScale(double& scale) override
    {
        scale = ZemISpecAttrKey{this, kScale}.GetReal();
        return S_OK;
    }

    bool HasPosition() override { return true; }
    bool IsRelativeToParent() override { return true; }
};

class ZemHostViewPositioning final : public ZemIRekViewPositioning {
public:
    HRESULT AddObserver(const ZemIRekViewPositioningObserver_var& observer) override
    {
        // Null for a null observer and for one that is no feature; the map needs the feature's
        // number as its key.
        const ZemISpecObject_var feature = observer;
        if (!feature) return E_INVALIDARG;
        // Adding the same feature again replaces its entry, so the loop in NotifyAfter tells it
        // once.
        _observers.insert_or_assign(feature->GetNumber(), ZemWeakHandle{observer});
        return S_OK;
    }

    HRESULT SetPosition(const ZemMathPoint2D& position) override
    {
        if (!IsFinite(position)) return E_INVALIDARG;
        return NotifyAfter(ZemISpecAttrKey{this, kPosition}.SetReals({position.x, position.y}));
    }

    HRESULT SetScale(double scale) override
    {
        // isnormal refuses 0, NaN, infinities and subnormal values, the second test negative ones:
        // 0.5 passes, 0 and -1 do not.
        if (!std::isnormal(scale) || scale < 0) return E_INVALIDARG;
        return NotifyAfter(ZemISpecAttrKey{this, kScale}.SetReal(scale));
    }

private:
    // Both setters end here with the result of their write, and a failed write tells nobody. The
    // attribute is written before the observers are called, so they can read the new value.
    HRESULT NotifyAfter(HRESULT written)
    {
        if (FAILED(written)) return written;
        // Walks a copy, because an observer that calls AddObserver from its callback would change
        // the map during the loop.
        for (const auto& [number, observer] : std::map{_observers}) Notify(observer.Lock());
        Notify(ZemHost::RootOf(this));
        return ZemTamModelerUndoRedoServices::DispatchTamModificationEvent(this);
    }

    static void Notify(const ZemISpecObject_var& feature)
    {
        const ZemIRekViewPositioningObserver_var observer = feature;
        // A null feature gives a null observer, so the first test also guards the call on feature.
        if (observer && !feature->IsDeleted()) observer->OnPositioningModified();
    }

    std::map<unsigned, ZemWeakHandle> _observers; ///< By the number of their feature, so the oldest is told first.
};

ZEM_REGISTER_BOA(ZemHostView, ZemITamView, CodeExtension, "WYLMemORVView");
ZEM_REGISTER_BOA(ZemHostViewInstance, ZemIPLMNavInstance, CodeExtension, "WYLMemORVView");
ZEM_REGISTER_BOA(ZemHostViewContainer, ZemIOrvAuthViewsContainer, CodeExtension, "WYLMemORVView");
ZEM_REGISTER_BOA(ZemHostViewPosition, ZemITamPosition2D, CodeExtension, "WYLMemORVView");
// The only one of the five classes with a field, the observer map; the CodeExtension classes keep
// no state.
ZEM_REGISTER_BOA(ZemHostViewPositioning, ZemIRekViewPositioning, DataExtension, "WYLMemORVView");
