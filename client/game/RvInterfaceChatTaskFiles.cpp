// The chat task's files: the chat options, the daily chat log and the whisper names.

#include "client/game/RvInterfaceChatTask.h"

#include "client/game/RvChatFiles.h"

#include "client/app/RvTaskTypes.h"
#include "client/app/RvUserInfoTask.h"
#include "client/app/TestDataPath.h"
#include "client/data/RvClientMessageTable.h"
#include "client/game/RvChatWindows.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvInterfaceChatSupport.h"
#include "engine/system/NiLog.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t MSG_LOG_OPENING = 25034;
constexpr int32_t MSG_LOG_CLOSING = 25035;
// The limit handed to FormatDataText for the opening and closing lines; lines written by WriteLine
// do not pass through it.
constexpr size_t LOG_LINE_BYTES = 1535;

// Writes the bytes beside the file and puts them in its place only when every write worked, so
// that a failed save leaves the previous file.
bool ReplaceFileContents(const std::string& kPath, const std::string& kBytes)
{
    const std::string kTemporary = kPath + ".tmp";
    FILE* pkFile = fopen(kTemporary.c_str(), "wb");
    if (!pkFile)
        return false;
    // Empty contents skip fwrite and count as written, so they produce an empty file.
    bool bWritten = kBytes.empty() || fwrite(kBytes.data(), 1, kBytes.size(), pkFile) == kBytes.size();
    // fclose stands first in the condition so that it also runs after a failed write. Buffered
    // bytes may reach the disk only here, so its result counts as part of the write.
    bWritten = fclose(pkFile) == 0 && bWritten;
    if (!bWritten) {
        DeleteFileA(kTemporary.c_str());
        return false;
    }
    // MoveFileA does not overwrite an existing target, so the current file has to step aside
    // before the new one can take its name. A leftover .old would block that move in the same way
    // and is deleted first. On a first save there is no current file, bHadPrevious stays false and
    // nothing needs putting back.
    const std::string kPrevious = kPath + ".old";
    DeleteFileA(kPrevious.c_str());
    const bool bHadPrevious = MoveFileA(kPath.c_str(), kPrevious.c_str()) != FALSE;
    if (!MoveFileA(kTemporary.c_str(), kPath.c_str())) {
        if (bHadPrevious)
            MoveFileA(kPrevious.c_str(), kPath.c_str());
        DeleteFileA(kTemporary.c_str());
        return false;
    }
    if (bHadPrevious)
        DeleteFileA(kPrevious.c_str());
    return true;
}

// "(yyyy/mm/dd hh:mm:ss)" of the local time.
std::string TimeStamp()
{
    SYSTEMTIME kTime;
    GetLocalTime(&kTime);
    char acStamp[64];
    snprintf(acStamp, sizeof(acStamp), "(%d/%02d/%02d %02d:%02d:%02d)", kTime.wYear, kTime.wMonth, kTime.wDay,
             kTime.wHour, kTime.wMinute, kTime.wSecond);
    return acStamp;
}

void WriteStampLine(int32_t iMessageId)
{
    // The finished line goes through "%s", so a percent sign in the message text is not read as a
    // format.
    const std::string kLine = RvCoomon::FormatDataText(GetMessage(iMessageId), {TimeStamp()}, LOG_LINE_BYTES);
    NiLogMessage(RvChatLog::CHANNEL, "%s", kLine.c_str());
}

// The log label's message id of a chat kind, 0 for kinds that are not logged.
int32_t LogLabelOfKind(int32_t iKind)
{
    // Kinds 1, 2 and 6 have no label, and WriteLine leaves them out of the log because of the 0.
    switch (iKind) {
    case 4:
        return 10450;
    case 3:
        return 10451;
    case 0:
        return 10452;
    case 7:
        return 10453;
    case 5:
        return 10454;
    default:
        return 0;
    }
}

