/*
 * Sends picture queries and additions on a component to the same interface of its main
 * representation and returns what the forwarding gives. A null picture is refused first; whether
 * the object really is a picture is not tested at this level.
 */
#include "ZemITamPictureSet.h"
#include "ZemRegistration.h"
#include "representations/Representations.h"
#include "support/Forwarding.h"

/// The pictures of a component are those of its main representation.
class ZemOrvCompBaseRepresentationExtIPictureSet final : public ZemITamPictureSet {
public:
    HRESULT GetPictures(ZemListValZemBaseUnknown_var& pictures) override
    {
        return ForwardChecked(MainRepresentationOf(this).Get(), &ZemITamPictureSet::GetPictures, pictures);
    }

    HRESULT AddPicture(const ZemBaseUnknown_var& picture) override
    {
        ORV_CHECK_HANDLE(picture, E_UNEXPECTED);
        return Forward(MainRepresentationOf(this).Get(), &ZemITamPictureSet::AddPicture, picture);
    }
};

ZEM_REGISTER_BOA(ZemOrvCompBaseRepresentationExtIPictureSet, ZemITamPictureSet, CodeExtension,
                 "OrvCompBaseRepresentation");
