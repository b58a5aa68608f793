#include "engine/system/NiStringUtil.h"

#include <cstdio>
#include <cstring>

int FormatToBuffer(char* pcBuffer, size_t stSize, const char* pcFormat, ...)
{
    va_list kArgs;
    va_start(kArgs, pcFormat);
    int iResult = FormatToBufferV(pcBuffer, stSize, pcFormat, kArgs);
    va_end(kArgs);
    return iResult;
}

int FormatToBufferV(char* pcBuffer, size_t stSize, const char* pcFormat, va_list kArgs)
{
    if (!pcBuffer || stSize == 0)
        return -1;
    if (!pcFormat) {
        pcBuffer[0] = '\0';
        return -1;
    }
    int iLength = std::vsnprintf(pcBuffer, stSize, pcFormat, kArgs);
    if (iLength < 0) {
        pcBuffer[0] = '\0';
        return -1;
    }
    if (static_cast<size_t>(iLength) >= stSize)
        return -1;
    return iLength;
}

bool CopyStringToBuffer(char* pcDest, size_t stSize, const char* pcSource)
{
    if (!pcDest || stSize == 0)
        return false;
    if (!pcSource)
        pcSource = "";
    size_t stLength = std::strlen(pcSource);
    bool bFits = stLength < stSize;
    if (!bFits)
        stLength = stSize - 1;
    std::memmove(pcDest, pcSource, stLength);
    pcDest[stLength] = '\0';
    return bFits;
}

bool NiStrAppend(char* pcDest, size_t stSize, const char* pcSource)
{
    if (!pcDest || stSize == 0)
        return false;
    size_t stUsed = strnlen(pcDest, stSize);
    if (stUsed == stSize) {
        pcDest[stSize - 1] = '\0';
        return false;
    }
    return CopyStringToBuffer(pcDest + stUsed, stSize - stUsed, pcSource);
}
