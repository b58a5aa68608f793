#pragma once
// The typed value of a shader attribute, shared by the library's attributes (NSBAttribute) and
// the engine's attribute descriptions (NiShaderAttributeInfo): type, flags (bit 0 ranged, bit 1
// hidden), the value with its low and high bounds, the texture slot and default path, and the
// element data of arrays. Changing the type frees what the old type owned. Typed getters and
// range setters answer false unless the type matches.

#include <cstdint>

class NiByteStream;

class NSBAttributeValue
{
public:
    enum : uint32_t
    {
        ATTRIB_NONE = 0,
        ATTRIB_BOOL = 1,
        ATTRIB_STRING = 2,
        ATTRIB_UNSIGNEDINT = 3,
        ATTRIB_FLOAT = 4,
        ATTRIB_POINT2 = 5,
        ATTRIB_POINT3 = 6,
        ATTRIB_POINT4 = 7,
        ATTRIB_MATRIX3 = 8,
        ATTRIB_MATRIX4 = 9,
        ATTRIB_COLOR = 10,
        ATTRIB_TEXTURE = 11,
        ATTRIB_ARRAY = 14,
    };
    static constexpr uint32_t FLAG_RANGED = 1;
    static constexpr uint32_t FLAG_HIDDEN = 2;

    NSBAttributeValue();
    ~NSBAttributeValue();
    NSBAttributeValue(const NSBAttributeValue&) = delete;
    NSBAttributeValue& operator=(const NSBAttributeValue&) = delete;

    uint32_t GetType() const { return m_uiType; }
    void SetType(uint32_t uiType);
    uint32_t GetFlags() const { return m_uiFlags; }
    void SetFlags(uint32_t uiFlags) { m_uiFlags = uiFlags; }
    bool IsRanged() const { return (m_uiFlags & FLAG_RANGED) != 0; }
    void SetRanged(bool bRanged) { m_uiFlags = bRanged ? m_uiFlags | FLAG_RANGED : m_uiFlags & ~FLAG_RANGED; }
    bool IsHidden() const { return (m_uiFlags & FLAG_HIDDEN) != 0; }
    void SetHidden(bool bHidden) { m_uiFlags = bHidden ? m_uiFlags | FLAG_HIDDEN : m_uiFlags & ~FLAG_HIDDEN; }

    void SetValue_Bool(bool bValue);
    bool SetValue_String(const char* pcValue);
    void SetValue_UnsignedInt(uint32_t uiValue);
    void SetValue_Float(float fValue);
    void SetValue_Point2(const float* pfValue) { SetFloats(ATTRIB_POINT2, pfValue, 2); }
    void SetValue_Point3(const float* pfValue) { SetFloats(ATTRIB_POINT3, pfValue, 3); }
    void SetValue_Point4(const float* pfValue) { SetFloats(ATTRIB_POINT4, pfValue, 4); }
    void SetValue_Matrix3(const float* pfValue) { SetFloats(ATTRIB_MATRIX3, pfValue, 9); }
    void SetValue_Matrix4(const float* pfValue) { SetFloats(ATTRIB_MATRIX4, pfValue, 16); }
    void SetValue_Color(float fR, float fG, float fB) { SetValue_ColorA(fR, fG, fB, 1.0f); }
    void SetValue_ColorA(float fR, float fG, float fB, float fA);
    bool SetValue_Texture(uint32_t uiSlot, const char* pcDefaultPath);
    // Element data of uiCount elements of uiElementSize bytes (copied).
    bool SetValue_Array(const float* pfData, uint32_t uiElementType, uint32_t uiElementSize, uint32_t uiCount);

    bool SetRange_UnsignedInt(uint32_t uiLow, uint32_t uiHigh);
    bool SetRange_String(uint32_t uiLow, uint32_t uiHigh);
    bool SetRange_Float(float fLow, float fHigh);
    bool SetRange_Point2(const float* pfLow, const float* pfHigh) { return SetFloatRange(ATTRIB_POINT2, pfLow, pfHigh, 2); }
    bool SetRange_Point3(const float* pfLow, const float* pfHigh) { return SetFloatRange(ATTRIB_POINT3, pfLow, pfHigh, 3); }
    bool SetRange_Point4(const float* pfLow, const float* pfHigh) { return SetFloatRange(ATTRIB_POINT4, pfLow, pfHigh, 4); }
    // Three floats per bound, alpha 1.0.
    bool SetRange_Color(const float* pfLow, const float* pfHigh);
    bool SetRange_ColorA(const float* pfLow, const float* pfHigh) { return SetFloatRange(ATTRIB_COLOR, pfLow, pfHigh, 4); }
    // Both bounds as arrays of the value's element count and size; null clears both.
    bool SetRange_Array(const float* pfLow, const float* pfHigh);

