// The constructor types of the theme language: geometry, colours, combines, flags, property ids and cursors.
// Bitmaps, fonts, shadow fonts and input bindings are in ThemeResourceClasses.cpp.

#include "client/theme/language/PropertyClass.h"

#include "client/theme/language/ThemeParser.h"
#include "client/theme/language/ThemeValue.h"

#include <gfc/GColorTable.h>
#include <gfc/GFlagType.h>

#include <cstring>
#include <new>

namespace {

// Pins a 64-bit result to the int range: -2147483649 becomes INT32_MIN and 3000000000 becomes
// INT32_MAX. Callers do their arithmetic in int64_t first, because an int would already have
// overflowed before it got here.
int ClampInt(int64_t value)
{
    return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int>(value);
}

// Makes no check of its own for a missing or null argument and narrows the 64-bit integer to int.
// Call it only after CheckParameters has accepted the list against a pattern with an integer at
// that position.
int Arg(const ThemeValueList& list, size_t index)
{
    return static_cast<int>(list.At(index)->integer);
}

// Common base for classes whose data is one T on the heap. Give makes the copy and DestroyData
// deletes it through the same T, so a subclass must hand out its data through Give and read the
// void pointer back as that T.
template <class T>
class PlainClass : public PropertyClass
{
public:
    void DestroyData(void* data) const override { delete static_cast<T*>(data); }

protected:
    static bool Give(void*& data, const T& value)
    {
        // A failed allocation gives false and leaves data untouched, so the caller has nothing to
        // destroy.
        T* made = new (std::nothrow) T(value);
        if (!made)
            return false;
        data = made;
        return true;
    }
};

class PropertyIdClass : public PlainClass<uint16_t>
{
public:
    const char* GetName() const override { return "GPropertyId"; }
    bool Parse(void*& data, ThemeParser& parser, const ThemeValueList& args) const override
    {
        // The pattern asks for one identifier. It must pass first, because the lines below use the
        // argument without testing it.
        if (!CheckParameters(parser, "GPropertyId", "i", args))
            return false;
        uint16_t id = GPropertyId::FindByName(args.At(0)->identifier.GetBuffer());
        if (!id) {
            parser.Error("Type", args.At(0)->line, args.At(0)->column,
                         "PropertyId '%s' specified in parameter 1 to GPropertyId() is not registered",
                         args.At(0)->identifier.GetBuffer());
            return false;
        }
        return Give(data, id);
    }
    bool StoreData(GPropertyMap& map, uint16_t id, const void* data) const override
    {
        // The 16-bit id is widened and kept as a plain integer property.
        map.SetInt(id, *static_cast<const uint16_t*>(data));
        return true;
    }
};

class FlagsClass : public PlainClass<ThemeFlagsData>
{
public:
    const char* GetName() const override { return "GFlags"; }
    bool Parse(void*& data, ThemeParser& parser, const ThemeValueList& args) const override
    {
        // The pattern takes an identifier for the flag type followed by further identifiers for
        // the flags. With the type name alone the loop does not run, and the flags come out with
        // an empty choice.
        if (!CheckParameters(parser, "GFlags", "ii*", args))
            return false;
        const ThemeValue* typeName = args.At(0);
        const GFlagType* type = GFindFlagType(typeName->identifier.GetBuffer());
        if (!type) {
            parser.Error("Type", typeName->line, typeName->column, "Unknown control flag type '%s'",
                         typeName->identifier.GetBuffer());
            return false;
        }
        ThemeFlagsData flags;
        flags.width = type->width;
        for (size_t i = 1; i < args.Size(); ++i) {
            const ThemeValue* name = args.At(i);
            const GFlagEntry* entry = type->entries;
            // The table ends with an entry whose name is null. That test must come first, both to
            // stop the search and to keep strcmp away from a null pointer.
            while (entry->name && strcmp(entry->name, name->identifier.GetBuffer()) != 0)
                ++entry;
            if (!entry->name) {
                parser.Error("Flags", name->line, name->column, "Flag '%s' not found in flag type '%s'",
                             name->identifier.GetBuffer(), type->name);
                return false;
            }
            // Conflicts are found by mask and not by value, so even a flag whose value is 0 claims
            // its bits. If two flags have the values 1 and 2 under the shared mask 3, the first
            // one stays and the second is skipped with a warning.
            if (entry->mask & flags.mask) {
                parser.Warning("Flags", name->line, name->column, "Duplicate or conflicting flag definition '%s'",
                               entry->name);
                continue;
            }
            flags.value |= entry->value;
            flags.mask |= entry->mask;
        }
        return Give(data, flags);
    }
};

// A range holds its first and last positions. A single argument is a count starting at 0, so
// GRange(10) gives 0 to 9 and GRange(0) gives 0 to -1; two arguments are taken as they stand.
class RangeClass : public PlainClass<GRange>
{
public:
    const char* GetName() const override { return "GRange"; }
    bool Parse(void*& data, ThemeParser& parser, const ThemeValueList& args) const override
    {
        if (args.Size() == 1) {
            if (!CheckParameters(parser, "GRange", "s4", args))
                return false;
            // Widened before the subtraction, so that INT32_MIN - 1 is clamped and does not
            // overflow.
            return Give(data, GRange{0, ClampInt(static_cast<int64_t>(Arg(args, 0)) - 1)});
        }
        if (!CheckParameters(parser, "GRange", "s4s4", args))
            return false;
        return Give(data, GRange{Arg(args, 0), Arg(args, 1)});
    }
    bool StoreData(GPropertyMap& map, uint16_t id, const void* data) const override
    {
        GPropertyValue v;
        v.kind = GPropertyValue::Range;
        v.range = *static_cast<const GRange*>(data);
        map.Set(id, v);
        return true;
    }
};

// GRangeMargin, GPoint and GSize: one argument for both fields, or two in order.
template <class T>
class PairClass : public PlainClass<T>
{
public:
    // The name is used in error messages and the kind tags the stored value. The kind must match
    // T, because StoreData picks the field by T but labels it with the kind.
    PairClass(const char* name, GPropertyValue::Kind kind) : m_pcName(name), m_eKind(kind) {}
    const char* GetName() const override { return m_pcName; }
    bool Parse(void*& data, ThemeParser& parser, const ThemeValueList& args) const override
    {
        bool one = args.Size() == 1;
        if (!CheckParameters(parser, m_pcName, one ? "s4" : "s4s4", args))
            return false;
        // One argument serves both fields, so GSize(4) is 4 by 4, while GPoint(3, 7) keeps its
        // order. The second argument is read only when it exists.
        int a = Arg(args, 0), b = one ? a : Arg(args, 1);
        // Give belongs to a base that depends on T, so it has to be named through that base for
        // the compiler to find it.
        return PlainClass<T>::Give(data, T{a, b});
    }
    bool StoreData(GPropertyMap& map, uint16_t id, const void* data) const override
    {
        const T& value = *static_cast<const T*>(data);
        GPropertyValue v;
        v.kind = m_eKind;
        // Chosen at compile time, because assigning a T to either of the other two fields would
        // not compile. GRangeMargin takes the last branch.
        if constexpr (std::is_same_v<T, GSize>)
            v.size = value;
        else if constexpr (std::is_same_v<T, GPoint>)
            v.point = value;
        else
            v.rangeMargin = value;
        map.Set(id, v);
        return true;
    }

private:
    const char* m_pcName;
    GPropertyValue::Kind m_eKind;
};

// The right and bottom edges are inclusive. Two arguments are a width and height at the origin, so
// GRect(10, 20) gives 0, 0, 9, 19. Four arguments are the edges themselves and nothing is
// subtracted; any other count also goes to the four-argument check.
class RectClass : public PlainClass<GRect>
{
public:
    const char* GetName() const override { return "GRect"; }
    bool Parse(void*& data, ThemeParser& parser, const ThemeValueList& args) const override
    {
        if (args.Size() == 2) {
            if (!CheckParameters(parser, "GRect", "s4s4", args))
                return false;
            return Give(data, GRect{0, 0, ClampInt(int64_t{Arg(args, 0)} - 1), ClampInt(int64_t{Arg(args, 1)} - 1)});
        }
        if (args.Size() == 3) {
            if (!CheckParameters(parser, "GRect", "s4s4c<GSize>", args))
                return false;
            // The cast from the void pointer is valid only because the pattern has just required a
            // GSize object in the third place.
            const GSize& size = *static_cast<const GSize*>(args.At(2)->object->data);
            int x = Arg(args, 0), y = Arg(args, 1);
            // With x 5, y 6 and a size of 10 by 20, the edges are 5, 6, 14, 25. The sums run in 64
            // bits and are then clamped, since x and the width together can exceed an int.
            return Give(data, GRect{x, y, ClampInt(int64_t{x} + size.width - 1), ClampInt(int64_t{y} + size.height - 1)});
        }
        if (!CheckParameters(parser, "GRect", "s4s4s4s4", args))
            return false;
        return Give(data, GRect{Arg(args, 0), Arg(args, 1), Arg(args, 2), Arg(args, 3)});
    }
    bool StoreData(GPropertyMap& map, uint16_t id, const void* data) const override
    {
        GPropertyValue v;
        v.kind = GPropertyValue::Rect;
        v.rect = *static_cast<const GRect*>(data);
        map.Set(id, v);
        return true;
    }
};

// One argument fills all four fields. Two alternate, so GRectMargin(2, 5) gives 2, 5, 2, 5; four
// are stored in the order written.
class RectMarginClass : public PlainClass<GRectMargin>
{
public:
    const char* GetName() const override { return "GRectMargin"; }
    bool Parse(void*& data, ThemeParser& parser, const ThemeValueList& args) const override
    {
        if (args.Size() == 1) {
            if (!CheckParameters(parser, "GRectMargin", "s4", args))
                return false;
            int a = Arg(args, 0);
            return Give(data, GRectMargin{a, a, a, a});
        }
        if (args.Size() == 2) {
            if (!CheckParameters(parser, "GRectMargin", "s4s4", args))
                return false;
            int a = Arg(args, 0), b = Arg(args, 1);
            return Give(data, GRectMargin{a, b, a, b});
        }
        if (!CheckParameters(parser, "GRectMargin", "s4s4s4s4", args))
            return false;
        return Give(data, GRectMargin{Arg(args, 0), Arg(args, 1), Arg(args, 2), Arg(args, 3)});
    }
    bool StoreData(GPropertyMap& map, uint16_t id, const void* data) const override
    {
        map.SetMargin(id, *static_cast<const GRectMargin*>(data));
        return true;
    }
};

struct NamedValue
{
    const char* name;
    uint32_t value;
};
// The numbers are passed to GConvertColorModel, and GColor's parsing also relies on their
// grouping: models from 4 upwards have their components scaled.
constexpr NamedValue ColorModelTable[] = {{"Rgb", 0}, {"Hsv", 1}, {"Hsi", 2}, {"Cmy", 3},
                                       {"Xyz", 4}, {"Lab", 5}, {"Luv", 6}, {"Yiq", 7}};
constexpr NamedValue CombineOpTable[] = {
    {"Disable", 0},      {"Source", 1},        {"Dest", 2},           {"Factor", 2},          {"XOr", 3},
    {"Or", 4},           {"And", 5},           {"NotAnd", 6},         {"AndNot", 7},          {"Modulate", 8},
    {"Modulate2X", 9},   {"Modulate4X", 10},   {"Add", 11},           {"AddSmooth", 12},      {"AddSigned", 13},
    {"AddSigned2X", 14}, {"AddSigned4X", 15},  {"Subtract", 16},      {"Subtract2X", 17},     {"Subtract4X", 18},
    {"RevSubtract", 19}, {"RevSubtract2X", 20}, {"RevSubtract4X", 21}, {"BlendSource", 22},    {"BlendDest", 23},
};

// Takes the table by reference, so its length comes from the type and cannot be passed wrongly.
// Names must match in case, and value is left unchanged when nothing matches.
template <size_t N>
bool FindNamed(const NamedValue (&table)[N], const char* name, uint32_t& value)
{
    for (const NamedValue& entry : table)
        if (strcmp(entry.name, name) == 0) {
            value = entry.value;
            return true;
        }
    return false;
}

// The number of arguments, and for some counts the kind of the first or last one, selects the
// form: a name, one packed integer, separate channels, or components with a colour model. The
// packed layout has alpha in the top byte, then red, green and blue.
class ColorClass : public PlainClass<GColor>
{
public:
    const char* GetName() const override { return "GColor"; }
    bool Parse(void*& data, ThemeParser& parser, const ThemeValueList& args) const override
    {
        size_t n = args.Size();
        // May be null, so the named form below tests the pointer before reading its kind.
        const ThemeValue* first = args.At(0);
        if (n == 0 || n == 3) {
            if (!CheckParameters(parser, "GColor", "u1u1u1", args))
                return false;
            // GColor(255, 128, 0) packs to 0xFF8000, with the top byte left at 0. An empty list is
            // sent through the same three-channel check.
            return Give(data, static_cast<GColor>((Arg(args, 0) << 16) | (Arg(args, 1) << 8) | Arg(args, 2)));
        }
        if ((n == 1 || n == 2) && first && first->kind == ThemeValue::Identifier) {
            GColor color = 0;
            if (!GFindNamedColor(first->identifier.GetBuffer(), color)) {
                parser.Error("Type", first->line, first->column, "Unknown color name '%s' in parameter 0 to GColor",
                             first->identifier.GetBuffer());
                return false;
            }
            if (n == 2) {
                if (!CheckParameters(parser, "GColor", "iu1", args))
                    return false;
                // The alpha is merged into the top byte of the named colour with an OR, so 128
                // adds 0x80000000 to it. The cast comes before the shift because 128 << 24 does
                // not fit a signed int.
                color |= static_cast<GColor>(Arg(args, 1)) << 24;
            }
            return Give(data, color);
        }
        if (n == 1 || n == 2) {
            if (!CheckParameters(parser, "GColor", "u4", args))
                return false;
            // Read straight from the 64-bit integer and not through Arg, so a packed value with
            // its top bit set does not pass through a signed int.
            return Give(data, static_cast<GColor>(args.At(0)->integer));
        }
        const ThemeValue* last = args.At(n - 1);
        // Four arguments can mean two things. If the last is an identifier it names a colour
        // model; otherwise the call falls through to the four-channel form at the end. Five
        // arguments add an alpha before the model name.
        if ((n == 4 && last && last->kind == ThemeValue::Identifier) || n == 5) {
            if (!CheckParameters(parser, "GColor", n == 4 ? "u4u4u4i" : "u4u4u4u1i", args))
                return false;
            uint32_t model = 0;
            if (!FindNamed(ColorModelTable, last->identifier.GetBuffer(), model)) {
                parser.Error("Type", last->line, last->column,
                             "Unexpected '%s' in parameter %d to GColor, GColor::Model expected",
                             last->identifier.GetBuffer(), static_cast<int>(n));
                return false;
            }
            // Integer arguments cannot express fractions, so for Xyz, Lab, Luv and Yiq they are
            // read as hundredths: 50 becomes 0.5. The first four models take the numbers unscaled.
            double scale = model >= 4 ? 0.01 : 1.0;
            // The components bypass Arg as well, because an unsigned value above INT32_MAX would
            // turn negative in an int.
            GColor color = GConvertColorModel(static_cast<int>(model), static_cast<double>(args.At(0)->integer) * scale,
                                              static_cast<double>(args.At(1)->integer) * scale,
                                              static_cast<double>(args.At(2)->integer) * scale);
            if (n == 5)
                color |= static_cast<GColor>(Arg(args, 3)) << 24;
            return Give(data, color);
        }
        if (!CheckParameters(parser, "GColor", "u1u1u1u1", args))
            return false;
        // GColor(255, 128, 0, 64) gives 0x40FF8000. Alpha is written last but goes to the top, and
        // it is cast to unsigned first, since 255 << 24 overflows a signed int.
        return Give(data, static_cast<GColor>((static_cast<uint32_t>(Arg(args, 3)) << 24) | (Arg(args, 0) << 16) |
                                              (Arg(args, 1) << 8) | Arg(args, 2)));
    }
    bool StoreData(GPropertyMap& map, uint16_t id, const void* data) const override
    {
        map.SetColor(id, *static_cast<const GColor*>(data));
        return true;
    }
};

class ColorCombineClass : public PlainClass<ThemeColorCombineData>
{
public:
    const char* GetName() const override { return "GColorCombine"; }
    bool Parse(void*& data, ThemeParser& parser, const ThemeValueList& args) const override
    {
        if (!CheckParameters(parser, "GColorCombine", "ii", args))
            return false;
        ThemeColorCombineData combine;
        // Both names are looked up before either result is tested. If both are unknown, the
        // message names the second one; the index is raised by one so that parameters are counted
        // from 1.
        bool second = FindNamed(CombineOpTable, args.At(1)->identifier.GetBuffer(), combine.second);
        bool first = FindNamed(CombineOpTable, args.At(0)->identifier.GetBuffer(), combine.first);
        if (!second || !first) {
            size_t bad = !second ? 1 : 0;
            parser.Error("Type", args.At(bad)->line, args.At(bad)->column,
                         "Unexpected '%s' in parameter %d to GColorCombine, GColorCombine::CombineOp expected",
                         args.At(bad)->identifier.GetBuffer(), static_cast<int>(bad + 1));
            return false;
        }
        return Give(data, combine);
    }
    bool StoreData(GPropertyMap& map, uint16_t id, const void* data) const override
    {
        const auto& combine = *static_cast<const ThemeColorCombineData*>(data);
        // The two operation numbers are held in the theme's own struct and become a GColorCombine
        // only here, when they are stored.
        map.SetCombine(id, GColorCombine{combine.first, combine.second});
        return true;
    }
};

class CursorClass : public PropertyClass
{
public:
    const char* GetName() const override { return "GCursor"; }
    bool Parse(void*& data, ThemeParser&, const ThemeValueList&) const override
    {
        data = nullptr;
        return true;
    }
    // Parse always succeeds with null data, so nothing has been allocated that would need freeing.
    void DestroyData(void*) const override {}
};

} // namespace

