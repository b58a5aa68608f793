/*
 * Turns two kinds of request into announcement text: a skill the player uses and a talk report
 * about a unit. RecvMsg sorts the messages, the two talk methods look up a line in the table by
 * the speaker's m_devilByteA, and ShowAnnounce puts it into the window and starts it. Initialize
 * has to fill the table first, and EnsureWindows has to have made the windows, since a request for
 * a missing window is dropped, not queued. The table reads from decrypted file copies that the
 * task owns, so both are kept and released together.
 */
#include "client/tasks/RvInterfaceNegotiateTask.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Announce.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/TestDataPath.h"
#include "client/data/FileCipherSettings.h"
#include "client/data/RvCBattleTalkTable.h"
#include "client/data/RvEncryptedDataFile.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvUnitData.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiMemory.h"

#include <cstring>

RV_INTERFACE_TASK(RvInterfaceNegotiateTask);

namespace {

// Skills whose talk falls back to that of the plain negotiation skill when they have none of their own.
bool NegotiateHasFallback(int32_t iSkillId)
{
    // For these four, ShowPlayerTalk makes a second lookup with FALLBACK_SKILL (5602). Any other
    // skill without a line gets an empty text.
    return iSkillId == 10043 || iSkillId == 10047 || iSkillId == 10048 || iSkillId == 10049;
}

} // namespace

RvInterfaceNegotiateTask::RvInterfaceNegotiateTask()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvInterfaceNegotiateTask::~RvInterfaceNegotiateTask()
{
    // The announcement windows it made last as long as the game scene that runs it, not into the next scene.
    for (int32_t iWindowId : {DIRECTOR_WINDOW, PLAYER_WINDOW, UNIT_WINDOW})
        if (RvUI_InterfaceManager::GetWindow(iWindowId))
            RvUI_InterfaceManager::CloseWindow(iWindowId, nullptr);
    // The table goes before the file copies because SetSourceBuffers gave it pointers into them.
    delete table;
    table = nullptr;
    FreeFileCopies();
}

void RvInterfaceNegotiateTask::FreeFileCopies()
{
    for (unsigned char* pucCopy : fileCopies)
        NiFreeBytes(pucCopy);
    // Emptying the list keeps a later call from freeing the same copies again; both Initialize and
    // the destructor come through here.
    fileCopies.clear();
}

// Reads and decrypts one file through the caller's work buffer and records the resulting copy in
// fileCopies. The task owns that copy, so the caller must not free it; the work buffer stays the
// caller's.
unsigned char* RvInterfaceNegotiateTask::LoadShieldFile(unsigned char* pucWork, uint32_t uiWorkSize,
                                                        const FileCipherContext& kCipher, const char* pcName,
                                                        uint32_t* puiSize)
{
    const std::string kRelative = std::string("BinaryData/Shield/") + pcName;
    unsigned char* pucCopy =
        RvReadEncryptedDataFile(MakeTestDataPath(kRelative.c_str()), pucWork, uiWorkSize, &kCipher.kDecrypt, puiSize);
    // A failed read gives null, which is returned but not recorded.
    if (pucCopy)
        fileCopies.push_back(pucCopy);
    return pucCopy;
}

bool RvInterfaceNegotiateTask::Initialize()
{
    SetStep(1);
    NiLogMessage(LOG_CHANNEL, "RvInterfaceNegotiateTask::Initialize(1)\n");
    FreeFileCopies();
    // The two work buffers (0x6400000 bytes, or 100 MiB, for the table and 0x100000, or 1 MiB, for
    // its format text) serve only the reading and are freed before the parse.
    unsigned char* pucData = static_cast<unsigned char*>(NiAllocBytes(DATA_BUFFER_SIZE));
    if (!pucData)
        return false;
    NiLogMessage(LOG_CHANNEL, "RvInterfaceNegotiateTask::Initialize(2)\n");
    unsigned char* pucSchema = static_cast<unsigned char*>(NiAllocBytes(SCHEMA_BUFFER_SIZE));
    if (!pucSchema) {
        // The first buffer has no other owner yet, so this early return has to release it.
        NiFreeBytes(pucData);
        return false;
    }
    NiLogMessage(LOG_CHANNEL, "RvInterfaceNegotiateTask::Initialize(3)\n");
    FileCipherContext kCipher;
    // The key must be in the context before SetupFileCipher prepares it for decryption.
    FileCipherSettings::CopyKey(kCipher.aucKey);
    SetupFileCipher(&kCipher);
    NiLogMessage(LOG_CHANNEL, "RvInterfaceNegotiateTask::Initialize(4)\n");
    delete table;
    table = new RvCBattleTalkTable();
    uint32_t uiDataSize = 0;
    uint32_t uiSchemaSize = 0;
    const unsigned char* pucTable = LoadShieldFile(pucData, DATA_BUFFER_SIZE, kCipher, TABLE_FILE, &uiDataSize);
    const unsigned char* pucText = LoadShieldFile(pucSchema, SCHEMA_BUFFER_SIZE, kCipher, SCHEMA_FILE, &uiSchemaSize);
    // The table gets its sources only as a pair, because the format text is needed to make sense
    // of the binary data.
    if (pucTable && pucText)
        table->SetSourceBuffers(pucTable, static_cast<int32_t>(uiDataSize), reinterpret_cast<const char*>(pucText),
                                static_cast<int32_t>(uiSchemaSize));
    // Both loads decrypt with this context, so it can be cleared only after the second one.
    std::memset(&kCipher, 0, sizeof(kCipher));
    NiLogMessage(LOG_CHANNEL, "RvInterfaceNegotiateTask::Initialize(5)\n");
    NiFreeBytes(pucData);
    NiFreeBytes(pucSchema);
    NiLogMessage(LOG_CHANNEL, "RvInterfaceNegotiateTask::Initialize(6)\n");
    // Without both sources the parse fails and every lookup finds nothing.
    const int iResult = table->ReadTableBinary();
    NiLogMessage(LOG_CHANNEL, "RvInterfaceNegotiateTask::Initialize(7) Return[%d]\n", iResult);
    SetStep(100);
    // A failed parse is logged but does not fail the task: it keeps running, and talk requests
    // then show an empty text.
    return true;
}

