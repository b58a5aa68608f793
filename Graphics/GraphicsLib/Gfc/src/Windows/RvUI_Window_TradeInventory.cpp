#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TradeInventory.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <cstdio>
#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_TradeInventory, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_TradeInventory);

using rvui_dialog::Place;

RvUI_Window_TradeInventory::RvUI_Window_TradeInventory() : KvUI_WindowCtrl()
{
    SetName("TradeInventory");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

RvUI_Window_TradeInventory::RvUI_Window_TradeInventory(const RvUI_Window_TradeInventory& kOther)
    : KvUI_WindowCtrl(kOther), counter(kOther.counter), footerImage(kOther.footerImage),
      gridBackdrop(kOther.gridBackdrop), commandButton(kOther.commandButton), dimmingOverlay(kOther.dimmingOverlay)
{
    for (int i = 0; i < 2; ++i) {
        totals[i] = kOther.totals[i];
        valueBoxes[i] = kOther.valueBoxes[i];
    }
    for (int i = 0; i < SLOT_COUNT; ++i) {
        slotIcons[i] = kOther.slotIcons[i];
        if (kOther.slotUpdates[i])
            slotUpdates[i] = new KvUI_IconEventData();
    }
}

RvUI_Window_TradeInventory::~RvUI_Window_TradeInventory()
{
    for (int i = 0; i < SLOT_COUNT; ++i) {
        delete slotUpdates[i];
        slotUpdates[i] = nullptr;
    }
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

bool RvUI_Window_TradeInventory::HandleMessage(const GMessage& kMessage)
{
    return GWindowCtrl::HandleMessage(kMessage);
}

void RvUI_Window_TradeInventory::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    if (KvUI_Held<GBitmap> pkTitleImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_TITLE)) {
        SetMinimizeIcon(pkTitleImage);
    }
    AddDividerRow(GetMainLayout());
    const int iWidth = GetWidth();
    const int iHeight = GetHeight();
    Place(this, rvui_dialog::MakePaletteImage(IMAGE_TITLE_BAR, 16), "TitleBar", 0, 1, iWidth, 18);
    Place(this, rvui_dialog::MakePaletteImage(IMAGE_HEADER, 16), "Header", 0, 19, iWidth, 83);
    gridBackdrop = rvui_dialog::PlacePicture(this, IMAGE_GRID, "Grid", 0, 84);
    AddTitleIcon(2, 3, iHandle, false);
    KvUI_LabelCtrl* pkTitle = new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE));
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    Place(this, pkTitle, "Title", 47, 3, iWidth - 47, 32);

    const char* apcBoxes[2] = {"Total1", "Total2"};
    for (int i = 0; i < 2; ++i) {
        GImageCtrl* pkBox =
            Place(this, rvui_dialog::MakePaletteImage(IMAGE_VALUE_BOX, 16), apcBoxes[i], 262, i == 0 ? 29 : 45, 96, 14);
        valueBoxes[i] = pkBox;
        rvui_dialog::PlacePicture(pkBox, IMAGE_VALUE_ICONS[i], "Icon", 4, 3);
        KvUI_BitmapFontCtrl* pkNumber = new KvUI_BitmapFontCtrl(TOTAL_FONT, -1, -1);
        totals[i] = Place(pkBox, pkNumber, "Number", 20, 1, 72, 12);
    }
    KvUI_BitmapFontCtrl* pkCounter = new KvUI_BitmapFontCtrl(BITMAP_FONT, -1, -1);
    counter = Place(this, pkCounter, "Counter", 318, 85, 40, 12);

    for (int i = 0; i < SLOT_COUNT; ++i) {
        const int iRow = i / 10;
        const int iColumn = i % 10;
        GImageCtrl* pkFrame = Place(this, rvui_dialog::MakePaletteImage(IMAGE_SLOT_FRAME, 16),
                                    ("Frame" + std::to_string(i)).c_str(), iColumn * 37, 103 + iRow * 37, 37, 37);
        KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, false, -1);
        pkIcon->SetGCD(GCD(iHandle, KvUI_IconCtrl::GCD_KIND, 0, i));
        slotIcons[i] = Place(pkFrame, pkIcon, "Slot", 2, 2, 32, 32);
        if (!slotUpdates[i])
            slotUpdates[i] = new KvUI_IconEventData();
    }

    GImageCtrl* pkFooter = Place(this, rvui_dialog::MakePaletteImage(IMAGE_FOOTER, 16), "Footer", 0, 288, iWidth, 18);
    footerImage = pkFooter;
    KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(71, 16, false, 0, 0, 0, GFC_Control_StandardButton_Style);
    rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
    rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
    pkButton->SetText(KvUI_GFCManager::GetGFCMessageText(TEXT_COMMAND));
    pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, 0));
    commandButton = Place(pkFooter, pkButton, "Command", (iWidth - 71) / 2, 1, 71, 16);

    GImageCtrl* pkDim = Place(this, rvui_dialog::MakeFilledBox(DIM_COLOR, 768), "Dimming", 0, 0, iWidth, iHeight);
    pkDim->Show(false);
    dimmingOverlay = pkDim;
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_TradeInventory::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    MoveTo((iScreenWidth - 787) / 2 + 417, (iScreenHeight - 590) / 2 + 268);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

