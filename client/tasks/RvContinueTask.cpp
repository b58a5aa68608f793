/*
 * Runs the choice of a way to get up as a small state machine driven by messages. A chosen row is
 * checked against the zone kind and the items, then priced and put as a yes/no question; the
 * answer comes back as a message of its own, and a yes sends the way's code (row 4 sends its code
 * without a question). armed blocks further choices until the dialog is declined or a status
 * change allows them again. zoneReady and closeOnZone hold the closing back until the zone change
 * has come too. The window is created closed and shown later by Update.
 */
#include "client/tasks/RvContinueTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSoundPlayer.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"
#include "engine/system/NiLog.h"

#include <cmath>
#include <cstdio>

RV_INTERFACE_TASK(RvContinueTask);

namespace {

constexpr int32_t CONTINUE_KIND_TABLE = 4;
constexpr int32_t CONTINUE_KIND_CELL = 5;
constexpr int32_t CONTINUE_KIND_EDIT = 11;
constexpr int32_t CONTINUE_EVENT_SELECTION = 20;
constexpr uint32_t CONTINUE_WHITE = 0xFFFFFFFFu;
constexpr uint32_t CONTINUE_GREY = 0xFF808080u;
// Rows 0 to 3 have fixed texts; the text of row 4 depends on page and is picked in DrawRows.
constexpr int32_t CONTINUE_ROW_TEXTS[4] = {25061, 25062, 25063, 25064};
// The option codes sent for the ways 0 to 3 after confirmation.
constexpr int32_t CONTINUE_WAY_CODES[4] = {104, 106, 105, 107};
// The questions of rows 0 to 3, from level 10 and below it.
constexpr int32_t CONTINUE_QUESTIONS[4][2] = {{25067, 25068}, {25069, 25070}, {25071, 25072}, {25073, 25074}};

// Falls back to the global manager while the task has none of its own; the result can still be
// null, which ContinueFind checks.
RvTaskManager* ContinueManager(const RvTask& kTask)
{
    return kTask.GetManager() ? kTask.GetManager() : RvTaskManager::GetInstance();
}

// Null when the task is not running and also when the task found under the id is of another class,
// so callers need one check for both.
template <class T> T* ContinueFind(const RvTask& kTask, int32_t iTypeId)
{
    RvTaskManager* pkManager = ContinueManager(kTask);
    return pkManager ? dynamic_cast<T*>(pkManager->FindTask(iTypeId)) : nullptr;
}

KvUI_WindowCtrl* ContinueWindow()
{
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(RvContinueTask::WINDOW_ID);
    return iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr;
}

// The text of a message-table entry used as a printf format with up to two integers.
std::string ContinueFormat(const std::string& kFormat, int iArgs, int32_t iFirst, int32_t iSecond)
{
    // Output longer than QUESTION_BYTES - 1 bytes is cut by snprintf, which still ends it with a
    // zero.
    char acOut[RvContinueTask::QUESTION_BYTES] = {};
    std::string kSafe;
    // Only the conversions the texts are made for may take an argument: any other '%' is written as it is.
    int iUsed = 0;
    for (size_t i = 0; i < kFormat.size(); ++i) {
        if (kFormat[i] != '%') {
            kSafe += kFormat[i];
            continue;
        }
        // With iArgs 1, "%d of %d, 5%" becomes the format "%d of %%d, 5%%": the first conversion
        // takes iFirst, the second is printed as the plain characters "%d", and the lone '%'
        // survives. So the format never reads more integers than the two passed to snprintf, and
        // never one of another type.
        if (i + 1 < kFormat.size() && kFormat[i + 1] == 'd' && iUsed < iArgs) {
            kSafe += "%d";
            ++iUsed;
            ++i;
        } else {
            kSafe += "%%";
            // A "%%" in the text is one escaped sign; without skipping its second half it would be
            // printed twice.
            if (i + 1 < kFormat.size() && kFormat[i + 1] == '%')
                ++i;
        }
    }
    snprintf(acOut, sizeof(acOut), kSafe.c_str(), iFirst, iSecond);
    return acOut;
}

} // namespace

