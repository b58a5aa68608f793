// The client message table's load on arbitrary files. The input is split in two: a
// little-endian u16 giving the schema text's length, the schema text, then the record file.
// Both are encrypted with the data-file key (the cipher has a target of its own) under
// BinaryData/Shield/ of a scratch data folder, and the table loads them as the client's start
// does. Every text it holds is read back through GetMessage, which never answers null. The load
// runs once as it is, then with one engine allocation failing and with all from one on
// failing; every outcome must be a clean one: no crash, no overrun, nothing left behind.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into the folder
// given as its argument) with the table file writer.

#include "client/data/RvClientMessageTable.h"
#include "client/data/RvTableFileWriter.h"
#include "engine/system/NiMemory.h"
#include "fuzz/FuzzDataFiles.h"
#include "fuzz/FuzzEngine.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void MessageFuzzRun()
{
    RvClientMessageTable::DeleteInstance();
    struct Release
    {
        ~Release() { RvClientMessageTable::DeleteInstance(); }
    } kRelease;
    const bool bLoaded = LoadClientMessageTable();
    const RvClientMessageTable* pkMessages = RvClientMessageTable::GetInstance();
    const RvStringDataTable* pkTable = pkMessages ? pkMessages->GetTable() : nullptr;
    if (bLoaded && !pkTable)
        __builtin_trap();
    size_t stBytes = 0;
    for (int32_t i = 0; pkTable && i < pkTable->GetCount(); ++i) {
        const char* pcText = GetMessage(pkTable->GetRecord(i)->m_iId);
        if (!pcText)
            __builtin_trap();
        stBytes += std::char_traits<char>::length(pcText);
    }
    if (!GetMessage(-1) || !GetMessage(0x7FFFFFFF))
        __builtin_trap();
    (void)stBytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize < 2 || stSize > (1u << 20))
        return 0;
    const size_t stSchema = static_cast<size_t>(pucData[0] | pucData[1] << 8);
    if (stSchema > stSize - 2)
        return 0;
    const std::string& kFolder = FuzzDataFolder();
    if (!FuzzWriteEncrypted(kFolder + "/BinaryData/Shield/" + RvClientMessageTable::SCHEMA_FILE, pucData + 2,
                            stSchema) ||
        !FuzzWriteEncrypted(kFolder + "/BinaryData/Shield/" + RvClientMessageTable::BINARY_FILE, pucData + 2 + stSchema,
                            stSize - 2 - stSchema))
        return 0;
    MessageFuzzRun();
    const int64_t llBlocks = NiMemoryLiveBlocks();
    FuzzAllocationSweep(FuzzHash(pucData, stSize), kFuzzEngineSources, 1, [&](bool) { MessageFuzzRun(); });
    if (NiMemoryLiveBlocks() != llBlocks)
        __builtin_trap();
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
namespace {

bool WriteSeed(const std::string& kFolder, const char* pcName, const std::string& kSchema, const std::string& kBinary)
{
    std::string kBytes;
    kBytes += static_cast<char>(kSchema.size() & 0xFF);
    kBytes += static_cast<char>(kSchema.size() >> 8);
    kBytes += kSchema + kBinary;
    return FuzzWriteScratch(kFolder + "/" + pcName, kBytes.data(), kBytes.size());
}

std::string Messages(std::initializer_list<std::pair<int32_t, const char*>> kMessages)
{
    RvTableFileWriter kWriter(0);
    for (const auto& kMessage : kMessages) {
        kWriter.BeginRecord();
        kWriter.AddInt32(kMessage.first);
        kWriter.AddText(kMessage.second);
    }
    return kWriter.Bytes();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    const std::string kSchema = "ind\ts32\tid\nstring\ttext\n";
    const bool bWritten =
        WriteSeed(argv[1], "messages", kSchema,
                  Messages({{1, "first"}, {100, ""}, {1, "second of id 1"}, {33000, "\xE6\x9C\x80\xE5\xBE\x8C"}})) &&
        WriteSeed(argv[1], "no-records", kSchema, Messages({})) && WriteSeed(argv[1], "schema-only", kSchema, "");
    return bWritten ? 0 : 1;
}
#endif
