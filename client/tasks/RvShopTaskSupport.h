#pragma once
// What the shop tasks under the shop root (type 66) share: the messages the root forwards and the one that asks
// it to close a shop, the shop keeper they create and talk through, their windows by id and the shop's result
// window (456), the questions whether the COMP shop or an event scene is around, the catalogue category named by
// a client text, and the result codes that every cash-point shop, and every sale or repair, answers alike.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/records/RvTradeMessages.h"

#include <cstdint>

class RvShopCategory;
class RvShopEntry;
class RvTaskManager;
class RvTaskMessage;
struct RvUnitStatus;

namespace rv_shop {

constexpr int32_t ROOT_TYPE = RV_TASK_TYPE_INTERFACE_SHOP;
constexpr int32_t KEEPER_TYPE = RV_TASK_TYPE_INTERFACE_MASTER_TALK;
constexpr int32_t COMP_SHOP_TYPE = RV_TASK_TYPE_INTERFACE_COMP_SHOP;
constexpr int32_t FITTING_TYPE = RV_TASK_TYPE_INTERFACE_SHOP_FITTING;
constexpr int32_t NETWORK_TYPE = RV_TASK_TYPE_GAMESV_NETWORK;
constexpr int32_t RESULT_WINDOW_ID = RV_WINDOW_SYSTEM_MSG_1;
constexpr int32_t CONFIRM_WINDOW_ID = RV_WINDOW_SHOP_CONFIRM;
constexpr int32_t STACK_WINDOW_ID = RV_WINDOW_SHOP_CONFIRM_STACK;
// The shop root forwards its shared windows' events to the open shop as a control event, a button, a value, and
// hands it a catalogue that arrived late; a shop asks the root to close it.
constexpr uint32_t MSG_CONTROL = 0;
constexpr uint32_t MSG_COMMAND = 1;
constexpr uint32_t MSG_VALUE = 2;
constexpr uint32_t MSG_OPEN = 3;
constexpr uint32_t MSG_CLOSE_SHOP = 4;
constexpr uint32_t MSG_TALK = 0;
constexpr uint32_t MSG_ITEM_LIST = RV_TMES_GAMESV_RECV_ITEMLIST;
constexpr uint32_t MSG_AMOUNTS = 320;
constexpr uint32_t MSG_CATALOGUE = 321;
constexpr uint32_t MSG_BUY = RvTaskMessage322::CODE;
constexpr uint32_t MSG_AMOUNTS_REPLY = 328;
constexpr uint32_t MSG_BUY_RESULT = 330;
constexpr int32_t WAIT_MILLISECONDS = 9999;
constexpr int32_t TALK_FAILED = 13;
constexpr int32_t TALK_PRICE = 14;
constexpr int32_t TALK_THANKS = 16;
constexpr int32_t TALK_PRIZE = 21;
constexpr int32_t SUB_CLOSE = 0x40000;
// The names of the catalogue categories that the gacha and box counters draw from (the buying shop lists neither).
constexpr int32_t TEXT_GACHA_CATEGORY = 27100;
constexpr int32_t TEXT_BOX_CATEGORY = 27101;

RvTaskManager* Tasks();
// The own player's status; null before the player information task has it.
const RvUnitStatus* PlayerStatus();
bool Exists(int32_t iTypeId);
// False (and the message deleted) without a task manager.
bool PostToType(RvTaskMessage* pkMessage, int32_t iTypeId, int32_t iSender = 0);
bool PostToAll(RvTaskMessage* pkMessage);

// The shop keeper of the shop and first talk kind, registered "RvInterfaceMasterTalk"; false when refused.
bool CreateKeeper(int32_t iShopId, int32_t iTalkKind);
void EndKeeper();
// Message 0 to the keeper; the number rides in the sender field (what the text formats).
void Talk(int32_t iShopId, int32_t iTalkKind, int32_t iNumber = 0);

// A shop window by its window id: the handle (0 when none), opened (created when missing), closed, and whether
// it shows.
int32_t WindowHandle(int32_t iWindowId);
// Looked up or created, then closed: how a shop task finds its windows when it starts.
void PrepareWindow(int32_t iWindowId);
void OpenWindow(int32_t iWindowId);
void CloseWindow(int32_t iWindowId);
bool IsWindowOpen(int32_t iWindowId);
// The window of the id as its class; null when none is made or it is another class.
template <class Window> Window* WindowOf(int32_t iWindowId)
{
    return KvUI_Cast<Window>(KvUI_GFCManager::GetCtrl(WindowHandle(iWindowId)));
}

// The client text in window 456 in the style (0 results, 1 amount errors), which then opens.
void ShowResultText(int32_t iTextId, int32_t iStyle);
void CloseResultWindow();
// A line of the chat task's system category.
void PostSystemLine(const char* pcText);
// Message 4 with the shop kind to the shop root.
void RequestClose(int32_t iKind);

// The system millisecond clock now, and whether more than the catalogue wait has passed since a start on it.
int32_t Now();
bool WaitedTooLong(int32_t iSince);
// True when the event-play task exists and no event scene plays: the shop that an event opened is over.
bool EventSceneOver();
// The COMP shop's window around a purchase; nothing without the COMP shop task.
void SetCompShopEnabled(bool bEnabled);

// The purchase refusals that the gacha and box shops show as window texts (-6 .. -15 and -3 with the shop's
// own text); -12 goes to the chat as the shop's error line. False for a code that is not among them.
bool ShowPurchaseError(int32_t iResult, int32_t iNotEnoughPointsText);

// The keeper's answer to the refusals -2 to -5 of a sale or a repair (the catalogue failed): the failure talk, and
// for -4 (a stale catalogue) the catalogue asked for again. False for any other code.
bool TalkCounterRefusal(int32_t iShopId, int32_t iResult);

// The entry's first category that carries the client text's name; null when the shop has none.
RvShopCategory* NamedCategory(RvShopEntry& kEntry, int32_t iCategoryText);

// The chat line of a selected item that the tables cannot describe.
void ReportMissingItem();

} // namespace rv_shop
