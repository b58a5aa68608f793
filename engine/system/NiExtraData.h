#pragma once
// Named data attached to an NiObjectNET, which keeps its extra data sorted by name handle.
// The classes of the values the engine and its shaders read: boolean, integer, float, a
// float array, a colour, a string, and the attribute-constant record of a geometry.
//
// An extra data's name is fixed while it is attached (the owner's array is sorted by it).

#include "engine/system/NiColor.h"
#include "engine/system/NiObject.h"
#include "engine/system/NiSharedString.h"

NI_DECLARE_HANDLE(NiExtraData);

class NiExtraData : public NiObject
{
    NI_DECLARE_CLASS(NiExtraData);

public:
    NiExtraData();
    explicit NiExtraData(const NiSharedString& kName);
    ~NiExtraData() override;

    const NiSharedString& GetName() const { return m_kName; }
    void SetName(const NiSharedString& kName) { m_kName = kName; }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiExtraData* pkDest, NiCopyContext& kContext);

protected:
    NiSharedString m_kName;
};

class NiBooleanExtraData : public NiExtraData
{
    NI_DECLARE_CLASS(NiBooleanExtraData);

public:
    explicit NiBooleanExtraData(bool bValue = false) : m_bValue(bValue) {}

    bool GetValue() const { return m_bValue; }
    void SetValue(bool bValue) { m_bValue = bValue; }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

protected:
    bool m_bValue;
};

class NiIntegerExtraData : public NiExtraData
{
    NI_DECLARE_CLASS(NiIntegerExtraData);

public:
    explicit NiIntegerExtraData(int iValue = 0) : m_iValue(iValue) {}

    int GetValue() const { return m_iValue; }
    void SetValue(int iValue) { m_iValue = iValue; }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

protected:
    int m_iValue;
};

class NiFloatExtraData : public NiExtraData
{
    NI_DECLARE_CLASS(NiFloatExtraData);

public:
    explicit NiFloatExtraData(float fValue = 0.0f) : m_fValue(fValue) {}

    float GetValue() const { return m_fValue; }
    void SetValue(float fValue) { m_fValue = fValue; }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

protected:
    float m_fValue;
};

class NiFloatsExtraData : public NiExtraData
{
    NI_DECLARE_CLASS(NiFloatsExtraData);

public:
    NiFloatsExtraData();
    // Copies the values; none when no storage can be had.
    NiFloatsExtraData(unsigned int uiCount, const float* pfValues);
    ~NiFloatsExtraData() override;

    unsigned int GetCount() const { return m_uiCount; }
    const float* GetArray() const { return m_pfValues; }
    // Replaces the values with a copy; false and no change when no storage can be had.
    bool SetArray(unsigned int uiCount, const float* pfValues);
    // False and no change when the index is not below the count.
    bool SetValue(unsigned int uiIndex, float fValue);
    // 0 when the index is not below the count.
    float GetValue(unsigned int uiIndex) const;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    unsigned int GetArrayByteSize() const override;

protected:
    unsigned int m_uiCount;
    float* m_pfValues;
};

class NiColorExtraData : public NiExtraData
{
    NI_DECLARE_CLASS(NiColorExtraData);

public:
    NiColorExtraData() = default;
    explicit NiColorExtraData(const NiColorA& kValue) : m_kValue(kValue) {}

    const NiColorA& GetValue() const { return m_kValue; }
    void SetValue(const NiColorA& kValue) { m_kValue = kValue; }
    void SetValue(float fR, float fG, float fB, float fA) { m_kValue = NiColorA(fR, fG, fB, fA); }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

protected:
    NiColorA m_kValue;
};

class NiStringExtraData : public NiExtraData
{
    NI_DECLARE_CLASS(NiStringExtraData);

public:
    NiStringExtraData() = default;
    explicit NiStringExtraData(const NiSharedString& kValue) : m_kValue(kValue) {}

    // The text, or null when there is none.
    const char* GetValue() const { return m_kValue.c_str(); }
    const NiSharedString& GetValueHandle() const { return m_kValue; }
    void SetValue(const NiSharedString& kValue) { m_kValue = kValue; }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

protected:
    NiSharedString m_kValue;
};

// The attribute-constant record of a geometry: for vertex programs and for pixel programs a
// sequence of (register word, extra data) records of fixed capacity, each with a read cursor
// that the constant maps advance on a match. It is built at run time: its stream record is
// the NiExtraData one, and a loaded record is empty.
class NiSCMExtraData : public NiExtraData
{
    NI_DECLARE_CLASS(NiSCMExtraData);

public:
    enum ProgramType
    {
        VERTEX_PROGRAM = 0,
        PIXEL_PROGRAM = 1
    };

    NiSCMExtraData();
    // The capacities are 0 when no storage can be had.
    NiSCMExtraData(const NiSharedString& kName, unsigned int uiVertexEntries, unsigned int uiPixelEntries);
    ~NiSCMExtraData() override;

    unsigned int GetCapacity(ProgramType eType) const { return m_akSequences[eType].m_uiCapacity; }
    unsigned int GetEntryCount(ProgramType eType) const { return m_akSequences[eType].m_uiCount; }
    // Appends a record (the extra data is held by reference and may be null); false when full.
    bool AddEntry(ProgramType eType, unsigned int uiRegister, NiExtraData* pkExtraData);
    // False when the index is not below the count.
    bool GetEntry(ProgramType eType, unsigned int uiIndex, unsigned int& uiRegister, NiExtraData*& pkExtraData) const;

    unsigned int GetCursor(ProgramType eType) const { return m_akSequences[eType].m_uiCursor; }
    void ResetCursors();
    // When the record at the cursor has this register word: the cursor moves past it and the
    // answer is true with its extra data. Otherwise false and nothing moves.
    bool MatchAtCursor(ProgramType eType, unsigned int uiRegister, NiExtraData*& pkExtraData);

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

protected:
    struct Entry
    {
        unsigned int m_uiRegister;
        NiExtraData* m_pkExtraData;
    };
    struct Sequence
    {
        Entry* m_pkEntries = nullptr;
        unsigned int m_uiCapacity = 0;
        unsigned int m_uiCount = 0;
        unsigned int m_uiCursor = 0;
    };

    void Allocate(unsigned int uiVertexEntries, unsigned int uiPixelEntries);
    void FreeSequences();

    Sequence m_akSequences[2];
};
