#include "platform/files/WildcardMatch.h"

#include <cstring>
#include <string>

namespace plat {

namespace {

char FoldCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Greedy matching with one back-track point: the last '*' seen takes one more character
// whenever the rest fails, which is enough because a later '*' supersedes an earlier one.
bool MatchPlain(const char* pattern, size_t patternLength, const char* name)
{
    size_t p = 0;
    const char* n = name;
    size_t starAt = std::string::npos;
    const char* starName = nullptr;
    while (*n) {
        if (p < patternLength && pattern[p] == '*') {
            starAt = p++;
            starName = n;
        } else if (p < patternLength && (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(*n))) {
            ++p;
            ++n;
        } else if (starAt != std::string::npos) {
            p = starAt + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < patternLength && pattern[p] == '*')
        ++p;
    return p == patternLength;
}

} // namespace

bool MatchesWildcard(const char* pattern, const char* name)
{
    size_t length = std::strlen(pattern);
    if (MatchPlain(pattern, length, name))
        return true;
    return length >= 2 && pattern[length - 2] == '.' && pattern[length - 1] == '*' &&
           MatchPlain(pattern, length - 2, name);
}

} // namespace plat
