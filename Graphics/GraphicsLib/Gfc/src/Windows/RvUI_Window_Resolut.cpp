#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Resolut.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CraftingParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TreasureParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/game/RvCoomon.h"

#include <gfc/GBitmap.h>
#include <gfc/GLayout.h>

#include <cstdio>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Resolut, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Resolut);

using rvui_dialog::Place;

namespace {

constexpr size_t RESOLUT_TEXT_UNITS = 0x3000;
constexpr size_t RESOLUT_TEXT_BYTES = 4 * RESOLUT_TEXT_UNITS;

KvUI_LabelCtrl* MakeResolutLabel(const char16_t* pcText, uint32_t uiFlags)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(pcText ? pcText : u"", uiFlags);
    rvui_dialog::SetThemeStyle(pkLabel, GFC_Control_StandardLabel_Style);
    return pkLabel;
}

GString ResolutText(const char* pcText, size_t stLength)
{
    const std::string kText(pcText, stLength);
    return KvUI_Utf8ToBoundedText(kText.c_str(), RESOLUT_TEXT_UNITS);
}

// The icon's look reset (no image, no badge, nothing to click), then filled from the view; applied to the icon.
void ApplyResolutView(KvUI_IconCtrl* pkIcon, std::unique_ptr<KvUI_IconEventData>& spPayload,
                      const ResolutIconView* pkView, bool bSelectable)
{
    spPayload.reset(new KvUI_IconEventData());
    KvUI_IconEventData& kPayload = *spPayload;
    rvui_dialog::ResetIconRecord(kPayload);
    kPayload.SetBaseColor(RvUI_Window_Resolut::EMPTY_ICON_COLOR);
    kPayload.SetText(u"");
    rvui_dialog::SetEmptyBalloon(kPayload);
    if (pkView) {
        if (pkView->iconImageId != -1) {
            if (bSelectable) {
                kPayload.SetClickEnable(1);
                kPayload.SetSelectable(1);
            }
            KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(pkView->iconImageId);
            kPayload.SetImage(pkImage);
        }
        kPayload.SetNumber(pkView->count);
        const GString kWide = ResolutText(pkView->description, pkView->DescriptionLength());
        if (KvUI_Held<GFormattedString> pkBalloon = CreateGTMLText(kWide.GetBuffer())) {
            kPayload.SetBalloonHelp(pkBalloon);
        }
    }
    if (pkIcon) {
        KvUI_GFCManager::ApplyIconEventData(pkIcon, &kPayload);
        pkIcon->ReleaseBalloon();
    }
}

KvUI_BitmapFontCtrl* MakeResolutDigits()
{
    return new KvUI_BitmapFontCtrl(6, -1, -1);
}

} // namespace

void ResolutIconView::SetDescription(const char* pcDescription)
{
    MaterialLineView::CopyText(description, DESCRIPTION_SIZE, pcDescription);
}

RvUI_Window_Resolut::RvUI_Window_Resolut(int32_t iMode)
    : KvUI_WindowCtrl({.movable = 0}), mode(iMode == MODE_RESULT ? MODE_RESULT : MODE_SELECT)
{
    SetName(mode == MODE_SELECT ? "ResolutSelect" : "ResolutResult");
    toolPayload.reset(new KvUI_IconEventData());
    for (Candidate& kSlot : slots)
        kSlot.payload.reset(new KvUI_IconEventData());
}

RvUI_Window_Resolut::RvUI_Window_Resolut(const RvUI_Window_Resolut& kOther)
    : KvUI_WindowCtrl(kOther), scrollBar(kOther.scrollBar), resultCaption(kOther.resultCaption),
      toolIcon(kOther.toolIcon), toolFrame(kOther.toolFrame), candidates(kOther.candidates), outputs(kOther.outputs),
      mode(kOther.mode), selectedIndex(kOther.selectedIndex)
{
    for (int i = 0; i < 2; ++i)
        buttons[i] = kOther.buttons[i];
    // The payloads are the looks last applied to the icons: the copy starts from empty ones.
    toolPayload.reset(new KvUI_IconEventData());
    for (int i = 0; i < CANDIDATES; ++i) {
        slots[i].icon = kOther.slots[i].icon;
        slots[i].slot = kOther.slots[i].slot;
        slots[i].payload.reset(new KvUI_IconEventData());
    }
    for (int i = 0; i < OUTPUTS; ++i)
        rows[i] = kOther.rows[i];
}