// A nonzero iShowAtOnce only sets restorePending: ShowWindow(SHOW_OPEN) creates the window closed
// or fills up its rows, and the first Update restores it. With 0 it stays closed until the message
// RV_TMES_CONTINUE_AGAIN or another request sets the flag.
RvContinueTask::RvContinueTask(int32_t iShowAtOnce) : restorePending(iShowAtOnce != 0 ? 1 : 0)
{
    SetName("InterfaceContinue");
    SetTypeId(TYPE_ID);
    NiLogMessage(LOG_CHANNEL, "ContinueTask:Constructor\n");
    ShowWindow(SHOW_OPEN);
    RvCoomon::AnswerPendingRequest();
}

// The second parameter of the request decides whether the window is shown at once; a null request
// counts as 0.
RvContinueTask::RvContinueTask(const RvTaskMessage* pkRequest) : RvContinueTask(pkRequest ? pkRequest->GetParam2() : 0)
{
}

// Undoes what Initialize started: the message 35 with 1, 1 answers the one sent there with 0, 0,
// and the sound is stopped if its handle is not -1, the value it has before Initialize.
RvContinueTask::~RvContinueTask()
{
    NiLogMessage(LOG_CHANNEL, "ContinueTask:Destructor\n");
    ShowWindow(SHOW_CLOSE);
    PostToAllTasks(new RvTaskMessage35(1, 1, 1000.0f));
    if (sound != -1)
        StopSound(sound);
}

bool RvContinueTask::Initialize()
{
    // Keeps the style bits of row 0, the pattern for usable rows. This has to come before
    // DrawRows, which writes rowStyle[0] into rows 1 to 3 and leaves the flags of row 0 alone.
    // Once a style is stored it is not read again.
    if (rowStyle[0] == 0 && rowStyle[1] == 0) {
        KvUI_WindowCtrl* pkWindow = ContinueWindow();
        GCtrl* pkRow = pkWindow
                           ? KvUI_GFCManager::GetControlByGCD(GCD(pkWindow->GetHandle(), CONTINUE_KIND_CELL, 0, 0, 0))
                           : nullptr;
        if (pkRow) {
            rowStyle[0] = pkRow->GetFlagWord1() & ROW_STYLE_MASK;
            rowStyle[1] = pkRow->GetFlagWord2();
        }
    }
    DrawRows();
    PostToAllTasks(new RvTaskMessage35(0, 0, 1000.0f));
    sound = PlaySoundById(2, 1, 0);
    return true;
}

bool RvContinueTask::Update()
{
    if (restorePending) {
        // Cleared before the restore, so that one request shows the window once; a request made
        // with no window present is dropped.
        restorePending = 0;
        if (KvUI_WindowCtrl* pkWindow = ContinueWindow())
            pkWindow->OnRestore(nullptr, nullptr);
    }
    return true;
}

// Ends this task and the yes/no dialog by request to the process manager, so the object still
// exists when the call returns.
void RvContinueTask::CloseScreen()
{
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, RV_TASK_TYPE_INTERFACE_YES_NO, 0),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
}

void RvContinueTask::EndDialog()
{
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, RV_TASK_TYPE_INTERFACE_YES_NO, 0),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvContinueTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case RV_TMES_ZONE_CHANGE:
        // Second half of the closing handshake with OnStatusChange: if the status change came
        // first, it left closeOnZone set and the screen closes now; otherwise zoneReady notes the
        // arrival and the later status change closes at once.
        if (closeOnZone) {
            closeOnZone = 0;
            CloseScreen();
        } else {
            zoneReady = 1;
        }
        break;
    case RV_TMES_PLAYER_APPEARED:
        DrawRows();
        break;
    case RvTaskMessage249::CODE:
        // The unit and its state are the message's own fields, not its parameters.
        if (const RvTaskMessage249* pkState = dynamic_cast<const RvTaskMessage249*>(pkMessage))
            OnStatusChange(pkState->GetUnitId(), static_cast<uint8_t>(pkState->GetState()));
        break;
    case RV_TMES_GAMESV_RECV_ITEMLIST:
        // The usability of row 3 depends on the item list, so a new list can change its colour and
        // flags.
        if (ContinueWindow())
            DrawRows();
        break;
    case RV_TMES_CONTINUE_ROW_CHOSEN:
        // armed is cleared only when ChooseRow takes the row, so after a refused row the player
        // can choose again at once.
        if (armed && pkMessage->GetParam2() == 3 && ChooseRow(pkMessage->GetParam1()))
            armed = 0;
        break;
    case RV_TMES_CONTINUE_ANSWER:
        AnswerDialog(pkMessage->GetParam1());
        break;
    case RV_TMES_CONTINUE_AGAIN:
        restorePending = 1;
        break;
    default:
        break;
    }
    return true;
}

