#pragma once

#include "ZemHandle.h"
#include "ZemUnicodeString.h"

#include <variant>

ZEM_DECLARE_HANDLE(ZemISpecObject);

/// The interned name of an attribute. Make it once, as a constant; looking it up then compares no text.
class ZEM_EXPORT ZemAttributeName {
public:
    explicit ZemAttributeName(std::string_view text);

    const std::string& GetText() const;

    /// Its rank among all attribute names.
    std::size_t GetIndex() const { return _index; }
    bool operator==(const ZemAttributeName&) const = default;

private:
    std::size_t _index;
};

/// What an attribute holds. A child is a link that sets the father, and is cloned and deleted with it.
enum class ZemAttributeType : std::uint8_t {
    Integer,
    Real,
    String,
    IntegerList,
    RealList,
    Link,
    LinkList,
    Child,
    ChildList,
    ChildOrLink, ///< Adopts a feature that has no father, and only links one that has.
    Object,      ///< A counted reference to an object that never changes and is no feature, such as a universal link.
};

struct ZemAttributeDefinition {
    ZemAttributeName name;
    ZemAttributeType type;
};

/// The stored form of an attribute: no value, one number, numbers, text, links (not counted) or an object. Text is
/// kept elsewhere, since it is rare and would make every attribute larger.
using ZemAttributeValue =
    std::variant<std::monostate, double, std::vector<double>, std::shared_ptr<const ZemUnicodeString>,
                 std::vector<ZemISpecObject*>, ZemBaseUnknown_var>;

/// One attribute of one feature; to be used while the feature is held, and not stored.
///
/// A single value is at position 0 (it also reads at 1). A list has the positions 1 to `Size()`; writing at 0 or at
/// `Size() + 1` appends. A read without a value, of another type or out of range gives 0, null or nothing. A write is
/// refused with E_FAIL when it is of another type or out of range, or when the feature is deleted. A null key reads
/// nothing and refuses every write.
class ZEM_EXPORT ZemISpecAttrKey {
public:
    ZemISpecAttrKey() = default;

    /// Null when `object` is no feature, or has no such attribute.
    ZemISpecAttrKey(const ZemBaseUnknown* object, const ZemAttributeName& name);
    ZemISpecAttrKey(const ZemAnyHandle& object, const ZemAttributeName& name) : ZemISpecAttrKey{object.GetImpl(), name}
    {
    }

    explicit operator bool() const { return _feature != nullptr; }
    bool HasValue() const;

    /// The number of values: 0 without a value, 1 for a single one.
    int Size() const;

    int GetInteger(int position = 0) const;
    double GetReal(int position = 0) const;
    ZemRawColldouble GetReals() const;
    ZemUnicodeString GetString() const;
    ZemBaseUnknown_var GetObject() const;
    ZemISpecObject_var GetLink(int position = 0) const;

    /// Appends the linked features to `features`.
    void AppendLinksTo(ZemListValZemBaseUnknown_var& features) const;
    ZemListValZemBaseUnknown_var GetLinks() const;

    HRESULT SetInteger(int value, int position = 0) const;
    HRESULT SetReal(double value, int position = 0) const;
    HRESULT SetReals(const ZemRawColldouble& values) const;
    HRESULT SetString(const ZemUnicodeString& text) const;
    HRESULT SetObject(const ZemBaseUnknown_var& object) const;

    /// Replaces a single link, which null unsets. A new child leaves its former father; it must be of the same
    /// container, and no ancestor. A child that is replaced or removed stays in the container, without a father.
    HRESULT SetLink(const ZemBaseUnknown_var& feature, int position = 0) const;
    HRESULT InsertLink(const ZemBaseUnknown_var& feature, int position) const;

    /// Removes the last link to `feature`; E_FAIL when there is none.
    HRESULT RemoveLink(const ZemBaseUnknown_var& feature) const;
    HRESULT RemoveAt(int position) const;

    /// Takes the value away; a list becomes empty.
    HRESULT Unset() const;

private:
    const ZemAttributeValue& Value() const;
    bool Accepts(std::initializer_list<ZemAttributeType> types) const;
    bool AcceptsLinkTo(const ZemISpecObject* target) const;
    HRESULT SetNumber(double value, int position) const;

    ZemISpecObject* _feature = nullptr;
    int _slot = 0;
};
