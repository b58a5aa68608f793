/*
 * Runs the character selection screen as a chain of posted requests and their answers. The
 * constructor opens the window and asks for the worlds; the world list triggers the request for
 * the characters, and their list becomes window rows and models on the stage. Window events then
 * pick a row or press a button. A start passes through the select request, the server address and
 * the connection answer, after which Update times the fade and tells the scene to enter the game.
 * RecvMsg moves the state on with each answer, while Update handles timeouts, the periodic world
 * refresh and a start that waits for the data tables.
 */
#include "client/tasks/RvInterfaceCharaSelect.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvCharaSelectStage.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_CharaSelect2.h"
#include "client/app/RvCharacterScene.h"
#include "client/app/RvCharacterSceneStage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage153.h"
#include "client/app/RvUserInfoTask.h"
#include "client/app/TestDataPath.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvTextRecordFields.h"
#include "client/net/RvGameServerNetworkTask.h"
#include "engine/system/NiLog.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

RV_INTERFACE_TASK(RvInterfaceCharaSelect);

namespace {

// Shares its number with CHARASELECT_CHANNEL_CHOSEN. The target type of a message tells the two
// apart, which is why RecvMsg tests the target before the code.
constexpr uint32_t CHARASELECT_CLOSE_PROGRAM = 1;
constexpr uint32_t CHARASELECT_OPEN_CREATION = 6;
constexpr uint32_t CHARASELECT_ENTER_GAME = 7;
constexpr uint32_t CHARASELECT_FADE_OUT = RV_TMES_FADE_OUT;
constexpr uint32_t CHARASELECT_SELECT = 143;
constexpr uint32_t CHARASELECT_CHARACTER_LIST = 144;
constexpr uint32_t CHARASELECT_WORLD_LIST = 145;
constexpr uint32_t CHARASELECT_DELETE = 147;
// Posted with 1 when the ticket button is pressed, and with 0 when the purchase dialog is answered
// with value 1 or a purchase answer arrives.
constexpr uint32_t CHARASELECT_TICKET_OFFER = 148;
constexpr uint32_t CHARASELECT_TICKET_BUY = 149;
// From the lobby and game-server network tasks.
constexpr uint32_t CHARASELECT_SERVER_ADDRESS = 153;
constexpr uint32_t CHARASELECT_CHARACTERS = 154;
constexpr uint32_t CHARASELECT_WORLDS = 155;
constexpr uint32_t CHARASELECT_DELETE_ANSWER = 157; // the deletion or restoration answer
constexpr uint32_t CHARASELECT_TICKET_OFFERED = 158;
constexpr uint32_t CHARASELECT_TICKET_BOUGHT = 159;
constexpr uint32_t CHARASELECT_SERVER_CONNECTED = 160; // param1 0: connected; negative: gave up
// From the character scene and the creation task, addressed to this task.
constexpr uint32_t CHARASELECT_WINDOW_EVENT = 0;
constexpr uint32_t CHARASELECT_CHANNEL_CHOSEN = 1;
constexpr uint32_t CHARASELECT_BACK_FROM_CREATION = 4;

constexpr int32_t CHARASELECT_TEXT_LOADING = 28016;
constexpr int32_t CHARASELECT_TEXT_DELETING = 28013;
constexpr int32_t CHARASELECT_TEXT_RESTORING = 28014;
constexpr int32_t CHARASELECT_TEXT_REQUESTING = 28023;
constexpr int32_t CHARASELECT_TEXT_TIMEOUT = 28024;
constexpr int32_t CHARASELECT_TEXT_LIST_REQUEST = 28025;
constexpr int32_t CHARASELECT_TEXT_TICKET_BOUGHT = 28026;
constexpr int32_t CHARASELECT_TEXT_EXITING = 28027;
constexpr int32_t CHARASELECT_TEXT_ENTERING = 28028;
constexpr int32_t CHARASELECT_TEXT_FULL = 22012;

// Used as a lower bound: BuildList takes the first equipment slot numbered 13 or higher as the one
// that sets the idle motion.
constexpr int CHARASELECT_WEAPON_SLOT = 13;
// Longest part of the login line that is read, without the terminating zero.
constexpr size_t CHARASELECT_LOGIN_LINE = 259;
constexpr const char* CHARASELECT_UNKNOWN_WORLD = "UnknownWorld";
constexpr int CHARASELECT_LOG = 0;

// A missing key counts as 0. The stored value is read as an unsigned byte, so -1 comes out as 255.
int AppearanceValue(const CharacterListEntry& kEntry, int32_t iKey)
{
    const auto kFound = kEntry.appearance().find(iKey);
    return kFound == kEntry.appearance().end() ? 0 : static_cast<uint8_t>(kFound->second);
}

// The first two integers of the last-login file's first line, when it can be read.
bool ReadLastLogin(int& iCharacter, int& iChannel)
{
    // A line "12,5" gives character 12 and channel 5; without a comma the channel is 0. When the
    // file can't be opened or is empty, the result is false and both outputs keep the caller's
    // values.
    FILE* pkFile = fopen(MakeTestDataPath(RvInterfaceCharaSelect::LAST_LOGIN_FILE), "r");
    if (!pkFile)
        return false;
    char acLine[CHARASELECT_LOGIN_LINE + 1] = {};
    const bool bRead = fgets(acLine, sizeof(acLine), pkFile) != nullptr;
    fclose(pkFile);
    if (!bRead)
        return false;
    char* pcComma = strchr(acLine, ',');
    iCharacter = atoi(acLine);
    iChannel = pcComma ? atoi(pcComma + 1) : 0;
    return true;
}

// "host:port" split at the first colon; false for a text without a colon or a port outside 1-65535.
bool SplitAddress(const char* pcAddress, std::string& kHost, uint16_t& usPort)
{
    const char* pcColon = pcAddress ? strchr(pcAddress, ':') : nullptr;
    // A colon at the very start means an empty host, which is refused too.
    if (!pcColon || pcColon == pcAddress)
        return false;
    // The host is written before the port is checked, so on a false result kHost may already have
    // changed.
    kHost.assign(pcAddress, static_cast<size_t>(pcColon - pcAddress));
    char* pcEnd = nullptr;
    // strtol sets errno on overflow but doesn't clear it on success, so an old error would
    // otherwise make a good port fail.
    errno = 0;
    const long lPort = strtol(pcColon + 1, &pcEnd, 10);
    // "host:7000" gives port 7000. "host:" fails because no digit was consumed, and "host:70000"
    // because the number doesn't fit a 16-bit port.
    if (errno || pcEnd == pcColon + 1 || lPort < 1 || lPort > 65535)
        return false;
    usPort = static_cast<uint16_t>(lPort);
    return true;
}

} // namespace

