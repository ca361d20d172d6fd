/*
 * Sorts each added annotation by type into one of two lists, reached through the access interface
 * of the representation itself, and reads both back as one.
 */
#include "ZemIAnnSet.h"
#include "ZemIOrvRepresentationAccess.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

namespace {
constexpr const char* kTextKinds[] = {"GolText", "RekArrow", "RekBalloon", "GolTable", "GolAnnSymbol", "AnnAppText"};
}

/// Keeps pictures in a representation's list of pictures, and all other annotations among its texts.
class ZemOrvRepresentationExtIAnnSet final : public ZemIAnnSet {
    using Access = ZemIOrvRepresentationAccess;

public:
    HRESULT AddAnnotation(ZemBaseUnknown* child) override
    {
        ORV_CHECK_POINTER(child, E_UNEXPECTED);
        const auto isKind = [child](const char* kind) { return child->GetImpl()->IsAKindOf(kind); };
        // The text kinds are tried first, so a RekBalloon ends in AddText and only what matches
        // none of them reaches the picture test below.
        if (std::ranges::any_of(kTextKinds, isKind)) return ForwardChecked(this, &Access::AddText, child);
        ORV_CHECK_OR(isKind("GolPicture"), ORV_REPORT_REFUSAL("Unexpected child type"), E_INVALIDARG);
        return ForwardChecked(this, &Access::AddPicture, child);
    }

    HRESULT GetAnnotations(ZemListValZemBaseUnknown_var& annotations) override
    {
        ZemListValZemBaseUnknown_var texts, pictures;
        ORV_PASS_FAILURE(ForwardChecked(this, &Access::GetTexts, texts));
        // Both lists are read before either is appended, so a failure leaves the caller's list
        // untouched. Two texts and one picture add three entries, the texts first.
        ORV_PASS_FAILURE(ForwardChecked(this, &Access::GetPictures, pictures));
        annotations.AppendAll(std::move(texts));
        annotations.AppendAll(std::move(pictures));
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemOrvRepresentationExtIAnnSet, ZemIAnnSet, CodeExtension, "OrvRepresentation",
                 "OrvComplementaryRepresentation");
