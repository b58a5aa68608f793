/*
 * Puts an offer's text and board kind on the controls of the receive windows, treating a null text
 * as empty and skipping a null label.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_RecieveRecords.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"

#include <gfc/GImageCtrl.h>

namespace rvui_recieve {

void ShowText(KvUI_LabelCtrl* pkLabel, const char* pcUtf8)
{
    if (pkLabel)
        pkLabel->SetText(KvUI_Utf8ToBoundedText(pcUtf8 ? pcUtf8 : "", 769).GetBuffer());
}

void ShowKind(GImageCtrl* pkImage, KvUI_LabelCtrl* pkLabel, int32_t iKind, bool bNoneClears)
{
    // With bNoneClears false, kind -1 goes on to the range test below and changes nothing.
    if (iKind == -1 && bNoneClears) {
        rvui_dialog::SetPaletteImageOrNone(pkImage, 0);
        if (pkLabel)
            pkLabel->SetText(u"");
        return;
    }
    // Guards the two table lookups: kind 3 shows image 62274 with text 19104, while kind 6 would
    // read past both arrays.
    if (iKind < 0 || iKind >= KINDS)
        return;
    rvui_dialog::SetPaletteImageOrNone(pkImage, KIND_IMAGES[iKind]);
    if (pkLabel) {
        const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(KIND_TEXTS[iKind]);
        pkLabel->SetText(pcText ? pcText : u"");
    }
}

} // namespace rvui_recieve
