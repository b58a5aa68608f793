#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Repair.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/game/RvCoomon.h"

#include <gfc/GLayout.h>

#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Repair, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Repair);

using rvui_dialog::Place;

namespace {

constexpr int REPAIR_CELL_X[RvUI_Window_Repair::CELLS] = {20, 57, 94, 131, 168};
constexpr int REPAIR_CELL_Y = 77;
constexpr int REPAIR_HEADER_Y = 18;
constexpr int REPAIR_HEADER_HEIGHT = 48;
constexpr size_t REPAIR_TEXT_UNITS = 768;

// A UI text used as a format, formatted with exactly the numbers given and cut to the label's length.
GString RepairFormat(int32_t iTextId, std::initializer_list<RvCoomon::FormatArg> kArgs)
{
    const std::string kText =
        RvCoomon::FormatDataText(KvUI_GFCManager::GetGFCMessageTextUtf8(iTextId), kArgs, 4 * REPAIR_TEXT_UNITS);
    return KvUI_Utf8ToBoundedText(kText.c_str(), REPAIR_TEXT_UNITS);
}

} // namespace

RvUI_Window_Repair::RvUI_Window_Repair() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("Repair");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    for (auto& spRecord : cellRecords)
        spRecord.reset(new KvUI_IconEventData());
}

RvUI_Window_Repair::RvUI_Window_Repair(const RvUI_Window_Repair& kOther)
    : KvUI_WindowCtrl(kOther), scrollBar(kOther.scrollBar), infoLabel(kOther.infoLabel), costLabel(kOther.costLabel),
      entries(kOther.entries), chosenEntry(kOther.chosenEntry)
{
    for (int i = 0; i < CELLS; ++i) {
        cells[i] = kOther.cells[i];
        cellRecords[i].reset(new KvUI_IconEventData());
    }
    for (int i = 0; i < 2; ++i)
        buttons[i] = kOther.buttons[i];
}

RvUI_Window_Repair::~RvUI_Window_Repair()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_Repair::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    GBoxLayout* pkMain = GetMainLayout();
    if (!pkMain)
        return;
    BuildTitleRow(pkMain, iHandle, true, false, false);

    GImageCtrl* pkHeader = Place(this, rvui_dialog::MakePaletteImage(IMAGE_HEADER, 16), "Header", 0, REPAIR_HEADER_Y,
                                 WIDTH, REPAIR_HEADER_HEIGHT);
    KvUI_LabelCtrl* pkTitle = new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE), 7);
    rvui_dialog::SetThemeStyle(pkTitle, GFC_Control_StandardLabel_Style);
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    // Up to the header's right edge (the header's own width from x 8 would reach past the window).
    Place(pkHeader, pkTitle, "Title", 8, 0, WIDTH - 8, REPAIR_HEADER_HEIGHT);
    rvui_dialog::Spacer(pkMain, REPAIR_HEADER_HEIGHT);
    AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);

    const GSize kFrame = rvui_dialog::PaletteImageSize(IMAGE_CELL_FRAME);
    for (int i = 0; i < CELLS; ++i) {
        const std::string kName = "Cell" + std::to_string(i);
        GImageCtrl* pkFrame = Place(this, rvui_dialog::MakePaletteImage(IMAGE_CELL_FRAME, 0), nullptr, REPAIR_CELL_X[i],
                                    REPAIR_CELL_Y, kFrame.width, kFrame.height);
        KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, false, -1);
        pkIcon->SetGCD(GCD(iHandle, KvUI_IconCtrl::GCD_KIND, 0, i));
        pkIcon->SetBaseColor(EMPTY_CELL_COLOR);
        KvUI_Held<rvui_dialog::IndexRelay> pkRelay = new rvui_dialog::IndexRelay(this, MID_REPAIR_ICONSELECT, i);
        pkIcon->AddMessageLink(GFC_Input_Mouse_Message_OnUp, pkRelay, MID_REPAIR_ICONSELECT, 0);
        cells[i] = Place(static_cast<GCtrl*>(pkFrame), pkIcon, kName.c_str(), 0, 0, 32, 32);
    }

    GScrollCtrl* pkScroll =
        new GScrollCtrl(GRange{0, 0}, 1, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style, GFC_CF_SCROLL_HORIZONTAL);
    pkScroll->AddMessageLink(GFC_Control_Range_Message_OnGripPos, static_cast<GCtrl*>(this), MID_REPAIR_SCROLL, 0);
    scrollBar = Place(this, pkScroll, "Scroll", 20, 114, 185, 11);
    infoLabel = Place(this, new KvUI_LabelCtrl(u"", 11), "Info", WIDTH - 190, 130, 180, 16);
    costLabel = Place(this, new KvUI_LabelCtrl(u"", 21), "Cost", 6, 164, WIDTH - 6, 48);

    // The button bar: per button a grey divider, a gap of 6, the button, a gap of 6; 50 between the buttons.
    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(IMAGE_BUTTON_BAR, 16), "ButtonBar", 0, HEIGHT - 38,
                              WIDTH, rvui_dialog::BAR_HEIGHT);
    const int32_t aiTexts[2] = {TEXT_CANCEL, TEXT_OK};
    const char* apcNames[2] = {"Cancel", "Ok"};
    rvui_dialog::PlaceBarButtons(pkBar, iHandle, aiTexts, apcNames, 2, 50, 0, buttons);
    // The bottom line on the window's last pixel row (a spacer of 182 would put it just below the window).
    rvui_dialog::Spacer(pkMain, 181);
    AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

