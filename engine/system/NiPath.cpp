/*
 * Helpers for path and version text that work in place or in fixed buffers and allocate nothing.
 * Null input is accepted throughout: normalizing does nothing, splitting returns false and parsing
 * gives 0.
 */
#include "engine/system/NiPath.h"

#include <cstdlib>
#include <cstring>

// Rewrites in place, which works because the output never gets ahead of the input. A leading
// double separator survives, so //srv//tex becomes \\srv\tex.
void NiNormalizePath(char* pcPath)
{
    if (!pcPath)
        return;
    size_t stOut = 0;
    for (size_t stIn = 0; pcPath[stIn] != '\0'; ++stIn) {
        char cChar = pcPath[stIn] == '/' ? '\\' : pcPath[stIn];
        // Nothing is dropped before index 2, so input and output indices agree there.
        if (cChar == '\\' && stIn >= 2 && pcPath[stOut - 1] == '\\')
            continue;
        pcPath[stOut++] = cChar;
    }
    pcPath[stOut] = '\0';
}

NiPathName::NiPathName()
{
    Clear();
}

void NiPathName::Clear()
{
    m_acDrive[0] = '\0';
    m_acDirectory[0] = '\0';
    m_acName[0] = '\0';
    m_acExtension[0] = '\0';
}

// C:\data\rock.dds splits into C:, \data\, rock and .dds, so joining the four parts gives the path
// back. On failure all parts are left empty.
bool NiPathName::Split(const char* pcPath)
{
    Clear();
    if (!pcPath)
        return false;
    size_t stLength = strnlen(pcPath, MAX_PATH);
    if (stLength >= MAX_PATH)
        return false;

    size_t stStart = 0;
    if (stLength >= 2 && pcPath[1] == ':') {
        std::memcpy(m_acDrive, pcPath, 2);
        m_acDrive[2] = '\0';
        stStart = 2;
    }

    size_t stNameStart = stStart;
    for (size_t i = stStart; i < stLength; ++i) {
        if (pcPath[i] == '\\' || pcPath[i] == '/')
            stNameStart = i + 1;
    }
    size_t stExtStart = stLength;
    // Searching backwards finds the last dot, so a.tar.gz has the extension .gz. Stopping at the
    // name's start keeps dots in directories out of it.
    for (size_t i = stLength; i > stNameStart; --i) {
        if (pcPath[i - 1] == '.') {
            stExtStart = i - 1;
            break;
        }
    }

    // Every part is shorter than the whole path, which fits MAX_PATH with its terminator.
    std::memcpy(m_acDirectory, pcPath + stStart, stNameStart - stStart);
    m_acDirectory[stNameStart - stStart] = '\0';
    std::memcpy(m_acName, pcPath + stNameStart, stExtStart - stNameStart);
    m_acName[stExtStart - stNameStart] = '\0';
    std::memcpy(m_acExtension, pcPath + stExtStart, stLength - stExtStart);
    m_acExtension[stLength - stExtStart] = '\0';
    return true;
}

unsigned int NiParseVersionString(const char* pcText)
{
    if (!pcText)
        return 0;
    char acCopy[16];
    size_t stLength = strnlen(pcText, sizeof(acCopy) - 1);
    std::memcpy(acCopy, pcText, stLength);
    acCopy[stLength] = '\0';

    unsigned int uiVersion = 0;
    char* pcPart = acCopy;
    for (int iShift = 24; iShift >= 0 && pcPart; iShift -= 8) {
        char* pcDot = std::strchr(pcPart, '.');
        if (pcDot)
            *pcDot = '\0';
        uiVersion |= static_cast<unsigned int>(std::atoi(pcPart)) << iShift;
        pcPart = pcDot ? pcDot + 1 : nullptr;
    }
    return uiVersion;
}
