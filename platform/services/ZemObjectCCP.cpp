#include "ZemObjectCCP.h"

#include "ZemITamCCPPastedComponent.h"
#include "ZemITamComponentActivation.h"
#include "ZemOsmCloningService.h"
#include "ZemTamFeatureServices.h"
#include "ZemTamSpecsApplicativeDeleteAdapter.h"

namespace {

using Objects = ZemICutAndPastable::Objects;

constexpr const char* kClipboardType = "ZemClipSource";
const ZemAttributeName kConnections{"connectedComponents"};

class AssociationRecorder final : public ZemOsmCloningService::Visitor {
public:
    explicit AssociationRecorder(ZemBaseUnknown_Associations& associations) : _associations{associations} {}

    HRESULT Visit(const ZemBaseUnknown_var& original, const ZemBaseUnknown_var& copy) override
    {
        _associations.Associate(original, copy);
        return S_OK;
    }

private:
    ZemBaseUnknown_Associations& _associations;
};

/// The container of a feature, or of the leaf of a path.
ZemIContainer_var ContainerBehind(const ZemBaseUnknown_var& target)
{
    const ZemPathElement_var path = target;
    if (path) return ContainerBehind(path->FindElement<ZemISpecObject>());
    return ZemTamModelerProtectedServices::RetrieveFeatContainer(target);
}

/// A connection has two sides, and the one that was not copied knows nothing of the copy.
void DropOutsideConnections(const ZemBaseUnknown_Associations& associations)
{
    for (const ZemBaseUnknown_var& copy : associations.GetCopies()) {
        const ZemISpecAttrKey connections{copy, kConnections};
        for (const ZemBaseUnknown_var& other : connections.GetLinks())
            if (!associations.WasAssociatedTo(other)) connections.RemoveLink(other);
    }
}

/// Fathers first, since one that finds no place takes its children along. False when any copy fails.
bool UpdateCopies(const ZemBaseUnknown_Associations& associations, const ZemFormat* format, const Objects* targets)
{
    bool allSucceeded = true;
    for (const ZemISpecObject_var copy : associations.GetCopies())
        if (const ZemICutAndPastable_var pastable = copy; pastable && !copy->IsDeleted())
            allSucceeded &= pastable->Update(associations, format, targets) != 0;
    return allSucceeded;
}

void ActivateCopies(const ZemBaseUnknown_Associations& associations)
{
    for (const ZemISpecObject_var copy : associations.GetCopies())
        if (const ZemITamComponentActivation_var activation = copy; activation && copy->GetFather())
            activation->Activate();
}

} // namespace

bool ZemSpecIsClipSource(const ZemIContainer_var& container)
{
    return container && container->IsAKindOf(kClipboardType);
}

ObjectCCP_SPEC::Formats ObjectCCP_SPEC::ListExtractFormats() const
{
    const ZemIContainer_var container = ContainerBehind(this);
    return container ? Formats{ZemFormat{ZemUnicodeString{"Zem"} + container->IsA()}} : Formats{};
}

int ObjectCCP_SPEC::BoundaryExtract(Objects& boundary, const Objects* selection, const ZemFormat*) const
{
    const ZemISpecObject_var feature = this;
    if (!feature || feature->IsDeleted()) return 0;
    for (ZemISpecObject_var ancestor = feature->GetFather(); selection && ancestor; ancestor = ancestor->GetFather())
        if (selection->Contains(ancestor)) return 1;
    if (!boundary.Contains(feature)) boundary.Append(feature);
    return 1;
}

ZemIContainer_var ObjectCCP_SPEC::Extract(const Objects& objects, const ZemFormat* format)
{
    const ZemIContainer_var clipboard = ZemIContainer::Create(kClipboardType);
    ZemBaseUnknown_Associations associations;
    return Create(objects, clipboard, associations) && UpdateCopies(associations, format, nullptr) ? clipboard
                                                                                                   : nullptr;
}

Objects ObjectCCP_SPEC::Paste(const Objects& objects, const Objects& targets, const ZemFormat* format)
{
    const ZemIContainer_var document = ContainerBehind(targets.IsEmpty() ? this : targets.First());
    ZemBaseUnknown_Associations associations;
    if (ZemSpecIsClipSource(document) || !Create(objects, document, associations)) return {};
    UpdateCopies(associations, format, &targets);
    ActivateCopies(associations);

    Objects pasted;
    for (const ZemBaseUnknown_var& source : objects) {
        const ZemISpecObject_var copy = associations.IsAssociatedTo(source);
        if (copy->IsDeleted()) continue;
        if (const ZemITamCCPPastedComponent_var hook = copy; hook && hook->IsToBeActivated())
            hook->ActivateAfterPaste();
        pasted.Append(copy);
    }
    return pasted;
}

int ObjectCCP_SPEC::Create(const Objects& objects, const ZemIContainer_var& container,
                           ZemBaseUnknown_Associations& associations)
{
    ZemOsmCloningService cloning;
    if (FAILED(cloning.OpenTransaction(this, container))) return 0;
    for (const ZemBaseUnknown_var& object : objects)
        if (FAILED(cloning.AddFeatureToClone(object, container))) return 0;
    AssociationRecorder recorder{associations};
    if (FAILED(cloning.Clone()) || FAILED(cloning.VisitAssociations(recorder))) return 0;
    DropOutsideConnections(associations);
    return 1;
}

int ObjectCCP_SPEC::Update(const ZemBaseUnknown_Associations& associations, const ZemFormat*, const Objects*)
{
    return associations.WasAssociatedTo(this) ? 1 : 0;
}

int ObjectCCP_SPEC::Remove(const Objects& objects, const ZemFormat*)
{
    return std::ranges::all_of(objects,
                               [](const ZemBaseUnknown_var& object) { return SUCCEEDED(ZemTamDelete(object)); });
}
