/*
 * Decodes and encodes one character at a time and hands each to a ConversionOutput, which takes
 * all its units or none. A full buffer therefore ends in a whole character, and what was written
 * before a Full or Invalid result stays counted in the output. The same loops serve for measuring,
 * because an output of capacity 0 only counts. Empty input gives Done with nothing added.
 */
#include "platform/codepage/Utf8.h"

namespace plat {

namespace {

constexpr char16_t kReplacementUnit = 0xFFFD;

// Expects a surrogate-free value up to 0x10FFFF, which both decoding paths ensure. U+1F600 has
// offset 0xF600, so the pair is 0xD800 + 0x3D and 0xDC00 + 0x200, that is D83D DE00.
bool PutCodePoint(char32_t codePoint, ConversionOutput<char16_t>& output)
{
    if (codePoint < 0x10000)
        return output.Put(static_cast<char16_t>(codePoint));
    char32_t offset = codePoint - 0x10000;
    char16_t pair[2] = {static_cast<char16_t>(0xD800 + (offset >> 10)),
                        static_cast<char16_t>(0xDC00 + (offset & 0x3FF))};
    return output.Put(pair, 2);
}

// The branches write the lead byte and set the length; the loop fills in six bits per continuation
// byte, highest first. U+20AC takes three bytes: E2, then 82 (shift 6), then AC (shift 0).
bool PutUtf8(char32_t codePoint, ConversionOutput<char>& output)
{
    char bytes[4];
    int count;
    if (codePoint < 0x80) {
        bytes[0] = static_cast<char>(codePoint);
        count = 1;
    } else if (codePoint < 0x800) {
        bytes[0] = static_cast<char>(0xC0 | codePoint >> 6);
        count = 2;
    } else if (codePoint < 0x10000) {
        bytes[0] = static_cast<char>(0xE0 | codePoint >> 12);
        count = 3;
    } else {
        bytes[0] = static_cast<char>(0xF0 | codePoint >> 18);
        count = 4;
    }
    for (int i = 1; i < count; ++i)
        bytes[i] = static_cast<char>(0x80 | ((codePoint >> (6 * (count - 1 - i))) & 0x3F));
    return output.Put(bytes, count);
}

} // namespace

ConversionResult Utf8ToUtf16(const unsigned char* input, size_t length, bool stopOnInvalid,
                             ConversionOutput<char16_t>& output)
{
    size_t i = 0;
    while (i < length) {
        unsigned char lead = input[i];
        if (lead < 0x80) {
            if (!output.Put(lead))
                return ConversionResult::Full;
            ++i;
            continue;
        }
        // The range of the first continuation byte narrows for the lead bytes whose sequences
        // would otherwise reach overlong forms, surrogates or values past U+10FFFF.
        int continuations = 0;
        // Stays at zero continuations for bytes that cannot start a sequence: 80 to C1 and F5 to
        // FF. Each of those is consumed alone as one invalid part.
        char32_t codePoint = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuations = 1;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuations = 2;
            codePoint = lead & 0x0F;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuations = 3;
            codePoint = lead & 0x07;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        size_t next = i + 1;
        int taken = 0;
        if (continuations > 0) {
            while (taken < continuations && next < length && input[next] >= low && input[next] <= high) {
                codePoint = codePoint << 6 | (input[next] & 0x3F);
                // Only the first continuation byte has a narrowed range; later ones may be
                // anything from 80 to BF.
                low = 0x80;
                high = 0xBF;
                ++next;
                ++taken;
            }
        }
        bool valid = continuations > 0 && taken == continuations;
        if (!valid && stopOnInvalid)
            return ConversionResult::Invalid;
        if (!(valid ? PutCodePoint(codePoint, output) : output.Put(kReplacementUnit)))
            return ConversionResult::Full;
        // The byte that broke a sequence is not consumed, since it may start the next character:
        // E2 82 41 gives one U+FFFD and then 'A'. As next is at least i + 1, the loop always
        // advances.
        i = next;
    }
    return ConversionResult::Done;
}

ConversionResult Utf16ToUtf8(const char16_t* input, size_t length, bool stopOnInvalid, ConversionOutput<char>& output)
{
    size_t i = 0;
    while (i < length) {
        char32_t codePoint = input[i++];
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
            // i already points past the first unit here, so a high surrogate at the very end of
            // the input fails the length test before anything is read.
            bool paired = codePoint <= 0xDBFF && i < length && input[i] >= 0xDC00 && input[i] <= 0xDFFF;
            if (paired) {
                codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (input[i++] - 0xDC00);
            } else {
                if (stopOnInvalid)
                    return ConversionResult::Invalid;
                codePoint = kReplacementUnit;
            }
        }
        if (!PutUtf8(codePoint, output))
            return ConversionResult::Full;
    }
    return ConversionResult::Done;
}

} // namespace plat
