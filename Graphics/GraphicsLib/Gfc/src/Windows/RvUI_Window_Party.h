#pragma once
// The party window (id 250, 370 x 360): one row per member with the name and the zone, three sortable column
// headers, the party's drop rule, the two recruit toggles and five command buttons. It holds no game rules: the
// party operation task fills it through UI events and its operations, and every click reaches that task through
// the interface-event task. A cover dims it while the drop-rule window is open over it.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>

#include <cstdint>
#include <vector>

// One member as the window shows it: fixed text buffers as the task fills them.
struct RvUI_PartyWindowRow
{
    static constexpr size_t TEXT_BYTES = 192;
    char memberName[TEXT_BYTES] = {};
    char zoneName[TEXT_BYTES] = {};
    char thirdText[TEXT_BYTES] = {};
    uint8_t present = 1;
    uint8_t leader = 0;

    // The text cut to 191 bytes between characters, NUL-terminated; null gives the empty text.
    static void CopyText(char (&acField)[TEXT_BYTES], const char* pcText);
};

// UI event 36: the member list with the sort column and the three direction flags (1 = ascending).
class RvUI_PartyListEvent : public KvUI_GameEvent
{
public:
    static constexpr int32_t TYPE = 36;
    RvUI_PartyListEvent() : KvUI_GameEvent(TYPE) {}
    std::vector<RvUI_PartyWindowRow> rows;
    int32_t sortColumn = 0;
    uint8_t ascending[3] = {1, 1, 1};
};

// UI event 38: the drop rule's display value (0-2).
class RvUI_PartyDropRuleEvent : public KvUI_GameEvent
{
public:
    static constexpr int32_t TYPE = 38;
    explicit RvUI_PartyDropRuleEvent(int32_t iDisplayValue) : KvUI_GameEvent(TYPE), displayValue(iDisplayValue) {}
    int32_t displayValue;
};