RvUI_Window_Resolut::~RvUI_Window_Resolut()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_Resolut::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    rvui_dialog::SetFramedLook(this, IMAGE_MINIMIZE);
    AddTitleIcon(2, 3, iHandle, false);
    AddCloseButton(WIDTH - 13, 3, iHandle);
    // The title ends where the tool caption begins (over the close control it would take the control's clicks).
    KvUI_LabelCtrl* pkTitle = MakeResolutLabel(
        KvUI_GFCManager::GetGFCMessageText(mode == MODE_SELECT ? TEXT_TITLE_SELECT : TEXT_TITLE_RESULT), 7);
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    Place(this, pkTitle, "Title", 39, 3, 281 - 39, 32);
    KvUI_LabelCtrl* pkTool = MakeResolutLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_TOOL), 11);
    pkTool->Properties().SetColor(GFC_Control_Label_Color_Text_Default, TOOL_CAPTION_COLOR);
    Place(this, pkTool, "ToolCaption", 281, 5, 120, 14);
    toolFrame.Set(rvui_crafting::PlaceImage(this, IMAGE_ICON_FRAME, "ToolFrame", 406, 3));
    KvUI_IconCtrl* pkToolIcon = new KvUI_IconCtrl(0, false, -1);
    pkToolIcon->SetGCD(GCD(iHandle, KvUI_IconCtrl::GCD_KIND, 2, -1));
    pkToolIcon->SetBaseColor(EMPTY_ICON_COLOR);
    toolIcon.Set(Place(static_cast<GCtrl*>(toolFrame.Get()), pkToolIcon, "Tool", 0, 0, 32, 32));

    if (mode == MODE_SELECT) {
        for (int k = 0; k < CANDIDATES; ++k) {
            GImageCtrl* pkSlot = Place(this, rvui_dialog::MakePaletteImage(IMAGE_SLOT, 0),
                                       ("Slot" + std::to_string(k)).c_str(), 48 + 37 * k, 49, 37, 37);
            slots[k].slot.Set(pkSlot);
            KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, false, -1);
            pkIcon->SetGCD(GCD(iHandle, KvUI_IconCtrl::GCD_KIND, 0, -1));
            pkIcon->SetBaseColor(EMPTY_ICON_COLOR);
            KvUI_Held<rvui_dialog::IndexRelay> pkRelay = new rvui_dialog::IndexRelay(this, MID_RESOLUT_ICONSELECT, k);
            pkIcon->AddMessageLink(GFC_Input_Mouse_Message_OnUp, pkRelay, MID_RESOLUT_ICONSELECT, 0);
            slots[k].icon.Set(Place(static_cast<GCtrl*>(pkSlot), pkIcon, "Icon", 0, 0, 32, 32));
        }
        GScrollCtrl* pkScroll = new GScrollCtrl(GRange{0, 0}, 1, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style,
                                                GFC_CF_SCROLL_HORIZONTAL);
        pkScroll->AddMessageLink(GFC_Control_Range_Message_OnGripPos, static_cast<GCtrl*>(this), MID_RESOLUT_SCROLL, 0);
        scrollBar.Set(Place(this, pkScroll, "Scroll", 48, 86, 370, 11));
    } else {
        resultCaption.Set(Place(this, MakeResolutLabel(u"", 15), "Caption", 0, 65, WIDTH, 16));
    }

    for (int c = 0; c < OUTPUTS; ++c) {
        Output& kRow = rows[c];
        GImageCtrl* pkCell =
            Place(this, new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0), ("Output" + std::to_string(c)).c_str(),
                  5 + 222 * (c % 2), 113 + 33 * (c / 2), 214, 32);
        kRow.cell.Set(pkCell);
        Place(pkCell, rvui_dialog::MakeFilledBox(DIVIDER_COLOR, 0x300), "Divider", 33, 16, 181, 1);
        GImageCtrl* pkFrame = rvui_crafting::PlaceImage(pkCell, IMAGE_ICON_FRAME, "Frame", 0, 0);
        kRow.icon.Set(Place(pkFrame, new KvUI_ImgButtonCtrl(nullptr, 32, 32), "Icon", 0, 0, 32, 32));
        kRow.name.Set(Place(pkCell, MakeResolutLabel(u"", 7), "Name", 33, 0, 181, 16));
        kRow.count.Set(Place(pkCell, MakeResolutDigits(), "Count", 33, 18, 64, 10));
        kRow.chance.Set(Place(pkCell, MakeResolutDigits(), "Chance", 150, 18, 64, 10));
        kRow.obtained.Set(Place(pkCell, MakeResolutLabel(u"", 11), "Obtained", 33, 16, 181, 16));
        rvui_announce::ShowControl(kRow.count, mode == MODE_SELECT);
        rvui_announce::ShowControl(kRow.chance, mode == MODE_SELECT);
        rvui_announce::ShowControl(kRow.obtained, mode == MODE_RESULT);
    }
    BuildButtonBar(iHandle);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

