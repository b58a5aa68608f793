/*
 * Checks how a zone map request stores the zone name and which code, ids and type it reports. The
 * first test builds messages from names around the 191-byte limit and reads the name back; the
 * second checks the plain getters and a null name.
 */
#include "client/game/RvZoneMapRequestMessage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(RvZoneMapRequestMessageTest, TheZoneNameIsCutOnACharacterBoundary)
{
    const std::string kEuro = "\xE2\x82\xAC"; // three bytes
    struct Case
    {
        const char* pcName;
        std::string kName;
        size_t stExpected;
    };
    const Case akCases[] = {
        // 100 three-byte characters: 63 fit in 191 bytes (189), the 64th would end at 192.
        {"300 bytes of three-byte characters", [&] { std::string k; for (int i = 0; i < 100; ++i) k += kEuro; return k; }(), 189},
        // 190 ASCII and then a three-byte character: only the ASCII part fits.
        {"a character across the end", std::string(190, 'a') + kEuro, 190},
        {"191 ASCII bytes fit", std::string(191, 'b'), 191},
        {"192 ASCII bytes lose one", std::string(192, 'c'), 191},
        {"short names stay", "Hall", 4},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcName);
        const RvZoneMapRequestMessage kMessage(31, 2, kCase.kName.c_str());
        EXPECT_EQ(std::strlen(kMessage.GetZoneName()), kCase.stExpected);
        // Compares the text as well as the length, so the stored name must be a prefix of the
        // input; "Hall" comes back whole.
        EXPECT_EQ(std::string(kMessage.GetZoneName()), kCase.kName.substr(0, kCase.stExpected));
    }
}

TEST(RvZoneMapRequestMessageTest, CarriesTheZoneMapInterface)
{
    // A null name has to read back as an empty string, not as a null pointer.
    const RvZoneMapRequestMessage kMessage(1201, 3, nullptr);
    EXPECT_EQ(kMessage.GetCode(), 846u);
    EXPECT_EQ(kMessage.GetInterfaceNumber(), 24);
    EXPECT_EQ(kMessage.GetZoneId(), 1201);
    EXPECT_EQ(kMessage.GetZoneType(), 3);
    EXPECT_STREQ(kMessage.GetZoneName(), "");
}

} // namespace