// The delegated constructor has already opened the window and posted the world request when the
// stage is looked up here, so its body must not rely on the stage. The stage stays null when the
// scene task or its stage is missing, and later uses test for that.
RvInterfaceCharaSelect::RvInterfaceCharaSelect() : RvInterfaceCharaSelect(nullptr)
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    const RvCharacterScene* pkScene =
        pkManager ? dynamic_cast<const RvCharacterScene*>(pkManager->FindTask(SCENE_TYPE)) : nullptr;
    RvCharacterSceneStage* pkSceneStage = pkScene ? pkScene->GetStage() : nullptr;
    if (KvCharacterStage* pkStage = pkSceneStage ? pkSceneStage->GetStage() : nullptr)
        stage.reset(new RvCharaSelectStageOn(pkStage));
    else
        NiLogMessage(CHARASELECT_LOG, "RvInterfaceCharaSelect> no character stage: characters get no place\n");
}

// Leaves the task in STATE_WAITING with a running timer, so an unanswered world request ends in
// the timeout branch of Update. The window starts out busy and is released when the lists arrive.
RvInterfaceCharaSelect::RvInterfaceCharaSelect(RvCharaSelectStage* pkStage)
    : timerStart(NO_TIMER), refreshStart(NO_TIMER), silentRefresh(false), stage(pkStage), window(0), state(STATE_IDLE),
      listTime(0), listCount(0), selectedCharacter(0), selectedWorld(0), selectedChannel(0), keepSelection(false),
      keepMessage(false), startPending(false)
{
    SetTypeId(TYPE_ID);
    SetName("RvInterfaceCharaSelect");
    window = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    if (RvUI_Window_CharaSelect2* pkWindow = GetWindow()) {
        pkWindow->OnRestore(nullptr, nullptr);
        pkWindow->SetMode(WINDOW_BUSY);
    }
    // The title's accepted login left the screen faded out; the fade window would hide this screen and take its
    // clicks.
    if (window)
        KvUI_GFCManager::StartScreenFadeIn(0, 0.0f);
    timerStart = timeGetTime();
    state = STATE_WAITING;
    ShowMessage(CHARASELECT_TEXT_REQUESTING);
    Post(new RvTaskMessage(CHARASELECT_WORLD_LIST));
}

RvInterfaceCharaSelect::~RvInterfaceCharaSelect()
{
    CloseOwnWindow();
}

// Looks the control up by its handle on each call instead of keeping a pointer. The result is null
// when no window was created, so callers test it.
RvUI_Window_CharaSelect2* RvInterfaceCharaSelect::GetWindow() const
{
    return window ? KvUI_Cast<RvUI_Window_CharaSelect2>(KvUI_GFCManager::GetCtrl(window)) : nullptr;
}

// Takes ownership of the message: it goes to the manager or is deleted here. The singleton is the
// fallback for a task that has no manager attached, so that the constructor can post as well.
void RvInterfaceCharaSelect::Post(RvTaskMessage* pkMessage)
{
    if (RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance())
        pkManager->PostMessage(pkMessage);
    else
        delete pkMessage;
}

void RvInterfaceCharaSelect::SetWindowState(int32_t iState)
{
    if (RvUI_Window_CharaSelect2* pkWindow = GetWindow())
        pkWindow->SetMode(iState);
}

// Id 0 clears the text instead of looking up a message.
void RvInterfaceCharaSelect::ShowMessage(int32_t iMessageId)
{
    if (RvUI_Window_CharaSelect2* pkWindow = GetWindow())
        pkWindow->SetMessage(iMessageId ? GetMessage(iMessageId) : "");
}

