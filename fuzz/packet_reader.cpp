// The packet reader on arbitrary packets, with every read function driven by the input. The
// input is a script length n (first byte, at most 63; bit 7 set: the packet's size field is
// overwritten with its real length, so that mutations get past the header check), n script
// bytes, then the packet. The packet is copied to a buffer of exactly its length, so that a
// read past it shows; the header is checked and, when accepted, each script byte calls one
// read function (every Get and Read form, the tag check, Variable, String and String-field
// reads into buffers of a capacity the byte also picks). The reader must never move past the
// packet's end, and String reads must leave their buffer terminated inside it. The run is
// repeated with one allocation failing and with all from one on failing.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes seeds made with the packet
// writer in each of its three modes.

#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvUnPacker.h"
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kFuzzOps = 26;

void FuzzCheckTerminated(const char* pcBuffer, int iCapacity)
{
    if (iCapacity > 0 && std::memchr(pcBuffer, '\0', static_cast<size_t>(iCapacity)) == nullptr)
        __builtin_trap();
}

void FuzzReadOne(KvUnPacker& kReader, uint8_t ucOp)
{
    static const int s_aiCapacities[4] = {0, 1, 7, 300};
    int iCapacity = s_aiCapacities[(ucOp / kFuzzOps) % 4];
    std::vector<char> kBuffer(static_cast<size_t>(iCapacity) + 1, 'x');
    int8_t c = 0;
    uint8_t uc = 0;
    int16_t s = 0;
    uint16_t us = 0;
    int32_t i = 0;
    uint32_t ui = 0;
    int64_t ll = 0;
    float f = 0;
    double d = 0;
    switch (ucOp % kFuzzOps) {
    case 0: (void)kReader.GetChar(); break;
    case 1: (void)kReader.GetUChar(); break;
    case 2: (void)kReader.GetShort(); break;
    case 3: (void)kReader.GetUShort(); break;
    case 4: (void)kReader.GetInt(); break;
    case 5: (void)kReader.GetUInt(); break;
    case 6: (void)kReader.GetLong(); break;
    case 7: (void)kReader.GetULong(); break;
    case 8: (void)kReader.GetLongLong(); break;
    case 9: (void)kReader.GetFloat(); break;
    case 10: (void)kReader.GetDouble(); break;
    case 11: kReader.ReadChar(c); break;
    case 12: kReader.ReadUChar(uc); break;
    case 13: kReader.ReadShort(s); break;
    case 14: kReader.ReadUShort(us); break;
    case 15: kReader.ReadInt(i); break;
    case 16: kReader.ReadUInt(ui); break;
    case 17: kReader.ReadLong(i); break;
    case 18: kReader.ReadULong(ui); break;
    case 19: kReader.ReadLongLong(ll); break;
    case 20: kReader.ReadFloat(f); break;
    case 21: kReader.ReadDouble(d); break;
    case 22: kReader.CheckTag(static_cast<KvFieldType>(ucOp % 14)); break;
    case 23: kReader.ReadVariable(iCapacity ? kBuffer.data() : nullptr, iCapacity); break;
    case 24:
        kReader.ReadString(iCapacity ? kBuffer.data() : nullptr, iCapacity);
        FuzzCheckTerminated(kBuffer.data(), iCapacity);
        break;
    default:
        kReader.ReadStringField(iCapacity ? kBuffer.data() : nullptr, iCapacity);
        FuzzCheckTerminated(kBuffer.data(), iCapacity);
        break;
    }
    if (kBuffer[static_cast<size_t>(iCapacity)] != 'x')
        __builtin_trap(); // written past the capacity it was given
}

void FuzzReadPacket(const uint8_t* pucScript, size_t stScript, const std::vector<uint8_t>& kPacket)
{
    KvUnPacker kReader(3, stScript % 2 != 0, 5);
    if (!kReader.CheckHeader(kPacket.data(), static_cast<int>(kPacket.size())))
        return;
    const unsigned char* pucEnd = kReader.GetStart() + kReader.GetTotalSize();
    if (kReader.GetTotalSize() != static_cast<int>(kPacket.size()))
        __builtin_trap();
    for (size_t i = 0; i < stScript; ++i) {
        FuzzReadOne(kReader, pucScript[i]);
        if (kReader.GetRemaining() < 0 || kReader.GetCursor() > pucEnd || kReader.GetCursor() < kReader.GetStart())
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize < 1)
        return 0;
    size_t stScript = pucData[0] & 0x3F;
    if (stScript > stSize - 1)
        stScript = stSize - 1;
    const uint8_t* pucScript = pucData + 1;
    std::vector<uint8_t> kPacket(pucData + 1 + stScript, pucData + stSize);
    if ((pucData[0] & 0x80) && kPacket.size() >= 2) {
        kPacket[0] = static_cast<uint8_t>(kPacket.size());
        kPacket[1] = static_cast<uint8_t>(kPacket.size() >> 8);
    }
    FuzzHeapSweep(FuzzHash(pucData, stSize), [&](bool) { FuzzReadPacket(pucScript, stScript, kPacket); });
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
namespace {

// Writes every field type once, then a variable and two strings.
std::string FuzzPacketOf(int iMode, bool bNamedFields)
{
    KvSetGlobalPacketMode(iMode);
    KvPacker kPacker(0x1234, "CharacterMove");
    const char* pcName = bNamedFields ? "field" : nullptr;
    kPacker.AddChar(-5, pcName);
    kPacker.AddUChar(200, pcName);
    kPacker.AddShort(-1000, pcName);
    kPacker.AddUShort(60000, pcName);
    kPacker.AddInt(-123456, pcName);
    kPacker.AddUInt(4000000000u, pcName);
    kPacker.AddLong(77, pcName);
    kPacker.AddULong(78, pcName);
    kPacker.AddLongLong(-9000000000ll, pcName);
    kPacker.AddFloat(1.5f, pcName);
    kPacker.AddDouble(-2.25, pcName);
    kPacker.AddVariable("\x01\x02\x03", 3, pcName);
    kPacker.AddString("player name", pcName);
    kPacker.AddString("", pcName);
    std::string kPacket(reinterpret_cast<const char*>(kPacker.GetBuffer()), kPacker.GetSize());
    KvSetGlobalPacketMode(0);
    return kPacket;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    // The script reads the fields in the order they were written, then past the end.
    const uint8_t aucScript[] = {22, 11, 22, 12, 22, 13, 22, 14, 22, 15, 22, 16, 22, 17, 22, 18, 22,
                                 19, 22, 20, 22, 21, 22, 23 + 3 * kFuzzOps, 22, 24 + 3 * kFuzzOps,
                                 22, 25 + 2 * kFuzzOps, 4, 25};
    const struct
    {
        const char* name;
        int mode;
    } akSeeds[] = {{"plain", KvPacketHeader::MODE_PLAIN}, {"typed", KvPacketHeader::MODE_TYPED},
                   {"named", KvPacketHeader::MODE_NAMED}};
    int iWritten = 0;
    for (const auto& kSeed : akSeeds) {
        std::string kInput(1, static_cast<char>(sizeof(aucScript)));
        kInput.append(reinterpret_cast<const char*>(aucScript), sizeof(aucScript));
        kInput += FuzzPacketOf(kSeed.mode, kSeed.mode == KvPacketHeader::MODE_NAMED);
        if (FuzzWriteScratch(std::string(argv[1]) + "/" + kSeed.name, kInput.data(), kInput.size()))
            ++iWritten;
    }
    return iWritten == 3 ? 0 : 1;
}
#endif
