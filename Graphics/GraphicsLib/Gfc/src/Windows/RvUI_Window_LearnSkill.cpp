/*
 * Shows a list of class and rank entries in a fixed set of screen rows, below a header block for
 * one expert. SetRows replaces the list and sets the scroll range, and RefreshRows copies the
 * entries from the scroll position onward into the rows; a scroll message runs RefreshRows again.
 * SetExpert fills the header independently of the list. SetRows should follow BuildContents,
 * because it can set the range only when the scroll bar exists. The list survives a rebuild, the
 * controls do not.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_LearnSkill.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <cstdio>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_LearnSkill, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_LearnSkill);

using rvui_dialog::Place;

namespace {

constexpr int32_t LEARNSKILL_TEXT_BUTTONS[2] = {36000, 36001};
constexpr int32_t LEARNSKILL_TEXT_TITLE = 36100;
constexpr int LEARNSKILL_FOCUS_REASON = 5;
// The slots are 42 pixels apart, which leaves 5 between frames of the 37-pixel default size.
constexpr int LEARNSKILL_SLOT_X[LearnSkillRow::SLOTS] = {130, 172, 214, 256, 298};
constexpr uint32_t LEARNSKILL_HEADER_COLOR = 0x4C000000u;
constexpr uint32_t LEARNSKILL_BASE_COLOR = 0x1A9EC0E3u;

// A palette image placed in its bitmap's size (the size given without the bitmap).
GImageCtrl* LearnSkillImage(GCtrl* pkParent, int32_t iImageId, const char* pcName, int iX, int iY, int iSize)
{
    GImageCtrl* pkImage = rvui_dialog::MakePaletteImage(iImageId, 0);
    const GBitmap* pkBitmap = pkImage->GetBitmap();
    // Width and height fall back separately, so a missing bitmap or a dimension of 0 still gives
    // the image a visible size.
    const int iWidth = pkBitmap && pkBitmap->GetWidth() > 0 ? pkBitmap->GetWidth() : iSize;
    const int iHeight = pkBitmap && pkBitmap->GetHeight() > 0 ? pkBitmap->GetHeight() : iSize;
    return Place(pkParent, pkImage, pcName, iX, iY, iWidth, iHeight);
}

// Formats with one or two numbers: a format with a single conversion ignores the second, so
// callers pass 0 for it. Text beyond 31 characters is cut off, and a null control is skipped.
void LearnSkillSetText(KvUI_BitmapFontCtrl* pkText, const char* pcFormat, int32_t iFirst, int32_t iSecond)
{
    if (!pkText)
        return;
    char acText[32];
    snprintf(acText, sizeof(acText), pcFormat, iFirst, iSecond);
    pkText->SetText(GString::FromUtf8(acText).GetBuffer());
}

} // namespace

RvUI_Window_LearnSkill::RvUI_Window_LearnSkill() : KvUI_WindowCtrl()
{
    SetName("LearnSkill");
}

// The list is copied by value, while the controls are shared with the source.
RvUI_Window_LearnSkill::RvUI_Window_LearnSkill(const RvUI_Window_LearnSkill& kOther)
    : KvUI_WindowCtrl(kOther), scrollBar(kOther.scrollBar), list(kOther.list), header(kOther.header)
{
    for (int i = 0; i < 2; ++i)
        buttons[i] = kOther.buttons[i];
    for (int r = 0; r < ROWS; ++r)
        rows[r] = kOther.rows[r];
}

RvUI_Window_LearnSkill::~RvUI_Window_LearnSkill()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    list.clear();
}

void RvUI_Window_LearnSkill::ReleaseControls()
{
    header.Release();
    // Assigning an empty row drops its references. The entries in the list stay, so the refresh at
    // the end of BuildContents can show them again.
    for (LearnSkillGridRow& kRow : rows)
        kRow = LearnSkillGridRow();
    for (GRef<KvUI_ButtonCtrl>& kButton : buttons)
        kButton.Reset();
    scrollBar.Reset();
}

void RvUI_Window_LearnSkill::BuildContents(int iArgument)
{
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    std::u16string akButtons[2];
    for (int i = 0; i < 2; ++i) {
        const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(LEARNSKILL_TEXT_BUTTONS[i]);
        // A missing text becomes an empty string, because the caption is measured and set through
        // c_str later.
        akButtons[i] = pcText ? pcText : u"";
    }
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    SetFrameImages(0);
    const int w = GetWidth();

    GLabelCtrl* pkTitle = new GLabelCtrl(0x1100, GRect(), 16, 0, GFC_Control_StandardLabel_Style);
    const char16_t* pcTitle = KvUI_GFCManager::GetGFCMessageText(LEARNSKILL_TEXT_TITLE);
    pkTitle->Init(pcTitle ? pcTitle : u"", 0);
    Place(this, pkTitle, "Title", 6, 0, w - 6, 18);

    GImageCtrl* pkPanel =
        Place(this, rvui_dialog::MakeFilledBox(LEARNSKILL_HEADER_COLOR, 0x300), "Header", 0, 18, w, 34);
    BuildExpertBlock(pkPanel, header, ExpertBlock::MODE_CHAIN, this);
    // The header is for display here: its select button is moved into place but does not react,
    // and the mark button is disabled.
    if (header.selectButton) {
        header.selectButton->SetPlacement(kGPlaceKeepSize | kGPlaceKeepZOrder, 0, 1, 0, 0);
        header.selectButton->SetReactive(false);
    }
    if (header.markButton)
        header.markButton->SetEnable(false, true);

    // 52 is the title's 18 plus the header's 34. With the 1-pixel line after it, the list area
    // starts at 53, where the scroll bar is placed.
    GetMainLayout()->AddSpacer(52, 52);
    AddImageCtrlToLayout(GetMainLayout(), 0xFF000000u, 1, 0);

    GScrollCtrl* pkScroll = new GScrollCtrl(GRange{0, 0}, ROWS, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style, 0);
    // Grip movement reaches HandleMessage under this id, which is what makes the rows follow the
    // bar.
    pkScroll->AddMessageLink(GFC_Control_Range_Message_OnGripPos, static_cast<GCtrl*>(this), MID_LEARNSKILL_SCROLL, 0);
    scrollBar = Place(this, pkScroll, "Scroll", w - 11, 53, 11, 407);

    // The limit on y keeps rows from starting too near the bottom bar at 460. A row that is not
    // built keeps null references, and RefreshRows skips it.
    for (int r = 0, y = 64; r < ROWS && y < 449; ++r, y += ROW_HEIGHT) {
        LearnSkillGridRow& kRow = rows[r];
        char acName[16];
        snprintf(acName, sizeof(acName), "Row%d", r);
        GImageCtrl* pkRow =
            Place(this, new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0), acName, 0, y, w - 11, ROW_HEIGHT);
        kRow.rowImage = pkRow;
        GImageCtrl* pkClass =
            Place(pkRow, rvui_dialog::MakePaletteImage(IMAGE_CLASS_MARK, 0), "ClassMark", 5, 7, 20, 20);
        pkClass->SetImageOrigin(GPoint{0, -60});
        kRow.classMark = pkClass;
        kRow.headText = Place(pkRow, new KvUI_BitmapFontCtrl(6, -1, -1), "Head", 32, 12, 56, 10);
        kRow.countText = Place(pkRow, new KvUI_BitmapFontCtrl(0, -1, -1), "Count", 98, 11, 20, 12);
        for (int s = 0; s < LearnSkillRow::SLOTS; ++s) {
            snprintf(acName, sizeof(acName), "Slot%d", s);
            GImageCtrl* pkFrame = LearnSkillImage(pkRow, IMAGE_FRAME, acName, LEARNSKILL_SLOT_X[s], 0, 37);
            kRow.frames[s] = pkFrame;
            KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, false, -1);
            // This address holds the screen row for now; RefreshRows replaces it with the index of
            // the entry shown.
            pkIcon->SetGCD(GCD(iHandle, KvUI_IconCtrl::GCD_KIND, r, s));
            pkIcon->SetIconSize(32, 32);
            kRow.icons[s] = Place(pkFrame, pkIcon, "Icon", 0, 0, 32, 32);
            GImageCtrl* pkMark = LearnSkillImage(kRow.icons[s], IMAGE_MARK, "Mark", 0, 0, 32);
            // The mark lies over the whole icon, so it must not take the mouse hits meant for the
            // icon.
            rvui_expert::NoHits(pkMark);
            kRow.marks[s] = pkMark;
        }
    }

    GImageCtrl* pkBottom = Place(this, rvui_dialog::MakePaletteImage(IMAGE_BOTTOM, 0), "BottomBar", 0, 460, w, 19);
    for (int i = 0; i < 2; ++i) {
        // Seven pixels per display column plus two columns of padding: a caption of 8 columns
        // gives 7 * (8 + 2) = 70. The right button starts at w - 3 - 70, so it ends 3 pixels
        // before the edge.
        const int iWidth = 7 * (CountDisplayColumns(akButtons[i].c_str()) + 2);
        KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(iWidth, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
        rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
        rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
        pkButton->SetText(akButtons[i].c_str());
        pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, -1, i));
        pkButton->SetSoundType(2);
        buttons[i] = Place(pkBottom, pkButton, i == 0 ? "Left" : "Right", i == 0 ? 3 : w - 3 - iWidth, 1, iWidth, 17);
    }
    RefreshRows();
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_LearnSkill::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // Gives the scroll bar the input focus as soon as the window opens; HandleMessage gives it
    // back after an icon click.
    if (scrollBar)
        scrollBar->SetFocus(LEARNSKILL_FOCUS_REASON);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

void RvUI_Window_LearnSkill::SetRows(std::vector<LearnSkillRow> kRows)
{
    list = std::move(kRows);
    if (scrollBar) {
        const int iCount = static_cast<int>(list.size());
        // The last position shows a full set of rows: ROWS + 3 entries give the range 0 to 3, and
        // ROWS entries or fewer give 0 to 0.
        scrollBar->SetRange(GRange{0, iCount > ROWS ? iCount - ROWS : 0}, scrollBar->GetPageSize());
        scrollBar->SetValue(0);
    }
    // Called directly so that new entries appear even when the bar already stood at 0.
    RefreshRows();
}

void RvUI_Window_LearnSkill::SetExpert(ExpertView kView)
{
    // The texts are fixed-size arrays, so each is terminated before use. The view was passed by
    // value, which leaves the caller's data unchanged.
    kView.name[ExpertView::NAME_SIZE - 1] = '\0';
    kView.helpText[ExpertView::HELP_SIZE - 1] = '\0';
    FillExpertBlock(header, kView, ExpertBlock::MODE_CHAIN);
}

// Fills the screen rows from the list, starting at the scroll position. Controls are reused for
// entries of both kinds, so each branch must hide what the other kind shows, or parts of the
// previous entry would remain after scrolling.
void RvUI_Window_LearnSkill::RefreshRows()
{
    const int iStart = scrollBar ? scrollBar->GetValue() : 0;
    for (int r = 0; r < ROWS; ++r) {
        LearnSkillGridRow& kRow = rows[r];
        // Every row starts hidden and is shown again only if an entry exists for it, which blanks
        // the rows past the end of the list.
        if (kRow.rowImage)
            kRow.rowImage->Show(false);
        const int d = iStart + r;
        // The test for a negative index comes before the cast, which would turn it into a huge
        // unsigned number.
        if (d < 0 || static_cast<size_t>(d) >= list.size() || !kRow.rowImage)
            continue;
        kRow.rowImage->Show(true);
        LearnSkillRow& kShown = list[d];
        // Kind 0 is a class line with its mark and number; any other kind is handled as a rank
        // line with skills and a count.
        if (kShown.kind == 0) {
            if (kRow.classMark)
                kRow.classMark->Show(true);
            if (kRow.countText)
                kRow.countText->Show(false);
            for (GImageCtrl* pkFrame : kRow.frames)
                if (pkFrame)
                    pkFrame->Show(false);
            // The number is padded to two places, so 3 gives "CLASS 3" and 12 gives "CLASS12" at
            // equal length.
            LearnSkillSetText(kRow.headText, "CLASS%2d", kShown.number, 0);
            if (kRow.headText)
                kRow.headText->SetColor(CLASS_COLOR);
            continue;
        }
        if (kRow.classMark)
            kRow.classMark->Show(false);
        if (kRow.countText)
            kRow.countText->Show(true);
        LearnSkillSetText(kRow.headText, " RANK %d", kShown.number, 0);
        if (kRow.headText)
            kRow.headText->SetColor(RANK_COLOR);
        for (int s = 0; s < LearnSkillRow::SLOTS; ++s) {
            LearnSkillSlot& kSlot = kShown.skills[s];
            KvUI_IconCtrl* pkIcon = kRow.icons[s];
            // An image id of -1 means an empty slot. Hiding the frame is enough, since the icon
            // and its mark are placed inside it.
            if (kSlot.imageId == -1 || !pkIcon) {
                if (kRow.frames[s])
                    kRow.frames[s]->Show(false);
                continue;
            }
            if (kRow.frames[s])
                kRow.frames[s]->Show(true);
            // The address follows the entry and not the screen row: with the bar at 4, the icons
            // of screen row 2 carry index 6, so an event names the right entry after scrolling.
            pkIcon->GetGCD().m_iSubId = d;
            pkIcon->GetGCD().m_iMainIndex = s;
            KvUI_IconEventData kPayload;
            // Flags and text are set for every slot before the cases below, because the icon may
            // still show the state of another entry.
            kPayload.SetOverlayType(0);
            kPayload.SetClickEnable(0);
            kPayload.SetDragEnable(0);
            kPayload.SetSelectGroupFlag(1);
            kPayload.SetSelected(0);
            kPayload.SetNumber(-1);
            kPayload.SetBaseColor(LEARNSKILL_BASE_COLOR);
            kPayload.SetText(std::u16string());
            if (KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(kSlot.imageId)) {
                kPayload.SetImage(pkImage);
            }
            // Learned is tested first, so a learned skill shows "L" even in a full row. In a row
            // with count 2 and limit 2 the skills not learned get overlay 1 and lose the select
            // group flag.
            if (kSlot.learned == 1) {
                kPayload.SetText(u"L");
            } else if (kShown.limit == kShown.count) {
                kPayload.SetOverlayType(1);
                kPayload.SetSelectGroupFlag(0);
            }
            if (kRow.marks[s])
                kRow.marks[s]->Show(false);
            // A full row or a learned skill leaves clicking on; a marked slot alone turns it off.
            // This has to come before the marked case, which would otherwise be overwritten.
            kPayload.SetClickEnable(1);
            if (kSlot.marked == 1) {
                kPayload.SetClickEnable(0);
                kPayload.SetSelectGroupFlag(0);
                if (kRow.marks[s])
                    kRow.marks[s]->Show(true);
            }
            rvui_dialog::SetBalloonMarkupField(kPayload, kSlot.helpText);
            KvUI_GFCManager::ApplyIconEventData(pkIcon, &kPayload);
            // Follows the new help text, so a balloon made for the entry shown earlier is not
            // kept.
            pkIcon->ReleaseBalloon();
        }
        LearnSkillSetText(kRow.countText, "%d/%d", kShown.count, kShown.limit);
    }
}

// Neither case ends the handling: the base class receives every message as well, and its result is
// returned.
bool RvUI_Window_LearnSkill::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == MID_LEARNSKILL_SCROLL)
        RefreshRows();
    else if (kMessage.id == KVUI_MID_ICON_CLICK && scrollBar)
        scrollBar->SetFocus(LEARNSKILL_FOCUS_REASON);
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}
