/*
 * Builds a band as wide as the screen with a name between two arrows and a group of three buttons,
 * and switches it between choosing and mere display. BuildContents takes the size from the screen,
 * OnRestore centres the band with the size it then has, and SetMode changes the hit-test flags and
 * the group's visibility together. BuildContents also starts the animation registration, which the
 * destructor ends.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BazaarSelect.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_BazaarSelect, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_BazaarSelect);

using rvui_dialog::Place;

namespace {

constexpr int32_t BAZAAR_SELECT_IMAGE_LEFT = 62176;
constexpr int32_t BAZAAR_SELECT_IMAGE_RIGHT = 62177;
constexpr int BAZAAR_SELECT_ARROW = 32;
constexpr int BAZAAR_SELECT_NAME_UNITS = 768;
constexpr int32_t BAZAAR_SELECT_BACKGROUND = 5;

} // namespace

RvUI_Window_BazaarSelect::RvUI_Window_BazaarSelect() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("BazaarSelect");
}

// The copy shares the references to kOther's controls and takes over its mode, without applying
// the mode's flags again through SetMode.
RvUI_Window_BazaarSelect::RvUI_Window_BazaarSelect(const RvUI_Window_BazaarSelect& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), nameLabel(kOther.nameLabel),
      buttonGroup(kOther.buttonGroup), mode(kOther.mode)
{
    for (int i = 0; i < 2; ++i)
        arrows[i] = kOther.arrows[i];
    for (int i = 0; i < BUTTONS; ++i)
        buttons[i] = kOther.buttons[i];
}

RvUI_Window_BazaarSelect::~RvUI_Window_BazaarSelect()
{
    // Counterpart of StartAnimating in BuildContents; it has to run while the window still exists,
    // so that no animation client is left pointing to it.
    rvui_announce::StopAnimating(this);
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_BazaarSelect::BuildContents(int iArgument)
{
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    const int iWidth = iScreenWidth;
    // The cast drops the fraction: a screen height of 768 gives 537.6 and so 537.
    const int iHeight = static_cast<int>(iScreenHeight * 0.7);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, iWidth, iHeight);
    SetBackgroundType(BAZAAR_SELECT_BACKGROUND, true);
    rvui_announce::StartAnimating(this);

    arrows[0] = Place(this, rvui_dialog::MakePaletteImage(BAZAAR_SELECT_IMAGE_LEFT, 0), "ArrowLeft", 14, 14,
                      BAZAAR_SELECT_ARROW, BAZAAR_SELECT_ARROW);
    arrows[1] = Place(this, rvui_dialog::MakePaletteImage(BAZAAR_SELECT_IMAGE_RIGHT, 0), "ArrowRight",
                      iWidth - 14 - BAZAAR_SELECT_ARROW, 14, BAZAAR_SELECT_ARROW, BAZAAR_SELECT_ARROW);
    KvUI_LabelCtrl* pkName = new KvUI_LabelCtrl(u"", GFC_CF_LABEL_LEFT);
    rvui_dialog::SetThemeFont(pkName, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    // The label starts 8 pixels after the left arrow (14 + 32 + 8 = 54), and the width less 108
    // leaves the same gap before the right arrow.
    nameLabel = Place(this, pkName, "Name", 54, 14, iWidth - 108, 32);

    GImageCtrl* pkGroup =
        Place(this, rvui_dialog::MakeFilledBox(0x00000000u, 768), "Buttons", 0, iHeight - 50, iWidth, BUTTON_HEIGHT);
    buttonGroup = pkGroup;
    // The array order is not the order on screen: index 0 sits in the middle, 1 at the left and 2
    // at the right. For a width of 1024 the x values are 442, 10 and 874.
    const int aiX[BUTTONS] = {(iWidth - BUTTON_WIDTH) / 2, 10, iWidth - 10 - BUTTON_WIDTH};
    const char* apcNames[BUTTONS] = {"Decide", "Previous", "Next"};
    for (int i = 0; i < BUTTONS; ++i) {
        KvUI_ImgButtonCtrl* pkButton =
            new KvUI_ImgButtonCtrl(this, 0, 0, true, true, 0x6300253Cu, 0x3359C1AFu, 0x8059C1AFu);
        pkButton->SetMessageParams(i, 0);
        pkButton->SetTextW(KvUI_GFCManager::GetGFCMessageText(TEXT_BUTTONS + i), 7);
        pkButton->Resize(aiX[i], 0, BUTTON_WIDTH, BUTTON_HEIGHT, kGPlaceKeepZOrder);
        pkButton->SetName(apcNames[i]);
        // The buttons are children of the group and not of the window, so SetMode can hide or show
        // all three through the group alone.
        pkGroup->AddChild(pkButton);
        buttons[i].Adopt(pkButton);
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_BazaarSelect::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    if (buttons[0])
        buttons[0]->SetSelected(false);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // The size is read from the control because it has no constants for it; BuildContents derived
    // it from the screen.
    MoveTo((iScreenWidth - GetWidth()) / 2, (iScreenHeight - GetHeight()) / 2);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

// Mode 0 shows the buttons and mode 1 hides them. Any other value returns early, so flags, buttons
// and the stored mode keep their last valid state.
void RvUI_Window_BazaarSelect::SetMode(int32_t iMode)
{
    const uint32_t uiFlags = GetFlagWord1();
    if (iMode == 0) {
        SetCtrlFlags(uiFlags & ~GFC_CF_HITTEST, GetFlagWord2());
        if (buttonGroup)
            buttonGroup->Show(true);
    } else if (iMode == 1) {
        // Only hit-test bits of the first flag word change; the other bits and the second word are
        // passed back as they were read.
        SetCtrlFlags((uiFlags & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT, GetFlagWord2());
        if (buttonGroup)
            buttonGroup->Show(false);
    } else {
        return;
    }
    mode = iMode;
}

void RvUI_Window_BazaarSelect::SetClerkName(const BazaarClerkName& kName)
{
    // The length is bounded by the array size, so a half that fills all 192 bytes without a
    // terminator is read to its end and no further.
    const std::string kFirst(kName.first, strnlen(kName.first, sizeof(kName.first)));
    const std::string kSecond(kName.second, strnlen(kName.second, sizeof(kName.second)));
    const std::string kText = kFirst + " " + kSecond;
    if (nameLabel)
        nameLabel->SetText(KvUI_Utf8ToBoundedText(kText.c_str(), BAZAAR_SELECT_NAME_UNITS).GetBuffer());
}
