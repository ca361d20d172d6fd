#pragma once

// One line registers a class: it makes the meta class, the exported creation function and the dictionary entry.
//
//     ZEM_REGISTER_BOA(ZemEOrvRoute, ZemIOrvRoute, CodeExtension, "OrvRoute");
//
// The kind is an `ENUMTypeOfClass`; the late types that the class extends follow it. A class with two interfaces has
// two lines. The build defines ZEM_LIBRARY_NAME.

#include "ZemDictionary.h"
#include "ZemTie.h"

namespace ZemRegistration {

template <class Class>
ZemBaseUnknown* Construct()
{
    return new Class;
}

template <class Class>
Class* ExtensionOf(ZemBaseUnknown* object, ZemMetaClass* metaClass)
{
    return static_cast<Class*>(ZemDictionary::ToCreateBOA(object, metaClass, &Construct<Class>));
}

template <class Interface, class Class>
ZemBaseUnknown* CreateBOA(ZemBaseUnknown* object, ZemMetaClass* metaClass)
{
    return static_cast<Interface*>(ExtensionOf<Class>(object, metaClass));
}

template <class Tie, class Class>
ZemBaseUnknown* CreateTIE(ZemBaseUnknown* object, ZemMetaClass* metaClass)
{
    if (ZemBaseUnknown* kept = ZemDictionary::Tie_Link(object, Tie::MetaObject())) return kept;
    auto tie = std::make_unique<Tie>();
    tie->BindTo(*ExtensionOf<Class>(object, metaClass));
    return ZemDictionary::Tie_Construct(object, Tie::MetaObject(), std::move(tie));
}

} // namespace ZemRegistration

#define ZEM_REGISTER_ENTRY(adapter, Answer, Class, Interface, Parent, condition, kind, ...)                            \
    extern "C" ZEM_EXPORT ZemBaseUnknown* Create##adapter##Interface##Class(ZemBaseUnknown* object, ZemBaseUnknown*)   \
    {                                                                                                                  \
        static ZemMetaClass* const metaClass = ZemMetaClass::Named(#Class);                                            \
        return ZemRegistration::Create##adapter<Answer, Class>(object, metaClass);                                     \
    }                                                                                                                  \
    static const ZemFillDictionary k##Interface##Class(                                                                \
        {fct_RetrieveMetaObject(#Class, ENUMTypeOfClass::kind, Parent::MetaObject(), {__VA_ARGS__}, ZEM_LIBRARY_NAME), \
         Interface::MetaObject(), &Create##adapter##Interface##Class, condition})

/// An extension that derives from its interface.
#define ZEM_REGISTER_BOA(Class, Interface, kind, ...)                                                                  \
    ZEM_REGISTER_ENTRY(BOA, Interface, Class, Interface, Interface, nullptr, kind, __VA_ARGS__)

/// The same, answering only while `bool condition(ZemBaseUnknown* object)` holds.
#define ZEM_REGISTER_BOA_IF(condition, Class, Interface, kind, ...)                                                    \
    ZEM_REGISTER_ENTRY(BOA, Interface, Class, Interface, Interface, condition, kind, __VA_ARGS__)

/// An extension that is reached through the interface's tie. Its parent is the nearest declared class among its bases.
#define ZEM_REGISTER_TIE(Class, Interface, kind, ...)                                                                  \
    ZEM_REGISTER_ENTRY(TIE, Interface##Tie<Class>, Class, Interface, Class, nullptr, kind, __VA_ARGS__)

/// The same with the interface as its parent, for a class that derives from an adapter and so not from the interface.
#define ZEM_REGISTER_TIE_UNDER_INTERFACE(Class, Interface, kind, ...)                                                  \
    ZEM_REGISTER_ENTRY(TIE, Interface##Tie<Class>, Class, Interface, Interface, nullptr, kind, __VA_ARGS__)

/// A class that `ZemInstantiateComponent` makes by its name, reached through the interface's tie.
#define ZEM_REGISTER_CREATABLE(Class, Interface)                                                                       \
    ZEM_REGISTER_TIE(Class, Interface, Implementation, "ZemNull");                                                     \
    [[maybe_unused]] static const bool kIsCreatable##Class =                                                           \
        ZemFillDictionary::RegisterFunctionCreation(#Class, &ZemRegistration::Construct<Class>)

/// Exports the identifier of an interface as `IID_<name>` and enters it in the dictionary.
#define ZEM_REGISTER_INTERFACE(Interface)                                                                              \
    extern "C" ZEM_EXPORT const IID IID_##Interface;                                                                   \
    const IID IID_##Interface = Interface::ClassId();                                                                  \
    static const ZemFillDictionary k##Interface(Interface::MetaObject(), ZEM_LIBRARY_NAME)
