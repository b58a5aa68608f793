/*
 * Collects shader constant entries in a common, a DX9 and a Xenon list, streams them in versioned
 * layouts and converts them for the renderer. Entries built by CreateEntry are held through smart
 * pointers, whether they come from the adders or from LoadEntries. The program type travels with
 * the lists and decides which of the two GetD3DSCM methods gives a result. Conversion feeds the
 * common list and then the DX9 list into a new Direct3D map, resolving global and attribute
 * entries on the way.
 */
#include "engine/shaders/NSBConstantMap.h"

#include "engine/dx9/NiD3DShaderRegistry.h"
#include "engine/dx9/NiD3DVertexShaderConstantMap.h"
#include "engine/shaders/NSBD3DShaderConstantMap.h"
#include "engine/shaders/NSBStream.h"
#include "engine/shaders/NiShaderInfo.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiShaderRegistry.h"

#include <cstring>

namespace {

// Smallest entry record: key, flags, extra, register, count, variable name (from 0x00010002),
// size, stride and the blob count.
uint32_t NSBEntryRecordSize()
{
    // Eight 4-byte fields make 32, and the variable name's length word adds 4 to give 36.
    // LoadEntries uses this minimum to reject an entry count the stream cannot hold, so it must
    // follow any change to the record.
    return NSBGetReadVersion() == 0x00010001 ? 32 : 36;
}

} // namespace

NSBConstantMap::NSBConstantMap() : m_uiProgramType(PROGRAM_NONE), m_uiCursor(0)
{
}

NSBConstantMap::~NSBConstantMap() = default;

// Builds an entry that belongs to no list yet. Null means that text or data could not be stored,
// and the smart pointer then releases the half-built entry.
NiD3DConstantEntryPtr NSBConstantMap::CreateEntry(const char* pcKey, uint32_t uiFlags, uint32_t uiExtra,
                                                uint32_t uiRegister, uint32_t uiCount, const char* pcVariable,
                                                uint32_t uiDataSize, uint32_t uiDataStride, const void* pvData,
                                                bool bCopy)
{
    NiD3DConstantEntryPtr spEntry = new NiD3DConstantEntry;
    spEntry->SetKey(pcKey);
    spEntry->SetVariableName(pcVariable);
    spEntry->SetFlags(uiFlags);
    spEntry->SetExtra(uiExtra);
    spEntry->SetShaderRegister(uiRegister);
    spEntry->SetRegisterCount(uiCount);
    // The text setters' results are not examined, so failure is detected by reading back:
    // non-empty input with a null getter means the text was not stored. Null or empty text is
    // allowed.
    if ((pcKey && *pcKey && !spEntry->GetKey()) || (pcVariable && *pcVariable && !spEntry->GetVariableName()))
        return nullptr;
    if (!spEntry->SetData(uiDataSize, uiDataStride, pvData, bCopy))
        return nullptr;
    return spEntry;
}

// Linear search for the first exact match, case included. A null key matches nothing, and entries
// without a key are passed over, so duplicate checks built on this do not catch keyless entries.
NiD3DConstantEntry* NSBConstantMap::Find(const EntryList& kList, const char* pcKey)
{
    if (!pcKey)
        return nullptr;
    for (const NiD3DConstantEntryPtr& spEntry : kList) {
        if (spEntry->GetKey() && strcmp(spEntry->GetKey(), pcKey) == 0)
            return spEntry;
    }
    return nullptr;
}

// Appends without looking for duplicates; callers that need unique keys call Find first.
bool NSBConstantMap::AddTo(EntryList& kList, const char* pcKey, uint32_t uiFlags, uint32_t uiExtra,
                           uint32_t uiRegister, uint32_t uiCount, const char* pcVariable, uint32_t uiDataSize,
                           uint32_t uiDataStride, const void* pvData, bool bCopy)
{
    NiD3DConstantEntryPtr spEntry =
        CreateEntry(pcKey, uiFlags, uiExtra, uiRegister, uiCount, pcVariable, uiDataSize, uiDataStride, pvData, bCopy);
    if (!spEntry)
        return false;
    kList.push_back(spEntry);
    return true;
}

