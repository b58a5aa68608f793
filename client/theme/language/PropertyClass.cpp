// The property class table, its registration into a parser, the declaration-type and layer-tag tables and the
// argument check shared by the constructors.

#include "client/theme/language/PropertyClass.h"

#include "client/theme/language/ThemeParser.h"
#include "client/theme/language/ThemeValue.h"

#include <gfc/GType.h>

#include <climits>
#include <cstring>
#include <string>

// The classes themselves (ThemePropertyClasses.cpp).
const PropertyClass* const* PropertyClassTable(size_t& count);

// The base version stores nothing and reports failure, so a class that does not override it can
// still be parsed but cannot be assigned to a property of class type: CheckAndStore turns the
// false into an "Error adding ... property" message. Pointer types such as GBitmap are stored by
// other branches and do not come through here.
bool PropertyClass::StoreData(GPropertyMap&, uint16_t, const void*) const
{
    return false;
}

namespace {

struct NamedType
{
    const char* name;
    // Text for GType::Get: "u32" is a number type, "c X" the class X itself and "p<c X>" a pointer
    // to class X. CheckAndStore later picks its branch by the kind of the resulting type.
    const char* signature;
};

// Type names usable in property declarations. GFont and GShadowFont share one signature, so a
// property declared either way has the same type.
const NamedType DeclarationTypeTable[] = {
    {"Bool", "b"},
    {"UInt8", "u8"},
    {"SInt8", "i8"},
    {"UInt16", "u16"},
    {"SInt16", "i16"},
    {"UInt32", "u32"},
    {"SInt32", "i32"},
    {"UInt64", "u64"},
    {"SInt64", "i64"},
    {"GString", "p<c GString>"},
    {"GCString", "p<c GCString>"},
    {"GRange", "c GRange"},
    {"GRangeMargin", "c GRangeMargin"},
    {"GPoint", "c GPoint"},
    {"GSize", "c GSize"},
    {"GRect", "c GRect"},
    {"GRectMargin", "c GRectMargin"},
    {"GColor", "c GColor"},
    {"GColorCombine", "c GColorCombine"},
    {"GPropertyId", "c GPropertyId"},
    {"GBitmap", "p<c GBitmap>"},
    {"GFont", "p<c GFont>"},
    {"GShadowFont", "p<c GFont>"},
    {"GInputBinding", "p<c GInputBinding>"},
    {"GCursor", "p<c GCursor>"},
};

// Types a layer's tags are checked against by CheckLayerTagValue. The four corners, the four sides
// and Center each have an image, a Flags and an Index entry; a new position needs the same three.
// The "u32" tags take an integer from 0 to 4294967295 or a 32-bit GFlags object.
const NamedType LayerTagTypeTable[] = {
    {"Inherit", "p<c GCtrlBitmapSkin>"},
    {"Image", "p<c GBitmap>"},
    {"LayerFlags", "u32"},
    {"TopLeft", "p<c GBitmap>"},        {"TopLeftFlags", "u32"},     {"TopLeftIndex", "u32"},
    {"TopRight", "p<c GBitmap>"},       {"TopRightFlags", "u32"},    {"TopRightIndex", "u32"},
    {"BottomLeft", "p<c GBitmap>"},     {"BottomLeftFlags", "u32"},  {"BottomLeftIndex", "u32"},
    {"BottomRight", "p<c GBitmap>"},    {"BottomRightFlags", "u32"}, {"BottomRightIndex", "u32"},
    {"Left", "p<c GBitmap>"},           {"LeftFlags", "u32"},        {"LeftIndex", "u32"},
    {"Top", "p<c GBitmap>"},            {"TopFlags", "u32"},         {"TopIndex", "u32"},
    {"Bottom", "p<c GBitmap>"},         {"BottomFlags", "u32"},      {"BottomIndex", "u32"},
    {"Right", "p<c GBitmap>"},          {"RightFlags", "u32"},       {"RightIndex", "u32"},
    {"Center", "p<c GBitmap>"},         {"CenterFlags", "u32"},      {"CenterIndex", "u32"},
    {"CenterColor", "c GColor"},
    {"Margin", "c GRectMargin"},
    {"Indent", "c GRectMargin"},
    {"DestCombine", "c GColorCombine"},
    {"FactorCombine", "c GColorCombine"},
    {"FactorColor", "c GColor"},
    {"ColorKey", "c GColor"},
    {"ColorKeyMax", "c GColor"},
    {"ColorKeyMask", "c GColor"},
    {"MinSize", "c GSize"},
    {"MaxSize", "c GSize"},
    {"SkinSize", "c GSize"},
};

} // namespace

