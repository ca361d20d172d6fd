#pragma once

#include "ZemIInstance.h"

/// The base of the extensions tied to `ZemIInstance` and `ZemIInstanceAttributes`. The derived class names the type.
class ZEM_EXPORT ZemGolInstanceAdapt : public ZemBaseUnknown {
    using Event = ZemIInstanceListener::Event;

public:
    /// The logical name is the feature's alias.
    ZemUnicodeString GetLogicalName();
    HRESULT SetLogicalName(const ZemUnicodeString& name);

    /// Until the feature is deleted.
    bool IsPublic();

    ZemIType_var Type();
    bool IsSupporting(const ZemIType_var& type) { return type && type == Type(); }
    ZemList<ZemIType_var> ListSupportedTypes();

    void AddInstanceListener(const ZemIInstanceListener_var& listener);
    void RemoveInstanceListener(const ZemIInstanceListener_var& listener)
    {
        _listeners.RemoveValue(ZemWeakHandle{listener});
    }
    void AdviseAttributeChanged(const ZemUnicodeString& name) { Advise(Event::AttributeChanged, name); }
    void AdviseDynamicAttributeAdded(const ZemUnicodeString& name) { Advise(Event::AttributeAdded, name); }
    void AdviseDynamicAttributeRemoved(const ZemUnicodeString& name) { Advise(Event::AttributeRemoved, name); }
    void AdviseDynamicAttributeRenamed(const ZemUnicodeString& name) { Advise(Event::AttributeRenamed, name); }
    void AdviseRemoved() { Advise(Event::Removed); }
    void AdviseModification() { Advise(Event::Modified); }
    void AdviseTypeChanged() { Advise(Event::TypeChanged); }
    void AdviseSpecificEvent(const ZemUnicodeString& name) { Advise(Event::Specific, name); }

    /// Types have no attributes, so every name is unknown.
    HRESULT SetValue(const ZemUnicodeString&, const ZemIQorParm_var&) { return E_INVALIDARG; }
    ZemIQorParm_var GetValue(const ZemUnicodeString&) { return {}; }
    ZemIInstance_var GetOwner();

private:
    virtual ZemUnicodeString GetTypeName() const = 0;
    virtual ZemUnicodeString GetPackageName() const = 0;

    void Advise(Event event, const ZemUnicodeString& name = {});

    ZemList<ZemWeakHandle> _listeners;
};
