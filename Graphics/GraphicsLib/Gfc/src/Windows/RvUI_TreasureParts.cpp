/*
 * Supplies building blocks for windows with a picture-strip button, a countdown-style time text
 * and a two-button bar. The Place functions create the controls inside a given window, and the
 * remaining ones update them afterwards. For the strip button, a window passes its message id to
 * StripCellOf and hands a non-negative result to MoveStrip. For the bar, CaptionWidth gives the
 * width a new caption needs and ResizeInBar applies it.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TreasureParts.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"

#include <gfc/GLayout.h>

#include <cstdio>

namespace rvui_treasure {

namespace {

constexpr uint32_t STRIP_BUTTON_COLORS[3] = {0x8059C1AFu, 0x3359C1AFu, 0x6300253Cu};
constexpr uint32_t TIMER_TEXT_COLOR = 0xFF4AA0D1u;
constexpr int32_t TIMER_TEXT_FONT = 5;

} // namespace

KvUI_ImgButtonCtrl* PlaceStripButton(GCtrl* pkWindow, const char* pcName, int iX, int iY, int32_t iButton,
                                     int32_t iTextId)
{
    KvUI_ImgButtonCtrl* pkButton = new KvUI_ImgButtonCtrl(pkWindow, 88, 28, true, true, STRIP_BUTTON_COLORS[0],
                                                          STRIP_BUTTON_COLORS[1], STRIP_BUTTON_COLORS[2]);
    pkButton->SetMessageParams(iButton, -1);
    // If the palette has no such image the button is still created and placed, with its colours
    // and caption but no picture.
    if (KvUI_Held<GBitmap> pkStrip = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_STRIP)) {
        pkButton->SetImageWithOffset(pkStrip, 0, 0);
    }
    pkButton->SetCaptionProperty(GFC_Control_Theme_KvUI_Theme_Font_14pt);
    pkButton->SetTextUtf8(KvUI_GFCManager::GetGFCMessageTextUtf8(iTextId), 15);
    return rvui_dialog::Place(pkWindow, pkButton, pcName, iX, iY, 88, 28);
}

// Cell 2, for instance, moves the picture to y -56, so its third 28-pixel band shows in the
// button. The cell is not range-checked, so a -1 from StripCellOf has to be filtered out by the
// caller.
void MoveStrip(KvUI_ImgButtonCtrl* pkButton, int iCell)
{
    // The picture moves, the strip's place stays: the button moves the picture to the same cell after the window
    // has seen its message, from that place.
    if (pkButton)
        pkButton->SetImageOrigin(GPoint{0, -STRIP_CELL * iCell});
}

int StripCellOf(uint16_t usMessageId)
{
    if (usMessageId == KVUI_MID_IMGBTN_LEAVE)
        return 0;
    // Letting go shows the same cell as entering, not the normal one. The disabled cell 3 has no
    // message here; a window selects it by calling MoveStrip itself.
    if (usMessageId == KVUI_MID_IMGBTN_ENTER || usMessageId == KVUI_MID_IMGBTN_UP)
        return 1;
    if (usMessageId == KVUI_MID_IMGBTN_DOWN)
        return 2;
    return -1;
}

// Returns the text control, not the bar, because that is what ShowTime needs. The bar takes the
// window's width at the time of the call, so the window must have its size before this runs.
KvUI_BitmapFontCtrl* PlaceTimer(GCtrl* pkWindow, int iY, int iTextX)
{
    GImageCtrl* pkBar = rvui_dialog::Place(pkWindow, rvui_dialog::MakePaletteImage(IMAGE_BAR, 16), "TimerBar", 0, iY,
                                           pkWindow->GetWidth(), 15);
    KvUI_BitmapFontCtrl* pkTimer = new KvUI_BitmapFontCtrl(TIMER_TEXT_FONT, -1, -1);
    pkTimer->SetText(u"00:00");
    pkTimer->SetColor(TIMER_TEXT_COLOR);
    return rvui_dialog::Place(pkBar, pkTimer, "Time", iTextX, 2, 45, 12);
}

void ShowTime(KvUI_BitmapFontCtrl* pkTimer, int32_t iMinutes, int32_t iSeconds)
{
    if (!pkTimer)
        return;
    // Two 32-bit numbers take at most 11 characters apiece with their sign; with the colon and the
    // NUL that makes 24, so 32 bytes suffice.
    char acTime[32];
    // Two digits are a minimum, not a limit: 5 and 7 give "05:07", while 125 minutes give
    // "125:00". Seconds of 60 or more are not carried into the minutes.
    std::snprintf(acTime, sizeof(acTime), "%02d:%02d", iMinutes, iSeconds);
    pkTimer->SetText(GString::FromUtf8(acTime).GetBuffer());
}

int CaptionWidth(int32_t iTextId)
{
    const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(iTextId);
    // The two extra columns are the caption's margin. Eight display columns give (8 + 2) * 7 = 70
    // pixels, and a missing text gives 14.
    return (CountDisplayColumns(pcText ? pcText : u"") + 2) * 7;
}

// The window needs its final width beforehand, since the bar copies it. Whatever apkButtons held
// before is replaced by the new buttons.
GImageCtrl* PlaceButtonBar(GCtrl* pkWindow, int iY, const int32_t (&aiTextIds)[2], const int (&aiWidths)[2],
                           GRef<KvUI_ButtonCtrl> (&apkButtons)[2])
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(pkWindow);
    GImageCtrl* pkBar = rvui_dialog::Place(pkWindow, rvui_dialog::MakePaletteImage(IMAGE_BAR, 16), "ButtonBar", 0, iY,
                                           pkWindow->GetWidth(), 19);
    KvUI_Held<GHBoxLayout> pkRow = new GHBoxLayout(51, 0);
    rvui_dialog::Spacer(pkRow, 3);
    const char* apcNames[2] = {"Button0", "Button1"};
    for (int i = 0; i < 2; ++i) {
        const int iWidth = aiWidths[i] > 0 ? aiWidths[i] : CaptionWidth(aiTextIds[i]);
        KvUI_Held<KvUI_ButtonCtrl> pkButton =
            new KvUI_ButtonCtrl(iWidth, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
        rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
        rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
        pkButton->SetText(KvUI_GFCManager::GetGFCMessageText(aiTextIds[i]));
        // The two buttons differ just in the last word of their address, the index 0 or 1, which
        // is how the window tells them apart.
        pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, i));
        pkButton->SetName(apcNames[i]);
        apkButtons[i] = pkButton;
        AddCtrlToLayout(pkRow, pkButton, iWidth, 17, 0, -1);
        // A single stretch between the buttons pushes the first to the left end and the second to
        // the right, with the 3-pixel spacers keeping them off the edges.
        if (i == 0)
            rvui_dialog::Stretch(pkRow);
    }
    rvui_dialog::Spacer(pkRow, 3);
    pkBar->SetLayout(pkRow);
    return pkBar;
}

void ResizeInBar(GImageCtrl* pkBar, GCtrl* pkButton, int iWidth)
{
    GLayout* pkRow = pkBar ? pkBar->GetLayout() : nullptr;
    if (!pkRow)
        return;
    // The width is changed on the button's layout item, since the layout was given a fixed width
    // when the button was added.
    for (int i = 0; i < pkRow->GetItemCount(); ++i)
        if (GLayoutItem* pkItem = pkRow->GetItem(i))
            if (pkItem->GetControl() == pkButton)
                pkItem->SetFixedWidth(iWidth);
    // The new width takes effect on screen through this pass, which also repositions the
    // neighbouring items.
    pkBar->LayoutChildren();
}

} // namespace rvui_treasure
