#pragma once

#include "ZemBaseUnknown.h"
#include "ZemList.h"

#include <concepts>

/// What all handles share: one counted reference, and an identity that is the object's whatever the interface.
class ZEM_EXPORT ZemAnyHandle {
public:
    explicit operator bool() const { return _answer != nullptr; }

    /// The underlying object; null for a null handle. It is the key for sets and maps of objects.
    ZemBaseUnknown* GetImpl() const { return _answer ? _answer->GetImpl() : nullptr; }

    friend bool operator==(const ZemAnyHandle& a, const ZemAnyHandle& b) { return a.GetImpl() == b.GetImpl(); }

protected:
    ZemAnyHandle() = default;
    explicit ZemAnyHandle(ZemBaseUnknown* answer) : _answer{answer}
    {
        if (_answer) _answer->AddRef();
    }
    ZemAnyHandle(const ZemAnyHandle& other) : ZemAnyHandle{other._answer} {}
    ZemAnyHandle(ZemAnyHandle&& other) noexcept : _answer{std::exchange(other._answer, nullptr)} {}
    ~ZemAnyHandle()
    {
        if (_answer) _answer->Release();
    }

    ZemAnyHandle& operator=(const ZemAnyHandle& other) { return *this = ZemAnyHandle{other}; }
    ZemAnyHandle& operator=(ZemAnyHandle&& other) noexcept
    {
        ZemAnyHandle former{std::move(other)};
        std::swap(_answer, former._answer);
        return *this;
    }

    ZemBaseUnknown* _answer = nullptr;
};

/// A counted reference to an object, seen through one interface.
///
/// Making one from a pointer or from another handle is a cast: it is null when the object lacks the interface. Using a
/// null handle raises a `ZemError`.
template <class Interface>
class ZEM_EXPORT ZemHandle : public ZemAnyHandle {
public:
    ZemHandle() = default;
    ZemHandle(std::nullptr_t) {}
    ZemHandle(const ZemBaseUnknown* object) : ZemAnyHandle{Cast(object)} {}
    ZemHandle(const ZemAnyHandle& other) : ZemHandle{other.GetImpl()} {}

    /// A further reference to exactly this object or extension, without a cast.
    static ZemHandle Share(Interface* answer)
    {
        if (answer) answer->AddRef();
        return Adopt(answer);
    }

    /// Takes over the reference that the caller holds.
    static ZemHandle Adopt(Interface* answer)
    {
        ZemHandle handle;
        handle._answer = answer;
        return handle;
    }

    Interface* Get() const { return static_cast<Interface*>(_answer); }
    Interface& operator*() const { return *operator->(); }
    Interface* operator->() const
    {
        if (!_answer) [[unlikely]]
            ZemError::NullHandle(Interface::MetaObject()->IsA());
        return Get();
    }

private:
    static ZemBaseUnknown* Cast(const ZemBaseUnknown* object)
    {
        static_assert(std::same_as<typename Interface::DeclaredClass, Interface>, "only declared classes are cast to");
        if (!object) return nullptr;
        if constexpr (std::same_as<Interface, ZemBaseUnknown>)
            return object->GetImpl();
        else
            return object->QueryInterface(*Interface::MetaObject());
    }
};

/// Declares `Name` and its handle `Name_var`; enough to name either in a signature.
#define ZEM_DECLARE_HANDLE(Name)                                                                                       \
    class Name;                                                                                                        \
    using Name##_var = ZemHandle<Name>

ZEM_DECLARE_HANDLE(ZemBaseUnknown);
using ZemListValZemBaseUnknown_var = ZemList<ZemBaseUnknown_var>;

/// A new object, owned by the handle.
template <class Class, class... Arguments>
ZemHandle<Class> ZemMake(Arguments&&... arguments)
{
    return ZemHandle<Class>::Adopt(new Class(std::forward<Arguments>(arguments)...));
}

/// Names an object without keeping it alive.
class ZEM_EXPORT ZemWeakHandle {
public:
    ZemWeakHandle() = default;
    explicit ZemWeakHandle(const ZemBaseUnknown_var& object) : _lifeline{object ? object->GetLifeline() : nullptr} {}

    /// The object, or a null handle once it is gone.
    ZemBaseUnknown_var Lock() const { return _lifeline ? *_lifeline : nullptr; }

    bool operator==(const ZemWeakHandle&) const = default;

private:
    std::shared_ptr<ZemBaseUnknown* const> _lifeline;
};