std::string FieldText(const uint8_t* pucField)
{
    // The scan stops at NAME_FIELD, so it stays inside the field even without a terminating zero.
    // Such a field yields its first NAME_FIELD - 1 bytes, the same length AppendField can write.
    size_t stLength = 0;
    while (stLength < RvInterfaceChatTask::NAME_FIELD && pucField[stLength] != 0)
        ++stLength;
    if (stLength == RvInterfaceChatTask::NAME_FIELD)
        stLength = RvInterfaceChatTask::NAME_FIELD - 1;
    return std::string(reinterpret_cast<const char*>(pucField), stLength);
}

void AppendField(std::string& kOut, const std::string& kName)
{
    // The cut leaves room for at least one zero, and the padding makes each field exactly
    // NAME_FIELD bytes. ParseWhisperFile steps through the file by that fixed size.
    std::string kCut = kName;
    RvCoomon::CutUtf8ToBytes(kCut, RvInterfaceChatTask::NAME_FIELD - 1);
    kCut.resize(RvInterfaceChatTask::NAME_FIELD, '\0');
    kOut += kCut;
}

} // namespace

// ---- the chat options

bool RvChatOptions::Save()
{
    // The probe uses the temporary name that ReplaceFileContents writes to, so on success it is
    // simply overwritten and then renamed.
    const std::string kPath = MakeTestDataPath(FILE_NAME);
    // The file must be creatable before the options are taken from the window.
    FILE* pkProbe = fopen((kPath + ".tmp").c_str(), "wb");
    if (!pkProbe)
        return false;
    fclose(pkProbe);
    RvChatOptionWindowOps* pkWindow =
        chat_support::WindowOps<RvChatOptionWindowOps>(RvInterfaceChatTask::OPTION_WINDOW);
    if (!pkWindow) {
        DeleteFileA((kPath + ".tmp").c_str());
        return false;
    }
    // The options in memory change before the write. If the write fails, false is returned but the
    // new choices stay in force until the next Load.
    for (int i = 0; i < COUNT; ++i)
        m_aucOptions[i] = pkWindow->GetCheck(i) ? 1 : 0;
    return ReplaceFileContents(kPath, std::string(reinterpret_cast<const char*>(m_aucOptions), COUNT));
}

int RvChatOptions::ReadBytes(const uint8_t* pucData, size_t stSize, uint8_t aucOptions[COUNT])
{
    // Only the bytes present are copied and the rest of aucOptions keeps its values. With stSize
    // 4, options 0 to 3 change and 4 is returned; null data changes nothing and returns 0.
    const int iRead = pucData ? static_cast<int>(stSize < COUNT ? stSize : COUNT) : 0;
    for (int i = 0; i < iRead; ++i)
        aucOptions[i] = pucData[i];
    return iRead;
}

void RvChatOptions::Load()
{
    // The defaults apply only when the file cannot be opened. A file shorter than COUNT replaces
    // its leading options and leaves the others as they were in memory.
    FILE* pkFile = fopen(MakeTestDataPath(FILE_NAME), "rb");
    if (pkFile) {
        uint8_t aucBytes[COUNT];
        const size_t stRead = fread(aucBytes, 1, sizeof(aucBytes), pkFile);
        fclose(pkFile);
        ReadBytes(aucBytes, stRead, m_aucOptions);
    } else {
        static const uint8_t s_aucDefaults[COUNT] = {0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0};
        memcpy(m_aucOptions, s_aucDefaults, sizeof(m_aucOptions));
    }
    // The check boxes follow the loaded options, so ticks that were changed but not saved are lost
    // here.
    if (RvChatOptionWindowOps* pkWindow =
            chat_support::WindowOps<RvChatOptionWindowOps>(RvInterfaceChatTask::OPTION_WINDOW))
        for (int i = 0; i < COUNT; ++i)
            pkWindow->SetCheck(i, m_aucOptions[i]);
}

