#pragma once
// Debug field strings: the text lines that an object's AppendFieldStrings adds to a string
// array, one line per field ("--- NiNode ---", "m_uiRefCount = 2", ...).
//
// Each NiMakeFieldString... helper answers a new buffer from NiAllocBytes of exactly the
// length needed, or null when none can be had. The string array takes the buffers it is
// given and frees them with itself.

#include "engine/system/NiArray.h"

class NiColorA;
class NiPoint3;
class NiQuaternion;

class NiStringArray : public NiArray<char*>
{
public:
    explicit NiStringArray(size_t stMaxSize = 0, size_t stGrowBy = 1) : NiArray<char*>(stMaxSize, stGrowBy) {}
    ~NiStringArray();

    // Takes the line (freeing it when it cannot be appended); false for null or a failed append.
    bool Append(char* pcLine);
    // Frees every line and empties the array.
    void FreeAll();
};

char* NiMakeClassHeaderString(const char* pcClassName);
char* NiMakeFieldStringFloat(const char* pcName, float fValue);
char* NiMakeFieldStringPointer(const char* pcName, const void* pvValue);
char* NiMakeFieldStringUInt(const char* pcName, unsigned int uiValue);
char* NiMakeFieldStringInt(const char* pcName, int iValue);
char* NiMakeFieldStringU8(const char* pcName, unsigned char ucValue);
char* NiMakeFieldStringU16(const char* pcName, unsigned short usValue);
char* NiMakeFieldStringBool(const char* pcName, bool bValue);
// "name = NULL" for a null text.
char* NiMakeFieldStringText(const char* pcName, const char* pcValue);
char* NiMakeFieldStringPoint3(const char* pcName, const NiPoint3& kValue);
char* NiMakeFieldStringQuaternion(const char* pcName, const NiQuaternion& kValue);
// "name = (r=..,g=..,b=..,a=..)"
char* NiMakeFieldStringColor(const char* pcName, const NiColorA& kValue);
