#include "ZemMsgCatalog.h"

namespace {

ZemMsgCatalog::Messages& MessagesOf(const ZemString& catalog)
{
    static std::map<ZemString, ZemMsgCatalog::Messages> catalogs;
    return catalogs[catalog];
}

} // namespace

void ZemMsgCatalog::Define(const ZemString& catalog, Messages messages)
{
    MessagesOf(catalog) = std::move(messages);
}

ZemUnicodeString ZemMsgCatalog::BuildMessage(const ZemString& catalog, const ZemString& key,
                                             const ZemUnicodeString& defaultText)
{
    const Messages& messages = MessagesOf(catalog);
    const auto found = messages.find(key);
    return found == messages.end() ? defaultText : found->second;
}