// Uniqueness is checked within the common list only, so the same key may also stand in a platform
// list. Unlike AddPlatformEntry, a duplicate here is reported and returns false.
bool NSBConstantMap::AddEntry(const char* pcKey, uint32_t uiFlags, uint32_t uiExtra, uint32_t uiRegister,
                              uint32_t uiCount, const char* pcVariable, uint32_t uiDataSize, uint32_t uiDataStride,
                              const void* pvData, bool bCopy)
{
    if (Find(m_kEntries, pcKey)) {
        NiShaderRegistry::ReportError(1, 1,
                                      "* ERROR: NSBConstantMap::AddEntry\n    Failed to add entry %s\n    It "
                                      "already exists!\n",
                                      pcKey);
        return false;
    }
    return AddTo(m_kEntries, pcKey, uiFlags, uiExtra, uiRegister, uiCount, pcVariable, uiDataSize, uiDataStride,
                 pvData, bCopy);
}

// Handles each platform bit separately, creating a separate entry per list. A key already present
// is skipped silently and counts as success: with both bits set and the key only in the DX9 list,
// one Xenon entry is added and the result is true.
bool NSBConstantMap::AddPlatformEntry(uint32_t uiPlatforms, const char* pcKey, uint32_t uiFlags, uint32_t uiExtra,
                                      uint32_t uiRegister, uint32_t uiCount, const char* pcVariable,
                                      uint32_t uiDataSize, uint32_t uiDataStride, const void* pvData, bool bCopy)
{
    bool bResult = true;
    if ((uiPlatforms & PLATFORM_DX9) && !Find(m_kDX9Entries, pcKey))
        bResult = AddTo(m_kDX9Entries, pcKey, uiFlags, uiExtra, uiRegister, uiCount, pcVariable, uiDataSize,
                        uiDataStride, pvData, bCopy);
    // Tried even when the DX9 addition failed; that failure is still returned through bResult.
    if ((uiPlatforms & PLATFORM_XENON) && !Find(m_kXenonEntries, pcKey) &&
        !AddTo(m_kXenonEntries, pcKey, uiFlags, uiExtra, uiRegister, uiCount, pcVariable, uiDataSize, uiDataStride,
               pvData, bCopy))
        return false;
    return bResult;
}

// Expects exactly one platform value. A combination of bits equals neither constant and gives
// null, unlike the mask taken by AddPlatformEntry.
NiD3DConstantEntry* NSBConstantMap::GetPlatformEntry(uint32_t uiPlatform, const char* pcKey) const
{
    if (uiPlatform == PLATFORM_DX9)
        return Find(m_kDX9Entries, pcKey);
    if (uiPlatform == PLATFORM_XENON)
        return Find(m_kXenonEntries, pcKey);
    return nullptr;
}

// Searches the common list only; a null or unknown key gives 0xFFFFFFFF, so callers must test for
// that before indexing.
uint32_t NSBConstantMap::GetEntryIndex(const char* pcKey) const
{
    for (uint32_t ui = 0; pcKey && ui < m_kEntries.size(); ++ui) {
        if (m_kEntries[ui]->GetKey() && strcmp(m_kEntries[ui]->GetKey(), pcKey) == 0)
            return ui;
    }
    return 0xFFFFFFFF;
}

uint32_t NSBConstantMap::GetPlatformEntryCount(uint32_t uiPlatform) const
{
    if (uiPlatform == PLATFORM_DX9)
        return static_cast<uint32_t>(m_kDX9Entries.size());
    if (uiPlatform == PLATFORM_XENON)
        return static_cast<uint32_t>(m_kXenonEntries.size());
    return 0;
}

// Restarts the walk over the common list. The map has a single cursor, so two interleaved walks
// would disturb each other.
NiD3DConstantEntry* NSBConstantMap::GetFirstEntry()
{
    m_uiCursor = 0;
    return GetNextEntry();
}

// At the end it returns null without moving the cursor. The returned pointer is kept alive by the
// list, not by the caller.
NiD3DConstantEntry* NSBConstantMap::GetNextEntry()
{
    return m_uiCursor < m_kEntries.size() ? m_kEntries[m_uiCursor++].Get() : nullptr;
}

