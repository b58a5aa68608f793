#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TradeBoardParts.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include <gfc/GLayout.h>
#include <gfc/GProperty.h>

namespace rvui_trade {

using rvui_dialog::Place;

std::string WithThousands(int64_t llValue)
{
    const bool bNegative = llValue < 0;
    uint64_t ullValue = bNegative ? 0 - static_cast<uint64_t>(llValue) : static_cast<uint64_t>(llValue);
    std::string kDigits;
    int n = 0;
    do {
        if (n > 0 && n % 3 == 0)
            kDigits.insert(kDigits.begin(), ',');
        kDigits.insert(kDigits.begin(), static_cast<char>('0' + ullValue % 10));
        ullValue /= 10;
        ++n;
    } while (ullValue != 0);
    return bNegative ? "-" + kDigits : kDigits;
}

std::string GfcUtf8(int32_t iTextId)
{
    const char* pcText = KvUI_GFCManager::GetGFCMessageTextUtf8(iTextId);
    return pcText ? pcText : "";
}

GString GfcText(int32_t iTextId)
{
    const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(iTextId);
    return GString(pcText ? pcText : u"");
}

GString FormatGfc(int32_t iTextId, std::initializer_list<RvCoomon::FormatArg> kArgs, size_t stUnits)
{
    const std::string kFormat = GfcUtf8(iTextId);
    const std::string kText = RvCoomon::FormatDataText(kFormat.c_str(), kArgs, 4 * stUnits);
    return KvUI_Utf8ToBoundedText(kText.c_str(), stUnits);
}

std::string Field(const char* pcField, size_t stBytes)
{
    size_t n = 0;
    while (n < stBytes && pcField[n])
        ++n;
    return std::string(pcField, n);
}

KvUI_LabelCtrl* MakeLabel(const char16_t* pcText, uint32_t uiFlags, uint16_t usFont)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(pcText ? pcText : u"", uiFlags);
    rvui_dialog::SetThemeStyle(pkLabel, GFC_Control_StandardLabel_Style);
    if (usFont)
        rvui_dialog::SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default, usFont);
    return pkLabel;
}

void AddCloseTitleRow(KvUI_WindowCtrl* pkWindow, int32_t iHandle, int iSpaceBelow)
{
    GBoxLayout* pkMain = pkWindow->GetMainLayout();
    if (!pkMain)
        return;
    const int w = pkWindow->GetWidth();
    pkWindow->AddDividerRow(pkMain);
    pkMain->AddSpacer(2, 2);
    GHBoxLayout* pkTitleRow = new GHBoxLayout(0, 2);
    if (GLayoutItem* pkItem = pkMain->AddLayout(pkTitleRow, 0))
        pkItem->SetFixedHeight(12);
    pkTitleRow->AddSpacer(w - 15, w - 15);
    pkWindow->AddCloseButtonToLayout(pkTitleRow, GCD(iHandle, GCD::KIND_WINDOW_PART, GCD::SUB_CLOSE));
    pkTitleRow->Release();
    pkMain->AddSpacer(3, 3);
    if (iSpaceBelow > 0)
        pkMain->AddSpacer(iSpaceBelow, iSpaceBelow);
    pkWindow->AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);
}

KvUI_LabelCtrl* BuildTitleBand(KvUI_WindowCtrl* pkWindow, int32_t iHandle, int iBandHeight, int32_t iTitleText)
{
    const int w = pkWindow->GetWidth();
    if (GBitmap* pkIcon = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_MINIMIZED)) {
        pkWindow->SetMinimizeIcon(pkIcon);
        pkIcon->Release();
    }
    // The frame pictures lie over the title bar's close button: they take no pointer.
    pkWindow->SetFrameImages(0);
    for (int i = 0; i < 3; ++i)
        if (GImageCtrl* pkPiece = pkWindow->GetFramePiece(i))
            pkPiece->SetCtrlFlags(pkPiece->GetFlagWord1() | GFC_CF_HITTEST_NOHIT, pkPiece->GetFlagWord2());
    AddCloseTitleRow(pkWindow, iHandle, iBandHeight);
    Place(pkWindow, rvui_dialog::MakePaletteImage(IMAGE_TITLE_BAND, 16), "TitleBand", 0, 18, w, iBandHeight);
    pkWindow->AddTitleIcon(11, 30, iHandle, false);
    const GString kTitle = GfcText(iTitleText);
    return Place(pkWindow, MakeLabel(kTitle.GetBuffer(), 7, GFC_Control_Theme_KvUI_Theme_Font_16ptShadow), "Title", 56,
                 30, w - 56, 32);
}

KvUI_ButtonCtrl* MakeBarButton(int32_t iHandle, int32_t iSubId, int32_t iIndex, const GString& kCaption,
                               const char* pcName)
{
    const int iWidth = 7 * CountDisplayColumns(kCaption.GetBuffer()) + 14;
    KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(iWidth, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
    rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
    rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
    pkButton->SetText(kCaption.GetBuffer());
    pkButton->SetName(pcName);
    pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, iSubId, iIndex));
    pkButton->SetPlacement(kGPlaceKeepZOrder, 0, 0, iWidth, 17);
    return pkButton;
}

GImageCtrl* PlaceBottomBar(KvUI_WindowCtrl* pkWindow)
{
    return Place(pkWindow, rvui_dialog::MakePaletteImage(IMAGE_BOTTOM_BAR, 16), "ButtonBar", 0,
                 pkWindow->GetHeight() - rvui_dialog::BAR_HEIGHT, pkWindow->GetWidth(), rvui_dialog::BAR_HEIGHT);
}

void SetPicture(GImageCtrl* pkImage, int32_t iImageId)
{
    if (!pkImage)
        return;
    GBitmap* pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(iImageId);
    pkImage->SetBitmap(pkBitmap);
    if (pkBitmap)
        pkBitmap->Release();
}

} // namespace rvui_trade
