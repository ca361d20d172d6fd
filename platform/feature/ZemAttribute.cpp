/*
 * Gives access to one attribute of one feature: a name is resolved to a slot once, and the key
 * then works on that slot. Reads look at which alternative the stored variant holds and give an
 * empty result for another. Writes test type, range and deletion first, and then go through the
 * feature's ChangeValue, AddLink or RemoveLink, which record the change for undo and count it. The
 * writes here leave no empty list behind: taking out the last item unsets the attribute, so that
 * HasValue and Size agree.
 */
#include "ZemAttribute.h"

#include "ZemISpecObject.h"

#include <climits>
#include <deque>

using enum ZemAttributeType;

namespace {

using Numbers = std::vector<double>;
using Text = std::shared_ptr<const ZemUnicodeString>;
using Links = std::vector<ZemISpecObject*>;

constinit const ZemAttributeValue kNoValue;

std::deque<std::string>& AttributeNames()
{
    // Not freed, so that names stay readable while static objects are destroyed at exit. A deque
    // leaves references to its elements valid as it grows at the end, and GetText hands such
    // references out.
    static auto& names = *new std::deque<std::string>;
    return names;
}

template <class Item>
Item ItemAt(const std::vector<Item>& items, int position)
{
    // With three items, position 3 reads items[2], while 0 and 4 give Item{}: zero for numbers,
    // null for links.
    return position >= 1 && position <= std::ssize(items) ? items[position - 1] : Item{};
}

} // namespace

ZemAttributeName::ZemAttributeName(std::string_view text)
{
    auto& names = AttributeNames();
    // A name not found yields the present size, which is the index that emplace_back then gives
    // it.
    _index = std::ranges::find(names, text) - names.begin();
    if (_index == names.size()) names.emplace_back(text);
}

const std::string& ZemAttributeName::GetText() const
{
    return AttributeNames()[_index];
}

ZemISpecAttrKey::ZemISpecAttrKey(const ZemBaseUnknown* object, const ZemAttributeName& name)
{
    auto* feature =
        object ? static_cast<ZemISpecObject*>(object->QueryInterface(*ZemISpecObject::MetaObject())) : nullptr;
    // AddAttribute appends its slots, so this index stays right when attributes are added later.
    // On failure `_feature` stays null, which the methods test before they use the slot.
    _slot = feature ? feature->FindSlot(name) : -1;
    if (_slot >= 0) _feature = feature;
}

const ZemAttributeValue& ZemISpecAttrKey::Value() const
{
    // A null key refers to a static empty value, so callers can take the address of the result
    // without a test.
    return _feature ? _feature->_attributes[_slot].value : kNoValue;
}

bool ZemISpecAttrKey::HasValue() const
{
    return !std::holds_alternative<std::monostate>(Value());
}

int ZemISpecAttrKey::Size() const
{
    const ZemAttributeValue& value = Value();
    if (const auto* numbers = std::get_if<Numbers>(&value)) return static_cast<int>(numbers->size());
    if (const auto* links = std::get_if<Links>(&value)) return static_cast<int>(links->size());
    return HasValue() ? 1 : 0;
}

int ZemISpecAttrKey::GetInteger(int position) const
{
    const double number = GetReal(position);
    // The range is tested before the cast, which is undefined for a double that no int can hold.
    // NaN fails both comparisons and gives 0; 2.9 gives 2.
    return number >= INT_MIN && number <= INT_MAX ? static_cast<int>(number) : 0;
}

double ZemISpecAttrKey::GetReal(int position) const
{
    const ZemAttributeValue& value = Value();
    if (const auto* numbers = std::get_if<Numbers>(&value)) return ItemAt(*numbers, position);
    const auto* number = std::get_if<double>(&value);
    return number && (position == 0 || position == 1) ? *number : 0;
}

ZemRawColldouble ZemISpecAttrKey::GetReals() const
{
    const auto* numbers = std::get_if<Numbers>(&Value());
    return numbers ? ZemRawColldouble{*numbers} : ZemRawColldouble{};
}

ZemUnicodeString ZemISpecAttrKey::GetString() const
{
    const auto* text = std::get_if<Text>(&Value());
    return text ? **text : ZemUnicodeString{};
}

ZemBaseUnknown_var ZemISpecAttrKey::GetObject() const
{
    const auto* object = std::get_if<ZemBaseUnknown_var>(&Value());
    return object ? *object : ZemBaseUnknown_var{};
}

ZemISpecObject_var ZemISpecAttrKey::GetLink(int position) const
{
    const auto* links = std::get_if<Links>(&Value());
    if (!links) return {};
    // A single link is stored as a list of one, so position 0 must become 1 to find it. For a real
    // list 0 stays out of range and reads as null.
    if (position == 0 && Accepts({Link, Child, ChildOrLink})) position = 1;
    return ZemISpecObject_var::Share(ItemAt(*links, position));
}

void ZemISpecAttrKey::AppendLinksTo(ZemListValZemBaseUnknown_var& features) const
{
    const auto* links = std::get_if<Links>(&Value());
    if (!links) return;
    if (features.IsEmpty()) features.Reserve(Size());
    for (ZemISpecObject* feature : *links) features.Append(feature);
}

ZemListValZemBaseUnknown_var ZemISpecAttrKey::GetLinks() const
{
    ZemListValZemBaseUnknown_var features;
    AppendLinksTo(features);
    return features;
}

bool ZemISpecAttrKey::Accepts(std::initializer_list<ZemAttributeType> types) const
{
    // ChangeValue and the link edits use the container without testing it, and a deleted feature
    // has none, so writes must be stopped here.
    return _feature && !_feature->IsDeleted() && std::ranges::count(types, _feature->_attributes[_slot].type) != 0;
}

