// The text helpers on arbitrary texts and arguments: the tag expansion (with the game
// information task over a small item table whose names hold tags and conversions), the
// data-text formatter, and the UTF-8 width, fit, truncate, trim and line-break helpers. The
// input is cut at its NUL bytes into a text and three arguments; the first argument's first
// byte, when there is one, gives the widths. Checked: every formatted result stays within
// its bound and never ends inside a character that the text had whole, an escaped text
// formats back to itself, and a fitted well-formed text has exactly the asked width. The
// whole run is repeated with one heap allocation failing and with all from one on failing.

#include "client/app/RvTaskManager.h"
#include "client/data/FileCipherContext.h"
#include "client/data/FileCipherSettings.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvTableFileWriter.h"
#include "client/game/RvCoomon.h"
#include "fuzz/FuzzSupport.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void WriteEncrypted(const std::filesystem::path& kPath, const std::string& kBytes)
{
    std::filesystem::create_directories(kPath.parent_path());
    {
        std::ofstream kFile(kPath, std::ios::binary);
        kFile << kBytes;
    }
    unsigned char aucKey[FileCipherSettings::KEY_SIZE];
    FileCipherSettings::CopyKey(aucKey);
    char acBackup[FileCipherContext::BACKUP_PATH_SIZE];
    if (EncryptFileInPlace(kPath.c_str(), aucKey, acBackup) == FILE_CIPHER_OK)
        std::remove(acBackup);
}

bool Start()
{
    const std::filesystem::path kFolder = FuzzScratchPath(".text");
    RvTableFileWriter kWriter(0);
    const char* const apcNames[] = {"%n<It:1>", "50%", "<R:1><Sk:2"};
    for (int i = 0; i < 3; ++i) {
        std::string kRecord(1908, '\0');
        const int32_t iId = i + 1;
        std::memcpy(&kRecord[0], &iId, sizeof(iId));
        std::memcpy(&kRecord[4], apcNames[i], std::strlen(apcNames[i]));
        kWriter.BeginRecord();
        kWriter.AddBytes(kRecord.data(), kRecord.size());
    }
    WriteEncrypted(kFolder / "BinaryData/Shield/CItemData.bin", kWriter.Bytes());
    WriteEncrypted(kFolder / "BinaryData/Shield/CItemDataFormat.txt", "ary\tu8\t1908\tbytes\n");
    SetEnvironmentVariableA("ZEV_TALVERI_TEST_DATA_PATH", kFolder.string().c_str());
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    pkManager->SetActive(true);
    if (!pkManager->RegisterTask(new RvGameInfoTask, "GameInfo", 1, 0.0f, true, true))
        return false;
    pkManager->Tick(0.1f);
    const RvGameInfoTask* pkInfo = dynamic_cast<RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID));
    return pkInfo && pkInfo->GetCItemData(1);
}

// True when the text is whole UTF-8 characters.
bool WellFormed(const std::string& kText)
{
    return kText.empty() || RvCoomon::GetUtf8Width(kText.c_str()) > 0;
}

void Run(const std::string& kText, const std::string (&akArgs)[3], bool bFailing)
{
    const int iWidth = akArgs[0].empty() ? 20 : static_cast<unsigned char>(akArgs[0][0]) % 64;
    std::string kTags = kText;
    RvCoomon::ExpandMessageTags(kTags, akArgs[0].c_str(), akArgs[1].c_str(), akArgs[2].c_str(), nullptr, nullptr, true);
    const std::string kLine =
        RvCoomon::FormatDataText(kTags.c_str(), {iWidth, akArgs[1], akArgs[2], 0.5}, RvCoomon::SYSTEM_MESSAGE_BYTES);
    if (kLine.size() > RvCoomon::SYSTEM_MESSAGE_BYTES)
        __builtin_trap();
    // A text of whole characters escaped and formatted comes back, cut at a boundary.
    const std::string kBack =
        RvCoomon::FormatDataText(RvCoomon::EscapeFormatText(kText.c_str()).c_str(), {1, "x"}, 127);
    if (kBack.size() > 127 || kText.compare(0, kBack.size(), kBack) != 0)
        __builtin_trap();
    if (WellFormed(kText) && !WellFormed(kBack))
        __builtin_trap();
    std::string kStyled = kText;
    RvCoomon::ExpandStyleTags(kStyled);

    std::string kFitted = kText;
    RvCoomon::FitUtf8ToWidth(kFitted, iWidth, akArgs[1].size() % 2 == 0, ' ');
    if (!kText.empty() && WellFormed(kText) && iWidth > 0 && RvCoomon::GetUtf8Width(kFitted.c_str()) != iWidth)
        __builtin_trap();
    std::string kCut = kText;
    RvCoomon::TruncateUtf8ToWidth(kCut, iWidth);
    if (WellFormed(kText) && RvCoomon::GetUtf8Width(kCut.c_str()) > iWidth)
        __builtin_trap();
    std::string kTrimmed = kText;
    RvCoomon::TrimLeadingBlanks(kTrimmed);
    RvCoomon::TrimTrailingBlanks(kTrimmed);
    std::string kLines = kText;
    RvCoomon::ReplaceLineBreaks(kLines, akArgs[2].c_str());
    if (!bFailing && akArgs[2].find('\n') == std::string::npos && kLines.find('\n') != std::string::npos)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    static const bool s_bStarted = Start();
    if (!s_bStarted)
        __builtin_trap(); // the item table did not load: the run would test nothing
    if (stSize > 4096)
        return 0;
    std::string kPieces[4];
    size_t stPiece = 0;
    for (size_t i = 0; i < stSize; ++i) {
        if (pucData[i] == 0 && stPiece < 3)
            ++stPiece;
        else
            kPieces[stPiece].push_back(static_cast<char>(pucData[i]));
    }
    // Arguments are names and short packet texts.
    std::string akArgs[3];
    for (int i = 0; i < 3; ++i)
        akArgs[i] = kPieces[i + 1].substr(0, 32);
    const std::string kText = kPieces[0].substr(0, 1024);
    FuzzHeapSweep(FuzzHash(pucData, stSize), [&](bool bFailing) { Run(kText, akArgs, bFailing); });
    return 0;
}
