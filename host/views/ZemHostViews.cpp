/*
 * Builds a view as two features, the view object and its root, joined by a link attribute that
 * RootOf later reads back.
 */
#include "ZemHostViews.h"

#include "ZemIModelEvents.h"
#include "ZemStartUp.h"

namespace {
const ZemAttributeName kRoot{"root"};
}

ZemIContainer_var ZemHost::CreateDocument()
{
    return ZemIContainer::Create("OrvFeatCont");
}

ZemBaseUnknown_var ZemHost::CreateView(const ZemIContainer_var& document)
{
    if (!document) return {};
    const ZemISpecObject_var view = CreateFeature(document, "WYLMemORVView");
    const ZemISpecObject_var root = CreateFeature(document, "OrvViewRoot");
    view->GetAttrKey(kRoot).SetLink(root);
    // Connects the view's events to the root, in addition to the link.
    ZemIModelEvents_var(view)->ConnectTo(root);
    return view;
}

ZemBaseUnknown_var ZemHost::RootOf(const ZemBaseUnknown_var& view)
{
    return ZemISpecAttrKey{view, kRoot}.GetLink();
}

ZemISpecObject_var ZemHost::CreateFeature(const ZemIContainer_var& document, std::string_view lateType)
{
    const ZemStartUp* startUp = FindStartUp(lateType, document);
    // An unknown type ends here as null, without an instance being made.
    return startUp ? startUp->Instanciate(document) : nullptr;
}
