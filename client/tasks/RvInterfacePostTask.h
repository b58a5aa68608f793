#pragma once
// The post box task (type 100, "InterfacePost"): the post items waiting on the server for the player, kept in the
// own player data, shown twenty at a time in the post window (287). One item at a time is received into the
// inventory (by a double click, the receive button or a drop on the inventory window 50); a present first shows its
// sender and message in the present confirmation (288), fetched from the server when not known yet; a promotion code
// is typed in its window (331) and sent. While a request is pending (30 s at most) every cell and the receive button
// are disabled. The field input is paused while the confirmation or the code window is open.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Post.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvInterfaceMessages.h"

#include <cstdint>
#include <string>

class RvGameInfoTask;
class RvPlayerData;
class RvPlayerInfo;
class RvTaskMessage956;
struct RvPostRecord;

class RvInterfacePostTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_POST;
    static constexpr const char* TASK_NAME = "InterfacePost";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_POST;
    static constexpr int32_t CONFIRM_WINDOW_ID = RV_WINDOW_PRESENT_CONFIRM;
    static constexpr int32_t PROMOTION_WINDOW_ID = RV_WINDOW_PROMOTION_CODE;
    static constexpr int32_t INVENTORY_WINDOW_ID = RV_WINDOW_ICON_TABLE_1;
    static constexpr int CELLS = RvUI_Window_Post::CELLS;
    static constexpr int32_t LIST_LIMIT = 20;
    static constexpr int32_t INVENTORY_SLOTS = 50;
    static constexpr float REQUEST_TIMEOUT = 30.0f;
    static constexpr int32_t NO_SELECTION = -2;
    static constexpr int32_t ANY_SLOT = -1;
    static constexpr int8_t KIND_ITEM = 0;
    static constexpr int8_t KIND_PRESENT = -2;
    static constexpr int8_t KIND_RECEIVABLE_A = -4;
    static constexpr int8_t KIND_RECEIVABLE_B = -5;
    static constexpr int32_t ICON_UNKNOWN_PRESENT = 8006;
    static constexpr int32_t TEXT_UNKNOWN_PRESENT = 26130;
    static constexpr int32_t SYSTEM_MESSAGE_NO_ROOM = 684;
    static constexpr int32_t KEYBOARD_TASK_TYPE = RV_TASK_TYPE_KEYBOARD_OPERATE;
    static constexpr int32_t SHORTCUT_TASK_TYPE = RV_TASK_TYPE_INTERFACE_SHORT_CUT;
    static constexpr uint32_t MSG_WANT_LIST = 433;
    static constexpr uint32_t MSG_RECEIVE = 434;
    static constexpr uint32_t MSG_PRESENT_DETAIL = 435;
    static constexpr uint32_t MSG_LIST = 437;
    static constexpr uint32_t MSG_RECEIVED = 438;
    static constexpr uint32_t MSG_DETAIL = 439;
    static constexpr uint32_t MSG_PROMOTION_RESULT = 441;
    static constexpr uint32_t MSG_TOGGLE = RV_TMES_FEATURE_AGAIN;
    static constexpr uint32_t MSG_CONTROL = RvTaskMessage956::CODE;
    static constexpr uint32_t MSG_BUTTON = RvTaskMessage957::CODE;
    static constexpr uint32_t MSG_CHOICE = 959;
    static constexpr int32_t SUB_MINIMIZE = 0x10000;
    static constexpr int32_t SUB_MAXIMIZE = 0x20000;
    static constexpr int32_t KIND_MINIMIZED_ICON = 2;
    static constexpr int32_t ACTION_CLICK = 1;
    static constexpr int32_t ACTION_DROP = 3;
    static constexpr int LOG_CHANNEL = 12;

    RvInterfacePostTask();
    ~RvInterfacePostTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    virtual void OpenPostWindow();
    virtual void ClosePostWindow();
    // The twenty cells built again from the list; false (nothing changed) without the player state, its data or
    // the data tables.
    virtual bool BuildList();
    virtual void OnControlEvent(const RvTaskMessage956& kEvent);
    virtual void OnButton(int32_t iWindowHandle, int32_t iButton);
    virtual void OnConfirmResult(int32_t iWindowHandle, int32_t iChoice);

    // A cell's item received into the slot (0..49) or the first free one; a present asks first. False when the
    // cell names no entry of the list.
    bool TryReceive(int32_t iCell, int32_t iSlot);
    // The inventory slot a receive goes to: the slot when it is free, the first free one for any other value; -1
    // when there is none.
    static int32_t ChooseSlot(const RvPlayerInfo& kPlayer, int32_t iSlot);

    int32_t GetSelectedCell() const { return selectedCell; }
    int32_t GetRowId(int iCell) const { return iCell >= 0 && iCell < CELLS ? rowIds[iCell] : -1; }
    const PostRowView& GetRow(int iCell) const { return rows[iCell >= 0 && iCell < CELLS ? iCell : 0]; }
    int32_t GetLastRow() const { return lastRow; }
    float GetTimeOut() const { return timeOut; }
    bool IsFieldInputPaused() const { return fieldInputPaused != 0; }
    const std::string& GetLastCode() const { return lastCode; }
    int32_t GetPostWindow() const { return postWindow; }
    int32_t GetConfirmWindow() const { return confirmWindow; }
    int32_t GetPromotionWindow() const { return promotionWindow; }

private:
    RvPlayerInfo* PlayerInfo() const;
    RvPlayerData* OwnData() const;
    const RvGameInfoTask* GameInfo() const;
    RvUI_Window_Post* PostWindow() const;
    template <class Window> Window* WindowOf(int32_t iHandle) const;
    RvPostRecord* FindEntry(int32_t iPostId) const;

    void RequestList(size_t stCount);
    void MergeList();
    // The cell shows the entry (the lookups failing leave only its row id).
    void FillCell(int iCell, const RvPostRecord& kEntry, const RvGameInfoTask& kInfo);
    void ClearCell(int iCell);
    void ShowList();
    void SetButtonState(uint32_t uiFlags);
    void SetRowsEnabled(bool bOn);
    void Receive(int32_t iCell, int32_t iSlot);
    void OnReceiveResult(int32_t iPostId, int32_t iResult);
    void RequestPresentDetail(const RvPostRecord& kEntry);
    void OnPresentDetail(const RvTaskMessage& kMessage);
    void OpenPresentConfirm(const RvPostRecord& kEntry, const std::string& kSender, const std::string& kMessage);
    void ClosePresentConfirm();
    void OpenPromotionCode();
    void ClosePromotionCode();
    void SendPromotionCode();
    void OnPromotionResult(const RvTaskMessage& kMessage);
    void OnToggle();
    void SetFieldInputPaused(bool bOn);
    void EndTask();
    // A request pending: every cell and the receive button disabled until its answer or the time-out.
    void LockForRequest();

    int32_t postWindow = 0;
    uint8_t listArrived = 0;
    int32_t lastRow = -1;
    int32_t rowIds[CELLS];
    PostRowView rows[CELLS];
    int32_t selectedCell = NO_SELECTION;
    int32_t confirmWindow = 0;
    int32_t pendingPostId = -1;
    int32_t pendingCell = -1;
    int32_t pendingSlot = ANY_SLOT;
    int32_t promotionWindow = 0;
    float timeOut = -1.0f;
    uint8_t fieldInputPaused = 0;
    std::string lastCode;
};
