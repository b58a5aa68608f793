/*
 * Puts a name on a constant map and uses the map's entries as storage for free-form values. The
 * name is written ahead of the map record and must be read back first.
 */
#include "engine/shaders/NSBUserDefinedDataBlock.h"

#include "engine/shaders/NSBStream.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiShaderRegistry.h"

NSBUserDefinedDataBlock::NSBUserDefinedDataBlock(const char* pcName) : m_pcName(nullptr)
{
    NSBAssignText(m_pcName, pcName);
}

NSBUserDefinedDataBlock::~NSBUserDefinedDataBlock()
{
    NiFreeBytes(m_pcName);
}

bool NSBUserDefinedDataBlock::SaveBinary(NiByteStream& kStream) const
{
    NSBSaveString(kStream, m_pcName);
    return NSBConstantMap::SaveBinary(kStream);
}

bool NSBUserDefinedDataBlock::LoadBinary(NiByteStream& kStream)
{
    unsigned int uiSize = 0;
    // The map is read only after the name succeeded; the text size is not needed here.
    return NSBLoadString(kStream, m_pcName, uiSize) && NSBConstantMap::LoadBinary(kStream);
}

bool NSBUserDefinedDataBlock::AddEntry(const char* pcKey, uint32_t uiFlags, uint32_t uiDataSize,
                                       uint32_t uiDataStride, const void* pvData, bool bCopy)
{
    // Keys are unique within a block: a second value under the same key is refused and the first
    // one stays.
    if (GetEntry(pcKey)) {
        NiShaderRegistry::ReportError(1, 1,
                                      "* ERROR: NSBUserDefinedDataBlock::AddEntry\n    Failed to add entry %s\n    "
                                      "It already exists!\n",
                                      pcKey);
        return false;
    }
    NiD3DConstantEntryPtr spEntry =
        CreateEntry(pcKey, uiFlags, 0, 0xFFFFFFFF, 1, nullptr, uiDataSize, uiDataStride, pvData, bCopy);
    if (!spEntry) {
        NiShaderRegistry::ReportError(1, 1, "* ERROR: NSBUserDefinedDataBlock::AddEntry\n    Failed to create entry %s\n",
                                      pcKey);
        return false;
    }
    // Appended only once the entry exists, so a failed creation leaves the block as it was.
    m_kEntries.push_back(spEntry);
    return true;
}
