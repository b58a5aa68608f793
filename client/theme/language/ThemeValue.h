#pragma once
// The value of a theme expression or literal (kind, payload, position) and the argument list of a constructor
// call; both are owned by the parse stack entry that holds them.

#include "client/theme/language/ThemeParseDriver.h"

#include <gfc/GString.h>

#include <cstdint>
#include <memory>
#include <vector>

class PropertyClass;

// What a constructor call made: its class and the data the class owns (freed through the class).
struct TypedObject
{
    TypedObject(const PropertyClass* propertyClass, void* objectData) : cls(propertyClass), data(objectData) {}
    ~TypedObject();
    TypedObject(const TypedObject&) = delete;
    TypedObject& operator=(const TypedObject&) = delete;
    const PropertyClass* cls;
    void* data;
};

class ThemeValue : public ThemeStackValue
{
public:
    enum Kind : int32_t { Invalid = 0, Identifier = 1, Typed = 2, String = 3, Integer = 4, Decimal = 5 };

    static std::unique_ptr<ThemeValue> MakeInvalid(int32_t line, int32_t column);
    static std::unique_ptr<ThemeValue> MakeIdentifier(const char* name, int32_t line, int32_t column);
    static std::unique_ptr<ThemeValue> MakeTyped(std::unique_ptr<TypedObject> object, int32_t line, int32_t column);
    static std::unique_ptr<ThemeValue> MakeString(GString text, int32_t line, int32_t column);
    static std::unique_ptr<ThemeValue> MakeInteger(int64_t value, int32_t line, int32_t column);
    static std::unique_ptr<ThemeValue> MakeDecimal(double value, int32_t line, int32_t column);

    Kind kind = Invalid;
    GCString identifier;
    std::unique_ptr<TypedObject> object;
    GString string;
    int64_t integer = 0;
    double decimal = 0.0;
    int32_t line = 0;
    int32_t column = 0;

    // The class name of a typed value (the class's GetName), else null.
    const char* ClassName() const;
};

class ThemeValueList : public ThemeStackValue
{
public:
    // Entries may be null: a nested constructor call that failed.
    std::vector<std::unique_ptr<ThemeValue>> values;
    size_t Size() const { return values.size(); }
    const ThemeValue* At(size_t index) const { return index < values.size() ? values[index].get() : nullptr; }
};
