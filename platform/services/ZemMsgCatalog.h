#pragma once

#include "ZemExport.h"
#include "ZemUnicodeString.h"

#include <map>

/// The texts that users see, by catalog and key. The host supplies them.
class ZEM_EXPORT ZemMsgCatalog {
public:
    using Messages = std::map<ZemString, ZemUnicodeString>;

    /// Replaces any former catalog of that name.
    static void Define(const ZemString& catalog, Messages messages);

    static ZemUnicodeString BuildMessage(const ZemString& catalog, const ZemString& key,
                                         const ZemUnicodeString& defaultText);
};
