/*
 * Finds the father and container of features, creates and announces new ones, and walks the
 * feature tree. A new feature gets its container from a neighbour through ContainerOf and is then
 * activated before its creation is dispatched. Upward walks follow GetFather; the downward walk
 * follows child attributes and confirms each father.
 */
#include "support/Features.h"

#include "ZemIModelEvents.h"
#include "ZemITamComponentActivation.h"
#include "ZemOrvChecks.h"
#include "ZemStartUp.h"
#include "ZemTamFeatureServices.h"
#include "support/Forwarding.h"

ZemISpecObject_var FatherOf(const ZemBaseUnknown_var& feature)
{
    const ZemISpecObject_var child = feature;
    ORV_CHECK_HANDLE(child, {});
    return child->GetFather();
}

ZemIContainer_var ContainerOf(const ZemBaseUnknown_var& object)
{
    ZemIContainer_var container = object;
    // Asked only when the object is not a container itself.
    if (!container) container = ZemTamModelerProtectedServices::RetrieveFeatContainer(object);
    ORV_CHECK_HANDLE(container, {});
    return container;
}

ZemISpecObject_var InstantiateBeside(const ZemBaseUnknown_var& neighbour, std::string_view startUp,
                                     std::string_view catalog)
{
    const ZemIContainer_var container = ContainerOf(neighbour);
    // ContainerOf has made the report already.
    if (!container) return {};
    ZemISpecObject_var feature;
    ORV_CHECK_CALL(ZemOsmSUHandler(startUp, catalog).Instanciate(feature, container), {});
    return feature;
}

HRESULT ActivateAndNotifyCreation(const ZemBaseUnknown_var& feature, const ZemBaseUnknown_var& owner)
{
    // Activation comes first, so that a feature that fails to activate is not announced.
    ORV_PASS_FAILURE(ForwardChecked(feature.Get(), &ZemITamComponentActivation::Activate));
    ORV_CHECK_HANDLE(ZemDispatch(ZemCreate(feature, owner)), E_UNEXPECTED);
    return S_OK;
}

bool IsBelow(const ZemBaseUnknown_var& feature, const ZemBaseUnknown_var& holder)
{
    for (ZemISpecObject_var above{feature}; above; above = above->GetFather())
        if (above == holder) return true;
    return false;
}

bool IsGroup(const ZemBaseUnknown& feature)
{
    return feature.IsAKindOf("OrvGroup");
}

void VisitAllBelow(const ZemISpecObject_var& feature, const std::function<void(const ZemISpecObject_var&)>& visit,
                   const ZemBaseUnknown* unvisited)
{
    std::vector<ZemISpecObject_var> holders{feature};
    while (!holders.empty()) {
        // Taken out by value, because the push_back below may reallocate the vector and would
        // invalidate a reference into it. The explicit stack also keeps deep trees from using up
        // the call stack.
        const ZemISpecObject_var holder = std::move(holders.back());
        holders.pop_back();
        for (const ZemAttributeDefinition& attribute : holder->ListAttributes()) {
            if (attribute.type != ZemAttributeType::Child && attribute.type != ZemAttributeType::ChildList &&
                attribute.type != ZemAttributeType::ChildOrLink)
                continue;
            // A ChildOrLink attribute may point to a feature that stands elsewhere. Comparing the
            // father by implementation lets only real children through, whatever interface the
            // handles hold, and keeps the walk from following links out of the tree.
            for (const ZemISpecObject_var below : holder->GetAttrKey(attribute.name).GetLinks())
                if (below && below->GetFather().GetImpl() == holder.GetImpl()) {
                    // The visit comes before the feature's own children are listed, so children
                    // that it adds or removes there are taken into account. The starting feature
                    // is not visited.
                    visit(below);
                    if (below.GetImpl() != unvisited) holders.push_back(below);
                }
        }
    }
}
