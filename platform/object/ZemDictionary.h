#pragma once

#include "ZemHandle.h"

/// Says that the objects which a class extends answer an interface through it.
struct ZemDictionaryEntry {
    /// Gives what answers the interface for `object`. The object owns it.
    using Creation = ZemBaseUnknown* (*)(ZemBaseUnknown* object, ZemBaseUnknown* outer);

    /// Whether `object` answers the interface now; asked at every cast.
    using Condition = bool (*)(ZemBaseUnknown* object);

    const ZemMetaClass* extension;
    const ZemMetaClass* interface;
    Creation create;
    Condition condition; ///< May be null.
};

/// A new object of the class registered under that name; a null handle when there is none.
ZEM_EXPORT ZemBaseUnknown_var ZemInstantiateComponent(std::string_view className);

/// Knows which class implements which interface for which type. It can be filled in any order, at any time.
class ZEM_EXPORT ZemDictionary {
public:
    using Constructor = ZemBaseUnknown* (*)();

    /// All entries, in the order of their registration.
    static std::vector<const ZemDictionaryEntry*> GetEntries();

    /// The class registered to answer `interface` for objects of `type`, the most derived one; null when there is none.
    static const ZemMetaClass* FindExtension(const ZemMetaClass& type, const ZemMetaClass& interface)
    {
        const ZemDictionaryEntry* entry = Resolve(type, interface).entry;
        return entry ? entry->extension : nullptr;
    }

    /// The interface that was registered under this identifier; null when none was.
    static const ZemMetaClass* FindInterface(const IID& identifier);

    /// The one extension of that class which `object` keeps; `construct` makes it the first time.
    static ZemBaseUnknown* ToCreateBOA(ZemBaseUnknown* object, ZemMetaClass* extension, Constructor construct);

    /// The tie of that interface which `object` keeps; null when it has none yet.
    static ZemBaseUnknown* Tie_Link(ZemBaseUnknown* object, const ZemMetaClass* interface);

    /// Gives `object` its tie of that interface.
    static ZemBaseUnknown* Tie_Construct(ZemBaseUnknown* object, ZemMetaClass* interface,
                                         std::unique_ptr<ZemBaseUnknown> tie);

private:
    friend class ZemBaseUnknown;
    friend class ZemMetaClass;
    friend class ZemFillDictionary;
    friend ZemBaseUnknown_var ZemInstantiateComponent(std::string_view className);

    /// How `type` answers `interface`: a look-up in the type's table, which is filled on demand.
    static const ZemMetaClass::Answer& Resolve(const ZemMetaClass& type, const ZemMetaClass& interface)
    {
        const bool isKnown =
            interface._index < type._answers.size() && type._answers[interface._index].revision == _revision;
        return isKnown ? type._answers[interface._index] : Search(type, interface);
    }

    static const ZemMetaClass::Answer& Search(const ZemMetaClass& type, const ZemMetaClass& interface);
    static void Invalidate() { ++_revision; }
    static void SetType(ZemBaseUnknown& object, ZemMetaClass* type) { object._type = type; }

    static std::uint32_t _revision;
};

/// Registers something with the dictionary as it is constructed; meant to be a static. See ZemRegistration.h.
class ZEM_EXPORT ZemFillDictionary {
public:
    explicit ZemFillDictionary(const ZemDictionaryEntry& entry);

    /// Registers the identifier of an interface that `library` declares.
    ZemFillDictionary(ZemMetaClass* interface, const char* library);

    /// Lets `ZemInstantiateComponent` make objects of that class.
    static bool RegisterFunctionCreation(const char* className, ZemDictionary::Constructor construct);
};
