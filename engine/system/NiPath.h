#pragma once
// Path and version-text helpers of the engine's file code.

#include <windows.h>

// In place: '/' becomes '\', and a '\' that follows another '\' is dropped, except within the
// first two characters, so a leading "\\" (a network path) survives. Null does nothing.
void NiNormalizePath(char* pcPath);

// A path taken apart into drive ("X:" when the second character is ':', else empty),
// directory (up to and including the last '\' or '/'), name, and extension (from the last '.'
// after the directory, the dot included).
class NiPathName
{
public:
    NiPathName();

    // False (and every part empty) for null or a path of more than MAX_PATH - 1 characters.
    bool Split(const char* pcPath);

    const char* GetDrive() const { return m_acDrive; }
    const char* GetDirectory() const { return m_acDirectory; }
    const char* GetName() const { return m_acName; }
    const char* GetExtension() const { return m_acExtension; }

private:
    void Clear();

    char m_acDrive[3];
    char m_acDirectory[MAX_PATH];
    char m_acName[MAX_PATH];
    char m_acExtension[MAX_PATH];
};

// "a.b.c.d" packed as a << 24 | b << 16 | c << 8 | d. Only the first 15 characters are read;
// the text is split at every '.' (an empty part counts 0), parts after the fourth are ignored
// and each part is read as atoi reads it. 0 for null.
unsigned int NiParseVersionString(const char* pcText);
