/*
 * Runs when a port instance is deleted: it releases the connections while the port still exists,
 * then hands over to the adapter for the deletion itself.
 */
#include "ZemOrvChecks.h"
#include "ZemRegistration.h"
#include "ZemTamSpecsApplicativeDeleteAdapter.h"
#include "deletion/PortRelease.h"

/// A port that cannot be disconnected is not deleted.
class ZemEOrvPortApplicativeDelete final : public ZemTamSpecsApplicativeDeleteAdapter {
public:
    HRESULT ApplicativeDelete() override
    {
        ORV_PASS_FAILURE(ReleasePort(this));
        // The qualified name reaches the base version; without it the method would call itself.
        ORV_CHECK_CALL(ZemTamSpecsApplicativeDeleteAdapter::ApplicativeDelete(), E_UNEXPECTED);
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemEOrvPortApplicativeDelete, ZemITamApplicativeDelete, CodeExtension, "OrvPortInstance");
