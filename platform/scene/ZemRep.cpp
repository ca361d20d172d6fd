/*
 * Builds the tree of reps and carries word of an outdated rep up to its top. Bags own their
 * children, while the links to parents and the lists of outdated children are plain pointers, so
 * adding a child or destroying a bag has to keep both sides in step.
 */
#include "ZemRep.h"

#include "ZemIVisu.h"

#include <algorithm>
#include <utility>

ZemRep::~ZemRep()
{
    // A visualisation that has built a newer rep since has already let go of this one.
    if (_visu && _identificator.GetId() && !_visu->GetRep()) _visu->UnreferenceRep();
}

void ZemRep::MarkOutdated()
{
    _isOutdated = true;
    for (ZemRep* rep = this; rep; rep = rep->_parent) rep->NoteNeedsUpdate();
}

void ZemRep::NoteNeedsUpdate()
{
    // The old flag decides, so a rep marked twice is listed once.
    if (!std::exchange(_needsUpdate, true) && _parent) _parent->_outdatedChildren.push_back(this);
}

Zem2DBagRep::~Zem2DBagRep()
{
    // A child may outlive the bag through another owner and must not point back to it.
    for (const ZemRepPtr& child : _children) child->_parent = nullptr;
}

bool Zem2DBagRep::AddChild(ZemRepPtr child)
{
    // Taking in the top of its own tree would close a cycle of owners that never frees itself.
    const ZemRep* top = this;
    while (top->_parent) top = top->_parent;
    if (!child || child->_parent || child.get() == top) return false;

    child->_parent = this;
    child->_place = _children.size();
    // A child marked before it had a parent could not be listed then, so this catches up.
    if (child->_needsUpdate) {
        _outdatedChildren.push_back(child.get());
        NoteNeedsUpdate();
    }
    _children.push_back(std::move(child));
    return true;
}

void Zem2DBagRep::MakeRoomFor(std::size_t count)
{
    // Still twice as much as before when that is more, so that room made child after child costs no more than growing.
    if (const std::size_t needed = _children.size() + count; needed > _children.capacity())
        _children.reserve(std::max(needed, 2 * _children.capacity()));
}

void Zem2DCustomRep::AddGP(ZemGraphicPrimitive primitive, const ZemGraphicAttributeSet& attributes)
{
    _items.push_back({std::move(primitive), attributes});
}

Zem2DLineRep::Zem2DLineRep(const ZemMathPoint2D& start, const ZemMathPoint2D& end,
                           const ZemGraphicAttributeSet& attributes)
{
    AddGP(Zem2DLineGP{{start, end}, Zem2DLineGP::Connected}, attributes);
    SetGraphicAttributeSet(attributes);
    SetInheritanceMode(ZemInheritLineLook);
}

ZemRepPath::ZemRepPath(const ZemRep& leaf)
{
    // Stored leaf first, so `NextChildRep` can take the top of the tree from the back.
    for (const ZemRep* rep = &leaf; rep; rep = rep->GetParent()) _remaining.push_back(rep);
}

const ZemRep* ZemRepPath::NextChildRep()
{
    if (_remaining.empty()) return nullptr;
    const ZemRep* next = _remaining.back();
    _remaining.pop_back();
    return next;
}
