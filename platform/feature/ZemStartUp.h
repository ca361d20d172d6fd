#pragma once

#include "ZemIContainer.h"

/// The pattern from which the features of one late type are made. The host defines them as statics, in any order; each
/// can then be found in every container.
class ZEM_EXPORT ZemStartUp {
public:
    struct Attribute {
        /// Without a value at first.
        Attribute(const char* name, ZemAttributeType type) : definition{ZemAttributeName{name}, type} {}
        Attribute(const char* name, ZemAttributeType type, ZemAttributeValue initial)
            : definition{ZemAttributeName{name}, type}, value{std::move(initial)}
        {
        }

        ZemAttributeDefinition definition;
        ZemAttributeValue value;
    };

    /// A late type inherits the extensions and the attributes of its parent (may be null), and may redefine these.
    /// `otherKind` is a further name that it answers to in `IsAKindOf`.
    ZemStartUp(const char* lateType, const char* parent, std::vector<Attribute> attributes,
               const char* otherKind = nullptr);
    ZemStartUp(const ZemStartUp&) = delete;

    /// Null when there is none of that name.
    static const ZemStartUp* Find(std::string_view lateType);

    /// A new feature without a father; null for a null container.
    ZemISpecObject_var Instanciate(const ZemIContainer_var& container) const;

    ZemMetaClass* GetLateType() const { return _lateType; }

    /// Its attributes with the inherited ones, by slot.
    const std::vector<Attribute>& GetAttributes() const;

    /// The slot of an attribute, -1 when it has none.
    int FindSlot(const ZemAttributeName& name) const
    {
        return name.GetIndex() < _slots.size() ? _slots[name.GetIndex()] : -1;
    }

private:
    ZemMetaClass* _lateType;
    std::vector<Attribute> _ownAttributes;
    mutable std::vector<Attribute> _attributes;
    mutable std::vector<int> _slots; ///< By the rank of the name. Both are filled when the first feature is made.
};

/// Makes features from a start-up that it names. All catalogs are one here, so their names are not looked at.
class ZEM_EXPORT ZemOsmSUHandler {
public:
    ZemOsmSUHandler(std::string_view startUp, std::string_view catalog) : ZemOsmSUHandler{startUp, {}, catalog} {}
    ZemOsmSUHandler(std::string_view startUp, std::string_view client, std::string_view catalog);

    /// E_FAIL, with `feature` null, when there is no such start-up or no container.
    HRESULT Instanciate(ZemISpecObject_var& feature, const ZemIContainer_var& container) const;

private:
    const ZemStartUp* _startUp;
};

/// The start-up of that late type as `container` sees it; null when there is none, or no container.
ZEM_EXPORT const ZemStartUp* FindStartUp(std::string_view lateType, const ZemIContainer_var& container);
