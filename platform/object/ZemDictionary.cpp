/*
 * Holds the process-wide register of which class answers which interface, and makes extensions and
 * components from it. ZemFillDictionary adds the entries, and each new entry raises the revision,
 * which outdates the answers cached in the types. The next Resolve for such a type runs Search,
 * which climbs from the type through its parents and caches what it finds. Extensions and ties are
 * then kept by the object itself, keyed by meta class.
 */
#include "ZemDictionary.h"

#include <deque>
#include <map>

namespace {

struct Registrations {
    // A deque, because growth at its end leaves elements in place, and the map below and the
    // cached answers point to them.
    std::deque<ZemDictionaryEntry> entries;
    std::multimap<const ZemMetaClass*, const ZemDictionaryEntry*> entriesByInterface;
    std::map<IID, const ZemMetaClass*> interfaces;
    std::map<std::string, ZemDictionary::Constructor, std::less<>> constructors;
};

/// Never destroyed, since objects may be released while the process ends.
Registrations& Registered()
{
    // Made at the first call, so statics of other source files can register in whatever order they
    // are initialised.
    static auto& registrations = *new Registrations;
    return registrations;
}

/// The entry made for exactly this type: one of an extension of it, or of the class itself.
const ZemDictionaryEntry* FindEntry(const ZemMetaClass* type, const ZemMetaClass& interface)
{
    const auto [first, last] = Registered().entriesByInterface.equal_range(&interface);
    for (auto candidate = first; candidate != last; ++candidate) {
        const ZemMetaClass* extension = candidate->second->extension;
        // Entries with the same interface keep their order of registration, so the earliest match
        // wins.
        if (extension == type || std::ranges::count(extension->GetExtendedTypes(), type) != 0) return candidate->second;
    }
    return nullptr;
}

} // namespace

std::uint32_t ZemDictionary::_revision = 1;

std::vector<const ZemDictionaryEntry*> ZemDictionary::GetEntries()
{
    std::vector<const ZemDictionaryEntry*> entries;
    for (const ZemDictionaryEntry& entry : Registered().entries) entries.push_back(&entry);
    return entries;
}

const ZemMetaClass* ZemDictionary::FindInterface(const IID& identifier)
{
    const auto found = Registered().interfaces.find(identifier);
    return found == Registered().interfaces.end() ? nullptr : found->second;
}

const ZemMetaClass::Answer& ZemDictionary::Search(const ZemMetaClass& type, const ZemMetaClass& interface)
{
    // Resizing can move the answers, so a reference from an earlier Search may not outlive this
    // call.
    if (interface._index >= type._answers.size()) type._answers.resize(interface._index + 1);
    ZemMetaClass::Answer& answer = type._answers[interface._index];

    // The most derived type wins. A slot, once given, is kept: objects have stored their answers under it.
    answer = {.entry = nullptr, .revision = _revision, .slot = answer.slot, .isItself = false};
    // If only the parent of `type` has an entry, the first round finds nothing and the second
    // takes the parent's. A failed search is cached too, under the current revision.
    for (const ZemMetaClass* level = &type; level && !answer.entry && !answer.isItself; level = level->_parent) {
        answer.isItself = level == &interface;
        answer.entry = FindEntry(level, interface);
    }
    // Only interfaces with an entry use up a slot, which keeps the answer arrays of the objects
    // short.
    if (answer.entry && answer.slot < 0) answer.slot = type._slotCount++;
    return answer;
}

ZemBaseUnknown* ZemDictionary::ToCreateBOA(ZemBaseUnknown* object, ZemMetaClass* extension, Constructor construct)
{
    // When the class itself implements the interface, the object is its own answer and nothing is
    // attached.
    if (object->GetMetaObject() == extension) return object;
    if (ZemBaseUnknown* kept = object->FindAttached(extension)) return kept;
    return object->Attach(extension, std::unique_ptr<ZemBaseUnknown>{construct()});
}

ZemBaseUnknown* ZemDictionary::Tie_Link(ZemBaseUnknown* object, const ZemMetaClass* interface)
{
    // Ties are filed under their interface, whereas extensions are filed under their own class.
    return object->FindAttached(interface);
}

ZemBaseUnknown* ZemDictionary::Tie_Construct(ZemBaseUnknown* object, ZemMetaClass* interface,
                                             std::unique_ptr<ZemBaseUnknown> tie)
{
    return object->Attach(interface, std::move(tie));
}

ZemFillDictionary::ZemFillDictionary(const ZemDictionaryEntry& entry)
{
    // The map points to the stored copy, so the caller's entry may be a temporary.
    Registered().entriesByInterface.emplace(entry.interface, &Registered().entries.emplace_back(entry));
    ZemDictionary::Invalidate();
}

ZemFillDictionary::ZemFillDictionary(ZemMetaClass* interface, const char* library)
{
    interface->SetFWname(library);
    Registered().interfaces.emplace(interface->GetClassId(), interface);
}

bool ZemFillDictionary::RegisterFunctionCreation(const char* className, ZemDictionary::Constructor construct)
{
    // A name that is already taken keeps its first constructor, and the result is false.
    return Registered().constructors.emplace(className, construct).second;
}

ZemBaseUnknown_var ZemInstantiateComponent(std::string_view className)
{
    const auto found = Registered().constructors.find(className);
    if (found == Registered().constructors.end()) return {};
    // Adopts the reference a new object starts with; a counting handle would add a second one and
    // the object would never end.
    auto object = ZemBaseUnknown_var::Adopt(found->second());
    ZemDictionary::SetType(*object, ZemMetaClass::Named(className));
    return object;
}
