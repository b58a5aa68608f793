/*
 * Draws a scrollable list of skill rows through a fixed pool of row controls. SetSkillList stores
 * the list, sets the scroll range and returns to the top, then FillSkillRows maps the entries from
 * the scroll value onwards onto the pool. A scroll message runs the same fill, so the stored list
 * and the scroll value together decide what is visible. BuildContents creates the row controls
 * hidden and does not fill them, so the list has to be set after it for rows to appear.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Expert_Skill.h"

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

KVUI_IMPLEMENT_CLASS(RvUI_Window_Expert_Skill, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Expert_Skill);

using rvui_dialog::Place;

namespace {

constexpr int SKILLS_FOCUS_REASON = 5;
// Left edges of the icon frames inside a row, 42 pixels apart. If SLOTS grows without new values
// here, the additional frames all land at x 0.
constexpr int SKILLS_FRAME_X[ExpertSkillRow::SLOTS] = {130, 172, 214, 256, 298};

} // namespace

RvUI_Window_Expert_Skill::RvUI_Window_Expert_Skill() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("Expert_Skill");
}

RvUI_Window_Expert_Skill::RvUI_Window_Expert_Skill(const RvUI_Window_Expert_Skill& kOther)
    : KvUI_WindowCtrl(kOther), cover(kOther.cover), scrollBar(kOther.scrollBar), closeButton(kOther.closeButton),
      skillRows(kOther.skillRows)
{
    for (int n = 0; n < ROWS; ++n)
        rows[n] = kOther.rows[n];
}

RvUI_Window_Expert_Skill::~RvUI_Window_Expert_Skill()
{
    // The handle is withdrawn first, while the object is still whole, so the manager does not keep
    // a handle to a destroyed window.
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    skillRows.clear();
}

void RvUI_Window_Expert_Skill::ReleaseControls()
{
    // Assigning an empty Row drops all of its references at once, so a control added to Row later
    // needs no line here.
    for (Row& kRow : rows)
        kRow = Row();
    closeButton.Reset();
    scrollBar.Reset();
    cover.Reset();
}

void RvUI_Window_Expert_Skill::BuildContents(int iArgument)
{
    ReleaseControls();
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    SetFrameImages(0);
    const int w = GetWidth();
    Place(this, rvui_dialog::MakeFilledBox(0x4C000000u, 0x300), "Band", 0, 18, w, 34);
    Place(this, rvui_expert::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE), 7), "Title", 6, 19, w - 6, 34);

    GScrollCtrl* pkScroll = new GScrollCtrl(GRange{0, 0}, 1, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style, 0);
    // Moving the grip sends this window the message on which HandleMessage refills the rows. The
    // range stays 0 to 0 until a list is set.
    pkScroll->AddMessageLink(GFC_Control_Range_Message_OnGripPos, static_cast<GCtrl*>(this), MID_EXPERT_SKILL_SCROLL,
                             0);
    scrollBar = Place(this, pkScroll, "Scroll", w - 11, 53, 11, 407);

    for (int n = 0; n < ROWS; ++n) {
        Row& kRow = rows[n];
        GImageCtrl* pkBackground = new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0);
        // Rows follow each other every 35 pixels: row 0 starts at 64, row 10 at 414 and ends at
        // 449. The 11 pixels left free on the right belong to the scroll bar.
        kRow.background = Place(this, pkBackground, ("Row" + std::to_string(n)).c_str(), 0, 64 + 35 * n, w - 11, 35);
        GImageCtrl* pkIcon = rvui_dialog::MakePaletteImage(IMAGE_CLASS_ICON, 0);
        pkIcon->SetImageOrigin(GPoint{0, -60});
        kRow.classIcon = Place(pkBackground, pkIcon, "ClassIcon", 5, 7, 20, 20);
        kRow.text = Place(pkBackground, rvui_expert::MakeFontText(6, 0, nullptr), "Text", 32, 12, 56, 10);
        kRow.countText = Place(pkBackground, rvui_expert::MakeFontText(0, 0, nullptr), "Count", 98, 11, 20, 12);
        for (int k = 0; k < ExpertSkillRow::SLOTS; ++k) {
            GImageCtrl* pkFrame = rvui_dialog::MakePaletteImage(IMAGE_FRAME, 0);
            const GSize kSize = rvui_expert::BitmapSize(pkFrame, GSize{37, 37});
            kRow.frames[k] = Place(pkBackground, pkFrame, ("Frame" + std::to_string(k)).c_str(), SKILLS_FRAME_X[k], 0,
                                   kSize.width, kSize.height);
            KvUI_ListBase* pkHolder = new KvUI_ListBase(this, nullptr, false, 0, 0, 0);
            // The holder is a child of the frame and the level text a child of the holder, which
            // is why FillSkillRows switches just the frame on and off.
            kRow.holders[k] = Place(pkFrame, pkHolder, "Skill", 0, 0, 32, 32);
            pkHolder->Resize(0, 0, 32, 32, kGPlaceKeepZOrder);
            KvUI_BitmapFontCtrl* pkLevel = rvui_expert::MakeFontText(8, 0, nullptr);
            rvui_expert::NoHits(pkLevel);
            kRow.levelTexts[k] = Place(pkHolder, pkLevel, "Level", 0, 0, 10, 10);
        }
        pkBackground->Show(false);
    }

    closeButton = rvui_expert::BuildCloseBand(this, TEXT_CLOSE);
    cover = rvui_expert::BuildCover(this);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

void RvUI_Window_Expert_Skill::SetSkillList(ExpertSkillRowList kRows)
{
    skillRows = std::move(kRows);
    if (scrollBar) {
        // The range counts the entries that do not fit: 15 entries give 0 to 4, and at 4 the last
        // row shows entry 14. Comparing the size before subtracting keeps the unsigned difference
        // from wrapping for short lists.
        const int32_t iMaximum = skillRows.size() > static_cast<size_t>(ROWS)
                                     ? static_cast<int32_t>(std::min<size_t>(skillRows.size() - ROWS, INT32_MAX))
                                     : 0;
        scrollBar->SetRange(GRange{0, iMaximum}, scrollBar->GetPageSize());
        scrollBar->SetValue(0);
    }
    // Called directly because the contents are new even when the scroll value was 0 already.
    FillSkillRows();
}

void RvUI_Window_Expert_Skill::FillSkillRows()
{
    const int iStart = scrollBar ? std::max(scrollBar->GetValue(), 0) : 0;
    // A std::list has no index access, so the first visible entry is reached by stepping. A scroll
    // value past the end stops at end() and leaves the rows hidden.
    auto it = skillRows.begin();
    for (int i = 0; i < iStart && it != skillRows.end(); ++i)
        ++it;
    for (int n = 0; n < ROWS; ++n) {
        Row& kRow = rows[n];
        if (!kRow.background)
            continue;
        kRow.background->Show(false);
        if (it == skillRows.end())
            continue;
        const ExpertSkillRow& kEntry = *it++;
        kRow.background->Show(true);
        // A pooled row may have shown the other kind before, so both branches set the icon and the
        // count explicitly. The caption branch also hides the frames.
        if (kEntry.kind == 1) {
            if (kRow.classIcon)
                kRow.classIcon->Show(true);
            if (kRow.countText)
                kRow.countText->Show(false);
            for (GImageCtrl* pkFrame : kRow.frames)
                if (pkFrame)
                    pkFrame->Show(false);
            // The number is padded to two places: 3 gives "CLASS 3" and 12 gives "CLASS12".
            rvui_expert::SetFontTextInt(kRow.text, "CLASS%2d", kEntry.classNumber);
            if (kRow.text)
                kRow.text->SetColor(0xFF4088C2u);
            continue;
        }
        if (kRow.classIcon)
            kRow.classIcon->Show(false);
        if (kRow.countText)
            kRow.countText->Show(true);
        rvui_expert::SetFontTextInt(kRow.text, " RANK %d", kEntry.rank);
        if (kRow.text)
            kRow.text->SetColor(0xFF75C4D0u);
        for (int k = 0; k < ExpertSkillRow::SLOTS; ++k) {
            GImageCtrl* pkFrame = kRow.frames[k];
            KvUI_ListBase* pkHolder = kRow.holders[k];
            if (!pkFrame || !pkHolder)
                continue;
            pkFrame->Show(false);
            // With a skillCount of 3, slots 0 to 2 are shown and the rest stay hidden. A count
            // above SLOTS cannot overrun the arrays, since the loop ends at SLOTS.
            if (k >= kEntry.skillCount)
                continue;
            const ExpertSkillRow::Slot& kSlot = kEntry.slots[k];
            pkFrame->Show(true);
            // The second value is the index in the list, not the row on screen: scrolled to 4,
            // slot 1 of row 2 carries 1 and 6.
            pkHolder->SetUserData(k, iStart + n);
            KvUI_Held<GBitmap> pkIcon = KvUI_GFCManager::GetImageFromPaletteById(kSlot.icon);
            pkHolder->SetBitmap(pkIcon);
            if (kRow.levelTexts[k])
                kRow.levelTexts[k]->SetText(kSlot.levelMark == 1 ? u"L" : u"");
            char acText[ExpertSkillRow::DESCRIPTION_SIZE + 1] = {};
            // The precision stops the read at the field's end even if the description fills it
            // without a terminator. The buffer's additional byte holds the terminator.
            snprintf(acText, sizeof(acText), "%.*s", static_cast<int>(ExpertSkillRow::DESCRIPTION_SIZE),
                     kSlot.description);
            KvUI_Held<GFormattedString> pkText = CreateGTMLText(KvUI_Utf8ToBoundedText(acText, 12288).GetBuffer());
            pkHolder->SetFormattedText(pkText);
            pkHolder->SetDimmed(false);
            pkHolder->SetDimmed(kSlot.learned != 1);
        }
        char acCount[32];
        // Two 32-bit numbers with signs, the slash and the terminator need at most 24 of the 32
        // bytes.
        snprintf(acCount, sizeof(acCount), "%d/%d", kEntry.shownCount, kEntry.skillCount);
        if (kRow.countText)
            kRow.countText->SetText(GString::FromUtf8(acCount).GetBuffer());
    }
}

bool RvUI_Window_Expert_Skill::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == MID_EXPERT_SKILL_SCROLL)
        FillSkillRows();
    return GCtrl::HandleMessage(kMessage);
}

bool RvUI_Window_Expert_Skill::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    if (scrollBar)
        scrollBar->SetFocus(SKILLS_FOCUS_REASON);
    rvui_dialog::CenterOnScreen(this);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

bool RvUI_Window_Expert_Skill::Close(const WindowStateParam* pkParam)
{
    // Popups belonging to the skill icons are closed before the window itself. Holders in hidden
    // rows are included, as a popup's row may have been refilled since.
    for (Row& kRow : rows)
        for (KvUI_ListBase* pkHolder : kRow.holders)
            if (pkHolder)
                KvUI_GFCManager::ClosePopupOf(pkHolder);
    return KvUI_WindowCtrl::Close(pkParam);
}