void RvInterfaceChatTask::ApplyOptions()
{
    if (RvChatWindowOps* pkChat = ChatWindow()) {
        // Options 0 to 5 map to tab flags 1 to 6, while options 6 and 7 are inverted for flags 8
        // and 9. With the defaults, option 6 is 1 and gives flag 8 the value 0; option 7 is 0 and
        // gives flag 9 the value 1.
        for (int i = 0; i < 6; ++i)
            pkChat->SetTabFlag(i + 1, m_kOptions.Get(i));
        pkChat->SetTabFlag(8, m_kOptions.Get(6) ? 0 : 1);
        pkChat->SetTabFlag(9, m_kOptions.Get(7) ? 0 : 1);
        pkChat->RefreshTabs();
        pkChat->SetExtraControlsShown(m_kOptions.Get(8));
    }
    // The option is compared with the log's real state, so applying unchanged options neither
    // restarts the log nor writes another opening line.
    const bool bOn = m_kOptions.Get(9) != 0;
    if (bOn != m_kLog.IsLogging()) {
        if (bOn)
            m_kLog.Start(false);
        else
            m_kLog.Close();
    }
}

// ---- the chat log

std::string RvChatLog::SafePathComponent(const char* pcName)
{
    if (!pcName)
        return std::string();
    std::string kName = pcName;
    for (char& c : kName) {
        // Without the unsigned cast, UTF-8 bytes from 0x80 up could be negative, compare below
        // 0x20 and turn into underscores.
        const unsigned char uc = static_cast<unsigned char>(c);
        if (uc < 0x20 || uc == 0x7F || strchr("/\\:<>\"|?*", c))
            c = '_';
    }
    // An empty result tells Start to use a numeric id instead. Windows drops trailing dots and
    // spaces from names, so two different names could otherwise share a folder. For example "a/b"
    // becomes "a_b", while ".." is refused.
    if (kName.empty() || kName == "." || kName == ".." || kName.back() == '.' || kName.back() == ' ')
        return std::string();
    return kName;
}

void RvChatLog::Open()
{
    SYSTEMTIME kTime;
    GetLocalTime(&kTime);
    char acName[64];
    // Only the name is made here; Start opens the file. Month and day have two digits, so the
    // names sort by day.
    snprintf(acName, sizeof(acName), "TalveriChatLog%d%02d%02d.txt", kTime.wYear, kTime.wMonth, kTime.wDay);
    m_kFileName = acName;
}

bool RvChatLog::Start(bool bReopen)
{
    // A running log is left as it is and counts as success.
    if (m_bLogging)
        return true;
    // Without bReopen the name from an earlier Open is used again.
    if (bReopen)
        Open();
    // FindTaskOfType may give null, which dynamic_cast passes on, so the one test of pkUser covers
    // a missing task and a wrong type.
    RvUserInfoTask* pkUser = dynamic_cast<RvUserInfoTask*>(chat_support::FindTaskOfType(RV_TASK_TYPE_USER_INFO));
    if (!chat_support::FindTaskOfType(RV_TASK_TYPE_PLAYER_INFO) || !pkUser)
        return false;
    std::string kFolder = MakeTestDataPath(FOLDER);
    // CreateDirectoryA makes one level at a time, so the log, world and character folders are
    // created in that order. It also fails for a folder that already exists, so its result is not
    // tested.
    CreateDirectoryA(kFolder.c_str(), nullptr);
    std::string kWorld = SafePathComponent(pkUser->GetWorldName());
    if (kWorld.empty())
        kWorld = std::to_string(pkUser->GetWorldId());
    kFolder += "/" + kWorld;
    CreateDirectoryA(kFolder.c_str(), nullptr);
    const char* pcName = chat_support::OwnPlayerName();
    if (!pcName)
        return false;
    std::string kCharacter = SafePathComponent(pcName);
    if (kCharacter.empty())
        kCharacter = std::to_string(chat_support::OwnUnitId());
    kFolder += "/" + kCharacter;
    CreateDirectoryA(kFolder.c_str(), nullptr);
    if (m_iSlot != -1)
        NiLogCloseFile(m_iSlot);
    m_iSlot = NiLogOpenFile((kFolder + "/" + m_kFileName).c_str(), 0);
    // The channel must point at the new slot before the opening line is written, or that line
    // would not go to this file.
    NiLogSetChannel(CHANNEL, false, m_iSlot, false);
    WriteStampLine(MSG_LOG_OPENING);
    m_bLogging = true;
    return true;
}

