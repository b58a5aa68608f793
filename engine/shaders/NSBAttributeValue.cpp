/*
 * Stores one tagged value and moves it between setters, getters, deep copies and a binary stream.
 * The type tag picks the storage in use: inline floats for scalars, points, colours and matrices,
 * one integer shared by unsigned values and texture slots, and heap buffers for strings, texture
 * paths and arrays. Value setters switch the tag, but range setters need it to match already, so a
 * value is set before its bounds. Setting bounds does not raise the ranged flag, which SaveValue
 * and LoadValue consult, so type and flags must be in place before LoadValue runs.
 */
#include "engine/shaders/NSBAttributeValue.h"

#include "engine/shaders/NSBStream.h"
#include "engine/system/NiByteStream.h"
#include "engine/system/NiMemory.h"

#include <cstring>

namespace {

// Gives the number of inline floats a type uses, and 0 for types kept elsewhere, arrays included.
// Saving, loading and GetFloatData size their work by it, so a count here must not exceed the 16
// floats of m_afValue.
unsigned int NSBValueFloatCount(uint32_t uiType)
{
    switch (uiType) {
    case NSBAttributeValue::ATTRIB_FLOAT:
        return 1;
    case NSBAttributeValue::ATTRIB_POINT2:
        return 2;
    case NSBAttributeValue::ATTRIB_POINT3:
        return 3;
    case NSBAttributeValue::ATTRIB_POINT4:
    case NSBAttributeValue::ATTRIB_COLOR:
        return 4;
    case NSBAttributeValue::ATTRIB_MATRIX3:
        return 9;
    case NSBAttributeValue::ATTRIB_MATRIX4:
        return 16;
    default:
        return 0;
    }
}

// Returns a heap copy that the caller must free with NiFreeBytes. Null can mean no source, zero
// bytes, a size beyond 32 bits or a failed allocation, so callers look at the byte count to tell
// an empty array from a failure.
float* NSBCopyFloats(const float* pfSource, uint64_t ullBytes)
{
    if (!pfSource || ullBytes == 0 || ullBytes > 0xFFFFFFFFu)
        return nullptr;
    float* pfCopy = static_cast<float*>(NiAllocBytes(static_cast<size_t>(ullBytes)));
    if (pfCopy)
        memcpy(pfCopy, pfSource, static_cast<size_t>(ullBytes));
    return pfCopy;
}

// Element types 4 to 7 hold 1 to 4 floats each, and the element size says as much.
bool NSBArrayShapeValid(uint32_t uiElementType, uint32_t uiElementSize)
{
    // Type 6, for example, needs a size of (6 - 3) * 4 = 12 bytes. The range test comes first, so
    // the subtraction cannot wrap for types below 3.
    return uiElementType >= NSBAttributeValue::ATTRIB_FLOAT && uiElementType <= NSBAttributeValue::ATTRIB_POINT4 &&
           uiElementSize == (uiElementType - 3) * 4;
}

} // namespace

NSBAttributeValue::NSBAttributeValue()
    : m_uiType(ATTRIB_NONE), m_uiFlags(0), m_bValue(false), m_uiValue(0), m_uiLow(0), m_uiHigh(0), m_afValue{},
      m_afLow{}, m_afHigh{}, m_pcString(nullptr), m_uiStringSize(0), m_pcTexturePath(nullptr), m_uiTexturePathSize(0),
      m_pfArray(nullptr), m_pfArrayLow(nullptr), m_pfArrayHigh(nullptr), m_uiArrayElementType(0),
      m_uiArrayElementSize(0), m_uiArrayCount(0)
{
}

// The texture path is freed here because FreeOwned leaves it alone.
NSBAttributeValue::~NSBAttributeValue()
{
    FreeOwned();
    NiFreeBytes(m_pcTexturePath);
}

