#pragma once
// The devil bank (type 105, "RvInterfaceDevilBank"): window 289 shows the player's 50 bank slots as the player
// data keeps them, with the days left on the bank's time limit. Clicks and drags withdraw a devil into the
// partner list (through the bank list task, which it starts), move it to another bank slot or show its details;
// deposits come from the bank list task (952). One withdraw or move at a time, until a devil list (230) or a
// refusal (954) arrives.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/game/records/RvUnitMessages.h"
#include "client/app/RvTaskMessageCodes.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_DevilBank.h"
#include "client/app/RvTask.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvPlayerData;
class RvTaskMessage956;
class RvUnitData;

// One bank slot as the task last took it from the player data.
struct DevilBankEntry
{
    int64_t devilId = 0; // both halves -1: no devil
    int32_t iconId = 0;  // the model record's image id; 0 without a record
    char description[DevilBankView::DESCRIPTION_SIZE] = {};
    uint8_t valid = 0;
};

class RvInterfaceDevilBankTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_DEVIL_BANK;
    static constexpr const char* TASK_NAME = "RvInterfaceDevilBankTask";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_DEVIL_BANK;
    static constexpr int32_t LIST_WINDOW_ID = RV_WINDOW_PARTNER_LIST_1;
    static constexpr int SLOTS = DevilBankView::SLOT_COUNT;
    static constexpr int32_t LIST_TASK = RV_TASK_TYPE_INTERFACE_DEVIL_BANK_LIST;
    static constexpr int32_t TICKET_TASK = RV_TASK_TYPE_INTERFACE_DEVIL_BANK_TICKET;
    static constexpr int32_t DETAIL_TASK = RV_TASK_TYPE_NAKAMA;
    static constexpr int32_t LIST_INTERFACE = RV_INTERFACE_DEVIL_BANK_LIST;
    static constexpr int32_t TICKET_INTERFACE = RV_INTERFACE_DEVIL_BANK_TICKET;
    static constexpr int32_t DETAIL_INTERFACE = RV_INTERFACE_NAKAMA;
    static constexpr int32_t BANK_SOURCE = 3; // the detail view's source number of a banked devil
    static constexpr uint32_t MSG_DEVIL_LIST = RvTaskMessage230::CODE;
    static constexpr uint32_t MSG_BUTTON = RV_TMES_BANK_BUTTON;
    static constexpr uint32_t MSG_DETAIL = RV_TMES_DEVIL_DETAIL_SHOW;
    static constexpr uint32_t MSG_LIST_REQUEST = RV_TMES_DEVIL_LIST_REQUEST;
    static constexpr uint32_t MSG_INTERFACE_ENDED = RV_TMES_SERVICE_ENDED;
    static constexpr int32_t MAX_DAYS = 360;
    static constexpr float SECONDS_PER_DAY = 86400.0f;

    enum StateBit : uint8_t
    {
        STATE_READY = 0x1,
        STATE_PENDING = 0x2,
        STATE_REPLY_SEEN = 0x4,
    };

    // The devil list (MSG_DEVIL_LIST) or a refused transfer ends the wait for the server: the bank and its list
    // then take no message until they are synchronised again. True when the task may take the message: another
    // one, while the state is ready and neither waits for nor has seen an answer.
    static bool TakesMessage(uint8_t& ucState, uint32_t uiCode);

    RvInterfaceDevilBankTask();
    ~RvInterfaceDevilBankTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // Each gives false when it sent nothing.
    bool RequestWithdraw(int32_t iSlot, int32_t iTarget);
    bool RequestMove(int32_t iSlot, int32_t iTarget);
    bool ShowDetail(int32_t iSlot);
    bool OpenDetail(int32_t iSlot);

    int32_t GetSelected() const { return selected; }
    uint8_t GetState() const { return state; }
    int32_t GetDaysShown() const { return daysShown; }
    const DevilBankEntry& GetEntry(int iSlot) const { return entries[iSlot < 0 || iSlot >= SLOTS ? 0 : iSlot]; }

private:
    void OnCommand(int32_t iButton);
    void OnIconEvent(const RvTaskMessage956& kEvent);
    bool Deposit(const RvTaskMessage& kMessage);
    void Synchronise(const RvPlayerData& kData);
    void UpdateDays(const RvPlayerData& kData);
    void SendView();
    bool IsEntryValid(int32_t iSlot) const;
    bool TaskRuns(int32_t iTypeId) const;
    RvPlayerData* PlayerData() const;
    RvUI_Window_DevilBank* Window() const;
    static bool HasDevilBlocks(const RvUnitData* pkDevil);

    int32_t windowHandle = 0;
    RvUI_Window_DevilBank* window = nullptr;
    int32_t selected = -1;
    int32_t daysShown = 0;
    float lastSync = 0.0f;
    uint8_t state = 0;
    DevilBankEntry entries[SLOTS];
    DevilBankView view;
};
