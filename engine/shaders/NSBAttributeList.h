#pragma once
// An ordered list of shader attributes that owns them; names are unique without regard to case.
// The typed adders take a description argument that is not stored.

#include "engine/system/NiMemory.h"

#include <cstdint>
#include <vector>

class NiByteStream;
class NSBAttribute;

class NSBAttributeList : public NiMemObject
{
public:
    NSBAttributeList();
    ~NSBAttributeList();
    NSBAttributeList(const NSBAttributeList&) = delete;
    NSBAttributeList& operator=(const NSBAttributeList&) = delete;

    unsigned int GetAttributeCount() const { return static_cast<unsigned int>(m_kAttributes.size()); }
    NSBAttribute* GetAttribute(unsigned int uiIndex) const
    {
        return uiIndex < m_kAttributes.size() ? m_kAttributes[uiIndex] : nullptr;
    }
    NSBAttribute* GetFirstAttribute();
    NSBAttribute* GetNextAttribute();
    // The first attribute of that name, compared without regard to case.
    NSBAttribute* GetAttributeByName(const char* pcName) const;
    // Appends and takes ownership; false for null.
    bool AddAttribute(NSBAttribute* pkAttribute);
    // A new attribute of that name, type and hidden flag, appended; null when it cannot be made.
    NSBAttribute* CreateAttribute(const char* pcName, uint32_t uiType, bool bHidden);
    void RemoveAll();

    bool AddAttribDesc_Bool(const char* pcName, const char* pcDesc, bool bHidden, bool bValue);
    bool AddAttribDesc_String(const char* pcName, const char* pcDesc, bool bHidden, const char* pcValue,
                              uint32_t uiMaxLength);
    bool AddAttribDesc_UnsignedInt(const char* pcName, const char* pcDesc, bool bHidden, uint32_t uiValue,
                                   uint32_t uiLow, uint32_t uiHigh);
    bool AddAttribDesc_Float(const char* pcName, const char* pcDesc, bool bHidden, float fValue, float fLow,
                             float fHigh);
    bool AddAttribDesc_Point2(const char* pcName, const char* pcDesc, bool bHidden, const float* pfValue,
                              const float* pfLow, const float* pfHigh);
    bool AddAttribDesc_Point3(const char* pcName, const char* pcDesc, bool bHidden, const float* pfValue,
                              const float* pfLow, const float* pfHigh);
    bool AddAttribDesc_Point4(const char* pcName, const char* pcDesc, bool bHidden, const float* pfValue,
                              const float* pfLow, const float* pfHigh);
    bool AddAttribDesc_Matrix3(const char* pcName, const char* pcDesc, bool bHidden, const float* pfValue);
    bool AddAttribDesc_Matrix4(const char* pcName, const char* pcDesc, bool bHidden, const float* pfValue);
    // Three floats per value and bound, alpha 1.0; null bounds give no range.
    bool AddAttribDesc_Color(const char* pcName, const char* pcDesc, bool bHidden, const float* pfValue,
                             const float* pfLow, const float* pfHigh);
    bool AddAttribDesc_ColorA(const char* pcName, const char* pcDesc, bool bHidden, const float* pfValue,
                              const float* pfLow, const float* pfHigh);
    bool AddAttribDesc_Texture(const char* pcName, const char* pcDesc, bool bHidden, uint32_t uiSlot,
                               const char* pcDefaultPath);

    // The attribute list record: the count, then the attributes in list order.
    bool SaveBinary(NiByteStream& kStream) const;
    bool LoadBinary(NiByteStream& kStream);

private:
    // A new attribute when the name is free; its value is set by the caller and it is added by
    // Finish.
    NSBAttribute* Begin(const char* pcName, bool bHidden);
    bool Finish(NSBAttribute* pkAttribute);
    bool AddPoint(uint32_t uiType, unsigned int uiCount, const char* pcName, bool bHidden, const float* pfValue,
                  const float* pfLow, const float* pfHigh);

    std::vector<NSBAttribute*> m_kAttributes;
    unsigned int m_uiCursor;
};
