/*
 * Reads and adds pictures through the access interface of the representation itself, which is
 * where the annotation extension also keeps them.
 */
#include "ZemIOrvRepresentationAccess.h"
#include "ZemITamPicture.h"
#include "ZemITamPictureSet.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// The pictures of a representation.
class ZemOrvRepresentationExtIPictureSet final : public ZemITamPictureSet {
    using Access = ZemIOrvRepresentationAccess;

public:
    HRESULT GetPictures(ZemListValZemBaseUnknown_var& pictures) override
    {
        return ForwardChecked(this, &Access::GetPictures, pictures);
    }

    HRESULT AddPicture(const ZemBaseUnknown_var& picture) override
    {
        // The conversion serves only as a test: an object that does not answer the picture
        // interface gives a null handle and is refused.
        ORV_CHECK_HANDLE(ZemITamPicture_var{picture}, E_UNEXPECTED);
        return ForwardChecked(this, &Access::AddPicture, picture);
    }
};

ZEM_REGISTER_BOA(ZemOrvRepresentationExtIPictureSet, ZemITamPictureSet, CodeExtension, "OrvRepresentation",
                 "OrvComplementaryRepresentation");