// Results -1 to -25 map to consecutive texts: -1 gives 22001 + 1 = 22002 and -25 gives 22026. The
// codes -101 to -103 continue with 22027 to 22029. Other values return 0, which means no text.
int32_t RvInterfaceCharaSelect::ErrorTextId(int32_t iResult)
{
    if (iResult <= -1 && iResult >= -25)
        return 22001 - iResult;
    switch (iResult) {
    case -101:
        return 22027;
    case -102:
        return 22028;
    case -103:
        return 22029;
    default:
        return 0;
    }
}

// A result without a text leaves the present message standing. Results -24 and -25 also reduce the
// window to its exit state, so a caller that sets WINDOW_NORMAL afterwards has to leave these two
// out.
void RvInterfaceCharaSelect::ShowError(int32_t iResult)
{
    if (const int32_t iText = ErrorTextId(iResult))
        ShowMessage(iText);
    if (iResult == -24 || iResult == -25)
        SetWindowState(WINDOW_EXIT_ONLY);
}

// The timer and the state belong together: Update checks the answer timeout just in STATE_WAITING,
// and a stale start time would make it expire too early.
void RvInterfaceCharaSelect::StartWait()
{
    timerStart = timeGetTime();
    state = STATE_WAITING;
}

void RvInterfaceCharaSelect::OpenWindow()
{
    if (RvUI_Window_CharaSelect2* pkWindow = GetWindow())
        pkWindow->OnRestore(nullptr, nullptr);
}

void RvInterfaceCharaSelect::CloseOwnWindow()
{
    if (RvUI_Window_CharaSelect2* pkWindow = GetWindow())
        pkWindow->Close(nullptr);
}

// False has two meanings that bFound separates: with bFound true the tables are still loading and
// waiting makes sense; with bFound false there is no task that could load them.
bool RvInterfaceCharaSelect::TablesLoaded(bool& bFound) const
{
    RvTaskManager* pkManager = GetManager();
    const RvGameInfoTask* pkInfo =
        pkManager ? dynamic_cast<const RvGameInfoTask*>(pkManager->FindTask(GAME_INFO_TYPE)) : nullptr;
    bFound = pkInfo != nullptr;
    return pkInfo && pkInfo->GetLoadStage() >= RvGameInfoTask::STAGE_ALL_TABLES;
}

// Returns a position in worlds, not an id, and -1 for an unknown world. Callers must test for -1
// before indexing.
int RvInterfaceCharaSelect::WorldIndexOf(int iWorldId) const
{
    for (size_t i = 0; i < worlds.size(); ++i)
        if (worlds[i].id() == iWorldId)
            return static_cast<int>(i);
    return -1;
}

// Keeps the ids of the selectable channels in the world's own order. The list is cleared first, so
// a world index out of range leaves it empty rather than holding another world's channels.
void RvInterfaceCharaSelect::RebuildChannelIds(int iWorld)
{
    channelIds.clear();
    if (iWorld < 0 || iWorld >= static_cast<int>(worlds.size()))
        return;
    for (const ChannelEntry& kChannel : worlds[static_cast<size_t>(iWorld)].channels())
        if (kChannel.selectable())
            channelIds.push_back(kChannel.id());
}

// ---- answers of the network tasks

void RvInterfaceCharaSelect::OnWorldList(const RvTaskMessage& kMessage)
{
    const RvTaskMessage155* pkList = dynamic_cast<const RvTaskMessage155*>(&kMessage);
    // A negative result and a message of another class are treated alike: the window is released
    // and the chain stops before the character request.
    if (kMessage.GetParam1() < 0 || !pkList) {
        SetWindowState(WINDOW_NORMAL);
        state = STATE_IDLE;
        return;
    }
    ShowMessage(0);
    worlds = pkList->GetRecords();
    // A silent refresh replaces the stored records but leaves the rows in the window as they are.
    if (!silentRefresh) {
        std::vector<CharaSelectWorld> kRows;
        for (const WorldEntry& kWorld : worlds) {
            CharaSelectWorld kRow;
            kRow.id = static_cast<uint8_t>(kWorld.id());
            rvui_charaselect::CopyName(kRow.name, kWorld.name().c_str());
            for (const ChannelEntry& kChannel : kWorld.channels()) {
                // Channels that can't be selected get no row. A channel position from the window
                // therefore counts selectable channels, and EnterStep0 has to count the same way.
                if (!kChannel.selectable())
                    continue;
                CharaSelectChannel kEntry;
                kEntry.id = kChannel.id();
                rvui_charaselect::CopyName(kEntry.name, kChannel.name().c_str());
                kEntry.load = kChannel.load();
                kRow.channels.push_back(kEntry);
            }
            kRows.push_back(std::move(kRow));
        }
        if (RvUI_Window_CharaSelect2* pkWindow = GetWindow())
            pkWindow->SetWorldList(std::move(kRows));
    }
    // The periodic refresh ends here, without a new character request and without touching the
    // state or timer of a wait in progress.
    if (silentRefresh)
        return;
    // The characters are requested only now because BuildList looks up their world names in the
    // records stored above. This also starts the interval of the periodic refresh.
    timerStart = refreshStart = timeGetTime();
    state = STATE_WAITING;
    ShowMessage(CHARASELECT_TEXT_LIST_REQUEST);
    Post(new RvTaskMessage(CHARASELECT_CHARACTER_LIST));
}

