/*
 * Stores a component's placement as six reals in one attribute and derives translation, rotation,
 * scale and mirror from them on demand. Getters hand a toolbox function to Read, which applies it
 * to the current matrix. Setters hand one to Change, which loads the whole matrix, alters a copy
 * and writes it back, so setting one part goes through the same matrix check and the same
 * modification event as replacing the placement.
 */
#include "placement/ZemOrvContextAccessAdapter.h"

#include "ZemRegistration.h"
#include "ZemTamFeatureServices.h"
#include "ZemTamPositioningToolbox.h"
#include "support/OrvAttribute.h"

namespace {

using Toolbox = ZemTamPositioningToolbox;

const ZemAttributeName kPlacement{"transfoContext"};
constexpr int kCoefficientCount = 6;

/// Takes values out of a component's placement with a getter of the toolbox.
template <class... Values>
HRESULT Read(const ZemIOrvContextAccess_var& component, HRESULT (*get)(const ZemMathTransformation2D&, Values&...),
             Values&... values)
{
    ORV_CHECK_HANDLE(component, E_UNEXPECTED);
    ORV_CHECK_CALL(get(component->GetTransformation(), values...), E_UNEXPECTED);
    return S_OK;
}

/// Puts values into a component's placement with a setter of the toolbox.
template <class... Values>
HRESULT Change(const ZemIOrvContextAccess_var& component,
               std::type_identity_t<HRESULT (*)(ZemMathTransformation2D&, Values...)> set, Values... values)
{
    ORV_CHECK_HANDLE(component, E_UNEXPECTED);
    // The setter works on a copy, so when it fails the stored placement stays as it was and no
    // event goes out.
    ZemMathTransformation2D placement = component->GetTransformation();
    ORV_CHECK_CALL(set(placement, values...), E_UNEXPECTED);
    ORV_CHECK_CALL(component->SetTransformation(placement), E_UNEXPECTED);
    return S_OK;
}

} // namespace

ZemMathTransformation2D ZemOrvContextAccessAdapter::GetTransformation()
{
    const OrvAttribute stored{this, kPlacement};
    const int size = stored.Size();
    // A component with nothing stored gets the default transformation without a report. One to
    // five values fail the check below, and more than six pass, of which the first six count.
    if (size == 0) return {};
    ORV_CHECK(size >= kCoefficientCount, {});

    double coefficients[kCoefficientCount];
    // Attribute positions start at 1 and the array at 0, so position 6 fills coefficients[5].
    for (int position = 1; position <= kCoefficientCount; ++position)
        coefficients[position - 1] = stored.GetReal(position);
    return ZemMathTransformation2D::FromCoef(coefficients);
}

HRESULT ZemOrvContextAccessAdapter::SetTransformation(const ZemMathTransformation2D& placement)
{
    // The check stands before the write, so that a refused matrix leaves the stored values alone.
    ORV_CHECK_CALL(Toolbox::CheckMatrix(placement), E_UNEXPECTED);
    double coefficients[kCoefficientCount];
    placement.GetCoef(coefficients);
    ORV_PASS_FAILURE(OrvAttribute(this, kPlacement).SetReals({std::begin(coefficients), std::end(coefficients)}));
    // Sent after the values are stored, so that whoever reads the placement on this event finds
    // the new one.
    ORV_CHECK_CALL(ZemTamModelerUndoRedoServices::DispatchTamModificationEvent(this), E_UNEXPECTED);
    return S_OK;
}

HRESULT ZemOrvContextAccessAdapter::GetTranslation(double& x, double& y)
{
    return Read(this, Toolbox::GetTranslation, x, y);
}

HRESULT ZemOrvContextAccessAdapter::SetTranslation(double x, double y)
{
    return Change(this, Toolbox::SetTranslation, x, y);
}

HRESULT ZemOrvContextAccessAdapter::GetRotation(double& radians)
{
    return Read(this, Toolbox::GetRotation, radians);
}

HRESULT ZemOrvContextAccessAdapter::SetRotation(double radians)
{
    return Change(this, Toolbox::SetRotation, radians);
}

HRESULT ZemOrvContextAccessAdapter::GetScaleX(double& scale)
{
    return Read(this, Toolbox::GetScaleX, scale);
}

HRESULT ZemOrvContextAccessAdapter::SetScaleX(double factor)
{
    // The types are spelled out because the literal 1, given for the Y axis, would otherwise be
    // deduced as an int.
    return Change<double, double>(this, Toolbox::SetScale, factor, 1);
}

HRESULT ZemOrvContextAccessAdapter::GetScaleY(double& scale)
{
    return Read(this, Toolbox::GetScaleY, scale);
}

HRESULT ZemOrvContextAccessAdapter::SetScaleY(double factor)
{
    return Change<double, double>(this, Toolbox::SetScale, 1, factor);
}

HRESULT ZemOrvContextAccessAdapter::GetFlip(bool& isFlipped)
{
    return Read(this, Toolbox::GetFlip, isFlipped);
}

HRESULT ZemOrvContextAccessAdapter::SetFlip()
{
    return Change(this, Toolbox::SetFlip);
}

// Ports and symbols add nothing to the adapter.
class ZemOrvPortExtIContextAccess final : public ZemOrvContextAccessAdapter {};
class ZemOrvSymbolExtIContextAccess final : public ZemOrvContextAccessAdapter {};

ZEM_REGISTER_TIE(ZemOrvPortExtIContextAccess, ZemIOrvContextAccess, CacheExtension, "OrvPortInstance");
ZEM_REGISTER_TIE(ZemOrvSymbolExtIContextAccess, ZemIOrvContextAccess, CacheExtension, "OrvSymbolInstance");
