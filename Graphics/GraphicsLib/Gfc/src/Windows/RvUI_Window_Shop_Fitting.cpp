/*
 * Builds the try-on window as a tree of controls and keeps references to the ones that change
 * later. BuildContents creates the controls; the setters then push the status, slot icons and
 * avatar texture into them, so they have an effect only once it has run. HandleMessage folds the
 * status panel in and out, switches the pictures of the image buttons and hands every message on
 * to the base window. The static helpers turn a status row number into its caption, value text and
 * position without touching the window. Rows count from 1 in all of them, while the arrays behind
 * them count from 0.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Fitting.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GBitmap.h>

#include <cstdio>
#include <cstring>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Shop_Fitting, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Shop_Fitting);

using rvui_dialog::Place;

namespace {

constexpr const char* FITTING_SOURCE_FILE = "RvUI_Window_Shop_Fitting.cpp";
// The avatar starts where the name label ends (19 + 30 = 49) and ends at 429, just above the slot
// frame at 435.
constexpr int FITTING_AVATAR_Y = 49;
constexpr int FITTING_AVATAR_HEIGHT = 380;
// The lowest status row starts at 235 and is 12 high, so it ends at 247, inside the panel.
constexpr int FITTING_PANEL_HEIGHT = 260;
constexpr int FITTING_SLOT_X = 38;
constexpr int FITTING_SLOT_Y = 435;
constexpr int FITTING_SLOT_PITCH = 37;
constexpr int FITTING_SLOT_SIZE = 32;
// Height of one button state. The button pictures stack their states in strips of this height, and
// HandleMessage picks one by shifting the image origin.
constexpr int FITTING_STATE_HEIGHT = 16;
constexpr uint32_t FITTING_PANEL_COLOR = 0xB0000000u;

// Entry iRow - 1 belongs to row iRow, so the order must follow the cases of StatusValue; the last
// twelve entries pair with parameters[0] to parameters[11]. A missing entry would be a null
// pointer, from which StatusCaption can't build a string.
const char* const FITTING_CAPTIONS[RvUI_Window_Shop_Fitting::STATUS_ROWS] = {
    "ＬＶ", "性別", "属性", "ＨＰ", "ＭＰ", "力",   "魔力", "体力", "知力",
    "速さ", "運",   "近接", "射撃", "魔法", "補助", "物防", "魔防"};

struct FittingImageButton
{
    int x;
    int y;
    int32_t image;
    int32_t overlay;
    // Vertical shift of the overlay picture: -16 shows its second strip, so two buttons can share
    // one overlay image.
    int overlayY;
    bool shown;
};

// Entry i becomes the button with value i + 2. The last entry therefore gets 5, which is
// BUTTON_STATUS; moving it would detach the button from the panel toggle in HandleMessage.
const FittingImageButton FITTING_IMAGE_BUTTONS[4] = {
    {7, 319, RvUI_Window_Shop_Fitting::IMAGE_BUTTON, RvUI_Window_Shop_Fitting::IMAGE_BUTTON_OVERLAY, 0, false},
    {7, 338, RvUI_Window_Shop_Fitting::IMAGE_BUTTON, RvUI_Window_Shop_Fitting::IMAGE_BUTTON_OVERLAY, -16, false},
    {7, 357, RvUI_Window_Shop_Fitting::IMAGE_TURN_BUTTON, RvUI_Window_Shop_Fitting::IMAGE_TURN_OVERLAY, 0, true},
    {55, 357, RvUI_Window_Shop_Fitting::IMAGE_BUTTON, RvUI_Window_Shop_Fitting::IMAGE_STATUS_OVERLAY, 0, true},
};

KvUI_LabelCtrl* FittingLabel(const std::string& kUtf8, uint32_t uiFlags)
{
    return new KvUI_LabelCtrl(GString::FromUtf8(kUtf8.c_str()).GetBuffer(), uiFlags);
}

} // namespace

// The total comes first, then its two parts. Base 10 with bonus 5 gives "15(10＋ 5)", with bonus -3
// " 7(10－ 3)", and with bonus 0 "10(10± 0)". The sign is part of the format text, so a negative
// bonus is negated before printing.
std::string RvUI_Window_Shop_Fitting::FormatParameter(int32_t iBase, int32_t iBonus)
{
    char acText[64];
    if (iBonus > 0)
        std::snprintf(acText, sizeof(acText), "%2d(%2d＋%2d)", iBase + iBonus, iBase, iBonus);
    else if (iBonus == 0)
        std::snprintf(acText, sizeof(acText), "%2d(%2d± 0)", iBase, iBase);
    else
        std::snprintf(acText, sizeof(acText), "%2d(%2d－%2d)", iBase + iBonus, iBase, -iBonus);
    return acText;
}

std::string RvUI_Window_Shop_Fitting::StatusCaption(int iRow)
{
    return iRow >= 1 && iRow <= STATUS_ROWS ? FITTING_CAPTIONS[iRow - 1] : "";
}

std::string RvUI_Window_Shop_Fitting::StatusValue(const RvShopFittingStatus& kStatus, int iRow)
{
    char acText[64];
    switch (iRow) {
    case 1:
        std::snprintf(acText, sizeof(acText), "%d", kStatus.level);
        return acText;
    case 2:
        // A gender other than 0 or 1 leaves the field blank.
        return kStatus.gender == 0 ? "♂" : kStatus.gender == 1 ? "♀" : "";
    case 3: {
        static const char* const ALIGNMENTS[3] = {"LAW", "NEUTRAL", "CHAOS"};
        // The range check guards the array index, since the value comes straight from the record.
        return kStatus.alignment >= 0 && kStatus.alignment <= 2 ? ALIGNMENTS[kStatus.alignment] : "";
    }
    case 4:
        std::snprintf(acText, sizeof(acText), "%5d/%5d", kStatus.hp, kStatus.hpMax);
        return acText;
    case 5:
        std::snprintf(acText, sizeof(acText), "%5d/%5d", kStatus.mp, kStatus.mpMax);
        return acText;
    default:
        // Rows 6 to 17 map to parameters[0] to parameters[11], each a base value and a bonus.
        if (iRow >= 6 && iRow <= STATUS_ROWS)
            return FormatParameter(kStatus.parameters[iRow - 6][0], kStatus.parameters[iRow - 6][1]);
        return "";
    }
}

// Rows are 12 apart, with one blank line before rows 4, 6 and 12. The conditions add up: row 4 is
// at 7 + 36 + 12 = 55, row 12 at 7 + 132 + 36 = 175 and row 17 at 235. A further gap or row must
// still fit into FITTING_PANEL_HEIGHT.
int RvUI_Window_Shop_Fitting::StatusRowY(int iRow)
{
    int iY = 7 + 12 * (iRow - 1);
    if (iRow > 3)
        iY += 12;
    if (iRow > 5)
        iY += 12;
    if (iRow > 11)
        iY += 12;
    return iY;
}

RvUI_Window_Shop_Fitting::RvUI_Window_Shop_Fitting() : KvUI_WindowCtrl({.movable = 0, .titleBar = 1})
{
    SetName("ShopFitting");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

// The copy refers to the same child controls as kOther; no control is cloned here.
RvUI_Window_Shop_Fitting::RvUI_Window_Shop_Fitting(const RvUI_Window_Shop_Fitting& kOther)
    : KvUI_WindowCtrl(kOther), nameLabel(kOther.nameLabel), avatarView(kOther.avatarView),
      avatarBitmap(kOther.avatarBitmap), statusPanel(kOther.statusPanel)
{
    for (int i = 0; i < STATUS_ROWS; ++i)
        valueLabels[i] = kOther.valueLabels[i];
    for (int i = 0; i < SLOTS; ++i)
        slots[i] = kOther.slots[i];
    for (int i = 0; i < BUTTONS; ++i)
        buttons[i] = kOther.buttons[i];
}

RvUI_Window_Shop_Fitting::~RvUI_Window_Shop_Fitting()
{
    // The handle is read from the base part, which is still alive while this body runs. The
    // references to the controls are dropped afterwards by their own destructors.
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_Shop_Fitting::ReleaseControls()
{
    for (GRef<KvUI_LabelCtrl>& pkLabel : valueLabels)
        pkLabel.Reset();
    for (GRef<GImageCtrl>& pkSlot : slots)
        pkSlot.Reset();
    for (GRef<GCtrl>& pkButton : buttons)
        pkButton.Reset();
    nameLabel.Reset();
    avatarView.Reset();
    avatarBitmap.Reset();
    statusPanel.Reset();
}

KvUI_LabelCtrl* RvUI_Window_Shop_Fitting::GetValueLabel(int iRow) const
{
    return iRow >= 1 && iRow <= STATUS_ROWS ? valueLabels[iRow - 1].Get() : nullptr;
}

GImageCtrl* RvUI_Window_Shop_Fitting::GetSlot(int iSlot) const
{
    return iSlot >= 0 && iSlot < SLOTS ? slots[iSlot].Get() : nullptr;
}

GCtrl* RvUI_Window_Shop_Fitting::GetButton(int iValue) const
{
    return iValue >= 0 && iValue < BUTTONS ? buttons[iValue].Get() : nullptr;
}

// Makes a button one state high, with the overlay as its child. The value and BUTTON_TYPE_IMAGE
// set here are what HandleMessage compares with param[0] and param[1]. The caller has to place the
// returned button in the window.
KvUI_ImgButtonCtrl* RvUI_Window_Shop_Fitting::MakeImageButton(int32_t iHandle, int iValue, int32_t iImage,
                                                              int32_t iOverlay, int iOverlayY)
{
    KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(iImage);
    // Without the palette image the button is still made, 45 wide and with no picture of its own.
    const int iWidth = pkImage ? pkImage->GetWidth() : 45;
    KvUI_ImgButtonCtrl* pkButton =
        new KvUI_ImgButtonCtrl(this, iWidth, FITTING_STATE_HEIGHT, true, false, 0x00000000u, 0x00000000u, 0x00000000u);
    if (pkImage) {
        pkButton->SetImageWithOffset(pkImage, 0, 0);
    }
    pkButton->GetAddress() = GCD(iHandle, iValue, BUTTON_TYPE_IMAGE, 0);
    pkButton->SetMessageParams(iValue, BUTTON_TYPE_IMAGE);
    GImageCtrl* pkOverlay = rvui_dialog::MakePaletteImage(iOverlay, 0);
    pkOverlay->SetImageOrigin(GPoint{0, iOverlayY});
    Place(static_cast<GCtrl*>(pkButton), pkOverlay, "Overlay", 0, 0, iWidth, FITTING_STATE_HEIGHT);
    return pkButton;
}

// Creates all controls, then lets the base class finish. The handle fetched first goes into the
// addresses of the avatar and the buttons, which ties their events to this window.
void RvUI_Window_Shop_Fitting::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    SetBackgroundType(5, true);
    if (GBoxLayout* pkMain = GetMainLayout())
        BuildTitleRow(pkMain, iHandle, true, false, false);

    nameLabel = Place(this, FittingLabel("", 15), "Name", 0, 19, WIDTH, 30);

    KvUI_ImageCtrl* pkAvatar = new KvUI_ImageCtrl(nullptr, 16);
    pkAvatar->SetMouseEnable(true);
    pkAvatar->SetDragEnable(true);
    pkAvatar->SetGCD(GCD(iHandle, KvUI_ImageCtrl::GCD_KIND));
    avatarView = Place(this, pkAvatar, "Avatar", 0, FITTING_AVATAR_Y, WIDTH, FITTING_AVATAR_HEIGHT);
    // A wrapper without a texture stands in until SetAvatarTexture supplies one.
    avatarBitmap.Adopt(new GBitmapD3D9(nullptr));

    // The panel lies over the upper part of the avatar, from 49 to 309. The image buttons start at
    // 319, so the status button stays uncovered while the panel is open.
    GImageCtrl* pkPanel = Place(this, rvui_dialog::MakeFilledBox(FITTING_PANEL_COLOR, 768), "Status", 0,
                                FITTING_AVATAR_Y, WIDTH, FITTING_PANEL_HEIGHT);
    statusPanel = pkPanel;
    for (int iRow = 1; iRow <= STATUS_ROWS; ++iRow) {
        const int iY = StatusRowY(iRow);
        char acName[24];
        std::snprintf(acName, sizeof(acName), "Caption%d", iRow);
        Place(static_cast<GCtrl*>(pkPanel), FittingLabel(StatusCaption(iRow), GFC_CF_LABEL_LEFT), acName, 7, iY, 34,
              12);
        std::snprintf(acName, sizeof(acName), "Value%d", iRow);
        valueLabels[iRow - 1] =
            Place(static_cast<GCtrl*>(pkPanel), FittingLabel("", GFC_CF_LABEL_LEFT), acName, 41, iY, 200, 12);
    }
    // The panel starts folded; the status button shows it.
    pkPanel->Show(false);

    for (int i = 0; i < 4; ++i) {
        const FittingImageButton& kSpec = FITTING_IMAGE_BUTTONS[i];
        // Values 0 and 1 belong to the text buttons in the bottom bar, so the image buttons start
        // at 2.
        KvUI_ImgButtonCtrl* pkButton = MakeImageButton(iHandle, i + 2, kSpec.image, kSpec.overlay, kSpec.overlayY);
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Button%d", i + 2);
        const int iWidth = pkButton->GetWidth() > 0 ? pkButton->GetWidth() : 45;
        Place(this, pkButton, acName, kSpec.x, kSpec.y, iWidth, FITTING_STATE_HEIGHT);
        // Buttons 2 and 3 are built but start hidden; 4 and 5 are visible.
        pkButton->Show(kSpec.shown);
        buttons[i + 2] = static_cast<GCtrl*>(pkButton);
    }

    GImageCtrl* pkFrame = Place(this, rvui_dialog::MakePaletteImage(IMAGE_SLOT_FRAME, 0), "Slots", FITTING_SLOT_X,
                                FITTING_SLOT_Y, 5 * FITTING_SLOT_PITCH + 1, 3 * FITTING_SLOT_PITCH + 1);
    for (int iSlot = 0; iSlot < SLOTS; ++iSlot) {
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Slot%d", iSlot);
        // Slots fill row by row, five to a row, at positions relative to the frame. Slot 7 is
        // column 2, row 1, so it sits at x = 1 + 74 = 75 and y = 1 + 37 = 38.
        slots[iSlot] = Place(static_cast<GCtrl*>(pkFrame), rvui_dialog::MakeFilledBox(0x00000000u, 0), acName,
                             1 + FITTING_SLOT_PITCH * (iSlot % 5), 1 + FITTING_SLOT_PITCH * (iSlot / 5),
                             FITTING_SLOT_SIZE, FITTING_SLOT_SIZE);
    }

    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(rvui_dialog::IMAGE_BOTTOM_BAR, 16), "ButtonBar", 0,
                              HEIGHT - rvui_dialog::BAR_HEIGHT, WIDTH, rvui_dialog::BAR_HEIGHT);
    const int32_t aiTexts[2] = {TEXT_BUTTON_0, TEXT_BUTTON_1};
    const char* apcNames[2] = {"Button0", "Button1"};
    // The text buttons share the window's button list with the image buttons.
    GRef<KvUI_ButtonCtrl> akTextButtons[2];
    rvui_dialog::PlaceBarButtons(pkBar, iHandle, aiTexts, apcNames, 2, 0, rvui_dialog::BAR_BUTTON_MARGINS,
                                 akTextButtons);
    // The list holds plain GCtrl references because it mixes two button classes; entries 0 and 1
    // are the text buttons.
    for (int i = 0; i < 2; ++i)
        buttons[i] = static_cast<GCtrl*>(akTextButtons[i].Get());
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Puts the right edge SHOP_GAP pixels from the right edge of the screen. The height used for
// centring is SHOP_HEIGHT, not this window's own, so its top lines up with a centred window 606
// high. On a 1024 x 768 screen that gives x = 1024 - 256 - 517 = 251 and y = (768 - 606) / 2 = 81.
bool RvUI_Window_Shop_Fitting::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    MoveToPoint(GPoint{iScreenWidth - GetWidth() - SHOP_GAP, (iScreenHeight - SHOP_HEIGHT) / 2});
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

bool RvUI_Window_Shop_Fitting::HandleMessage(const GMessage& kMessage)
{
    const int64_t iValue = kMessage.param[0];
    // The type is checked as well as the value, so a control of another type that also sends 5
    // doesn't toggle the panel.
    if (kMessage.id == KVUI_MID_BUTTON_EXEC && kMessage.param[1] == BUTTON_TYPE_IMAGE && iValue == BUTTON_STATUS) {
        if (statusPanel)
            statusPanel->Show(!statusPanel->IsVisible());
    }
    // Starting at 2 keeps the text buttons out, as the cast below fits only the image buttons that
    // BuildContents stored in entries 2 to 5.
    if (iValue >= 2 && iValue < BUTTONS && buttons[iValue]) {
        GImageCtrl* pkButton = static_cast<GImageCtrl*>(buttons[iValue].Get());
        if (kMessage.id == KVUI_MID_IMGBTN_LEAVE)
            pkButton->SetImageOrigin(GPoint{0, 0});
        else if (kMessage.id == KVUI_MID_IMGBTN_ENTER || kMessage.id == KVUI_MID_IMGBTN_UP)
            pkButton->SetImageOrigin(GPoint{0, -FITTING_STATE_HEIGHT});
        else if (kMessage.id == KVUI_MID_IMGBTN_DOWN)
            pkButton->SetImageOrigin(GPoint{0, -2 * FITTING_STATE_HEIGHT});
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

void RvUI_Window_Shop_Fitting::SetAvatarTexture(IDirect3DTexture9* pkTexture)
{
    if (!avatarView)
        return;
    // A fresh wrapper each time: the image control may still hold the previous one while it draws.
    KvUI_Held<GBitmapD3D9> pkBitmap = pkTexture ? new GBitmapD3D9(pkTexture) : nullptr;
    avatarView->SetBitmap(pkBitmap);
    // The member is replaced only after the view has the new bitmap, so the old wrapper stays
    // referenced throughout SetBitmap.
    avatarBitmap = pkBitmap;
    avatarView->Invalidate();
}

void RvUI_Window_Shop_Fitting::SetSlotIcon(int32_t iImageId, int iSlot)
{
    GImageCtrl* pkSlot = GetSlot(iSlot);
    if (!pkSlot) {
        WriteInterfaceErrorLog("SetSlotIcon Error!", FITTING_SOURCE_FILE, __LINE__);
        return;
    }
    // With an id of 0 or less no lookup is made and the null bitmap empties the slot.
    KvUI_Held<GBitmap> pkImage = iImageId > 0 ? KvUI_GFCManager::GetImageFromPaletteById(iImageId) : nullptr;
    pkSlot->SetBitmap(pkImage);
}

void RvUI_Window_Shop_Fitting::SetCharacterStatus(const RvShopFittingStatus& kStatus)
{
    // A name may fill all 96 bytes without a terminator. The buffer is one byte longer and zeroed,
    // so the copied text always ends.
    char acName[sizeof(kStatus.name) + 1] = {};
    std::memcpy(acName, kStatus.name, sizeof(kStatus.name));
    if (nameLabel)
        nameLabel->SetText(GString::FromUtf8(acName).GetBuffer());
    // Every row is rewritten on each call, so no value of an earlier status remains.
    for (int iRow = 1; iRow <= STATUS_ROWS; ++iRow)
        if (valueLabels[iRow - 1])
            valueLabels[iRow - 1]->SetText(GString::FromUtf8(StatusValue(kStatus, iRow).c_str()).GetBuffer());
}
