#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_RecieveRecords.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"

#include <gfc/GImageCtrl.h>

namespace rvui_recieve {

GImageCtrl* PlacePicture(GCtrl* pkParent, int32_t iImageId, const char* pcName, int iX, int iY)
{
    GImageCtrl* pkImage = rvui_dialog::MakePaletteImage(iImageId, 0);
    const GSize kSize = rvui_expert::BitmapSize(pkImage, GSize{0, 0});
    return rvui_dialog::Place(pkParent, pkImage, pcName, iX, iY, kSize.width, kSize.height);
}

void ShowPicture(GImageCtrl* pkImage, int32_t iImageId)
{
    if (!pkImage)
        return;
    GBitmap* pkBitmap = iImageId > 0 ? KvUI_GFCManager::GetImageFromPaletteById(iImageId) : nullptr;
    pkImage->SetBitmap(pkBitmap);
    if (pkBitmap)
        pkBitmap->Release();
}

void ShowText(KvUI_LabelCtrl* pkLabel, const char* pcUtf8)
{
    if (pkLabel)
        pkLabel->SetText(KvUI_Utf8ToBoundedText(pcUtf8 ? pcUtf8 : "", 769).GetBuffer());
}

void ShowKind(GImageCtrl* pkImage, KvUI_LabelCtrl* pkLabel, int32_t iKind, bool bNoneClears)
{
    if (iKind == -1 && bNoneClears) {
        ShowPicture(pkImage, 0);
        if (pkLabel)
            pkLabel->SetText(u"");
        return;
    }
    if (iKind < 0 || iKind >= KINDS)
        return;
    ShowPicture(pkImage, KIND_IMAGES[iKind]);
    if (pkLabel) {
        const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(KIND_TEXTS[iKind]);
        pkLabel->SetText(pcText ? pcText : u"");
    }
}

} // namespace rvui_recieve
