#pragma once

#include "ZemHandle.h"

namespace ZemHost {

/// Deletes a selection, of which one object may lie within another. It stops at the first failure, which it answers.
/// A route end, a connection point or a main representation goes only with its owner: E_INVALIDARG, with nothing
/// deleted, when the selection does not hold that owner, or holds a null handle or what is no feature.
ZEM_EXPORT HRESULT Delete(const ZemListValZemBaseUnknown_var& selection);

} // namespace ZemHost