// Ignores changes of other units and those arriving before the player's status exists. Changes 0
// and 1 close once the zone is ready, 4 and 5 switch row 4, and 2, 3 and 6 close at once.
void RvContinueTask::OnStatusChange(int32_t iUnitId, int32_t iChange)
{
    int32_t iOwnId = 0;
    if (!OwnUnitId(iOwnId) || iUnitId != iOwnId || !OwnStatus())
        return;
    const uint8_t ucChange = static_cast<uint8_t>(iChange);
    // Values above 6 keep the screen: the dialog is ended and the rows can be chosen again. The
    // cast to a byte puts negative values here too, as -1 becomes 255.
    if (ucChange > 6) {
        EndDialog();
        armed = 1;
        return;
    }
    switch (ucChange) {
    case 0:
    case 1:
        if (!zoneReady)
            closeOnZone = 1;
        else
            CloseScreen();
        break;
    case 4:
    case 5:
        // Change 4 sets page 5 and change 5 sets page 4. Row 4 follows: on page 4 it shows text
        // 25065 and sends 108, on page 5 it shows 25066 and sends 109, so the row acts as a
        // toggle.
        page = ucChange == 4 ? 5 : 4;
        if (ContinueWindow())
            DrawRows();
        armed = 1;
        break;
    default:
        CloseScreen();
        break; // 2, 3 and 6
    }
}

// Answer 0 is the yes. It sends the code of the chosen way and clears both zone flags, so that a
// following change 0 or 1 waits for a new zone change; armed stays 0 until the server replies. Any
// other answer, or a yes without the player information, ends the dialog and lets the player
// choose again.
void RvContinueTask::AnswerDialog(int32_t iAnswer)
{
    int32_t iOwnId = 0;
    if (iAnswer == 0 && OwnUnitId(iOwnId) && chosen >= 0 && chosen <= 3) {
        // The codes are not in row order: row 1 sends 106 and row 2 sends 105.
        PostToAllTasks(new RvTaskMessage184(iOwnId, CONTINUE_WAY_CODES[chosen]));
        zoneReady = 0;
        closeOnZone = 0;
        return;
    }
    if (chosen < 0 || chosen > 3) {
        zoneReady = 0;
        closeOnZone = 0;
    }
    EndDialog();
    armed = 1;
}

// Leaves iUnitId untouched when it returns false.
bool RvContinueTask::OwnUnitId(int32_t& iUnitId) const
{
    const RvPlayerInfo* pkPlayer = ContinueFind<RvPlayerInfo>(*this, RvPlayerInfo::TYPE_ID);
    if (!pkPlayer)
        return false;
    iUnitId = pkPlayer->GetPlayerUnitId();
    return true;
}

const RvUnitStatus* RvContinueTask::OwnStatus() const
{
    const RvPlayerInfo* pkPlayer = ContinueFind<RvPlayerInfo>(*this, RvPlayerInfo::TYPE_ID);
    return pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
}

const RvPlayerData* RvContinueTask::OwnData() const
{
    const RvPlayerInfo* pkPlayer = ContinueFind<RvPlayerInfo>(*this, RvPlayerInfo::TYPE_ID);
    return pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
}

// Needs both the player information and the game tables. The -1 for an unknown zone makes rows 1
// and 2 both unusable in IsRowUsable.
int32_t RvContinueTask::ZoneKind() const
{
    const RvPlayerInfo* pkPlayer = ContinueFind<RvPlayerInfo>(*this, RvPlayerInfo::TYPE_ID);
    const RvGameInfoTask* pkInfo = ContinueFind<RvGameInfoTask>(*this, RvGameInfoTask::TYPE_ID);
    const RvZoneDataRecord* pkZone = pkPlayer && pkInfo ? pkInfo->GetZoneData(pkPlayer->GetZoneId()) : nullptr;
    return pkZone ? pkZone->Get<uint8_t>(RvZoneField::TYPE) : -1;
}

