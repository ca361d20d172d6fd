/*
 * Holds the attribute values of a feature and keeps links between features consistent at both
 * ends. Each link in a list has its own entry in the target's `_referrers`, and an owning link
 * also sets the target's father and the slot it is held in. Connect and Disconnect make the bare
 * change; InsertLink and RemoveLink add the undo record, and AddLink settles ownership before
 * that. Recording goes through the container, so a feature must lose its links before it is taken
 * out.
 */
#include "ZemISpecObject.h"

#include "ZemIContainer.h"
#include "ZemStartUp.h"

#include <algorithm>
#include <unordered_set>

using enum ZemAttributeType;

namespace {

using Links = std::vector<ZemISpecObject*>;

/// The index of the last item equal to `value`, or -1. What is removed from a long list was mostly added lately.
template <class Items, class Value>
int FindLast(const Items& items, const Value& value)
{
    // The distance from the match to rend is its index plus one: in {a, b, a}, looking for a gives
    // 3 - 1 = 2. Without a match it is 0, hence -1.
    return static_cast<int>(items.rend() - std::find(items.rbegin(), items.rend(), value)) - 1;
}

} // namespace

ZemISpecObject::ZemISpecObject(const ZemStartUp& startUp) : _startUp{startUp}
{
    SetLateType(startUp.GetLateType());
    _attributes.reserve(startUp.GetAttributes().size());
    // The order of the start-up's attributes is kept, since FindSlot uses the start-up's slot
    // numbers as indices here.
    for (const ZemStartUp::Attribute& attribute : startUp.GetAttributes())
        _attributes.push_back({attribute.value, attribute.definition.type});
}

ZemIContainer_var ZemISpecObject::GetFeatContainer() const
{
    return ZemIContainer_var::Share(_container);
}

std::vector<ZemAttributeDefinition> ZemISpecObject::ListAttributes() const
{
    std::vector<ZemAttributeDefinition> definitions;
    for (const ZemStartUp::Attribute& attribute : _startUp.GetAttributes()) definitions.push_back(attribute.definition);
    // The definitions listed so far give the slot of the next added name: after five from the
    // start-up, the first added one reads slot 5.
    for (const ZemAttributeName& name : _addedNames)
        definitions.push_back({name, _attributes[definitions.size()].type});
    return definitions;
}

ZemISpecAttrKey ZemISpecObject::AddAttribute(const ZemAttributeName& name, ZemAttributeType type)
{
    // A name already present keeps its type and value, whatever `type` says. Keys hold slot
    // numbers, so they stay good when the vector below reallocates.
    if (FindSlot(name) < 0) {
        _addedNames.push_back(name);
        _attributes.reserve(_attributes.size() + 1); // Few are ever added; doubling would waste half.
        _attributes.push_back({{}, type});
    }
    return GetAttrKey(name);
}

HRESULT ZemISpecObject::MoveTo(const ZemAttributeName& from, const ZemBaseUnknown_var& target,
                               const ZemAttributeName& to)
{
    const ZemISpecObject_var newFather = target;
    // `from` must be the very attribute by which the father owns this feature. CanAdopt refuses
    // the feature itself, those below it and those of another container.
    if (!_father || _father->FindSlot(from) != _fatherSlot || !newFather || !newFather->CanAdopt(*this)) return E_FAIL;
    const int slot = newFather->FindSlot(to);
    if (slot < 0 || newFather->_attributes[slot].type != ChildList) return E_FAIL;

    // The old links go first even when both lists are the same one: AddLink leaves a child in the
    // list that already owns it, so it would be listed twice instead of moved to the end.
    RemoveLinksFrom({_father, _fatherSlot});
    return newFather->GetAttrKey(to).SetLink(this);
}

