// The title bar control.

#include <gfc/GTitleBarCtrl.h>

#include "platform/gfc/KitTables.h"

// Holds a title bar's text, flags and image; the image is a counted reference that the copy
// constructor takes and the destructor drops, both through SetImage.
GFC_IMPLEMENT_TYPE(GTitleBarCtrl)

GTitleBarCtrl::GTitleBarCtrl(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2, uint16_t styleId,
                             uint32_t titleFlags)
    : GCtrl(placement, rect, flags, flags2, styleId), m_uiTitleFlags(titleFlags)
{
}

GTitleBarCtrl::GTitleBarCtrl(const GTitleBarCtrl& other)
    : GCtrl(other), m_uiTitleFlags(other.m_uiTitleFlags), m_kText(other.m_kText)
{
    SetImage(other.m_pkImage);
}

GTitleBarCtrl::~GTitleBarCtrl()
{
    SetImage(nullptr);
}

void GTitleBarCtrl::SetImage(GBitmap* image)
{
    // The new reference is taken before the old one is dropped, so setting the same bitmap again
    // cannot free it midway.
    if (image)
        image->AddRef();
    if (m_pkImage)
        m_pkImage->Release();
    m_pkImage = image;
    MarkLayoutDirty();
    Invalidate();
}

bool GTitleBarCtrl::GetDumpText(GString& out) const
{
    out = m_kText;
    return true;
}

uint16_t GTitleBarCtrl::GetDefaultStyleId() const
{
    return GPropertyId::FindByName("GFC_Control_DefaultTitleBar_Style");
}
