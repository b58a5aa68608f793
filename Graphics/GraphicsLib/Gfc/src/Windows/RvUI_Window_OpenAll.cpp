/*
 * Shows a single image button in the bottom-right corner of the screen. BuildContents creates the
 * button with its picture and help text, OnRestore places the window, and HandleMessage turns the
 * button's pointer messages into a shift of the picture strip.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_OpenAll.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

KVUI_IMPLEMENT_CLASS(RvUI_Window_OpenAll, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_OpenAll);

RvUI_Window_OpenAll::RvUI_Window_OpenAll() : KvUI_WindowCtrl()
{
    SetName("OpenAll");
}

RvUI_Window_OpenAll::RvUI_Window_OpenAll(const RvUI_Window_OpenAll& kOther)
    : KvUI_WindowCtrl(kOther), button(kOther.button)
{
}

RvUI_Window_OpenAll::~RvUI_Window_OpenAll()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_OpenAll::BuildContents(int iArgument)
{
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, SIZE, SIZE);
    SetBackgroundType(5, true);
    SetBackgroundColor(0);
    KvUI_ImgButtonCtrl* pkButton =
        new KvUI_ImgButtonCtrl(this, SIZE, SIZE, true, false, 0x6300253Cu, 0x3359C1AFu, 0x8059C1AFu, false, false);
    pkButton->SetImageFlags(0);
    // Picture and help text are both optional: if either can't be had, the button is still placed
    // and works without it.
    if (KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_BUTTON)) {
        pkButton->SetBitmap(pkImage);
    }
    pkButton->SetMessageParams(0, -1);
    if (const char16_t* pcHelp = KvUI_GFCManager::GetHelpMessageText(HELP_TEXT, 0))
        if (KvUI_Held<GFormattedString> pkHelp = CreateGTMLText(pcHelp)) {
            pkButton->SetFormattedText(pkHelp);
        }
    button = rvui_dialog::Place(this, pkButton, "Button", 0, 0, SIZE, SIZE);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_OpenAll::OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam)
{
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // Uses the window's own size, so BuildContents must have set it before. On a 1920 x 1080
    // screen the corner is 1920 - 40 - 10 = 1870 and 1080 - 40 - 10 = 1030. The screen size is
    // read at each restore, not remembered.
    MoveTo(iScreenWidth - GetWidth() - SCREEN_MARGIN, iScreenHeight - GetHeight() - SCREEN_MARGIN);
    return KvUI_WindowCtrl::OnRestore(pvCreationArg, pkParam);
}

bool RvUI_Window_OpenAll::HandleMessage(const GMessage& kMessage)
{
    // Messages can arrive before BuildContents has made the button. The strip holds 40-pixel
    // frames one below another, and a negative origin moves it up: 0 for idle, -40 for hovered,
    // -80 for pressed. Releasing returns to the hovered frame, and only leaving brings back the
    // idle one.
    if (button) {
        if (kMessage.id == KVUI_MID_IMGBTN_LEAVE)
            button->SetImageOrigin(GPoint{0, 0});
        else if (kMessage.id == KVUI_MID_IMGBTN_ENTER || kMessage.id == KVUI_MID_IMGBTN_UP)
            button->SetImageOrigin(GPoint{0, -SIZE});
        else if (kMessage.id == KVUI_MID_IMGBTN_DOWN)
            button->SetImageOrigin(GPoint{0, -2 * SIZE});
    }
    // The button's reports stop at the kit's window; the window's own handler has nothing to do with them.
    return GWindowCtrl::HandleMessage(kMessage);
}
