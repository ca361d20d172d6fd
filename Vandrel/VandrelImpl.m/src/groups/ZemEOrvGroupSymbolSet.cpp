/*
 * Collects a group's symbols from its member list and, on request, from the groups nested in it,
 * while the operations that would change the set are refused.
 */
#include "ZemIOrvGroup.h"
#include "ZemIOrvSymbol.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// Lists the symbols of a group. Members come and go through the group manager only, and a group holds no routes.
class ZemEOrvGroupSymbolSet final : public ZemIOrvSymbolSet {
public:
    HRESULT GetSymbols(ZemListValZemBaseUnknown_var& symbols, bool recursive) override
    {
        ZemListValZemBaseUnknown_var members;
        ORV_PASS_FAILURE(ForwardChecked(this, &ZemIOrvGroup::GetObjects, members));
        for (const ZemBaseUnknown_var& member : members) {
            if (ZemIOrvSymbol_var{member}) symbols.Append(member);
            const ZemIOrvSymbolSet_var nested = member;
            // Nested symbols come where their group stands among the members: for s1, a group of
            // s2 and s3, then s4, the list is s1, s2, s3, s4, or s1, s4 when not recursive.
            if (nested && recursive) ORV_CHECK_CALL(nested->GetSymbols(symbols, true), E_UNEXPECTED);
        }
        return S_OK;
    }

    HRESULT AddSymbol(const ZemBaseUnknown_var&) override { return E_NOTIMPL; }
    HRESULT AddRoute(const ZemBaseUnknown_var&) override { return E_NOTIMPL; }
    HRESULT GetRoutes(ZemListValZemBaseUnknown_var&) override { return E_NOTIMPL; }
    HRESULT SetGapManager(const ZemBaseUnknown_var&) override { return E_NOTIMPL; }
    // There is no result code to return here, so an empty handle says that a group has no gap
    // manager.
    ZemBaseUnknown_var GetGapManager() override { return {}; }
};

ZEM_REGISTER_BOA(ZemEOrvGroupSymbolSet, ZemIOrvSymbolSet, CodeExtension, "OrvGroup");