// Releases string and array storage and resets the sizes and shape with it, so ArrayBytes gives 0
// and no stale capacity remains. Pointers are nulled because the object stays in use after a type
// change or before a reload.
void NSBAttributeValue::FreeOwned()
{
    NiFreeBytes(m_pcString);
    m_pcString = nullptr;
    m_uiStringSize = 0;
    NiFreeBytes(m_pfArray);
    NiFreeBytes(m_pfArrayLow);
    NiFreeBytes(m_pfArrayHigh);
    m_pfArray = m_pfArrayLow = m_pfArrayHigh = nullptr;
    m_uiArrayElementType = m_uiArrayElementSize = m_uiArrayCount = 0;
}

// Setting the same type again keeps the buffers, which lets SetValue_String reuse its storage.
// Numbers, bounds, flags and the texture path survive a change of type.
void NSBAttributeValue::SetType(uint32_t uiType)
{
    if (uiType == m_uiType)
        return;
    // Both the old and the new type are tested, so a string or array starts with no leftover
    // buffers and leaves none behind.
    if (m_uiType == ATTRIB_STRING || m_uiType == ATTRIB_ARRAY || uiType == ATTRIB_STRING || uiType == ATTRIB_ARRAY)
        FreeOwned();
    m_uiType = uiType;
}

void NSBAttributeValue::SetValue_Bool(bool bValue)
{
    SetType(ATTRIB_BOOL);
    m_bValue = bValue;
}

// Null and empty text are both stored as a null pointer with size 0, and that counts as success.
bool NSBAttributeValue::SetValue_String(const char* pcValue)
{
    SetType(ATTRIB_STRING);
    if (!pcValue || !*pcValue) {
        NiFreeBytes(m_pcString);
        m_pcString = nullptr;
        m_uiStringSize = 0;
        return true;
    }
    const size_t stNeeded = strlen(pcValue) + 1;
    // m_uiStringSize is the capacity, not the current length. After "hello" it is 6; setting "abc"
    // needs 4 bytes, so the buffer is reused and the size stays 6.
    if (stNeeded > m_uiStringSize) {
        char* pcNew = static_cast<char*>(NiAllocBytes(stNeeded));
        // The old buffer is released only once the new one exists, so a failed allocation leaves
        // the previous string intact.
        if (!pcNew)
            return false;
        NiFreeBytes(m_pcString);
        m_pcString = pcNew;
        m_uiStringSize = static_cast<unsigned int>(stNeeded);
    }
    memcpy(m_pcString, pcValue, stNeeded);
    return true;
}

void NSBAttributeValue::SetValue_UnsignedInt(uint32_t uiValue)
{
    SetType(ATTRIB_UNSIGNEDINT);
    m_uiValue = uiValue;
}

void NSBAttributeValue::SetValue_Float(float fValue)
{
    SetFloats(ATTRIB_FLOAT, &fValue, 1);
}

void NSBAttributeValue::SetValue_ColorA(float fR, float fG, float fB, float fA)
{
    const float afColor[4] = {fR, fG, fB, fA};
    SetFloats(ATTRIB_COLOR, afColor, 4);
}

// Common path of the float setters. uiCount must be at most 16, and slots of m_afValue past it
// keep their earlier contents.
void NSBAttributeValue::SetFloats(uint32_t uiType, const float* pfValue, unsigned int uiCount)
{
    SetType(uiType);
    memcpy(m_afValue, pfValue, uiCount * sizeof(float));
}

bool NSBAttributeValue::SetValue_Texture(uint32_t uiSlot, const char* pcDefaultPath)
{
    SetType(ATTRIB_TEXTURE);
    // The slot shares m_uiValue with the unsigned type; the type check in the getters keeps the
    // two apart.
    m_uiValue = uiSlot;
    const bool bCopied = NSBAssignText(m_pcTexturePath, pcDefaultPath);
    // Measured from the path actually held after the assignment, terminator included, and 0 when
    // there is none.
    m_uiTexturePathSize = m_pcTexturePath ? static_cast<unsigned int>(strlen(m_pcTexturePath) + 1) : 0;
    return bCopied;
}

