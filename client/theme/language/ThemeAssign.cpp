// Assignment of theme values to typed property ids and the layer-tag check.

#include "client/theme/language/ThemeAssign.h"

#include "client/theme/language/PropertyClass.h"
#include "client/theme/language/ThemeParser.h"
#include "client/theme/language/ThemeValue.h"

#include <gfc/GBitmap.h>
#include <gfc/GPropertyMapInterface.h>
#include <gfc/GType.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

// What the check found for a value and a type; empty mismatch text when it fits.
struct Checked
{
    bool ok = false;
    bool reported = false; // a message was written already
};

// Limits for storing an integer in a narrower type: 255 fits UInt8 and 256 does not, and Bool
// takes only 0 and 1. Kinds without a case, the 64-bit ones among them, get no further limit, as
// the value is already held in an int64_t.
bool InRange(int kind, int64_t v)
{
    switch (kind) {
    case GTypeKind_Bool: return v == 0 || v == 1;
    case GTypeKind_UInt8: return v >= 0 && v <= UINT8_MAX;
    case GTypeKind_SInt8: return v >= INT8_MIN && v <= INT8_MAX;
    case GTypeKind_UInt16: return v >= 0 && v <= UINT16_MAX;
    case GTypeKind_SInt16: return v >= INT16_MIN && v <= INT16_MAX;
    case GTypeKind_UInt32: return v >= 0 && v <= static_cast<int64_t>(UINT32_MAX);
    case GTypeKind_SInt32: return v >= INT32_MIN && v <= INT32_MAX;
    default: return true;
    }
}

// Gives null unless the type points to a class, so a pointer to anything else matches none of the
// class names tested in CheckAndStore.
const char* TargetClass(const GType* type)
{
    const GType* target = type->Target();
    return target && target->Kind() == GTypeKind_Class ? target->Name().c_str() : nullptr;
}