void RvChatLog::Reset()
{
    // Forgets the slot without closing it or writing a closing line; Close does both.
    m_bLogging = false;
    m_iSlot = -1;
}

bool RvChatLog::Close()
{
    if (m_bLogging) {
        // The closing line needs the slot still open, so it comes before NiLogCloseFile.
        WriteStampLine(MSG_LOG_CLOSING);
        NiLogCloseFile(m_iSlot);
        m_bLogging = false;
        m_iSlot = -1;
    }
    return true;
}

void RvChatLog::SetLogging(bool bOn, bool bReopen)
{
    if (bOn == m_bLogging && !(bOn && bReopen))
        return;
    if (bOn)
        Start(bReopen);
    else
        Close();
}

bool RvChatLog::WriteLine(int32_t iKind, const char* pcText)
{
    // True also covers lines that are deliberately not written, because logging is off or the kind
    // has no label. Only null text while logging gives false.
    if (!m_bLogging)
        return true;
    if (!pcText)
        return false;
    if (const int32_t iLabel = LogLabelOfKind(iKind))
        NiLogMessage(CHANNEL, "[%s]%s\n", GetMessage(iLabel), pcText);
    return true;
}

// ---- the whisper names

std::vector<RvInterfaceChatTask::WhisperRecord> RvInterfaceChatTask::ParseWhisperFile(const uint8_t* pucData,
                                                                                      size_t stSize)
{
    std::vector<WhisperRecord> kRecords;
    if (!pucData || stSize < 1)
        return kRecords;
    // Byte 0 is the record count. Each record is a world id byte, a character field, a name count
    // byte and then that many name fields.
    size_t stAt = 1;
    const int iCount = pucData[0];
    for (int i = 0; i < iCount; ++i) {
        // A cut-off record ends the parse, but the complete records before it are kept. stAt never
        // passes stSize, so the subtraction cannot wrap.
        if (stSize - stAt < 1 + NAME_FIELD + 1)
            break;
        WhisperRecord kRecord;
        kRecord.ucWorldId = pucData[stAt];
        kRecord.kCharacter = FieldText(pucData + stAt + 1);
        const int iNames = pucData[stAt + 1 + NAME_FIELD];
        size_t stNext = stAt + 2 + NAME_FIELD;
        // The remaining bytes are counted in whole fields before any name is read, so a name count
        // too large for the data drops the record.
        if ((stSize - stNext) / NAME_FIELD < static_cast<size_t>(iNames))
            break;
        for (int j = 0; j < iNames; ++j, stNext += NAME_FIELD)
            kRecord.kNames.push_back(FieldText(pucData + stNext));
        kRecords.push_back(kRecord);
        stAt = stNext;
    }
    return kRecords;
}

std::string RvInterfaceChatTask::WriteWhisperFile(const std::vector<WhisperRecord>& kRecords)
{
    const size_t stCount = kRecords.size() < MAX_RECORDS ? kRecords.size() : MAX_RECORDS;
    std::string kOut(1, static_cast<char>(stCount));
    for (size_t i = 0; i < stCount; ++i) {
        const WhisperRecord& kRecord = kRecords[i];
        kOut += static_cast<char>(kRecord.ucWorldId);
        AppendField(kOut, kRecord.kCharacter);
        // The name count is one byte, so names after the 255th are left out.
        const size_t stNames = kRecord.kNames.size() < 255 ? kRecord.kNames.size() : 255;
        kOut += static_cast<char>(stNames);
        for (size_t j = 0; j < stNames; ++j)
            AppendField(kOut, kRecord.kNames[j]);
    }
    return kOut;
}