// Replaces the elements and also drops both bounds, so SetRange_Array has to be called after this.
// An empty array succeeds with a null pointer; on failure the value is left as an array with no
// elements.
bool NSBAttributeValue::SetValue_Array(const float* pfData, uint32_t uiElementType, uint32_t uiElementSize,
                                       uint32_t uiCount)
{
    SetType(ATTRIB_ARRAY);
    FreeOwned();
    // Widened to 64 bits before multiplying, so a large count cannot wrap to a small size that
    // NSBCopyFloats would accept.
    const uint64_t ullBytes = static_cast<uint64_t>(uiCount) * uiElementSize;
    float* pfCopy = NSBCopyFloats(pfData, ullBytes);
    if (ullBytes && !pfCopy)
        return false;
    m_pfArray = pfCopy;
    m_uiArrayElementType = uiElementType;
    m_uiArrayElementSize = uiElementSize;
    m_uiArrayCount = uiCount;
    return true;
}

bool NSBAttributeValue::SetRange_UnsignedInt(uint32_t uiLow, uint32_t uiHigh)
{
    if (m_uiType != ATTRIB_UNSIGNEDINT)
        return false;
    m_uiLow = uiLow;
    m_uiHigh = uiHigh;
    return true;
}

// The bounds use the same two integers as the unsigned type. Only the high one is written to the
// stream for strings.
bool NSBAttributeValue::SetRange_String(uint32_t uiLow, uint32_t uiHigh)
{
    if (m_uiType != ATTRIB_STRING)
        return false;
    m_uiLow = uiLow;
    m_uiHigh = uiHigh;
    return true;
}

bool NSBAttributeValue::SetRange_Float(float fLow, float fHigh)
{
    return SetFloatRange(ATTRIB_FLOAT, &fLow, &fHigh, 1);
}

// Both pointers must be valid for three floats. The fourth is filled in because colours are stored
// and saved as four components.
bool NSBAttributeValue::SetRange_Color(const float* pfLow, const float* pfHigh)
{
    const float afLow[4] = {pfLow[0], pfLow[1], pfLow[2], 1.0f};
    const float afHigh[4] = {pfHigh[0], pfHigh[1], pfHigh[2], 1.0f};
    return SetFloatRange(ATTRIB_COLOR, afLow, afHigh, 4);
}

// Refuses to touch the bounds when the type differs, so limits meant for one type cannot land on
// another.
bool NSBAttributeValue::SetFloatRange(uint32_t uiType, const float* pfLow, const float* pfHigh, unsigned int uiCount)
{
    if (m_uiType != uiType)
        return false;
    memcpy(m_afLow, pfLow, uiCount * sizeof(float));
    memcpy(m_afHigh, pfHigh, uiCount * sizeof(float));
    return true;
}

// The bounds carry no length of their own: ArrayBytes supplies it, so both inputs must hold as
// many floats as the current value. With one pointer null, both bounds end up cleared and the call
// succeeds.
bool NSBAttributeValue::SetRange_Array(const float* pfLow, const float* pfHigh)
{
    if (m_uiType != ATTRIB_ARRAY)
        return false;
    NiFreeBytes(m_pfArrayLow);
    NiFreeBytes(m_pfArrayHigh);
    m_pfArrayLow = m_pfArrayHigh = nullptr;
    if (!pfLow || !pfHigh)
        return true;
    m_pfArrayLow = NSBCopyFloats(pfLow, ArrayBytes());
    m_pfArrayHigh = NSBCopyFloats(pfHigh, ArrayBytes());
    // For an empty array the copies are null by design, so only a non-empty one counts null as
    // failure.
    return ArrayBytes() == 0 || (m_pfArrayLow && m_pfArrayHigh);
}

bool NSBAttributeValue::GetValue_Bool(bool& bValue) const
{
    if (m_uiType != ATTRIB_BOOL)
        return false;
    bValue = m_bValue;
    return true;
}

// Hands out the internal pointer, which is null for an empty string and stops being valid when the
// string is replaced or freed.
bool NSBAttributeValue::GetValue_String(const char*& pcValue) const
{
    if (m_uiType != ATTRIB_STRING)
        return false;
    pcValue = m_pcString;
    return true;
}

