#pragma once
// The friend window (id 252, 370 x 475): the own profile line, five sortable column headers over a list of the
// friends (five rows, scrolled) with the friend count, and four footer buttons. It keeps its own copy of the rows
// the friend list task hands it in UI events 39 (the list or one row) and 40 (the own line) and decides nothing
// about friends; while the own-profile window is open a translucent cover lies over it.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GLabelCtrl.h>
#include <gfc/GObject.h>
#include <gfc/GRangeCtrl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// One friend as the friend window shows it, copied whole; longer texts are cut between characters so that every
// field stays terminated.
struct RvFriendRow
{
    static constexpr size_t TEXT_SIZE = 192;
    static constexpr size_t COMMENT_SIZE = 768;

    int32_t reserved = 0;
    char name[TEXT_SIZE] = {};
    char zoneName[TEXT_SIZE] = {};
    char channelName[TEXT_SIZE] = {};
    char comment[COMMENT_SIZE] = {};
    int32_t displayStatus = 3; // 0 for status 3, 1 for 2, 2 for 1, 3 any other

    static void CopyText(char* pcField, size_t stSize, const char* pcText);
    static int32_t DisplayStatusOf(uint8_t ucStatus);
};

// UI event 39: the whole list (row index -1, the rows, the sort column and one direction byte per column) or one
// row (its index and the row).
class RvUI_FriendListEvent : public KvUI_UIEvent
{
public:
    static constexpr int32_t TYPE = 39;
    static constexpr int COLUMNS = 5;
    RvUI_FriendListEvent() : KvUI_UIEvent(TYPE) {}

    int32_t rowIndex = -1;
    RvFriendRow row;
    std::vector<RvFriendRow> rows;
    int32_t sortColumn = 0;
    uint8_t directions[COLUMNS] = {};
};

// UI event 40: the own line.
class RvUI_FriendProfileEvent : public KvUI_UIEvent
{
public:
    static constexpr int32_t TYPE = 40;
    RvUI_FriendProfileEvent() : KvUI_UIEvent(TYPE) {}

    RvFriendRow row;
};

class RvUI_Window_Friend : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Friend)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_FRIEND;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 475;
    static constexpr int ROWS = 5;
    static constexpr int COLUMNS = 5;
    static constexpr int BUTTONS = 4;
    static constexpr size_t MAX_ROWS = 100;
    static constexpr int32_t IMAGE_MINIMIZE = 61032;
    static constexpr int32_t IMAGE_ROW = 62030;
    static constexpr int32_t IMAGE_SLOT = 61066;
    static constexpr int32_t IMAGE_BUTTON_STRIP = 62031;
    static constexpr int32_t TEXT_TITLE = 6100;
    static constexpr int32_t TEXT_FOOTER = 6101;
    static constexpr int32_t TEXT_STATUS = 6102; // 6102 .. 6105 by display status
    static constexpr int32_t TEXT_ADD = 6011;
    static constexpr int32_t TEXT_WITHDRAW = 6106;
    static constexpr int32_t TEXT_BUTTONS[BUTTONS] = {6010, 6011, 6012, 6013};
    static constexpr int32_t TEXT_HEADERS[COLUMNS] = {0, 6001, 6002, 6003, 6004};
    static constexpr uint32_t COLOR_OWN = 0xFFFFFFE0u;
    static constexpr uint32_t COLOR_ROW = 0xFFDCFFFFu;
    static constexpr uint32_t COLOR_OFFLINE = 0xFF808080u;
    static constexpr uint32_t COLOR_COVER = 0x33000000u;
    static constexpr uint32_t DISABLED_FLAG = 0x2u;
    static constexpr uint32_t BIT_ADD_REFUSED = 0x10u;
    static constexpr uint32_t BIT_WITHDRAW = 0x80u;

    struct Row
    {
        GRef<KvUI_ListBase> entry;
        GRef<GLabelCtrl> name;
        GRef<GLabelCtrl> zone;
        GRef<GLabelCtrl> channel;
        GRef<GLabelCtrl> status;
        GRef<GLabelCtrl> comment;
    };

    RvUI_Window_Friend();
    RvUI_Window_Friend(const RvUI_Window_Friend& kOther);
    ~RvUI_Window_Friend() override;

    // More than 100 rows change nothing; null directions leave the sort icons as they are.
    void SetFriendList(const std::vector<RvFriendRow>& kRows, int32_t iSortColumn, const uint8_t* pucDirections);
    // An index beyond the rows held changes nothing.
    void SetRow(int32_t iIndex, const RvFriendRow& kRow);
    void SetOwnLine(const RvFriendRow& kRow);
    void SetButtonStates(int32_t iBits);
    void RefreshRows();
    // The own-profile window lays the cover over the window and takes its input while it is open.
    void SetCovered(bool bCovered);
    void ReleaseButtons();

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool HandleMessage(const GMessage& kMessage) override;

    // The hook's events 39 and 40 for window 252.
    static bool ApplyEvent(GCtrl* pkWindow, KvUI_UIEvent* pkEvent);
    // The friend window that exists now, or null.
    static RvUI_Window_Friend* GetCurrent() { return ms_pkCurrent; }

    const std::vector<RvFriendRow>& GetRows() const { return rows; }
    const RvFriendRow& GetOwnLine() const { return ownLine; }
    const Row& GetRowSlot(int i) const { return slots[i >= 0 && i < ROWS ? i : 0]; }
    const Row& GetOwnSlot() const { return ownSlot; }
    KvUI_ButtonCtrl* GetButton(int i) const { return i >= 0 && i < BUTTONS ? buttons[i].Get() : nullptr; }
    KvUI_BitmapFontCtrl* GetCountText() const { return countText; }
    GScrollCtrl* GetScrollBar() const { return scrollBar; }
    GCtrl* GetCover() const { return cover; }
    // The state each sort icon was given last (0-3; -1 before any).
    int32_t GetSortIconState(int i) const { return i >= 0 && i < COLUMNS ? sortStates[i] : -1; }

private:
    void ReleaseControls();
    void BuildRow(Row& kRow, GCtrl* pkParent, const char* pcName, int iY);
    void ShowRow(Row& kRow, const RvFriendRow& kData, uint32_t uiColor);
    void SetSortIcon(int i, int32_t iState);
    void UnselectRows();

    static RvUI_Window_Friend* ms_pkCurrent;
    Row slots[ROWS];
    Row ownSlot;
    GRef<KvUI_IconCtrl> sortIcons[COLUMNS];
    int32_t sortStates[COLUMNS] = {-1, -1, -1, -1, -1};
    GRef<KvUI_ButtonCtrl> buttons[BUTTONS];
    GRef<GScrollCtrl> scrollBar;
    GRef<KvUI_BitmapFontCtrl> countText;
    GRef<GCtrl> cover;
    RvFriendRow ownLine;
    std::vector<RvFriendRow> rows;
};
