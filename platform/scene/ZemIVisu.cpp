/*
 * Links an object to the rep last built for it, through a weak pointer that does not keep the rep
 * alive. A change only marks the rep as outdated; `GiveRep` has a new one built when asked and
 * holds on to it, and `SetVisuRep` passes the object's stored properties on to the rep it
 * receives.
 */
#include "ZemIVisu.h"

#include "ZemIVisProperties.h"

void ZemExtIVisu::SetVisuRep(const ZemRepPtr& rep)
{
    _rep = rep;
    _givenRep = nullptr;
    // Finds the rep through the weak pointer, so it has to follow the assignment.
    SetGraphicAttribut();
}

ZemRepPtr ZemExtIVisu::GiveRep()
{
    // The new rep may have no other owner, and the weak pointer alone would let it die at once.
    if (!IsRepUpToDate()) _givenRep = ZemVisManager::GetVisManager().BuildRep(ZemModelIdentificator{this});
    return IsRepUpToDate() ? GetRep() : nullptr;
}

void ZemExtIVisu::UnreferenceRep()
{
    _rep.reset();
    _givenRep = nullptr;
}

int ZemExtIVisu::ModifyRep(const ZemModelNotification&)
{
    SetRepNotUpToDate();
    return _rep.expired() ? 0 : 1;
}

void ZemExtIVisu::SetRepNotUpToDate()
{
    if (const ZemRepPtr rep = GetRep()) rep->MarkOutdated();
}

bool ZemExtIVisu::IsRepUpToDate() const
{
    const ZemRepPtr rep = GetRep();
    return rep && rep->IsUpToDate();
}

HRESULT ZemExtIVisu::DecodeGraphic(const ZemPickPath& pickPath, ZemPathElement& picked)
{
    return ZemVisManager::GetVisManager().DecodeNextGraphicElement(pickPath, picked);
}

void ZemExtIVisu::SetGraphicAttribut()
{
    const ZemRepPtr rep = GetRep();
    const ZemIVisProperties_var properties = this;
    ZemVisPropertiesValues values;
    if (rep && properties &&
        SUCCEEDED(properties->GetPropertiesAtt(values, ZemVisPropertyType::All, ZemVisGeomType::Line)))
        SetLineGraphicAttribute(*rep, ZemVisPropertyType::All, values);
}

void ZemExtIVisu::SetLineGraphicAttribute(ZemRep& rep, ZemVisPropertyType type, const ZemVisPropertiesValues& values)
{
    const ZemVisPropertiesValues given = values.Select(type);
    // Starts from the rep's own set, so properties that are not given stay as they were built.
    ZemGraphicAttributeSet attributes = rep.GetGraphicAttributeSet();
    given.ApplyTo(attributes);
    rep.SetGraphicAttributeSet(attributes);

    if (given.color && ZemVisManager::GetVisManager().GetDisplay() == ZemDisplay::Print)
        rep.SetInheritanceMode(ZemInheritOwnColor);
}
