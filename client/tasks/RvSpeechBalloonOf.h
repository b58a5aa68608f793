#pragma once
// The speech balloon (window 200) as the event tasks drive it through the cut-scenes' balloon interface: the
// window's own operations (anchor, dim, mode and the text laid out as rich text) behind that interface, or the
// window itself where it implements it.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SpeechBalloon.h"
#include "client/graphics/KvCutSceneWindows.h"

#include <cstdint>
#include <optional>

class RvSpeechBalloonAdapter : public KvSpeechBalloon
{
public:
    explicit RvSpeechBalloonAdapter(RvUI_Window_SpeechBalloon& kWindow) : m_kWindow(kWindow) {}

    void SetAnchor(int32_t iX, int32_t iY, bool bPlace) override { m_kWindow.SetAnchor(iX, iY, bPlace); }
    void SetDim(bool bDim) override { m_kWindow.SetDim(bDim); }
    void SetMode(int32_t iMode) override { m_kWindow.SetMode(iMode); }
    void SetText(const char16_t* pcText, bool bPlace) override;

private:
    RvUI_Window_SpeechBalloon& m_kWindow;
};

// The balloon of the window handle: the window when it implements the interface, else the adapter made in kAdapter
// over it; null when the handle names no speech balloon.
KvSpeechBalloon* RvSpeechBalloonOf(int32_t iHandle, std::optional<RvSpeechBalloonAdapter>& kAdapter);
