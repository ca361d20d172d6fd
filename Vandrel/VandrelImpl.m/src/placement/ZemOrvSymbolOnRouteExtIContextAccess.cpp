#include "ZemIOrvSymbolOnRouteAccess.h"
#include "ZemRegistration.h"
#include "placement/ZemOrvContextAccessAdapter.h"
#include "support/Forwarding.h"
#include "support/OrvAttribute.h"

namespace {
const ZemAttributeName kAngle{"angle"};
const ZemAttributeName kIsFlipped{"isFlipped"};
}

/// The placement of a symbol on a route. In data version 0 its rotation and mirror are attributes of their own, which
/// are no part of the transformation and change without an event.
class ZemOrvSymbolOnRouteExtIContextAccess final : public ZemOrvContextAccessAdapter {
    using Adapter = ZemOrvContextAccessAdapter;

public:
    HRESULT GetRotation(double& radians) override
    {
        const auto read = [&](const OrvAttribute& angle) { return angle.Read(radians); };
        return ByVersion(kAngle, read, [&] { return Adapter::GetRotation(radians); });
    }

    HRESULT SetRotation(double radians) override
    {
        ORV_CHECK(std::isfinite(radians), E_UNEXPECTED);
        const auto write = [&](const OrvAttribute& angle) { return angle.SetReal(radians); };
        return ByVersion(kAngle, write, [&] { return Adapter::SetRotation(radians); });
    }

    HRESULT GetFlip(bool& isFlipped) override
    {
        const auto read = [&](const OrvAttribute& flag) {
            isFlipped = static_cast<std::uint8_t>(flag.GetInteger()) != 0;
            return S_OK;
        };
        return ByVersion(kIsFlipped, read, [&] { return Adapter::GetFlip(isFlipped); });
    }

    /// In version 0 it sets the mirror, and never takes it away.
    HRESULT SetFlip() override
    {
        const auto write = [](const OrvAttribute& flag) { return flag.SetInteger(1); };
        return ByVersion(kIsFlipped, write, [&] { return Adapter::SetFlip(); });
    }

private:
    /// Works on the attribute `name` in version 0, and on the placement in later ones. A negative version does neither.
    template <class OnAttribute, class OnPlacement>
    HRESULT ByVersion(const ZemAttributeName& name, OnAttribute onAttribute, OnPlacement onPlacement)
    {
        const int version = ForwardOr(E_UNEXPECTED, this, &ZemIOrvSymbolOnRouteAccess::GetVersion);
        if (version == E_UNEXPECTED) return E_UNEXPECTED;
        if (version == 0) {
            const OrvAttribute attribute{this, name};
            return attribute ? onAttribute(attribute) : E_UNEXPECTED;
        }
        if (version > 0) ORV_CHECK_CALL(onPlacement(), E_UNEXPECTED);
        return S_OK;
    }
};

ZEM_REGISTER_TIE(ZemOrvSymbolOnRouteExtIContextAccess, ZemIOrvContextAccess, CacheExtension, "OrvSymbolOnRoute");