bool NSBAttributeValue::GetValue_UnsignedInt(uint32_t& uiValue) const
{
    if (m_uiType != ATTRIB_UNSIGNEDINT)
        return false;
    uiValue = m_uiValue;
    return true;
}

bool NSBAttributeValue::GetValue_Float(float& fValue) const
{
    return GetFloats(ATTRIB_FLOAT, &fValue, 1);
}

// A count below the type's own is allowed: GetValue_Color reads three of the four stored floats
// and so leaves out alpha.
bool NSBAttributeValue::GetFloats(uint32_t uiType, float* pfValue, unsigned int uiCount) const
{
    if (m_uiType != uiType)
        return false;
    memcpy(pfValue, m_afValue, uiCount * sizeof(float));
    return true;
}

bool NSBAttributeValue::GetValue_Matrix4(float* pfValue, unsigned int uiBufferBytes) const
{
    if (m_uiType != ATTRIB_MATRIX4)
        return false;
    // 16 floats of 4 bytes make the 64 bytes needed.
    if (pfValue && uiBufferBytes >= 64)
        memcpy(pfValue, m_afValue, 64);
    return true;
}

bool NSBAttributeValue::GetValue_Texture(uint32_t& uiSlot, const char*& pcDefaultPath) const
{
    if (m_uiType != ATTRIB_TEXTURE)
        return false;
    uiSlot = m_uiValue;
    pcDefaultPath = m_pcTexturePath;
    return true;
}

bool NSBAttributeValue::GetArrayDesc(uint32_t& uiElementType, uint32_t& uiElementSize, uint32_t& uiCount) const
{
    if (m_uiType != ATTRIB_ARRAY)
        return false;
    uiElementType = m_uiArrayElementType;
    uiElementSize = m_uiArrayElementSize;
    uiCount = m_uiArrayCount;
    return true;
}

bool NSBAttributeValue::GetRange_UnsignedInt(uint32_t& uiLow, uint32_t& uiHigh) const
{
    if (m_uiType != ATTRIB_UNSIGNEDINT)
        return false;
    uiLow = m_uiLow;
    uiHigh = m_uiHigh;
    return true;
}

bool NSBAttributeValue::GetRange_String(uint32_t& uiLow, uint32_t& uiHigh) const
{
    if (m_uiType != ATTRIB_STRING)
        return false;
    uiLow = m_uiLow;
    uiHigh = m_uiHigh;
    return true;
}

bool NSBAttributeValue::GetRange_Float(float& fLow, float& fHigh) const
{
    if (m_uiType != ATTRIB_FLOAT)
        return false;
    fLow = m_afLow[0];
    fHigh = m_afHigh[0];
    return true;
}

bool NSBAttributeValue::GetRange_Floats(float* pfLow, float* pfHigh) const
{
    // Matrix types 8 and 9 lie between the points and colour 10, so colour needs its own test.
    // Single floats are refused here and go through GetRange_Float.
    if (m_uiType < ATTRIB_POINT2 || (m_uiType > ATTRIB_POINT4 && m_uiType != ATTRIB_COLOR))
        return false;
    const unsigned int uiCount = NSBValueFloatCount(m_uiType);
    memcpy(pfLow, m_afLow, uiCount * sizeof(float));
    memcpy(pfHigh, m_afHigh, uiCount * sizeof(float));
    return true;
}

const float* NSBAttributeValue::GetFloatData(unsigned int& uiCount) const
{
    uiCount = NSBValueFloatCount(m_uiType);
    return uiCount ? m_afValue : nullptr;
}

