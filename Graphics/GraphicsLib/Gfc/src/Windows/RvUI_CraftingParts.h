#pragma once
// What the crafting windows share besides their material lines: the pulsing highlight cursor (an orange frame
// whose green swings between two values and back once a second, driven from the window's animation step) and
// the tints of their pictures. A window registers its animation client with rvui_announce::StartAnimating in
// BuildContents and removes it with rvui_announce::StopAnimating in its destructor.

#include "Graphics/GraphicsLib/Gfc/src/Windows/AnimatedValue.h"

#include <cstdint>

class GCtrl;
class GImageCtrl;

namespace rvui_crafting {

constexpr float PULSE_FROM = 102.0f;
constexpr float PULSE_TO = 168.0f;
constexpr float PULSE_PERIOD = 0.5f;
constexpr int32_t IMAGE_CURSOR = 62447;
constexpr uint32_t CURSOR_COLOR = 0xFFFF6600u;

// The range and period, at its start and not running.
void SetupPulse(AnimatedValue& kPulse, float fFrom = PULSE_FROM, float fTo = PULSE_TO, float fPeriod = PULSE_PERIOD);
// From its start at fNow: elapsed 0, speed 1.0, looping, bouncing, running.
void RestartPulse(AnimatedValue& kPulse, float fNow);
// The cursor's animation step: a pulse that is not running restarts at fNow; the pulse moves on to fNow; a
// visible cursor is tinted red 255, green the pulse's value (whole part), blue 0. A hidden cursor keeps its
// colour while the pulse runs on.
void PulseCursor(AnimatedValue& kPulse, GCtrl* pkCursor, float fNow);
// 0xAARRGGBB from the four components, each kept to 0..255 (fractions dropped).
uint32_t Argb(float fRed, float fGreen, float fBlue, float fAlpha);
// The colour an image control draws its bitmap with (GFC_Control_Image_Color_Bitmap_Default); null does nothing.
void TintImage(GCtrl* pkImage, uint32_t uiArgb);
// The highlight cursor: image 62447 tinted orange over what lies below it (combine (22, 0), factor (8, 8)),
// letting presses through, at (0, 0) at its bitmap's size, added to the parent (which holds it) and hidden.
GImageCtrl* MakeHighlightCursor(GCtrl* pkParent, const char* pcName);

} // namespace rvui_crafting
