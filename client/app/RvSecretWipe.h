#pragma once
// Clears a password's bytes before its memory is given back, so that it does not stay behind
// in freed memory. The volatile writes are not optimised away.

#include <cstddef>
#include <string>

inline void RvWipeSecret(char* pcText, size_t stSize)
{
    volatile char* pcWipe = pcText;
    for (size_t i = 0; pcWipe && i < stSize; ++i)
        pcWipe[i] = '\0';
}

inline void RvWipeSecret(std::string& kText)
{
    if (!kText.empty())
        RvWipeSecret(&kText[0], kText.size());
    kText.clear();
}
