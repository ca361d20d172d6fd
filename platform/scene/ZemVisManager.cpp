/*
 * Builds reps of objects through their visualisations and refreshes them when the model changes.
 * `Update` opens a `DisplayScope` and then builds the top rep or refreshes it; the display is not
 * passed down but read from the manager by `BuildRep`. Each rep with model events subscribes to
 * them, and `Notify` has it mended or marked. Marks are worked off at the next `Update`, where
 * `Refresh` and `RefreshChildren` descend from the top rep. Decoding goes the other way, from
 * picked reps to objects.
 */
#include "ZemVisManager.h"

#include "ZemIModelEvents.h"
#include "ZemIVisu.h"
#include "ZemScopedValue.h"

#include <algorithm>

namespace {

/// The object keeps what is answered.
ZemIVisu* FindVisu(const ZemBaseUnknown_var& object, ZemDisplay display)
{
    ZemIVisu* visu = nullptr;
    if (display == ZemDisplay::Print) visu = ZemITamPrintGeoVisu_var{object}.Get();
    if (display == ZemDisplay::Light) visu = ZemITamComponentLightVisu_var{object}.Get();
    return visu ? visu : ZemI2DGeoVisu_var{object}.Get();
}

std::optional<ZemDisplay> DisplayOf(const IID& interface)
{
    if (interface == ZemI2DGeoVisu::ClassId()) return ZemI2DGeoVisu::kDisplay;
    if (interface == ZemITamPrintGeoVisu::ClassId()) return ZemITamPrintGeoVisu::kDisplay;
    if (interface == ZemITamComponentLightVisu::ClassId()) return ZemITamComponentLightVisu::kDisplay;
    return std::nullopt;
}

/// A new object changes the drawing of its father.
const ZemBaseUnknown_var& ObjectToRedraw(const ZemModelNotification& notification)
{
    const ZemHandle<ZemCreate> creation = &notification;
    return creation ? creation->GetFather() : notification.GetSubject();
}

} // namespace

// An outer scope wins: a Light scope opened within a Print scope leaves Print in force. The
// destructor puts back the outer value, which for the outermost scope is none.
ZemVisManager::DisplayScope::DisplayScope(ZemDisplay display) : _outer{GetVisManager()._display}
{
    GetVisManager()._display = _outer.value_or(display);
}

ZemVisManager::DisplayScope::~DisplayScope()
{
    GetVisManager()._display = _outer;
}

ZemVisManager& ZemVisManager::GetVisManager()
{
    static ZemVisManager manager;
    return manager;
}

ZemRepPtr ZemVisManager::BuildRep(const ZemModelIdentificator& model)
{
    const ZemBaseUnknown_var object = model.GetId();
    ZemIVisu* const visu = FindVisu(object, GetDisplay());
    ZemRepPtr rep = visu ? BuildUnlessNested(*visu) : nullptr;
    if (!rep) return nullptr;

    // `Notify` reads the identificator and the visualisation, so both are set before the
    // subscription is made.
    rep->_identificator = model;
    rep->_visu = visu;
    if (const ZemIModelEvents_var events = object)
        rep->_subscription = events->GetDispatcher().Subscribe(
            [&subscriber = *rep](const ZemModelNotification& notification) { Notify(subscriber, notification); });
    visu->SetVisuRep(rep);
    return rep;
}

ZemRepPtr ZemVisManager::BuildUnlessNested(ZemIVisu& visu)
{
    // The running builds form a list through the stack, innermost first. If A draws B and B draws
    // A again, the walk passes B, finds A and answers null.
    for (const Build* running = _innermostBuild; running; running = running->outer)
        if (running->visu == &visu) return nullptr;
    const Build build{&visu, _innermostBuild};
    // Declared after `build`, so it ends first and the list does not keep a pointer to a finished
    // frame.
    const ZemScopedValue scope{_innermostBuild, &build};
    return visu.BuildRep();
}

void ZemVisManager::Notify(ZemRep& rep, const ZemModelNotification& notification)
{
    if (ObjectToRedraw(notification) != rep._identificator.GetId()) return;

    // A visualisation can mend only its latest rep; one in another tree is rebuilt.
    if (rep._visu->GetRep().get() == &rep)
        rep._visu->ModifyRep(notification);
    else
        rep.MarkOutdated();
}

HRESULT ZemVisManager::AttachTo(const ZemPathElement& path, Zem2DViewpoint& viewpoint,
                                std::initializer_list<IID> interfaces)
{
    const std::optional<ZemDisplay> display = std::empty(interfaces) ? std::nullopt : DisplayOf(*interfaces.begin());
    return display && path.GetSize() > 0 ? AttachTo(path.GetElements().Last(), viewpoint, *display) : E_FAIL;
}

