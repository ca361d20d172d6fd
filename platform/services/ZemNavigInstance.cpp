#include "ZemNavigInstance.h"

#include "ZemINavigModify.h"

ZemIGraphNode::ZemIGraphNode(const ZemBaseUnknown& object)
{
    const ZemString lateType = ZemString{object.IsA()} + "_node";
    SetLateType(ZemMetaClass::Named(lateType)->Define(ENUMTypeOfClass::Implementation, MetaObject()));
}

ZemNavigInstance::ZemNavigInstance(ZemBaseUnknown_var object)
    : _object{std::move(object)}, _node{ZemMake<ZemIGraphNode>(*_object)}
{
    Refresh();
}

void ZemNavigInstance::Refresh()
{
    if (const ZemINavigateObject_var navigable = _object)
        if (const auto names = navigable->ListNames(); !names->IsEmpty()) _node->SetTexts(*names);
    if (const ZemINavigModify_var dresser = _node) dresser->ModifyNode(this);
}

std::vector<ZemNavigInstance> ZemNavigInstance::Expand() const
{
    const ZemINavigateObject_var navigable = _object;
    if (!navigable) return {};
    const auto children = navigable->ListChildren();
    return std::vector<ZemNavigInstance>(children->begin(), children->end());
}
