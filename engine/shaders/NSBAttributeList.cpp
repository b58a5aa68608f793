/*
 * Owns a list of shader attributes and builds, finds, walks and streams them. The AddAttribDesc
 * methods share one path: Begin makes a named attribute outside the list, the method sets its
 * value and optional range, and Finish hands it to the list. Begin refuses a name that is already
 * present; the other ways of adding do not look for duplicates. Order of insertion is the order of
 * walking and saving.
 */
#include "engine/shaders/NSBAttributeList.h"

#include "engine/shaders/NSBAttribute.h"
#include "engine/shaders/NSBStream.h"

#include <memory>
#include <strings.h>

NSBAttributeList::NSBAttributeList() : m_uiCursor(0)
{
}

NSBAttributeList::~NSBAttributeList()
{
    RemoveAll();
}

// Deletes the attributes themselves, so pointers handed out by lookups, walks or CreateAttribute
// are dead afterwards.
void NSBAttributeList::RemoveAll()
{
    for (NSBAttribute* pkAttribute : m_kAttributes)
        delete pkAttribute;
    m_kAttributes.clear();
    m_uiCursor = 0;
}

// The walk position is kept in the list, so there is one walk at a time: a nested loop over the
// same list would move the outer one.
NSBAttribute* NSBAttributeList::GetFirstAttribute()
{
    m_uiCursor = 0;
    return GetNextAttribute();
}

NSBAttribute* NSBAttributeList::GetNextAttribute()
{
    // At the end the cursor stays put, so further calls keep giving null until the walk is
    // restarted or attributes are added.
    return m_uiCursor < m_kAttributes.size() ? m_kAttributes[m_uiCursor++] : nullptr;
}

// A linear search that ignores case and skips unnamed attributes. If names are repeated, the one
// added first is found.
NSBAttribute* NSBAttributeList::GetAttributeByName(const char* pcName) const
{
    if (!pcName)
        return nullptr;
    for (NSBAttribute* pkAttribute : m_kAttributes) {
        if (pkAttribute->GetName() && strcasecmp(pkAttribute->GetName(), pcName) == 0)
            return pkAttribute;
    }
    return nullptr;
}

// The list takes ownership and deletes the attribute later, so it must come from new and be added
// only once.
bool NSBAttributeList::AddAttribute(NSBAttribute* pkAttribute)
{
    if (!pkAttribute)
        return false;
    m_kAttributes.push_back(pkAttribute);
    return true;
}

// Sets name, type and hidden flag but no value; the caller fills that in through the returned
// pointer, which the list still owns.
NSBAttribute* NSBAttributeList::CreateAttribute(const char* pcName, uint32_t uiType, bool bHidden)
{
    std::unique_ptr<NSBAttribute> spAttribute(new NSBAttribute);
    if (!spAttribute->SetName(pcName))
        return nullptr;
    spAttribute->SetType(uiType);
    spAttribute->SetHidden(bHidden);
    // Ownership is released only after push_back has succeeded, so the attribute is freed if
    // growing the list throws.
    m_kAttributes.push_back(spAttribute.get());
    return spAttribute.release();
}

// The result is not in the list yet and belongs to the caller until it goes to Finish. Null means
// the name is taken or could not be set.
NSBAttribute* NSBAttributeList::Begin(const char* pcName, bool bHidden)
{
    if (GetAttributeByName(pcName))
        return nullptr;
    std::unique_ptr<NSBAttribute> spAttribute(new NSBAttribute);
    if (!spAttribute->SetName(pcName))
        return nullptr;
    spAttribute->SetHidden(bHidden);
    return spAttribute.release();
}

// Takes ownership at once, so the attribute is freed if push_back throws. A null pointer must not
// be passed, as it would be stored.
bool NSBAttributeList::Finish(NSBAttribute* pkAttribute)
{
    std::unique_ptr<NSBAttribute> spAttribute(pkAttribute);
    m_kAttributes.push_back(spAttribute.get());
    spAttribute.release();
    return true;
}

// The unnamed second text parameter is ignored here and in the other AddAttribDesc methods, so no
// description is stored.
bool NSBAttributeList::AddAttribDesc_Bool(const char* pcName, const char*, bool bHidden, bool bValue)
{
    NSBAttribute* pkAttribute = Begin(pcName, bHidden);
    if (!pkAttribute)
        return false;
    pkAttribute->SetValue_Bool(bValue);
    return Finish(pkAttribute);
}