// Copies the plain fields first, then the owned storage by type. A false result can leave this
// object partly overwritten.
bool NSBAttributeValue::CopyValueFrom(const NSBAttributeValue& kOther)
{
    SetType(kOther.m_uiType);
    m_uiFlags = kOther.m_uiFlags;
    m_bValue = kOther.m_bValue;
    m_uiValue = kOther.m_uiValue;
    m_uiLow = kOther.m_uiLow;
    m_uiHigh = kOther.m_uiHigh;
    memcpy(m_afValue, kOther.m_afValue, sizeof(m_afValue));
    memcpy(m_afLow, kOther.m_afLow, sizeof(m_afLow));
    memcpy(m_afHigh, kOther.m_afHigh, sizeof(m_afHigh));
    if (!NSBAssignText(m_pcTexturePath, kOther.m_pcTexturePath))
        return false;
    m_uiTexturePathSize = kOther.m_uiTexturePathSize;
    if (m_uiType == ATTRIB_STRING)
        return SetValue_String(kOther.m_pcString);
    if (m_uiType == ATTRIB_ARRAY) {
        // The value must precede the bounds: SetValue_Array clears old bounds and sets the count
        // from which SetRange_Array takes its length.
        if (!SetValue_Array(kOther.m_pfArray, kOther.m_uiArrayElementType, kOther.m_uiArrayElementSize,
                            kOther.m_uiArrayCount))
            return false;
        return SetRange_Array(kOther.m_pfArrayLow, kOther.m_pfArrayHigh);
    }
    return true;
}

// Writes the fields in the order LoadValue reads them; the two must change together. The type and
// flags are not written here, and an untyped value writes nothing and succeeds.
bool NSBAttributeValue::SaveValue(NiByteStream& kStream) const
{
    switch (m_uiType) {
    case ATTRIB_BOOL:
        NSBWriteBool(kStream, m_bValue);
        return true;
    case ATTRIB_STRING:
        NSBSaveString(kStream, m_pcString);
        if (IsRanged())
            NSBWriteU32(kStream, m_uiHigh);
        return true;
    case ATTRIB_UNSIGNEDINT:
        NSBWriteU32(kStream, m_uiValue);
        if (IsRanged()) {
            NSBWriteU32(kStream, m_uiLow);
            NSBWriteU32(kStream, m_uiHigh);
        }
        return true;
    case ATTRIB_FLOAT:
    case ATTRIB_POINT2:
    case ATTRIB_POINT3:
    case ATTRIB_POINT4:
    case ATTRIB_COLOR: {
        const unsigned int uiCount = NSBValueFloatCount(m_uiType);
        NSBWriteFloats(kStream, m_afValue, uiCount);
        if (IsRanged()) {
            NSBWriteFloats(kStream, m_afLow, uiCount);
            NSBWriteFloats(kStream, m_afHigh, uiCount);
        }
        return true;
    }
    // Matrices have no bounds in the record, even with the ranged flag set.
    case ATTRIB_MATRIX3:
    case ATTRIB_MATRIX4:
        NSBWriteFloats(kStream, m_afValue, NSBValueFloatCount(m_uiType));
        return true;
    case ATTRIB_TEXTURE:
        NSBWriteU32(kStream, m_uiValue);
        NSBSaveString(kStream, m_pcTexturePath);
        return true;
    case ATTRIB_ARRAY: {
        NSBWriteU32(kStream, m_uiArrayCount);
        NSBWriteU32(kStream, m_uiArrayElementType);
        NSBWriteU32(kStream, m_uiArrayElementSize);
        // The three header words are already in the stream when this or a later check returns
        // false.
        if (!NSBArrayShapeValid(m_uiArrayElementType, m_uiArrayElementSize))
            return false;
        const uint64_t ullBytes = ArrayBytes();
        if (ullBytes == 0)
            return true;
        if (!m_pfArray || (IsRanged() && (!m_pfArrayLow || !m_pfArrayHigh)))
            return false;
        const unsigned int uiFloats = static_cast<unsigned int>(ullBytes / 4);
        NSBWriteFloats(kStream, m_pfArray, uiFloats);
        if (IsRanged()) {
            // Arrays store the high bound before the low one, the reverse of the other ranged
            // types, and LoadValue relies on that order.
            NSBWriteFloats(kStream, m_pfArrayHigh, uiFloats);
            NSBWriteFloats(kStream, m_pfArrayLow, uiFloats);
        }
        return true;
    }
    default:
        return true;
    }
}

