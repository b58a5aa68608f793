// Theme values and typed objects.

#include "client/theme/language/ThemeValue.h"

#include "client/theme/language/PropertyClass.h"

// Builds the values that theme expressions evaluate to, and frees the data behind the typed ones.
// MakeInvalid is the common base: it allocates a value that has only a position, and the other
// factories call it, then set a kind and the one payload field that belongs to it. A typed value
// owns its TypedObject, so destroying the value hands the data back to the class that owns it.
// That class is held by plain pointer and must outlive the object.
TypedObject::~TypedObject()
{
    // With no class there is nothing that knows how to free the data, so it is left alone. The
    // data pointer itself is not checked here: DestroyData also receives a null one.
    if (cls)
        cls->DestroyData(data);
}

std::unique_ptr<ThemeValue> ThemeValue::MakeInvalid(int32_t line, int32_t column)
{
    auto value = std::make_unique<ThemeValue>();
    value->line = line;
    value->column = column;
    // The kind is still Invalid here, from its default initialiser, so a factory that forgot to
    // set it would return a value that reads as invalid even with its payload filled in.
    return value;
}

std::unique_ptr<ThemeValue> ThemeValue::MakeIdentifier(const char* name, int32_t line, int32_t column)
{
    auto value = MakeInvalid(line, column);
    value->kind = Identifier;
    value->identifier = GCString(name);
    return value;
}

// Takes over the object. A null object is accepted and still gives a value of kind Typed, so code
// that reads a typed value must check the object as well as the kind.
std::unique_ptr<ThemeValue> ThemeValue::MakeTyped(std::unique_ptr<TypedObject> object, int32_t line, int32_t column)
{
    auto value = MakeInvalid(line, column);
    value->kind = Typed;
    value->object = std::move(object);
    return value;
}

std::unique_ptr<ThemeValue> ThemeValue::MakeString(GString text, int32_t line, int32_t column)
{
    auto value = MakeInvalid(line, column);
    value->kind = String;
    value->string = std::move(text);
    return value;
}

std::unique_ptr<ThemeValue> ThemeValue::MakeInteger(int64_t number, int32_t line, int32_t column)
{
    auto value = MakeInvalid(line, column);
    value->kind = Integer;
    value->integer = number;
    return value;
}

std::unique_ptr<ThemeValue> ThemeValue::MakeDecimal(double number, int32_t line, int32_t column)
{
    auto value = MakeInvalid(line, column);
    value->kind = Decimal;
    value->decimal = number;
    return value;
}

const char* ThemeValue::ClassName() const
{
    // The tests run left to right and stop at the first failure, so a typed value with a null
    // object, or an object with a null class, gives null instead of a null dereference.
    return kind == Typed && object && object->cls ? object->cls->GetName() : nullptr;
}