const PropertyClass* FindPropertyClass(const char* typeName)
{
    size_t count = 0;
    const PropertyClass* const* table = PropertyClassTable(count);
    // A null name ends the loop before its first strcmp, so the result is null. The match is
    // exact, including case.
    for (size_t i = 0; i < count && typeName; ++i)
        if (strcmp(table[i]->GetName(), typeName) == 0)
            return table[i];
    return nullptr;
}

void RegisterPropertyClasses(ThemeParser& parser)
{
    size_t count = 0;
    const PropertyClass* const* table = PropertyClassTable(count);
    // Paired with the class table by position, not by GetName, so both must keep the same order.
    // Moving an entry in one of them alone would bind a type name to another type's parser.
    static const char* const kTypeNames[] = {"GPropertyId", "GFlags",  "GRange",      "GRangeMargin", "GPoint",
                                             "GSize",       "GRect",   "GRectMargin", "GColor",       "GColorCombine",
                                             "GBitmap",     "GFont",   "GShadowFont", "GInputBinding", "GCursor"};
    // Stops at the shorter of the two lists, so a difference in length does not read past either
    // end.
    for (size_t i = 0; i < count && i < sizeof kTypeNames / sizeof kTypeNames[0]; ++i)
        parser.ClassMap()[kTypeNames[i]] = table[i];
    for (const NamedType& type : DeclarationTypeTable)
        parser.DeclarationTypes()[type.name] = GType::Get(type.signature);
    for (const NamedType& tag : LayerTagTypeTable)
        parser.LayerTags()[tag.name] = GType::Get(tag.signature);
}

