#pragma once

#include "ZemKnowledgeValues.h"
#include "ZemTie.h"

ZEM_DECLARE_HANDLE(ZemIInstance);
ZEM_DECLARE_HANDLE(ZemIInstanceAttributes);
ZEM_DECLARE_HANDLE(ZemIInstanceListener);

/// Hears what happens to knowledge instances.
class ZEM_EXPORT ZemIInstanceListener : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIInstanceListener);

public:
    enum class Event {
        AttributeChanged,
        AttributeAdded,
        AttributeRemoved,
        AttributeRenamed,
        Removed,
        Modified,
        TypeChanged,
        Specific
    };

    /// `name` is that of the attribute or of the specific event, and otherwise empty.
    virtual void Receive(const ZemIInstance_var& instance, Event event, const ZemUnicodeString& name) = 0;
};

/// An object as the knowledge engine sees it.
class ZEM_EXPORT ZemIInstance : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIInstance);

public:
    /// The name by which rules know it.
    virtual ZemUnicodeString GetLogicalName() = 0;
    virtual HRESULT SetLogicalName(const ZemUnicodeString& name) = 0;

    /// Whether rules can see it.
    virtual bool IsPublic() = 0;

    /// Null while the running engine does not know its type.
    virtual ZemIType_var Type() = 0;
    virtual bool IsSupporting(const ZemIType_var& type) = 0;
    virtual ZemList<ZemIType_var> ListSupportedTypes() = 0;

    /// A listener is told of each `Advise` call once, and is not kept alive.
    virtual void AddInstanceListener(const ZemIInstanceListener_var& listener) = 0;
    virtual void RemoveInstanceListener(const ZemIInstanceListener_var& listener) = 0;
    virtual void AdviseAttributeChanged(const ZemUnicodeString& name) = 0;
    virtual void AdviseDynamicAttributeAdded(const ZemUnicodeString& name) = 0;
    virtual void AdviseDynamicAttributeRemoved(const ZemUnicodeString& name) = 0;
    virtual void AdviseDynamicAttributeRenamed(const ZemUnicodeString& name) = 0;
    virtual void AdviseRemoved() = 0;
    virtual void AdviseModification() = 0;
    virtual void AdviseTypeChanged() = 0;

    /// As in `ZemIInstanceAttributes`.
    virtual HRESULT SetValue(const ZemUnicodeString& name, const ZemIQorParm_var& value) = 0;
    virtual ZemIQorParm_var GetValue(const ZemUnicodeString& name) = 0;
    virtual ZemIInstance_var GetOwner() = 0;

    virtual void AdviseSpecificEvent(const ZemUnicodeString& name) = 0;
};

/// The attributes of a knowledge instance.
class ZEM_EXPORT ZemIInstanceAttributes : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIInstanceAttributes);

public:
    /// E_INVALIDARG, and null, for an attribute that its type does not have.
    virtual HRESULT SetValue(const ZemUnicodeString& name, const ZemIQorParm_var& value) = 0;
    virtual ZemIQorParm_var GetValue(const ZemUnicodeString& name) = 0;

    /// The instance that holds this one; null when its father is none.
    virtual ZemIInstance_var GetOwner() = 0;
};

/// What the ties of both interfaces share.
template <class Interface, class Extension>
class ZemInstanceValuesTie : public ZemTie<Interface, Extension> {
    HRESULT SetValue(const ZemUnicodeString& name, const ZemIQorParm_var& value) override
    {
        return this->Target().SetValue(name, value);
    }
    ZemIQorParm_var GetValue(const ZemUnicodeString& name) override { return this->Target().GetValue(name); }
    ZemIInstance_var GetOwner() override { return this->Target().GetOwner(); }
};

template <class Extension>
using ZemIInstanceAttributesTie = ZemInstanceValuesTie<ZemIInstanceAttributes, Extension>;

template <class Extension>
class ZemIInstanceTie final : public ZemInstanceValuesTie<ZemIInstance, Extension> {
    ZemUnicodeString GetLogicalName() override { return this->Target().GetLogicalName(); }
    HRESULT SetLogicalName(const ZemUnicodeString& name) override { return this->Target().SetLogicalName(name); }
    bool IsPublic() override { return this->Target().IsPublic(); }
    ZemIType_var Type() override { return this->Target().Type(); }
    bool IsSupporting(const ZemIType_var& type) override { return this->Target().IsSupporting(type); }
    ZemList<ZemIType_var> ListSupportedTypes() override { return this->Target().ListSupportedTypes(); }
    void AddInstanceListener(const ZemIInstanceListener_var& listener) override
    {
        this->Target().AddInstanceListener(listener);
    }
    void RemoveInstanceListener(const ZemIInstanceListener_var& listener) override
    {
        this->Target().RemoveInstanceListener(listener);
    }
    void AdviseAttributeChanged(const ZemUnicodeString& name) override { this->Target().AdviseAttributeChanged(name); }
    void AdviseDynamicAttributeAdded(const ZemUnicodeString& name) override
    {
        this->Target().AdviseDynamicAttributeAdded(name);
    }
    void AdviseDynamicAttributeRemoved(const ZemUnicodeString& name) override
    {
        this->Target().AdviseDynamicAttributeRemoved(name);
    }
    void AdviseDynamicAttributeRenamed(const ZemUnicodeString& name) override
    {
        this->Target().AdviseDynamicAttributeRenamed(name);
    }
    void AdviseRemoved() override { this->Target().AdviseRemoved(); }
    void AdviseModification() override { this->Target().AdviseModification(); }
    void AdviseTypeChanged() override { this->Target().AdviseTypeChanged(); }
    void AdviseSpecificEvent(const ZemUnicodeString& name) override { this->Target().AdviseSpecificEvent(name); }
};
