/*
 * Builds the two lookup tables of code page 932 from iconv and converts strings with them.
 * Instance runs Build once and hands out the finished object as const, so conversions need no
 * lock. ToUtf16 and FromUtf16 walk their input through the tables and push the results into a
 * ConversionOutput, stopping as soon as it takes no more.
 */
#include "platform/codepage/CodePage932.h"

#include <iconv.h>

namespace plat {

namespace {

// Converts one character; the number of output bytes, or 0 when the converter refuses it.
size_t ConvertOne(iconv_t converter, const char* input, size_t inputLength, char (&output)[8])
{
    char* in = const_cast<char*>(input);
    char* out = output;
    size_t inLeft = inputLength;
    size_t outLeft = sizeof(output);
    // Only -1 or leftover input counts as refusal. A positive result from iconv reports
    // irreversible conversions, and those are kept, as the encode table needs the one-way fits.
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) {
        // Puts the converter back into its initial state, because Build uses the same one for the
        // next character.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        return 0;
    }
    return sizeof(output) - outLeft;
}

} // namespace

const CodePage932* CodePage932::Instance()
{
    // The initializer runs once even with several threads calling. A failed build is remembered as
    // well: later calls return null without trying again.
    static const CodePage932* tables = [] {
        auto* built = new CodePage932; // kept for the life of the process
        if (built->Build())
            return static_cast<const CodePage932*>(built);
        delete built;
        return static_cast<const CodePage932*>(nullptr);
    }();
    return tables;
}

ConversionResult CodePage932::ToUtf16(const unsigned char* input, size_t length, bool stopOnInvalid,
                                      ConversionOutput<char16_t>& output) const
{
    size_t i = 0;
    while (i < length) {
        unsigned char lead = input[i];
        char16_t unit = kUnmapped;
        // A lead byte without a valid trail byte uses up one byte only. In 0x81 0x20 the first
        // byte becomes the default character and 0x20 is then decoded by itself, whereas an
        // unmapped but well-formed pair gives one default character for both bytes.
        size_t used = 1;
        if (!IsLeadByte(lead)) {
            unit = Decode(lead);
        } else if (i + 1 < length && IsTrailByte(input[i + 1])) {
            unit = Decode(lead, input[i + 1]);
            used = 2;
        }
        if (unit == kUnmapped) {
            if (stopOnInvalid)
                return ConversionResult::Invalid;
            unit = kDefaultUnicodeChar;
        }
        if (!output.Put(unit))
            return ConversionResult::Full;
        i += used;
    }
    return ConversionResult::Done;
}

ConversionResult CodePage932::FromUtf16(const char16_t* input, size_t length, uint16_t defaultChar, bool exactOnly,
                                        bool& usedDefault, ConversionOutput<char>& output) const
{
    for (size_t i = 0; i < length; ++i) {
        uint16_t code = Encode(input[i]);
        // Decodes the bytes again to detect a one-way fit. U+2212 encodes to 0x817C, which reads
        // back as a different character, so with exactOnly the default replaces it.
        if (code != kNoBytes && exactOnly) {
            char16_t back = code > 0xFF
                                ? Decode(static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code))
                                : Decode(static_cast<unsigned char>(code));
            if (back != input[i])
                code = kNoBytes;
        }
        if (code == kNoBytes) {
            code = defaultChar;
            usedDefault = true;
        }
        char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        // A code above 0xFF goes out as lead then trail in a single Put, and a smaller one as its
        // low byte alone.
        bool fits = code > 0xFF ? output.Put(bytes, 2) : output.Put(bytes[1]);
        if (!fits)
            return ConversionResult::Full;
    }
    return ConversionResult::Done;
}

bool CodePage932::Build()
{
    // Naming the byte order keeps iconv from adding a byte order mark, which would upset the
    // length checks below.
    iconv_t toWide = iconv_open("UTF-16LE", "CP932");
    if (toWide == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_t toBytes = iconv_open("CP932", "UTF-16LE");
    if (toBytes == reinterpret_cast<iconv_t>(-1)) {
        iconv_close(toWide);
        return false;
    }

    // One entry for every 16-bit index, so Decode needs no bounds check. Single bytes fill the
    // slots up to 0xFF and pairs start at 0x8140, so the two never collide.
    m_decode.assign(0x10000, kUnmapped);
    auto decode = [&](const char* bytes, size_t length, size_t index) {
        char output[8];
        // Only a single UTF-16 unit counts: the code page holds nothing beyond the BMP.
        if (ConvertOne(toWide, bytes, length, output) == 2)
            m_decode[index] = static_cast<char16_t>(static_cast<unsigned char>(output[0]) |
                                                    static_cast<unsigned char>(output[1]) << 8);
    };
    for (unsigned byte = 0; byte < 0x100; ++byte) {
        if (IsLeadByte(static_cast<unsigned char>(byte)))
            continue;
        char single = static_cast<char>(byte);
        decode(&single, 1, byte);
    }
    for (unsigned lead = 0x81; lead < 0x100; ++lead) {
        if (!IsLeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (unsigned trail = 0x40; trail < 0x100; ++trail) {
            if (!IsTrailByte(static_cast<unsigned char>(trail)))
                continue;
            char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            decode(pair, 2, lead << 8 | trail);
        }
    }

    // Built from the converter rather than by turning the first table round: where several
    // byte sequences give one character, and for the one-way fits (U+2212 to 0x81 0x7C), the
    // converter knows which bytes the code page writes.
    m_encode.assign(0x10000, kNoBytes);
    // Stops before 0xFFFF, which keeps kNoBytes, and skips the surrogates, which are no characters
    // on their own.
    for (unsigned unit = 0; unit < 0xFFFF; ++unit) {
        if (unit >= 0xD800 && unit < 0xE000)
            continue;
        // Low byte first, to match UTF-16LE: U+3042 is passed as 0x42 0x30.
        char input[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        char output[8];
        size_t length = ConvertOne(toBytes, input, 2, output);
        if (length == 1)
            m_encode[unit] = static_cast<unsigned char>(output[0]);
        else if (length == 2)
            m_encode[unit] = static_cast<uint16_t>(static_cast<unsigned char>(output[0]) << 8 |
                                                   static_cast<unsigned char>(output[1]));
    }

    iconv_close(toWide);
    iconv_close(toBytes);
    return true;
}

} // namespace plat