void RvUI_Window_Resolut::BuildButtonBar(int32_t iHandle)
{
    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(IMAGE_BAR, 16), "ButtonBar", 0, HEIGHT - 19, WIDTH,
                              rvui_dialog::BAR_HEIGHT);
    const int32_t aiTexts[2] = {TEXT_RESOLVE, TEXT_CANCEL};
    const char* apcNames[2] = {"Resolve", "Cancel"};
    for (int i = 0; i < 2; ++i) {
        const int iWidth = rvui_treasure::CaptionWidth(aiTexts[i]);
        KvUI_Held<KvUI_ButtonCtrl> pkButton =
            new KvUI_ButtonCtrl(iWidth, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
        rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
        rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
        pkButton->SetText(KvUI_GFCManager::GetGFCMessageText(aiTexts[i]));
        pkButton->SetName(apcNames[i]);
        buttons[i].Set(pkButton);
    }
    KvUI_Held<GHBoxLayout> pkRow = new GHBoxLayout(0, 0);
    if (mode == MODE_SELECT) {
        rvui_dialog::Spacer(pkRow, 3);
        buttons[0]->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, BUTTON_RESOLVE, -1));
        AddCtrlToLayout(pkRow, buttons[0], buttons[0]->GetWidth(), 17, 0, -1);
        rvui_dialog::Spacer(pkRow, 3);
    }
    rvui_dialog::Stretch(pkRow);
    buttons[1]->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, BUTTON_CANCEL, -1));
    AddCtrlToLayout(pkRow, buttons[1], buttons[1]->GetWidth(), 17, 0, -1);
    rvui_dialog::Spacer(pkRow, 3);
    pkBar->SetLayout(pkRow);
}

int32_t RvUI_Window_Resolut::GetFirstVisible() const
{
    return scrollBar ? scrollBar->GetValue() : 0;
}

void RvUI_Window_Resolut::SetToolView(const ResolutIconView& kView)
{
    ApplyResolutView(toolIcon, toolPayload, &kView, false);
}

void RvUI_Window_Resolut::RefreshCandidates()
{
    if (mode != MODE_SELECT)
        return;
    const int32_t iFirst = GetFirstVisible();
    for (int k = 0; k < CANDIDATES; ++k) {
        KvUI_IconCtrl* pkIcon = slots[k].icon;
        const int64_t llIndex = static_cast<int64_t>(iFirst) + k;
        const bool bInside = llIndex >= 0 && llIndex < static_cast<int64_t>(candidates.size());
        if (pkIcon) {
            GCD kGCD = pkIcon->GetGCD();
            kGCD.m_iMainIndex = static_cast<int32_t>(llIndex);
            pkIcon->SetGCD(kGCD);
        }
        ApplyResolutView(pkIcon, slots[k].payload, bInside ? &candidates[static_cast<size_t>(llIndex)] : nullptr, true);
    }
    const int64_t llOnPage = static_cast<int64_t>(selectedIndex) - iFirst;
    if (selectedIndex >= 0 && llOnPage >= 0 && llOnPage < CANDIDATES && slots[llOnPage].icon) {
        slots[llOnPage].payload->SetSelected(1);
        KvUI_GFCManager::ApplyIconEventData(slots[llOnPage].icon, slots[llOnPage].payload.get());
    }
}

void RvUI_Window_Resolut::SetCandidates(const std::vector<ResolutIconView>& kCandidates)
{
    candidates = kCandidates;
    selectedIndex = -1;
    if (scrollBar) {
        const int32_t iCount = static_cast<int32_t>(candidates.size());
        scrollBar->SetRange(GRange{0, iCount > CANDIDATES ? iCount - CANDIDATES : 0}, scrollBar->GetPageSize());
        scrollBar->SetValue(0);
    }
    RefreshCandidates();
}

