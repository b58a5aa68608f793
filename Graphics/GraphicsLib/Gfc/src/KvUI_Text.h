#pragma once
// Text operations that every window uses: number formatting with thousands separators, the "<R:n>" tags,
// and text widths in half-width columns (a one-byte UTF-8 character counts 1, every longer one 2).

#include <cstdint>
#include <string>

// Decimal with a comma between every group of three digits from the right; the text lives in a static
// buffer until the next call.
const char* FormatNumberWithCommas(int iValue);
// For n from 1 to 5 in order, every "<R:n>" becomes argument n (null counts as ""); the search goes on
// after the inserted text. The text grows as it needs.
void ReplaceRTags(std::string& kText, const char* pcR1, const char* pcR2 = nullptr, const char* pcR3 = nullptr,
                  const char* pcR4 = nullptr, const char* pcR5 = nullptr);
// 1 below 0x80, 2 for 0xC2-0xDF, 3 for 0xE0-0xEF, 4 for 0xF0-0xF4, 0 for any other byte.
int Utf8SequenceLength(unsigned char ucLead);
// The columns of a text; 0 for an invalid lead byte or a sequence running past the end.
int CountDisplayColumns(const char16_t* pcText);
int CountDisplayColumnsUtf8(const char* pcText);
inline int GetUtf8Columns(const char* pcText) { return CountDisplayColumnsUtf8(pcText); }
// The characters that fit within the columns when the text does not fit; 0 when it fits or is invalid.
int CountCharsWithinColumns(const char16_t* pcText, int iColumns);
inline int CountFittingCharacters(const char16_t* pcText, int iColumns)
{
    return CountCharsWithinColumns(pcText, iColumns);
}
float EvaluateCubicBezier(float fT, float fP0, float fP1, float fP2, float fP3);