class RvUI_Window_Party : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Party)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_PARTY;
    static constexpr int32_t UI_EVENT_CLEAR_LIST = 37;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 360;
    static constexpr int ROWS = 5;
    static constexpr int COLUMNS = 3;
    static constexpr int BUTTONS = 5;
    static constexpr int RULES = 3;
    static constexpr int32_t TOGGLE_LOOKING = 6;
    static constexpr int32_t TOGGLE_RECRUITING = 7;
    static constexpr int32_t IMAGE_MINIMIZE = 61031;
    static constexpr int32_t IMAGE_MEMBER = 61066;
    static constexpr int32_t IMAGE_ROW = 62030;
    static constexpr int32_t IMAGE_BUTTON_BAR = 62031;
    static constexpr int32_t IMAGE_RULE_PLATE = 62335;
    static constexpr int32_t IMAGE_TOGGLE_LOOKING = 62333;
    static constexpr int32_t IMAGE_TOGGLE_RECRUITING = 62334;
    static constexpr int32_t TEXT_TITLE = 4103;
    static constexpr int32_t TEXT_RULES[RULES] = {4100, 4101, 4102};
    static constexpr int32_t TEXT_HEADERS[COLUMNS] = {0, 4001, 4002};
    static constexpr int32_t TEXT_TOGGLE_OFF = 4104;
    static constexpr int32_t TEXT_TOGGLE_ON = 4105;
    static constexpr int32_t TEXT_TOGGLE_LOOKING = 4106;
    static constexpr int32_t TEXT_TOGGLE_RECRUITING = 4107;
    static constexpr int32_t TEXT_RULE_STRIP = 4108;
    static constexpr int32_t TEXT_BUTTONS[BUTTONS] = {4010, 4011, 4012, 4013, 4014};
    static constexpr int32_t TEXT_CANCEL_INVITE = 4109;
    static constexpr uint32_t COLOR_ROW = 0xFFDCFFFFu;
    static constexpr uint32_t COLOR_LEADER = 0xFFFFFFE0u;
    static constexpr uint32_t DISABLED_FLAG = 0x2u;
    // The task's button flag word.
    static constexpr uint32_t FLAG_EMPTY = 0x01;
    static constexpr uint32_t FLAG_LEADER = 0x02;
    static constexpr uint32_t FLAG_NO_INVITE = 0x20;
    static constexpr uint32_t FLAG_INVITE_PENDING = 0x100;

    struct Row
    {
        GRef<KvUI_ListBase> entry;
        GRef<GImageCtrl> background;
        GRef<GImageCtrl> icon;
        GRef<GLabelCtrl> name;
        GRef<GLabelCtrl> zone;
    };

    RvUI_Window_Party();
    RvUI_Window_Party(const RvUI_Window_Party& kOther);
    ~RvUI_Window_Party() override;

    // Lists of six rows or more change nothing; null flags leave the sort icons as they are.
    void SetMemberList(const std::vector<RvUI_PartyWindowRow>& kList, int32_t iSortColumn, const uint8_t* pucAscending);
    void ClearMemberList() { members.clear(); }
    // A value outside 0-2 has no text: the stored value stays and the label is emptied.
    void SetDropRuleDisplay(int32_t iDisplayValue);
    void SetButtonStates(uint32_t uiFlags);
    void SelectRow(int32_t iRow);
    void SetToggle(int32_t iToggle, bool bOn);
    bool GetToggle(int32_t iToggle) const;
    void EnableToggle(int32_t iToggle, bool bEnabled);
    // The drop-rule window's cover: shown with the window disabled, or hidden with it enabled again.
    void SetCovered(bool bCovered);

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool HandleMessage(const GMessage& kMessage) override;

    // Events 36-38 addressed to window 250.
    static bool ApplyEvent(GCtrl* pkWindow, KvUI_UIEvent* pkEvent);
    // The party window constructed last, while it exists.
    static RvUI_Window_Party* GetLast() { return ms_pkLast; }

    const std::vector<RvUI_PartyWindowRow>& GetMembers() const { return members; }
    int32_t GetDropRuleDisplay() const { return dropRuleDisplay; }
    const Row& GetRow(int i) const { return rows[i >= 0 && i < ROWS ? i : 0]; }
    KvUI_ButtonCtrl* GetButton(int i) const { return i >= 0 && i < BUTTONS ? buttons[i].Get() : nullptr; }
    KvUI_ButtonCtrl* GetToggleButton(int32_t iToggle) const;
    GLabelCtrl* GetDropRuleLabel() const { return dropRuleLabel; }
    GCtrl* GetCover() const { return cover; }
    // The look each sort icon was given last (0-3; -1 before any).
    int32_t GetSortIconLook(int i) const { return i >= 0 && i < COLUMNS ? sortLooks[i] : -1; }

private:
    void ReleaseControls();
    void BuildRow(Row& kRow, GCtrl* pkParent, int iIndex);
    void BuildToggle(GCtrl* pkStrip, int iSlot, int iX);
    void FillRows();
    void UnselectRows();
    void SetSortIcon(int i, int32_t iLook);
    void ShowToggle(int iSlot);
    static int ToggleSlot(int32_t iToggle);

    static RvUI_Window_Party* ms_pkLast;
    Row rows[ROWS];
    GRef<KvUI_IconCtrl> sortIcons[COLUMNS];
    int32_t sortLooks[COLUMNS] = {-1, -1, -1};
    GRef<KvUI_ButtonCtrl> buttons[BUTTONS];
    GRef<KvUI_ButtonCtrl> toggles[2];
    bool toggleStates[2] = {};
    GRef<GLabelCtrl> dropRuleLabel;
    GRef<GCtrl> cover;
    int32_t dropRuleDisplay = 0;
    GString ruleTexts[RULES];
    std::vector<RvUI_PartyWindowRow> members;
};
