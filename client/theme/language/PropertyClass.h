#pragma once
// The constructor types of the theme language ("GRect(1, 2, 3, 4)"): one stateless object per type name, with
// its parse, destroy and store operations; the registration that fills a parser's maps; the argument check.

#include <gfc/GProperty.h>

#include <cstdint>

class ThemeParser;
class ThemeValueList;

class PropertyClass
{
public:
    virtual ~PropertyClass() = default;
    virtual const char* GetName() const = 0;
    // On success a new data object in data (true); on failure one error in the parser's log (false).
    virtual bool Parse(void*& data, ThemeParser& parser, const ThemeValueList& arguments) const = 0;
    virtual void DestroyData(void* data) const = 0;
    // Puts the data under the id (set value, flag 0); the map copies what it needs.
    virtual bool StoreData(GPropertyMap& map, uint16_t id, const void* data) const;
};

// Data records of the value types (the toolkit's value classes as the theme builds them).
struct ThemeFlagsData
{
    int width = 0; // 0: the type is 32-bit, 1: 64-bit
    uint64_t value = 0;
    uint64_t mask = 0;
};
struct ThemeColorCombineData
{
    uint32_t first = 0;
    uint32_t second = 0;
};
// GBitmap: a referenced bitmap and its sub-rectangle ((0, 0, -1, -1): the whole bitmap).
struct ThemeBitmapData
{
    class GBitmap* bitmap = nullptr;
    GRect rect;
};
// GFont, GShadowFont and GInputBinding keep the referenced kit object itself as their data.

// Fills the parser's class map with the 15 classes, and its declaration-type and layer-tag maps.
void RegisterPropertyClasses(ThemeParser& parser);
// The class of a type name, or null (the process-wide table).
const PropertyClass* FindPropertyClass(const char* typeName);
// Checks the arguments against a signature ("s4s4", "ii*", "Sc<GRect>") and logs the first failure.
// The argument forms a constructor accepts: "s4s4", "ii*", "Sc<GRect>" (S string, i identifier, d decimal,
// s1/s2/s4 and u1/u2/u4 integers in range, c<Name> an object of a class; "*" after a one-letter element: any
// number of it).
using ParameterSignature = const char*;
bool CheckParameters(ThemeParser& parser, const char* typeName, ParameterSignature signature,
                     const ThemeValueList& arguments);