// The one pass both operations share: checks, and stores when map is given.
bool CheckAndStore(const ThemeValue& value, ThemeParser& parser, GPropertyInterface* target, uint16_t id,
                   const char* name, const GType* type, int32_t line, int32_t column, bool tag)
{
    // Fails without a message, for an invalid value as well as for an id or tag that has no type.
    if (value.kind == ThemeValue::Invalid || !type)
        return false;
    // A null map turns the function into a pure check. Each store below is guarded by it, and new
    // branches must do the same, since layer tags come through here without a target.
    GPropertyMap* map = target ? &target->Properties() : nullptr;
    // Messages of a tag leave out "Property " before the name.
    std::string subject = tag ? std::string("'") + name + "'" : std::string("Property '") + name + "'";
    auto mismatch = [&](const char* expected) {
        parser.Error("Type", line, column, "%s assignment type mismatch, %s expected", subject.c_str(), expected);
        return false;
    };
    auto unsupported = [&]() {
        if (tag)
            parser.Error("Type", line, column, "Property '%s' has unsupported type", name);
        else
            parser.Error("Type", line, column, "Property id '%s' has unsupported type", name);
        return false;
    };
    int k = type->Kind();

    // Identifiers come before the branches on the type's kind, so one id can refer to another
    // whatever its type, including types that have no literal form.
    if (value.kind == ThemeValue::Identifier) {
        const char* sourceName = value.identifier.GetBuffer();
        uint16_t source = GPropertyId::FindByName(sourceName);
        // Id 0 stands for a name that was not found.
        if (!source) {
            parser.Error("Decl", line, column, "Assignment source propertyId '%s' not found", sourceName);
            return false;
        }
        const GType* sourceType = GPropertyId::GetType(source);
        if (tag) {
            // Tags compare the type pointers, so the source must have the very same type object.
            // Properties use the wider IsAssignable test below.
            if (sourceType != type) {
                parser.Error("Type", line, column, "Type of '%s' does not match source id '%s', '%s' expected", name,
                             sourceName, type->Signature().c_str());
                return false;
            }
            return true;
        }
        if (!GType::IsAssignable(sourceType, type)) {
            parser.Error("Type", line, column, "Type of id '%s' does not match source id '%s', '%s' expected", name,
                         sourceName, type->Signature().c_str());
            return false;
        }
        // A direct self-reference is refused before the mapping is added. Only this one step is
        // compared; longer chains are not followed here.
        if (source == id) {
            parser.Error("Decl", line, column, "Property id '%s' is assigned to itself", name);
            return false;
        }
        // The property is stored as a mapping to the source id, not as a copy of the source's
        // present value.
        if (map && !GPropertyMapInterface(target).AddMapping(id, source, GFC_PMI_DELEGATE)) {
            parser.Error("Decl", line, column, "Error adding property mapping '%s' to the map", name);
            return false;
        }
        return true;
    }

    if (k >= GTypeKind_Bool && k <= GTypeKind_SInt64) {
        if (value.kind == ThemeValue::Integer) {
            if (!InRange(k, value.integer)) {
                parser.Error("Type", line, column, "%s assignment value out of range, %s expected", subject.c_str(),
                             type->DisplayText().c_str());
                return false;
            }
            if (map) {
                // The 64-bit kinds need a value record of their own, because SetInt takes 32 bits.
                if (k == GTypeKind_UInt64 || k == GTypeKind_SInt64) {
                    GPropertyValue v;
                    v.kind = GPropertyValue::Int64;
                    v.number64 = value.integer;
                    map->Set(id, v);
                } else {
                    // Keeps the low 32 bits unchanged: a UInt32 of 4294967295 is stored as -1, and
                    // a reader casts it back to unsigned.
                    map->SetInt(id, static_cast<int32_t>(static_cast<uint32_t>(value.integer)));
                }
            }
            return true;
        }
        const char* cls = value.ClassName();
        if (cls && strcmp(cls, "GFlags") == 0) {
            // The cast rests on the class name just compared, since the object's data is an
            // untyped pointer.
            const auto& flags = *static_cast<const ThemeFlagsData*>(value.object->data);
            // Width and type must agree: 32-bit flags go only into UInt32 and 64-bit flags only
            // into UInt64. Other pairs, such as flags for an SInt32 property, fall through to the
            // mismatch message.
            if (flags.width == 0 && k == GTypeKind_UInt32) {
                if (map)
                    map->SetInt(id, static_cast<int32_t>(static_cast<uint32_t>(flags.value)));
                return true;
            }
            if (flags.width == 1 && k == GTypeKind_UInt64) {
                if (map) {
                    GPropertyValue v;
                    v.kind = GPropertyValue::Int64;
                    v.number64 = static_cast<int64_t>(flags.value);
                    map->Set(id, v);
                }
                return true;
            }
        }
        return mismatch(type->DisplayText().c_str());
    }
    if (k == GTypeKind_Float || k == GTypeKind_Double) {
        // Integers are not converted, so a Float property accepts 1.0 but not 1.
        if (value.kind != ThemeValue::Decimal)
            return mismatch(type->DisplayText().c_str());
        if (map) {
            GPropertyValue v;
            v.kind = GPropertyValue::Double;
            // A Float is rounded to single precision before it is stored as a double, so 0.1
            // becomes about 0.100000001 and reads back as the same float.
            v.decimal = k == GTypeKind_Float ? static_cast<double>(static_cast<float>(value.decimal)) : value.decimal;
            map->Set(id, v);
        }
        return true;
    }
    if (k == GTypeKind_Pointer) {
        const char* cls = TargetClass(type);
        // An empty name, for a pointer to something other than a class, fails the named tests and
        // reaches the null-only case at the end of this block.
        std::string target = cls ? cls : "";
        if (target == "GString" || target == "GCString") {
            if (value.kind != ThemeValue::String)
                return mismatch("String");
            if (map) {
                GPropertyValue v;
                // The same literal is stored in one of two forms, chosen by the declared type: the
                // string's own units for GString, UTF-8 for GCString.
                if (target == "GString") {
                    v.kind = GPropertyValue::Text;
                    v.text = value.string.Units();
                } else {
                    v.kind = GPropertyValue::CText;
                    v.ctext = value.string.ToUtf8();
                }
                map->Set(id, v);
            }
            return true;
        }
        if (target == "GBitmap") {
            const char* valueClass = value.ClassName();
            if (!valueClass || strcmp(valueClass, "GBitmap") != 0)
                return mismatch("GBitmap");
            const auto& data = *static_cast<const ThemeBitmapData*>(value.object->data);
            if (!data.bitmap) {
                parser.Error("Type", line, column, "Property '%s' assignment to GBitmap failed to create new bitmap",
                             name);
                return false;
            }
            // Checking stops here, so a tag does not cause a sub-rectangle to be copied.
            if (!map)
                return true;
            GRef<GBitmap> stored(data.bitmap);
            const GRect& r = data.rect;
            // Edges are inclusive: a 64 by 32 bitmap is covered by (0, 0, 63, 31). An empty
            // rectangle or this one keeps the referenced bitmap; any other gets a new bitmap
            // holding just that part.
            GRect whole{0, 0, data.bitmap->GetWidth() - 1, data.bitmap->GetHeight() - 1};
            if (!r.IsEmpty() && !(r == whole)) {
                GBitmap* copy = GBitmap::Create(r.Width(), r.Height(), data.bitmap->GetFormat());
                const GColor* source = data.bitmap->GetPixels();
                // Creation may have worked while the source has no pixels, so the new bitmap must
                // be released before leaving.
                if (!copy || !source) {
                    if (copy)
                        copy->Release();
                    parser.Error("Type", line, column,
                                 "Property '%s' assignment to GBitmap failed to create new bitmap", name);
                    return false;
                }
                GColor* out = copy->GetMutablePixels();
                for (int y = 0; y < r.Height(); ++y)
                    for (int x = 0; x < r.Width(); ++x) {
                        int sx = r.left + x, sy = r.top + y;
                        // The rectangle may reach past the bitmap. Pixels outside become 0: with a
                        // width of 16 and left at 12, x = 3 reads column 15, while x = 4 gives
                        // column 16 and is filled with 0.
                        bool inside = sx >= 0 && sy >= 0 && sx < data.bitmap->GetWidth() && sy < data.bitmap->GetHeight();
                        out[static_cast<size_t>(y) * r.Width() + x] =
                            inside ? source[static_cast<size_t>(sy) * data.bitmap->GetWidth() + sx] : 0;
                    }
                // Hands the new bitmap over to stored, so this path has no Release of its own,
                // unlike the failure above.
                stored.Adopt(copy);
            }
            map->SetObject(id, stored.Get());
            return true;
        }
        if (target == "GInputBinding" || target == "GFont" || target == "GCursor") {
            const char* valueClass = value.ClassName();
            if (!valueClass || target != valueClass)
                return mismatch(target.c_str());
            // For these classes the data pointer is the kit object itself, not a record around it.
            // It must have been kept as a GObject pointer, because a cast from void* adjusts
            // nothing.
            if (map)
                map->SetObject(id, static_cast<GObject*>(value.object->data));
            return true;
        }
        // Pointers to other classes, such as GCtrlBitmapSkin, have no literal form. They accept an
        // identifier, handled above, or the integer 0 for null.
        if (value.kind == ThemeValue::Integer && value.integer == 0) {
            if (map)
                map->SetObject(id, nullptr);
            return true;
        }
        return unsupported();
    }
    if (k == GTypeKind_Class) {
        const char* valueClass = value.ClassName();
        // Class values need the exact name; nothing is converted between classes.
        if (!valueClass || type->Name() != valueClass)
            return mismatch(type->Name().c_str());
        // The value's own class does the storing, since only it knows the layout of the data.
        if (map && !value.object->cls->StoreData(*map, id, value.object->data)) {
            parser.Error("Decl", line, column, "Error adding %s property '%s' to the map", type->Name().c_str(), name);
            return false;
        }
        return true;
    }
    // Functions can only be cleared with 0 or mapped from another id. Tags skip this branch and
    // are reported as unsupported.
    if (k == GTypeKind_Function && !tag) {
        if (value.kind == ThemeValue::Integer && value.integer == 0) {
            if (map)
                map->SetFunction(id, nullptr);
            return true;
        }
        return unsupported();
    }
    return unsupported();
}

} // namespace

// Name and type are looked up from the id, so the caller passes only the id. A missing name
// becomes empty text because the messages are built from it.
bool AssignValue(const ThemeValue& value, ThemeParser& parser, GPropertyInterface* target, uint16_t id, int32_t line,
                 int32_t column)
{
    const char* name = GPropertyId::GetName(id);
    return CheckAndStore(value, parser, target, id, name ? name : "", GPropertyId::GetType(id), line, column, false);
}

// Passes no target, so nothing is stored. The id 0 is a filler that is not compared, because the
// tag path for identifiers returns before the self-reference test.
bool CheckLayerTagValue(const ThemeValue& value, ThemeParser& parser, const char* tagName, const GType* tagType,
                        int32_t line, int32_t column)
{
    return CheckAndStore(value, parser, nullptr, 0, tagName, tagType, line, column, true);
}
