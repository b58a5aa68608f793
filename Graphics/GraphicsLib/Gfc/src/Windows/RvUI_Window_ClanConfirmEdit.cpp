/*
 * Turns the general one-line input dialog into the clan's name prompt. BuildContents wires the
 * edit field to this window, SetInputMode then sizes the field for a clan or member name, and
 * OnRestore and Close cover and uncover the clan window as a pair.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ClanConfirmEdit.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Clan.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

KVUI_IMPLEMENT_CLASS(RvUI_Window_ClanConfirmEdit, RvUI_Window_YesNo_Edit)
RVUI_WINDOW_CLASS(RvUI_Window_ClanConfirmEdit);

namespace {

constexpr int32_t CLAN_NAME_CHARACTERS = 16;
constexpr int32_t MEMBER_NAME_CHARACTERS = 32;

} // namespace

RvUI_Window_ClanConfirmEdit::RvUI_Window_ClanConfirmEdit()
{
    SetName("ClanConfirmEdit");
}

RvUI_Window_ClanConfirmEdit::~RvUI_Window_ClanConfirmEdit()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Needs the edit field, so it takes effect only once GetInputEdit returns one. A missing field or
// an unknown mode returns before anything changes, and inputMode, written last, keeps its former
// value (-1 at first).
void RvUI_Window_ClanConfirmEdit::SetInputMode(int32_t iMode)
{
    KvUI_EditCtrl* pkEdit = GetInputEdit();
    if (!pkEdit || (iMode != MODE_CLAN_NAME && iMode != MODE_MEMBER_NAME))
        return;
    const int32_t iCount = iMode == MODE_CLAN_NAME ? CLAN_NAME_CHARACTERS : MEMBER_NAME_CHARACTERS;
    pkEdit->SetMaxCharCount(iCount);
    pkEdit->SetMaxStringWidth(iCount);
    rvui_dialog::SetThemeFont(pkEdit, GFC_Control_Edit_Font_Text, TextStyleOf(iMode));
    inputMode = iMode;
}

uint16_t RvUI_Window_ClanConfirmEdit::TextStyleOf(int32_t iMode)
{
    // 32 columns fill the 192-pixel field only at 6 pixels a column; 16 take the larger font.
    return iMode == MODE_MEMBER_NAME ? GFC_Control_Theme_KvUI_Theme_Font_12pt : GFC_Control_Theme_KvUI_Theme_Font_14pt;
}

void RvUI_Window_ClanConfirmEdit::BuildContents(int iArgument)
{
    // The base builds first, because the links below go on the edit that GetInputEdit returns
    // afterwards; without one, no link is made.
    RvUI_Window_YesNo_Edit::BuildContents(iArgument);
    if (KvUI_EditCtrl* pkEdit = GetInputEdit()) {
        pkEdit->AddMessageLink(GFC_Control_Message_OnKeyFocus, static_cast<GCtrl*>(this), MID_CLANCONFIRM_EDITFOCUS,
                               kGLinkPassParameters);
        pkEdit->AddMessageLink(GFC_Control_Edit_Message_OnUITextChange, static_cast<GCtrl*>(this),
                               MID_CLANCONFIRM_USERINPUT, 0);
    }
}

bool RvUI_Window_ClanConfirmEdit::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    const bool bRestored = RvUI_Window_YesNo_Edit::OnRestore(pvOpenParam, pkRestoreParam);
    if (RvUI_Window_Clan* pkClan = RvUI_Window_Clan::Find())
        pkClan->SetCovered(true);
    // Centring follows the base restore, so the centre replaces whatever position that restore
    // left.
    rvui_dialog::CenterOnScreen(this);
    SetInputDisabled(true);
    return bRestored;
}

bool RvUI_Window_ClanConfirmEdit::Close(const WindowStateParam* pkParam)
{
    // The result of the base close is returned but not tested; the clan window is uncovered either
    // way.
    const bool bClosed = RvUI_Window_YesNo_Edit::Close(pkParam);
    if (RvUI_Window_Clan* pkClan = RvUI_Window_Clan::Find())
        pkClan->SetCovered(false);
    return bClosed;
}
