#include "ZemIOrvPortModelerParameters.h"
#include "ZemOrvChecks.h"
#include "ZemRegistration.h"

/// Holds the sizes of port markers, for all documents.
class ZemEOrvPortModelerParameters final : public ZemIOrvPortModelerParameters {
public:
    HRESULT SetViewSize(const float& size) override { return CopySize(size, _viewSize); }
    HRESULT GetViewSize(float& size) override { return CopySize(_viewSize, size); }
    HRESULT SetSymbolSize(const float& size) override { return CopySize(size, _symbolSize); }
    HRESULT GetSymbolSize(float& size) override { return CopySize(_symbolSize, size); }

    bool GetUseViewSize() override { return _useViewSize; }
    HRESULT SetUseViewSize(const bool& useViewSize) override
    {
        _useViewSize = useViewSize;
        return S_OK;
    }

private:
    static constexpr float kDefaultSize = 3;

    static HRESULT CopySize(float size, float& destination)
    {
        ORV_CHECK(size > 0, E_UNEXPECTED);
        destination = size;
        return S_OK;
    }

    float _viewSize = kDefaultSize;
    float _symbolSize = kDefaultSize;
    bool _useViewSize = true;
};

ZEM_REGISTER_BOA(ZemEOrvPortModelerParameters, ZemIOrvPortModelerParameters, DataExtension, "ZemOrvModelerParameters");