// Writes the count and then the records, with fields in the order LoadEntries expects. The
// variable name is written unconditionally, which matches the layouts after 0x00010001.
bool NSBConstantMap::SaveEntries(NiByteStream& kStream, const EntryList& kList)
{
    NSBWriteU32(kStream, static_cast<uint32_t>(kList.size()));
    uint32_t uiWritten = 0;
    for (const NiD3DConstantEntryPtr& spEntry : kList) {
        NSBSaveString(kStream, spEntry->GetKey());
        NSBWriteU32(kStream, spEntry->GetFlags());
        NSBWriteU32(kStream, spEntry->GetExtra());
        NSBWriteU32(kStream, spEntry->GetShaderRegister());
        NSBWriteU32(kStream, spEntry->GetRegisterCount());
        NSBSaveString(kStream, spEntry->GetVariableName());
        // An entry without a data source is saved with size 0, whatever size it states, so the
        // size field agrees with the empty blob and passes the equality check on loading.
        const uint32_t uiSize = spEntry->GetDataSource() ? spEntry->GetDataSize() : 0;
        NSBWriteU32(kStream, uiSize);
        NSBWriteU32(kStream, spEntry->GetDataStride());
        if (!NSBSaveBlob(kStream, spEntry->GetDataSource(), uiSize))
            return false;
        ++uiWritten;
    }
    return uiWritten == kList.size();
}

// Appends to kList without clearing it. When a record fails, the entries read before it stay in
// the list and false is returned.
bool NSBConstantMap::LoadEntries(NiByteStream& kStream, EntryList& kList)
{
    uint32_t uiCount = 0;
    if (!NSBReadU32(kStream, uiCount) || !NSBCountFits(kStream, uiCount, NSBEntryRecordSize()))
        return false;
    for (uint32_t ui = 0; ui < uiCount; ++ui) {
        // These buffers belong to this loop pass. They start as null so that the cleanup below
        // works however far the reading got.
        char* pcKey = nullptr;
        char* pcVariable = nullptr;
        void* pvData = nullptr;
        unsigned int uiSize = 0, uiBlob = 0;
        uint32_t uiFlags = 0, uiExtra = 0, uiRegister = 0, uiRegisters = 0, uiDataSize = 0, uiStride = 0;
        bool bRead = NSBLoadString(kStream, pcKey, uiSize) && NSBReadU32(kStream, uiFlags) &&
                     NSBReadU32(kStream, uiExtra) && NSBReadU32(kStream, uiRegister) &&
                     NSBReadU32(kStream, uiRegisters);
        // Version 0x00010001 records have no variable name; reading one would consume the data
        // size as a string length and shift the remaining fields.
        if (bRead && NSBGetReadVersion() != 0x00010001)
            bRead = NSBLoadString(kStream, pcVariable, uiSize);
        bRead = bRead && NSBReadU32(kStream, uiDataSize) && NSBReadU32(kStream, uiStride) &&
                NSBLoadBlob(kStream, pvData, uiBlob);
        // The blob must hold exactly the data the entry says it has; the renderer reads that many.
        bRead = bRead && uiBlob == uiDataSize;
        NiD3DConstantEntryPtr spEntry;
        try {
            // The data is copied because the loaded blob is freed at the end of this pass.
            if (bRead)
                spEntry = CreateEntry(pcKey, uiFlags, uiExtra, uiRegister, uiRegisters, pcVariable, uiDataSize,
                                      uiStride, pvData, true);
            if (spEntry)
                kList.push_back(spEntry);
        } catch (...) {
            NiFreeBytes(pcKey);
            NiFreeBytes(pcVariable);
            NiFreeBytes(pvData);
            throw;
        }
        NiFreeBytes(pcKey);
        NiFreeBytes(pcVariable);
        NiFreeBytes(pvData);
        // Tested only after the buffers are freed, so a failed record leaks nothing. A null entry
        // covers both a failed read and a failed creation.
        if (!spEntry)
            return false;
    }
    return true;
}

// Uses the layout LoadBinary expects from version 0x00010008 on: program type, common, DX9 and
// Xenon lists. The version itself is not written here.
bool NSBConstantMap::SaveBinary(NiByteStream& kStream) const
{
    NSBWriteU32(kStream, m_uiProgramType);
    return SaveEntries(kStream, m_kEntries) && SaveEntries(kStream, m_kDX9Entries) &&
           SaveEntries(kStream, m_kXenonEntries);
}