HRESULT ZemISpecObject::Delete(std::vector<ZemISpecObject_var>* unlinked)
{
    if (IsDeleted()) return E_FAIL;
    // Remove drops the container's handle, which may be the last one.
    const auto keptAlive = ZemISpecObject_var::Share(this);
    // The subtree and its referrers are found by following links, so both are collected before any
    // link is cut. Remove comes last, since it clears the container that RemoveLink needs for its
    // undo record.
    const std::vector<ZemISpecObject*> subtree = CollectSubtree();
    if (unlinked) ListReferrersOutside(subtree, *unlinked);
    for (ZemISpecObject* feature : subtree) feature->RemoveAllLinks();
    for (ZemISpecObject* feature : subtree) feature->_container->Remove(*feature);
    return S_OK;
}

int ZemISpecObject::FindSlot(const ZemAttributeName& name) const
{
    if (const int slot = _startUp.FindSlot(name); slot >= 0) return slot;
    const int added = FindLast(_addedNames, name);
    // Added attributes follow those of the start-up: with seven attributes, two of them added, the
    // second added one is at 5 + 1 = 6.
    return added < 0 ? -1 : static_cast<int>(_attributes.size() - _addedNames.size()) + added;
}

std::span<ZemISpecObject* const> ZemISpecObject::LinksAt(int slot) const
{
    // The span looks into the stored list, so it must be fetched again after an edit of that list.
    if (const auto* links = std::get_if<Links>(&_attributes[slot].value)) return *links;
    return {};
}

int ZemISpecObject::FindLink(int slot, const ZemISpecObject& target) const
{
    return FindLast(LinksAt(slot), &target);
}

bool ZemISpecObject::CanAdopt(const ZemISpecObject& child) const
{
    // The walk starts at this feature, so it refuses a feature as its own child as well as any
    // ancestor. That keeps the chain of fathers free of cycles, on which this loop relies to end.
    for (const ZemISpecObject* ancestor = this; ancestor; ancestor = ancestor->_father)
        if (ancestor == &child) return false;
    return child._container == _container;
}

/// This feature and all below it, each once, fathers before their children.
std::vector<ZemISpecObject*> ZemISpecObject::CollectSubtree()
{
    std::vector<ZemISpecObject*> subtree{this};
    std::unordered_set<const ZemISpecObject*> seen;
    // The vector is also the queue and grows during the loop, so it is gone through by index.
    // Plain links are not followed, and `seen` catches a child that its father lists twice.
    for (std::size_t next = 0; next < subtree.size(); ++next) {
        const ZemISpecObject& father = *subtree[next];
        for (int slot = 0; slot < std::ssize(father._attributes); ++slot)
            for (ZemISpecObject* linked : father.LinksAt(slot))
                if (linked->IsOwnedBy(father, slot) && seen.insert(linked).second) subtree.push_back(linked);
    }
    return subtree;
}

/// Those that link to some of `features` and are none of them, each once, in the order met. They are few: mostly the
/// father, whose own list links to the first.
void ZemISpecObject::ListReferrersOutside(const std::vector<ZemISpecObject*>& features,
                                          std::vector<ZemISpecObject_var>& referrers)
{
    std::vector<const ZemISpecObject*> inside{features.begin(), features.end()};
    std::ranges::sort(inside);
    // Features already in `referrers` on entry count as met, so the caller's list gets no
    // duplicates.
    const auto isMet = [&](const ZemISpecObject* feature) {
        return std::ranges::binary_search(inside, feature) ||
               std::ranges::any_of(referrers, [&](const ZemISpecObject_var& met) { return met.Get() == feature; });
    };
    for (const ZemISpecObject* feature : features)
        for (const Referrer& referrer : feature->_referrers)
            if (!isMet(referrer.feature)) referrers.push_back(ZemISpecObject_var::Share(referrer.feature));
}

void ZemISpecObject::NoteChange()
{
    if (_container) _container->NoteChange(*this);
}

ZemAttributeValue& ZemISpecObject::ChangeValue(int slot)
{
    // The old value is recorded before the reference goes out, because the caller overwrites it.
    // The feature must be in a container.
    _container->GetHistory().RecordValue(*this, slot);
    NoteChange();
    return _attributes[slot].value;
}

