#pragma once
// The pieces the announcement, notice and timer windows share: labels in a theme font with their text and
// shadow colours, alpha written into a colour's top byte, moves and sizes that keep the other half of the
// placement, the control flags that let presses through, and the animation manager's registration.

#include "Graphics/GraphicsLib/Gfc/src/WindowRestoreParam.h"

#include <gfc/GCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GString.h>

#include <cstddef>
#include <cstdint>

class AnimatedValue;
class KvUI_AnimationClient;

namespace rvui_announce {

// Texts of the announcement windows are cut at this many UTF-16 units.
constexpr size_t TEXT_UNITS = 6143;

// The colour's low 24 bits under the alpha (kept to 0..255).
uint32_t WithAlpha(uint32_t uiRgb, int iAlpha);
// An empty label with the flags, the theme font (0: the style's), the text colour and the shadow colour.
GLabelCtrl* MakeLabel(uint32_t uiLabelFlags, uint16_t usThemeFont, uint32_t uiTextColor, uint32_t uiShadowColor);
void SetTextColor(GLabelCtrl* pkLabel, uint32_t uiArgb);
uint32_t GetTextColor(const GLabelCtrl* pkLabel);
void SetShadowColor(GLabelCtrl* pkLabel, uint32_t uiArgb);
uint32_t GetShadowColor(const GLabelCtrl* pkLabel);
// UTF-8 cut at the units.
GString ToText(const char* pcText, size_t uiUnits);
// Presses fall through the control (bit 0x4000 cleared, 0x3000 set).
void PassPresses(GCtrl* pkControl);
void MoveKeepSize(GCtrl* pkControl, int iX, int iY);
void SizeKeepPosition(GCtrl* pkControl, int iWidth, int iHeight);
void ShowControl(GCtrl* pkControl, bool bShow);
// True when the client is registered with the animation manager after the call.
bool StartAnimating(KvUI_AnimationClient* pkClient);
void StopAnimating(KvUI_AnimationClient* pkClient);
// A close request's argument kept by value (its sound byte) for the end of the fade, so that it cannot dangle;
// ucHas tells whether there was one.
void KeepCloseArgument(const WindowStateParam* pkParam, WindowStateParam& kKept, uint8_t& ucHas);
// The runs of a text shown fSeconds in all: kDisplay from 0 to 100 while it stands, the last fFade seconds left out,
// and kAlpha from 0 to 255 over fFade seconds to fade it in.
void SetupShownText(AnimatedValue& kDisplay, AnimatedValue& kAlpha, float fSeconds, float fFade);

} // namespace rvui_announce