HRESULT ZemVisManager::AttachTo(const ZemBaseUnknown_var& object, Zem2DViewpoint& viewpoint, ZemDisplay display)
{
    if (!object || viewpoint._object) return E_FAIL;
    viewpoint._object = object;
    viewpoint._display = display;
    // An object that yields no rep is still attached; each later update tries to build it again.
    Update(viewpoint);
    return S_OK;
}

HRESULT ZemVisManager::DetachFrom(Zem2DViewpoint& viewpoint)
{
    viewpoint._top = nullptr;
    return std::exchange(viewpoint._object, nullptr) ? S_OK : E_FAIL;
}

ZemRepPtr ZemVisManager::Update(Zem2DViewpoint& viewpoint)
{
    const DisplayScope scope{viewpoint._display};
    viewpoint._top = viewpoint._top ? Refresh(viewpoint._top) : BuildRep(ZemModelIdentificator{viewpoint._object});
    return viewpoint._top;
}

ZemRepPtr ZemVisManager::Refresh(ZemRepPtr rep)
{
    if (!rep->_isOutdated) {
        const auto bag = std::dynamic_pointer_cast<Zem2DBagRep>(rep);
        // The mark is cleared before the children are refreshed, so that one set meanwhile lasts
        // until the next update. It is cleared for reps without children too.
        if (std::exchange(rep->_needsUpdate, false) && bag) RefreshChildren(*bag);
        return rep;
    }

    // Whether a rep stands back is its parent's decision, which the new one cannot know.
    ZemRepPtr rebuilt = BuildRep(rep->_identificator);
    if (rebuilt && rep->_attributes.StandsBack()) rebuilt->_attributes.SetStandsBack();
    return rebuilt;
}

void ZemVisManager::RefreshChildren(Zem2DBagRep& bag)
{
    // In the order of the children. One that becomes outdated meanwhile is refreshed too when it comes later, and
    // waits for the next update otherwise.
    std::vector<ZemRep*> due = std::exchange(bag._outdatedChildren, {});
    // The standard heap puts the greatest element on top, so the reversed comparison brings up the
    // lowest place first.
    const auto isLater = [](const ZemRep* one, const ZemRep* other) { return one->_place > other->_place; };
    std::ranges::make_heap(due, isLater);
    bool isAnyGone = false;
    while (!due.empty()) {
        std::ranges::pop_heap(due, isLater);
        const std::size_t place = due.back()->_place;
        due.pop_back();
        ZemRepPtr& child = bag._children[place];
        if (child->IsUpToDate()) continue;
        // The replaced rep loses its parent. When `Refresh` answers the same rep, the lines below
        // restore the link.
        std::exchange(child, Refresh(child))->_parent = nullptr;
        if (child) {
            child->_parent = &bag;
            child->_place = place;
            if (!child->IsUpToDate()) bag._outdatedChildren.push_back(child.get());
        }
        // A child that is gone stays as a null entry until the loop ends, since removing it now
        // would shift the places by which the others are found.
        isAnyGone = isAnyGone || !child;
        // After place 3, a newly marked child at place 5 moves into the heap, while one at place 1
        // stays listed for the next update.
        std::erase_if(bag._outdatedChildren, [&](ZemRep* outdated) {
            if (outdated->_place <= place) return false;
            due.push_back(outdated);
            std::ranges::push_heap(due, isLater);
            return true;
        });
    }
    if (!isAnyGone) return;
    std::erase(bag._children, nullptr);
    // If the middle one of three children is gone, the last moves from place 2 to place 1.
    for (std::size_t place = 0; place < bag._children.size(); ++place) bag._children[place]->_place = place;
}

// `pickPath` is a copy, so stepping down does not move the caller's. Reps without an object are
// passed over.
HRESULT ZemVisManager::DecodeNextGraphicElement(ZemPickPath pickPath, ZemPathElement& picked) const
{
    while (const ZemRep* rep = pickPath.NextChildRep()) {
        if (const ZemBaseUnknown_var object = rep->_identificator.GetId()) {
            picked.AddChildElement(object);
            return rep->_visu->DecodeGraphic(pickPath, picked);
        }
    }
    return S_OK;
}

ZemPathElement ZemVisManager::Decode(const ZemPickPath& pickPath) const
{
    ZemPathElement decoded;
    DecodeNextGraphicElement(pickPath, decoded);

    // Some visualisations append their own object once more.
    ZemPathElement picked;
    // Only the first occurrence is kept: A, B, B, C becomes A, B, C.
    for (const ZemBaseUnknown_var& object : decoded.GetElements())
        if (!picked.GetElements().Contains(object)) picked.AddChildElement(object);
    return picked;
}
