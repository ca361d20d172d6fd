#include "ZemIOrvVersion.h"
#include "ZemIRekViewPositioningObserver.h"
#include "ZemRegistration.h"
#include "building/Rebuilding.h"
#include "building/ViewContext.h"
#include "support/Views.h"

/// Rebuilds the automatic routes of a view that was moved or scaled. The other routes observe the view themselves.
class ZemEOrvViewPositioningObserver final : public ZemIRekViewPositioningObserver {
public:
    void OnPositioningModified() override
    {
        int version = 0;
        ReadVersionOfView(this, version);
        if (version < ZemIOrvVersion::kAutomaticRoutes) return;
        RebuildRoutesInTurn(this, AutomaticRoutesOf(this));
        // The rebuild has read every path, which the next edit would otherwise read again.
        if (ViewContext* context = ViewContext::Of(this)) context->PrepareAvoided();
    }

    void OnPositioningNotification2() override {}
    void OnPositioningNotification3() override {}
};

ZEM_REGISTER_BOA(ZemEOrvViewPositioningObserver, ZemIRekViewPositioningObserver, DataExtension, "OrvViewRoot");
