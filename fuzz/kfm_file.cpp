// The animation-state (KFM) file reader on arbitrary bytes: the header check and both body
// readers over a memory byte stream. Whatever is read is listed, resolved, written to memory in
// the binary form and read back; then the whole run is repeated with one allocation failing and
// with all from one on failing. Every outcome must be a clean one: no crash, no read past the
// input, nothing left behind.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into the folder
// given as its argument): binary files from the file object's own writer and text files.

#include "engine/animation/NiKfmFile.h"
#include "engine/system/NiMemStream.h"
#include "engine/system/NiMemory.h"
#include "fuzz/FuzzEngine.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <string>

namespace {

uint64_t KfmFuzzWalk(NiKfmFile& kFile)
{
    uint64_t ullSum = 0;
    uint32_t* puiIds = nullptr;
    unsigned int uiCount = 0;
    kFile.ListSequenceIds(puiIds, uiCount);
    // A list that could not be allocated comes back empty.
    if (puiIds ? uiCount != kFile.GetSequenceCount() : uiCount != 0)
        __builtin_trap();
    for (unsigned int ui = 0; ui < uiCount; ++ui) {
        NiKfmFile::SequenceEntry* pkSequence = kFile.FindSequence(puiIds[ui]);
        if (!pkSequence || pkSequence->m_uiSequenceId != puiIds[ui])
            __builtin_trap();
        if (const char* pcPath = kFile.ResolveKfPath(puiIds[ui]))
            ullSum += pcPath[0];
        for (NiHashMapPos kPos = pkSequence->m_kTransitions.GetFirstPos(); kPos;) {
            uint32_t uiDest = 0;
            NiKfmFile::TransitionEntry* pkEntry = nullptr;
            pkSequence->m_kTransitions.GetNext(kPos, uiDest, pkEntry);
            ullSum += pkEntry->EffectiveKind() + pkEntry->m_kKeyPairs.GetCount() + pkEntry->m_kChainSteps.GetCount();
            for (unsigned int uj = 0; uj < pkEntry->m_kKeyPairs.GetCount(); ++uj)
                ullSum += pkEntry->m_kKeyPairs[uj]->m_kFromKey.GetLength();
        }
    }
    NiFreeBytes(puiIds);
    kFile.ListLayerGroupIds(puiIds, uiCount);
    for (unsigned int ui = 0; ui < uiCount; ++ui)
        ullSum += kFile.FindLayerGroup(puiIds[ui])->m_kMembers.GetCount();
    NiFreeBytes(puiIds);
    if (const char* pcNif = kFile.ResolveNifPath())
        ullSum += pcNif[0];
    return ullSum;
}

void KfmFuzzRun(const uint8_t* pucData, size_t stSize)
{
    NiKfmFilePtr spFile = new NiKfmFile("C:\\kfm\\");
    NiMemStream kIn(pucData, static_cast<unsigned int>(stSize));
    if (spFile->Read(kIn) != KFM_OK)
        return;
    volatile uint64_t ullSeen = KfmFuzzWalk(*spFile);
    spFile->FixChainDurations();
    NiMemStream kOut;
    std::string kHeader = ";Talveri KFM File Version 2.1.0.0b\n\x01";
    kOut.Write(kHeader.data(), static_cast<unsigned int>(kHeader.size()), 1u);
    spFile->WriteBinaryBody(kOut);
    if (!kOut.IsGood())
        return;
    NiKfmFilePtr spAgain = new NiKfmFile;
    NiMemStream kBack(kOut.GetBuffer(), kOut.GetSize());
    if (spAgain->Read(kBack) != KFM_OK || spAgain->GetSequenceCount() != spFile->GetSequenceCount())
        __builtin_trap();
    ullSeen = ullSeen + KfmFuzzWalk(*spAgain);
    (void)ullSeen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize > 1u << 20)
        return 0;
    // One run first, so that the shared-string table has grown for this input's texts before
    // the counts are taken.
    KfmFuzzRun(pucData, stSize);
    int64_t llBlocks = NiMemoryLiveBlocks();
    unsigned int uiObjects = NiRefObject::GetTotalObjectCount();
    FuzzEngineSweep(FuzzHash(pucData, stSize), [&](bool) { KfmFuzzRun(pucData, stSize); });
    if (NiMemoryLiveBlocks() != llBlocks || NiRefObject::GetTotalObjectCount() != uiObjects)
        __builtin_trap();
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
namespace {

bool KfmWriteText(const std::string& kFolder, const char* pcName, const std::string& kText)
{
    std::string kPath = kFolder + "/" + pcName;
    FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    bool bWritten = pkFile && std::fwrite(kText.data(), 1, kText.size(), pkFile) == kText.size();
    if (pkFile)
        std::fclose(pkFile);
    return bWritten;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    std::string kFolder = argv[1];
    NiKfmFilePtr spFile = new NiKfmFile;
    spFile->SetNifPath("model.nif");
    spFile->SetRootName(NiSharedString("Bip01"));
    spFile->PutSequence(1, "idle.kf", 0);
    spFile->PutSequence(2, "walk.kf", 0);
    spFile->PutSequence(3, "run.kf", 1);
    spFile->PutTransition(1, 2, KFM_KIND_BLEND, 0.5f);
    spFile->AppendKeyPair(1, 2, NiSharedString("end"), NiSharedString("start"));
    spFile->PutTransition(2, 1, KFM_KIND_DEFAULT_2, 0);
    spFile->PutTransition(1, 3, KFM_KIND_CHAIN, 1.0f);
    spFile->AppendChainStep(1, 3, 2, -1.0f);
    spFile->PutTransition(2, 3, KFM_KIND_MORPH, 0.3f);
    spFile->PutLayerGroup(4, NiSharedString("upper"));
    spFile->AppendGroupMember(4, 3, 1, 0.5f, 0.1f, 0.1f, 2);
    bool bOk = spFile->WriteFile((kFolder + "/binary-little").c_str(), true, 1) == KFM_OK &&
               spFile->WriteFile((kFolder + "/binary-big").c_str(), true, 0) == KFM_OK;
    bOk = bOk && KfmWriteText(kFolder, "text-1.1",
                              ";Talveri KFM File Version 1.1.0.0a\n"
                              "DEFAULTPATHS#1\nDEFAULTNIFPATH#models\\\nDEFAULTKFPATH#NULL\n"
                              "MODEL#m.nif#Bip01\n"
                              "ANIMATION#EVENTCODE 2#Walk#walk.kf#INDEX 0\n"
                              "\tTRANSITION#EVENTCODE 4#TYPE BLEND#DURATION 0.5#INTERMEDIATEANIMS 0#"
                              "TEXTKEYPAIRS 1#end#NULL\n"
                              "\tTRANSITION#EVENTCODE 6#TYPE MORPH#DURATION 1#INTERMEDIATEANIMS 1#4#TEXTKEYPAIRS 0\n"
                              "ANIMATION#EVENTCODE 4#Run#run.kf#INDEX 1\n"
                              "LAYERGROUP#GROUPID 3#Upper#LAYERS 2#2#1#4#2\n"
                              "END_KFM_FILE\n");
    bOk = bOk && KfmWriteText(kFolder, "text-older-1.5",
                              ";Talveri Version 1.5\n"
                              "MODEL#NULL#NULL\n"
                              "ANIMATION#EVENTCODE 2#Walk#walk.kf#INDEX 0\n"
                              "\tTRANSITION#EVENTCODE 2#TYPE BLEND#DURATION 0.5#end#start\n");
    return bOk ? 0 : 1;
}
#endif