void RvUI_Window_Resolut::SetOutputs(const std::vector<MaterialLineView>& kOutputs)
{
    outputs = kOutputs;
    for (int r = 0; r < OUTPUTS; ++r) {
        Output& kRow = rows[r];
        if (kRow.icon) {
            kRow.icon->SetBitmap(nullptr);
            kRow.icon->SetTextW(u"", 7);
            kRow.icon->SetFormattedText(nullptr);
        }
        for (KvUI_LabelCtrl* pkLabel : {kRow.name.Get(), kRow.obtained.Get()})
            if (pkLabel)
                pkLabel->SetText(u"");
        for (KvUI_BitmapFontCtrl* pkDigits : {kRow.count.Get(), kRow.chance.Get()})
            if (pkDigits)
                pkDigits->SetText(u"");
        if (r >= static_cast<int>(outputs.size()))
            continue;
        const MaterialLineView& kLine = outputs[static_cast<size_t>(r)];
        if (kRow.icon) {
            KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(kLine.iconImageId);
            kRow.icon->SetBitmap(pkImage);
            const GString kWide = ResolutText(kLine.description, kLine.DescriptionLength());
            if (KvUI_Held<GFormattedString> pkText = CreateGTMLText(kWide.GetBuffer())) {
                kRow.icon->SetFormattedText(pkText);
            }
        }
        if (kRow.name)
            kRow.name->SetText(ResolutText(kLine.name, kLine.NameLength()).GetBuffer());
        char acText[64];
        if (kRow.count) {
            std::snprintf(acText, sizeof(acText), "x%d", kLine.firstValue);
            kRow.count->SetText(GString::FromUtf8(acText).GetBuffer());
        }
        const float fValue = kLine.SecondAsFloat();
        if (mode == MODE_RESULT) {
            rvui_announce::ShowControl(kRow.count, false);
            rvui_announce::ShowControl(kRow.chance, false);
            rvui_announce::ShowControl(kRow.obtained, true);
            if (kRow.obtained) {
                // The number as a whole count; a value outside the 64-bit range (or none) counts 0.
                const bool bRange = fValue > -9.2e18f && fValue < 9.2e18f;
                const int64_t llNumber = bRange ? static_cast<int64_t>(fValue) : 0;
                const std::string kText = RvCoomon::FormatDataText(
                    KvUI_GFCManager::GetGFCMessageTextUtf8(TEXT_OBTAINED), {llNumber}, RESOLUT_TEXT_BYTES);
                kRow.obtained->SetText(KvUI_Utf8ToBoundedText(kText.c_str(), RESOLUT_TEXT_UNITS).GetBuffer());
            }
        } else {
            rvui_announce::ShowControl(kRow.count, true);
            rvui_announce::ShowControl(kRow.chance, true);
            rvui_announce::ShowControl(kRow.obtained, false);
            if (kRow.chance) {
                std::snprintf(acText, sizeof(acText), "%6.2f%%", static_cast<double>(fValue));
                kRow.chance->SetText(GString::FromUtf8(acText).GetBuffer());
            }
        }
    }
}

void RvUI_Window_Resolut::SetResultCaption(const char* pcName, int32_t iNumber)
{
    if (!resultCaption)
        return;
    std::string kText = KvUI_GFCManager::GetGFCMessageTextUtf8(TEXT_RESULT_CAPTION);
    const std::string kNumber = std::to_string(iNumber);
    ReplaceRTags(kText, pcName ? pcName : "", kNumber.c_str(), "", "", "");
    resultCaption->SetText(KvUI_Utf8ToBoundedText(kText.c_str(), RESOLUT_TEXT_UNITS).GetBuffer());
}

void RvUI_Window_Resolut::SetResolveEnabled(bool bEnabled)
{
    KvUI_ButtonCtrl* pkResolve = buttons[BUTTON_RESOLVE];
    if (!pkResolve)
        return;
    const uint32_t uiFlags = pkResolve->GetFlagWord1();
    pkResolve->SetCtrlFlags(bEnabled ? uiFlags & ~static_cast<uint32_t>(GFC_CF_DISABLED) : uiFlags | GFC_CF_DISABLED,
                            pkResolve->GetFlagWord2());
}

bool RvUI_Window_Resolut::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    selectedIndex = -1;
    SetResolveEnabled(false);
    const bool bRestored = KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
    // After the base, whose opening would put the window back at the layout's centre: the place above the tank.
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    MoveTo((iScreenWidth - WIDTH) / 2, (iScreenHeight - PLACE_HEIGHT) / 2);
    return bRestored;
}

bool RvUI_Window_Resolut::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == MID_RESOLUT_SCROLL) {
        RefreshCandidates();
    } else if (kMessage.id == MID_RESOLUT_ICONSELECT) {
        SetResolveEnabled(true);
        selectedIndex = GetFirstVisible() + static_cast<int32_t>(kMessage.param[0]);
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}
