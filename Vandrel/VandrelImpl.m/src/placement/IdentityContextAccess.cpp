/*
 * Answers a request for a placement with the identity: no shift, no turn, scale 1, not mirrored.
 * The object keeps no state, so the setters discard what they are given and the getters cannot
 * change their answer. Two kinds of object are registered with it through empty subclasses.
 */
#include "ZemIOrvContextAccess.h"
#include "ZemRegistration.h"

/// The placement of what is placed nowhere: the identity, whatever is set.
class IdentityContextAccess : public ZemIOrvContextAccess {
public:
    ZemMathTransformation2D GetTransformation() override { return {}; }
    HRESULT GetTranslation(double& x, double& y) override
    {
        x = y = 0;
        return S_OK;
    }
    HRESULT GetRotation(double& radians) override { return Answer(radians, 0.0); }
    HRESULT GetScaleX(double& scale) override { return Answer(scale, 1.0); }
    HRESULT GetScaleY(double& scale) override { return Answer(scale, 1.0); }
    HRESULT GetFlip(bool& isFlipped) override { return Answer(isFlipped, false); }

    // The setters report success, so a caller that checks the result carries on, but it reads back
    // the identity afterwards.
    HRESULT SetTransformation(const ZemMathTransformation2D&) override { return S_OK; }
    HRESULT SetTranslation(double, double) override { return S_OK; }
    HRESULT SetRotation(double) override { return S_OK; }
    HRESULT SetScaleX(double) override { return S_OK; }
    HRESULT SetScaleY(double) override { return S_OK; }
    HRESULT SetFlip() override { return S_OK; }

private:
    // Value is deduced from both arguments, so they must agree in type: a double needs 0.0, as a
    // plain 0 would not compile.
    template <class Value>
    static HRESULT Answer(Value& output, Value value)
    {
        output = value;
        return S_OK;
    }
};

class ZemOrvSymbolReferenceExtIOrvContextAccess final : public IdentityContextAccess {};
class ZemOrvViewRootExtIOrvContextAccess final : public IdentityContextAccess {};

ZEM_REGISTER_BOA(ZemOrvSymbolReferenceExtIOrvContextAccess, ZemIOrvContextAccess, CodeExtension, "OrvSymbolReference");
ZEM_REGISTER_BOA(ZemOrvViewRootExtIOrvContextAccess, ZemIOrvContextAccess, CodeExtension, "OrvViewRoot");