// Reads one of three layouts. Below 0x00010004 only the common list follows the program type; from
// 0x00010008 the DX9 and Xenon lists follow it; between them there are four lists, of which the
// common and DX9 ones are kept. For 0x00010005 the second and fourth lists are therefore read and
// dropped.
bool NSBConstantMap::LoadBinary(NiByteStream& kStream)
{
    const uint32_t uiVersion = NSBGetReadVersion();
    if (!NSBReadU32(kStream, m_uiProgramType) || !LoadEntries(kStream, m_kEntries))
        return false;
    if (uiVersion < 0x00010004)
        return true;
    if (uiVersion < 0x00010008) {
        // The list has to be parsed in full even though it is discarded, because its records vary
        // in length and the DX9 list starts right after it.
        EntryList kScratch;
        if (!LoadEntries(kStream, kScratch))
            return false;
    }
    if (!LoadEntries(kStream, m_kDX9Entries))
        return false;
    if (uiVersion < 0x00010008) {
        EntryList kScratch;
        return LoadEntries(kStream, kScratch);
    }
    return LoadEntries(kStream, m_kXenonEntries);
}

namespace {

// The value of an attribute description as a constant-map entry carries it.
bool NSBAttributeData(const NiShaderAttributeInfo& kAttribute, unsigned char* pucData, uint32_t& uiSize,
                      uint32_t& uiStride, const void*& pvData)
{
    // Small values are written into the caller's buffer, which must hold 4 bytes. The string and
    // float cases redirect pvData into the attribute's own storage, so the result is valid only
    // while the attribute is unchanged.
    pvData = pucData;
    uiSize = 0;
    uiStride = 0;
    switch (kAttribute.GetType()) {
    case NSBAttributeValue::ATTRIB_BOOL: {
        bool bValue = false;
        kAttribute.GetValue_Bool(bValue);
        pucData[0] = bValue ? 1 : 0;
        uiSize = uiStride = 1;
        return true;
    }
    case NSBAttributeValue::ATTRIB_STRING: {
        const char* pcText = nullptr;
        kAttribute.GetValue_String(pcText);
        pvData = pcText;
        // The terminator is not counted: "abc" gives size 3 with stride 1.
        uiSize = pcText ? static_cast<uint32_t>(strlen(pcText)) : 0;
        uiStride = 1;
        return true;
    }
    case NSBAttributeValue::ATTRIB_UNSIGNEDINT: {
        uint32_t uiValue = 0;
        kAttribute.GetValue_UnsignedInt(uiValue);
        memcpy(pucData, &uiValue, 4);
        uiSize = uiStride = 4;
        return true;
    }
    // A texture attribute contributes no bytes, so the entry carries only its key and register
    // details.
    case NSBAttributeValue::ATTRIB_TEXTURE:
        pvData = nullptr;
        uiStride = 1;
        return true;
    default: {
        unsigned int uiFloats = 0;
        const float* pfData = kAttribute.GetFloatData(uiFloats);
        pvData = pfData;
        // A three-float point gives size 12 and stride 4. Types without inline floats, arrays
        // among them, give a null pointer with size and stride 0.
        uiSize = uiFloats * 4;
        uiStride = uiFloats ? 4 : 0;
        return true;
    }
    }
}

// One entry into the renderer's map; false when it cannot be converted.
bool NSBConvertEntry(NiD3DShaderConstantMap& kMap, const NiD3DConstantEntry& kEntry, NiShaderInfo* pkInfo)
{
    const uint32_t uiKind = kEntry.GetKind();
    // A global is registered from the entry's type and data, then looked up, so the map receives
    // the registry's data pointer and size instead of the entry's.
    if (uiKind == NiD3DConstantEntry::SCE_KIND_GLOBAL) {
        const char* pcKey = kEntry.GetKey();
        if (!RegisterGlobalConstant(pcKey, kEntry.GetAttributeType(), kEntry.GetDataSize(),
                                                         kEntry.GetDataSource()))
            return false;
        NiD3DShaderRegistry::GlobalVariable* pkGlobal = FindGlobalConstant(pcKey);
        const bool bAdded =
            pkGlobal && kMap.AddEntry(pcKey, kEntry.GetFlags(), 0, kEntry.GetShaderRegister(), kEntry.GetRegisterCount(),
                                      kEntry.GetVariableName(), pkGlobal->GetDataSize(), pkGlobal->GetDataSize(),
                                      pkGlobal->GetData(), false) == 0;
        // Balances the registration above, and runs whether or not the map accepted the entry.
        ReleaseGlobalConstant(pcKey);
        return bAdded;
    }
    if (uiKind == NiD3DConstantEntry::SCE_KIND_ATTRIBUTE) {
        // The value comes from the shader's attribute of the same name, not from the entry's data.
        // Without shader info or a matching attribute the entry fails.
        const NiShaderAttributeInfo* pkAttribute = pkInfo ? pkInfo->GetAttributeByName(kEntry.GetKey()) : nullptr;
        if (!pkAttribute)
            return false;
        unsigned char aucData[4] = {};
        uint32_t uiSize = 0, uiStride = 0;
        const void* pvData = nullptr;
        NSBAttributeData(*pkAttribute, aucData, uiSize, uiStride, pvData);
        // Copying is required here: bool and unsigned values sit in aucData, which ends with this
        // call.
        return kMap.AddEntry(kEntry.GetKey(), kEntry.GetFlags(), 0, kEntry.GetShaderRegister(),
                             kEntry.GetRegisterCount(), kEntry.GetVariableName(), uiSize, uiStride, pvData, true) == 0;
    }
    // Other kinds pass through with their extra value, and the data is handed over without asking
    // for a copy.
    return kMap.AddEntry(kEntry.GetKey(), kEntry.GetFlags(), kEntry.GetExtra(), kEntry.GetShaderRegister(),
                         kEntry.GetRegisterCount(), kEntry.GetVariableName(), kEntry.GetDataSize(),
                         kEntry.GetDataStride(), kEntry.GetDataSource(), false) == 0;
}

// Takes the new map into a smart pointer at once and fills it from both lists, common entries
// first. An entry that fails is reported and skipped, so the returned map may lack some entries.
NiD3DShaderConstantMapPtr NSBConvertMap(NiD3DShaderConstantMap* pkNew, const NSBConstantMap::EntryList& kEntries,
                                      const NSBConstantMap::EntryList& kDX9, NiShaderInfo* pkInfo,
                                      const char* pcOperation)
{
    NiD3DShaderConstantMapPtr spMap = pkNew;
    for (const NSBConstantMap::EntryList* pkList : {&kEntries, &kDX9}) {
        for (const NiD3DConstantEntryPtr& spEntry : *pkList) {
            if (!NSBConvertEntry(*spMap, *spEntry, pkInfo))
                NiShaderRegistry::ReportError(1, 1, "* ERROR: %s\n    Failed processing of entry %s\n", pcOperation,
                                              spEntry->GetKey() ? spEntry->GetKey() : "");
        }
    }
    return spMap;
}

} // namespace