HRESULT ZemISpecAttrKey::SetInteger(int value, int position) const
{
    // Integers are stored as doubles, which hold any 32-bit int exactly.
    return Accepts({Integer, IntegerList}) ? SetNumber(value, position) : E_FAIL;
}

HRESULT ZemISpecAttrKey::SetReal(double value, int position) const
{
    return Accepts({Real, RealList}) ? SetNumber(value, position) : E_FAIL;
}

HRESULT ZemISpecAttrKey::SetNumber(double value, int position) const
{
    const bool isList = Accepts({IntegerList, RealList});
    const int size = Size();
    // For a list of three, 0 and 4 append, 2 overwrites the second number and 5 is refused. This
    // comes before ChangeValue, which would otherwise record and count a write that does not take
    // place.
    if (position < 0 || position > (isList ? size + 1 : 1)) return E_FAIL;

    ZemAttributeValue& stored = _feature->ChangeValue(_slot);
    if (!isList)
        stored = value;
    else if (size == 0)
        stored = Numbers{value};
    else if (position == 0 || position > size)
        std::get<Numbers>(stored).push_back(value);
    else
        std::get<Numbers>(stored)[position - 1] = value;
    return S_OK;
}

HRESULT ZemISpecAttrKey::SetReals(const ZemRawColldouble& values) const
{
    if (!Accepts({RealList})) return E_FAIL;
    if (values.IsEmpty()) return Unset();
    _feature->ChangeValue(_slot) = Numbers(values.begin(), values.end());
    return S_OK;
}

HRESULT ZemISpecAttrKey::SetString(const ZemUnicodeString& text) const
{
    if (!Accepts({String})) return E_FAIL;
    // A new text is made for each write, so whoever shares the former one still sees it unchanged.
    _feature->ChangeValue(_slot) = std::make_shared<const ZemUnicodeString>(text);
    return S_OK;
}

HRESULT ZemISpecAttrKey::SetObject(const ZemBaseUnknown_var& object) const
{
    // The conversion gives a handle for a feature, which is refused: features are joined by links,
    // which are entered at both ends so that deletion can find and cut them.
    if (!Accepts({Object}) || !object || ZemISpecObject_var{object}) return E_FAIL;
    _feature->ChangeValue(_slot) = object;
    return S_OK;
}

bool ZemISpecAttrKey::AcceptsLinkTo(const ZemISpecObject* target) const
{
    if (!target || target->IsDeleted()) return false;
    // ChildOrLink needs no test for adoption, since AddLink falls back to a plain link when the
    // target cannot be adopted.
    return Accepts({Link, LinkList, ChildOrLink}) || (Accepts({Child, ChildList}) && _feature->CanAdopt(*target));
}

HRESULT ZemISpecAttrKey::SetLink(const ZemBaseUnknown_var& feature, int position) const
{
    if (Accepts({LinkList, ChildList})) {
        // Null reaches InsertLink too and is refused there; it unsets a single link but takes
        // nothing out of a list.
        if (position == 0 || position == Size() + 1) return InsertLink(feature, Size() + 1);
    } else {
        if (!Accepts({Link, Child, ChildOrLink}) || position < 0 || position > 1) return E_FAIL;
        if (!feature) return Unset();
        position = 1;
    }
    const ZemISpecObject_var target = feature;
    // Everything is tested before the old link goes, so a refused call changes nothing. The
    // maximum lets position 1 through for a single link that has no value yet.
    if (!AcceptsLinkTo(target.Get()) || position < 1 || position > std::max(Size(), 1)) return E_FAIL;
    if (HasValue()) _feature->RemoveLink(_slot, position - 1);
    _feature->AddLink(_slot, position - 1, *target);
    return S_OK;
}

HRESULT ZemISpecAttrKey::InsertLink(const ZemBaseUnknown_var& feature, int position) const
{
    const ZemISpecObject_var target = feature;
    if (!Accepts({LinkList, ChildList}) || !AcceptsLinkTo(target.Get())) return E_FAIL;
    if (position < 0 || position > Size() + 1) return E_FAIL;
    // With three links, positions 0 and 4 both give index 3, the end; position 2 gives index 1.
    _feature->AddLink(_slot, position == 0 ? Size() : position - 1, *target);
    return S_OK;
}

HRESULT ZemISpecAttrKey::RemoveLink(const ZemBaseUnknown_var& feature) const
{
    const ZemISpecObject_var target = feature;
    // FindLink gives -1 when there is no such link, which becomes position 0 and is refused by
    // RemoveAt.
    return _feature && target ? RemoveAt(_feature->FindLink(_slot, *target) + 1) : E_FAIL;
}

HRESULT ZemISpecAttrKey::RemoveAt(int position) const
{
    if (position < 1 || position > Size() || _feature->IsDeleted()) return E_FAIL;
    // Single values and last items leave here. What remains has at least two items, so it is
    // either links or numbers, and the std::get below cannot throw.
    if (Size() == 1) return Unset();
    if (std::holds_alternative<Links>(Value())) {
        _feature->RemoveLink(_slot, position - 1);
    } else {
        Numbers& numbers = std::get<Numbers>(_feature->ChangeValue(_slot));
        numbers.erase(numbers.begin() + (position - 1));
    }
    return S_OK;
}

HRESULT ZemISpecAttrKey::Unset() const
{
    if (!_feature || _feature->IsDeleted()) return E_FAIL;
    // Links go one by one, so that their targets forget them as well, and leave no value. The
    // second step thus serves the other types, and an attribute already unset records no change.
    _feature->RemoveLinks(_slot);
    if (HasValue()) _feature->ChangeValue(_slot) = {};
    return S_OK;
}
