#pragma once
// The platform's file-name wildcards.

namespace plat {

// '*' matches any run of characters, '?' any one; letters match ignoring ASCII case. A
// pattern ending in ".*" also matches a name without that extension ("*.*" matches
// "README", "a.*" matches "a").
bool MatchesWildcard(const char* pattern, const char* name);

} // namespace plat