bool RvContinueTask::HasRevivalItem() const
{
    const RvUnitStatus* pkStatus = OwnStatus();
    if (!pkStatus)
        return false;
    // An item 101 whose m_usable is 0 does not count, so the search goes on to the next one.
    for (const auto& kItem : pkStatus->m_items)
        if (kItem.second.m_itemId == static_cast<uint32_t>(ITEM_REVIVAL) && kItem.second.m_usable != 0)
            return true;
    return false;
}

// Rows 1 and 2 exclude each other: row 2 is for zones of kind 4, row 1 for every other known kind.
// Rows 0 and 4 are open everywhere, and numbers outside 0 to 4 are refused.
bool RvContinueTask::IsRowUsable(int32_t iRow) const
{
    switch (iRow) {
    case 1:
        return ZoneKind() != -1 && ZoneKind() != ZONE_KIND_DUNGEON;
    case 2:
        return ZoneKind() == ZONE_KIND_DUNGEON;
    case 3:
        return HasRevivalItem();
    default:
        return iRow == 0 || iRow == 4;
    }
}

int32_t RvContinueTask::GetPrice(int32_t iWay) const
{
    int32_t iOwnId = 0;
    const RvUnitStatus* pkStatus = OwnUnitId(iOwnId) ? OwnStatus() : nullptr;
    const RvPlayerData* pkData = OwnData();
    if (!pkStatus || !pkData)
        return -1;
    // The revival costs experience: a share of what the next level needs, at most what the player has.
    return CalcPrice(iWay, pkStatus->m_level, pkStatus->m_statusEffects.count(EFFECT_HALF_PRICE) != 0,
                     static_cast<uint8_t>(pkData->m_bonus), pkStatus->m_nextExp, pkStatus->m_exp);
}

// Each level takes 0.00005 off the way's rate, and each of the two halvings applies on its own, so
// both together leave a quarter. For way 0 at level 20 the rate is 0.01 - 0.001 = 0.009; an iBase
// of 12345 gives 111.1, cut to 111, or 55 with one halving. With an iCap of 40 the price is 40.
int32_t RvContinueTask::CalcPrice(int32_t iWay, int8_t cLevel, bool bHalfPriceEffect, uint8_t ucHalving, int32_t iBase,
                                  int32_t iCap)
{
    if (iWay < 0 || iWay > 2)
        return 0;
    const float afRates[3] = {0.01f, 0.04f, 0.02f};
    float fRate = static_cast<float>(afRates[iWay] - cLevel * 0.005 * 0.01);
    if (bHalfPriceEffect)
        fRate *= 0.5f;
    if (ucHalving == 1)
        fRate *= 0.5f;
    if (fRate <= 0.0f)
        return 0;
    const float fPrice = std::trunc(fRate * static_cast<float>(iBase));
    const double dPrice = fPrice;
    return static_cast<int32_t>(dPrice > iCap ? iCap : dPrice);
}

// The fraction is dropped: 255 gives 76.5 and so 76. A maximum of 3 gives 0.9, cut to 0 and raised
// to 1, so the character never gets up with no HP.
int32_t RvContinueTask::GetRevivalHp(int16_t sMaxHp)
{
    const int32_t iHp = static_cast<int32_t>(std::trunc(static_cast<double>(sMaxHp) * 0.3));
    return iHp < 1 ? 1 : iHp;
}

void RvContinueTask::EnsureRows()
{
    KvUI_WindowCtrl* pkWindow = ContinueWindow();
    if (!pkWindow)
        return;
    const GCD kTable(pkWindow->GetHandle(), CONTINUE_KIND_TABLE, 0, 0);
    // Asks only for the rows that are missing: a table with 2 rows gets 3 more, and a full one is
    // left alone. A negative count is no usable answer, so nothing is posted.
    const int32_t iCount = KvUI_GFCManager::GetTableItemCountByGCD(&kTable, 0);
    if (iCount >= 0 && iCount < ROW_COUNT)
        KvUI_GFCManager::PostTableEvent(kTable, 1, 0, ROW_COUNT - iCount, 1);
}