void RvInterfaceCharaSelect::OnCharacterList(const RvTaskMessage& kMessage)
{
    const RvTaskMessage154* pkList = dynamic_cast<const RvTaskMessage154*>(&kMessage);
    if (kMessage.GetParam1() < 0 || !pkList) {
        ShowError(kMessage.GetParam1());
        SetWindowState(WINDOW_NORMAL);
        state = STATE_IDLE;
        return;
    }
    // After a ticket purchase the confirmation text has to outlive the list that follows it. The
    // flag works for one list and is then reset.
    if (!keepMessage)
        ShowMessage(0);
    keepMessage = false;
    SetWindowState(WINDOW_NORMAL);
    // The records, time and count must be stored before BuildList, which reads them from the
    // members.
    characters = pkList->GetRecords();
    listTime = pkList->GetFirst();
    listCount = static_cast<uint8_t>(pkList->GetSecond());
    timerStart = NO_TIMER;
    state = STATE_IDLE;
    BuildList();
}

// Rebuilds the stage models, the window rows and rowCharacters together. A character without a
// model or a place is skipped, so row numbers and positions in characters can differ: if entry 1
// of 0 to 3 is skipped, rowCharacters is {0, 2, 3} and row 1 means character 2.
void RvInterfaceCharaSelect::BuildList()
{
    RvTaskManager* pkManager = GetManager();
    const RvGameInfoTask* pkInfo =
        pkManager ? dynamic_cast<const RvGameInfoTask*>(pkManager->FindTask(GAME_INFO_TYPE)) : nullptr;
    if (!pkInfo) {
        NiLogMessage(CHARASELECT_LOG, "RvInterfaceCharaSelect> no data tables: the character list is not shown\n");
        return;
    }
    int iLastCharacter = 0;
    int iLastChannel = 0;
    const bool bLastLogin = ReadLastLogin(iLastCharacter, iLastChannel);
    // The old models go first, so that the new ones take their places from the start in row order.
    if (stage)
        stage->RemoveAllModels();
    rowCharacters.clear();
    std::vector<CharaSelectCharacter> kRows;
    for (size_t i = 0; i < characters.size(); ++i) {
        const CharacterListEntry& kEntry = characters[i];
        // The limit counts rows already built, not entries read, so skipped characters don't use
        // up a row.
        if (static_cast<int>(kRows.size()) >= MAX_CHARACTERS) {
            NiLogMessage(CHARASELECT_LOG, "RvInterfaceCharaSelect> %zu characters: only %d are shown\n",
                         characters.size(), MAX_CHARACTERS);
            break;
        }
        int aiKeys[6];
        for (int32_t iKey = 0; iKey < 6; ++iKey)
            aiKeys[iKey] = AppearanceValue(kEntry, iKey);
        const RvCModelDataRecord* pkModel = pkInfo->GetCModelData1(aiKeys[0]);
        if (!pkModel) {
            NiLogMessage(CHARASELECT_LOG, "RvInterfaceCharaSelect> character %d: no model %d\n", kEntry.id(),
                         aiKeys[0]);
            continue;
        }
        // The motion for part 2 is the default. It stays when no slot from 13 upwards is filled or
        // when the item found there has no record.
        int iIdleMotion = RvCoomon::GetEquipModelPart(2);
        std::map<int32_t, uint32_t> kEquipment;
        bool bWeaponSeen = false;
        for (const auto& kSlot : kEntry.equipment()) {
            kEquipment[kSlot.first] = static_cast<uint32_t>(kSlot.second);
            // Just the first such slot decides the motion, even if its item is unknown; the slots
            // after it are still copied into kEquipment.
            if (bWeaponSeen || kSlot.first < CHARASELECT_WEAPON_SLOT)
                continue;
            bWeaponSeen = true;
            if (const RvItemDataRecord* pkItem = pkInfo->GetItemData(kSlot.second))
                iIdleMotion = RvCoomon::GetEquipModelPart(
                    RvCoomon::GetEquipSlotFromItemType(RvRecordValue<uint8_t>(*pkItem, RvItemField::TYPE)));
        }
        char acBone[320];
        snprintf(acBone, sizeof(acBone), "Avatar/Bone/%s", RvMotionInfo::GetModelName(pkModel).c_str());
        const std::string kBonePath = MakeTestDataPath(acBone);
        // Without a stage the place is -1, so the character gets no row either.
        const int iPlace = stage ? stage->AddModel(kBonePath.c_str(), iIdleMotion) : -1;
        if (iPlace < 0)
            continue;
        // Key 5 is passed before key 4. On failure the model just added is removed again;
        // otherwise it would hold a place without a row, and the later rows would focus the wrong
        // models.
        if (!stage->SetUpAvatar(iPlace, aiKeys[0], aiKeys[1], aiKeys[2], aiKeys[3], kEquipment, aiKeys[5], aiKeys[4])) {
            stage->RemoveLastModel();
            continue;
        }
        // Place state 2 marks a character waiting for deletion, 1 a normal one.
        stage->SetPlaceState(iPlace, kEntry.deleteTime() > 0 ? 2 : 1);
        CharaSelectCharacter kRow;
        rvui_charaselect::CopyName(kRow.name, kEntry.name().c_str());
        kRow.worldId = static_cast<uint8_t>(kEntry.worldId());
        const int iWorld = WorldIndexOf(kEntry.worldId());
        rvui_charaselect::CopyName(kRow.worldName, iWorld >= 0 ? worlds[static_cast<size_t>(iWorld)].name().c_str()
                                                               : CHARASELECT_UNKNOWN_WORLD);
        kRow.level = static_cast<uint8_t>(kEntry.listNumber());
        kRow.deletionPending = kEntry.deleteTime() > 0 ? 1 : 0;
        kRow.deletionTime = kEntry.deleteTime();
        // bLastLogin must be tested as well, because iLastCharacter stays 0 when the file couldn't
        // be read and would match a character with id 0.
        kRow.lastPlayed = bLastLogin && kEntry.id() == iLastCharacter ? 1 : 0;
        kRow.lastChannel = kRow.lastPlayed ? iLastChannel : 0;
        // With a login line "7,11", character 7 in world 1 gets channel 5, while in another world
        // it keeps 11.
        if (kRow.lastPlayed && iLastChannel == 11 && kEntry.worldId() == 1)
            kRow.lastChannel = 5;
        kRows.push_back(kRow);
        // Pushed together with the row, so that both lists keep the same length and order.
        rowCharacters.push_back(static_cast<int>(i));
    }

    RvUI_Window_CharaSelect2* pkWindow = GetWindow();
    // Set after a deletion or restoration. The rows are refreshed, but the selected character, the
    // world and the stage focus stay as they were. The flag holds for one list.
    if (keepSelection) {
        if (pkWindow)
            pkWindow->SetCharacterListWithTickets(std::move(kRows), listCount, listTime);
        keepSelection = false;
        return;
    }
    if (!kRows.empty()) {
        if (pkWindow)
            pkWindow->SetCharacterListWithTickets(std::move(kRows), listCount, listTime);
        // The window shows the first row selected: the task's choice follows it.
        selectedCharacter = rowCharacters.front();
        selectedWorld = WorldIndexOf(characters[static_cast<size_t>(selectedCharacter)].worldId());
        // A character whose world isn't in the list falls back to world 0, so that selectedWorld
        // doesn't stay negative.
        if (selectedWorld < 0)
            selectedWorld = 0;
        RebuildChannelIds(selectedWorld);
    } else if (pkWindow) {
        pkWindow->SetCharacterList({}, true, listTime);
    }
    // Place 0 is the first row or, with no characters, the free place.
    if (stage)
        stage->FocusPlace(0);
    OpenWindow();
}