int32_t RvUI_Window_Repair::GetFirstVisibleEntry() const
{
    return scrollBar ? scrollBar->GetValue() : 0;
}

void RvUI_Window_Repair::ResetCellRecord(int iCell)
{
    cellRecords[iCell].reset(new KvUI_IconEventData());
    KvUI_IconEventData& kRecord = *cellRecords[iCell];
    kRecord.SetOverlayType(0);
    kRecord.SetDragEnable(0);
    kRecord.SetSelected(0);
    kRecord.SetClickEnable(0);
    kRecord.SetSelectable(0);
    kRecord.SetBaseColor(EMPTY_CELL_COLOR);
    kRecord.SetText(u"");
    rvui_dialog::SetEmptyBalloon(kRecord);
}

void RvUI_Window_Repair::DrawPage()
{
    const int32_t iFirst = GetFirstVisibleEntry();
    for (int i = 0; i < CELLS; ++i) {
        if (!cells[i])
            continue;
        ResetCellRecord(i);
        KvUI_IconEventData& kRecord = *cellRecords[i];
        const int32_t iEntry = i + iFirst;
        cells[i]->SetGCD(GCD(cells[i]->GetGCD().m_iWindowHandle, KvUI_IconCtrl::GCD_KIND, 0, iEntry));
        if (iEntry >= 0 && iEntry < static_cast<int32_t>(entries.size())) {
            const RepairEntry& kEntry = entries[static_cast<size_t>(iEntry)];
            if (kEntry.iconId > 0) {
                KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(kEntry.iconId);
                kRecord.SetImage(pkImage);
                kRecord.SetSelectable(1);
                kRecord.SetClickEnable(1);
            }
            kRecord.SetText(kEntry.flag == 1 ? u"E" : u"");
            // The description is held terminated within its field.
            rvui_dialog::SetBalloonMarkupField(kRecord, kEntry.description);
        }
        KvUI_GFCManager::ApplyIconEventData(cells[i], &kRecord);
        cells[i]->ReleaseBalloon();
    }
}

void RvUI_Window_Repair::SetItems(const std::vector<RepairEntry>& kEntries)
{
    entries = kEntries;
    chosenEntry = -1;
    if (scrollBar) {
        scrollBar->SetRange(GRange{0, static_cast<int32_t>(entries.size()) - CELLS}, scrollBar->GetPageSize());
        scrollBar->SetValue(0);
    }
    if (infoLabel)
        infoLabel->SetText(u"");
    DrawPage();
}

void RvUI_Window_Repair::SetCost(int32_t a, int32_t b)
{
    if (!costLabel)
        return;
    const GString kText = b == -1 ? RepairFormat(TEXT_COST_ONE, {a}) : RepairFormat(TEXT_COST_TWO, {a, b});
    costLabel->SetText(kText.GetBuffer());
}

void RvUI_Window_Repair::SetOkEnabled(bool bEnabled)
{
    if (!buttons[1])
        return;
    const uint32_t uiFlags = buttons[1]->GetFlagWord1();
    buttons[1]->SetCtrlFlags(bEnabled ? uiFlags & ~static_cast<uint32_t>(GFC_CF_DISABLED) : uiFlags | GFC_CF_DISABLED,
                             buttons[1]->GetFlagWord2());
}

bool RvUI_Window_Repair::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == MID_REPAIR_ICONSELECT) {
        const int32_t iEntry = static_cast<int32_t>(kMessage.param[0]) + GetFirstVisibleEntry();
        if (iEntry >= 0 && iEntry < static_cast<int32_t>(entries.size())) {
            chosenEntry = iEntry;
            const RepairEntry& kEntry = entries[static_cast<size_t>(iEntry)];
            if (infoLabel)
                infoLabel->SetText(
                    RepairFormat(TEXT_ENDURANCE, {kEntry.currentMaxEndurance, kEntry.baseMaxEndurance}).GetBuffer());
        }
        return true;
    }
    if (kMessage.id == MID_REPAIR_SCROLL) {
        DrawPage();
        const int32_t iOnPage = chosenEntry - GetFirstVisibleEntry();
        if (chosenEntry >= 0 && iOnPage >= 0 && iOnPage < CELLS && cells[iOnPage]) {
            cellRecords[iOnPage]->SetSelected(1);
            KvUI_GFCManager::ApplyIconEventData(cells[iOnPage], cellRecords[iOnPage].get());
        }
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}