bool RvInterfaceChatTask::LoadWhisperNames()
{
    RvUserInfoTask* pkUser = dynamic_cast<RvUserInfoTask*>(chat_support::FindTaskOfType(RV_TASK_TYPE_USER_INFO));
    const char* pcName = chat_support::OwnPlayerName();
    if (!pkUser || !pcName)
        return false;
    // The character name is set before the file is opened. A missing file returns false but still
    // lets SaveWhisperNames work, since that refuses only an empty name.
    m_kOtherLists.clear();
    m_ucWorldId = pkUser->GetWorldId();
    m_kCharacterName = pcName;
    // The names in the file were cut to the same length, so a long name would not match its own
    // record without this cut.
    RvCoomon::CutUtf8ToBytes(m_kCharacterName, NAME_FIELD - 1);
    FILE* pkFile = fopen(MakeTestDataPath(WHISPER_FILE), "rb");
    if (!pkFile)
        return false;
    // At most 255 records of 255 names each.
    std::vector<uint8_t> kBytes;
    uint8_t aucChunk[4096];
    // The limit is one count byte plus, for each of 255 records, two single bytes and 256 fields:
    // the character and 255 names. Reading stops once it is passed, so an oversized file cannot
    // grow the buffer without end.
    for (size_t stRead; (stRead = fread(aucChunk, 1, sizeof(aucChunk), pkFile)) > 0;) {
        kBytes.insert(kBytes.end(), aucChunk, aucChunk + stRead);
        if (kBytes.size() > 1 + 255 * (2 + NAME_FIELD * 256))
            break;
    }
    fclose(pkFile);
    for (const WhisperRecord& kRecord : ParseWhisperFile(kBytes.data(), kBytes.size())) {
        if (kRecord.ucWorldId == m_ucWorldId && kRecord.kCharacter == m_kCharacterName) {
            // The names are handed over last to first, so the first name in the file is the last
            // one added.
            for (auto it = kRecord.kNames.rbegin(); it != kRecord.kNames.rend(); ++it)
                AddWhisperName(it->c_str());
        } else {
            // Lists of other characters are kept only to be written back, because each save
            // rewrites the whole file.
            m_kOtherLists.push_back(kRecord);
        }
    }
    return true;
}

bool RvInterfaceChatTask::SaveWhisperNames()
{
    // Before the names were loaded the other characters' lists are not known either: writing
    // now would drop them from the file. Nothing is reported (channel 16 is the chat log's).
    if (m_kCharacterName.empty())
        return false;
    WhisperRecord kCurrent;
    kCurrent.ucWorldId = m_ucWorldId;
    kCurrent.kCharacter = m_kCharacterName;
    for (const WhisperName& kName : m_kWhisperNames)
        kCurrent.kNames.push_back(kName.kName);
    bool bReplaced = false;
    // After the first save the current character's record is itself in m_kOtherLists, so later
    // saves replace it in place instead of adding a second one.
    for (WhisperRecord& kRecord : m_kOtherLists) {
        if (kRecord.ucWorldId == kCurrent.ucWorldId && kRecord.kCharacter == kCurrent.kCharacter) {
            kRecord = kCurrent;
            bReplaced = true;
            break;
        }
    }
    if (!bReplaced)
        m_kOtherLists.push_back(kCurrent);
    // The one-byte count holds 255 records: the oldest of the other characters' go first.
    while (m_kOtherLists.size() > static_cast<size_t>(MAX_RECORDS)) {
        // The current character's record is passed over wherever it stands. With 256 records, the
        // first one that belongs to someone else is erased and 255 remain. The break is needed
        // because erase invalidates the iterator.
        for (auto it = m_kOtherLists.begin(); it != m_kOtherLists.end(); ++it) {
            if (!(it->ucWorldId == kCurrent.ucWorldId && it->kCharacter == kCurrent.kCharacter)) {
                m_kOtherLists.erase(it);
                break;
            }
        }
    }
    return ReplaceFileContents(MakeTestDataPath(WHISPER_FILE), WriteWhisperFile(m_kOtherLists));
}