// Builds a new map on each successful call. Null means no renderer, a program type other than
// pixel, or three empty lists. The Xenon list counts towards that last test but is not converted.
NiD3DShaderConstantMapPtr NSBConstantMap::GetD3DSCM_Pixel(NiDX9Renderer* pkRenderer, NiShaderInfo* pkInfo)
{
    if (!pkRenderer || m_uiProgramType != PROGRAM_PIXEL ||
        m_kEntries.size() + m_kDX9Entries.size() + m_kXenonEntries.size() == 0)
        return nullptr;
    return NSBConvertMap(new NSBD3DShaderConstantMap(pkRenderer), m_kEntries, m_kDX9Entries,
                                                  pkInfo, "NSBConstantMap::GetD3DSCM_Pixel");
}

// Vertex counterpart of GetD3DSCM_Pixel with the same conditions; it differs in the required
// program type and in the map class it fills.
NiD3DShaderConstantMapPtr NSBConstantMap::GetD3DSCM_Vertex(NiDX9Renderer* pkRenderer, NiShaderInfo* pkInfo)
{
    if (!pkRenderer || m_uiProgramType != PROGRAM_VERTEX ||
        m_kEntries.size() + m_kDX9Entries.size() + m_kXenonEntries.size() == 0)
        return nullptr;
    return NSBConvertMap(new NiD3DVertexShaderConstantMap(pkRenderer), m_kEntries,
                                                  m_kDX9Entries, pkInfo, "NSBConstantMap::GetD3DSCM_Vertex");
}
