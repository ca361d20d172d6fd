/*
 * Builds the manager on the first call and gives the same address ever after.
 */
#include "ZemOrvModelerParameters.h"

ZemOrvModelerParameters* ZemOrvModelerParameters::GetOrvModelerParameterManager()
{
    static ZemOrvModelerParameters manager;
    return &manager;
}
