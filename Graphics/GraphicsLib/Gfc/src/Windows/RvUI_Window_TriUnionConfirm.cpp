/*
 * Builds the confirmation dialog's tree of controls in one pass and keeps references to those
 * whose content changes later. The setters then write into the kept controls, so they have
 * something to show only after BuildContents has run. Row 0 is a reduced row without mark or
 * items, and the building code and the setters both treat it so. Each item icon is paired with an
 * event record owned by its row, which is replaced whenever the row is filled again.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TriUnionConfirm.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GLabelCtrl.h>
#include <gfc/GProperty.h>

#include <cstdio>
#include <cwchar>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_TriUnionConfirm, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_TriUnionConfirm);

namespace {

// Converts UTF-8 to the wide text the control takes and skips a control that does not exist yet.
// The temporary string lives until the end of the statement, so its buffer is valid throughout the
// call.
void ConfirmText(KvUI_BitmapFontCtrl* pkText, const char* pcText)
{
    if (pkText)
        pkText->SetText(GString::FromUtf8(pcText).GetBuffer());
}

// The wide format with one integer: its first %d takes the value, everything else stands.
std::u16string ConfirmFormatInt(const char16_t* pcFormat, int32_t iValue)
{
    // A null format gives an empty string. A doubled percent sign shrinks to one, so "%d%% %d"
    // with 5 becomes "5% %d": the second %d stays as text because bDone is set.
    std::u16string kOut;
    bool bDone = false;
    for (const char16_t* p = pcFormat ? pcFormat : u""; *p; ++p) {
        // Looking at p[1] stays within the string, since p[0] is not the terminator and p[1] is at
        // worst the terminator itself.
        if (!bDone && p[0] == u'%' && p[1] == u'd') {
            for (char c : std::to_string(iValue))
                kOut.push_back(static_cast<char16_t>(c));
            bDone = true;
            ++p;
        } else if (p[0] == u'%' && p[1] == u'%') {
            // Taking both signs at once keeps the second from starting a new %d: "%%d" comes out
            // as the text "%d" and leaves the value for a later placeholder.
            kOut.push_back(u'%');
            ++p;
        } else {
            kOut.push_back(*p);
        }
    }
    return kOut;
}

} // namespace

RvUI_Window_TriUnionConfirm::RvUI_Window_TriUnionConfirm() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("TriUnionConfirm");
    SetBackgroundType(5, false);
}

// The copy refers to the same controls as the source. The event records have a single owner and
// cannot be shared, so the copy gets new ones in their default state, for row 0 too; the item data
// of the source is not carried over.
RvUI_Window_TriUnionConfirm::RvUI_Window_TriUnionConfirm(const RvUI_Window_TriUnionConfirm& kOther)
    : KvUI_WindowCtrl(kOther), notice(kOther.notice), bonusLine(kOther.bonusLine)
{
    for (int k = 0; k < 2; ++k) {
        money[k] = kOther.money[k];
        buttons[k] = kOther.buttons[k];
    }
    for (int r = 0; r < ROWS; ++r) {
        rows[r].devil = kOther.rows[r].devil;
        rows[r].mark = kOther.rows[r].mark;
        for (int s = 0; s < TriUnionConfirmRow::ITEMS; ++s) {
            rows[r].items[s] = kOther.rows[r].items[s];
            rows[r].payloads[s] = std::make_unique<KvUI_IconEventData>();
        }
    }
    result.devil = kOther.result.devil;
    result.rate = kOther.result.rate;
    result.cost = kOther.result.cost;
}

RvUI_Window_TriUnionConfirm::~RvUI_Window_TriUnionConfirm()
{
    // This runs before the base destructor, while the window can still be asked for its handle.
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_TriUnionConfirm::BuildContents(int iArgument)
{
    using rvui_dialog::Place;
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepZOrder | kGPlaceKeepPosition, 0, 0, WIDTH, HEIGHT);
    rvui_triunion::BuildDialogTop(this, 80105);
    // The two panels sit at y 29 and 45; being 14 high, they leave a gap of 2 pixels.
    for (int k = 0; k < 2; ++k) {
        GImageCtrl* pkPanel =
            Place(this, rvui_dialog::MakePaletteImage(62032, 16), k ? "Money1" : "Money0", 291, 29 + 16 * k, 97, 14);
        GImageCtrl* pkIcon = rvui_dialog::MakePaletteImage(62035 + k, 0);
        const GSize kIcon = rvui_expert::BitmapSize(pkIcon, GSize{0, 0});
        Place(pkPanel, pkIcon, "Icon", 5, 3, kIcon.width, kIcon.height);
        money[k] = Place(pkPanel, rvui_expert::MakeFontText(0, 0, "0"), "Value", 20, 2, 72, 10);
    }
    // The texts' boxes end at the window's right edge.
    Place(this, rvui_triunion::MakeLabel(KvUI_GFCManager::GetGFCMessageText(80100), 23), "Text0", 6, 19, WIDTH - 6, 48);
    Place(this, rvui_triunion::MakeLabel(KvUI_GFCManager::GetGFCMessageText(80101), 23), "Text1", 6, 264, WIDTH - 6,
          35);
    notice = Place(this, rvui_triunion::MakeLabel(u"", 23), "Notice", 6, 390, WIDTH - 6, 60);

    // The rows start at y 67, 136 and 205 and are 59 high, so the last ends at 264, exactly where
    // Text1 begins. Changing the pitch or the number of rows means moving everything below as
    // well.
    for (int r = 0; r < ROWS; ++r) {
        TriUnionConfirmRow& kRow = rows[r];
        char acName[8];
        std::snprintf(acName, sizeof(acName), "Row%d", r);
        GImageCtrl* pkBack =
            Place(this, rvui_dialog::MakeFilledBox(rvui_triunion::PANEL_COLOR, 768), acName, 0, 67 + 69 * r, WIDTH, 59);
        KvUI_ImgButtonCtrl* pkPicture =
            new KvUI_ImgButtonCtrl(this, 32, 32, true, false, 0x00000000u, 0x33FF6600u, 0x33FF6600u, false, false);
        // If no formatted text can be made, the picture just goes without a balloon.
        if (KvUI_Held<GFormattedString> pkHelp = CreateGTMLText(KvUI_GFCManager::GetGFCMessageText(80106))) {
            pkPicture->SetBalloonHelp(pkHelp);
        }
        pkPicture->SetMessageParams(r, 1);
        rvui_triunion::BuildDevilRow(pkBack, 10, 2, pkPicture, kRow.devil);
        // Row 0 ends here, so its mark, items and records stay null. ShowRowMark and SetDevil turn
        // row 0 away before they would touch them.
        if (r == 0)
            continue;
        Place(pkBack,
              rvui_triunion::MakeLabel(KvUI_GFCManager::GetGFCMessageText(80107), 7, rvui_triunion::CAPTION_COLOR),
              "Caption", 242, 0, 24, 22);
        GImageCtrl* pkMark = rvui_dialog::MakePaletteImage(62445, 0);
        const GSize kMark = rvui_expert::BitmapSize(pkMark, GSize{0, 0});
        kRow.mark = Place(pkBack, pkMark, "Mark", 342, 3, kMark.width, kMark.height);
        // The mark starts hidden and appears only through ShowRowMark.
        pkMark->Show(false);
        // The icons stand 37 pixels apart, at x 248, 285, 322 and 359. Each carries its row and
        // item number in its GCD.
        for (int s = 0; s < TriUnionConfirmRow::ITEMS; ++s) {
            std::snprintf(acName, sizeof(acName), "Item%d", s);
            // The item icons answer with their balloons only: no window handle, no events.
            kRow.items[s] =
                rvui_triunion::AddItemSlot(pkBack, acName, 248 + 37 * s, 22, GCD(0, KvUI_IconCtrl::GCD_KIND, r, s));
            kRow.payloads[s] = std::make_unique<KvUI_IconEventData>();
        }
    }

    GImageCtrl* pkResult =
        Place(this, rvui_dialog::MakeFilledBox(rvui_triunion::PANEL_COLOR, 768), "Result", 0, 299, 216, 91);
    // Position and size of the rate strip, then of the cost strip. Both end at the panel's right
    // edge: 96 + 120 and 26 + 190 are 216.
    static constexpr int STRIPS[2][4] = {{96, 52, 120, 16}, {26, 70, 190, 16}};
    for (int b = 0; b < 2; ++b) {
        GImageCtrl* pkStrip = Place(pkResult, rvui_dialog::MakeFilledBox(0x96002130u, 768), b ? "CostBox" : "RateBox",
                                    STRIPS[b][0], STRIPS[b][1], STRIPS[b][2], STRIPS[b][3]);
        Place(pkStrip, rvui_triunion::MakeLabel(KvUI_GFCManager::GetGFCMessageText(80103 + b), 7), "Caption", 6, 0, 60,
              16);
        KvUI_BitmapFontCtrl* pkValue = rvui_expert::MakeFontText(b ? 4 : 5, 0, nullptr);
        (b ? result.cost : result.rate) = Place(pkStrip, pkValue, b ? "Cost" : "Rate", 66, 3, STRIPS[b][2] - 70, 10);
    }
    // The result has its own layout, so its parts are placed one by one here. They go into the
    // same structure the source rows use, which lets SetResult pass it to ShowDevil.
    rvui_triunion::DevilRow& kResult = result.devil;
    kResult.picture = Place(pkResult, new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0), "Picture", 11, 2, 32, 32);
    GImageCtrl* pkMarker = rvui_triunion::MakeMarker();
    const GSize kMarker = rvui_expert::BitmapSize(pkMarker, GSize{0, 0});
    // The marker is a child of the picture, so its position 0, 0 is the picture's corner and not
    // the panel's.
    kResult.marker = Place(kResult.picture, pkMarker, "Marker", 0, 0, kMarker.width, kMarker.height);
    kResult.firstText = Place(pkResult, rvui_triunion::MakeLabel(u"", 7), "FirstText", 46, 2, 132, 16);
    kResult.secondText = Place(pkResult, rvui_triunion::MakeLabel(u"", 7), "SecondText", 46, 18, 132, 16);
    kResult.level =
        Place(pkResult, rvui_expert::MakeFontText(6, rvui_triunion::LEVEL_COLOR, nullptr), "Level", 180, 6, 40, 10);

    KvUI_EditCtrl* pkBonus = new KvUI_EditCtrl(0x10001, 49, GFC_Control_ClearEdit_Style);
    // The line ends at the window's right edge.
    bonusLine = Place(this, pkBonus, "Bonus", 222, 351, WIDTH - 222, 16);

    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(rvui_dialog::IMAGE_BOTTOM_BAR, 16), "BottomBar", 0,
                              HEIGHT - 19, WIDTH, 19);
    for (int k = 0; k < 2; ++k) {
        KvUI_ButtonCtrl* pkButton =
            new KvUI_ButtonCtrl(WIDTH / 2, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
        rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
        pkButton->SetText(KvUI_GFCManager::GetGFCMessageText(80000 + k));
        // The last GCD value is the button's index, and the window's handle goes along with it,
        // unlike the item icons, which pass 0.
        pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, k));
        buttons[k] = Place(pkBar, pkButton, k ? "Button1" : "Button0", (WIDTH / 2) * k, 1, WIDTH / 2, 17);
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_TriUnionConfirm::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // Centring comes before the base call, so a position set by the base class would win over it.
    rvui_dialog::CenterOnScreen(this);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

void RvUI_Window_TriUnionConfirm::SetMoney(int32_t iFirst, int32_t iSecond)
{
    // Each number is formatted and handed over before the next one is formatted, so the two texts
    // never have to exist side by side.
    ConfirmText(money[0], FormatNumberWithCommas(iFirst));
    ConfirmText(money[1], FormatNumberWithCommas(iSecond));
}

void RvUI_Window_TriUnionConfirm::SetNotice(int32_t iWhich)
{
    // Only 0 and 1 select a text. Any other value leaves the previous notice standing and does not
    // clear it.
    if (notice && (iWhich == 0 || iWhich == 1))
        notice->SetText(KvUI_GFCManager::GetGFCMessageText(iWhich == 0 ? 80108 : 80109));
}

void RvUI_Window_TriUnionConfirm::ShowRowMark(int32_t iRow, int32_t iFlag)
{
    if (iRow < 1 || iRow >= ROWS || !rows[iRow].mark)
        return;
    // Only the low byte counts, and it must be exactly 1: 0x101 shows the mark, while 0 and 2 hide
    // it.
    rows[iRow].mark->Show((iFlag & 0xFF) == 1);
}

// The parameter type demands an array of exactly four items, and the loop runs to ITEMS, so the
// two numbers must stay equal. For row 0 the items are ignored.
void RvUI_Window_TriUnionConfirm::SetDevil(int32_t iRow, const TriUnionDevilView& kView,
                                           const TriUnionItemView (&akItems)[4])
{
    if (iRow < 0 || iRow >= ROWS)
        return;
    TriUnionConfirmRow& kRow = rows[iRow];
    rvui_triunion::ShowDevil(kRow.devil, kView);
    if (iRow == 0)
        return;
    for (int s = 0; s < TriUnionConfirmRow::ITEMS; ++s) {
        if (!kRow.items[s])
            continue;
        // The new record replaces and frees the old one. The row owns it, so the pointer passed on
        // below stays valid until the row is filled again or the window is destroyed.
        kRow.payloads[s] = std::make_unique<KvUI_IconEventData>();
        KvUI_IconEventData& kData = *kRow.payloads[s];
        // The reset has to come before the fill, so that it clears nothing the item has just
        // written.
        rvui_dialog::ResetIconRecord(kData);
        kData.SetBalloonHelp(nullptr);
        rvui_triunion::FillItemPayload(kData, akItems[s]);
        KvUI_GFCManager::ApplyIconEventData(kRow.items[s], &kData);
    }
}

void RvUI_Window_TriUnionConfirm::SetResult(const TriUnionResultView& kView)
{
    TriUnionDevilView kDevil;
    kDevil.imageId = kView.imageId;
    kDevil.alignment = kView.alignment;
    // The precision limits how much is read, so a source without a terminator is not read past its
    // end; the size argument limits what is written. Both rely on the fields being arrays: for a
    // pointer, sizeof would give the pointer's size.
    std::snprintf(kDevil.firstText, sizeof(kDevil.firstText), "%.*s", static_cast<int>(sizeof(kView.firstText) - 1),
                  kView.firstText);
    std::snprintf(kDevil.secondText, sizeof(kDevil.secondText), "%.*s", static_cast<int>(sizeof(kView.secondText) - 1),
                  kView.secondText);
    kDevil.level = kView.level;
    rvui_triunion::ShowDevil(result.devil, kDevil);
    // The rate is padded to three places, so 85 becomes " 85%" and lines up with "100%".
    rvui_expert::SetFontTextInt(result.rate, "%3d%%", kView.successRate);
    char acCost[32];
    // The number is right-aligned in ten places after the h: a text such as "12,500" gets four
    // spaces in front. A longer one is not cut but makes the line wider.
    std::snprintf(acCost, sizeof(acCost), "h%10s", FormatNumberWithCommas(kView.cost));
    ConfirmText(result.cost, acCost);
}

void RvUI_Window_TriUnionConfirm::SetFirstButtonState(int32_t iEnabled, int32_t iCheck)
{
    KvUI_ButtonCtrl* pkButton = buttons[0];
    if (!pkButton)
        return;
    const bool bEnabled = (iEnabled & 0xFF) != 0;
    // Bit 0x2 of the first flag word turns the button off, so it is cleared to enable and set to
    // disable. The other bits and the second word go back unchanged.
    pkButton->SetCtrlFlags(bEnabled ? pkButton->GetFlagWord1() & ~0x2u : pkButton->GetFlagWord1() | 0x2u,
                           pkButton->GetFlagWord2());
    // The whole value counts here, whereas iEnabled is cut to its low byte: 0x100 would check the
    // button but also disable it.
    pkButton->SetCheck(iCheck != 0);
}

void RvUI_Window_TriUnionConfirm::SetBonus(int32_t iValue)
{
    // Zero selects a different message that takes no number. Any other value, negative ones
    // included, is put into the format.
    const std::u16string kText = iValue != 0 ? ConfirmFormatInt(KvUI_GFCManager::GetGFCMessageText(80110), iValue)
                                             : std::u16string(KvUI_GFCManager::GetGFCMessageText(80111));
    // The bonus also decides the colour of the success rate, which SetResult does not set itself;
    // a change to the bonus therefore has to come through here.
    if (result.rate)
        result.rate->SetColor(iValue != 0 ? 0xFFFFFAA2u : 0xFFDCFFFFu);
    KvUI_Held<GFormattedString> pkText = CreateGTMLText(kText.c_str());
    rvui_dialog::ShowInReadOnlyEdit(bonusLine, pkText);
}
