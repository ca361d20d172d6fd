#pragma once

#include "ZemMetaClass.h"
#include "ZemResult.h"

#include <memory>

/// The base of all objects, interfaces and extensions.
///
/// An object and its extensions are one unit with one reference count: a reference to any of them keeps all alive, and
/// any of them answers the interfaces of all. A new object holds one reference, its maker's, so it may also live on
/// the stack.
class ZEM_EXPORT ZemBaseUnknown {
public:
    using DeclaredClass = ZemBaseUnknown;
    static ZemMetaClass* MetaObject();
    static const IID& ClassId() { return MetaObject()->GetClassId(); }

    ZemBaseUnknown();

    /// A copy is a new object: it shares neither references nor extensions.
    ZemBaseUnknown(const ZemBaseUnknown&);
    ZemBaseUnknown& operator=(const ZemBaseUnknown&) { return *this; }
    virtual ~ZemBaseUnknown();

    void AddRef() const { ++_implementation->_references; }
    void Release() const
    {
        if (--_implementation->_references == 0) _implementation->Destroy();
    }

    /// The object itself, or the object that this extends. An extension's constructor cannot use it yet.
    ZemBaseUnknown* GetImpl() const { return _implementation; }
    bool IsEqual(const ZemBaseUnknown* other) const { return other && other->_implementation == _implementation; }

    /// What answers `interface` for this object, without a new reference; null when nothing does. Prefer a handle.
    ZemBaseUnknown* QueryInterface(const ZemMetaClass& interface) const;

    /// The late type of a feature; the registered class of an extension; otherwise the nearest declared class.
    ZemMetaClass* GetMetaObject() const { return _type ? _type : GetDeclaredMetaObject(); }
    const char* IsA() const { return GetMetaObject()->IsA(); }
    bool IsAKindOf(std::string_view name) const { return GetMetaObject()->IsAKindOf(name); }

    /// A cell that names the object while it lives, and is null afterwards; see `ZemWeakHandle`.
    std::shared_ptr<ZemBaseUnknown* const> GetLifeline() const;

protected:
    void SetLateType(ZemMetaClass* type) { _type = type; }

private:
    friend class ZemDictionary;
    struct Attachments;

    virtual ZemMetaClass* GetDeclaredMetaObject() const { return MetaObject(); }
    Attachments& GetAttachments();
    ZemBaseUnknown* FindAttached(const ZemMetaClass* type);
    ZemBaseUnknown* Attach(ZemMetaClass* type, std::unique_ptr<ZemBaseUnknown> attached);
    ZemBaseUnknown* KeepAnswer(int slot, ZemBaseUnknown* answer);
    void Destroy();

    ZemBaseUnknown* _implementation = this;
    ZemMetaClass* _type = nullptr;
    std::unique_ptr<ZemBaseUnknown*[]> _answers; ///< By the slot that the object's type gives the interface.
    int _answerCount = 0;
    int _references = 1;
    std::unique_ptr<Attachments> _attachments;
};

#define ZEM_DECLARE_META_CLASS(Name, Parent, kind, ...)                                                                \
public:                                                                                                                \
    using DeclaredClass = Name;                                                                                        \
    static ZemMetaClass* MetaObject()                                                                                  \
    {                                                                                                                  \
        static ZemMetaClass* const metaClass = ZemMetaClass::Named(#Name)->Define(                                     \
            ENUMTypeOfClass::kind, Parent::MetaObject() __VA_OPT__(, ) __VA_ARGS__);                                   \
        return metaClass;                                                                                              \
    }                                                                                                                  \
    static const IID& ClassId()                                                                                        \
    {                                                                                                                  \
        return MetaObject()->GetClassId();                                                                             \
    }                                                                                                                  \
    static const char* ClassName()                                                                                     \
    {                                                                                                                  \
        return #Name;                                                                                                  \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    ZemMetaClass* GetDeclaredMetaObject() const override                                                               \
    {                                                                                                                  \
        return MetaObject();                                                                                           \
    }                                                                                                                  \
    static_assert(true)

/// Opens the body of an interface; the text of its identifier may follow its name.
#define ZEM_DECLARE_INTERFACE(Name, ...) ZEM_DECLARE_META_CLASS(Name, ZemBaseUnknown, Interface, __VA_ARGS__)

/// Opens the body of a class that is recognised at run time, by `IsAKindOf` or by a cast to its handle.
#define ZEM_DECLARE_CLASS(Name, Parent) ZEM_DECLARE_META_CLASS(Name, Parent, Implementation, )
