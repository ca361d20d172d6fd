/*
 * Manages the symbol references of a manager object in two attributes, a list and a link to the
 * chosen default. New and cloned references take the same way in: Adopt hands them to
 * AddSymbolReference, which also cleans up a reference that cannot be added. Readers check what
 * the attributes hold before they pass it on.
 */
#include "ZemIOrvRepresentedObjectAccess.h"
#include "ZemIOrvSymbol.h"
#include "ZemIOrvSymbolReferenceSet.h"
#include "ZemOrvSymbolServices.h"
#include "ZemRegistration.h"
#include "ZemTamFeatureServices.h"
#include "support/Features.h"
#include "support/OrvAttribute.h"
#include "symbols/CloneVisitor.h"

namespace {

const ZemAttributeName kReferences{"SymbolRefList"};
const ZemAttributeName kDefault{"DefaultRef"};

// A null handle gives false. The type is tested besides IsReference, so another kind of object
// that calls itself a reference is turned down.
bool IsSymbolReference(const ZemIOrvSymbol_var& symbol)
{
    return symbol && symbol->IsReference() && symbol.GetImpl()->IsAKindOf("OrvSymbolReference");
}

/// A copied reference is active throughout, and nothing in it stands for an object of the product.
class ZemOrvSymbolRefCloneVisitor final : public CloneVisitor {
public:
    using CloneVisitor::CloneVisitor;

private:
    // The source and everything below it are treated alike, so the flag is not used. The link to a
    // represented object is cleared before the copy is activated.
    HRESULT Prepare(const ZemBaseUnknown_var& copy, bool) override
    {
        if (const ZemIOrvRepresentedObjectAccess_var link = copy) link->SetRepresentedObject({});
        return Activate(copy);
    }
};

} // namespace

/// The symbol references of a manager. The first is the default until another is chosen.
class ZemOrvSymbolRefManagerExtIOrvSymbolReferenceSet final : public ZemIOrvSymbolReferenceSet {
public:
    ZemBaseUnknown_var CreateSymbolReference() override { return Adopt(InstantiateSymbolReference()); }

    ZemBaseUnknown_var CloneSymbolReference(const ZemBaseUnknown_var& reference) override
    {
        ORV_CHECK_POINTER(reference, {});
        // The clone comes back without a father, and Adopt then puts it into the list. A failed
        // cloning gives null, which Adopt turns into a null answer.
        return Adopt(ZemOrvSymbolRefCloneVisitor{reference}.CloneInto(ContainerOf(this)));
    }

    // On failure a reference from the manager's own container is deleted, so the caller must not
    // go on using it; one from another container is left untouched.
    HRESULT AddSymbolReference(const ZemBaseUnknown_var& reference) override
    {
        ORV_CHECK_HANDLE(ZemISpecObject_var{reference}, E_UNEXPECTED);
        if (SUCCEEDED(ZemTamFeatPropertiesServices::AddFeature(this, kReferences, reference))) return S_OK;
        // A half-made reference goes, but one that another document holds belongs to that document.
        ORV_CHECK(ContainerOf(reference) == ContainerOf(this), E_FAIL);
        ORV_CHECK_CALL(ZemTamModelerProtectedServices::DeleteFeature(reference), E_UNEXPECTED);
        ORV_REPORT_REFUSAL("Internal error");
        return E_FAIL;
    }

    HRESULT GetSymbolReferences(ZemListValZemBaseUnknown_var& references) override
    {
        ZemListValZemBaseUnknown_var members;
        ORV_CHECK_CALL(ZemTamFeatPropertiesServices::GetFeatureList(this, kReferences, members), E_UNEXPECTED);
        for (const ZemBaseUnknown_var& member : members) {
            // A member of the wrong kind is reported and left out, but the result is still S_OK.
            if (IsSymbolReference(member))
                references.Append(member);
            else
                ORV_REPORT_FALSE("");
        }
        return S_OK;
    }

    HRESULT SetDefaultSymbolReference(const ZemBaseUnknown_var& reference) override
    {
        ORV_CHECK_POINTER(reference, E_UNEXPECTED);
        // The default must be a child of this very manager; a reference that belongs to another
        // one is refused before the link is written.
        ORV_CHECK(IsSymbolReference(reference) && IsOwnedByManager(reference), E_UNEXPECTED);
        return OrvAttribute{this, kDefault}.SetLink(reference);
    }

    ZemBaseUnknown_var GetDefaultSymbolReference() override
    {
        ZemBaseUnknown_var reference = OrvAttribute{this, kDefault}.GetLink();
        // Positions count from 1 here. With no default chosen and an empty list the handle stays
        // null, which the check below lets through, so null without a report means that there is
        // no reference.
        if (!reference) reference = OrvAttribute{this, kReferences}.GetLink(1);
        ORV_CHECK(!reference || IsSymbolReference(reference), {});
        return reference;
    }

private:
    bool IsOwnedByManager(const ZemBaseUnknown_var& reference) { return IsEqual(FatherOf(reference).Get()); }

    ZemISpecObject_var InstantiateSymbolReference()
    {
        const ZemIContainer_var container = ContainerOf(this);
        // No container means no reference; the null is reported in Adopt.
        return container ? ZemOrvSymbolServices::InstantiateOrvSymbolRef(container) : nullptr;
    }

    /// Adds a reference that was just made, and answers it; null when it could not be made or added.
    ZemBaseUnknown_var Adopt(const ZemBaseUnknown_var& reference)
    {
        ORV_CHECK_HANDLE(reference, {});
        ORV_CHECK_CALL(AddSymbolReference(reference), {});
        return reference;
    }
};

ZEM_REGISTER_BOA(ZemOrvSymbolRefManagerExtIOrvSymbolReferenceSet, ZemIOrvSymbolReferenceSet, CodeExtension,
                 "OrvSymbolRefManager");
