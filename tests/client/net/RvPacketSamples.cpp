#include "tests/client/net/RvPacketSamples.h"

#include "client/net/packet/KvPacker.h"

#include <functional>

namespace kvnet_test {

namespace {

struct SampleLine
{
    bool m_bLobby;
    uint16_t m_usPacketId;
    std::function<void(KvPacker&)> m_kFill;
};

// Second zone value, zone id, x, y and direction.
void UnitPlacement(KvPacker& kPacker, bool bThird)
{
    kPacker.AddInt(2);
    kPacker.AddInt(300);
    kPacker.AddFloat(10.5f);
    kPacker.AddFloat(-20.25f);
    if (bThird)
        kPacker.AddFloat(7.0f);
    kPacker.AddFloat(1.5f);
}

void LobbyCharacter(KvPacker& kPacker, int8_t cNumber, const char* pcName)
{
    kPacker.AddChar(cNumber);
    kPacker.AddChar(2);
    kPacker.AddString(pcName);
    kPacker.AddChar(3);
    kPacker.AddInt(4);
    kPacker.AddInt(5);
    kPacker.AddChar(6);
    kPacker.AddChar(7);
    for (int i = 0; i < 9; ++i)
        kPacker.AddUChar(static_cast<uint8_t>(10 + i));
    for (int i = 0; i < 15; ++i)
        kPacker.AddUInt(static_cast<uint32_t>(100 + i));
}

const SampleLine g_akSampleLines[] = {
    // Lobby.
    {true, 2, [](KvPacker& k) { k.AddString("welcome"); }},
    {true, 4, [](KvPacker& k) { k.AddInt(123); }},
    {true, 6, [](KvPacker& k) { k.AddInt(0); }},
    {true, 8,
     [](KvPacker& k) {
         k.AddInt(9);
         k.AddString("10.0.0.1:5000");
     }},
    {true, 10,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddChar(2);
         k.AddChar(2);
         LobbyCharacter(k, 0, "Aki");
         LobbyCharacter(k, 1, "Bo");
     }},
    {true, 12,
     [](KvPacker& k) {
         k.AddChar(1);
         k.AddChar(5);
         k.AddString("World");
         k.AddChar(2);
         k.AddString("ch1");
         k.AddChar(1);
         k.AddChar(3);
         k.AddString("ch2");
         k.AddChar(0);
         k.AddChar(4);
     }},
    {true, 14, [](KvPacker& k) { k.AddInt(0); }},
    {true, 16, [](KvPacker& k) { k.AddInt(-2); }},
    {true, 18,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddChar(1);
         k.AddInt(2);
         k.AddInt(3);
     }},
    {true, 20, [](KvPacker& k) { k.AddInt(4); }},
    // Game server: session, channel and chat.
    {false, 1, [](KvPacker& k) { k.AddInt(123); }},
    {false, 3, [](KvPacker& k) { k.AddInt(0); }},
    {false, 9,
     [](KvPacker& k) {
         k.AddInt(14);
         k.AddInt(3);
         k.AddString("game2:7000");
     }},
    // Game server: units placed without a full record, and removals.
    {false, 17,
     [](KvPacker& k) {
         k.AddInt(5001);
         k.AddInt(77);
         k.AddShort(300);
         k.AddShort(250);
         k.AddChar(12);
         UnitPlacement(k, false);
         k.AddUInt(2);
         k.AddUInt(40);
         k.AddInt(15000);
         k.AddUChar(3);
         k.AddUInt(801);
         k.AddInt(0);
         k.AddUChar(1);
     }},
    {false, 18,
     [](KvPacker& k) {
         k.AddInt(5002);
         k.AddInt(-4);
         k.AddInt(78);
         UnitPlacement(k, false);
     }},
    {false, 19,
     [](KvPacker& k) {
         k.AddInt(5003);
         k.AddInt(9);
         k.AddChar(1);
         UnitPlacement(k, true);
     }},
    {false, 20,
     [](KvPacker& k) {
         k.AddInt(5004);
         k.AddUInt(1234);
         UnitPlacement(k, false);
     }},
    {false, 21,
     [](KvPacker& k) {
         k.AddInt(5005);
         k.AddUInt(4321);
         k.AddUChar(200);
         UnitPlacement(k, false);
     }},
    {false, 23,
     [](KvPacker& k) {
         k.AddInt(5007);
         k.AddInt(79);
         k.AddInt(5008);
         k.AddShort(90);
         k.AddShort(80);
         k.AddChar(7);
         k.AddUInt(1);
         k.AddUInt(41);
         k.AddInt(3000);
         k.AddUChar(2);
         k.AddLongLong(111);
         k.AddLongLong(222);
         UnitPlacement(k, false);
         k.AddChar(1);
         k.AddShort(60);
         k.AddShort(50);
         k.AddUShort(900);
     }},
    {false, 24, [](KvPacker& k) { k.AddInt(5001); }},
    {false, 26, [](KvPacker& k) { k.AddInt(5002); }},
    {false, 27,
     [](KvPacker& k) {
         k.AddInt(5003);
         k.AddInt(2);
     }},
    {false, 40,
     [](KvPacker& k) {
         k.AddUShort(41);
         k.AddString("Aki");
         k.AddString("hello");
     }},
    {false, 87, [](KvPacker& k) { k.AddULong(123456u); }},
    {false, 89,
     [](KvPacker& k) {
         k.AddInt(5006);
         k.AddFloat(3.5f);
         k.AddFloat(-4.0f);
         k.AddFloat(3.14f);
     }},
    {false, 97,
     [](KvPacker& k) {
         k.AddInt(5004);
         k.AddInt(-1);
     }},
    {false, 100,
     [](KvPacker& k) {
         k.AddChar(2);
         k.AddString("Channel 1");
         k.AddChar(1);
         k.AddChar(5);
         k.AddString("Channel 2");
         k.AddChar(0);
         k.AddChar(6);
     }},
    {false, 102,
     [](KvPacker& k) {
         k.AddInt(4);
         k.AddString("game3:7001");
     }},
    {false, 115,
     [](KvPacker& k) {
         k.AddChar(2);
         k.AddChar(13);
         k.AddChar(45);
     }},
};

} // namespace

const std::vector<RvPacketSample>& RvPacketSamples()
{
    static std::vector<RvPacketSample> s_kSamples;
    if (s_kSamples.empty()) {
        for (const SampleLine& kLine : g_akSampleLines) {
            KvPacker kPacker;
            kPacker.Init(kLine.m_usPacketId, "");
            kLine.m_kFill(kPacker);
            s_kSamples.push_back(
                RvPacketSample{kLine.m_bLobby, kLine.m_usPacketId,
                               std::string(reinterpret_cast<const char*>(kPacker.GetBuffer()), kPacker.GetSize())});
        }
    }
    return s_kSamples;
}

} // namespace kvnet_test
