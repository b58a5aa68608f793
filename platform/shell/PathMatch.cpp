/*
 * Matches a file name against a semicolon-separated list of wildcard patterns, trying each in
 * order and stopping at the first hit.
 */
#include <shlwapi.h>

#include "platform/files/WildcardMatch.h"

#include <string>

BOOL PathMatchSpecA(LPCSTR pszFile, LPCSTR pszSpec)
{
    if (!pszFile || !pszSpec)
        return FALSE;
    const std::string kSpec(pszSpec);
    size_t stStart = 0;
    while (stStart <= kSpec.size()) {
        while (stStart < kSpec.size() && kSpec[stStart] == ' ')
            ++stStart;
        // Leading spaces are dropped and empty entries skipped, so "*.a; *.b" tries "*.a", then
        // "*.b".
        size_t stEnd = kSpec.find(';', stStart);
        if (stEnd == std::string::npos)
            stEnd = kSpec.size();
        const std::string kOne = kSpec.substr(stStart, stEnd - stStart);
        if (!kOne.empty() && plat::MatchesWildcard(kOne.c_str(), pszFile))
            return TRUE;
        stStart = stEnd + 1;
    }
    return FALSE;
}
