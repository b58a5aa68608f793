/*
 * Gives callers one balloon interface over either kind of window, converting plain text to a
 * formatted string on the way.
 */
#include "client/tasks/RvSpeechBalloonOf.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"

void RvSpeechBalloonAdapter::SetText(const char16_t* pcText, bool bPlace)
{
    GFormattedString* pkText = CreateGTMLText(pcText);
    if (!pkText)
        return;
    m_kWindow.SetText(pkText, bPlace);
    // Drops the reference held here, only after the window has been given the string.
    pkText->Release();
}

KvSpeechBalloon* RvSpeechBalloonOf(int32_t iHandle, std::optional<RvSpeechBalloonAdapter>& kAdapter)
{
    KvUI_WindowCtrl* pkWindow = iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr;
    if (!pkWindow)
        return nullptr;
    if (KvSpeechBalloon* pkOwn = dynamic_cast<KvSpeechBalloon*>(pkWindow))
        return pkOwn;
    RvUI_Window_SpeechBalloon* pkBalloon = KvUI_Cast<RvUI_Window_SpeechBalloon>(pkWindow);
    if (!pkBalloon)
        return nullptr;
    // Destroys an adapter made by an earlier call, so the returned pointer lasts only as long as
    // this content of kAdapter.
    kAdapter.emplace(*pkBalloon);
    return &*kAdapter;
}