    bool GetValue_Bool(bool& bValue) const;
    bool GetValue_String(const char*& pcValue) const;
    bool GetValue_UnsignedInt(uint32_t& uiValue) const;
    bool GetValue_Float(float& fValue) const;
    bool GetValue_Point2(float* pfValue) const { return GetFloats(ATTRIB_POINT2, pfValue, 2); }
    bool GetValue_Point3(float* pfValue) const { return GetFloats(ATTRIB_POINT3, pfValue, 3); }
    bool GetValue_Point4(float* pfValue) const { return GetFloats(ATTRIB_POINT4, pfValue, 4); }
    bool GetValue_Matrix3(float* pfValue) const { return GetFloats(ATTRIB_MATRIX3, pfValue, 9); }
    // Copies only into a buffer of at least 64 bytes, but answers true for any 4x4 matrix.
    bool GetValue_Matrix4(float* pfValue, unsigned int uiBufferBytes) const;
    bool GetValue_Color(float* pfRGB) const { return GetFloats(ATTRIB_COLOR, pfRGB, 3); }
    bool GetValue_ColorA(float* pfRGBA) const { return GetFloats(ATTRIB_COLOR, pfRGBA, 4); }
    bool GetValue_Texture(uint32_t& uiSlot, const char*& pcDefaultPath) const;
    bool GetArrayDesc(uint32_t& uiElementType, uint32_t& uiElementSize, uint32_t& uiCount) const;
    const float* GetArrayData() const { return m_uiType == ATTRIB_ARRAY ? m_pfArray : nullptr; }
    const float* GetArrayLow() const { return m_uiType == ATTRIB_ARRAY ? m_pfArrayLow : nullptr; }
    const float* GetArrayHigh() const { return m_uiType == ATTRIB_ARRAY ? m_pfArrayHigh : nullptr; }

    bool GetRange_UnsignedInt(uint32_t& uiLow, uint32_t& uiHigh) const;
    bool GetRange_String(uint32_t& uiLow, uint32_t& uiHigh) const;
    bool GetRange_Float(float& fLow, float& fHigh) const;
    // The bounds of points (2 to 4 floats) and colours (4 floats).
    bool GetRange_Floats(float* pfLow, float* pfHigh) const;

    // The float components of the value as laid out for its type (null for other types) and
    // their number.
    const float* GetFloatData(unsigned int& uiCount) const;

    // Deep copy of type, flags, value and bounds; false when storage could not be had.
    bool CopyValueFrom(const NSBAttributeValue& kOther);

    // The value part of the attribute record (after the type word).
    bool SaveValue(NiByteStream& kStream) const;
    bool LoadValue(NiByteStream& kStream);

private:
    void SetFloats(uint32_t uiType, const float* pfValue, unsigned int uiCount);
    bool SetFloatRange(uint32_t uiType, const float* pfLow, const float* pfHigh, unsigned int uiCount);
    bool GetFloats(uint32_t uiType, float* pfValue, unsigned int uiCount) const;
    void FreeOwned();
    uint64_t ArrayBytes() const { return static_cast<uint64_t>(m_uiArrayCount) * m_uiArrayElementSize; }

    uint32_t m_uiType;
    uint32_t m_uiFlags;
    bool m_bValue;
    uint32_t m_uiValue;
    uint32_t m_uiLow;
    uint32_t m_uiHigh;
    float m_afValue[16];
    float m_afLow[16];
    float m_afHigh[16];
    char* m_pcString;
    unsigned int m_uiStringSize;
    char* m_pcTexturePath;
    unsigned int m_uiTexturePathSize;
    float* m_pfArray;
    float* m_pfArrayLow;
    float* m_pfArrayHigh;
    uint32_t m_uiArrayElementType;
    uint32_t m_uiArrayElementSize;
    uint32_t m_uiArrayCount;
};
