#include "PLMICatalogIntegration.h"
#include "ZemRegistration.h"

/// Symbol references and port references can be put into catalogs.
class ZemEOrvCompCatalogIntegration final : public PLMICatalogIntegration {};

ZEM_REGISTER_BOA(ZemEOrvCompCatalogIntegration, PLMICatalogIntegration, CodeExtension, "OrvSymbolReference",
                 "OrvPortReference");
