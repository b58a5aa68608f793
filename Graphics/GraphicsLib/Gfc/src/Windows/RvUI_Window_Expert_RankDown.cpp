/*
 * Shows a scrolling list of experts, each with class, rank, points and a gauge, through a fixed
 * set of row controls. BuildContents creates the rows empty and hidden. SetExpertList stores the
 * entries, resets the scroll bar and fills the rows; a scroll message fills the same rows again
 * from the new offset. The scroll value thus links a row on screen to its entry, and both filling
 * and selecting depend on it. The confirm window uses ShowCover to cover this one while it is
 * open.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Expert_RankDown.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <gfc/GProperty.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Expert_RankDown, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Expert_RankDown);

using rvui_dialog::Place;

namespace {

constexpr int RANKDOWN_FOCUS_REASON = 5;
constexpr uint32_t RANKDOWN_BAND = 0x4C000000u;
constexpr uint32_t RANKDOWN_CAPTION = 0x80589FC1u;
constexpr uint32_t RANKDOWN_TOTAL = 0xFFD1C32Fu;
constexpr uint32_t RANKDOWN_CLASS = 0xFF4088C2u;
constexpr uint32_t RANKDOWN_RANK = 0xFF75C4D0u;
constexpr uint32_t RANKDOWN_GAUGE = 0xFFC0FF00u;
constexpr uint32_t RANKDOWN_BUTTON_COLORS[3] = {0x6300253Cu, 0x3359C1AFu, 0x8059C1AFu};

// Makes the image buttons of a row. They serve as pictures: the pointer passes through them to the
// row, which reports the selection.
KvUI_ImgButtonCtrl* RankDownImageButton(GCtrl* pkWindow, int iWidth, int iHeight, int32_t iImage)
{
    KvUI_ImgButtonCtrl* pkButton =
        new KvUI_ImgButtonCtrl(pkWindow, iWidth, iHeight, true, true, RANKDOWN_BUTTON_COLORS[0],
                               RANKDOWN_BUTTON_COLORS[1], RANKDOWN_BUTTON_COLORS[2]);
    KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(iImage);
    pkButton->SetImageWithOffset(pkImage, 0, 0);
    // The row under it takes the click.
    rvui_expert::NoHits(pkButton);
    return pkButton;
}

} // namespace

int RvUI_Window_Expert_RankDown::GaugeWidth(int32_t iPoints)
{
    // Maps 0 to 10000 hundredths of a point onto 0 to 150 pixels: 5000 gives 0.5 * 150 = 75. The
    // cast drops the fraction, so 33 points (0.495 pixels) give no bar at all.
    return static_cast<int>(static_cast<double>(iPoints) * 0.0001 * 150.0);
}

RvUI_Window_Expert_RankDown::RvUI_Window_Expert_RankDown() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("Expert_RankDown");
}

// The copy gets its own entries but refers to the same row controls as the source until it is
// built itself.
RvUI_Window_Expert_RankDown::RvUI_Window_Expert_RankDown(const RvUI_Window_Expert_RankDown& kOther)
    : KvUI_WindowCtrl(kOther), maxValue(kOther.maxValue), totalValue(kOther.totalValue), cover(kOther.cover),
      titleLabel(kOther.titleLabel), totalPoints(kOther.totalPoints), maxPoints(kOther.maxPoints),
      scrollBar(kOther.scrollBar), closeButton(kOther.closeButton), entries(kOther.entries)
{
    for (int i = 0; i < ROWS; ++i)
        rows[i] = kOther.rows[i];
}

RvUI_Window_Expert_RankDown::~RvUI_Window_Expert_RankDown()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    entries.clear();
}

// Entries and totals are left alone and survive a rebuild. The new rows stay hidden, however,
// until SetExpertList or a scroll message fills them.
void RvUI_Window_Expert_RankDown::ReleaseControls()
{
    for (Row& kRow : rows)
        kRow = Row();
    closeButton.Reset();
    scrollBar.Reset();
    titleLabel.Reset();
    cover.Reset();
    totalValue.Reset();
    maxValue.Reset();
}

void RvUI_Window_Expert_RankDown::BuildContents(int iArgument)
{
    ReleaseControls();
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    SetFrameImages(0);
    const int w = GetWidth();

    GLabelCtrl* pkTitle = rvui_expert::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLES[0]), 0);
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default, GFC_Control_Theme_KvUI_Theme_Font_14pt);
    // The title's width ends at the window's right edge.
    titleLabel = Place(this, pkTitle, "Title", 6, 19, w - 6, 48);

    GImageCtrl* pkUpper = Place(this, rvui_dialog::MakeFilledBox(RANKDOWN_BAND, 0x300), "Totals", 0, 68, w, 34);
    Place(this, rvui_dialog::MakeFilledBox(RANKDOWN_BAND, 0x300), "LowerBand", 0, 424, w, 34);
    // "  MAX" in font 6 takes 48 pixels: its box reaches the value at 274.
    Place(pkUpper, rvui_expert::MakeFontText(6, RANKDOWN_CAPTION, "  MAX"), "MaxCaption", 226, 6, 48, 10);
    Place(pkUpper, rvui_expert::MakeFontText(6, RANKDOWN_CAPTION, "TOTAL"), "TotalCaption", 226, 18, 40, 10);
    maxValue = Place(pkUpper, rvui_expert::MakeFontText(6, 0, nullptr), "Max", 274, 6, 80, 10);
    totalValue = Place(pkUpper, rvui_expert::MakeFontText(6, RANKDOWN_TOTAL, nullptr), "Total", 274, 18, 80, 10);

    // The range starts empty; SetExpertList widens it once the number of entries is known.
    GScrollCtrl* pkScroll = new GScrollCtrl(GRange{0, 0}, 1, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style, 0);
    // Movements of the grip come back to this window's HandleMessage under this id, which is what
    // refills the rows.
    pkScroll->AddMessageLink(GFC_Control_Range_Message_OnGripPos, static_cast<GCtrl*>(this), MID_EXPERT_RANKDOWN_SCROLL,
                             0);
    scrollBar = Place(this, pkScroll, "Scroll", w - 11, 104, 11, 320);

    for (int n = 0; n < ROWS; ++n) {
        Row& kRow = rows[n];
        KvUI_ListBase* pkRow = new KvUI_ListBase(this, nullptr, true, 0x00000000u, 0x4CFF6600u, 0x33FF6600u);
        // A starting value; FillRankDownRows replaces it with the index of the entry shown.
        pkRow->SetUserData(n, -1);
        const int iY = 103 + 32 * n;
        kRow.row = Place(this, pkRow, ("Row" + std::to_string(n)).c_str(), 0, iY, w - 11, 32);
        pkRow->Resize(0, iY, w - 11, 32, kGPlaceKeepZOrder);
        KvUI_ImgButtonCtrl* pkIcon = RankDownImageButton(this, 20, 20, IMAGE_ICON);
        pkIcon->SetEnable(false, true);
        kRow.icon = Place(pkRow, pkIcon, "Icon", 5, 4, 20, 20);
        KvUI_BitmapFontCtrl* pkClass = rvui_expert::MakeFontText(6, RANKDOWN_CLASS, nullptr);
        rvui_expert::NoHits(pkClass);
        kRow.classText = Place(pkRow, pkClass, "Class", 40, 6, 56, 10);
        KvUI_BitmapFontCtrl* pkRank = rvui_expert::MakeFontText(6, RANKDOWN_RANK, nullptr);
        rvui_expert::NoHits(pkRank);
        kRow.rankText = Place(pkRow, pkRank, "Rank", 40, 16, 56, 10);
        GLabelCtrl* pkName = rvui_expert::MakeLabel(u"", 7);
        rvui_expert::NoHits(pkName);
        kRow.name = Place(pkRow, pkName, "Name", 107, 4, 192, 12);
        GImageCtrl* pkFrame = rvui_dialog::MakePaletteImage(IMAGE_GAUGE, 0);
        rvui_expert::NoHits(pkFrame);
        // The gauge lies 2 pixels inside its frame, so a frame of 154 by 11 leaves exactly 150 by
        // 7 for a full bar.
        const GSize kSize = rvui_expert::BitmapSize(pkFrame, GSize{154, 11});
        Place(pkRow, pkFrame, "GaugeFrame", 107, 17, kSize.width, kSize.height);
        GImageCtrl* pkGauge = rvui_dialog::MakeFilledBox(RANKDOWN_GAUGE, 0x300);
        rvui_expert::NoHits(pkGauge);
        // The width of 50 lasts until the row is filled, when GaugeWidth sets the real one.
        kRow.gauge = Place(pkFrame, pkGauge, "Gauge", 2, 2, 50, 7);
        kRow.rankDown = Place(pkRow, RankDownImageButton(this, 19, 11, IMAGE_RANK_DOWN), "RankDown", 264, 17, 19, 11);
        KvUI_BitmapFontCtrl* pkPoints = rvui_expert::MakeFontText(6, 0, nullptr);
        rvui_expert::NoHits(pkPoints);
        kRow.pointsText = Place(pkRow, pkPoints, "Points", 298, 18, 56, 10);
        pkRow->Show(false);
    }

    closeButton = rvui_expert::BuildCloseBand(this, TEXT_CLOSE);
    cover = rvui_expert::BuildCover(this);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

void RvUI_Window_Expert_RankDown::SetExpertList(ExpertRankDownList kEntries, int32_t iTotalPoints, float fMaxPoints,
                                                int32_t iTitleMode)
{
    entries = std::move(kEntries);
    totalPoints = iTotalPoints;
    maxPoints = fMaxPoints;
    // A title mode outside 0 to 2 keeps the title already shown.
    if (titleLabel && iTitleMode >= 0 && iTitleMode <= 2)
        titleLabel->SetText(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLES[iTitleMode]));
    if (scrollBar) {
        // A new list starts at its top, so the old offset is cleared before the range changes.
        scrollBar->SetValue(0);
        scrollBar->SetRange(GRange{0, 0}, scrollBar->GetPageSize());
        // The sizes are unsigned, so the subtraction must stay behind this test or a short list
        // would wrap to a huge range. With three entries more than ROWS the range is 0 to 3, and
        // at 3 the last entry sits in the last row. A list that fits keeps the range 0 to 0.
        if (entries.size() > static_cast<size_t>(ROWS))
            scrollBar->SetRange(GRange{0, static_cast<int32_t>(std::min<size_t>(entries.size() - ROWS, INT32_MAX))},
                                scrollBar->GetPageSize());
    }
    // Filled directly, so the new entries appear without waiting for a scroll message.
    FillRankDownRows();
}

void RvUI_Window_Expert_RankDown::FillRankDownRows()
{
    rvui_expert::SetFontTextFloat(maxValue, "%8.2fpt", maxPoints);
    rvui_expert::SetFontTextFloat(totalValue, "%8.2fpt", totalPoints * 0.01);
    // Without a scroll bar, or with a negative value, the rows start at the first entry.
    const int iStart = scrollBar ? std::max(scrollBar->GetValue(), 0) : 0;
    auto it = entries.begin();
    // The walk stops at the end of the list, so an offset beyond it leaves every row hidden
    // instead of running past the last entry.
    for (int i = 0; i < iStart && it != entries.end(); ++i)
        ++it;
    KvUI_Held<GBitmap> pkStrip = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_RANK_DOWN);
    for (int n = 0; n < ROWS; ++n) {
        Row& kRow = rows[n];
        if (!kRow.row)
            continue;
        // Hidden before the end test, so rows left over below a short list do not keep showing old
        // entries.
        kRow.row->Show(false);
        if (it == entries.end())
            continue;
        const ExpertRankDownEntry& kEntry = *it++;
        kRow.row->Show(true);
        // The row carries its entry's index in the list, not its place on screen: with an offset
        // of 4, row 2 carries 6. HandleMessage subtracts the offset again to find the row.
        kRow.row->SetUserData(iStart + n, -1);
        char acName[ExpertRankDownEntry::NAME_SIZE + 1] = {};
        // The precision limits the read to the name array, which may lack a terminator.
        snprintf(acName, sizeof(acName), "%.*s", static_cast<int>(ExpertRankDownEntry::NAME_SIZE), kEntry.name);
        if (kRow.name)
            kRow.name->SetText(KvUI_Utf8ToBoundedText(acName, 12288).GetBuffer());
        rvui_expert::SetFontTextInt(kRow.classText, "CLASS%2d", kEntry.classNumber);
        rvui_expert::SetFontTextInt(kRow.rankText, " RANK %d", kEntry.rank);
        // Stored in hundredths: 4250 is shown as 42.50pt. The gauge below takes the unconverted
        // value.
        rvui_expert::SetFontTextFloat(kRow.pointsText, "%5.2fpt", kEntry.points * 0.01);
        if (kRow.gauge)
            kRow.gauge->SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, GaugeWidth(kEntry.points), 7);
        if (KvUI_ImgButtonCtrl* pkButton = kRow.rankDown) {
            // Rows are reused, so image and enabled state are first reset; otherwise a finished
            // entry's disabled button would stay behind after scrolling.
            pkButton->SetImageWithOffset(pkStrip, 0, 0);
            pkButton->SetEnable(true, true);
            // The strip holds cells as wide as the button, 19 pixels: offset 0 is the normal
            // picture, 19 the marked one and 38 the completed one.
            if (kEntry.complete == 1) {
                pkButton->SetImageWithOffset(pkStrip, 38, 0);
                pkButton->SetEnable(false, true);
            }
            // Tested last, so the mark's picture wins over the completed one; a button disabled
            // above stays disabled.
            if (kEntry.markFlag == 1)
                pkButton->SetImageWithOffset(pkStrip, 19, 0);
        }
    }
}

void RvUI_Window_Expert_RankDown::UnselectRows()
{
    for (Row& kRow : rows)
        if (kRow.row)
            kRow.row->SetSelect(false);
}

// Does nothing before the cover has been built.
void RvUI_Window_Expert_RankDown::ShowCover(bool bShow)
{
    if (cover)
        cover->Show(bShow);
}

bool RvUI_Window_Expert_RankDown::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_LISTBASE_SELECT) {
        // Clearing every row first keeps the selection to a single row.
        UnselectRows();
        // The message carries the list index set during filling: 6 with an offset of 4 is row 2.
        // An index outside the visible rows selects nothing.
        const int iRow = static_cast<int>(kMessage.param[0]) - (scrollBar ? scrollBar->GetValue() : 0);
        if (iRow >= 0 && iRow < ROWS && rows[iRow].row)
            rows[iRow].row->SetSelect(true);
        if (scrollBar)
            scrollBar->SetFocus(RANKDOWN_FOCUS_REASON);
    } else if (kMessage.id == MID_EXPERT_RANKDOWN_SCROLL) {
        // The highlight belongs to the row control, not to the entry. Left on, it would stay at
        // the same place on screen over a different expert.
        UnselectRows();
        FillRankDownRows();
    }
    // The base also receives the two messages handled above, and its result is the one returned.
    return GCtrl::HandleMessage(kMessage);
}

bool RvUI_Window_Expert_RankDown::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    if (scrollBar)
        scrollBar->SetFocus(RANKDOWN_FOCUS_REASON);
    // A reopened window starts without the selection of its last use; the entries and the scroll
    // offset are not touched here.
    UnselectRows();
    rvui_dialog::CenterOnScreen(this);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}