// SHOW_CLOSE closes an existing window and asks for the end of the task, SHOW_OPEN only makes sure
// that the rows exist, and SHOW_AUTO toggles by the window's state. None of them restores the
// window here; that is left to Update through restorePending.
void RvContinueTask::ShowWindow(int32_t iMode)
{
    NiLogMessage(LOG_CHANNEL, "ContinueTask:ShowWindow Start\n");
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (iHandle) {
        KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(iHandle);
        window = iHandle;
        if (!pkWindow) {
            NiLogMessage(LOG_CHANNEL, "ContinueTask:ShowWindow pkWindow = NULL\n");
            return;
        }
        if (iMode == SHOW_CLOSE) {
            pkWindow->Close(nullptr);
            PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
            NiLogMessage(LOG_CHANNEL, "ContinueTask:ShowWindow OPENCLOSE_CLOSE Window Close\n");
        } else if (iMode == SHOW_OPEN) {
            if (pkWindow->GetState() != KvUI_WindowCtrl::STATE_NORMAL)
                EnsureRows();
            else
                NiLogMessage(LOG_CHANNEL, "ContinueTask:ShowWindow OPENCLOSE_OPEN Exist Open\n");
        } else if (pkWindow->GetState() != KvUI_WindowCtrl::STATE_CLOSED) {
            pkWindow->Close(nullptr);
            PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
            NiLogMessage(LOG_CHANNEL, "ContinueTask:ShowWindow OPENCLOSE_AUTO Window Close\n");
        } else {
            EnsureRows();
            restorePending = 1;
            NiLogMessage(LOG_CHANNEL, "ContinueTask:ShowWindow OPENCLOSE_AUTO Window Open\n");
        }
        return;
    }
    // Closing must not create a window just to close it, as the destructor would otherwise do when
    // none is left.
    if (iMode == SHOW_CLOSE)
        return;
    window = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    KvUI_WindowCtrl* pkWindow = window ? KvUI_GFCManager::GetWindowCtrl(window) : nullptr;
    if (!pkWindow) {
        NiLogMessage(LOG_CHANNEL, "ContinueTask:ShowWindow WindowCreate Handle none\n");
        return;
    }
    // A new window is closed at once so that it stays out of sight until Update restores it.
    pkWindow->Close(nullptr);
    EnsureRows();
}

void RvContinueTask::DrawRows()
{
    KvUI_WindowCtrl* pkWindow = ContinueWindow();
    if (!pkWindow)
        return;
    const int32_t iHandle = pkWindow->GetHandle();
    for (int32_t iRow = 0; iRow < ROW_COUNT; ++iRow) {
        const int32_t iTextId = iRow < 4 ? CONTINUE_ROW_TEXTS[iRow] : (page == 5 ? 25066 : 25065);
        const bool bUsable = IsRowUsable(iRow);
        const GString kText = KvUI_Utf8ToBoundedText(GetMessage(iTextId), ROW_TEXT_UNITS);
        GFormattedString* pkText = CreateGTMLText(kText.GetBuffer() ? kText.GetBuffer() : u"");
        if (pkText) {
            // The colour range ends at length - 1, which would be -1 for an empty text.
            if (pkText->GetTextLength() > 0)
                pkText->SetTextColor(0, pkText->GetTextLength() - 1, bUsable ? CONTINUE_WHITE : CONTINUE_GREY);
            KvUI_EditEventData* pkData = new KvUI_EditEventData();
            pkData->SetText(pkText);
            pkText->Release();
            KvUI_GFCManager::PostEventMessage(
                new KvUI_ControlEvent(15, GCD(iHandle, CONTINUE_KIND_CELL, 0, iRow, 0), pkData), true);
        }
        if (iRow < 1 || iRow > 3)
            continue;
        if (GCtrl* pkRow = KvUI_GFCManager::GetControlByGCD(GCD(iHandle, CONTINUE_KIND_CELL, 0, iRow, 0))) {
            // Replaces just the three bits of ROW_STYLE_MASK and keeps the others: for an unusable
            // row 0x5001 becomes 0x3001, for a usable one the bits saved from row 0 go in.
            // Clearing them first matters, since a row can change between both states on any
            // redraw.
            const uint32_t uiFlags = pkRow->GetFlagWord1() & ~ROW_STYLE_MASK;
            pkRow->SetCtrlFlags(bUsable ? (uiFlags | rowStyle[0]) : (uiFlags | 0x3000u), pkRow->GetFlagWord2());
        }
    }
}

