/*
 * Makes components that carry nothing but their type, and has the universal link factory turn an
 * object, a path or both into a descriptor.
 */
#include "ZemHostProduct.h"

#include "ZemOmbUniversalLinks.h"

namespace {

class ProductComponent final : public ZemIPLMComponent {
public:
    explicit ProductComponent(ZemPLMType type) : _type{std::move(type)} {}

    HRESULT GetType(const ZemPLMType*& type) override
    {
        // Points into the component itself, so it is valid only as long as the component lives.
        type = &_type;
        return S_OK;
    }

private:
    ZemPLMType _type;
};

} // namespace

ZemIPLMComponent_var ZemHost::CreateProductComponent(ZemPLMType type)
{
    return ZemMake<ProductComponent>(std::move(type));
}

PLMIOmbVirtualObjectDescriptor_var ZemHost::Designate(const ZemBaseUnknown_var& object,
                                                      const ZemListPtrZemIPLMComponent& path)
{
    ZemBaseUnknown_var link;
    ZemOmbUniversalLinkFactory::Create(path, nullptr, object, link);
    return link;
}
