/*
 * Checks CharUpperA in its two forms: text changed in place, and one character carried in the
 * pointer value itself.
 */
#include "win32/codepage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(CharCaseTest, UpperCaseOfAnsiText)
{
    struct Case
    {
        std::string text;
        std::string upper;
        const char* what;
    } cases[] = {
        {"/d data.lst /i 7", "/D DATA.LST /I 7", "the updater's switches"},
        {"\x83\x61/d", "\x83\x61/D", "the second byte of a double-byte character is no letter"},
        {"\x81 a", "\x81 A", "a lead byte before a byte that cannot follow it stands alone"},
        {"\xB1\x61", "\xB1\x41", "a half-width katakana is one byte"},
        {"", "", "empty"},
    };
    for (const Case& c : cases) {
        // The call writes into its argument, so it gets a copy and the table row stays intact.
        std::string text = c.text;
        EXPECT_EQ(CharUpperA(text.data()), text.data()) << c.what;
        EXPECT_EQ(text, c.upper) << c.what;
    }
}

TEST(CharCaseTest, SingleCharacterInThePointer)
{
    // A value that fits in 16 bits is taken as a character, not an address. Folding the low byte
    // of 0x8361 alone would give 0x8341, another character.
    auto asPointer = [](uintptr_t value) { return reinterpret_cast<LPSTR>(value); };
    EXPECT_EQ(CharUpperA(asPointer('d')), asPointer('D'));
    EXPECT_EQ(CharUpperA(asPointer('/')), asPointer('/'));
    EXPECT_EQ(CharUpperA(asPointer(0x8361)), asPointer(0x8361)) << "a double-byte character is left alone";
}

} // namespace
