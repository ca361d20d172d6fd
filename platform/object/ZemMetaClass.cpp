/*
 * Keeps one meta class per name in a table that is built on first use, so static initialisers may
 * register classes in whatever order they run. A name may be asked for before its class is
 * defined; the undefined entry made then is the one that `Define` fills in later, so pointers to
 * it stay good.
 */
#include "ZemMetaClass.h"

#include "ZemDictionary.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace {

/// Never destroyed, since objects may be released while the process ends.
std::map<std::string, ZemMetaClass*, std::less<>>& MetaClasses()
{
    static auto& metaClasses = *new std::map<std::string, ZemMetaClass*, std::less<>>;
    return metaClasses;
}

} // namespace

IID IID::Parse(std::string_view text)
{
    IID identifier;
    auto& [high, low] = identifier.bits;
    for (const char& character : text) {
        unsigned digit = 0;
        if (std::from_chars(&character, &character + 1, digit, 16).ec != std::errc{}) continue;
        // The top four bits of `low` move into `high` before `low` is shifted, or they would be
        // lost. Fewer than 32 digits fill the low end, so "1A" gives 0 and 0x1A; with more, the
        // first ones drop out.
        high = high << 4 | low >> 60;
        low = low << 4 | digit;
    }
    return identifier;
}

IID IID::FromName(std::string_view name)
{
    constexpr std::uint64_t kHashPrime = 0x100000001B3;
    IID identifier{{0xCBF29CE484222325, 0x9E3779B97F4A7C15}};
    for (std::uint64_t& half : identifier.bits)
        for (const char character : name) half = (half ^ static_cast<unsigned char>(character)) * kHashPrime;
    return identifier;
}

ZemMetaClass::ZemMetaClass(std::string_view name, std::size_t index)
    : _name{name}, _index{index}, _identifier{IID::FromName(name)}
{
}

ZemMetaClass* ZemMetaClass::Named(std::string_view name)
{
    if (ZemMetaClass* known = fct_FindMetaObject(name)) return known;
    // The size before the insertion is the next free rank: 0, 1, 2 and so on, without gaps since
    // nothing is erased.
    auto* made = new ZemMetaClass{name, MetaClasses().size()};
    MetaClasses().emplace(name, made);
    return made;
}

ZemMetaClass* ZemMetaClass::Define(ENUMTypeOfClass kind, const ZemMetaClass* parent, std::string_view identifier)
{
    _kind = kind;
    _parent = parent;
    if (!identifier.empty()) _identifier = IID::Parse(identifier);
    ZemDictionary::Invalidate();
    return this;
}

void ZemMetaClass::SetExtensionOf(const ZemMetaClass* type)
{
    _extendedTypes.push_back(type);
    ZemDictionary::Invalidate();
}

bool ZemMetaClass::IsAKindOf(std::string_view name) const
{
    // The search climbs the parents, so a kind added to a parent holds for its descendants too.
    // The chain must end in null.
    return _name == name || std::ranges::count(_otherKinds, name) != 0 || (_parent && _parent->IsAKindOf(name));
}

ZemMetaClass* fct_FindMetaObject(std::string_view name)
{
    const auto found = MetaClasses().find(name);
    return found == MetaClasses().end() ? nullptr : found->second;
}

ZemMetaClass* fct_RetrieveMetaObject(std::string_view name, ENUMTypeOfClass kind, const ZemMetaClass* parent,
                                     std::initializer_list<const char*> lateTypes, const char* library)
{
    ZemMetaClass* metaClass = ZemMetaClass::Named(name);
    // A class with two interfaces comes here twice. Its late types show that it is defined
    // already, and adding them again would list them double.
    if (!metaClass->GetExtendedTypes().empty()) return metaClass;
    metaClass->Define(kind, parent)->SetFWname(library);
    for (const char* lateType : lateTypes) metaClass->SetExtensionOf(ZemMetaClass::Named(lateType));
    return metaClass;
}
