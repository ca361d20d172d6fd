/*
 * Makes the catalog picture of a symbol reference by attaching it to the visualisation manager
 * through a temporary viewpoint, building its light rep and rendering that to an image.
 * GetPreviewImage owns the attachment and the clean-up, while Picture does the steps that may fail
 * in between.
 */
#include "ZemRegistration.h"
#include "ZemTamCatalogPreviewAdapter.h"
#include "visualisation/Drawing.h"

/// Pictures a symbol reference as the light display shows it.
class ZemEOrvSymbolRefCatalogPreview final : public ZemTamCatalogPreviewAdapter {
public:
    HRESULT GetPreviewImage(float width, float height, std::unique_ptr<ZemPixelImage>& image) override
    {
        // The caller must hand in an empty pointer; an image already there is refused and left
        // alone.
        ORV_CHECK(!image, E_UNEXPECTED);
        ZemVisManager& manager = ZemVisManager::GetVisManager();
        Zem2DViewpoint viewpoint;
        ORV_CHECK_CALL(manager.AttachTo(ZemPathElement{ZemBaseUnknown_var{this}}, viewpoint,
                                        {ZemITamComponentLightVisu::ClassId(), ZemI2DGeoVisu::ClassId()}),
                       E_UNEXPECTED);

        // The result is kept and not returned at once, so that the viewpoint is detached after a
        // failure too.
        const HRESULT result = Picture(width, height, image);
        if (FAILED(manager.DetachFrom(viewpoint))) ORV_REPORT_FALSE("could not detach vismanager");
        // A failed call never leaves a partial image with the caller.
        if (FAILED(result)) image.reset();
        return result;
    }

private:
    HRESULT Picture(float width, float height, std::unique_ptr<ZemPixelImage>& image)
    {
        const ZemITamComponentLightVisu_var visu = this;
        ORV_CHECK_HANDLE(visu, E_UNEXPECTED);
        const auto rep = std::dynamic_pointer_cast<Zem2DRep>(visu->GiveRep());
        ORV_CHECK_OR(rep, ORV_REPORT_REFUSAL("GiveRep FAILED"), E_FAIL);
        const HRESULT built = BuildPreview(*rep, width, height, image);
        // Success without an image counts as a failure as well.
        ORV_CHECK_OR(SUCCEEDED(built) && image, ORV_REPORT_REFUSAL("BuildPreview FAILED"), E_FAIL);
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemEOrvSymbolRefCatalogPreview, PLMICatalogPreview, CodeExtension, "OrvSymbolReference");