void RvContinueTask::SendWay(int32_t iCode) const
{
    int32_t iOwnId = 0;
    if (OwnUnitId(iOwnId))
        PostToAllTasks(new RvTaskMessage184(iOwnId, iCode));
}

// A false result means that no question was asked and nothing was sent, so RecvMsg leaves the rows
// open. True means that the choice now waits for the dialog or the server.
bool RvContinueTask::ChooseRow(int32_t iRow)
{
    int32_t iOwnId = 0;
    const RvUnitStatus* pkStatus = OwnUnitId(iOwnId) ? OwnStatus() : nullptr;
    if (!pkStatus || iRow < 0 || iRow >= ROW_COUNT)
        return false;
    // Stored for AnswerDialog, which gets only the answer and looks up the way's code by this row.
    chosen = iRow;
    if (iRow == 4) {
        SendWay(page == 4 ? 108 : 109);
        return true;
    }
    if ((iRow == 1 && !IsRowUsable(1)) || (iRow == 2 && !IsRowUsable(2)))
        return false;
    if (iRow == 3 && !HasRevivalItem()) {
        if (KvUI_WindowCtrl* pkWindow = ContinueWindow()) {
            KvUI_TableSettingsEventData* pkData = new KvUI_TableSettingsEventData();
            // Row -1 takes the selection off the table, as the row cannot be used without the
            // item.
            pkData->SetRow(-1);
            KvUI_GFCManager::PostEventMessage(new KvUI_ControlEvent(CONTINUE_EVENT_SELECTION,
                                                                    GCD(pkWindow->GetHandle(), CONTINUE_KIND_TABLE),
                                                                    pkData),
                                              true);
        }
        return false;
    }
    // The level is read as a signed byte, as in CalcPrice. From level 10 the questions name the
    // price, below it they do not: row 1 at level 9 asks 25070 with the HP alone, at level 10 it
    // asks 25069 with price and HP.
    const bool bHighLevel = static_cast<int8_t>(pkStatus->m_level) >= 10;
    const int32_t iTextId = CONTINUE_QUESTIONS[iRow][bHighLevel ? 0 : 1];
    std::string kText = GetMessage(iTextId) ? GetMessage(iTextId) : "";
    char acPrice[16];
    char acHp[16];
    const int32_t iPrice = GetPrice(iRow);
    const int32_t iHp = GetRevivalHp(pkStatus->m_maxHp);
    snprintf(acPrice, sizeof(acPrice), "%d", iPrice);
    snprintf(acHp, sizeof(acHp), "%d", iHp);
    std::string kQuestion;
    switch (iTextId) {
    case 25067:
    case 25073:
        // Tags are expanded before the %d conversions are filled, and both get the same numbers in
        // the same order. The price for row 3 is 0, as GetPrice knows only ways 0 to 2.
        RvCoomon::ExpandMessageTags(kText, acPrice);
        kQuestion = ContinueFormat(kText, 1, iPrice, 0);
        break;
    case 25069:
    case 25071:
        RvCoomon::ExpandMessageTags(kText, acPrice, acHp);
        kQuestion = ContinueFormat(kText, 2, iPrice, iHp);
        break;
    case 25070:
    case 25072:
        RvCoomon::ExpandMessageTags(kText, acHp);
        kQuestion = ContinueFormat(kText, 1, iHp, 0);
        break;
    default:
        kQuestion = kText;
        break;
    }
    // Matters for the texts taken over unformatted, since ContinueFormat already stays within this
    // limit.
    if (kQuestion.size() > QUESTION_BYTES - 1)
        kQuestion.resize(QUESTION_BYTES - 1);
    KvUI_WindowCtrl* pkWindow = ContinueWindow();
    // The second value is the code under which the answer returns to RecvMsg.
    PostToTaskType(new RvDialogRequestMessage(
                       {.interfaceNumber = RV_INTERFACE_YES_NO,
                        .firstValue = RvUI_Window_YesNo::LAYOUT_MESSAGE | RvUI_Window_YesNo::FLAG_DARK_BACKGROUND,
                        .secondValue = static_cast<int32_t>(RV_TMES_CONTINUE_ANSWER),
                        .text1 = kQuestion.c_str(),
                        .object = pkWindow ? pkWindow->GetHandle() : 0}),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
    return true;
}
