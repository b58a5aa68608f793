#pragma once
// The object the markup attaches to the characters of a link: the link's target text, or the id of a theme
// item the link names. Nothing reads it back; it marks the characters for the control that shows them.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GObject.h>
#include <gfc/GString.h>

class GTMLLinkObject : public GObject
{
public:
    KVUI_DECLARE_CLASS(GTMLLinkObject)
    GTMLLinkObject() = default;
    GTMLLinkObject(const GTMLLinkObject& kOther) = default;

    GString m_kText; // empty when the link names a theme id
    uint16_t m_usId = 0;
};
