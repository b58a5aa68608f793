#pragma once
// What the party board's windows share: the frame of the title row (divider, minimise and close buttons), the top
// picture with the title icon and the title label, and the panel that holds a combo box or an edit.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <gfc/GImageCtrl.h>

#include <cstdint>

class KvUI_LabelCtrl;

namespace rvui_party {

constexpr int32_t IMAGE_MINIMIZED = 61050;
constexpr int32_t IMAGE_TOP = 62024;
constexpr int TOP_Y = 19;
constexpr int TOP_HEIGHT = 83;
constexpr uint32_t PANEL_COLOR = 0x66000000u;

// The minimised icon, the title row with its buttons, the top picture (0, 19) across the window, 83 high, with the
// title icon and the title label of the text id in it. The label.
KvUI_LabelCtrl* BuildFrame(KvUI_WindowCtrl* pkWindow, int32_t iTitleTextId, bool bMinimize);
// A panel without picture over a translucent black background.
GImageCtrl* AddPanel(GCtrl* pkParent, const char* pcName, int iX, int iY, int iWidth, int iHeight);

} // namespace rvui_party
