/*
 * Works on two sets of slot data: the stored records of the player data, which the use and move
 * methods read, and the view state kept here, which holds what the bar shows. Bar positions run
 * from 0 to 23: 0 to 7 are the partner's skills, and 8 to 23 are the stored slots 0 to 15. Clicks
 * and drags enter through OnControlEvent, keys through HandleShortcutKeys, and both fire a slot
 * through UseSlot. Drops and moves between player slots end in SetSlot or ClearSlot, while a moved
 * partner skill only posts a message.
 */
#pragma once
// The shortcut bar's task (type 64, "InterfaceShortCut"): keeps the ten pages of sixteen player slots in step
// with the game server page by page (the server stores them; a page is asked for when first needed and sent
// back when it changed), builds each slot's picture for the bar window (345), and carries out what the player
// does with the bar: using a slot by click or key, dropping icons of other windows on it, moving, swapping and
// clearing slots, turning pages.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvInterfaceMessages.h"

#include <cstdint>
#include <string>
#include <vector>

class RvGameInfoTask;
class RvGameSystem;
class RvPlayerData;
class RvPlayerInfoAccess;
class RvTaskMessage956;
class RvUI_Window_NewShortcut;
class RvUnitStatus;
struct RvShortcutEntry;

// What the bar shows of one player slot, as its view was last built.
struct ShortcutSlotState
{
    // Kind and ids mirror the stored record's ShortcutKind and the low and high halves of its
    // 64-bit content id. UseSlot does not read this copy; it goes by the stored record.
    uint8_t kind = 0;
    int32_t id = 0;
    int32_t id2 = 0;
    uint8_t usable = 0;
    int32_t value = -1;
    uint8_t on = 0;
    uint8_t state = 0;
    uint8_t itemValues8[2] = {0, 0};
    int16_t itemValues16[2] = {0, 0};
    uint8_t devilByte = 0;
    int16_t devilValues[4] = {0, 0, 0, 0};
    int32_t skillId = 0;
};

struct ShortcutPageState
{
    uint8_t loaded = 0;
    uint8_t synced = 0;
    float lastSync = -1.0f;
    float lastRequest = -1.0f;
};

// One of the eight partner positions at the front of the bar. These have no page of their own: the
// same eight are used whichever page is shown.
struct PartnerSlotState
{
    // The use and move code takes -1 as "no skill here". A fresh entry holds 0 instead, and it is
    // usable = 0 that keeps UsePartnerSkill from firing it.
    int32_t skillId = 0;
    uint8_t renderPending = 0;
    uint8_t usable = 0;
    uint8_t state = 1;
};

// The stored slot of the player data.
using ShortcutSlotRecord = RvShortcutEntry;

class RvInterfaceShortCutTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_SHORT_CUT;
    static constexpr const char* TASK_NAME = "InterfaceShortCut";
    static constexpr int32_t RUN_ORDER = 169;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_NEW_SHORTCUT;
    static constexpr int32_t PAGES = 10;
    static constexpr int32_t SLOTS = 16;
    // Also the distance between the two numberings: bar position 8 is stored slot 0 and bar
    // position 23 is stored slot 15.
    static constexpr int32_t PARTNER_SLOTS = 8;
    static constexpr float SAVE_INTERVAL = 300.0f;
    static constexpr float REQUEST_INTERVAL = 5.0f;
    // Task messages.
    static constexpr uint32_t INITIAL_DATA_READY = 33;
    static constexpr uint32_t KEY_CONFIG_SAVED = 80;
    static constexpr uint32_t SERVER_NOTICE = 217;
    static constexpr uint32_t PARTNER_SUMMONED = 224;
    static constexpr uint32_t PARTNER_SLOTS_CHANGED = 273;
    static constexpr uint32_t PAGE_DATA = 275;
    static constexpr uint32_t PAGE_SAVED = 276;
    static constexpr uint32_t CONTROL_EVENT = RvTaskMessage956::CODE;
    static constexpr uint32_t PAGE_BUTTON = RvTaskMessage957::CODE;
    static constexpr uint32_t WINDOW_WHEEL = 962;
    static constexpr uint32_t PAGE_REQUEST = 199;
    static constexpr uint32_t PAGE_SAVE = 200;
    static constexpr uint32_t OPEN_INTERFACE = RV_TMES_OPEN_PROCESS;
    static constexpr uint32_t END_TASK = RV_TMES_END_PROCESS;
    // Key-configuration actions.
    static constexpr int FIRST_SLOT_ACTION = 81;
    static constexpr int TABLE_UP_ACTION = 63;
    static constexpr int TABLE_DOWN_ACTION = 64;

    // Tells how the 64-bit content id of a slot is to be read: as a command or skill id, an object
    // id, an item id, a window code or a list index. Kind and id must therefore be written
    // together, because an id read under another kind means something else.
    enum ShortcutKind : uint8_t
    {
        KIND_EMPTY = 0,
        KIND_COMMAND = 1,
        KIND_SKILL = 2,
        // The content id is the devil's object id, which is compared with the summoned partner's
        // to choose between summoning and recalling.
        KIND_DEVIL = 3,
        // Holds an item id, not an object id; the stack to use is found through the record's link
        // when the slot fires.
        KIND_ITEM_STACK = 4,
        // Holds the object id of one particular item, so another item with the same item id does
        // not stand in for it.
        KIND_OWNED_ITEM = 5,
        KIND_CATEGORY_ITEM = 6,
        // UseSlot has no case for this kind and returns false for it.
        KIND_STORED_ONLY = 7,
        // The id is a character code from GetWindowShortcutCode, for example 'i' for window 250.
        KIND_WINDOW = 8,
        // The id is a position in the player's fusion skill list, not a skill id.
        KIND_FUSION_SKILL = 9,
    };

    RvInterfaceShortCutTask();
    ~RvInterfaceShortCutTask() override;

    void SetPause(bool bPause) override;
    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // ---- operations of other tasks
    bool SetPageCount(int32_t iCount);
    bool SetWindowType(int32_t iType);
    bool SetKeyLabelsVisible(bool bVisible);
    bool CloseWindow();
    bool ReopenWindow();

    // ---- pages and the server
    void RequestPage(int32_t iPage);
    bool SavePage(int32_t iPage);
    void SaveChangedPages();
    int32_t GetNeighbourPage(bool bForward) const;
    bool TurnPage(bool bForward);

    // ---- slot views
    bool BuildSlotView(int32_t iPage, int32_t iSlot, uint8_t ucKind, int32_t iId, int32_t iId2);
    bool ClearSlotView(int32_t iPage, int32_t iSlot);
    // Takes the stored slot number, 0 to 15, so callers that hold a bar position subtract 8 first.
    // The two ids are the low and high half of the content id.
    bool SetSlot(int32_t iPage, int32_t iSlot, uint8_t ucKind, int32_t iId, int32_t iId2);
    // Unlike SetSlot, takes the bar position: MoveSlot clears its source with 8 to 23, and a click
    // hands over the icon's main index unchanged.
    bool ClearSlot(int32_t iPage, int32_t iBarSlot);
    void CheckCurrentPage();
    void ClearPartnerSlotViews(int32_t iPage);
    void RefreshPartnerSlots(int32_t iPage);
    void RefreshPartnerSlotsAround();
    void CheckPartnerSkillSlots();
    bool BuildPartnerSkillView(int32_t iPage, int32_t iBarSlot, int32_t iSkill);

    // ---- using, placing and moving
    bool UseSlot(int32_t iPage, int32_t iBarSlot);
    bool UsePartnerSkill(int32_t iBarSlot);
    bool ExecuteWindowShortcut(int32_t iCode);
    void HandleShortcutKeys();
    bool OnControlEvent(const RvTaskMessage956& kEvent);
    bool DropOnSlot(int32_t iTargetBarSlot, int32_t iSourceWindow, int32_t iSourceMainIndex, int32_t iSourceSubId);
    bool MoveSlot(int32_t iPage, int32_t iFrom, int32_t iTo);
    bool MovePartnerSkill(int32_t iFrom, int32_t iTo);
    // The code of a window's shortcut, 0 for a window without one.
    static int32_t GetWindowShortcutCode(int32_t iWindowId);

    // ---- state
    int32_t GetCurrentPage() const { return currentPage; }
    int32_t GetPageCount() const { return pageCount; }
    int32_t GetLoadedPageCount() const { return loadedPageCount; }
    // A page outside 0 to 9 yields the state of page 0 rather than an error, so a caller that must
    // notice a bad page has to check it beforehand.
    const ShortcutPageState& GetPageState(int32_t iPage) const { return pageStates[Clamp(iPage)]; }
    const ShortcutSlotState& GetSlotState(int32_t iPage, int32_t iSlot) const
    {
        // A bad slot falls back to slot 0 independently of the page: page 3 with slot 20 reads
        // page 3, slot 0.
        return slotStates[Clamp(iPage)][iSlot >= 0 && iSlot < SLOTS ? iSlot : 0];
    }
    const PartnerSlotState& GetPartnerSlot(int32_t iSlot) const
    {
        return partnerSlots[iSlot >= 0 && iSlot < PARTNER_SLOTS ? iSlot : 0];
    }

