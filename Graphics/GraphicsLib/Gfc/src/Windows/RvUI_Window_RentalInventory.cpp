/*
 * Builds an inventory window with a grid of fifty slots, a caption and two choices below it, and a
 * hidden dimming layer over everything. BuildContents creates the controls and gives each slot
 * icon a GCD with its slot number, which GetControlByGCD uses to find the icon again. SetMode
 * switches the caption and the first choice together, and OnRestore puts the window back into the
 * off state. Controls are held by reference, while the per-slot event data are plain pointers that
 * the window owns and deletes.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_RentalInventory.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_RentalInventory, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_RentalInventory);

using rvui_dialog::Place;

namespace {

// Makes the window's labels in one common style and colour; only the font differs. A null text
// becomes an empty one.
KvUI_LabelCtrl* RentalLabel(const char16_t* pcText, uint16_t usFont)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(pcText ? pcText : u"", 0);
    rvui_dialog::SetThemeStyle(pkLabel, GFC_Control_StandardLabel_Style);
    rvui_dialog::SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default, usFont);
    pkLabel->SetTextColor(rvui_dialog::MESSAGE_COLOR);
    // Labels over the choices and the title row take no mouse.
    pkLabel->SetCtrlFlags((pkLabel->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                          pkLabel->GetFlagWord2());
    return pkLabel;
}

} // namespace

RvUI_Window_RentalInventory::RvUI_Window_RentalInventory() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("RentalInventory");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

RvUI_Window_RentalInventory::RvUI_Window_RentalInventory(const RvUI_Window_RentalInventory& kOther)
    : KvUI_WindowCtrl(kOther), background(kOther.background), counter(kOther.counter), caption(kOther.caption),
      dimmingOverlay(kOther.dimmingOverlay)
{
    // The controls are shared by reference, but the event data are owned: each copy gets a fresh
    // object wherever the source has one. Copying the pointers would make both destructors delete
    // the same object.
    for (int i = 0; i < SLOT_COUNT; ++i) {
        slotIcons[i] = kOther.slotIcons[i];
        if (kOther.slotUpdates[i])
            slotUpdates[i] = new KvUI_IconEventData();
    }
    for (int i = 0; i < 2; ++i)
        choices[i] = kOther.choices[i];
}

RvUI_Window_RentalInventory::~RvUI_Window_RentalInventory()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    // Slots that were never built hold null, which delete accepts.
    for (int i = SLOT_COUNT - 1; i >= 0; --i) {
        delete slotUpdates[i];
        slotUpdates[i] = nullptr;
    }
}

bool RvUI_Window_RentalInventory::HandleMessage(const GMessage& kMessage)
{
    // Calls GWindowCtrl directly, so the handling in KvUI_WindowCtrl::HandleMessage is bypassed
    // for this window.
    return GWindowCtrl::HandleMessage(kMessage);
}

void RvUI_Window_RentalInventory::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    SetBackgroundType(5, true);
    SetBackgroundColor(0);
    if (KvUI_Held<GBitmap> pkTitleImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_TITLE)) {
        SetMinimizeIcon(pkTitleImage);
    }
    // Read after SetPlacement, so the layout below follows the size just applied.
    const int iWidth = GetWidth();
    const int iHeight = GetHeight();
    background = Place(this, rvui_dialog::MakeFilledBox(BACKGROUND_COLOR, 768), "Background", 0, 0, iWidth, 289);
    AddDividerRow(GetMainLayout());
    Place(this, rvui_dialog::MakePaletteImage(IMAGE_TITLE_BAR, 16), "TitleBar", 0, 1, iWidth, 18);
    Place(this, rvui_dialog::MakePaletteImage(IMAGE_HEADER, 16), "Header", 0, 19, iWidth, 83);
    AddTitleIcon(2, 3, iHandle, false);
    Place(this,
          RentalLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE), GFC_Control_Theme_KvUI_Theme_Font_16ptShadow),
          "Title", 47, 3, iWidth - 47, 32);
    counter = Place(this, new KvUI_BitmapFontCtrl(BITMAP_FONT, -1, -1), "Counter", 318, 85, 40, 12);
    // Ten slots per row, 37 pixels apart: slot 23 is column 3, row 2, at x 111 and y 103 + 74 =
    // 177. Ten columns fill the width of 370, and five rows end at y 288, just inside the
    // background's height of 289.
    for (int i = 0; i < SLOT_COUNT; ++i) {
        GImageCtrl* pkFrame = Place(this, rvui_dialog::MakePaletteImage(IMAGE_SLOT_FRAME, 16),
                                    ("Frame" + std::to_string(i)).c_str(), (i % 10) * 37, 103 + (i / 10) * 37, 37, 37);
        KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, false, -1);
        // Sub id 0 and the slot number are what GetControlByGCD checks and reads; change both
        // places together.
        pkIcon->SetGCD(GCD(iHandle, KvUI_IconCtrl::GCD_KIND, 0, i));
        slotIcons[i] = Place(pkFrame, pkIcon, "Slot", 2, 2, 32, 32);
        // Event data from an earlier build or from the copy constructor are kept, so building
        // again does not leak them.
        if (!slotUpdates[i])
            slotUpdates[i] = new KvUI_IconEventData();
    }
    GImageCtrl* pkLower =
        Place(this, rvui_dialog::MakeFilledBox(BACKGROUND_COLOR, 768), "Lower", 0, 294, iWidth, iHeight - 294);
    Place(pkLower, rvui_dialog::MakePaletteImage(IMAGE_DIVIDER, 16), "Divider", 0, 0, iWidth, 1);
    caption =
        Place(this, RentalLabel(u"", GFC_Control_Theme_KvUI_Theme_Font_16pt), "Caption", 20, 295, iWidth - 20, 36);
    GImageCtrl* pkBox = Place(this, rvui_dialog::MakeFilledBox(CHOICE_BOX_COLOR, 768), "Choices", 0, 332, iWidth, 48);
    const char* apcNames[2] = {"Choice0", "Choice1"};
    // Two entries of 24 pixels fill the box's height of 48. The index stored as user data tells
    // the choices apart.
    for (int i = 0; i < 2; ++i) {
        KvUI_ListBase* pkEntry = new KvUI_ListBase(this, nullptr, false, 0x00000000u, 0x4CFF6600u, 0x33FF6600u);
        pkEntry->SetUserData(i, -1);
        choices[i] = Place(pkBox, pkEntry, apcNames[i], 0, 24 * i, iWidth, 24);
        Place(pkEntry,
              RentalLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_CHOICES[i]), GFC_Control_Theme_KvUI_Theme_Font_16pt),
              "Caption", 20, 0, iWidth - 20, 24);
    }
    // Placed after the other controls, covers the whole window and starts hidden. Nothing in this
    // class shows it; callers reach it through GetDimmingOverlay.
    GImageCtrl* pkDim = Place(this, rvui_dialog::MakeFilledBox(DIM_COLOR, 768), "Dimming", 0, 0, iWidth, iHeight);
    pkDim->Show(false);
    dimmingOverlay = pkDim;
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_RentalInventory::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // Each restore starts in the off state, whatever mode was set before.
    SetMode(false);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

bool RvUI_Window_RentalInventory::Close(const WindowStateParam* pkParam)
{
    return KvUI_WindowCtrl::Close(pkParam);
}

GCtrl* RvUI_Window_RentalInventory::GetControlByGCD(const GCD& kGCD)
{
    // GetSlotIcon returns null for a number outside 0 to 49 or a slot not yet built; such
    // requests, like those for other kinds, fall through to the base class.
    if (kGCD.m_iKind == KvUI_IconCtrl::GCD_KIND && kGCD.m_iSubId == 0)
        if (KvUI_IconCtrl* pkIcon = GetSlotIcon(kGCD.m_iMainIndex))
            return pkIcon;
    return KvUI_WindowCtrl::GetControlByGCD(kGCD);
}

// Can be called before the controls exist, since each part is skipped while its reference is
// empty. The second choice keeps its state in both modes.
void RvUI_Window_RentalInventory::SetMode(bool bOn)
{
    if (caption)
        caption->SetText(KvUI_GFCManager::GetGFCMessageText(bOn ? TEXT_MODE_ON : TEXT_MODE_OFF));
    // The entry's reactive switch carries the disabled control flag with it.
    if (choices[0])
        choices[0]->SetReactive(bOn);
}