const PropertyClass* ThemeBitmapClass();
const PropertyClass* ThemeFontClass();
const PropertyClass* ThemeShadowFontClass();
const PropertyClass* ThemeInputBindingClass();

// Gives the list of constructor types. The objects and the table are function-local statics, built
// on the first call and kept for the rest of the program, so the returned pointers stay valid.
const PropertyClass* const* PropertyClassTable(size_t& count)
{
    static const PropertyIdClass propertyId;
    static const FlagsClass flags;
    static const RangeClass range;
    // The three pair types share one template, so each needs its own object with the name and kind
    // that belong to its T.
    static const PairClass<GRangeMargin> rangeMargin("GRangeMargin", GPropertyValue::RangeMargin);
    static const PairClass<GPoint> point("GPoint", GPropertyValue::Point);
    static const PairClass<GSize> size("GSize", GPropertyValue::Size);
    static const RectClass rect;
    static const RectMarginClass rectMargin;
    static const ColorClass color;
    static const ColorCombineClass colorCombine;
    static const CursorClass cursor;
    static const PropertyClass* const table[] = {&propertyId, &flags,      &range,  &rangeMargin,  &point,
                                                 &size,       &rect,       &rectMargin, &color,    &colorCombine,
                                                 ThemeBitmapClass(), ThemeFontClass(), ThemeShadowFontClass(), ThemeInputBindingClass(), &cursor};
    // Derived from the array itself, so an added entry is counted without a second edit.
    count = sizeof table / sizeof table[0];
    return table;
}