private:
    // Does not move a value to the nearest bound: both -1 and 12 become 0. It keeps the array
    // access in range but hides the wrong index.
    static int32_t Clamp(int32_t iPage) { return iPage >= 0 && iPage < PAGES ? iPage : 0; }
    float Now() const;
    RvUI_Window_NewShortcut* Window() const;
    RvPlayerInfoAccess* PlayerInfo() const;
    RvPlayerData* PlayerData() const;
    RvUnitStatus* PlayerStatus() const;
    ShortcutSlotRecord* StoredRecord(int32_t iPage, int32_t iSlot) const;
    void Post(RvTaskMessage* pkMessage) const;
    void PostToType(RvTaskMessage* pkMessage, int32_t iTypeId) const;
    void StoreCurrentPageByte() const;

    void ApplyWindowType();
    void UpdateKeyLabels();
    void ApplyReceivedPages();
    void OnInitialDataReady();
    void OnPageSaved(int32_t iPage, int32_t iResult);
    void OnPageButton(int32_t iButton);
    void OnWindowWheel(int32_t iAmount);
    void HandleShiftWheel();
    void StepPages(int32_t iSteps, bool bForward);

    bool SendSlotDisplay(int32_t iPage, int32_t iSlot, uint8_t ucKind, int32_t iIcon, uint8_t ucUsable, int32_t iNumber,
                         int32_t iState, const char* pcCaption, const std::string& kText, float fCoolDownDuration,
                         float fPreparationDuration, float fCoolDownElapsed, float fPreparationElapsed);
    bool BuildBasicCommandView(int32_t iPage, int32_t iSlot, int32_t iCommand);
    bool BuildWindowShortcutView(int32_t iPage, int32_t iSlot, int32_t iCode);
    bool BuildSkillView(int32_t iPage, int32_t iSlot, int32_t iSkill);
    bool BuildDevilView(int32_t iPage, int32_t iSlot, int32_t iIdLow, int32_t iIdHigh);
    bool BuildItemStackView(int32_t iPage, int32_t iSlot, int32_t iItemId);
    bool BuildOwnedItemView(int32_t iPage, int32_t iSlot, int32_t iSerialLow, int32_t iSerialHigh);
    bool BuildCategoryItemView(int32_t iPage, int32_t iSlot, int32_t iItemId);
    bool BuildFusionSkillView(int32_t iPage, int32_t iSlot, int32_t iIndex);
    const RvGameInfoTask* GameInfo() const;
    const RvGameSystem* Clock() const;

    // While this is set, OnControlEvent drops clicks and drags of icons before looking at them.
    uint8_t paused = 0;
    int32_t windowHandle = 0;
    int32_t currentPage = 0;
    ShortcutSlotState slotStates[PAGES][SLOTS];
    ShortcutPageState pageStates[PAGES];
    int32_t loadedPageCount = 0;
    std::vector<int8_t> receivedPages;
    float nextPeriodicSave = 0.0f;
    uint8_t refreshPartnerSlots = 0;
    // Goes out with the message that moves a partner skill, to name the unit whose slots are
    // meant.
    int32_t partnerUnitId = -1;
    PartnerSlotState partnerSlots[PARTNER_SLOTS];
    int32_t pageCount = PAGES;
};
