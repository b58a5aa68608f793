/*
 * Manages the named data blocks of one owner as a list that is searched by name, walked with a
 * cursor and stored as a count followed by the block records. The two free functions wrap a whole
 * set in a presence word, so an owner without one costs a single word. Blocks are reference
 * counted, and the pointers handed out do not keep them alive by themselves.
 */
#include "engine/shaders/NSBUserDefinedDataSet.h"

#include "engine/shaders/NSBStream.h"
#include "engine/system/NiShaderRegistry.h"

#include <strings.h>

NSBUserDefinedDataSet::NSBUserDefinedDataSet() : m_uiCursor(0)
{
}

NSBUserDefinedDataSet::~NSBUserDefinedDataSet() = default;

NSBUserDefinedDataBlock* NSBUserDefinedDataSet::GetBlock(const char* pcName, bool bCreate)
{
    for (const NSBUserDefinedDataBlockPtr& spBlock : m_kBlocks) {
        const char* pcBlock = spBlock->GetName();
        // A block without a name is found by a null or an empty name, because NSBAssignText stores
        // both as null.
        if ((pcBlock && pcName && strcasecmp(pcBlock, pcName) == 0) || (!pcBlock && (!pcName || !*pcName))) {
            if (bCreate)
                NiShaderRegistry::ReportError(1, 1,
                                              "* WARNING: NSBUserDefinedDataSet::GetBlock\n    Block %s already in "
                                              "set\n    Create was true - POTENTIAL OVERWRITE ISSUE!\n",
                                              pcName ? pcName : "");
            return spBlock;
        }
    }
    if (!bCreate)
        return nullptr;
    NSBUserDefinedDataBlockPtr spBlock = new NSBUserDefinedDataBlock(pcName);
    // The list takes its reference before the plain pointer is returned; without it the block
    // would die with spBlock.
    m_kBlocks.push_back(spBlock);
    return spBlock;
}

NSBUserDefinedDataBlock* NSBUserDefinedDataSet::GetFirstBlock()
{
    // The cursor belongs to the set, so two walks at the same time disturb each other; GetBlockAt
    // has no such state.
    m_uiCursor = 0;
    return GetNextBlock();
}

NSBUserDefinedDataBlock* NSBUserDefinedDataSet::GetNextBlock()
{
    return m_uiCursor < m_kBlocks.size() ? m_kBlocks[m_uiCursor++].Get() : nullptr;
}

bool NSBUserDefinedDataSet::SaveBinary(NiByteStream& kStream) const
{
    NSBWriteU32(kStream, static_cast<uint32_t>(m_kBlocks.size()));
    for (const NSBUserDefinedDataBlockPtr& spBlock : m_kBlocks) {
        if (!spBlock->SaveBinary(kStream)) {
            NiShaderRegistry::ReportError(1, 1, "* ERROR: NSBUserDefinedDataSet::SaveBinary\n    Failed to write block %s!\n",
                                          spBlock->GetName() ? spBlock->GetName() : "");
            return false;
        }
    }
    return true;
}

bool NSBUserDefinedDataSet::LoadBinary(NiByteStream& kStream)
{
    uint32_t uiCount = 0;
    // The count is tested against the bytes left before the loop, so a damaged count cannot start
    // a long run of allocations.
    if (!NSBReadU32(kStream, uiCount) || !NSBCountFits(kStream, uiCount, NSBUserDefinedDataBlock::MIN_RECORD_SIZE))
        return false;
    for (uint32_t ui = 0; ui < uiCount; ++ui) {
        NSBUserDefinedDataBlockPtr spBlock = new NSBUserDefinedDataBlock(nullptr);
        if (!spBlock->LoadBinary(kStream)) {
            NiShaderRegistry::ReportError(1, 0,
                                          "* ERROR: NSBUserDefinedDataSet::LoadBinary\n    Failed to read block %2d of "
                                          "%2d\n",
                                          static_cast<int>(ui), static_cast<int>(uiCount));
            return false;
        }
        // Blocks are added behind those already held, without a test for equal names; GetBlock
        // then finds the first. After a failure the blocks read so far remain.
        m_kBlocks.push_back(spBlock);
    }
    return true;
}

void NSBSaveDataSet(NiByteStream& kStream, const NSBUserDefinedDataSet* pkSet, bool& bResult)
{
    NSBWriteU32(kStream, pkSet ? 1 : 0);
    // The result is only ever lowered, so a caller can set it to true once and pass it through
    // several saves.
    if (pkSet && !pkSet->SaveBinary(kStream))
        bResult = false;
}

bool NSBLoadDataSet(NiByteStream& kStream, NSBUserDefinedDataSetPtr& spSet)
{
    uint32_t uiPresent = 0;
    if (!NSBReadU32(kStream, uiPresent))
        return false;
    if (uiPresent == 0) {
        spSet = nullptr;
        return true;
    }
    // Read into a fresh set, so a failed record leaves the owner's present set untouched.
    NSBUserDefinedDataSetPtr spNew = new NSBUserDefinedDataSet;
    if (!spNew->LoadBinary(kStream))
        return false;
    spSet = spNew;
    return true;
}
