#include "ZemOrvChecks.h"
#include "ZemQorInstanceAdapter.h"
#include "ZemRegistration.h"

namespace {
const ZemAttributeName kParameters{"knowledgeParameters"};
}

/// Tells the knowledge engine where a component keeps the parameters that it publishes.
class ZemEOrvComponentParmPublisher final : public ZemQorInstanceAdapter {
    ZemISpecAttrKey CompAttrKey() override
    {
        const ZemISpecAttrKey parameters{this, kParameters};
        ORV_CHECK_HANDLE(parameters, {});
        return parameters;
    }
};

ZEM_REGISTER_TIE(ZemEOrvComponentParmPublisher, ZemIParmPublisher, DataExtension, "OrvCompBaseRepresentation");
