/*
 * Builds a small timer panel and later changes its picture, time text and button face.
 * BuildContents creates the three controls and keeps references to them, which the setters and the
 * message handler work through. Both time formats end in SetTimeText, which applies the colour and
 * the text. HandleMessage lets the button's face follow the mouse, and IsDragPoint keeps a press
 * on the button from moving the window.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TimeAttack.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <cstdio>

KVUI_IMPLEMENT_CLASS(RvUI_Window_TimeAttack, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_TimeAttack);

RvUI_Window_TimeAttack::RvUI_Window_TimeAttack() : KvUI_WindowCtrl()
{
    SetName("TimeAttack");
    SetBackgroundType(5, true);
    SetBackgroundColor(0x00000000u);
}

RvUI_Window_TimeAttack::RvUI_Window_TimeAttack(const RvUI_Window_TimeAttack& kOther)
    : KvUI_WindowCtrl(kOther), background(kOther.background), timeLabel(kOther.timeLabel), button(kOther.button)
{
}

RvUI_Window_TimeAttack::~RvUI_Window_TimeAttack()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_TimeAttack::BuildContents(int iArgument)
{
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    GImageCtrl* pkPanel = rvui_dialog::MakePaletteImage(IMAGE_PANEL, 0);
    int iPanelWidth = WIDTH;
    int iPanelHeight = HEIGHT;
    // The window's size stands in when the picture has no bitmap, so the image still gets a valid
    // area.
    if (GBitmap* pkBitmap = pkPanel->GetBitmap()) {
        iPanelWidth = pkBitmap->GetWidth();
        iPanelHeight = pkBitmap->GetHeight();
    }
    rvui_announce::PassPresses(pkPanel);
    background = rvui_dialog::Place(this, pkPanel, "Panel", 0, 0, iPanelWidth, iPanelHeight);

    timeLabel = rvui_dialog::Place(this, new KvUI_BitmapFontCtrl(BITMAP_FONT, -1, -1), "Time", 48, 17, 96, 18);

    KvUI_Held<KvUI_ImgButtonCtrl> pkButton =
        new KvUI_ImgButtonCtrl(this, 22, 22, true, false, 0x6300253Cu, 0x3359C1AFu, 0x8059C1AFu);
    // Image flags 0: the picture is drawn at its size from the origin (its three faces lie one below the other),
    // not stretched over the button.
    pkButton->SetImageFlags(0);
    if (KvUI_Held<GBitmap> pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_BUTTON)) {
        pkButton->SetBitmap(pkBitmap);
    }
    pkButton->SetMessageParams(0, -1);
    pkButton->Resize(6, 13, 22, 22, kGPlaceKeepZOrder);
    pkButton->SetName("Button");
    AddChild(pkButton);
    button = pkButton;
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_TimeAttack::HandleMessage(const GMessage& kMessage)
{
    // Each face is as high as the button, 22 pixels. Moving the picture's origin up by 0, 22 or 44
    // brings the first, second or third face into view. A release returns to the face shown on
    // entry, and the base gets the message in every case.
    if (button) {
        if (kMessage.id == KVUI_MID_IMGBTN_LEAVE)
            button->SetImageOrigin(GPoint{0, 0});
        else if (kMessage.id == KVUI_MID_IMGBTN_ENTER || kMessage.id == KVUI_MID_IMGBTN_UP)
            button->SetImageOrigin(GPoint{0, -22});
        else if (kMessage.id == KVUI_MID_IMGBTN_DOWN)
            button->SetImageOrigin(GPoint{0, -44});
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

bool RvUI_Window_TimeAttack::IsDragPoint(int iX, int iY) const
{
    // All four edges count as part of the button. Once the button is hidden, as in state 3, its
    // area drags the window like the rest of the panel.
    if (button && button->IsVisible()) {
        const GRect& kButton = button->GetRect();
        if (iX >= kButton.left && iX <= kButton.right && iY >= kButton.top && iY <= kButton.bottom)
            return false;
    }
    return KvUI_WindowCtrl::IsDragPoint(iX, iY);
}

void RvUI_Window_TimeAttack::SetPanelState(int32_t iState)
{
    // Comes before the range test, so a state outside 0 to 3 still shows the button but leaves the
    // picture as it was.
    rvui_announce::ShowControl(button, true);
    if (iState < 0 || iState > 3 || !background)
        return;
    // State 2, for example, loads picture 62394.
    KvUI_Held<GBitmap> pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_PANEL + iState);
    background->SetBitmap(pkBitmap);
    if (iState == 3)
        rvui_announce::ShowControl(button, false);
}

void RvUI_Window_TimeAttack::SetTimeText(const char* pcText, int32_t iColorKind)
{
    if (!timeLabel)
        return;
    if (iColorKind >= 0 && iColorKind <= 2)
        timeLabel->SetColor(COLORS[iColorKind]);
    timeLabel->SetText(rvui_announce::ToText(pcText, 64).GetBuffer());
}

void RvUI_Window_TimeAttack::SetTimeHMS(int32_t iSeconds, int32_t iColorKind)
{
    char acText[48];
    // 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds: "01:02:05".
    snprintf(acText, sizeof(acText), "%02d:%02d:%02d", iSeconds / 3600, (iSeconds % 3600) / 60, iSeconds % 60);
    SetTimeText(acText, iColorKind);
}

void RvUI_Window_TimeAttack::SetTimeMSC(int32_t iSeconds, int32_t iFraction, int32_t iColorKind)
{
    char acText[48];
    // Minutes do not roll over into hours: 3725 seconds start with "62:05". A fraction of 678
    // becomes 67, the last digit being cut, not rounded.
    snprintf(acText, sizeof(acText), "%02d:%02d:%02d", iSeconds / 60, iSeconds % 60, iFraction / 10);
    SetTimeText(acText, iColorKind);
}
