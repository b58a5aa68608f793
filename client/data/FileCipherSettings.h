#pragma once
// The two settings of the data-file cipher: the key (16 printable ASCII characters, used as
// the AES-128 key bytes) and the 16-byte mask of a file's trailing partial block. Both must
// equal the values the data files were written with. Their defaults live in the source of
// this class and nowhere else; the options "DataFileKey" (the 16 characters) and
// "DataFileTailMask" (32 hex digits) replace them. Neither value is ever logged.

#include <cstddef>

class OptionStore;

class FileCipherSettings
{
public:
    static constexpr size_t KEY_SIZE = 16;
    static constexpr size_t MASK_SIZE = 16;
    static constexpr const char* OPTION_KEY = "DataFileKey";
    static constexpr const char* OPTION_TAIL_MASK = "DataFileTailMask";

    // The current key bytes (no terminator).
    static void CopyKey(unsigned char aucKey[KEY_SIZE]);
    // The current mask, valid until it is changed.
    static const unsigned char* TailMask();

    // False (and the key stays) unless the text is exactly 16 printable ASCII characters.
    static bool SetKey(const char* pcKey);
    static void SetTailMask(const unsigned char aucMask[MASK_SIZE]);
    // False (and the mask stays) unless the text is exactly 32 hex digits.
    static bool SetTailMaskHex(const char* pcHex);

    // Takes each of the two options that is present and valid; false when a present value
    // was refused (that setting keeps its value).
    static bool ApplyOptions(const OptionStore& kOptions);

    // Back to the defaults.
    static void Reset();
};