// Handles the answer to the select request. On success it starts the game server's network task
// and waits again, this time for CHARASELECT_SERVER_CONNECTED.
void RvInterfaceCharaSelect::OnServerAddress(const RvTaskMessage& kMessage)
{
    state = STATE_IDLE;
    const RvTaskMessage153* pkAddress = dynamic_cast<const RvTaskMessage153*>(&kMessage);
    // A message of another class counts as result -1 and shows text 22002.
    const int32_t iResult = pkAddress ? pkAddress->GetValue() : -1;
    if (iResult < 0) {
        ShowError(iResult);
        // ShowError has already set the exit state for -24 and -25; WINDOW_NORMAL would undo it.
        if (iResult != -24 && iResult != -25)
            SetWindowState(WINDOW_NORMAL);
        return;
    }
    std::string kHost;
    uint16_t usPort = 0;
    if (!SplitAddress(pkAddress->GetText(), kHost, usPort)) {
        NiLogMessage(CHARASELECT_LOG, "RvInterfaceCharaSelect> the game server's address \"%s\" is unusable\n",
                     pkAddress->GetText());
        SetWindowState(WINDOW_NORMAL);
        return;
    }
    if (RvTaskManager* pkManager = GetManager())
        pkManager->RegisterTask(new RvGameServerNetworkTask(kHost.c_str(), usPort), RvGameServerNetworkTask::TASK_NAME,
                                GAME_NETWORK_RUN_ORDER, 0.0f, true, false);
    StartWait();
}

void RvInterfaceCharaSelect::OnTicketOffer(const RvTaskMessage& kMessage)
{
    state = STATE_IDLE;
    // Set before ShowError, which may replace it with the exit state.
    SetWindowState(WINDOW_NORMAL);
    const RvTaskMessage158* pkOffer = dynamic_cast<const RvTaskMessage158*>(&kMessage);
    if (!pkOffer)
        return;
    if (pkOffer->GetValue1() < 0) {
        ShowError(pkOffer->GetValue1());
        return;
    }
    const int32_t iPrice = pkOffer->GetValue2();
    const int32_t iBalance = pkOffer->GetValue3();
    // The 64-bit difference can't overflow. A balance equal to the price is enough: 500 - 500 = 0
    // allows the purchase. The dialog opens in either case, but the window gets its buying state
    // just when the balance suffices.
    if (static_cast<int64_t>(iBalance) - iPrice >= 0)
        SetWindowState(WINDOW_CAN_BUY);
    if (RvUI_Window_CharaSelect2* pkWindow = GetWindow()) {
        pkWindow->SetPointInfo(iBalance, iPrice);
        pkWindow->ShowPurchaseDialog(true);
    }
}

