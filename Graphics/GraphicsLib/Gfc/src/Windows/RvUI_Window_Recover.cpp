/*
 * Builds a notice window with a title row, a header picture that carries the text, and a bottom
 * bar with one button. All content is made in BuildContents, which also fills the three references
 * the getters return; nothing here changes it afterwards.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Recover.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

KVUI_IMPLEMENT_CLASS(RvUI_Window_Recover, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Recover);

using rvui_dialog::Place;

RvUI_Window_Recover::RvUI_Window_Recover() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("Recover");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

// Creates no controls: the copy starts with references to the same header, text and button as the
// source.
RvUI_Window_Recover::RvUI_Window_Recover(const RvUI_Window_Recover& kOther)
    : KvUI_WindowCtrl(kOther), header(kOther.header), text(kOther.text), button(kOther.button)
{
}

RvUI_Window_Recover::~RvUI_Window_Recover()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_Recover::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    // Optional: if the palette has no such image, the build goes on without setting the icon.
    if (KvUI_Held<GBitmap> pkMinimized = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_MINIMIZED)) {
        SetMinimizeIcon(pkMinimized);
    }
    // The title row and the spacer need this layout. Without it the build ends here, before the
    // header, text and button are made and before the base BuildContents runs.
    GBoxLayout* pkMain = GetMainLayout();
    if (!pkMain)
        return;
    BuildTitleRow(pkMain, iHandle, true, true, false);

    GImageCtrl* pkHeader = Place(this, rvui_dialog::MakePaletteImage(IMAGE_HEADER, 16), "Header", 0, 19, WIDTH, 83);
    header = pkHeader;
    AddTitleIcon(2, 22, iHandle, false);
    KvUI_LabelCtrl* pkText = new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(TEXT_NOTICE), GFC_CF_LABEL_LEFT);
    rvui_dialog::SetThemeFont(pkText, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    // A child of the header, so its y of 0 lies at y 19 in the window. From x 47 the width of 370
    // - 47 = 323 reaches the right edge.
    text = Place(static_cast<GCtrl*>(pkHeader), pkText, "Text", 47, 0, WIDTH - 47, 37);
    rvui_dialog::Spacer(pkMain, 224);

    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(IMAGE_BOTTOM_BAR, 16), "ButtonBar", 0, 288, WIDTH,
                              rvui_dialog::BAR_HEIGHT);
    const int32_t aiTexts[1] = {TEXT_BUTTON};
    const char* apcNames[1] = {"Button"};
    // The helper works on arrays, so the single button uses arrays of one element, and &button
    // serves as the output array.
    rvui_dialog::PlaceBarButtons(pkBar, iHandle, aiTexts, apcNames, 1, 0, 0, &button);
    KvUI_WindowCtrl::BuildContents(iArgument);
}