// Walks the signature with p and the arguments with i. A plain element takes exactly one argument;
// a starred one takes as many matching arguments as follow, possibly none. With "ii*" and three
// identifiers, the first goes to "i" and the other two to "i*", then the end of the arguments lets
// the starred element be skipped.
bool CheckParameters(ThemeParser& parser, const char* typeName, ParameterSignature signature,
                     const ThemeValueList& arguments)
{
    size_t n = arguments.Size();
    size_t i = 0;
    const char* p = signature;
    auto at = [&](size_t index, int32_t& line, int32_t& column) {
        const ThemeValue* value = arguments.At(index);
        line = value ? value->line : 0;
        column = value ? value->column : 0;
    };
    while (*p) {
        char letter = *p;
        size_t length = 1;
        // An integer element needs its size digit right behind the letter. At the end of the
        // string p[1] is the terminating zero, which fails this test too, so the scan does not run
        // on.
        if (letter == 's' || letter == 'u') {
            if (!(p[1] >= '0' && p[1] <= '9')) {
                int32_t line, column;
                at(i, line, column);
                parser.Error("Fatal", line, column, "Unsupported parameter internal error");
                return false;
            }
            length = 2;
        } else if (letter == 'c') {
            // The length covers the whole element: in "c<GRect>" the bracket closes at offset 7,
            // so the length is 8.
            const char* close = p[1] == '<' ? strchr(p, '>') : nullptr;
            if (!close) {
                int32_t line, column;
                at(i, line, column);
                parser.Error("Fatal", line, column, "Unsupported parameter internal error");
                return false;
            }
            length = static_cast<size_t>(close - p) + 1;
        } else if (letter != 'S' && letter != 'i' && letter != 'd') {
            int32_t line, column;
            at(i, line, column);
            parser.Error("Fatal", line, column, "Unsupported parameter internal error");
            return false;
        }
        // A star counts only after a one-letter element; behind "s4" or "c<GRect>" it would be
        // read as an element of its own and rejected as unsupported.
        bool optional = length == 1 && p[1] == '*';
        size_t skip = length + (optional ? 1 : 0);
        // Arguments have run out. Starred elements may stay empty, but a plain one is an error,
        // reported at the first argument: "s4s4" with one argument fails at its second element.
        if (i == n) {
            if (optional) {
                p += skip;
                continue;
            }
            int32_t line, column;
            at(0, line, column);
            parser.Error("Arg", line, column, "Too few parameters to '%s'", typeName);
            return false;
        }
        const ThemeValue* value = arguments.At(i);
        // An invalid value fails the check with no message written here.
        if (!value || value->kind == ThemeValue::Invalid)
            return false;
        bool kindMatches = false;
        std::string expected;
        const char* rangeName = nullptr;
        bool inRange = true;
        switch (letter) {
        case 'S':
            kindMatches = value->kind == ThemeValue::String;
            expected = "String";
            break;
        case 'i':
            kindMatches = value->kind == ThemeValue::Identifier;
            expected = "Identifier";
            break;
        case 'd':
            kindMatches = value->kind == ThemeValue::Decimal;
            expected = "Decimal";
            break;
        case 's':
        case 'u': {
            kindMatches = value->kind == ThemeValue::Integer;
            expected = "Integer";
            // Read before the kind is known to be Integer. The result of the range test counts
            // only after kindMatches has passed below, so that order must stay.
            int64_t v = value->integer;
            bool isSigned = letter == 's';
            switch (p[1]) {
            case '1':
                rangeName = isSigned ? "SInt8" : "UInt8";
                inRange = isSigned ? v >= INT8_MIN && v <= INT8_MAX : v >= 0 && v <= UINT8_MAX;
                break;
            case '2':
                rangeName = isSigned ? "SInt16" : "UInt16";
                inRange = isSigned ? v >= INT16_MIN && v <= INT16_MAX : v >= 0 && v <= UINT16_MAX;
                break;
            case '4':
                rangeName = isSigned ? "SInt32" : "UInt32";
                inRange = isSigned ? v >= INT32_MIN && v <= INT32_MAX : v >= 0 && v <= static_cast<int64_t>(UINT32_MAX);
                break;
            default:
                break;
            }
            break;
        }
        case 'c': {
            // Drops "c<" and ">": for "c<GRect>" the length 8 less 3 leaves the 5 letters of
            // "GRect".
            std::string name(p + 2, length - 3);
            const char* actual = value->ClassName();
            kindMatches = actual && name == actual;
            expected = "class '" + name + "'";
            break;
        }
        }
        if (!kindMatches) {
            // A mismatch ends the starred run, and the same argument is tried against the next
            // element. With "ii*" and an identifier followed by a string, no element is left for
            // the string, so it is reported as one parameter too many.
            if (optional) {
                p += skip;
                continue;
            }
            parser.Error("Type", value->line, value->column, "Wrong type for parameter %d to '%s', %s expected",
                         static_cast<int>(i + 1), typeName, expected.c_str());
            return false;
        }
        if (!inRange) {
            parser.Error("Range", value->line, value->column, "'%s' parameter %d value out of range, expected %s",
                         typeName, static_cast<int>(i + 1), rangeName);
            return false;
        }
        // The argument is used up, but a starred element stays current so that it can take the
        // next one as well.
        ++i;
        if (!optional)
            p += skip;
    }
    // The signature is finished with arguments left over; the message points at the first of them.
    if (i < n) {
        int32_t line, column;
        at(i, line, column);
        parser.Error("Arg", line, column, "Too many parameters to '%s'", typeName);
        return false;
    }
    return true;
}