// Reads according to the type and flags already set on this object. A short read returns false and
// may leave fields partly updated.
bool NSBAttributeValue::LoadValue(NiByteStream& kStream)
{
    switch (m_uiType) {
    case ATTRIB_BOOL:
        return NSBReadBool(kStream, m_bValue);
    case ATTRIB_STRING: {
        FreeOwned();
        if (!NSBLoadString(kStream, m_pcString, m_uiStringSize))
            return false;
        return !IsRanged() || NSBReadU32(kStream, m_uiHigh);
    }
    case ATTRIB_UNSIGNEDINT:
        if (!NSBReadU32(kStream, m_uiValue))
            return false;
        return !IsRanged() || (NSBReadU32(kStream, m_uiLow) && NSBReadU32(kStream, m_uiHigh));
    case ATTRIB_FLOAT:
    case ATTRIB_POINT2:
    case ATTRIB_POINT3:
    case ATTRIB_POINT4:
    case ATTRIB_COLOR: {
        const unsigned int uiCount = NSBValueFloatCount(m_uiType);
        if (!NSBReadFloats(kStream, m_afValue, uiCount))
            return false;
        return !IsRanged() || (NSBReadFloats(kStream, m_afLow, uiCount) && NSBReadFloats(kStream, m_afHigh, uiCount));
    }
    case ATTRIB_MATRIX3:
    case ATTRIB_MATRIX4:
        return NSBReadFloats(kStream, m_afValue, NSBValueFloatCount(m_uiType));
    case ATTRIB_TEXTURE:
        if (!NSBReadU32(kStream, m_uiValue))
            return false;
        return NSBLoadString(kStream, m_pcTexturePath, m_uiTexturePathSize);
    case ATTRIB_ARRAY: {
        FreeOwned();
        uint32_t uiCount = 0, uiType = 0, uiSize = 0;
        if (!NSBReadU32(kStream, uiCount) || !NSBReadU32(kStream, uiType) || !NSBReadU32(kStream, uiSize))
            return false;
        if (!NSBArrayShapeValid(uiType, uiSize))
            return false;
        // The product is taken in 64 bits and must fit what the file still holds: the value,
        // and the two bounds of a ranged array.
        const uint64_t ullBytes = static_cast<uint64_t>(uiCount) * uiSize;
        // Checked before allocating, so a false count cannot request a huge buffer. Three elements
        // of 12 bytes take 36 bytes, or 108 when ranged.
        if (ullBytes * (IsRanged() ? 3 : 1) > NSBBytesLeft(kStream))
            return false;
        m_uiArrayElementType = uiType;
        m_uiArrayElementSize = uiSize;
        // A valid element size is never 0, so this means a count of 0, and the data pointers stay
        // null.
        if (ullBytes == 0) {
            m_uiArrayCount = uiCount;
            return true;
        }
        const size_t stBytes = static_cast<size_t>(ullBytes);
        m_pfArray = static_cast<float*>(NiAllocBytes(stBytes));
        if (IsRanged()) {
            m_pfArrayHigh = static_cast<float*>(NiAllocBytes(stBytes));
            m_pfArrayLow = static_cast<float*>(NiAllocBytes(stBytes));
        }
        // One failed allocation discards the others and the shape, leaving an empty array.
        if (!m_pfArray || (IsRanged() && (!m_pfArrayHigh || !m_pfArrayLow))) {
            FreeOwned();
            return false;
        }
        // The count is set only once the buffers exist, so ArrayBytes does not describe storage
        // that is not there.
        m_uiArrayCount = uiCount;
        const unsigned int uiFloats = static_cast<unsigned int>(ullBytes / 4);
        if (!NSBReadFloats(kStream, m_pfArray, uiFloats))
            return false;
        return !IsRanged() ||
               (NSBReadFloats(kStream, m_pfArrayHigh, uiFloats) && NSBReadFloats(kStream, m_pfArrayLow, uiFloats));
    }
    default:
        return true;
    }
}
