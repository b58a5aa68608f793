/*
 * Shows up to four party member blocks in one window whose height follows the member count.
 * BuildContents creates all four blocks once and keys them by row; SetMemberCount then only shows
 * or hides them and resizes the window, so blocks are never created or destroyed as the party
 * changes. Game events enter through the static ApplyEvent, which is registered for the window id
 * and changes the count or one block's highlight. Mouse input goes the other way: a point is
 * turned into a row, checked against memberCount, and used for hovering or posted as an event.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BICharacterStatusOfParty.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BICharacterStatusOfPlayer.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/game/RvInterfaceEvents.h"

#include <gfc/GProperty.h>

KVUI_IMPLEMENT_CLASS(RvUI_Window_BICharacterStatusOfParty, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_BICharacterStatusOfParty);

using rvui_dialog::Place;

namespace {

// The lambda runs during static initialisation, so ApplyEvent is tied to the window id before any
// window of this class has to exist.
const bool g_bPartyStatusOperations = [] {
    RvUI_WindowOperations kOperations;
    kOperations.pfnApplyEvent = &RvUI_Window_BICharacterStatusOfParty::ApplyEvent;
    return RvUI_InterfaceManager::RegisterWindowOperations(RvUI_Window_BICharacterStatusOfParty::WINDOW_ID,
                                                           kOperations);
}();

} // namespace

RvUI_Window_BICharacterStatusOfParty::RvUI_Window_BICharacterStatusOfParty() : KvUI_WindowCtrl()
{
    (void)g_bPartyStatusOperations;
    SetName("PartyStatus");
}

// resizing is left out of the list on purpose of its default: a copy starts with the guard off,
// even if the source is in the middle of a resize.
RvUI_Window_BICharacterStatusOfParty::RvUI_Window_BICharacterStatusOfParty(
    const RvUI_Window_BICharacterStatusOfParty& kOther)
    : KvUI_WindowCtrl(kOther), members(kOther.members), memberCount(kOther.memberCount), bottomLine(kOther.bottomLine)
{
}

// The handle is taken out of the manager here, while GetHandle can still be called on a live
// window base.
RvUI_Window_BICharacterStatusOfParty::~RvUI_Window_BICharacterStatusOfParty()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// The blocks must exist before the count or highlight can act on them, and the size is settled
// only after the lines are placed. Until SetMemberCount is called, memberCount is 1, so the window
// opens one row high.
void RvUI_Window_BICharacterStatusOfParty::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetStatusMinimizeIcon(this, IMAGE_MINIMIZE_ICON);
    GBoxLayout* pkLayout = GetMainLayout();
    for (int32_t iRow = 0; iRow < ROW_COUNT; ++iRow) {
        RvUI_BICharacterStatusCtrl* pkBlock =
            new RvUI_BICharacterStatusCtrl(iHandle, iRow, this, false, false, false, false, true, true);
        pkBlock->SetName(("Member" + std::to_string(iRow)).c_str());
        if (pkLayout)
            pkLayout->AddControl(pkBlock, 0);
        else
            AddChild(pkBlock);
        // The row index is the key that GetMemberStatusCtrl, events and control addresses use
        // later, so it must stay equal to the row's position from the top.
        members[iRow].Adopt(pkBlock);
    }
    AddMinimizeButton(148, 3, iHandle);

    // The top edge is made of two pieces side by side: the image covers x 0 to 39 and the bar x 40
    // to 161.
    Place(this, rvui_dialog::MakePaletteImage(IMAGE_TOP_LINE, 0), "TopLine", 0, 0, 40, 1);
    Place(this, rvui_dialog::MakeFilledBox(0xFFFFFFFFu, 768), "TopLineBar", 40, 0, 122, 1);
    // This position holds only for the current height; HandleResize moves the line whenever the
    // window's size changes.
    bottomLine =
        Place(this, rvui_dialog::MakeFilledBox(0xFF000000u, 768), "BottomLine", 0, GetHeight() - 1, GetWidth(), 1);

    RefreshBackgroundColor();
    UpdateBackgroundPlacement();
    KvUI_WindowCtrl::BuildContents(iArgument);
}

void RvUI_Window_BICharacterStatusOfParty::HandleResize(int iWidth, int iHeight)
{
    // bottomLine is null until BuildContents has made it, so a resize before that leaves it out.
    if (bottomLine)
        bottomLine->SetPlacement(kGPlaceKeepZOrder, 0, iHeight - 1, iWidth, 1);
    KvUI_WindowCtrl::HandleResize(iWidth, iHeight);
}

void RvUI_Window_BICharacterStatusOfParty::UpdateBackgroundPlacement()
{
    // SetPlacement may lead back into this method through the resize handling. The flag makes such
    // a nested call skip the sizing and go straight to the base placement. One member gives a
    // height of 37, four give 148.
    if (!resizing) {
        resizing = true;
        SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, RvUI_BICharacterStatusCtrl::WIDTH,
                     memberCount * ROW_HEIGHT);
        resizing = false;
    }
    KvUI_WindowCtrl::UpdateBackgroundPlacement();
}

void RvUI_Window_BICharacterStatusOfParty::SetMemberCount(int32_t iCount)
{
    // A hidden window is shown for the duration of the update and hidden again at the end, so the
    // caller finds its visibility unchanged.
    const bool bWasHidden = !IsVisible();
    if (bWasHidden)
        Show(true);
    // A count from outside the rows' range shows what rows there are.
    memberCount = iCount < 0 ? 0 : iCount > ROW_COUNT ? ROW_COUNT : iCount;
    // Rows fill from the top: a count of 2 shows rows 0 and 1 and hides 2 and 3. A count of 6 has
    // become 4 by now, and -1 has become 0, which hides every row.
    for (int32_t iRow = 0; iRow < ROW_COUNT; ++iRow)
        if (RvUI_BICharacterStatusCtrl* pkBlock = GetMemberStatusCtrl(iRow))
            pkBlock->Show(iRow < memberCount);
    UpdateBackgroundPlacement();
    if (bWasHidden)
        Show(false);
}

RvUI_BICharacterStatusCtrl* RvUI_Window_BICharacterStatusOfParty::GetMemberStatusCtrl(int32_t iKey) const
{
    const auto it = members.find(iKey);
    return it == members.end() ? nullptr : it->second.Get();
}

// The result depends on geometry alone and may name a row that is currently hidden, so callers
// compare it with memberCount themselves.
int32_t RvUI_Window_BICharacterStatusOfParty::HitTestMemberRow(int32_t iX, int32_t iY)
{
    if (iX < ICON_COLUMN)
        return -1;
    // The kit's hit test takes the point in the parent's coordinates.
    GCtrl* pkUnder = HitTest(GetRect().left + iX, GetRect().top + iY);
    if (pkUnder && pkUnder == GetMinimizeButton())
        return -1;
    // Negative values must be refused before the division, because -5 / 37 truncates to 0 and
    // would pass for the first row. Valid y runs from 0 to 147; y = 80 gives row 2.
    if (iY < 0 || iY >= ROW_COUNT * ROW_HEIGHT)
        return -1;
    return iY / ROW_HEIGHT;
}

void RvUI_Window_BICharacterStatusOfParty::SetHoveredRow(int32_t iRow)
{
    // Every block is set in the same pass, so at most one stays hovered. Passing -1 matches no key
    // and clears them all.
    for (const auto& kEntry : members)
        if (kEntry.second)
            kEntry.second->SetHovered(kEntry.first == iRow);
}

bool RvUI_Window_BICharacterStatusOfParty::HandleInput(GInputMessage& kInput)
{
    if (kInput.id == GFC_Input_Mouse_Message_OnLeave) {
        SetHoveredRow(-1);
    } else if (kInput.id == GFC_Input_Mouse_Message_OnEnter || kInput.id == GFC_Input_Mouse_Message_OnMove) {
        const int32_t iRow = HitTestMemberRow(kInput.x, kInput.y);
        if (iRow == -1)
            SetHoveredRow(-1);
        else if (memberCount >= iRow + 1)
            SetHoveredRow(iRow);
    } else if (kInput.id == GFC_Input_Mouse_Message_OnDown && kInput.button == 0) {
        const int32_t iRow = HitTestMemberRow(kInput.x, kInput.y);
        // Clicks on rows past the member count are dropped: with two members, row 1 passes and row
        // 2 does not.
        if (iRow != -1 && memberCount >= iRow + 1) {
            KvUI_IntEvent* pkEvent = new KvUI_IntEvent();
            pkEvent->m_iValue = iRow;
            KvUI_GFCManager::PostEventMessage(pkEvent, false);
            KvUI_GFCManager::RequestSound(SOUND_SELECT, this);
        }
    }
    // The base receives every message, including those already used for hovering or a click.
    return KvUI_WindowCtrl::HandleInput(kInput);
}

GCtrl* RvUI_Window_BICharacterStatusOfParty::GetControlByGCD(const GCD& kGCD)
{
    // The address carries the row in m_iReserved2. An unknown row gives a null block, and the
    // lookup then falls through to the window base.
    return FindStatusWindowControl(this, GetMemberStatusCtrl(kGCD.m_iReserved2), nullptr, kGCD);
}

bool RvUI_Window_BICharacterStatusOfParty::ApplyHighlightEvent(RvUI_BICharacterStatusCtrl* pkBlock,
                                                               const KvUI_UIEvent* pkEvent)
{
    const KvUI_GameEvent* pkGame = dynamic_cast<const KvUI_GameEvent*>(pkEvent);
    const RvUI_StatusHighlightEventData* pkRecord =
        pkGame ? dynamic_cast<const RvUI_StatusHighlightEventData*>(pkGame->m_pkRecord) : nullptr;
    // The result tells whether there was a block and a highlight record, not whether anything
    // changed: a record without FLAG_STATE still returns true.
    if (!pkBlock || !pkRecord)
        return false;
    if (pkRecord->m_uiFlags & RvUI_StatusHighlightEventData::FLAG_STATE)
        pkBlock->SetHighlightState(pkRecord->m_iState, true);
    return true;
}

bool RvUI_Window_BICharacterStatusOfParty::ApplyEvent(GCtrl* pkWindow, KvUI_UIEvent* pkEvent)
{
    RvUI_Window_BICharacterStatusOfParty* pkParty = KvUI_Cast<RvUI_Window_BICharacterStatusOfParty>(pkWindow);
    const KvUI_GameEvent* pkGame = dynamic_cast<const KvUI_GameEvent*>(pkEvent);
    if (!pkParty || !pkGame)
        return false;
    // The two events lay out their values differently: the count is in value 0, while the
    // highlight event has its row in value 1 and its state in the attached record.
    if (pkEvent->m_iType == EVENT_MEMBER_COUNT) {
        pkParty->SetMemberCount(pkGame->m_aiValues[0]);
        return true;
    }
    if (pkEvent->m_iType == EVENT_HIGHLIGHT)
        return ApplyHighlightEvent(pkParty->GetMemberStatusCtrl(pkGame->m_aiValues[1]), pkEvent);
    return false;
}
