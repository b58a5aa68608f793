// The records the game tasks read after the packet handlers. The input is a small head and a
// run of server records: the head names the unit the loot, pick-item and devil-gift windows
// open for (int32; the bazaar takes it as its stall), the pick point (int8), the time limit's id
// (uint8) and its start (float); each record then begins with its length as the transport
// delivers it (cut to what is left of the input, the last one taking the rest). The records go
// through the game session's handlers and the lobby session's, the information tasks (game
// system, unit, player and field information, the unit update task) store what they posted;
// then the dungeon timer, the time limit, the loot, pick-item and devil-gift tasks, and the
// tasks that read posted records of the lobby and the social and trade windows (the character
// select, the bazaar, the clan and its information, the friends, the party board's search and
// the negotiation) open on the kit's headless host, run on what was stored, and the records are
// delivered once more, to both sessions, while they run. Every outcome must be clean: no crash,
// no undefined conversion of a wire value, no message left behind, every task released.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into the folder
// given as its argument): runs of records written by the packet writer.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUnitInfoUpdateTask.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/RvLobbyNetwork.h"
#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvPacketHeader.h"
#include "client/tasks/RvClanInfoTask.h"
#include "client/tasks/RvDungeonTimerTask.h"
#include "client/tasks/RvInterfaceBazaarTask.h"
#include "client/tasks/RvInterfaceCharaSelect.h"
#include "client/tasks/RvInterfaceClanTask.h"
#include "client/tasks/RvInterfaceDevilGiftTask.h"
#include "client/tasks/RvInterfaceFriendTask.h"
#include "client/tasks/RvInterfaceLootTask.h"
#include "client/tasks/RvInterfaceNegotiateTask.h"
#include "client/tasks/RvInterfacePartySearchTask.h"
#include "client/tasks/RvInterfacePickItemTask.h"
#include "client/tasks/RvInterfaceTimeLimitTask.h"
#include "fuzz/FuzzSupport.h"
#include "platform/testing/gfc.h"

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t HEAD_BYTES = 10;

struct TaskRecordsHead
{
    int32_t iUnitId = 0;
    int8_t cPick = 0;
    uint8_t ucLimitId = 0;
    float fLimitStart = 0.0f;
};

struct TaskRecordsHost
{
    TaskRecordsHost()
    {
        std::error_code ec;
        const std::filesystem::path kFolder = FuzzScratchPath(".ui");
        std::filesystem::create_directories(kFolder / "Interface", ec);
        SetEnvironmentVariableA("ZEV_TALVERI_TEST_DATA_PATH", kFolder.string().c_str());
        pkHost = std::make_unique<plat::testing::GfcTestHost>();
        RvUI_WindowClassList::RegisterAll();
        RvUI_InterfaceManager::Initialize(&pkHost->Application(), &pkHost->Display(), &pkHost->WindowManager(),
                                          false);
        RvTaskManager* pkManager = RvTaskManager::GetInstance();
        pkManager->SetActive(true);
        // Client mode without a connection: the transport is not started here.
        kGame.Connect("", 0);
        kLobby.Connect("", 0);
        // The data tables stay with the process (their load is the slow part of a start).
        pkManager->RegisterTask(new RvGameInfoTask, RvGameInfoTask::TASK_NAME, 2, 0.0f, true, true);
        Frame(0.016f);
    }
    static void Frame(float fStep)
    {
        RvTaskManager* pkManager = RvTaskManager::GetInstance();
        pkManager->Tick(pkManager->GetTime() + fStep);
        KvUI_GFCManager::ClearEventQueue();
    }
    std::unique_ptr<plat::testing::GfcTestHost> pkHost;
    RvGameNetwork kGame;
    RvLobbyNetwork kLobby;
};

// The information tasks the game tasks read, fresh for each input.
const int32_t INFO_TYPES[] = {RvGameSystem::TYPE_ID, RvUnitInfo::TYPE_ID, RvPlayerInfo::TYPE_ID,
                              RvFieldInfoTask::TYPE_ID, UnitInfoUpdateTask::TYPE_ID};
const int32_t GAME_TYPES[] = {RvDungeonTimerTask::TYPE_ID,      RvInterfaceTimeLimitTask::TYPE_ID,
                              RvInterfaceLootTask::TYPE_ID,     RvInterfacePickItemTask::TYPE_ID,
                              RvInterfaceDevilGiftTask::TYPE_ID, RvInterfaceCharaSelect::TYPE_ID,
                              RvInterfaceBazaarTask::TYPE_ID,   RvInterfaceClanTask::TYPE_ID,
                              RvClanInfoTask::TYPE_ID,          RvInterfaceFriendTask::TYPE_ID,
                              RvInterfacePartySearchTask::TYPE_ID, RvInterfaceNegotiateTask::TYPE_ID};

