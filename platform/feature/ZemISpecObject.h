#pragma once

#include "ZemAttribute.h"

#include <cstdint>
#include <span>

class ZemStartUp;
ZEM_DECLARE_HANDLE(ZemIContainer);
ZEM_DECLARE_HANDLE(ZemISpecAttrAccess);

/// The attributes of a feature.
class ZEM_EXPORT ZemISpecAttrAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemISpecAttrAccess);

public:
    /// Null when the feature has no such attribute.
    ZemISpecAttrKey GetAttrKey(const ZemAttributeName& name) const { return {this, name}; }
};

/// A feature: an object of a container that has a late type and attributes, and whose changes can be undone.
///
/// A deleted feature, or one whose container is closed, stays safe to use: it keeps its numbers and texts, has no
/// container, father or links, and refuses writes.
class ZEM_EXPORT ZemISpecObject final : public ZemISpecAttrAccess {
    ZEM_DECLARE_META_CLASS(ZemISpecObject, ZemISpecAttrAccess, Interface, );

public:
    ZemISpecObject(const ZemISpecObject&) = delete;

    ZemISpecObject_var GetFather() const { return ZemISpecObject_var::Share(_father); }
    ZemIContainer_var GetFeatContainer() const;
    bool IsDeleted() const { return _container == nullptr; }

    /// Its serial number in its container, from 1. Undo and redo keep it.
    unsigned GetNumber() const { return _number; }

    /// Its attributes, those of its start-up first.
    std::vector<ZemAttributeDefinition> ListAttributes() const;

    /// Gives this one feature a further attribute, without a value; an attribute that it has already is left alone.
    ZemISpecAttrKey AddAttribute(const ZemAttributeName& name, ZemAttributeType type);

    /// Moves it from the list `from` of its father to the end of the list `to` of `target`, with its identity and its
    /// links. E_FAIL, with nothing changed, when it is not in the one or is refused by the other.
    HRESULT MoveTo(const ZemAttributeName& from, const ZemBaseUnknown_var& target, const ZemAttributeName& to);

    /// Deletes it with all below it, and removes every link to what is deleted. E_FAIL when it is deleted already.
    /// `unlinked`, when given, receives each once the features that linked to what is deleted from outside it.
    HRESULT Delete(std::vector<ZemISpecObject_var>* unlinked = nullptr);

    /// Journals a change of what it answers, though none of its attributes has changed: an extension calls it when it
    /// drops state that it had derived from other features. Nothing is recorded for undo.
    void MarkChanged() { NoteChange(); }

private:
    friend class ZemIContainer;
    friend class ZemISpecAttrKey;
    friend class ZemOsmCloningService;
    friend class ZemStartUp;
    friend class ZemUndoHistory;

    /// A symbol with its ports has some two hundred, so the two small members use the padding behind the value.
    struct Attribute {
        [[no_unique_address]] ZemAttributeValue value; ///< An empty list is no value.
        ZemAttributeType type;
        bool isWatched = false;   ///< Whether its container keeps a record of its list's edits.
        unsigned savedInStep = 0; ///< The undo step that holds its former value.
    };

    /// An attribute of a feature, seen from a feature that it names.
    struct Referrer {
        ZemISpecObject* feature = nullptr;
        int slot = 0;
        bool operator==(const Referrer&) const = default;
    };

    explicit ZemISpecObject(const ZemStartUp& startUp);

    int FindSlot(const ZemAttributeName& name) const;
    std::span<ZemISpecObject* const> LinksAt(int slot) const;
    int FindLink(int slot, const ZemISpecObject& target) const;
    bool CanAdopt(const ZemISpecObject& child) const;
    std::vector<ZemISpecObject*> CollectSubtree();
    static void ListReferrersOutside(const std::vector<ZemISpecObject*>& features,
                                     std::vector<ZemISpecObject_var>& referrers);

    /// Tells its container, if it is in one, that it has changed.
    void NoteChange();

    // Edits, which are recorded for undo. Indices count from 0.
    ZemAttributeValue& ChangeValue(int slot);
    void AddLink(int slot, int index, ZemISpecObject& target);
    void InsertLink(int slot, int index, ZemISpecObject& target, bool owns);
    void RemoveLink(int slot, int index);
    void RemoveLinks(int slot);
    void RemoveLinksFrom(Referrer referrer);
    void RemoveAllLinks();

    // The bare changes, which undo replays. The father follows from the links that are marked as owning.
    void Connect(int slot, int index, ZemISpecObject& target, bool owns);
    void Disconnect(int slot, int index);
    bool IsOwnedBy(const ZemISpecObject& feature, int slot) const { return _father == &feature && _fatherSlot == slot; }

    const ZemStartUp& _startUp;
    std::vector<Attribute> _attributes;
    std::vector<ZemAttributeName> _addedNames;
    std::vector<Referrer> _referrers; ///< One per link to this feature.
    ZemISpecObject* _father = nullptr;
    int _fatherSlot = 0;
    ZemIContainer* _container = nullptr;
    unsigned _indexInContainer = 0;
    unsigned _number = 0;
    std::uint64_t _lastChange = 0; ///< The change count of its container after its latest change; 0 for none yet.
};
