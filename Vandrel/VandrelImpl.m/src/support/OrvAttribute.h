#pragma once

#include "ZemISpecObject.h"
#include "ZemMathPoint2D.h"
#include "ZemOrvChecks.h"

inline bool AreFinite(const ZemRawColldouble& values)
{
    return std::ranges::all_of(values, [](double value) { return std::isfinite(value); });
}

/// An attribute of a feature that makes the library's reports itself, in the name of the line that asks for it.
///
/// A missing feature or attribute is reported as a null handle; it then reads as having no value, and every write
/// gives E_UNEXPECTED. A refused write, as that of a real that is not finite, is reported as a false condition and
/// gives E_UNEXPECTED.
class OrvAttribute : private ZemISpecAttrKey {
public:
    /// `object` is a feature or one of its extensions, as a pointer or a handle.
    template <class Object>
    OrvAttribute(const Object& object, const ZemAttributeName& name, const char* file = __builtin_FILE(),
                 int line = __builtin_LINE())
        : ZemISpecAttrKey{object, name}, _file{file}, _line{line}
    {
        if (!*this) ZemOrvReportAssertion("ON POINTER ", "NULL handler", _file, _line);
    }

    using ZemISpecAttrKey::operator bool;
    using ZemISpecAttrKey::GetInteger;
    using ZemISpecAttrKey::GetLink;
    using ZemISpecAttrKey::GetLinks;
    using ZemISpecAttrKey::GetObject;
    using ZemISpecAttrKey::GetReal;
    using ZemISpecAttrKey::GetReals;
    using ZemISpecAttrKey::GetString;
    using ZemISpecAttrKey::HasValue;
    using ZemISpecAttrKey::Size;

    /// Points and vectors are stored as lists of two reals.
    ZemMathPoint2D GetPoint() const { return {GetReal(1), GetReal(2)}; }
    ZemMathVector2D GetVector() const { return GetPoint().AsVector(); }
    HRESULT SetPoint(const ZemMathPoint2D& point) const { return SetVector(point.AsVector()); }
    HRESULT SetVector(const ZemMathVector2D& vector) const { return SetReals({vector.x, vector.y}); }

    /// For getters with a result code: E_UNEXPECTED, with `value` untouched, when there is no such attribute.
    HRESULT Read(int& value) const { return Deliver(GetInteger(), value); }
    HRESULT Read(double& value) const { return Deliver(GetReal(), value); }
    HRESULT Read(ZemMathPoint2D& value) const { return Deliver(GetPoint(), value); }
    HRESULT Read(ZemMathVector2D& value) const { return Deliver(GetVector(), value); }

    HRESULT AppendLinksTo(ZemListValZemBaseUnknown_var& features) const
    {
        Key::AppendLinksTo(features);
        return *this ? S_OK : E_UNEXPECTED;
    }

    HRESULT SetInteger(int value, int position = 0) const { return Checked(Key::SetInteger(value, position)); }
    HRESULT SetReal(double value, int position = 0) const
    {
        return Checked(std::isfinite(value) ? Key::SetReal(value, position) : E_FAIL);
    }
    HRESULT SetReals(const ZemRawColldouble& values) const
    {
        return Checked(AreFinite(values) ? Key::SetReals(values) : E_FAIL);
    }
    HRESULT SetString(const ZemUnicodeString& text) const { return Checked(Key::SetString(text)); }
    HRESULT SetObject(const ZemBaseUnknown_var& object) const { return Checked(Key::SetObject(object)); }
    HRESULT SetLink(const ZemBaseUnknown_var& feature, int position = 0) const
    {
        return Checked(Key::SetLink(feature, position));
    }
    HRESULT InsertLink(const ZemBaseUnknown_var& feature, int position) const
    {
        return Checked(Key::InsertLink(feature, position));
    }
    HRESULT RemoveLink(const ZemBaseUnknown_var& feature) const { return Checked(Key::RemoveLink(feature)); }
    HRESULT RemoveAt(int position) const { return Checked(Key::RemoveAt(position)); }
    HRESULT Unset() const { return Checked(Key::Unset()); }

private:
    using Key = ZemISpecAttrKey;

    template <class Value>
    HRESULT Deliver(const Value& stored, Value& value) const
    {
        if (!*this) return E_UNEXPECTED;
        value = stored;
        return S_OK;
    }

    HRESULT Checked(HRESULT written) const
    {
        if (SUCCEEDED(written)) return S_OK;
        if (*this) ZemOrvReportAssertion("BOOL IS FALSE", "", _file, _line);
        return E_UNEXPECTED;
    }

    const char* _file;
    int _line;
};
