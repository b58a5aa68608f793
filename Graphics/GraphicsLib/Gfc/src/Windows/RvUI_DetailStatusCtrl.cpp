/*
 * Lays out the status page once, in the constructor, and afterwards only hands out its controls by
 * number. Small lambdas make a label, a bar or a number, put it into a layout row and store it in
 * the controls array under the number that GetControl later looks up. The window kind decides
 * which rows exist, so some slots stay empty. The numbers are therefore a contract with the code
 * that fills the page: moving a row is harmless, renumbering a control is not.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DetailStatusCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PointBarCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"

#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_DetailStatusCtrl, KvUI_TabContentsCtrl)

namespace {

// The order is the stat index i used in the constructor: it picks the row's controls 15 + i, 21 +
// i, 27 + i and 33 + i, and the index in the allocation button's address.
const char16_t* const STATUS_STAT_NAMES[6] = {u"力", u"魔力", u"体力", u"知力", u"速さ", u"運"};

} // namespace

// Numbers by row: 0 and 1 identity lines, 2 and 3 own character only, 4 to 7 partner only, 8 to 14
// level and gauges, 15 to 38 stats, 39 points left, 40 to 51 allocation numbers and buttons, 52
// the button group. A window kind other than 1 or 2 gets just the common rows.
RvUI_DetailStatusCtrl::RvUI_DetailStatusCtrl(int32_t iOwnerHandle, int32_t iPage, int32_t iWindowKind)
{
    namespace rd = rvui_detail;
    SetName("Status");
    const bool bPlayer = iWindowKind == 1;
    const bool bPartner = iWindowKind == 2;
    // Each control made, named, kept as control n and laid out; the layout and the array hold it.
    auto label = [&](int n, const char16_t* pcText, uint32_t uiFlags, GBoxLayout* pkRow, int iWidth,
                     uint32_t uiItemFlags) {
        KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(pcText, uiFlags);
        pkLabel->SetName(("Label" + std::to_string(n)).c_str());
        rd::AddFixed(pkRow, pkLabel, iWidth, -1, uiItemFlags);
        // Adopt takes over the reference that came with new, while the layout keeps its own; the
        // raw pointer returned stays usable because the array holds the control.
        controls[n].Adopt(pkLabel);
        return pkLabel;
    };
    auto bar = [&](int n, int iWidth, GBoxLayout* pkRow) {
        KvUI_PointBarCtrl* pkBar = new KvUI_PointBarCtrl(KvUI_PointBarShape{iWidth, 9, 1, 1});
        pkBar->SetName(("Bar" + std::to_string(n)).c_str());
        rd::AddFixed(pkRow, pkBar, iWidth, 9);
        controls[n].Adopt(pkBar);
        return pkBar;
    };
    auto number = [&](int n, GBoxLayout* pkRow) {
        KvUI_BitmapFontCtrl* pkNumber = new KvUI_BitmapFontCtrl(3, 50, 20);
        pkNumber->SetName(("Number" + std::to_string(n)).c_str());
        rd::AddFixed(pkRow, pkNumber, 54, 20);
        controls[n].Adopt(pkNumber);
    };

    KvUI_Held<GVBoxLayout> pkLayout = new GVBoxLayout(1, 0);
    SetLayout(pkLayout);
    rd::AddBlackLine(pkLayout);
    rd::AddGap(pkLayout, 10, 10);
    GHBoxLayout* pkBody = rd::AddRow(pkLayout);
    rd::AddGap(pkBody, 11, 11);
    GVBoxLayout* pkColumn = rd::AddColumn(pkBody);

    GHBoxLayout* pkRow = rd::AddRow(pkColumn);
    rd::AddCaption(pkRow, u"名前", 40);
    label(0, u"", 7, pkRow, -1, kGLayoutItemStretch);
    rd::AddGap(pkColumn, 10, 10);
    pkRow = rd::AddRow(pkColumn);
    // Control 1 is the same label for both kinds; only the caption in front of it changes, race
    // for the partner and sex otherwise.
    rd::AddCaption(pkRow, bPartner ? u"種族" : u"性別", 40);
    label(1, u"", 7, pkRow, -1, kGLayoutItemStretch);
    rd::AddGap(pkColumn, 10, 10);
    if (bPlayer) {
        pkRow = rd::AddRow(pkColumn);
        rd::AddCaption(pkRow, u"称号", 40);
        label(2, u"", 7, pkRow, -1, kGLayoutItemStretch);
        rd::AddGap(pkColumn, 10, 10);
        rd::AddCaption(pkColumn, u"ホームポイント", -1);
        rd::AddGap(pkColumn, 10, 10);
        label(3, u" ", 7, pkColumn, -1, 0);
    } else if (bPartner) {
        pkRow = rd::AddRow(pkColumn);
        rd::AddCaption(pkRow, u"属性", 40);
        label(4, u"", 7, pkRow, -1, kGLayoutItemStretch);
        static const struct
        {
            const char16_t* pcCaption;
            int iWidth;
        } akRows[3] = {{u"召喚マグネタイト", 115}, {u"継承タイプ", 70}, {u"成長タイプ", 70}};
        for (int i = 0; i < 3; ++i) {
            rd::AddGap(pkColumn, 10, 10);
            pkRow = rd::AddRow(pkColumn);
            rd::AddCaption(pkRow, akRows[i].pcCaption, akRows[i].iWidth);
            // The three partner lines become controls 5, 6 and 7, directly after the attribute
            // line's 4.
            label(5 + i, u"", 7, pkRow, -1, kGLayoutItemStretch);
        }
    }

    rd::AddGap(pkColumn, 8, 8);
    static const char16_t* const GAUGE_CAPTIONS[3] = {nullptr, u"ＨＰ", u"ＭＰ"};
    static const uint32_t GAUGE_COLORS[3] = {0xFFCF5300u, 0, 0xFF00A0BDu};
    for (int g = 0; g < 3; ++g) {
        pkRow = rd::AddRow(pkColumn);
        // The level line's caption is a numbered label, control 8, so it can be rewritten later;
        // the other two captions are fixed text. The null entry in GAUGE_CAPTIONS is thus never
        // read.
        if (g == 0)
            label(8, u"Lv", 0, pkRow, 40, 0);
        else
            rd::AddCaption(pkRow, GAUGE_CAPTIONS[g], 40);
        // Each gauge takes two numbers, bar then value: g = 0 gives 9 and 10, g = 1 gives 11 and
        // 12, g = 2 gives 13 and 14. The stats start right after, at 15.
        KvUI_PointBarCtrl* pkBar = bar(9 + 2 * g, 120, pkRow);
        // The HP bar gets an option value instead of a colour, so the 0 in GAUGE_COLORS is not
        // used as one.
        if (g == 1)
            pkBar->SetOptionValue(1);
        else
            pkBar->SetBarColor(GAUGE_COLORS[g]);
        rd::AddGap(pkRow, 10, 10);
        KvUI_LabelCtrl* pkValue = label(10 + 2 * g, g == 0 ? u"0.00%" : u"0/0", 8, pkRow, 72, 0);
        rd::SetLabelFont(pkValue, GFC_Control_Theme_KvUI_Theme_Font_16pt);
    }

    rd::AddGap(pkColumn, 20, 20);
    if (bPlayer) {
        pkRow = rd::AddRow(pkColumn);
        rd::AddGap(pkRow, 116, 1);
        rd::AddCaption(pkRow, u"能力値ポイント残り…", -1);
        number(39, pkRow);
    } else {
        // Fills in for the row of remaining points, which only the own character has.
        rd::AddGap(pkColumn, 20, 20);
    }

    for (int i = 0; i < STATS; ++i) {
        pkRow = rd::AddRow(pkColumn);
        rd::AddCaption(pkRow, STATUS_STAT_NAMES[i], 40);
        // The label lambda returns the new control so that its font can be changed in the same
        // step.
        rd::SetLabelFont(label(15 + i, u"000", 0, pkRow, 26, 0), GFC_Control_Theme_KvUI_Theme_Font_16pt);
        rd::AddCaption(pkRow, u"(", -1);
        rd::AddGap(pkRow, 2, 2);
        label(21 + i, u"", 0, pkRow, 13, 0);
        label(27 + i, u"", 0, pkRow, 27, 0);
        rd::AddCaption(pkRow, u")", -1);
        rd::AddGap(pkRow, 5, 5);
        bar(33 + i, 101, pkRow)->SetBarColor(0xFFCF5300u);
        if (bPlayer) {
            rd::AddGap(pkRow, 2, 2);
            // Unlike the lambdas' controls, the button is held locally and then assigned to the
            // array, which takes a reference of its own; the local one is dropped at the end of
            // the pass.
            KvUI_Held<KvUI_IconCtrl> pkButton = new KvUI_IconCtrl(3, false, -1);
            pkButton->SetName(("Allocate" + std::to_string(i)).c_str());
            // The stat index goes into the address, so a press tells which stat is meant.
            pkButton->SetGCD(rd::PageGCD(iOwnerHandle, KvUI_IconCtrl::GCD_KIND, iPage, i));
            const GSize kSize = *pkButton->GetIconSize();
            rd::AddFixed(pkRow, pkButton, kSize.width, kSize.height);
            controls[46 + i] = pkButton;
            number(40 + i, pkRow);
        }
    }

    // Made for each window kind, so control 52 exists on any page built by this constructor.
    KvUI_ButtonGroupCtrl* pkButtons = rd::AddBottomButtons(pkLayout, iOwnerHandle, iPage, {u"キャンセル"});
    controls[BUTTON_GROUP].Adopt(pkButtons);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, rd::PAGE_WIDTH, rd::PAGE_HEIGHT);
}

RvUI_DetailStatusCtrl::RvUI_DetailStatusCtrl(const RvUI_DetailStatusCtrl& kOther) : KvUI_TabContentsCtrl(kOther)
{
    // The copy's slots refer to the same control objects as the original's; no controls are built
    // here.
    controls = kOther.controls;
}

RvUI_DetailStatusCtrl::~RvUI_DetailStatusCtrl()
{
}

GCtrl* RvUI_DetailStatusCtrl::GetControl(int iIndex) const
{
    // Both ends are checked: -1 and 53 give null, 52 is the last valid number. A slot the window
    // kind left empty gives null as well.
    return iIndex >= 0 && iIndex < CONTROL_COUNT ? static_cast<GCtrl*>(controls[iIndex].Get()) : nullptr;
}

bool RvUI_DetailStatusCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = GSize{rvui_detail::PAGE_WIDTH, rvui_detail::PAGE_HEIGHT};
    return true;
}
