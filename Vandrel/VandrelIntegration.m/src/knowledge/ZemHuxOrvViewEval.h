#pragma once

#include "ZemKnowledgeValues.h"

/// The bodies of the view functions. Each takes a view and an output parameter, which gets a list; the result says
/// whether that list is complete.
class ZemHuxOrvViewEval {
public:
    /// Includes the symbols in groups.
    static void GetSymbols(const ZemListValZemBaseUnknown_var& arguments, const ZemIQorParm_var& result);
    static void GetRoutes(const ZemListValZemBaseUnknown_var& arguments, const ZemIQorParm_var& result);
};
