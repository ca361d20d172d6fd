/*
 * Answers the knowledge engine's questions about a feature by querying the same object for its
 * other interfaces, and passes events on to listeners held weakly.
 */
#include "ZemGolInstanceAdapt.h"

#include "ZemIAlias.h"
#include "ZemISpecObject.h"
#include "ZemKnowledgeEngine.h"

ZemUnicodeString ZemGolInstanceAdapt::GetLogicalName()
{
    const ZemIAlias_var alias = this;
    return alias ? alias->GetAlias() : GetTypeName();
}

HRESULT ZemGolInstanceAdapt::SetLogicalName(const ZemUnicodeString& name)
{
    const ZemIAlias_var alias = this;
    if (!alias) return E_NOTIMPL;
    alias->SetAlias(name);
    return S_OK;
}

bool ZemGolInstanceAdapt::IsPublic()
{
    return !ZemISpecObject_var(this)->IsDeleted();
}

ZemIType_var ZemGolInstanceAdapt::Type()
{
    const ZemTypeDictionary* types = ZemGlobalFunctions::GetTypeDictionary();
    // The lookup is repeated at each call, so a type declared later is found then.
    return types ? types->FindType(GetTypeName(), GetPackageName()) : nullptr;
}

ZemList<ZemIType_var> ZemGolInstanceAdapt::ListSupportedTypes()
{
    if (const ZemIType_var type = Type()) return {type};
    return {};
}

void ZemGolInstanceAdapt::AddInstanceListener(const ZemIInstanceListener_var& listener)
{
    // Removing it first keeps a listener that is added twice from being told twice; it moves to
    // the end.
    RemoveInstanceListener(listener);
    _listeners.Append(ZemWeakHandle{listener});
}

ZemIInstance_var ZemGolInstanceAdapt::GetOwner()
{
    return ZemISpecObject_var(this)->GetFather();
}

void ZemGolInstanceAdapt::Advise(Event event, const ZemUnicodeString& name)
{
    // A listener may withdraw as it is told.
    const ZemList<ZemWeakHandle> listeners = _listeners;
    // Listeners that no longer exist fail to lock and are passed over, but stay in the list.
    for (const ZemWeakHandle& known : listeners)
        if (const ZemIInstanceListener_var listener = known.Lock()) listener->Receive(this, event, name);
}
