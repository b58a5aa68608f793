#pragma once
// Names of keys (X11 keysyms), mouse buttons and game-pad navigation, as theme files write them. Names compare
// exactly.

#include <cstddef>
#include <cstdint>

struct GInputName
{
    const char* name;
    int32_t code;
};

// False when the name is not in the table.
bool GFindKeyName(const char* name, int32_t& code);
bool GFindButtonName(const char* name, int32_t& code);
bool GFindNavigationName(const char* name, int32_t& code);
const GInputName* GKeyNames(size_t& count);
