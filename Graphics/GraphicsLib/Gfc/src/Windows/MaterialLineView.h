#pragma once
// One material as the material tank and the resolution windows show it: icon, name, two values and the
// item's marked-up description. The second value is a count in the tank's lines and a float (chance or amount)
// in the resolution's, so it is kept as its 32 bits.

#include <cstdint>
#include <cstring>

struct MaterialLineView
{
    static constexpr size_t NAME_SIZE = 192;
    static constexpr size_t DESCRIPTION_SIZE = 6144;

    // Cut on a character boundary to fit the field, terminated; null gives an empty text.
    void SetName(const char* pcName);
    void SetDescription(const char* pcDescription);
    // The text up to its terminator, never past the field.
    size_t NameLength() const { return strnlen(name, NAME_SIZE); }
    size_t DescriptionLength() const { return strnlen(description, DESCRIPTION_SIZE); }

    int32_t SecondAsInt() const;
    float SecondAsFloat() const;
    void SetSecondInt(int32_t iValue);
    void SetSecondFloat(float fValue);

    int32_t iconImageId = 0;
    char name[NAME_SIZE] = {};
    int32_t firstValue = 0;
    uint32_t secondValue = 0;
    char description[DESCRIPTION_SIZE] = {};
};