// Gives true for every message, including null and codes it does not handle; whether a talk was
// really shown is not reported back.
bool RvInterfaceNegotiateTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case MSG_PLAYER_SKILL:
        ShowPlayerTalk(pkMessage->GetParam1());
        break;
    case MSG_UNIT_TALK:
        // A message with code 118 but of another class carries no unit values and is ignored.
        if (const RvTaskMessage118* pkTalk = dynamic_cast<const RvTaskMessage118*>(pkMessage))
            ShowUnitTalk(pkTalk->Get<0>(), pkTalk->Get<1>(), pkTalk->Get<2>());
        break;
    case MSG_INTERFACE_STARTED:
        EnsureWindows();
        break;
    default:
        break;
    }
    return true;
}

// Needs the player window, the player's status and the player's data; if one is missing it gives
// false and leaves the last line as it was.
bool RvInterfaceNegotiateTask::ShowPlayerTalk(int32_t iSkillId)
{
    const RvPlayerInfoAccess* pkPlayer =
        FindPlayerInfoAccess(GetManager() ? GetManager() : RvTaskManager::GetInstance());
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (!RvUI_InterfaceManager::GetWindow(PLAYER_WINDOW) || !pkStatus || !pkPlayer->GetPlayerData())
        return false;
    const int32_t iKind = pkStatus->m_devilByteA;
    // For skill 10043 the lookups run (kind, 10043), then (kind, 5602), then the empty text. The
    // empty text still goes to the window and starts it, so the result can be true without a line
    // being found.
    const char* pcLine = table ? table->FindLine(iKind, iSkillId) : nullptr;
    if (!pcLine && table && NegotiateHasFallback(iSkillId))
        pcLine = table->FindLine(iKind, FALLBACK_SKILL);
    return ShowAnnounce(PLAYER_WINDOW, pcLine ? pcLine : "");
}

// Works like ShowPlayerTalk but takes the kind from the unit's status and picks by value and
// situation, with no fallback skill. A unit the unit manager has no status for shows nothing.
bool RvInterfaceNegotiateTask::ShowUnitTalk(int32_t iUnitId, int32_t iValue, int32_t iSituation)
{
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    const RvUnitStatus* pkStatus = pkUnits ? pkUnits->GetUnitStatus(iUnitId) : nullptr;
    if (!RvUI_InterfaceManager::GetWindow(UNIT_WINDOW) || !pkStatus)
        return false;
    const char* pcLine = table ? table->FindUnitLine(pkStatus->m_devilByteA, iValue, iSituation) : nullptr;
    return ShowAnnounce(UNIT_WINDOW, pcLine ? pcLine : "");
}

bool RvInterfaceNegotiateTask::ShowAnnounce(int32_t iWindowId, const std::string& kText)
{
    RvUI_Window_Announce* pkWindow =
        KvUI_Cast<RvUI_Window_Announce>(KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(iWindowId)));
    if (!pkWindow)
        return false;
    // Recorded only once the window is found, so GetLastLine and GetLastWindow tell what was
    // really handed over. This keeps the whole UTF-8 text, while the window gets one bounded to
    // ANNOUNCE_TEXT_UNITS.
    lastLine = kText;
    lastWindow = iWindowId;
    pkWindow->SetText(KvUI_Utf8ToBoundedText(kText.c_str(), ANNOUNCE_TEXT_UNITS).GetBuffer());
    // The text has to be set before the start, or the announcement would begin with the previous
    // line.
    pkWindow->Start();
    return true;
}

// Creates only the windows that are missing, so a repeated start message does not make a second
// set.
void RvInterfaceNegotiateTask::EnsureWindows()
{
    for (int32_t iWindowId : {DIRECTOR_WINDOW, PLAYER_WINDOW, UNIT_WINDOW})
        if (!RvUI_InterfaceManager::GetWindow(iWindowId))
            RvUI_InterfaceManager::CreateWindow(iWindowId, nullptr, nullptr, true);
}