void StartInformation()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    pkManager->RegisterTask(new RvGameSystem, RvGameSystem::TASK_NAME, 1, 0.0f, true, true);
    pkManager->RegisterTask(new RvFieldInfoTask, RvFieldInfoTask::REGISTERED_NAME, RvFieldInfoTask::RUN_ORDER, 0.0f,
                            true, false);
    pkManager->RegisterTask(new RvUnitInfo, RvUnitInfo::TASK_NAME, RvUnitInfo::RUN_ORDER, 0.0f, true, false);
    pkManager->RegisterTask(new RvPlayerInfo, RvPlayerInfo::TASK_NAME, RvPlayerInfo::RUN_ORDER, 0.0f, true, true);
    pkManager->RegisterTask(new UnitInfoUpdateTask, UnitInfoUpdateTask::TASK_NAME, UnitInfoUpdateTask::RUN_ORDER,
                            0.0f, true, true);
}

void StartGameTasks(const TaskRecordsHead& kHead)
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    // The requests as the field sends them: the unit in the second parameter, the pick point first.
    RvTaskMessage kRequest(846, 0, kHead.iUnitId);
    RvProcRequestMessage kPick(0, kHead.iUnitId, kHead.cPick, 0, 0);
    pkManager->RegisterTask(new RvDungeonTimerTask, RvDungeonTimerTask::TASK_NAME, 108, 0.0f, true, true);
    pkManager->RegisterTask(new RvInterfaceTimeLimitTask(kHead.ucLimitId, kHead.fLimitStart, 1, 0),
                            RvInterfaceTimeLimitTask::TASK_NAME, 115, 0.0f, true, true);
    pkManager->RegisterTask(new RvInterfaceLootTask(&kRequest), RvInterfaceLootTask::TASK_NAME, 100, 0.0f, true, true);
    pkManager->RegisterTask(new RvInterfacePickItemTask(&kPick), RvInterfacePickItemTask::TASK_NAME, 100, 0.0f, true,
                            true);
    pkManager->RegisterTask(new RvInterfaceDevilGiftTask(&kRequest), RvInterfaceDevilGiftTask::TASK_NAME, 100, 0.0f,
                            true, true);
    // The windows fed by posted records, as the game process manager starts them.
    pkManager->RegisterTask(new RvInterfaceCharaSelect, "CharaSelect", 100, 0.0f, true, true);
    pkManager->RegisterTask(new RvInterfaceBazaarTask(&kRequest), "RvInterfaceBazaar", 97, 0.0f, true, true);
    pkManager->RegisterTask(new RvInterfaceClanTask, "InterfaceClan", 100, 0.0f, true, true);
    pkManager->RegisterTask(new RvClanInfoTask, "ClanInfo", 100, 0.0f, true, true);
    pkManager->RegisterTask(new RvInterfaceFriendTask, "InterfaceFriend", 100, 0.0f, true, true);
    pkManager->RegisterTask(new RvInterfacePartySearchTask, "InterfacePartySearch", 100, 0.0f, true, true);
    pkManager->RegisterTask(new RvInterfaceNegotiateTask, RvInterfaceNegotiateTask::TASK_NAME, 100, 0.0f, true, true);
}

void EndTypes(const int32_t* piTypes, size_t stCount)
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    for (size_t i = 0; i < stCount; ++i)
        while (pkManager->EndTaskByType(piTypes[i])) {
        }
}

