#pragma once

#include "ZemRep.h"
#include "ZemTie.h"
#include "ZemVisManager.h"
#include "ZemVisPropertiesValues.h"

ZEM_DECLARE_HANDLE(ZemIVisu);
ZEM_DECLARE_HANDLE(ZemI2DGeoVisu);
ZEM_DECLARE_HANDLE(ZemITamPrintGeoVisu);
ZEM_DECLARE_HANDLE(ZemITamComponentLightVisu);

/// How an object is drawn on one kind of display. It knows the rep that was last built for the object, and does not
/// keep that alive unless it was asked to give one.
class ZEM_EXPORT ZemIVisu : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIVisu);

public:
    /// A new, still anonymous rep; null on failure. `ZemVisManager::BuildRep` makes it the object's.
    virtual ZemRepPtr BuildRep() = 0;

    /// Makes `rep` the one it knows, and gives it the object's graphic properties.
    virtual void SetVisuRep(const ZemRepPtr& rep) = 0;

    /// The rep it knows; null when there is none.
    virtual ZemRepPtr GetRep() = 0;

    /// The rep it knows if that is up to date, otherwise a new one.
    virtual ZemRepPtr GiveRep() = 0;
    virtual void UnreferenceRep() = 0;

    /// Reacts to a change of the object; 1 when it has.
    virtual int ModifyRep(const ZemModelNotification& notification) = 0;
    virtual void SetRepNotUpToDate() = 0;
    virtual bool IsRepUpToDate() = 0;

    /// Extends `picked`, which ends with the object, by what has been picked within the object.
    virtual HRESULT DecodeGraphic(const ZemPickPath& pickPath, ZemPathElement& picked) = 0;
};

class ZEM_EXPORT ZemI2DGeoVisu : public ZemIVisu {
    ZEM_DECLARE_META_CLASS(ZemI2DGeoVisu, ZemIVisu, Interface, );

public:
    static constexpr ZemDisplay kDisplay = ZemDisplay::Screen;
};

class ZEM_EXPORT ZemITamPrintGeoVisu : public ZemIVisu {
    ZEM_DECLARE_META_CLASS(ZemITamPrintGeoVisu, ZemIVisu, Interface, );

public:
    static constexpr ZemDisplay kDisplay = ZemDisplay::Print;
};

class ZEM_EXPORT ZemITamComponentLightVisu : public ZemIVisu {
    ZEM_DECLARE_META_CLASS(ZemITamComponentLightVisu, ZemIVisu, Interface, );

public:
    static constexpr ZemDisplay kDisplay = ZemDisplay::Light;
};

/// The base of the extensions tied to one of the three visualisation interfaces.
class ZEM_EXPORT ZemExtIVisu : public ZemBaseUnknown {
public:
    virtual ZemRepPtr BuildRep() = 0;
    void SetVisuRep(const ZemRepPtr& rep);
    ZemRepPtr GetRep() const { return _rep.lock(); }
    ZemRepPtr GiveRep();
    virtual void UnreferenceRep();

    /// Has the rep rebuilt, whatever the change.
    virtual int ModifyRep(const ZemModelNotification& notification);
    void SetRepNotUpToDate();
    bool IsRepUpToDate() const;

    /// Passes the pick on to the next object below.
    virtual HRESULT DecodeGraphic(const ZemPickPath& pickPath, ZemPathElement& picked);

    /// Runs after each build: hands the object's graphic properties, if it has any, to `SetLineGraphicAttribute`.
    virtual void SetGraphicAttribut();

    /// Writes values into the attribute set of `rep`. In print, a colour then holds for all of the object's own lines.
    virtual void SetLineGraphicAttribute(ZemRep& rep, ZemVisPropertyType type, const ZemVisPropertiesValues& values);

private:
    std::weak_ptr<ZemRep> _rep;
    ZemRepPtr _givenRep;
};

template <class Interface>
class ZemIVisuTie final : public ZemTie<Interface, ZemExtIVisu> {
    ZemRepPtr BuildRep() override
    {
        const ZemVisManager::DisplayScope scope{Interface::kDisplay};
        return this->Target().BuildRep();
    }
    ZemRepPtr GiveRep() override
    {
        const ZemVisManager::DisplayScope scope{Interface::kDisplay};
        return this->Target().GiveRep();
    }
    void SetVisuRep(const ZemRepPtr& rep) override { this->Target().SetVisuRep(rep); }
    ZemRepPtr GetRep() override { return this->Target().GetRep(); }
    void UnreferenceRep() override { this->Target().UnreferenceRep(); }
    int ModifyRep(const ZemModelNotification& notification) override { return this->Target().ModifyRep(notification); }
    void SetRepNotUpToDate() override { this->Target().SetRepNotUpToDate(); }
    bool IsRepUpToDate() override { return this->Target().IsRepUpToDate(); }
    HRESULT DecodeGraphic(const ZemPickPath& pickPath, ZemPathElement& picked) override
    {
        return this->Target().DecodeGraphic(pickPath, picked);
    }
};

template <class Extension>
using ZemI2DGeoVisuTie = ZemIVisuTie<ZemI2DGeoVisu>;
template <class Extension>
using ZemITamPrintGeoVisuTie = ZemIVisuTie<ZemITamPrintGeoVisu>;
template <class Extension>
using ZemITamComponentLightVisuTie = ZemIVisuTie<ZemITamComponentLightVisu>;
