#pragma once

#include "ZemKnowledgeEngine.h"

namespace ZemHost {

/// A knowledge engine that knows the host's type "ORVView" and the vocabulary of diagrams.
class ZEM_EXPORT Knowledge : public ZemKnowledgeEngine {
public:
    Knowledge();
};

} // namespace ZemHost