bool NSBAttributeList::AddAttribDesc_String(const char* pcName, const char*, bool bHidden, const char* pcValue,
                                            uint32_t uiMaxLength)
{
    // Held by a smart pointer because setting the text can fail, and the attribute must then be
    // freed before it reaches the list.
    std::unique_ptr<NSBAttribute> spAttribute(Begin(pcName, bHidden));
    if (!spAttribute || !spAttribute->SetValue_String(pcValue))
        return false;
    // A maximum of 0 means no length limit.
    if (uiMaxLength != 0) {
        spAttribute->SetRange_String(0, uiMaxLength);
        spAttribute->SetRanged(true);
    }
    return Finish(spAttribute.release());
}

bool NSBAttributeList::AddAttribDesc_UnsignedInt(const char* pcName, const char*, bool bHidden, uint32_t uiValue,
                                                 uint32_t uiLow, uint32_t uiHigh)
{
    NSBAttribute* pkAttribute = Begin(pcName, bHidden);
    if (!pkAttribute)
        return false;
    pkAttribute->SetValue_UnsignedInt(uiValue);
    // The upper limit alone decides whether there is a range: 2 to 10 is stored, while any low
    // value with a high of 0 leaves the attribute unranged.
    if (uiHigh != 0) {
        pkAttribute->SetRange_UnsignedInt(uiLow, uiHigh);
        pkAttribute->SetRanged(true);
    }
    return Finish(pkAttribute);
}

bool NSBAttributeList::AddAttribDesc_Float(const char* pcName, const char*, bool bHidden, float fValue, float fLow,
                                           float fHigh)
{
    NSBAttribute* pkAttribute = Begin(pcName, bHidden);
    if (!pkAttribute)
        return false;
    pkAttribute->SetValue_Float(fValue);
    // An upper limit of exactly 0 stands for no range, so limits such as -1 to 0 are not stored.
    if (fHigh != 0.0f) {
        pkAttribute->SetRange_Float(fLow, fHigh);
        pkAttribute->SetRanged(true);
    }
    return Finish(pkAttribute);
}

// Shared by the three point methods. uiCount must be the number of components of uiType, as it
// bounds the reading of pfHigh; a type other than POINT2 or POINT3 is handled as POINT4.
bool NSBAttributeList::AddPoint(uint32_t uiType, unsigned int uiCount, const char* pcName, bool bHidden,
                                const float* pfValue, const float* pfLow, const float* pfHigh)
{
    NSBAttribute* pkAttribute = Begin(pcName, bHidden);
    if (!pkAttribute)
        return false;
    if (uiType == NSBAttributeValue::ATTRIB_POINT2)
        pkAttribute->SetValue_Point2(pfValue);
    else if (uiType == NSBAttributeValue::ATTRIB_POINT3)
        pkAttribute->SetValue_Point3(pfValue);
    else
        pkAttribute->SetValue_Point4(pfValue);
    bool bRanged = false;
    // One upper limit other than 0 is enough: (0, 0, 1) makes the point ranged, while (0, 0, 0) or
    // a null pfHigh does not.
    for (unsigned int ui = 0; pfHigh && ui < uiCount; ++ui)
        bRanged = bRanged || pfHigh[ui] != 0.0f;
    if (bRanged) {
        if (uiType == NSBAttributeValue::ATTRIB_POINT2)
            pkAttribute->SetRange_Point2(pfLow, pfHigh);
        else if (uiType == NSBAttributeValue::ATTRIB_POINT3)
            pkAttribute->SetRange_Point3(pfLow, pfHigh);
        else
            pkAttribute->SetRange_Point4(pfLow, pfHigh);
        pkAttribute->SetRanged(true);
    }
    return Finish(pkAttribute);
}

bool NSBAttributeList::AddAttribDesc_Point2(const char* pcName, const char*, bool bHidden, const float* pfValue,
                                            const float* pfLow, const float* pfHigh)
{
    return AddPoint(NSBAttributeValue::ATTRIB_POINT2, 2, pcName, bHidden, pfValue, pfLow, pfHigh);
}

bool NSBAttributeList::AddAttribDesc_Point3(const char* pcName, const char*, bool bHidden, const float* pfValue,
                                            const float* pfLow, const float* pfHigh)
{
    return AddPoint(NSBAttributeValue::ATTRIB_POINT3, 3, pcName, bHidden, pfValue, pfLow, pfHigh);
}