// ---- the window's events

void RvInterfaceCharaSelect::Select(int iIndex)
{
    const int iRows = static_cast<int>(rowCharacters.size());
    // One index past the last row is valid and means the empty slot. With 3 rows, 0 to 2 are
    // characters, 3 is the empty slot and 4 is refused.
    if (iIndex < 0 || iIndex > iRows) {
        NiLogMessage(CHARASELECT_LOG, "RvInterfaceCharaSelect> no row %d\n", iIndex);
        return;
    }
    if (iIndex == iRows) {
        // Deliberately one past the last character, so the range checks in PressButton and
        // EnterStep0 see that no character is selected.
        selectedCharacter = static_cast<int>(characters.size());
        selectedWorld = 0;
        selectedChannel = 0;
        SetWindowState(WINDOW_EMPTY_SLOT);
    } else {
        // The row is translated through rowCharacters, since skipped characters shift the
        // positions.
        selectedCharacter = rowCharacters[static_cast<size_t>(iIndex)];
        const CharacterListEntry& kEntry = characters[static_cast<size_t>(selectedCharacter)];
        const int iWorld = WorldIndexOf(kEntry.worldId());
        if (iWorld >= 0) {
            selectedWorld = iWorld;
            RebuildChannelIds(iWorld);
        }
        SetWindowState(kEntry.deleteTime() > 0 ? WINDOW_MARKED : WINDOW_NORMAL);
    }
    if (stage) {
        // The stage takes the row number, not the position in characters, because places were
        // given out in row order.
        stage->FocusPlace(iIndex);
        stage->SelectModel(iIndex);
    }
}

// Buttons 0 to 4 are start, create, ticket, delete or restore, and exit. Other values are ignored.
void RvInterfaceCharaSelect::PressButton(int iButton)
{
    const bool bCharacter = selectedCharacter >= 0 && selectedCharacter < static_cast<int>(characters.size());
    switch (iButton) {
    case 0: {
        bool bFound = false;
        const bool bLoaded = TablesLoaded(bFound);
        if (!bFound)
            return;
        if (!bLoaded) {
            // The start is only remembered here; Update carries it out once the tables are loaded.
            startPending = true;
            ShowMessage(CHARASELECT_TEXT_LOADING);
        } else {
            EnterStep0();
        }
        SetWindowState(WINDOW_BUSY);
        break;
    }
    case 1:
        if (rowCharacters.size() >= static_cast<size_t>(MAX_CHARACTERS)) {
            ShowMessage(CHARASELECT_TEXT_FULL);
            return;
        }
        CloseOwnWindow();
        if (stage) {
            // The place after the last row is the free one where the new character will stand.
            stage->FocusPlace(static_cast<int>(rowCharacters.size()));
            stage->SelectModel(static_cast<int>(rowCharacters.size()));
        }
        // Ends a running wait, so that the answer timeout can't reopen this window during the
        // creation.
        state = STATE_IDLE;
        if (RvTaskManager* pkManager = GetManager())
            pkManager->SendMessageToType(new RvTaskMessage(CHARASELECT_OPEN_CREATION), SCENE_TYPE);
        break;
    case 2:
        Post(new RvTaskMessage(CHARASELECT_TICKET_OFFER, 1));
        SetWindowState(WINDOW_BUSY);
        StartWait();
        break;
    case 3:
        if (!bCharacter) {
            NiLogMessage(CHARASELECT_LOG, "RvInterfaceCharaSelect> delete: no character selected\n");
            return;
        }
        // One request serves both directions, so the character's present deletion time decides
        // which text is shown.
        ShowMessage(characters[static_cast<size_t>(selectedCharacter)].deleteTime() > 0 ? CHARASELECT_TEXT_RESTORING
                                                                                        : CHARASELECT_TEXT_DELETING);
        // Carries the position in characters, not the row number and not the character id.
        Post(new RvTaskMessage(CHARASELECT_DELETE, selectedCharacter));
        SetWindowState(WINDOW_BUSY);
        StartWait();
        break;
    case 4:
        // Only starts the fade. Update ends the tasks and closes the program when EXIT_WAIT_MS has
        // passed since this time.
        timerStart = timeGetTime();
        KvUI_GFCManager::StartScreenFadeOut(0, 1.0f);
        SetWindowState(WINDOW_BUSY);
        ShowMessage(CHARASELECT_TEXT_EXITING);
        state = STATE_EXITING;
        break;
    default:
        break;
    }
}

// iKind says what iValue means: a row for 0, a button for 1, an answer of the purchase dialog for
// 2. So value 0 selects the first row, presses start or confirms the purchase.
void RvInterfaceCharaSelect::OnWindowEvent(int32_t iValue, int32_t iKind)
{
    if (iKind == 0) {
        Select(iValue);
    } else if (iKind == 1) {
        PressButton(iValue);
    } else if (iKind == 2) {
        if (iValue == 0) {
            Post(new RvTaskMessage(CHARASELECT_TICKET_BUY));
            StartWait();
            SetWindowState(WINDOW_BUSY);
        } else if (iValue == 1) {
            Post(new RvTaskMessage(CHARASELECT_TICKET_OFFER, 0));
            SetWindowState(WINDOW_NORMAL);
        } else {
            // An unknown answer leaves the dialog open.
            return;
        }
        if (RvUI_Window_CharaSelect2* pkWindow = GetWindow())
            pkWindow->ShowPurchaseDialog(false);
    }
}