void Deliver(TaskRecordsHost& kHost, const std::vector<std::vector<uint8_t>>& kRecords)
{
    for (const std::vector<uint8_t>& kRecord : kRecords) {
        if (kHost.kGame.OnReceive(0, kRecord.data(), static_cast<int>(kRecord.size())) != 0)
            __builtin_trap();
        kHost.kLobby.OnReceive(0, kRecord.data(), static_cast<int>(kRecord.size()));
    }
    // The level-up messages are posted 1.2 s late; the timers refresh every 0.1 or 0.2 s.
    for (int i = 0; i < 4; ++i)
        TaskRecordsHost::Frame(0.25f);
    TaskRecordsHost::Frame(2.0f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize < HEAD_BYTES + 2 || stSize > 16 * static_cast<size_t>(KvPacketHeader::MAX_PACKET_SIZE))
        return 0;
    static TaskRecordsHost* s_pkHost = new TaskRecordsHost;
    TaskRecordsHead kHead;
    std::memcpy(&kHead.iUnitId, pucData, 4);
    kHead.cPick = static_cast<int8_t>(pucData[4]);
    kHead.ucLimitId = pucData[5];
    std::memcpy(&kHead.fLimitStart, pucData + 6, 4);
    // Each record a copy of exactly its length, so that a read past it shows.
    std::vector<std::vector<uint8_t>> kRecords;
    for (size_t stAt = HEAD_BYTES; stAt + 2 <= stSize && kRecords.size() < 16;) {
        size_t stLength = pucData[stAt] | (static_cast<size_t>(pucData[stAt + 1]) << 8);
        if (stLength < 2 || stLength > stSize - stAt || kRecords.size() == 15)
            stLength = stSize - stAt;
        if (stLength > static_cast<size_t>(KvPacketHeader::MAX_PACKET_SIZE))
            stLength = KvPacketHeader::MAX_PACKET_SIZE;
        std::vector<uint8_t> kRecord(pucData + stAt, pucData + stAt + stLength);
        kRecord[0] = static_cast<uint8_t>(stLength);
        kRecord[1] = static_cast<uint8_t>(stLength >> 8);
        kRecords.push_back(std::move(kRecord));
        stAt += stLength;
    }

    const int iMessages = RvTaskMessage::GetLiveCount();
    StartInformation();
    Deliver(*s_pkHost, kRecords);
    StartGameTasks(kHead);
    Deliver(*s_pkHost, kRecords);
    EndTypes(GAME_TYPES, sizeof(GAME_TYPES) / sizeof(GAME_TYPES[0]));
    TaskRecordsHost::Frame(0.016f);
    EndTypes(INFO_TYPES, sizeof(INFO_TYPES) / sizeof(INFO_TYPES[0]));
    // Messages posted late (the game system's clock request after 600 s) come due and are deleted.
    TaskRecordsHost::Frame(0.016f);
    TaskRecordsHost::Frame(RvGameSystem::TIME_OF_DAY_INTERVAL + 1.0f);
    TaskRecordsHost::Frame(0.016f);
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    for (int32_t iType : GAME_TYPES)
        if (pkManager->FindTask(iType))
            __builtin_trap(); // a task that does not end
    if (pkManager->GetQueuedMessageCount() != 0 || RvTaskMessage::GetLiveCount() != iMessages)
        __builtin_trap();
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
namespace {

std::string Record(const KvPacker& kPacker)
{
    return std::string(reinterpret_cast<const char*>(kPacker.GetBuffer()), kPacker.GetSize());
}

std::string Head(int32_t iUnitId, int8_t cPick, uint8_t ucLimitId, float fStart)
{
    std::string kOut(HEAD_BYTES, '\0');
    std::memcpy(&kOut[0], &iUnitId, 4);
    kOut[4] = static_cast<char>(cPick);
    kOut[5] = static_cast<char>(ucLimitId);
    std::memcpy(&kOut[6], &fStart, 4);
    return kOut;
}

// A timed dungeon's start (423): run id, start time, phase, four values, flag.
std::string RunStart(int8_t cRun, float fStart)
{
    KvPacker kPacker;
    kPacker.Init(423, "");
    kPacker.AddChar(cRun);
    kPacker.AddFloat(fStart);
    kPacker.AddInt(1);
    for (int i = 0; i < 4; ++i)
        kPacker.AddInt(i);
    kPacker.AddChar(1);
    return Record(kPacker);
}

// Its end (424): run id, start and end time, result.
std::string RunEnd(int8_t cRun, float fStart, float fEnd, int8_t cResult)
{
    KvPacker kPacker;
    kPacker.Init(424, "");
    kPacker.AddChar(cRun);
    kPacker.AddFloat(fStart);
    kPacker.AddFloat(fEnd);
    kPacker.AddChar(cResult);
    return Record(kPacker);
}

// A chest's contents for the one who opened it (141): opener, chest, time value, eight slots of item id and count.
std::string ChestContents(int32_t iOpener, int32_t iChest, float fValue)
{
    KvPacker kPacker;
    kPacker.Init(141, "");
    kPacker.AddInt(iOpener);
    kPacker.AddInt(iChest);
    kPacker.AddFloat(fValue);
    for (int i = 0; i < 8; ++i) {
        kPacker.AddUInt(i < 2 ? 1201u + static_cast<uint32_t>(i) : 0xFFFFFFFFu);
        kPacker.AddUShort(static_cast<uint16_t>(i + 1));
    }
    return Record(kPacker);
}

// A pick point in the field (490): unit, zone, place and facing, model and values, one entry.
std::string PickPoint(int32_t iUnit, int8_t cKey)
{
    KvPacker kPacker;
    kPacker.Init(490, "");
    kPacker.AddInt(iUnit);
    kPacker.AddUInt(1);
    kPacker.AddUInt(10);
    kPacker.AddFloat(1.0f);
    kPacker.AddFloat(2.0f);
    kPacker.AddFloat(0.5f);
    kPacker.AddChar(3);
    kPacker.AddUChar(0);
    kPacker.AddUChar(0);
    kPacker.AddUShort(7);
    kPacker.AddChar(1);
    kPacker.AddChar(cKey);
    kPacker.AddInt(1);
    kPacker.AddFloat(1.0f);
    kPacker.AddFloat(2.0f);
    kPacker.AddFloat(0.0f);
    return Record(kPacker);
}

// A time limit's state (504) and the answer whether it is over (506).
std::string LimitState(int8_t cLimit, int8_t cState)
{
    KvPacker kPacker;
    kPacker.Init(504, "");
    kPacker.AddChar(cLimit);
    kPacker.AddChar(cState);
    kPacker.AddChar(1);
    return Record(kPacker);
}

std::string LimitAnswer(float fLimit)
{
    KvPacker kPacker;
    kPacker.Init(506, "");
    kPacker.AddChar(1);
    kPacker.AddFloat(fLimit);
    return Record(kPacker);
}

// A bazaar's contents (280): the result, and when it is 0 the title and no entries.
std::string BazaarContents(int32_t iResult)
{
    KvPacker kPacker;
    kPacker.Init(280, "");
    kPacker.AddInt(iResult);
    if (iResult == 0) {
        kPacker.AddString("stall");
        kPacker.AddInt(0);
    }
    return Record(kPacker);
}

// The lobby's character list (10) without characters, and its world list (12) without worlds.
std::string LobbyCharacters()
{
    KvPacker kPacker;
    kPacker.Init(10, "");
    kPacker.AddInt(0);
    kPacker.AddChar(1);
    kPacker.AddChar(0);
    return Record(kPacker);
}

std::string LobbyWorlds()
{
    KvPacker kPacker;
    kPacker.Init(12, "");
    kPacker.AddChar(0);
    return Record(kPacker);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    const float fHuge = std::numeric_limits<float>::max();
    const float fNan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<const char*, std::string> akSeeds[] = {
        {"run-start-end", Head(5001, 0, 1, 10.0f) + RunStart(2, 10.0f) + RunEnd(2, 10.0f, 95.5f, 0)},
        {"run-start-far", Head(5001, 0, 1, 10.0f) + RunStart(2, -fHuge)},
        {"run-end-huge", Head(5001, 0, 1, 10.0f) + RunEnd(2, -fHuge, fHuge, 0)},
        {"run-end-nan", Head(5001, 0, 1, fNan) + RunStart(2, fNan) + RunEnd(2, 0.0f, fNan, 0)},
        {"run-ended", Head(5001, 1, 2, 0.0f) + RunEnd(2, 0.0f, 1.0f, 1)},
        {"chest", Head(5001, 0, 1, 0.0f) + ChestContents(1001, 5001, 30.0f)},
        {"chest-far-limit", Head(5001, 0, 1, 0.0f) + ChestContents(1001, 5001, fHuge)},
        {"pick-point", Head(6001, 4, 1, 0.0f) + PickPoint(6001, 4)},
        {"limit", Head(5001, 0, 3, 5.0f) + LimitState(3, 1) + LimitAnswer(60.0f)},
        {"limit-huge", Head(5001, 0, 3, -fHuge) + LimitState(3, 2) + LimitAnswer(fHuge)},
        {"bazaar-empty-stall", Head(12, 0, 1, 0.0f) + BazaarContents(0)},
        {"bazaar-refused", Head(12, 0, 1, 0.0f) + BazaarContents(-1)},
        {"lobby-no-characters", Head(12, 0, 1, 0.0f) + LobbyCharacters()},
        {"lobby-no-worlds", Head(12, 0, 1, 0.0f) + LobbyWorlds()},
    };
    for (const auto& kSeed : akSeeds)
        if (!FuzzWriteScratch(std::string(argv[1]) + "/" + kSeed.first, kSeed.second.data(), kSeed.second.size()))
            return 1;
    return 0;
}
#endif
