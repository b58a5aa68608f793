#pragma once
// The named data blocks of one shader, implementation or pass, in insertion order; block names
// are compared without regard to case. Shared by reference with the binary shaders built from
// its owner.

#include "engine/shaders/NSBUserDefinedDataBlock.h"

#include <vector>

NI_DECLARE_HANDLE(NSBUserDefinedDataSet);

class NSBUserDefinedDataSet : public NiRefObject
{
public:
    NSBUserDefinedDataSet();
    ~NSBUserDefinedDataSet() override;

    // The first block of that name; with bCreate a missing one is appended (an existing one is
    // answered with a warning).
    NSBUserDefinedDataBlock* GetBlock(const char* pcName, bool bCreate);
    unsigned int GetBlockCount() const { return static_cast<unsigned int>(m_kBlocks.size()); }
    NSBUserDefinedDataBlock* GetBlockAt(unsigned int uiIndex) const
    {
        return uiIndex < m_kBlocks.size() ? m_kBlocks[uiIndex].Get() : nullptr;
    }
    NSBUserDefinedDataBlock* GetFirstBlock();
    NSBUserDefinedDataBlock* GetNextBlock();

    virtual bool SaveBinary(NiByteStream& kStream) const;
    virtual bool LoadBinary(NiByteStream& kStream);

    // Smallest set record: its count.
    static constexpr uint32_t MIN_RECORD_SIZE = 4;

private:
    std::vector<NSBUserDefinedDataBlockPtr> m_kBlocks;
    unsigned int m_uiCursor;
};

// The set of an owner: a presence word, then the set record. Reading a present set replaces the
// held one; a presence word of 0 releases it.
void NSBSaveDataSet(NiByteStream& kStream, const NSBUserDefinedDataSet* pkSet, bool& bResult);
bool NSBLoadDataSet(NiByteStream& kStream, NSBUserDefinedDataSetPtr& spSet);
