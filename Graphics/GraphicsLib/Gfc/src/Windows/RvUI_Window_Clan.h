#pragma once
// The clan window (id 274, 370 x 475): the clan name and zone, the own member entry with its editable comment,
// five sortable column headers over a list of the other members (five rows, scrolled) with the member count, and
// five command buttons. It holds no game rules: the clan task fills it and gets its events through the
// interface-event task.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvClanMemberEntry.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GRangeCtrl.h>

#include <cstdint>
#include <string>
#include <vector>

class RvUI_Window_Clan : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Clan)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_CLAN;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 475;
    static constexpr int ROWS = 5;
    static constexpr int COLUMNS = 5;
    static constexpr int BUTTONS = 5;
    static constexpr size_t MAX_MEMBERS = 100;
    static constexpr size_t COMMENT_BYTES = 768;
    static constexpr int COMMENT_CHARACTERS = 48;
    static constexpr int32_t IMAGE_MINIMIZE = 61044;
    static constexpr int32_t IMAGE_ROW = 62030;
    static constexpr int32_t IMAGE_PORTRAIT = 61066;
    static constexpr int32_t IMAGE_RANK_FRAME = 62048;
    static constexpr int32_t IMAGE_RANK_1 = 62268;
    static constexpr int32_t IMAGE_MASTER = 62267;
    static constexpr int32_t IMAGE_ACTIVITY = 62426;
    static constexpr int32_t IMAGE_BUTTON_STRIP = 62031;
    static constexpr int32_t TEXT_TITLE = 9100;
    static constexpr int32_t TEXT_BOTTOM = 9101;
    static constexpr int32_t TEXT_CLAN_NAME = 9102;
    static constexpr int32_t TEXT_CLAN_ZONE = 9103;
    static constexpr int32_t TEXT_STATUS = 9104; // 9104 .. 9107 by status class
    static constexpr int32_t TEXT_INVITE = 9011;
    static constexpr int32_t TEXT_CANCEL_INVITE = 9108;
    static constexpr int32_t TEXT_BUTTONS[BUTTONS] = {9010, 9011, 9012, 9013, 9014};
    static constexpr int32_t TEXT_HEADERS[COLUMNS] = {0, 9001, 9002, 9003, 9004};
    static constexpr uint32_t COLOR_OWN = 0xFFFFFFE0u;
    static constexpr uint32_t COLOR_ROW = 0xFFDCFFFFu;
    static constexpr uint32_t COLOR_OFFLINE = 0xFF808080u;
    static constexpr uint32_t DISABLED_FLAG = 0x2u;

    // One member row, or the own area (whose comment is the edit instead of the label).
    struct Row
    {
        GRef<KvUI_ListBase> entry;
        GRef<GImageCtrl> background;
        GRef<GImageCtrl> activity;
        GRef<GImageCtrl> rank;
        GRef<GLabelCtrl> name;
        GRef<GLabelCtrl> zone;
        GRef<GLabelCtrl> channel;
        GRef<GLabelCtrl> status;
        GRef<GLabelCtrl> comment;
    };

    RvUI_Window_Clan();
    RvUI_Window_Clan(const RvUI_Window_Clan& kOther);
    ~RvUI_Window_Clan() override;

    void SetButtonStates(uint16_t usFlags);
    void SetOwnInfo(const RvClanMemberEntry& kEntry, const char* pcClanName);
    // Nothing changes for more than 100 entries; null flags leave the header icons as they are.
    void SetMemberList(const std::vector<RvClanMemberEntry>& kList, int32_t iActiveColumn,
                       const uint8_t* pucDirectionFlags);
    // The comment edit's text as UTF-8, at most 767 bytes, in the window's own buffer.
    const char* GetCommentText();
    void RefreshRows();
    // While a clan dialog is open the cover is shown and the window disabled; uncovering also unchecks the buttons.
    void SetCovered(bool bCovered);
    // The clan window when it exists.
    static RvUI_Window_Clan* Find();

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool HandleMessage(const GMessage& kMessage) override;

    static RvUI_Window_Clan* GetLast() { return ms_pkLast; }
    const std::vector<RvClanMemberEntry>& GetMembers() const { return members; }
    const RvClanMemberEntry& GetOwnEntry() const { return own; }
    const Row& GetRow(int i) const { return rows[i >= 0 && i < ROWS ? i : 0]; }
    const Row& GetOwnRow() const { return ownRow; }
    KvUI_ButtonCtrl* GetButton(int i) const { return i >= 0 && i < BUTTONS ? buttons[i].Get() : nullptr; }
    KvUI_EditCtrl* GetCommentEdit() const { return commentEdit; }
    KvUI_BitmapFontCtrl* GetCountText() const { return countText; }
    GLabelCtrl* GetHeaderLabel(int i) const { return i == 0 || i == 1 ? headerLabels[i].Get() : nullptr; }
    GScrollCtrl* GetScrollBar() const { return scrollBar; }
    GCtrl* GetCover() const { return cover; }
    // The image state each header sort icon was given last (0-3; -1 before any).
    int32_t GetSortIconState(int i) const { return i >= 0 && i < COLUMNS ? sortStates[i] : -1; }

private:
    void ReleaseControls();
    void BuildRow(Row& kRow, GCtrl* pkParent, const std::string& kName, int iX, int iY, bool bOwn);
    void ShowEntry(Row& kRow, const RvClanMemberEntry& kEntry, uint32_t uiColor);
    void RefreshOwnArea();
    void SetSortIcon(int i, int32_t iState);
    void UnselectRows();
    void UncheckButtons();
    void BlurComment();

    static RvUI_Window_Clan* ms_pkLast;
    Row rows[ROWS];
    Row ownRow;
    GRef<KvUI_IconCtrl> sortIcons[COLUMNS];
    int32_t sortStates[COLUMNS] = {-1, -1, -1, -1, -1};
    GRef<KvUI_ButtonCtrl> buttons[BUTTONS];
    GRef<KvUI_EditCtrl> commentEdit;
    GRef<GScrollCtrl> scrollBar;
    GRef<KvUI_BitmapFontCtrl> countText;
    GRef<GLabelCtrl> headerLabels[2];
    GRef<GCtrl> cover;
    RvClanMemberEntry own;
    std::string clanName;
    std::vector<RvClanMemberEntry> members;
    char commentBuffer[COMMENT_BYTES] = {};
};