// Resets the selection and the camera, then runs the whole chain from the world list again, so
// that a newly created character appears.
void RvInterfaceCharaSelect::BackFromCreation()
{
    selectedCharacter = 0;
    selectedWorld = 0;
    selectedChannel = 0;
    if (stage) {
        stage->SetCameraPreset(0);
        stage->ResetSelectedRotation();
        stage->SelectModel(0);
        stage->FocusPlace(0);
    }
    OpenWindow();
    ShowMessage(CHARASELECT_TEXT_REQUESTING);
    SetWindowState(WINDOW_BUSY);
    StartWait();
    // A periodic refresh may have left this set. OnWorldList would then stop before asking for the
    // characters, and the window would stay busy until the timeout.
    silentRefresh = false;
    Post(new RvTaskMessage(CHARASELECT_WORLD_LIST));
}

// ---- the entry into the game

void RvInterfaceCharaSelect::EnterStep0()
{
    ShowMessage(CHARASELECT_TEXT_ENTERING);
    if (selectedCharacter < 0 || selectedCharacter >= static_cast<int>(characters.size()) || selectedWorld < 0 ||
        selectedWorld >= static_cast<int>(worlds.size())) {
        NiLogMessage(CHARASELECT_LOG, "RvInterfaceCharaSelect> start: no character or world selected\n");
        return;
    }
    const std::vector<ChannelEntry>& kChannels = worlds[static_cast<size_t>(selectedWorld)].channels();
    // The world's first channel, or 0 without channels, is used when selectedChannel doesn't match
    // a selectable one.
    int iChannelId = kChannels.empty() ? 0 : kChannels.front().id();
    int iCount = 0;
    for (const ChannelEntry& kChannel : kChannels) {
        if (!kChannel.selectable())
            continue;
        // Counts selectable channels only. With channels A (not selectable), B and C, position 1
        // passes over A, counts B as 0 and picks C.
        if (iCount++ == selectedChannel) {
            iChannelId = kChannel.id();
            break;
        }
    }
    // Unlike the delete request, this one carries the character's id.
    Post(new RvTaskMessage(CHARASELECT_SELECT, characters[static_cast<size_t>(selectedCharacter)].id(), iChannelId));
    StartWait();
}

// Runs once the game server has answered. The world's name and id are stored in the user info task
// while the selection is still at hand; then the stage starts its leaving sequence and Update
// takes over the timing.
void RvInterfaceCharaSelect::EnterStep2()
{
    if (RvTaskManager* pkManager = GetManager())
        if (RvUserInfoTask* pkUser = dynamic_cast<RvUserInfoTask*>(pkManager->FindTask(USER_INFO_TYPE)))
            if (selectedWorld >= 0 && selectedWorld < static_cast<int>(worlds.size())) {
                pkUser->SetWorldName(worlds[static_cast<size_t>(selectedWorld)].name().c_str());
                pkUser->SetWorldId(static_cast<uint8_t>(worlds[static_cast<size_t>(selectedWorld)].id()));
            }
    if (stage)
        stage->StartLeaving();
    SetWindowState(WINDOW_BUSY);
    CloseOwnWindow();
    timerStart = timeGetTime();
    state = STATE_CONNECTED;
}

// Last step of the entry: the scene gets 1 for a character with an entry count of 0, otherwise 0.
// The idle state set before keeps Update from sending this twice.
void RvInterfaceCharaSelect::EnterStep3()
{
    RvUI_InterfaceManager::CloseWindow(FIRST_FORM_WINDOW_ID, nullptr);
    const bool bFirstEntry = selectedCharacter >= 0 && selectedCharacter < static_cast<int>(characters.size()) &&
                             characters[static_cast<size_t>(selectedCharacter)].entryCount() == 0;
    state = STATE_IDLE;
    timerStart = NO_TIMER;
    if (RvTaskManager* pkManager = GetManager())
        pkManager->SendMessageToType(new RvTaskMessage(CHARASELECT_ENTER_GAME, bFirstEntry ? 1 : 0), SCENE_TYPE);
}

// ---- the task

