/*
 * Asks for confirmation of a rank-down on top of the list window. BuildContents creates the
 * controls, SetConfirm fills them from a view and picks the window's height, OnRestore centres the
 * window over the list window and blocks that window, and Close gives it back. SetConfirm skips
 * controls that do not exist, so it has an effect on the texts and icons only after building. It
 * should also run before OnRestore, because the centring uses the height it chose.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Expert_Confirm.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Expert_RankDown.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "client/game/RvCoomon.h"

#include <gfc/GProperty.h>

#include <cstdio>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Expert_Confirm, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Expert_Confirm);

using rvui_dialog::Place;

namespace {

constexpr size_t CONFIRM_LINE_BYTES = 1535;

// A text of the message table used as a format with the one argument; conversions of another kind stay as they
// stand (the table's text is data, not code).
GString ConfirmFormat(int32_t iTextId, const RvCoomon::FormatArg& kArg)
{
    const std::string kFormat = GString(KvUI_GFCManager::GetGFCMessageText(iTextId)).ToUtf8();
    return GString::FromUtf8(RvCoomon::FormatDataText(kFormat.c_str(), {kArg}, CONFIRM_LINE_BYTES).c_str());
}

// The window is looked up on each use and no pointer is kept. The result can be null, and both
// callers test for that.
RvUI_Window_Expert_RankDown* ConfirmListWindow()
{
    return KvUI_Cast<RvUI_Window_Expert_RankDown>(
        KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(RvUI_Window_Expert_Confirm::LIST_WINDOW_ID)));
}

} // namespace

RvUI_Window_Expert_Confirm::RvUI_Window_Expert_Confirm() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("Expert_Confirm");
}

RvUI_Window_Expert_Confirm::RvUI_Window_Expert_Confirm(const RvUI_Window_Expert_Confirm& kOther)
    : KvUI_WindowCtrl(kOther), firstLine(kOther.firstLine), secondLine(kOther.secondLine),
      bottomPanel(kOther.bottomPanel), skillPanel(kOther.skillPanel)
{
    for (int i = 0; i < 8; ++i) {
        frames[i] = kOther.frames[i];
        holders[i] = kOther.holders[i];
    }
    for (int i = 0; i < 2; ++i)
        answers[i] = kOther.answers[i];
}

RvUI_Window_Expert_Confirm::~RvUI_Window_Expert_Confirm()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// References are dropped in the reverse of their declaration order, so each holder goes before its
// frame and the frames before their panel. BuildContents calls this first, so a rebuild starts
// with empty members.
void RvUI_Window_Expert_Confirm::ReleaseControls()
{
    for (int i = 1; i >= 0; --i)
        answers[i].Reset();
    for (int i = 7; i >= 0; --i) {
        holders[i].Reset();
        frames[i].Reset();
    }
    skillPanel.Reset();
    bottomPanel.Reset();
    secondLine.Reset();
    firstLine.Reset();
}

void RvUI_Window_Expert_Confirm::BuildContents(int iArgument)
{
    ReleaseControls();
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    const int w = GetWidth();
    AddDividerRow(GetMainLayout());
    GImageCtrl* pkTitleBar = rvui_dialog::MakePaletteImage(IMAGE_TITLE_BAR, 16);
    rvui_expert::NoHits(pkTitleBar);
    Place(this, pkTitleBar, "TitleBar", 0, 1, w, 18);
    Place(this, rvui_dialog::MakePaletteImage(IMAGE_PICTURE, 0), "Picture", w - 64, 92, 64, 64);
    firstLine = Place(this, rvui_expert::MakeLabel(u"", 7), "FirstLine", 9, 25, w - 10, 14);
    secondLine = Place(this, rvui_expert::MakeLabel(u"", 23), "SecondLine", 9, 43, w - 10, 28);

    skillPanel = Place(this, new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0), "Skills", 0, 80, w, 92);
    Place(skillPanel, rvui_expert::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_SKILLS), 7), "SkillsCaption", 9, 0,
          w - 10, 14);
    // Two rows of four cells, 37 pixels apart: k = 5 lands at x = 9 + 37 * 1 = 46 and y = 17 + 37
    // * 1 = 54 inside the panel.
    for (int k = 0; k < 8; ++k) {
        GImageCtrl* pkFrame = rvui_dialog::MakePaletteImage(IMAGE_FRAME, 0);
        frames[k] = Place(skillPanel, pkFrame, ("Frame" + std::to_string(k)).c_str(), 9 + 37 * (k % 4),
                          17 + 37 * (k / 4), 37, 37);
        KvUI_ListBase* pkHolder = new KvUI_ListBase(this, nullptr, false, 0, 0, 0);
        holders[k] = Place(pkFrame, pkHolder, "Skill", 0, 0, 32, 32);
        pkHolder->Resize(0, 0, 32, 32, kGPlaceKeepZOrder);
    }

    // 134 is where the first row of skills ends: panel top 80, plus 17 for the caption, plus 37
    // for the row. SetConfirm moves this panel down when a second row is needed.
    bottomPanel = Place(this, new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0), "Bottom", 0, 134, w, 58);
    Place(bottomPanel, rvui_expert::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_QUESTION), 7), "Question", 9, 0,
          w - 9, 22);
    Place(bottomPanel, rvui_dialog::MakeFilledBox(0xFF000000u, 0x300), nullptr, 0, 39, w, 1);
    Place(bottomPanel, rvui_dialog::MakeFilledBox(0xFF000000u, 0x300), nullptr, 0, 57, w, 1);
    GImageCtrl* pkBar = Place(bottomPanel, rvui_dialog::MakeFilledBox(0x4C000000u, 0x300), "Answers", 0, 39, w, 19);
    static const char* const ANSWER_NAMES[2] = {"Yes", "No"};
    for (int i = 0; i < 2; ++i) {
        KvUI_ListBase* pkEntry = new KvUI_ListBase(this, nullptr, true, 0x00000000u, 0x4CFF6600u, 0x33FF6600u);
        // The index tells the two answers apart, 0 for Yes and 1 for No, in the same order as
        // TEXT_ANSWERS.
        pkEntry->SetUserData(i, -1);
        // Each entry takes half the width, 128 of 256 pixels. It covers 17 of the bar's 19 pixels,
        // starting at 1, so the dividing lines at 39 and 57 of the panel stay visible.
        answers[i] = Place(pkBar, pkEntry, ANSWER_NAMES[i], i * (w / 2), 1, w / 2, 17);
        pkEntry->Resize(i * (w / 2), 1, w / 2, 17, kGPlaceKeepZOrder);
        GLabelCtrl* pkLabel = rvui_expert::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_ANSWERS[i]), 15);
        // The label fills the whole entry, so it has to let the pointer through for the entry to
        // be hit.
        rvui_expert::NoHits(pkLabel);
        Place(pkEntry, pkLabel, "Text", 0, 0, w / 2, 17);
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

void RvUI_Window_Expert_Confirm::SetConfirm(const ExpertConfirmView* pkView, int32_t iMode)
{
    if (!pkView)
        return;
    // The name may fill all 192 bytes without a terminator. The precision stops the read at the
    // array's end, and the extra byte leaves room for the terminator.
    char acName[ExpertConfirmView::NAME_SIZE + 1] = {};
    snprintf(acName, sizeof(acName), "%.*s", static_cast<int>(ExpertConfirmView::NAME_SIZE), pkView->name);
    // Mode 1 takes the second text; any other value takes the first.
    if (firstLine)
        firstLine->SetText(ConfirmFormat(TEXT_FIRST_LINE[iMode == 1 ? 1 : 0], RvCoomon::FormatArg(acName)).GetBuffer());
    // Points arrive in hundredths: 1250 is handed to the format as 12.5. The argument is a double,
    // so the table's text needs a floating-point conversion to show it.
    if (secondLine)
        secondLine->SetText(ConfirmFormat(TEXT_SECOND_LINE, RvCoomon::FormatArg(pkView->points * 0.01)).GetBuffer());
    // The count is clamped to the size of the view's arrays and of the frames: -1 becomes 0 and 12
    // becomes 8.
    const int iCount = pkView->skillCount < 0                               ? 0
                       : pkView->skillCount > ExpertConfirmView::MAX_SKILLS ? ExpertConfirmView::MAX_SKILLS
                                                                            : pkView->skillCount;
    // Hidden first, so a view without skills does not show the icons of the previous one.
    if (skillPanel)
        skillPanel->Show(false);
    if (iCount > 0) {
        if (skillPanel)
            skillPanel->Show(true);
        // Frames are reused between calls. Without this, going from six skills to three would
        // leave three old icons on show.
        for (GImageCtrl* pkFrame : frames)
            if (pkFrame)
                pkFrame->Show(false);
        for (int k = 0; k < iCount; ++k) {
            if (!frames[k] || !holders[k])
                continue;
            frames[k]->Show(true);
            KvUI_Held<GBitmap> pkIcon = KvUI_GFCManager::GetImageFromPaletteById(pkView->skillIcons[k]);
            holders[k]->SetBitmap(pkIcon);
            char acText[ExpertConfirmView::DESCRIPTION_SIZE + 1] = {};
            snprintf(acText, sizeof(acText), "%.*s", static_cast<int>(ExpertConfirmView::DESCRIPTION_SIZE),
                     pkView->skillDescriptions[k]);
            holders[k]->SetTextUtf8(acText);
        }
    }
    // From the fifth skill on, a second row is needed, and everything below moves down by its 37
    // pixels: the bottom panel from 134 to 171 and the window's height from 192 to 229. With zero
    // to four skills the short layout is restored, which matters when the previous view was tall.
    const bool bTall = iCount > 4;
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, bTall ? TALL_HEIGHT : HEIGHT);
    if (bottomPanel)
        bottomPanel->SetPlacement(kGPlaceKeepSize | kGPlaceKeepZOrder, 0, bTall ? 171 : 134, 0, 0);
}

void RvUI_Window_Expert_Confirm::BlockList(bool bBlock)
{
    RvUI_Window_Expert_RankDown* pkList = ConfirmListWindow();
    if (!pkList)
        return;
    pkList->ShowCover(bBlock);
    // Bit 0x2 of the first flag word is set or cleared and the rest is written back as read: 0x5
    // becomes 0x7 and then 0x5 again. The second word passes through unchanged.
    const uint32_t uiWord = pkList->GetFlagWord1();
    pkList->SetCtrlFlags(bBlock ? (uiWord | 0x2u) : (uiWord & ~0x2u), pkList->GetFlagWord2());
}

bool RvUI_Window_Expert_Confirm::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // Without the list window, this window keeps the position it has.
    if (RvUI_Window_Expert_RankDown* pkList = ConfirmListWindow()) {
        const GPoint kAt = pkList->GetPosition(true);
        // Half the difference in size is added to the list's corner: a list at x = 100 and 370
        // wide puts this window at 100 + (370 - 256) / 2 = 157.
        MoveToPoint(
            GPoint{kAt.x + (pkList->GetWidth() - GetWidth()) / 2, kAt.y + (pkList->GetHeight() - GetHeight()) / 2});
    }
    SetInputDisabled(true);
    // Paired with the BlockList(false) in Close; a way of closing that bypasses Close would leave
    // the list covered.
    BlockList(true);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

bool RvUI_Window_Expert_Confirm::Close(const WindowStateParam* pkParam)
{
    // The controls outlive the closing, so a chosen answer would still be highlighted at the next
    // opening.
    for (KvUI_ListBase* pkAnswer : answers)
        if (pkAnswer)
            pkAnswer->SetSelect(false);
    // The list is given back before the base closes this window, whatever the base then returns.
    BlockList(false);
    return KvUI_WindowCtrl::Close(pkParam);
}