void ZemISpecObject::AddLink(int slot, int index, ZemISpecObject& target)
{
    const ZemAttributeType type = _attributes[slot].type;
    // A ChildOrLink becomes a plain link when the target has a father, is an ancestor or belongs
    // to another container.
    const bool owns =
        type == Child || type == ChildList || (type == ChildOrLink && !target._father && CanAdopt(target));
    // A child has one father, so its links from the former owning slot are removed. They lie in
    // another list, so `index` still holds. A child already owned by this slot keeps its entry and
    // gets a second one.
    if (owns && target._father && !target.IsOwnedBy(*this, slot))
        target.RemoveLinksFrom({target._father, target._fatherSlot});
    InsertLink(slot, index, target, owns);
}

void ZemISpecObject::InsertLink(int slot, int index, ZemISpecObject& target, bool owns)
{
    Connect(slot, index, target, owns);
    _container->GetHistory().RecordLink(*this, slot, index, target, owns, true);
}

void ZemISpecObject::RemoveLink(int slot, int index)
{
    ZemISpecObject& target = *LinksAt(slot)[index];
    // Recorded before Disconnect, which may clear the father and with it the answer to whether the
    // link was an owning one.
    _container->GetHistory().RecordLink(*this, slot, index, target, target.IsOwnedBy(*this, slot), false);
    Disconnect(slot, index);
}

void ZemISpecObject::RemoveLinks(int slot)
{
    // Going from the end keeps the remaining indices right and spares moving the other links.
    for (auto count = std::ssize(LinksAt(slot)); count > 0; --count) RemoveLink(slot, static_cast<int>(count) - 1);
}

void ZemISpecObject::RemoveLinksFrom(Referrer referrer)
{
    // One list may link to this feature several times, with one referrer entry for each; each pass
    // takes out one of both.
    while (FindLast(_referrers, referrer) >= 0)
        referrer.feature->RemoveLink(referrer.slot, referrer.feature->FindLink(referrer.slot, *this));
}

void ZemISpecObject::RemoveAllLinks()
{
    for (int slot = 0; slot < std::ssize(_attributes); ++slot) RemoveLinks(slot);
    while (!_referrers.empty()) {
        // A copy, since RemoveLink erases this entry from `_referrers`. Links of the feature to
        // itself are already gone with its own lists.
        const auto [feature, slot] = _referrers.back();
        feature->RemoveLink(slot, feature->FindLink(slot, *this));
    }
}

void ZemISpecObject::Connect(int slot, int index, ZemISpecObject& target, bool owns)
{
    ZemAttributeValue& value = _attributes[slot].value;
    Links& links = std::holds_alternative<Links>(value) ? std::get<Links>(value) : value.emplace<Links>();
    links.insert(links.begin() + index, &target);
    target._referrers.push_back({this, slot});
    if (owns) {
        target._father = this;
        target._fatherSlot = slot;
    }
    // This raises the change count that NoteListEdit stamps on the edit, so it must come first;
    // the target's change counts after it. Edits give positions from 1, hence index + 1.
    NoteChange();
    if (_attributes[slot].isWatched && _container) _container->NoteListEdit(*this, slot, {index + 1, &target, true});
    target.NoteChange();
}

void ZemISpecObject::Disconnect(int slot, int index)
{
    Links& links = std::get<Links>(_attributes[slot].value);
    ZemISpecObject& target = *links[index];
    links.erase(links.begin() + index);
    // An emptied list becomes no value, which destroys the vector: `links` must not be used below.
    if (links.empty()) _attributes[slot].value = {};

    const Referrer referrer{this, slot};
    target._referrers.erase(target._referrers.begin() + FindLast(target._referrers, referrer));
    // A child listed twice in its owning slot keeps its father when one link goes, and loses it
    // with the second.
    if (target.IsOwnedBy(*this, slot) && FindLast(target._referrers, referrer) < 0) target._father = nullptr;
    NoteChange();
    if (_attributes[slot].isWatched && _container) _container->NoteListEdit(*this, slot, {index + 1, &target, false});
    target.NoteChange();
}
