/*
 * Remembers the newest viewer in one file-wide pointer, which only that viewer's destructor
 * clears.
 */
#include "ZemViewer.h"

namespace {
ZemViewer* currentViewer = nullptr;
}

ZemViewer::ZemViewer()
{
    currentViewer = this;
}

ZemViewer::~ZemViewer()
{
    if (currentViewer == this) currentViewer = nullptr;
}

ZemViewer* ZemViewer::GetCurrentViewer()
{
    return currentViewer;
}
