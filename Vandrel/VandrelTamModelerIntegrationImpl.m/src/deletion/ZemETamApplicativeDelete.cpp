#include "ZemRegistration.h"
#include "ZemTamSpecsApplicativeDeleteAdapter.h"

/// For the features whose going leaves nothing to repair.
class ZemETamApplicativeDelete final : public ZemTamSpecsApplicativeDeleteAdapter {};

ZEM_REGISTER_BOA(ZemETamApplicativeDelete, ZemITamApplicativeDelete, CodeExtension, "OrvSymbolOnRoute",
                 "OrvSymbolReference");
