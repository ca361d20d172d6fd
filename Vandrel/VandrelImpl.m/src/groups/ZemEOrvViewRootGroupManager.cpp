#include "ZemIModelEvents.h"
#include "ZemIOrv2DShape.h"
#include "ZemIOrvGroup.h"
#include "ZemIOrvGroupManager.h"
#include "ZemIOrvSymbol.h"
#include "ZemOrvSymbolServices.h"
#include "ZemRegistration.h"
#include "ZemTamFeatureServices.h"
#include "groups/GroupAttributes.h"
#include "groups/GroupConnections.h"
#include "groups/GroupPlacement.h"
#include "support/Features.h"
#include "support/Forwarding.h"
#include "support/OrvAttribute.h"
#include "support/Views.h"

#include <unordered_set>

namespace {

const ZemAttributeName kShapes{"geometries"};
const ZemAttributeName kSymbols{"SymbolList"};
const ZemAttributeName kNoList{""};

/// The list of the view root in which an object stands while it is in no group.
const ZemAttributeName& RootListOf(const ZemBaseUnknown_var& object)
{
    if (ZemIOrvGroup_var{object}) return kGroupList;
    if (ZemIOrv2DShape_var{object}) return kShapes;
    return ZemIOrvSymbol_var{object} ? kSymbols : kNoList;
}

/// Whether each object can come into a new group of the view whose root is `root`: it is of a kind that a group holds,
/// stands in the root itself, not in a symbol or in another view, and is named once. Grouping moves the objects one by
/// one and keeps what it has done when a move is refused, so what the objects themselves show to be refused is found
/// before anything is made.
bool CanAllComeIn(const ZemBaseUnknown_var& root, const ZemListValZemBaseUnknown_var& objects)
{
    std::unordered_set<const ZemBaseUnknown*> named;
    for (const ZemBaseUnknown_var& object : objects)
        if (RootListOf(object) == kNoList || FatherOf(object) != root || !named.insert(object.GetImpl()).second)
            return false;
    return true;
}

HRESULT MoveBetweenLists(const ZemISpecObject_var& feature, const ZemAttributeName& from,
                         const ZemBaseUnknown_var& target, const ZemAttributeName& to)
{
    ORV_CHECK_HANDLE(feature, E_UNEXPECTED);
    ORV_CHECK_CALL(feature->MoveTo(from, target, to), E_UNEXPECTED);
    return S_OK;
}

/// Moves the members of a group to the lists of the root in which they stand outside any group.
HRESULT MoveOutOfGroup(const ZemListValZemBaseUnknown_var& members, const ZemBaseUnknown_var& root)
{
    for (const ZemBaseUnknown_var& member : members)
        ORV_PASS_FAILURE(MoveBetweenLists(member, kGroupMembers, root, RootListOf(member)));
    return S_OK;
}

/// Puts the group's origin on the centre of its members, which stay where they are.
HRESULT CenterOnMembers(const ZemBaseUnknown_var& group, const ZemListValZemBaseUnknown_var& members)
{
    ZemMathPoint2D center;
    ORV_PASS_FAILURE(ComputeGroupCenter(group, {}, center));
    ORV_PASS_FAILURE(TransformMembers(members, ZemMathTransformation2D{-center.AsVector()}));
    return ForwardChecked(group.Get(), &ZemIOrvGroup::SetPosition, center);
}

/// Passes the group's placement on to its members, which stay where they are.
HRESULT MakePlacementsAbsolute(const ZemBaseUnknown_var& group, const ZemListValZemBaseUnknown_var& members)
{
    ZemMathTransformation2D placement;
    ORV_PASS_FAILURE(ForwardChecked(group.Get(), &ZemIOrvGroup::GetTransformation, placement));
    ORV_PASS_FAILURE(TransformMembers(members, placement));
    ORV_PASS_FAILURE(WriteGroupAngle(group, 0));
    ORV_PASS_FAILURE(WriteGroupPosition(group, {}));
    return WriteGroupScale(group, 1);
}

} // namespace

/// Makes and dissolves the top-level groups of a view. What a failure interrupts is not rolled back.
class ZemEOrvViewRootGroupManager final : public ZemIOrvGroupManager {
public:
    ZemBaseUnknown_var CreateGroup(const ZemListValZemBaseUnknown_var& objects) override
    {
        for (const ZemIOrvGroupable_var object : objects) {
            ORV_CHECK_HANDLE(object, {});
            if (object->IsObjectInGroup()) return {};
        }
        ORV_CHECK(CanAllComeIn(this, objects), {});
        const ZemBaseUnknown_var group = InstantiateBeside(this, "OrvGroup");
        if (!group) return {};
        if (FAILED(SetUp(group, objects))) {
            // The members that came in stay there, and in a view whose scale is not 1 they take it in full, which
            // moves the ends of the routes at their ports. A grouping that failed leaves those routes as they are,
            // but undo and redo have them read their ends again.
            if (ScaleOfView(this) != 1) RefreshRoutesOfSymbolsInOnUndo(group);
            // Those that came in have left the lists of the root, which nothing else tells now that the group is
            // not announced.
            ZemDispatch(ZemModify{this});
            return {};
        }
        return group;
    }

    HRESULT GetGroups(ZemListValZemBaseUnknown_var& groups) override
    {
        return OrvAttribute{this, kGroupList}.AppendLinksTo(groups);
    }

    HRESULT Ungroup(const ZemBaseUnknown_var& group) override
    {
        const ZemIOrvGroupable_var groupable = group;
        ORV_CHECK_HANDLE(groupable, E_UNEXPECTED);
        ORV_CHECK(!groupable->IsObjectInGroup(), E_UNEXPECTED);
        const OrvAttribute groups{this, kGroupList};
        if (!groups.GetLinks().Contains(group)) return S_FALSE;

        const ZemListValZemBaseUnknown_var members = OrvAttribute{group, kGroupMembers}.GetLinks();
        ORV_CHECK_CALL(MakePlacementsAbsolute(group, members), E_UNEXPECTED);
        if (const HRESULT moved = MoveOutOfGroup(members, this); FAILED(moved)) {
            // Those that came out stand in the lists of the root, which nothing else tells.
            ZemDispatch(ZemModify{this});
            return moved;
        }
        ORV_PASS_FAILURE(groups.RemoveLink(group));
        ZemDispatch(ZemModify{this});

        // Only now are the members final: in a scaled view a symbol changes size as it leaves its group.
        ORV_CHECK_CALL(UpdateConnectionsOf(members), E_UNEXPECTED);
        return S_OK;
    }

private:
    HRESULT SetUp(const ZemBaseUnknown_var& group, const ZemListValZemBaseUnknown_var& members)
    {
        ZemTamModelerUndoRedoServices::DispatchTamCreationEvent(group);
        ORV_PASS_FAILURE(OrvAttribute(this, kGroupList).SetLink(group));
        ORV_PASS_FAILURE(OrvAttribute(group, kGroupFixedCenter).SetInteger(1));
        for (const ZemBaseUnknown_var& member : members)
            ORV_PASS_FAILURE(MoveBetweenLists(member, RootListOf(member), group, kGroupMembers));
        ORV_PASS_FAILURE(CenterOnMembers(group, members));
        ORV_CHECK_CALL(ZemOrvSymbolServices::ActivateAndDispatch(group, this), E_UNEXPECTED);
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemEOrvViewRootGroupManager, ZemIOrvGroupManager, CodeExtension, "OrvViewRoot");
