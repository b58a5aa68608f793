/*
 * Builds and drives a four-row scrolling list of chain experts, with a detail area below it. The
 * constructor makes all controls once with sample text; later calls only change texts, colours,
 * visibility and the gauge's width. SetChainExpertList copies the entries, FillRows maps the
 * scroll position to the rows, ShowDetail fills the lower area and Refresh marks the selected row.
 * The selection is an index into the entries, not a row, so it survives scrolling. A row's click
 * message carries that index, and the page sends itself the same message when it has to select a
 * row.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ChainExpertCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include <gfc/GProperty.h>

#include <cstdio>
#include <iterator>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_ChainExpertCtrl, KvUI_TabContentsCtrl)

using rvui_dialog::Place;

namespace {

constexpr size_t CHAIN_ROW_UNITS = 384;
// Twice EXPLANATION_SIZE, so long explanations are not held to the much shorter limit used for row
// texts.
constexpr size_t CHAIN_EXPLANATION_UNITS = 12288;
const char* const CHAIN_GENERAL_EXPLANATION =
    "複数のエキスパートを成長させ\n開眼条件を満たすことで\nチェインエキスパートを習得できます。";

// Writes to whichever of the two text controls it is given, so callers need not know which slots
// are labels and which are bitmap digits. A control of another kind is left alone, and null text
// counts as empty.
void ChainText(GCtrl* pkControl, const char* pcText, size_t uiUnits = CHAIN_ROW_UNITS)
{
    const GString kText = KvUI_Utf8ToBoundedText(pcText ? pcText : "", uiUnits);
    if (GLabelCtrl* pkLabel = dynamic_cast<GLabelCtrl*>(pkControl))
        pkLabel->SetText(kText.GetBuffer());
    else if (KvUI_BitmapFontCtrl* pkNumber = KvUI_Cast<KvUI_BitmapFontCtrl>(pkControl))
        pkNumber->SetText(kText.GetBuffer());
}

// A zero-terminated copy of a fixed field, so that a record without its terminator cannot overrun.
template <size_t N> std::string ChainField(const char (&acField)[N])
{
    // The bound is tested before the byte is read, so a 32-byte name with no zero in it gives a
    // 32-character string and no read past the field.
    size_t n = 0;
    while (n < N && acField[n])
        ++n;
    return std::string(acField, n);
}

// The overload is picked by the argument's type, and it must match the conversion in the format:
// %f for this one, %d for the int one. That is why callers cast their fields explicitly. Output
// beyond 63 characters is cut.
std::string ChainFormat(const char* pcFormat, double dValue)
{
    char acText[64];
    snprintf(acText, sizeof(acText), pcFormat, dValue);
    return acText;
}

std::string ChainFormat(const char* pcFormat, int iValue)
{
    char acText[64];
    snprintf(acText, sizeof(acText), pcFormat, iValue);
    return acText;
}

GLabelCtrl* ChainLabel(const char16_t* pcText)
{
    return rvui_detail::MakeCaption(pcText, 7);
}

KvUI_BitmapFontCtrl* ChainNumber(const char16_t* pcText)
{
    KvUI_BitmapFontCtrl* pkNumber = new KvUI_BitmapFontCtrl(1);
    pkNumber->SetText(pcText);
    return pkNumber;
}

} // namespace

RvUI_ChainExpertCtrl::RvUI_ChainExpertCtrl(int32_t iOwnerHandle, int32_t iPage)
{
    namespace rd = rvui_detail;
    SetName("ChainExpert");
    GCtrl* pkOwner = KvUI_GFCManager::GetCtrl(iOwnerHandle);
    KvUI_Held<GVBoxLayout> pkLayout = new GVBoxLayout(1, 0);
    SetLayout(pkLayout);
    // 148 is the height of four rows of 37 pixels and of the scroll bar; 215 is the height of the
    // detail area. The layout only reserves this space, as the controls themselves are placed by
    // coordinates, so both must change together.
    rd::AddGap(pkLayout, 148, 148);
    rd::AddBlackLine(pkLayout);
    rd::AddGap(pkLayout, 215, 215);
    rd::AddBlackLine(pkLayout);
    rd::AddGap(pkLayout, 7, 7);
    KvUI_ButtonGroupCtrl* pkButtons =
        rd::AddBottomButtons(pkLayout, iOwnerHandle, iPage, {u"キャンセル", u"スキル習得"}, false);
    // SetLearnEnabled finds the second caption's button by index 1, so the order of the two
    // captions matters.
    buttons.Adopt(pkButtons);

    for (int r = 0; r < ROWS; ++r) {
        GRef<GCtrl>* apkRow = rows[r];
        KvUI_ImgButtonCtrl* pkButton =
            new KvUI_ImgButtonCtrl(pkOwner, 359, 37, true, false, 0x00000000u, 0x33FF6600u, 0x4CFF6600u);
        pkButton->GetAddress() = rd::PageGCD(iOwnerHandle, 0, iPage);
        apkRow[ROW_BUTTON] = Place(this, pkButton, ("Row" + std::to_string(r)).c_str(), 0, 37 * r, 359, 37);
        GImageCtrl* pkFrame = rvui_dialog::MakePaletteImage(IMAGE_STATE_FRAME, 0);
        Place(pkButton, pkFrame, "StateFrame", 22, 3, 14, 14);
        apkRow[ROW_STATE] = Place(pkFrame, rvui_dialog::MakeFilledBox(STATE_COLORS[0], 0), "State", 0, 0, 12, 12);
        apkRow[ROW_MARK] = Place(pkButton, rvui_dialog::MakePaletteImage(IMAGE_MARK, 0), "Mark", 10, 3, 4, 12);
        apkRow[ROW_NAME] = Place(pkButton, ChainLabel(u"えきすぱーと名"), "Name", 39, 0, 160, 18);
        apkRow[ROW_CLASS_CAPTION] = Place(pkButton, ChainLabel(u"CLASS"), "ClassCaption", 154, 0, 40, 18);
        apkRow[ROW_CLASS] = Place(pkButton, ChainNumber(u"99"), "Class", 190, 2, 16, 18);
        GImageCtrl* pkGaugeFrame = rvui_dialog::MakePaletteImage(IMAGE_GAUGE_FRAME, 0);
        // 120 by 9 is the starting size handed to GetPreferredSize. FillRows counts on a 120-pixel
        // frame: its full bar of 118 leaves one pixel at either side.
        GSize kGaugeFrame{120, 9};
        pkGaugeFrame->GetPreferredSize(kGaugeFrame, 1);
        apkRow[ROW_GAUGE_FRAME] =
            Place(pkButton, pkGaugeFrame, "GaugeFrame", 39, 21, kGaugeFrame.width, kGaugeFrame.height);
        apkRow[ROW_GAUGE] = Place(pkGaugeFrame, rvui_dialog::MakeFilledBox(0xFFCF5300u, 0), "Gauge", 1, 1, 30, 7);
        apkRow[ROW_POINTS] = Place(pkButton, ChainLabel(u"00.00pt."), "Points", 215, 15, 70, 18);
        apkRow[ROW_RANK_CAPTION] = Place(pkButton, ChainLabel(u"RANK"), "RankCaption", 296, 15, 40, 18);
        apkRow[ROW_RANK] = Place(pkButton, ChainNumber(u"9"), "Rank", 326, 15, 16, 18);
    }

    // The range starts empty and SetChainExpertList widens it. Grip movements come back to this
    // control as MID_CHAINEXPERT_SCROLLCTRL, which HandleMessage answers by refilling the rows.
    GScrollCtrl* pkScroll = new GScrollCtrl(GRange{0, 0}, ROWS, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style, 0);
    pkScroll->AddMessageLink(GFC_Control_Range_Message_OnGripPos, static_cast<GCtrl*>(this), MID_CHAINEXPERT_SCROLLCTRL,
                             0);
    scrollBar = Place(this, pkScroll, "ScrollBar", 359, 0, 11, 148);

    GImageCtrl* pkDetail =
        Place(this, new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0), "Detail", 0, 149, rd::PAGE_WIDTH, 215);
    // 364 wide, so that the label ends with the page.
    explanationLabel = Place(pkDetail, ChainLabel(u"てすと\n説明文\n５行\nくらい\nで大丈夫でしょうか？(∵)"),
                             "Explanation", 6, 0, rd::PAGE_WIDTH - 6, 98);
    Place(pkDetail, ChainLabel(u"影響度"), "InfluenceCaption", 323, 86, 36, 12);
    // Rows start at 98, 124, 150 and 176 and the last ends at 200, inside the 215-pixel detail
    // area.
    for (int r = 0; r < REQUIREMENT_ROWS; ++r) {
        GRef<GCtrl>* apkRow = requirementRows[r];
        KvUI_ImgButtonCtrl* pkButton = new KvUI_ImgButtonCtrl(pkOwner, rd::PAGE_WIDTH, 24);
        pkButton->GetAddress() = rd::PageGCD(iOwnerHandle, 0, iPage);
        // Requirement rows share the slot numbers of list rows but not their meaning: slot 4 is a
        // class caption in rows and the class text here. Slots that are not assigned here stay
        // null.
        apkRow[ROW_BUTTON] =
            Place(pkDetail, pkButton, ("Requirement" + std::to_string(r)).c_str(), 0, 98 + 26 * r, rd::PAGE_WIDTH, 24);
        apkRow[REQUIREMENT_NAME] = Place(pkButton, ChainLabel(u"えきすぱーと８字"), "Name", 7, 0, 112, 24);
        apkRow[REQUIREMENT_CLASS] = Place(pkButton, ChainLabel(u"CLASS 99 -"), "Class", 126, 0, 70, 24);
        apkRow[REQUIREMENT_RANK] = Place(pkButton, ChainLabel(u"RANK 9 -"), "Rank", 203, 0, 56, 24);
        apkRow[REQUIREMENT_POINTS] = Place(pkButton, ChainLabel(u"99.99pt."), "Points", 266, 0, 56, 24);
        apkRow[REQUIREMENT_INFLUENCE] = Place(pkButton, ChainLabel(u"9.9"), "Influence", 323, 0, 36, 24);
    }
    entries.clear();
    selected = -1;
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, rd::PAGE_WIDTH, rd::PAGE_HEIGHT);
}

RvUI_ChainExpertCtrl::RvUI_ChainExpertCtrl(const RvUI_ChainExpertCtrl& kOther) = default;

RvUI_ChainExpertCtrl::~RvUI_ChainExpertCtrl() = default;

// An index outside the table gives null instead of a read past the array; so does a slot that was
// never filled.
GCtrl* RvUI_ChainExpertCtrl::GetRowPart(int iRow, int iPart) const
{
    return iRow >= 0 && iRow < ROWS && iPart >= 0 && iPart < ROW_PARTS ? rows[iRow][iPart].Get() : nullptr;
}

GCtrl* RvUI_ChainExpertCtrl::GetRequirementPart(int iRow, int iPart) const
{
    return iRow >= 0 && iRow < REQUIREMENT_ROWS && iPart >= 0 && iPart < ROW_PARTS ? requirementRows[iRow][iPart].Get()
                                                                                   : nullptr;
}

void RvUI_ChainExpertCtrl::SetChainExpertList(const ChainExpertList& kEntries)
{
    entries = kEntries;
    const int32_t iCount = static_cast<int32_t>(entries.size());
    // The last scroll position is the one that puts the final entry in the bottom row: 6 entries
    // give the range 0 to 2, and 4 or fewer give 0 to 0. This precedes FillRows, which starts from
    // the bar's value.
    if (scrollBar)
        scrollBar->SetRange(GRange{0, iCount > ROWS ? iCount - ROWS : 0}, scrollBar->GetPageSize());
    FillRows();
    // When the list shrinks below the selection, the last entry takes over: with 5 selected and 3
    // entries left, 2 is selected. Its row, if in view, is sent a click so that the window hears
    // of the change as it would from the user.
    if (iCount > 0 && selected >= iCount) {
        selected = iCount - 1;
        const int32_t iRow = selected - (scrollBar ? scrollBar->GetValue() : 0);
        if (iRow >= 0 && iRow < ROWS && rows[iRow][ROW_BUTTON]) {
            GMessage kExecute;
            kExecute.id = KVUI_MID_IMGBTN_EXECUTE;
            rows[iRow][ROW_BUTTON]->SendMessage(kExecute);
        }
    }
    ShowDetail(iCount > 0 ? selected : -1);
}

void RvUI_ChainExpertCtrl::FillRows()
{
    const int32_t iScroll = scrollBar ? scrollBar->GetValue() : 0;
    auto it = entries.begin();
    // The list has no random access, so the first visible entry is reached by stepping. The end
    // test covers a scroll position beyond the entries.
    for (int32_t i = 0; i < iScroll && it != entries.end(); ++i)
        ++it;
    for (int r = 0; r < ROWS; ++r) {
        GRef<GCtrl>* apkRow = rows[r];
        // Hiding comes first, so rows past the end of the list stay hidden and keep no earlier
        // entry on view.
        if (apkRow[ROW_BUTTON])
            apkRow[ROW_BUTTON]->Show(false);
        if (it == entries.end() || !apkRow[ROW_BUTTON])
            continue;
        const ExpertSummary& k = it->summary;
        ++it;
        apkRow[ROW_BUTTON]->Show(true);
        // The click message carries the entry's index, not the row's: at scroll position 2, row 1
        // reports 3. It has to be set anew whenever the rows are refilled.
        if (KvUI_ImgButtonCtrl* pkButton = KvUI_Cast<KvUI_ImgButtonCtrl>(apkRow[ROW_BUTTON]))
            pkButton->SetMessageParams(iScroll + r, -1);
        if (apkRow[ROW_MARK])
            apkRow[ROW_MARK]->Show(k.marked == 1);
        // STATE_COLORS has two elements, so the check guards the lookup. With another state the
        // box keeps the colour it had.
        if (GCtrl* pkState = apkRow[ROW_STATE]; pkState && (k.state == 0 || k.state == 1)) {
            pkState->Properties().SetColor(GFC_Control_Image_Color_Inner, STATE_COLORS[k.state]);
            pkState->Invalidate();
        }
        ChainText(apkRow[ROW_NAME], ChainField(k.name).c_str());
        ChainText(apkRow[ROW_CLASS], ChainFormat("%2d", static_cast<int>(k.classNumber)).c_str());
        ChainText(apkRow[ROW_RANK], ChainFormat("%d", static_cast<int>(k.rank)).c_str());
        // Points are stored in hundredths: 1234 is shown as 12.34pt.
        ChainText(apkRow[ROW_POINTS], ChainFormat("%2.2fpt.", k.points * 0.01).c_str());
        if (GCtrl* pkGauge = apkRow[ROW_GAUGE]) {
            // Points beyond 0-100.00 (a bad record) keep the bar inside its frame.
            const double dFill = k.points * 0.0001 * 118;
            // 10000 points fill the 118 pixels. 2500 points come to 29.5, which the cast cuts to
            // 29.
            const int iWidth = dFill <= 0 ? 0 : dFill >= 118 ? 118 : static_cast<int>(dFill);
            pkGauge->SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, iWidth, 7);
        }
    }
}

// Unmarks all rows, then marks the one showing the selected entry, so at most one is marked. Focus
// is handed from the scroll bar to the window first, so the bar does not hold on to it.
void RvUI_ChainExpertCtrl::Refresh()
{
    if (scrollBar && scrollBar->HasFocus())
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetOwnerWindow(this))
            pkWindow->SetFocus();
    for (int r = 0; r < ROWS; ++r)
        if (KvUI_ImgButtonCtrl* pkButton = KvUI_Cast<KvUI_ImgButtonCtrl>(rows[r][ROW_BUTTON]))
            pkButton->SetSelected(false);
    if (selected == -1)
        return;
    // With entry 5 selected and a scroll position of 2, row 3 is marked. A selection scrolled out
    // of view gives a row outside 0 to 3 and nothing is marked.
    const int32_t iRow = selected - (scrollBar ? scrollBar->GetValue() : 0);
    if (iRow >= 0 && iRow < ROWS)
        if (KvUI_ImgButtonCtrl* pkButton = KvUI_Cast<KvUI_ImgButtonCtrl>(rows[iRow][ROW_BUTTON]))
            pkButton->SetSelected(true);
}

void RvUI_ChainExpertCtrl::ShowPlaceholderRequirement()
{
    for (int r = 0; r < REQUIREMENT_ROWS; ++r)
        if (requirementRows[r][ROW_BUTTON])
            requirementRows[r][ROW_BUTTON]->Show(r == 0);
    GRef<GCtrl>* apkRow = requirementRows[0];
    ChainText(apkRow[REQUIREMENT_NAME], "----------------");
    ChainText(apkRow[REQUIREMENT_CLASS], "CLASS  0 -");
    ChainText(apkRow[REQUIREMENT_RANK], "RANK 0 -");
    ChainText(apkRow[REQUIREMENT_POINTS], "00.00pt.");
    ChainText(apkRow[REQUIREMENT_INFLUENCE], "---");
    // The button's own text is cleared because ShowDetail may have left the previous entry's
    // requirement text on it.
    if (KvUI_ImgButtonCtrl* pkButton = KvUI_Cast<KvUI_ImgButtonCtrl>(apkRow[ROW_BUTTON]))
        pkButton->SetText(u"");
}

void RvUI_ChainExpertCtrl::SetLearnEnabled(bool bEnabled)
{
    // Only the disabled bit changes; the remaining flags are read back and written unaltered.
    if (KvUI_ButtonCtrl* pkLearn = buttons ? buttons->GetButton(1) : nullptr)
        pkLearn->SetCtrlFlags(bEnabled ? pkLearn->GetFlagWord1() & ~static_cast<uint32_t>(GFC_CF_DISABLED)
                                       : pkLearn->GetFlagWord1() | static_cast<uint32_t>(GFC_CF_DISABLED),
                              pkLearn->GetFlagWord2());
}

void RvUI_ChainExpertCtrl::ShowDetail(int32_t iIndex)
{
    // This path returns before the learn button is touched, which is why OnShowChanged disables
    // the button itself.
    if (iIndex == -1) {
        ChainText(explanationLabel, CHAIN_GENERAL_EXPLANATION, CHAIN_EXPLANATION_UNITS);
        ShowPlaceholderRequirement();
        return;
    }
    if (iIndex < 0 || iIndex >= static_cast<int32_t>(entries.size()))
        return;
    // The range check above must come first, since stepping a list iterator past the end is
    // undefined.
    const ChainExpertEntry& kEntry = *std::next(entries.begin(), iIndex);
    ChainText(explanationLabel, ChainField(kEntry.explanation).c_str(), CHAIN_EXPLANATION_UNITS);
    if (kEntry.requirements.empty()) {
        ShowPlaceholderRequirement();
    } else {
        auto it = kEntry.requirements.begin();
        // Only the first four requirements have a row; further ones are not shown.
        for (int r = 0; r < REQUIREMENT_ROWS; ++r) {
            GRef<GCtrl>* apkRow = requirementRows[r];
            if (apkRow[ROW_BUTTON])
                apkRow[ROW_BUTTON]->Show(false);
            if (it == kEntry.requirements.end())
                continue;
            const ExpertSummary& k = *it++;
            if (apkRow[ROW_BUTTON])
                apkRow[ROW_BUTTON]->Show(true);
            ChainText(apkRow[REQUIREMENT_NAME], ChainField(k.name).c_str());
            ChainText(apkRow[REQUIREMENT_CLASS], ChainFormat("CLASS %2d -", static_cast<int>(k.classNumber)).c_str());
            ChainText(apkRow[REQUIREMENT_RANK], ChainFormat("RANK %d -", static_cast<int>(k.rank)).c_str());
            ChainText(apkRow[REQUIREMENT_POINTS], ChainFormat("%2.2fpt.", k.points * 0.01).c_str());
            ChainText(apkRow[REQUIREMENT_INFLUENCE], ChainFormat("%1.1f", static_cast<double>(k.influence)).c_str());
            if (KvUI_ImgButtonCtrl* pkButton = KvUI_Cast<KvUI_ImgButtonCtrl>(apkRow[ROW_BUTTON]))
                pkButton->SetText(
                    KvUI_Utf8ToBoundedText(ChainField(k.text).c_str(), KvUI_ImgButtonCtrl::TEXT_UNITS).GetBuffer());
        }
    }
    // The button starts out disabled for the entry, and only a learnable value of exactly 1
    // enables it.
    SetLearnEnabled(false);
    if (kEntry.summary.learnable == 1)
        SetLearnEnabled(true);
}

bool RvUI_ChainExpertCtrl::HandleMessage(const GMessage& kMessage)
{
    // Scrolling changes which entries the rows show, so the mark has to be moved as well. The
    // detail area is not touched and keeps showing the selected entry even when its row is out of
    // view. The message still goes on to the base class.
    if (kMessage.id == MID_CHAINEXPERT_SCROLLCTRL) {
        FillRows();
        Refresh();
    }
    return KvUI_TabContentsCtrl::HandleMessage(kMessage);
}

void RvUI_ChainExpertCtrl::OnShowChanged(bool bShown)
{
    if (bShown) {
        if (scrollBar)
            scrollBar->SetValue(0);
        // The selection is cleared before Refresh, so no row is marked, and the bar is reset
        // before FillRows, so the first entry lands in row 0.
        selected = -1;
        Refresh();
        ShowDetail(-1);
        SetLearnEnabled(false);
        FillRows();
        // The click is sent last because FillRows must first have given row 0 its entry index.
        // With an empty list the general explanation stays.
        if (!entries.empty() && rows[0][ROW_BUTTON]) {
            GMessage kExecute;
            kExecute.id = KVUI_MID_IMGBTN_EXECUTE;
            rows[0][ROW_BUTTON]->SendMessage(kExecute);
        }
    }
    KvUI_TabContentsCtrl::OnShowChanged(bShown);
}

bool RvUI_ChainExpertCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = GSize{rvui_detail::PAGE_WIDTH, rvui_detail::PAGE_HEIGHT};
    return true;
}
