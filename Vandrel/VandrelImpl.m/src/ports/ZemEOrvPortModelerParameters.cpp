#include "ZemIOrvPortModelerParameters.h"
#include "ZemOrvChecks.h"
#include "ZemRegistration.h"

#include <cmath>

/// Holds the sizes of port markers, for all documents.
class ZemEOrvPortModelerParameters final : public ZemIOrvPortModelerParameters {
public:
    HRESULT SetViewSize(const float& size) override { return Store(size, _viewSize); }
    HRESULT GetViewSize(float& size) override { return Copy(_viewSize, size); }
    HRESULT SetSymbolSize(const float& size) override { return Store(size, _symbolSize); }
    HRESULT GetSymbolSize(float& size) override { return Copy(_symbolSize, size); }

    bool GetUseViewSize() override { return _useViewSize; }
    HRESULT SetUseViewSize(const bool& useViewSize) override
    {
        _useViewSize = useViewSize;
        return S_OK;
    }

private:
    static constexpr float kDefaultSize = 3;

    static HRESULT Store(float size, float& setting)
    {
        ORV_CHECK(size > 0 && std::isfinite(size), E_UNEXPECTED);
        return Copy(size, setting);
    }

    static HRESULT Copy(float size, float& destination)
    {
        destination = size;
        return S_OK;
    }

    float _viewSize = kDefaultSize;
    float _symbolSize = kDefaultSize;
    bool _useViewSize = true;
};

ZEM_REGISTER_BOA(ZemEOrvPortModelerParameters, ZemIOrvPortModelerParameters, DataExtension, "ZemOrvModelerParameters");
