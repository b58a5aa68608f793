#pragma once
// The flag-type registry: named flag types, each a list of {name, mask, value} entries and a width, that theme
// files name in GFlags(Type, Flag, ...). Several names of one type may share a mask (a field of choices).

#include <cstddef>
#include <cstdint>

struct GFlagEntry
{
    const char* name;
    uint64_t mask;
    uint64_t value;
};

struct GFlagType
{
    const char* name;
    const GFlagEntry* entries; // ended by an entry without a name
    int width;                 // 0: 32-bit, 1: 64-bit
};

// Adds a type (its tables must live as long as the program); a type of the same name is replaced.
void GRegisterFlagType(const GFlagType& type);
// The type of this exact name (the kit's own types are registered on first use), or null.
const GFlagType* GFindFlagType(const char* name);
