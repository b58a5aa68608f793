#pragma once
// Assignment of theme values to typed property ids, and the check of a layer tag's value against its type.

#include <cstdint>

class GPropertyInterface;
class GType;
class ThemeParser;
class ThemeValue;

// Checks the value against the id's type, converts and stores it in the target map; one error on failure.
bool AssignValue(const ThemeValue& value, ThemeParser& parser, GPropertyInterface* target, uint16_t id, int32_t line,
                 int32_t column);
// The same checks for a layer tag of the given type, storing nothing.
bool CheckLayerTagValue(const ThemeValue& value, ThemeParser& parser, const char* tagName, const GType* tagType,
                        int32_t line, int32_t column);
