// The content renderers' bases.

#include <gfc/GCtrlTextRenderer.h>

#include "platform/gfc/KitTables.h"

GFC_IMPLEMENT_TYPE(GCtrlTextRenderer)
GFC_IMPLEMENT_TYPE(GCtrlObjectRenderer)

bool GCtrlTextRenderer::GetContentSize(GSize&, GCtrl*, int)
{
    return false;
}

bool GCtrlTextRenderer::PaintContent(GDrawContext&, GCtrl*, const GRect&, const GDrawPass&)
{
    return false;
}

bool GCtrlObjectRenderer::GetContentSize(GSize&, GCtrl*, int)
{
    return false;
}

bool GCtrlObjectRenderer::PaintContent(GDrawContext&, GCtrl*, const GRect&, const GDrawPass&)
{
    return false;
}
