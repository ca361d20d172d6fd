#include "ZemEOsmAlias.h"
#include "ZemIAlias.h"
#include "ZemRegistration.h"
#include "support/OrvAttribute.h"

namespace {
const ZemAttributeName kAlias{"alias"};
}

/// The name of a diagram object: the platform's default until one is set, even an empty one.
class ZemEOrvSymbolAlias final : public ZemIAlias {
public:
    void SetAlias(const ZemUnicodeString& alias) override { OrvAttribute{this, kAlias}.SetString(alias); }

    ZemUnicodeString GetAlias() override
    {
        const OrvAttribute alias{this, kAlias};
        if (!alias) return {};
        return alias.HasValue() ? alias.GetString() : ZemEOsmAlias::GetAlias(this);
    }
};

ZEM_REGISTER_BOA(ZemEOrvSymbolAlias, ZemIAlias, CodeExtension, "OrvCompBaseRepresentation",
                 "OrvComplementaryRepresentation", "OrvRepresentation", "Orv2DShape", "OrvRoute", "OrvGroup");
