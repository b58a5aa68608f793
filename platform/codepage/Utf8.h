#pragma once
// UTF-8 to and from UTF-16, without a converter. An invalid sequence (a stray or missing
// continuation byte, an overlong form, a surrogate, a value past U+10FFFF; on the UTF-16 side
// a lone surrogate) either stops the conversion or becomes one U+FFFD for each maximal
// invalid part, as Unicode recommends.

#include "platform/codepage/ConversionOutput.h"

#include <cstddef>

namespace plat {

ConversionResult Utf8ToUtf16(const unsigned char* input, size_t length, bool stopOnInvalid,
                             ConversionOutput<char16_t>& output);
ConversionResult Utf16ToUtf8(const char16_t* input, size_t length, bool stopOnInvalid, ConversionOutput<char>& output);

} // namespace plat
