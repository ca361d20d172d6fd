#pragma once

#include "ZemHandle.h"

namespace ZemHost {

/// Deletes a selection, of which one object may lie within another. It stops at the first failure, which it answers.
/// A route end or a connection point goes only with its route or port: E_INVALIDARG.
ZEM_EXPORT HRESULT Delete(const ZemListValZemBaseUnknown_var& selection);

} // namespace ZemHost
