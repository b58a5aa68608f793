#pragma once
// Code page 932 (Shift-JIS as the platform extends it) as two tables, built once from glibc's
// converter "CP932": one from bytes to UTF-16 units and one back. Tables rather than a
// converter per call: the conversion is then a lookup, safe from any thread, and an unmapped
// sequence is known exactly instead of being guessed from where a converter stopped.

#include "platform/codepage/ConversionOutput.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

class CodePage932
{
public:
    static constexpr char16_t kUnmapped = 0xFFFF;
    static constexpr uint16_t kNoBytes = 0xFFFF;
    // What the platform puts in for bytes that have no character in this code page.
    static constexpr char16_t kDefaultUnicodeChar = 0x30FB;

    // The tables, or null when glibc has no converter for the code page.
    static const CodePage932* Instance();

    static bool IsLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || byte >= 0xE0; }
    static bool IsTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

    // The character of one byte, or of a lead and a trail byte; kUnmapped when there is none.
    char16_t Decode(unsigned char byte) const { return m_decode[byte]; }
    char16_t Decode(unsigned char lead, unsigned char trail) const { return m_decode[lead << 8 | trail]; }

    // The bytes of a UTF-16 unit: 0x00XX for one byte, 0xLLTT for two; kNoBytes when the code
    // page cannot show it (every surrogate unit among them).
    uint16_t Encode(char16_t unit) const { return m_encode[unit]; }

    // Bytes to UTF-16. A lead byte takes the next byte with it when that is a trail byte; a
    // sequence without a character either stops the conversion or becomes kDefaultUnicodeChar.
    ConversionResult ToUtf16(const unsigned char* input, size_t length, bool stopOnInvalid,
                             ConversionOutput<char16_t>& output) const;

    // UTF-16 to bytes, one unit at a time (a surrogate pair gives two default characters). A
    // unit the code page cannot show becomes defaultChar (encoded as Encode gives it) and sets
    // usedDefault. With exactOnly, a unit whose bytes read back as another character (a
    // one-way fit) counts as one the code page cannot show.
    ConversionResult FromUtf16(const char16_t* input, size_t length, uint16_t defaultChar, bool exactOnly,
                               bool& usedDefault, ConversionOutput<char>& output) const;

private:
    CodePage932() = default;
    bool Build();

    std::vector<char16_t> m_decode; // [byte] for single bytes, [lead << 8 | trail] for pairs
    std::vector<uint16_t> m_encode; // [UTF-16 unit]
};

} // namespace plat
