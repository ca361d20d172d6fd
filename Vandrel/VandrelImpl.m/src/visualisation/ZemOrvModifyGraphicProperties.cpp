/*
 * Gives this notification a meta class based on that of ZemModify, created on first use.
 */
#include "ZemOrvModifyGraphicProperties.h"

ZemMetaClass* ZemOrvModifyGraphicProperties::MetaObject()
{
    static ZemMetaClass* const metaClass = fct_RetrieveMetaObject(
        ClassName(), ENUMTypeOfClass::Implementation, ZemModify::MetaObject(), {"ZemNull"}, ZEM_LIBRARY_NAME);
    return metaClass;
}