bool RvInterfaceCharaSelect::Update()
{
    RvTaskManager* pkManager = GetManager();
    // Elapsed times are unsigned differences, so they stay right when the millisecond clock wraps:
    // from 0xFFFFFF00 to 0x00000100 gives 0x200, or 512 ms.
    const uint32_t uiNow = timeGetTime();
    switch (state) {
    case STATE_WAITING:
        if (timerStart != NO_TIMER && uiNow - timerStart >= ANSWER_TIMEOUT_MS) {
            timerStart = NO_TIMER;
            // The window may be closed at this point, as after the server connection, so it is
            // opened before the text and the exit state are set.
            OpenWindow();
            ShowMessage(CHARASELECT_TEXT_TIMEOUT);
            SetWindowState(WINDOW_EXIT_ONLY);
            state = STATE_IDLE;
        }
        break;
    case STATE_CONNECTED:
        if (uiNow - timerStart >= LEAVE_WAIT_MS) {
            // Restarts the timer for the fade and changes the state at once, so the fade message
            // is posted a single time.
            timerStart = uiNow;
            state = STATE_FADING;
            Post(new RvTaskMessage(CHARASELECT_FADE_OUT, 2000, 1));
        }
        break;
    case STATE_FADING:
        // Without a stage there is no leaving sequence to wait for.
        if (uiNow - timerStart >= FADE_WAIT_MS && (!stage || stage->GetState() == 2))
            EnterStep3();
        break;
    case STATE_EXITING:
        // Without a manager the state stays, and the exit is tried again on the next update.
        if (uiNow - timerStart >= EXIT_WAIT_MS && pkManager) {
            pkManager->EndTaskByType(NETWORK_TYPE);
            pkManager->EndTaskByType(USER_INFO_TYPE);
            pkManager->SendMessage(new RvTaskMessage(CHARASELECT_CLOSE_PROGRAM));
            state = STATE_IDLE;
        }
        break;
    default:
        break;
    }
    // Runs beside the state machine, whatever the state. The refresh is marked silent so that
    // OnWorldList updates the records without starting a new character request.
    if (refreshStart != NO_TIMER && uiNow - refreshStart >= REFRESH_INTERVAL_MS) {
        refreshStart = uiNow;
        silentRefresh = true;
        Post(new RvTaskMessage(CHARASELECT_WORLD_LIST));
    }
    if (startPending) {
        bool bFound = false;
        const bool bLoaded = TablesLoaded(bFound);
        if (!bFound)
            return false;
        if (bLoaded) {
            // Cleared before the start is carried out, so that it happens once for one button
            // press.
            startPending = false;
            ShowMessage(0);
            EnterStep0();
        }
    }
    return true;
}

bool RvInterfaceCharaSelect::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const uint32_t uiCode = pkMessage->GetCode();
    const int32_t iParam1 = pkMessage->GetParam1();
    // Messages addressed to this task use small codes that have other meanings elsewhere, so they
    // are handled apart and never reach the switch for the network answers.
    if (pkMessage->GetTargetType() == TYPE_ID) {
        switch (uiCode) {
        case CHARASELECT_WINDOW_EVENT:
            OnWindowEvent(iParam1, pkMessage->GetParam2());
            break;
        case CHARASELECT_CHANNEL_CHOSEN: {
            // A position among the selectable channels, not a channel id. It isn't checked here;
            // EnterStep0 falls back to a default when it matches nothing.
            selectedChannel = iParam1;
            char acLine[64];
            snprintf(acLine, sizeof(acLine), "チャンネル選択=%d\n", iParam1);
            OutputDebugStringA(acLine);
            break;
        }
        case CHARASELECT_BACK_FROM_CREATION:
            BackFromCreation();
            break;
        default:
            break;
        }
        return true;
    }
    switch (uiCode) {
    case CHARASELECT_SERVER_ADDRESS:
        OnServerAddress(*pkMessage);
        break;
    case CHARASELECT_CHARACTERS:
        OnCharacterList(*pkMessage);
        break;
    case CHARASELECT_WORLDS:
        OnWorldList(*pkMessage);
        break;
    case CHARASELECT_DELETE_ANSWER:
        state = STATE_IDLE;
        if (iParam1 < 0) {
            ShowError(iParam1);
            if (iParam1 != -24 && iParam1 != -25)
                SetWindowState(WINDOW_NORMAL);
        } else {
            ShowMessage(0);
            Post(new RvTaskMessage(CHARASELECT_CHARACTER_LIST));
            // Makes BuildList refresh the rows without moving the selection back to the first
            // character.
            keepSelection = true;
        }
        break;
    case CHARASELECT_TICKET_OFFERED:
        OnTicketOffer(*pkMessage);
        break;
    case CHARASELECT_TICKET_BOUGHT:
        // Posted after a refused purchase too, except for the two results that leave nothing but
        // the exit.
        if (iParam1 != -24 && iParam1 != -25)
            Post(new RvTaskMessage(CHARASELECT_TICKET_OFFER, 0));
        state = STATE_IDLE;
        if (iParam1 < 0) {
            ShowError(iParam1);
        } else {
            SetWindowState(WINDOW_NORMAL);
            ShowMessage(CHARASELECT_TEXT_TICKET_BOUGHT);
            // Keeps the purchase text on screen when the requested character list arrives.
            keepMessage = true;
            timerStart = refreshStart = timeGetTime();
            state = STATE_WAITING;
            Post(new RvTaskMessage(CHARASELECT_CHARACTER_LIST));
        }
        break;
    case CHARASELECT_SERVER_CONNECTED:
        // Ends the wait begun in OnServerAddress, so that its timeout can't fire during the
        // leaving sequence.
        state = STATE_IDLE;
        if (iParam1 < 0) {
            ShowError(iParam1);
            if (iParam1 != -24 && iParam1 != -25)
                SetWindowState(WINDOW_NORMAL);
        } else {
            EnterStep2();
        }
        break;
    default:
        break;
    }
    return true;
}