bool RvUI_Window_TradeInventory::Close(const WindowStateParam* pkParam)
{
    return KvUI_WindowCtrl::Close(pkParam);
}

KvUI_IconCtrl* RvUI_Window_TradeInventory::GetSlotIcon(int iSlot) const
{
    return iSlot >= 0 && iSlot < SLOT_COUNT ? slotIcons[iSlot].Get() : nullptr;
}

KvUI_BitmapFontCtrl* RvUI_Window_TradeInventory::GetTotalBox(int iIndex) const
{
    return iIndex == 0 || iIndex == 1 ? totals[iIndex].Get() : nullptr;
}

GCtrl* RvUI_Window_TradeInventory::GetControlByGCD(const GCD& kGCD)
{
    if (kGCD.m_iKind == KvUI_IconCtrl::GCD_KIND && kGCD.m_iSubId == 0)
        return GetSlotIcon(kGCD.m_iMainIndex);
    if (kGCD.m_iKind == KvUI_ButtonCtrl::GCD_KIND && kGCD.m_iSubId == 0 && kGCD.m_iMainIndex == 0)
        return commandButton;
    return KvUI_WindowCtrl::GetControlByGCD(kGCD);
}

void RvUI_Window_TradeInventory::SetItemList(const InventoryListView& kList)
{
    for (int i = 0; i < 2; ++i)
        if (totals[i])
            totals[i]->SetText(
                rvui_dialog::AsciiText(FormatNumberWithCommas(i == 0 ? kList.firstTotal : kList.secondTotal)).c_str());
    int iUsed = 0;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        const InventorySlotView& kSlot = kList.slots[i];
        if (!slotIcons[i])
            continue;
        delete slotUpdates[i];
        slotUpdates[i] = new KvUI_IconEventData();
        KvUI_IconEventData& kData = *slotUpdates[i];
        if (rvui_dialog::SetInventorySlotLook(kData, kSlot.usable == 1, kSlot.iconId, EMPTY_SLOT_COLOR))
            ++iUsed;
        kData.SetNumber(kSlot.count < 0 ? -1 : kSlot.count);
        const bool bEquip = kSlot.equipMark == 1;
        const bool bTrade = kSlot.tradeMark == 1;
        kData.SetText(bEquip && bTrade ? u"ET" : bEquip ? u"E" : bTrade ? u"T" : u"");
        // The description is the task's text: bounded by its record, whatever it holds.
        rvui_dialog::SetBalloonMarkupField(kData, kSlot.description);
        slotIcons[i]->ApplyIconEventData(kData);
        slotIcons[i]->Mouse().ReleaseBalloon();
    }
    if (counter) {
        char acCounter[16];
        snprintf(acCounter, sizeof(acCounter), "%2d/%2d", iUsed, SLOT_COUNT);
        counter->SetText(rvui_dialog::AsciiText(acCounter).c_str());
    }
}
