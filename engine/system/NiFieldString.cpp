/*
 * Turns single values into heap-allocated text lines and keeps such lines in an array that owns
 * them. The formatting functions here all go through MakeFieldLine, which measures the text,
 * allocates and then prints. A line's owner is the caller until Append takes it; from then on the
 * array frees it, in FreeAll or in its destructor. A failed allocation travels as a null line,
 * which Append turns into false, so callers can pass a result straight on.
 */
#include "engine/system/NiFieldString.h"

#include "engine/system/NiColor.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiPoint3.h"
#include "engine/system/NiQuaternion.h"

#include <cstdarg>
#include <cstdio>

namespace {

// A new buffer of exactly the formatted length plus its terminator.
__attribute__((format(printf, 1, 2))) char* MakeFieldLine(const char* pcFormat, ...)
{
    // The arguments are walked twice, first to measure and then to print. A va_list is spent after
    // one walk, hence the copy. For "%s = %u" with m_uiRefCount and 2 the length is 16, so 17
    // bytes are allocated.
    va_list kArgs;
    va_start(kArgs, pcFormat);
    va_list kCopy;
    va_copy(kCopy, kArgs);
    int iLength = std::vsnprintf(nullptr, 0, pcFormat, kCopy);
    va_end(kCopy);

    char* pcLine = nullptr;
    if (iLength >= 0) {
        pcLine = static_cast<char*>(NiAllocBytes(static_cast<size_t>(iLength) + 1));
        if (pcLine)
            std::vsnprintf(pcLine, static_cast<size_t>(iLength) + 1, pcFormat, kArgs);
    }
    va_end(kArgs);
    return pcLine;
}

const char* FieldName(const char* pcName)
{
    // Passing null to %s is undefined, so a missing name prints as empty text.
    return pcName ? pcName : "";
}

} // namespace

NiStringArray::~NiStringArray()
{
    FreeAll();
}

bool NiStringArray::Append(char* pcLine)
{
    if (!pcLine)
        return false;
    // A negative index from Add means the line was not stored. It is freed here because the caller
    // has already given it up.
    if (Add(pcLine) < 0) {
        NiFreeBytes(pcLine);
        return false;
    }
    return true;
}

void NiStringArray::FreeAll()
{
    for (size_t i = 0; i < GetSize(); ++i)
        NiFreeBytes(GetAt(i));
    // The freed pointers must leave the array, or a later FreeAll or the destructor would free
    // them again.
    RemoveAll();
}

char* NiMakeClassHeaderString(const char* pcClassName)
{
    return MakeFieldLine("--- %s ---", FieldName(pcClassName));
}

char* NiMakeFieldStringFloat(const char* pcName, float fValue)
{
    // %g keeps six significant digits, so 1234567 prints as 1.23457e+06 and the text may not give
    // back the exact value.
    return MakeFieldLine("%s = %g", FieldName(pcName), static_cast<double>(fValue));
}

char* NiMakeFieldStringPointer(const char* pcName, const void* pvValue)
{
    return MakeFieldLine("%s = %p", FieldName(pcName), pvValue);
}

char* NiMakeFieldStringUInt(const char* pcName, unsigned int uiValue)
{
    return MakeFieldLine("%s = %u", FieldName(pcName), uiValue);
}

char* NiMakeFieldStringInt(const char* pcName, int iValue)
{
    return MakeFieldLine("%s = %d", FieldName(pcName), iValue);
}

char* NiMakeFieldStringU8(const char* pcName, unsigned char ucValue)
{
    // Widened so that it prints as a number: 65 gives "65", not "A".
    return MakeFieldLine("%s = %u", FieldName(pcName), static_cast<unsigned int>(ucValue));
}

char* NiMakeFieldStringU16(const char* pcName, unsigned short usValue)
{
    return MakeFieldLine("%s = %hu", FieldName(pcName), usValue);
}

char* NiMakeFieldStringBool(const char* pcName, bool bValue)
{
    return MakeFieldLine(bValue ? "%s = true" : "%s = false", FieldName(pcName));
}

char* NiMakeFieldStringText(const char* pcName, const char* pcValue)
{
    if (!pcValue)
        return MakeFieldLine("%s = NULL", FieldName(pcName));
    return MakeFieldLine("%s = %s", FieldName(pcName), pcValue);
}

char* NiMakeFieldStringPoint3(const char* pcName, const NiPoint3& kValue)
{
    return MakeFieldLine("%s = (%g,%g,%g)", FieldName(pcName), static_cast<double>(kValue.x),
                         static_cast<double>(kValue.y), static_cast<double>(kValue.z));
}

char* NiMakeFieldStringQuaternion(const char* pcName, const NiQuaternion& kValue)
{
    return MakeFieldLine("%s: (w=%g,x=%g,y=%g,z=%g)", FieldName(pcName), static_cast<double>(kValue.w),
                         static_cast<double>(kValue.x), static_cast<double>(kValue.y), static_cast<double>(kValue.z));
}

char* NiMakeFieldStringColor(const char* pcName, const NiColorA& kValue)
{
    return MakeFieldLine("%s = (r=%g,g=%g,b=%g,a=%g)", FieldName(pcName), static_cast<double>(kValue.r),
                         static_cast<double>(kValue.g), static_cast<double>(kValue.b), static_cast<double>(kValue.a));
}
