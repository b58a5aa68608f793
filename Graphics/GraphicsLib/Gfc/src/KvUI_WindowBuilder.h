#pragma once
// A window's BuildContents written as its placement list: one row per control (kind, name, rectangle, image
// id, text id, font, flags, address, parent row), built in order into the window.
//
//     static const KvUI_BuildRow s_akRows[] = {
//         {KvUI_BuildKind::PICTURE, "TitleBar", 0, 1, 320, 18, 62019},
//         {KvUI_BuildKind::LABEL, "Pair", 10, 25, 310, 39, -1, 76100, "KvUI_Theme_Font_16pt", 0x17},
//         {KvUI_BuildKind::BUTTON, "Ok", 120, 200, 59, 17, -1, 1001, nullptr, 0, 1},
//     };
//     KvUI_WindowBuilder::Build(*this, s_akRows);
//
// Rectangles are in the parent's client area; a picture of 0 x 0 takes its bitmap's size. Texts are GFC
// message ids; fonts name a theme font (the kind's own font when null). A row whose parent is not an earlier
// row is not built and logged.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <cstddef>
#include <cstdint>
#include <vector>

enum class KvUI_BuildKind : uint8_t
{
    PANEL,   // a plain control that holds others
    PICTURE, // KvUI_ImageCtrl of a palette image; flags: the image flags
    LABEL,   // KvUI_LabelCtrl; flags: the label option
    BUTTON,  // KvUI_ButtonCtrl with the text as its caption
    EDIT,    // KvUI_EditCtrl; flags: its first flag word
};

struct KvUI_BuildRow
{
    KvUI_BuildKind eKind;
    const char* pcName = nullptr;
    int32_t iX = 0;
    int32_t iY = 0;
    int32_t iWidth = 0;
    int32_t iHeight = 0;
    int32_t iImageId = -1;
    int32_t iTextId = -1;
    const char* pcFont = nullptr; // "KvUI_Theme_Font_16pt"
    uint32_t uiFlags = 0;
    int32_t iSubId = -1;  // 0 or more: the control's address (this window, the kind's GCD kind, the sub id)
    int32_t iParent = -1; // the row whose control holds this one; -1: the window
};

class KvUI_WindowBuilder
{
public:
    // The controls of the rows in row order (null for a row not built); the window and the panels hold them.
    static std::vector<GCtrl*> Build(KvUI_WindowCtrl& kWindow, const KvUI_BuildRow* pkRows, size_t stCount);
    template <size_t N> static std::vector<GCtrl*> Build(KvUI_WindowCtrl& kWindow, const KvUI_BuildRow (&akRows)[N])
    {
        return Build(kWindow, akRows, N);
    }
};
