#pragma once

#include "ZemTie.h"
#include "ZemVisPropertiesValues.h"

class ZemPathElement;
ZEM_DECLARE_HANDLE(ZemIVisProperties);

/// The lasting graphic properties of an object. The trailing numbers address a sub-element and select options in hosts
/// whose objects have such; the objects here have one set of properties for all their geometry.
class ZEM_EXPORT ZemIVisProperties : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIVisProperties);

public:
    /// Stores the values of that type and has the object redrawn. E_INVALIDARG when `values` gives none of that type,
    /// or the object has no such geometry.
    virtual HRESULT SetPropertiesAtt(const ZemVisPropertiesValues& values, ZemVisPropertyType type,
                                     ZemVisGeomType geometry, unsigned subElement = 0, int options = 0) = 0;

    /// The stored values of that type; what was never set is not given.
    virtual HRESULT GetPropertiesAtt(ZemVisPropertiesValues& values, ZemVisPropertyType type, ZemVisGeomType geometry,
                                     unsigned subElement = 0, int options = 0) = 0;

    /// The values that stand in for those which were never set.
    virtual HRESULT GetStandardProperties(ZemVisPropertiesValues& values, ZemVisPropertyType type, int options = 0) = 0;

    /// The geometry and the sub-element to which a property of that type applies, for the object at the end of `path`.
    virtual HRESULT GetSubTypeFromPath(const ZemPathElement& path, ZemVisPropertyType type, ZemVisGeomType& geometry,
                                       unsigned& subElement) = 0;

    /// E_FAIL when the object has no such geometry.
    virtual HRESULT IsGeomTypeDefined(ZemVisGeomType geometry) = 0;

    /// Writes the standard values, and over them the stored ones, into `set`.
    virtual HRESULT GetGraphicAttributSet(ZemGraphicAttributeSet& set, ZemVisGeomType geometry,
                                          unsigned subElement = 0) = 0;
};

/// The base of the extensions tied to `ZemIVisProperties`. It keeps the values in an attribute of the feature, so they
/// are cloned and undone with it.
class ZEM_EXPORT ZemExtIVisProperties : public ZemBaseUnknown {
public:
    virtual HRESULT SetPropertiesAtt(const ZemVisPropertiesValues& values, ZemVisPropertyType type,
                                     ZemVisGeomType geometry, unsigned subElement, int options);
    HRESULT GetPropertiesAtt(ZemVisPropertiesValues& values, ZemVisPropertyType type, ZemVisGeomType geometry,
                             unsigned subElement, int options);
    virtual HRESULT GetStandardProperties(ZemVisPropertiesValues& values, ZemVisPropertyType type, int options);
    virtual HRESULT GetSubTypeFromPath(const ZemPathElement& path, ZemVisPropertyType type, ZemVisGeomType& geometry,
                                       unsigned& subElement);
    virtual HRESULT IsGeomTypeDefined(ZemVisGeomType geometry);
    HRESULT GetGraphicAttributSet(ZemGraphicAttributeSet& set, ZemVisGeomType geometry, unsigned subElement);
};

template <class Extension>
class ZemIVisPropertiesTie final : public ZemTie<ZemIVisProperties, Extension> {
    HRESULT SetPropertiesAtt(const ZemVisPropertiesValues& values, ZemVisPropertyType type, ZemVisGeomType geometry,
                             unsigned subElement, int options) override
    {
        return this->Target().SetPropertiesAtt(values, type, geometry, subElement, options);
    }
    HRESULT GetPropertiesAtt(ZemVisPropertiesValues& values, ZemVisPropertyType type, ZemVisGeomType geometry,
                             unsigned subElement, int options) override
    {
        return this->Target().GetPropertiesAtt(values, type, geometry, subElement, options);
    }
    HRESULT GetStandardProperties(ZemVisPropertiesValues& values, ZemVisPropertyType type, int options) override
    {
        return this->Target().GetStandardProperties(values, type, options);
    }
    HRESULT GetSubTypeFromPath(const ZemPathElement& path, ZemVisPropertyType type, ZemVisGeomType& geometry,
                               unsigned& subElement) override
    {
        return this->Target().GetSubTypeFromPath(path, type, geometry, subElement);
    }
    HRESULT IsGeomTypeDefined(ZemVisGeomType geometry) override { return this->Target().IsGeomTypeDefined(geometry); }
    HRESULT GetGraphicAttributSet(ZemGraphicAttributeSet& set, ZemVisGeomType geometry, unsigned subElement) override
    {
        return this->Target().GetGraphicAttributSet(set, geometry, subElement);
    }
};