bool NSBAttributeList::AddAttribDesc_Point4(const char* pcName, const char*, bool bHidden, const float* pfValue,
                                            const float* pfLow, const float* pfHigh)
{
    return AddPoint(NSBAttributeValue::ATTRIB_POINT4, 4, pcName, bHidden, pfValue, pfLow, pfHigh);
}

// Matrices take no limits, so the ranged flag is explicitly cleared.
bool NSBAttributeList::AddAttribDesc_Matrix3(const char* pcName, const char*, bool bHidden, const float* pfValue)
{
    NSBAttribute* pkAttribute = Begin(pcName, bHidden);
    if (!pkAttribute)
        return false;
    pkAttribute->SetValue_Matrix3(pfValue);
    pkAttribute->SetRanged(false);
    return Finish(pkAttribute);
}

bool NSBAttributeList::AddAttribDesc_Matrix4(const char* pcName, const char*, bool bHidden, const float* pfValue)
{
    NSBAttribute* pkAttribute = Begin(pcName, bHidden);
    if (!pkAttribute)
        return false;
    pkAttribute->SetValue_Matrix4(pfValue);
    pkAttribute->SetRanged(false);
    return Finish(pkAttribute);
}

bool NSBAttributeList::AddAttribDesc_Color(const char* pcName, const char*, bool bHidden, const float* pfValue,
                                           const float* pfLow, const float* pfHigh)
{
    NSBAttribute* pkAttribute = Begin(pcName, bHidden);
    if (!pkAttribute)
        return false;
    // pfValue must point to at least three floats; it is read without a null check.
    pkAttribute->SetValue_Color(pfValue[0], pfValue[1], pfValue[2]);
    // Unlike the point methods, colours are ranged whenever both limit pointers are given, even if
    // the upper limits are all 0.
    if (pfLow && pfHigh) {
        pkAttribute->SetRange_Color(pfLow, pfHigh);
        pkAttribute->SetRanged(true);
    }
    return Finish(pkAttribute);
}

bool NSBAttributeList::AddAttribDesc_ColorA(const char* pcName, const char*, bool bHidden, const float* pfValue,
                                            const float* pfLow, const float* pfHigh)
{
    NSBAttribute* pkAttribute = Begin(pcName, bHidden);
    if (!pkAttribute)
        return false;
    // Reads four floats, so a three-component colour array is too short here.
    pkAttribute->SetValue_ColorA(pfValue[0], pfValue[1], pfValue[2], pfValue[3]);
    if (pfLow && pfHigh) {
        pkAttribute->SetRange_ColorA(pfLow, pfHigh);
        pkAttribute->SetRanged(true);
    }
    return Finish(pkAttribute);
}

bool NSBAttributeList::AddAttribDesc_Texture(const char* pcName, const char*, bool bHidden, uint32_t uiSlot,
                                             const char* pcDefaultPath)
{
    std::unique_ptr<NSBAttribute> spAttribute(Begin(pcName, bHidden));
    // Covers both a refused name and a texture value that could not be set; in the second case the
    // smart pointer frees the attribute.
    if (!spAttribute || !spAttribute->SetValue_Texture(uiSlot, pcDefaultPath))
        return false;
    return Finish(spAttribute.release());
}

// Writes the count, then the records in list order. A failure part way leaves the count and the
// earlier records in the stream.
bool NSBAttributeList::SaveBinary(NiByteStream& kStream) const
{
    NSBWriteU32(kStream, static_cast<uint32_t>(m_kAttributes.size()));
    for (const NSBAttribute* pkAttribute : m_kAttributes) {
        if (!pkAttribute->SaveBinary(kStream))
            return false;
    }
    return true;
}

// Appends to what the list already holds and does not compare names. If a record fails, those read
// before it stay in the list.
bool NSBAttributeList::LoadBinary(NiByteStream& kStream)
{
    uint32_t uiCount = 0;
    // The count is tested against the smallest record size before anything is allocated: 10
    // attributes take at least 160 bytes.
    if (!NSBReadU32(kStream, uiCount) || !NSBCountFits(kStream, uiCount, NSBAttribute::MIN_RECORD_SIZE))
        return false;
    for (uint32_t ui = 0; ui < uiCount; ++ui) {
        std::unique_ptr<NSBAttribute> spAttribute(new NSBAttribute);
        if (!spAttribute->LoadBinary(kStream))
            return false;
        m_kAttributes.push_back(spAttribute.get());
        spAttribute.release();
    }
    return true;
}
