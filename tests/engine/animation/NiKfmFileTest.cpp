// The animation-state file object: its maps and editing operations, and its text and binary
// files (written by the writer or byte by byte here), including damaged files.

#include "engine/animation/NiKfmFile.h"
#include "engine/system/NiMemStream.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using talveri::test::ScratchFolder;

namespace {

// ListSequenceIds hands back a buffer that the caller must release with NiFreeBytes, so the ids
// are copied into the vector first. Both out values start as null and 0, which makes an empty list
// come out as an empty vector.
std::vector<uint32_t> SequenceIds(const NiKfmFile& kFile)
{
    uint32_t* puiIds = nullptr;
    unsigned int uiCount = 0;
    kFile.ListSequenceIds(puiIds, uiCount);
    std::vector<uint32_t> kIds(puiIds, puiIds + uiCount);
    NiFreeBytes(puiIds);
    return kIds;
}

// A binary body written value by value, in either byte order.
class KfmBytes
{
public:
    // The header goes in as plain characters whatever the byte order. The byte-order byte is not
    // added here: a layout that has one needs U8(1) for little-endian or U8(0) for big-endian as
    // its first value, matching bBigEndian.
    explicit KfmBytes(const std::string& kHeader, bool bBigEndian = false) : m_kBytes(kHeader), m_bBig(bBigEndian) {}

    KfmBytes& U8(uint8_t uc)
    {
        m_kBytes.push_back(static_cast<char>(uc));
        return *this;
    }
    // Shifts the bytes out by hand, so the result does not depend on the machine running the test.
    // For 70000 (0x00011170) little-endian gives 70 11 01 00 and big-endian gives 00 01 11 70.
    KfmBytes& U32(uint32_t ui)
    {
        for (int i = 0; i < 4; ++i)
            m_kBytes.push_back(static_cast<char>(ui >> (m_bBig ? 24 - 8 * i : 8 * i)));
        return *this;
    }
    // Passes the bit pattern through U32, so floats follow the chosen byte order too. The memcpy
    // reads the bits without breaking the aliasing rules.
    KfmBytes& F32(float f)
    {
        uint32_t ui;
        std::memcpy(&ui, &f, 4);
        return U32(ui);
    }
    // A string is a 32-bit byte count followed by its characters, without a terminator: "g" in
    // little-endian is 01 00 00 00 67. An absent string is written in these tests as U32(0) alone.
    KfmBytes& Text(const char* pc)
    {
        U32(static_cast<uint32_t>(std::strlen(pc)));
        m_kBytes += pc;
        return *this;
    }
    // The two defaults as created.
    KfmBytes& Defaults() { return U32(1).U32(2).F32(0.25f).F32(0.25f); }
    const std::string& Get() const { return m_kBytes; }

private:
    std::string m_kBytes;
    // Acts on U32 and, through it, on F32 and the length in Text. Single bytes and characters are
    // the same in both orders.
    bool m_bBig;
};

// Hands over the exact size along with the data, so zero bytes inside a binary body do not end the
// input. The result is the code from Read, which the callers compare with the KFM_ constants.
int ReadBytes(NiKfmFile& kFile, const std::string& kBytes)
{
    NiMemStream kStream(kBytes.data(), static_cast<unsigned int>(kBytes.size()));
    return kFile.Read(kStream);
}

// The final letter asks for the binary form and the newline belongs to the header. The byte-order
// byte therefore sits at offset strlen(HEADER_B), which the damaged-file cases count from.
const char* const HEADER_B = ";Talveri KFM File Version 2.1.0.0b\n";

} // namespace

TEST(NiKfmFileTest, MapsListInBucketOrderAndReplaceInPlace)
{
    NiKfmFilePtr spFile = new NiKfmFile;
    // An empty object lists nothing and its first free ids are 0.
    EXPECT_TRUE(SequenceIds(*spFile).empty());
    EXPECT_EQ(spFile->FirstFreeSequenceId(), 0u);
    EXPECT_EQ(spFile->FirstFreeLayerGroupId(), 0u);

    // 1, 38 and 75 share bucket 1 (newest first), 2 is bucket 2; 0 goes first.
    for (uint32_t ui : {1u, 38u, 75u, 2u, 0u})
        spFile->PutSequence(ui, "a.kf", 0);
    // 1, 38 and 75 lie 37 apart, so this order rests on the number of buckets as well as on new
    // entries going to the front of theirs. Changing either in the map changes the list expected
    // here.
    EXPECT_EQ(SequenceIds(*spFile), (std::vector<uint32_t>{0, 75, 38, 1, 2}));
    // Replacing keeps the place and takes the new path and index.
    spFile->PutSequence(38, "b.kf", 3);
    EXPECT_EQ(SequenceIds(*spFile), (std::vector<uint32_t>{0, 75, 38, 1, 2}));
    EXPECT_STREQ(spFile->FindSequence(38)->m_pcKfPath, "b.kf");
    EXPECT_EQ(spFile->FindSequence(38)->m_iKfIndex, 3);
    // The answer is the smallest gap, not one past the largest id: 0, 1 and 2 are taken, so it is
    // 3 even though 38 and 75 are in use.
    EXPECT_EQ(spFile->FirstFreeSequenceId(), 3u);

    NiKfmFilePtr spFull = new NiKfmFile;
    // Fills ids 0 to 59999. Id 60000 is still unused, yet the search does not offer it and answers
    // NO_FREE_ID instead.
    for (uint32_t ui = 0; ui < 60000; ++ui)
        spFull->PutLayerGroup(ui, NiSharedString());
    EXPECT_EQ(spFull->FirstFreeLayerGroupId(), NiKfmFile::NO_FREE_ID);
}

TEST(NiKfmFileTest, PathsResolveAgainstTheFolder)
{
    NiKfmFilePtr spFile = new NiKfmFile;
    spFile->PutSequence(1, "anim\\walk.kf", 0);
    // No folder: a relative path has no absolute form.
    spFile->SetNifPath("model.nif");
    EXPECT_EQ(spFile->ResolveNifPath(), nullptr);
    EXPECT_EQ(spFile->ResolveKfPath(1), nullptr);
    // A drive letter and a network path come back as they are.
    spFile->SetNifPath("D:\\art\\model.nif");
    EXPECT_STREQ(spFile->ResolveNifPath(), "D:\\art\\model.nif");
    spFile->SetNifPath("\\\\server\\model.nif");
    EXPECT_STREQ(spFile->ResolveNifPath(), "\\\\server\\model.nif");
    spFile->SetFolder("C:\\game\\");
    // The join puts a "/" between folder and path even when the folder already ends in a
    // backslash, hence the mixed separators in the expected text.
    EXPECT_STREQ(spFile->ResolveKfPath(1), "C:\\game\\/anim\\walk.kf");
    // An unknown id answers null just as a missing folder does, so a caller cannot tell the two
    // apart from the result alone.
    EXPECT_EQ(spFile->ResolveKfPath(7), nullptr);
    spFile->SetNifPath(nullptr);
    EXPECT_EQ(spFile->ResolveNifPath(), nullptr);

    // Rebasing cuts folder components until the folder is part of the path.
    spFile->SetNifPath("D:\\art\\actor\\model.nif");
    spFile->SetSequenceKf(1, "D:\\art\\kfm\\walk.kf", 0);
    spFile->RebasePaths("D:\\art\\kfm\\");
    EXPECT_STREQ(spFile->GetNifPath(), "..\\actor\\model.nif");
    EXPECT_STREQ(spFile->FindSequence(1)->m_pcKfPath, "walk.kf");
    EXPECT_STREQ(spFile->GetFolder(), "D:\\art\\kfm\\");
    // Another drive: nothing in common, the path stays absolute; without a NIF path only the
    // KF paths move.
    spFile->SetNifPath(nullptr);
    spFile->SetSequenceKf(1, "E:\\walk.kf", 0);
    // Null is accepted in place of a folder. The folder from the previous call is on D:, so the KF
    // path on E: has no part in common with it.
    spFile->RebasePaths(nullptr);
    EXPECT_EQ(spFile->GetNifPath(), nullptr);
    EXPECT_STREQ(spFile->FindSequence(1)->m_pcKfPath, "E:\\walk.kf");
}

TEST(NiKfmFileTest, EditingOperationsAnswerTheirCodes)
{
    NiKfmFilePtr spFile = new NiKfmFile;
    // kNone is a default-constructed string. Together with the NiSharedString("") used below it
    // checks that both forms of an empty key count as no key.
    NiSharedString kEnd("end"), kStart("start"), kNone;
    spFile->PutSequence(1, "a.kf", 0);
    spFile->PutSequence(2, "b.kf", 0);
    spFile->PutSequence(3, "c.kf", 0);

    // iResult already holds the code a call returned; pcWhat only names the row when a check
    // fails.
    struct Case
    {
        const char* pcWhat;
        int iResult;
        int iExpected;
    };
    // The calls run while this table is being built, from top to bottom, because a braced list is
    // evaluated in order. Later rows rely on earlier ones: "pair removed" needs the pair added two
    // rows above, and "pair on a default" needs the transition from "default two". Moving or
    // removing a row can change the codes of those after it.
    const Case akCases[] = {
        // Unknown source; the destination is not checked.
        {"no source", spFile->PutTransition(9, 1, KFM_KIND_BLEND, 1), KFM_NO_SEQUENCE},
        {"blend to a missing id", spFile->PutTransition(1, 9, KFM_KIND_BLEND, 0.5f), KFM_OK},
        {"no transition", spFile->AppendKeyPair(1, 2, kEnd, kNone), KFM_NO_TRANSITION},
        {"both keys empty", spFile->AppendKeyPair(1, 9, kNone, NiSharedString("")), KFM_NO_KEYS},
        {"pair", spFile->AppendKeyPair(1, 9, kEnd, kStart), KFM_OK},
        {"pair not there", spFile->DeleteKeyPair(1, 9, kStart, kEnd), KFM_NO_KEY_PAIR},
        {"pair removed", spFile->DeleteKeyPair(1, 9, kEnd, kStart), KFM_OK},
        {"default two", spFile->PutTransition(1, 2, KFM_KIND_DEFAULT_2, 9), KFM_OK},
        // The shared defaults are kinds 1 and 2: no key pairs.
        {"pair on a default", spFile->AppendKeyPair(1, 2, kEnd, kNone), KFM_WRONG_KIND},
        {"step on a blend", spFile->AppendChainStep(1, 9, 2, -1), KFM_WRONG_KIND},
        {"no chain step", spFile->DeleteChainStep(1, 9, 2), KFM_NO_CHAIN_STEP},
        {"no layer group", spFile->AppendGroupMember(4, 1, 0, 1, 0, 0, 0), KFM_NO_LAYER_GROUP},
        {"renumber unknown", spFile->RenumberSequence(8, 5), KFM_NO_SEQUENCE},
        {"delete unknown transition", spFile->DeleteTransition(2, 1), KFM_NO_TRANSITION},
    };
    // All the operations have run by now; this loop only compares codes, so one failing row does
    // not stop the others from being reported.
    for (const Case& kCase : akCases)
        EXPECT_EQ(kCase.iResult, kCase.iExpected) << kCase.pcWhat;

    // A kind-5 transition is the second default itself.
    NiKfmFile::TransitionEntry* pkShared = spFile->FindTransition(1, 2);
    EXPECT_EQ(pkShared, spFile->GetDefaultTransition(KFM_KIND_DEFAULT_2));
    // A shared entry stores an ordinary kind in m_uiKind, as the morph check on the first default
    // below shows. EffectiveKind is what tells it apart from a transition of its own.
    EXPECT_EQ(pkShared->EffectiveKind(), uint32_t(KFM_KIND_DEFAULT_2));
    spFile->PutTransition(3, 1, KFM_KIND_DEFAULT_2, 0);
    // 1 -> 2 and 3 -> 1 hold the same object, so a duration set through one is seen through the
    // other.
    pkShared->m_fSeconds = 0.75f;
    EXPECT_EQ(spFile->FindTransition(3, 1)->m_fSeconds, 0.75f);
    // Deleting a user of it leaves it alive for the others.
    EXPECT_EQ(spFile->DeleteSequence(1), KFM_OK);
    // Sequence 3 still exists, but its transition led to the deleted sequence and goes with it.
    // That removes the last user of the second default, whose 0.75 must still be readable
    // afterwards.
    EXPECT_EQ(spFile->FindTransition(3, 1), nullptr);
    EXPECT_EQ(spFile->GetDefaultTransition(KFM_KIND_DEFAULT_2)->m_fSeconds, 0.75f);

    // Leaving a default for an ordinary kind makes an entry of the new kind and duration.
    spFile->PutTransition(2, 3, KFM_KIND_DEFAULT_1, 0);
    // Changing the shared entry in place would turn each user of the first default into a chain.
    // The checks below make sure that 2 -> 3 got its own entry and that the default is still a
    // morph.
    EXPECT_EQ(spFile->ModifyTransition(2, 3, KFM_KIND_CHAIN, 2.0f), KFM_OK);
    NiKfmFile::TransitionEntry* pkChain = spFile->FindTransition(2, 3);
    EXPECT_NE(pkChain, spFile->GetDefaultTransition(KFM_KIND_DEFAULT_1));
    EXPECT_EQ(pkChain->m_uiKind, uint32_t(KFM_KIND_CHAIN));
    EXPECT_EQ(pkChain->m_fSeconds, 2.0f);
    EXPECT_EQ(spFile->GetDefaultTransition(KFM_KIND_DEFAULT_1)->m_uiKind, uint32_t(KFM_KIND_MORPH));

    // A step through the chain itself flattens without end.
    EXPECT_EQ(spFile->AppendChainStep(2, 3, 3, 0.5f), KFM_CHAIN_TOO_LONG);
    // A refused step is not left behind: the chain is as empty as before the call.
    EXPECT_EQ(pkChain->m_kChainSteps.GetCount(), 0u);

    // Renumbering moves transitions, chain steps and layer-group members.
    spFile->PutTransition(2, 5, KFM_KIND_CHAIN, 1);
    EXPECT_EQ(spFile->AppendChainStep(2, 5, 3, 0.5f), KFM_OK);
    spFile->PutLayerGroup(7, NiSharedString("upper"));
    // Sequence 3 is given both as the member and as the sequence it syncs to, so that the
    // renumbering below has to update two separate fields.
    spFile->AppendGroupMember(7, 3, 1, 1, 0, 0, 3);
    EXPECT_EQ(spFile->RenumberSequence(3, 30), KFM_OK);
    EXPECT_EQ(spFile->FindSequence(3), nullptr);
    // The entry carries its id besides being filed under it, and both must change together.
    EXPECT_EQ(spFile->FindSequence(30)->m_uiSequenceId, 30u);
    // The entry is moved to its new destination id rather than rebuilt, so the pointer taken
    // earlier still matches. ASSERT is used because the lines after it depend on the renumbering
    // having worked.
    ASSERT_EQ(spFile->FindTransition(2, 30), pkChain);
    EXPECT_EQ(spFile->FindTransition(2, 5)->m_kChainSteps[0].m_uiSequenceId, 30u);
    EXPECT_EQ(spFile->FindLayerGroup(7)->m_kMembers[0].m_uiSequenceId, 30u);
    EXPECT_EQ(spFile->FindLayerGroup(7)->m_kMembers[0].m_uiSyncSequenceId, 30u);
    // Renumbering onto a used id replaces (and frees) the entry that was there.
    spFile->PutSequence(40, "x.kf", 0);
    spFile->PutSequence(41, "y.kf", 1);
    EXPECT_EQ(spFile->RenumberSequence(41, 40), KFM_OK);
    EXPECT_STREQ(spFile->FindSequence(40)->m_pcKfPath, "y.kf");
    EXPECT_EQ(spFile->FindSequence(41), nullptr);
    // Deleting a sequence drops chains through it and its group members.
    EXPECT_EQ(spFile->PutTransition(2, 4, KFM_KIND_CHAIN, 1), KFM_OK);
    EXPECT_EQ(spFile->AppendChainStep(2, 4, 30, -1), KFM_OK);
    // 2 -> 30 goes because its destination is deleted, 2 -> 4 and 2 -> 5 because they pass through
    // 30. pkChain pointed to the entry of 2 -> 30, so it must not be used from here on.
    EXPECT_EQ(spFile->DeleteSequence(30), KFM_OK);
    EXPECT_EQ(spFile->FindTransition(2, 30), nullptr);
    EXPECT_EQ(spFile->FindTransition(2, 4), nullptr);
    EXPECT_EQ(spFile->FindTransition(2, 5), nullptr);
    // The layer group itself stays, even with no members left.
    EXPECT_EQ(spFile->FindLayerGroup(7)->m_kMembers.GetCount(), 0u);
}

TEST(NiKfmFileTest, ChainThroughItselfIsRefused)
{
    NiKfmFilePtr spFile = new NiKfmFile;
    for (uint32_t ui : {1u, 2u, 3u})
        spFile->PutSequence(ui, nullptr, 0);
    // Both chains must exist before either gets a step: the loop can only arise when each
    // destination is the other one's step.
    spFile->PutTransition(1, 3, KFM_KIND_CHAIN, 1);
    spFile->PutTransition(1, 2, KFM_KIND_CHAIN, 1);
    // 1 -> 3 through 2; there is no chain 1 -> 2 with steps yet.
    EXPECT_EQ(spFile->AppendChainStep(1, 3, 2, -1), KFM_OK);
    // 1 -> 2 through 3 passes the chain 1 -> 3, which passes 1 -> 2 again: no end.
    EXPECT_EQ(spFile->AppendChainStep(1, 2, 3, -1), KFM_CHAIN_TOO_LONG);
    // Only the refused chain gives up its new step; the step accepted earlier for 1 -> 3 is kept.
    EXPECT_EQ(spFile->FindTransition(1, 2)->m_kChainSteps.GetCount(), 0u);
    EXPECT_EQ(spFile->FindTransition(1, 3)->m_kChainSteps.GetCount(), 1u);
}

TEST(NiKfmFileTest, BinaryFileRoundTripsThroughTheWriter)
{
    ScratchFolder kFolder;
    NiKfmFilePtr spFile = new NiKfmFile;
    spFile->SetNifPath("model.nif");
    spFile->SetRootName(NiSharedString("Bip01"));
    spFile->PutSequence(2, "walk.kf", 0);
    spFile->PutSequence(4, "run.kf", 1);
    spFile->PutTransition(2, 4, KFM_KIND_BLEND, 0.5f);
    spFile->AppendKeyPair(2, 4, NiSharedString("end"), NiSharedString());
    spFile->PutTransition(4, 2, KFM_KIND_CHAIN, 1.0f);
    // The step is the chain's own source. This is accepted, as the count of 1 after reading back
    // shows, while a step equal to the destination is refused in the editing test.
    spFile->AppendChainStep(4, 2, 4, 0.5f);
    spFile->PutTransition(2, 2, KFM_KIND_DEFAULT_1, 0);
    spFile->PutLayerGroup(3, NiSharedString("upper"));
    spFile->AppendGroupMember(3, 4, 2, 0.5f, 0.1f, 0.2f, 2);
    // Changed so that the file holds a duration other than the 0.25 a new object starts with;
    // otherwise a reader that skipped the defaults would still pass.
    spFile->GetDefaultTransition(KFM_KIND_DEFAULT_2)->m_fSeconds = 0.4f;

    // Flag 1 writes little-endian and 0 big-endian. The same source object is written both times,
    // so the second round also shows that the first write did not spoil it.
    for (uint8_t ucFlag : {uint8_t(1), uint8_t(0)}) {
        std::string kPath = kFolder / (ucFlag ? "little.kfm" : "big.kfm");
        ASSERT_EQ(spFile->WriteFile(kPath.c_str(), true, ucFlag), KFM_OK);
        NiKfmFilePtr spBack = new NiKfmFile;
        // The flag is cast to int because a uint8_t would be printed as a character, and 0 and 1
        // are not printable.
        ASSERT_EQ(spBack->Open(kPath.c_str()), KFM_OK) << int(ucFlag);
        EXPECT_EQ(SequenceIds(*spBack), SequenceIds(*spFile));
        EXPECT_STREQ(spBack->GetRootName().c_str(), "Bip01");
        EXPECT_STREQ(spBack->FindSequence(4)->m_pcKfPath, spFile->FindSequence(4)->m_pcKfPath);
        EXPECT_EQ(spBack->FindSequence(4)->m_iKfIndex, 1);
        NiKfmFile::TransitionEntry* pkBlend = spBack->FindTransition(2, 4);
        ASSERT_NE(pkBlend, nullptr);
        // Exact comparison of floats is right here, since the file stores their bits unchanged.
        EXPECT_EQ(pkBlend->m_fSeconds, 0.5f);
        ASSERT_EQ(pkBlend->m_kKeyPairs.GetCount(), 1u);
        EXPECT_STREQ(pkBlend->m_kKeyPairs[0]->m_kFromKey.c_str(), "end");
        // An empty key comes back as a null c_str(), not as "", so code that reads keys has to
        // allow for null.
        EXPECT_EQ(pkBlend->m_kKeyPairs[0]->m_kToKey.c_str(), nullptr);
        NiKfmFile::TransitionEntry* pkChain = spBack->FindTransition(4, 2);
        ASSERT_EQ(pkChain->m_kChainSteps.GetCount(), 1u);
        EXPECT_EQ(pkChain->m_kChainSteps[0].m_fSeconds, 0.5f);
        // Compared by address: the transition must refer to the default owned by the object just
        // read, not to a copy with the same values.
        EXPECT_EQ(spBack->FindTransition(2, 2), spBack->GetDefaultTransition(KFM_KIND_DEFAULT_1));
        EXPECT_EQ(spBack->GetDefaultTransition(KFM_KIND_DEFAULT_2)->m_fSeconds, 0.4f);
        const NiKfmFile::LayerGroupMember& kMember = spBack->FindLayerGroup(3)->m_kMembers[0];
        EXPECT_EQ(kMember.m_iLayer, 2);
        EXPECT_EQ(kMember.m_fEaseOut, 0.2f);
        EXPECT_EQ(kMember.m_uiSyncSequenceId, 2u);
        // Paths stay relative to the file's folder, however often it is written.
        EXPECT_STREQ(spBack->GetNifPath(), "model.nif");
        EXPECT_STREQ(spBack->FindSequence(2)->m_pcKfPath, "walk.kf");
        // A relative path resolves only when a folder is known, so this shows that Open took the
        // folder from the file's path.
        EXPECT_NE(spBack->ResolveNifPath(), nullptr);
    }

    // Swapped files are refused when the engine says so.
    NiSetRefuseEndianSwap(true);
    NiKfmFilePtr spRefused = new NiKfmFile;
    EXPECT_EQ(spRefused->Open((kFolder / "big.kfm").c_str()), KFM_ENDIAN_MISMATCH);
    NiSetRefuseEndianSwap(false);
    // Only binary is written; a text request leaves the header line alone.
    EXPECT_EQ(spFile->WriteFile((kFolder / "text.kfm").c_str(), false), KFM_BAD_FORMAT);
    EXPECT_EQ(kFolder.Read("text.kfm"), ";Talveri KFM File Version 2.1.0.0a\n");
    EXPECT_EQ(spFile->Open((kFolder / "missing.kfm").c_str()), KFM_CANNOT_OPEN);
}

TEST(NiKfmFileTest, HeadersAndOlderBinaryLayouts)
{
    // The smallest body of this version: byte-order byte, NIF path, root name, the two default
    // kinds and their durations, then the counts of sequences and layer groups. The hand-written
    // cases here and in the damaged-file test vary this order.
    std::string kEmpty21 = KfmBytes(HEADER_B).U8(1).U32(0).U32(0).Defaults().U32(0).U32(0).Get();
    // 1.2.0.0: no byte-order byte, a has-default-folders byte, sequence names and no sync ids.
    std::string kOld120 = KfmBytes(";Talveri KFM File Version 1.2.0.0b\n")
                              .U8(1)
                              .Text("art\\")
                              .Text("anim\\")
                              .Text("m.nif")
                              .U32(0)
                              .Defaults()
                              .U32(1)
                              .U32(5)
                              .Text("Walk")
                              .Text("walk.kf")
                              .U32(2)
                              .U32(0)
                              .U32(1)
                              .U32(8)
                              .Text("g")
                              .U32(1)
                              .U32(5)
                              .U32(1)
                              .F32(1)
                              .F32(0)
                              .F32(0)
                              .Get();
    // 1.2.3.0: a chain of count 3 holds two steps after a dropped one.
    std::string kOld123 = KfmBytes(";Talveri KFM File Version 1.2.3.0b\n")
                              .U32(0)
                              .U32(0)
                              .Defaults()
                              .U32(1)
                              .U32(5)
                              .Text("Walk")
                              .Text("walk.kf")
                              .U32(0)
                              .U32(1)
                              .U32(6)
                              .U32(KFM_KIND_CHAIN)
                              .F32(1)
                              .U32(0)
                              .U32(3)
                              .U32(99)
                              .F32(9)
                              .U32(7)
                              .F32(-1)
                              .U32(8)
                              .F32(0.5f)
                              .U32(0)
                              .Get();
    // One sequence with id 70000, no path, index 3 and no transitions, then no layer groups. The
    // id has more than one non-zero byte, so reading it in the wrong order cannot give the right
    // number. It is also above 59999: the limit of the free-id search does not limit the ids
    // themselves.
    std::string kBig = KfmBytes(HEADER_B, true).U8(0).U32(0).U32(0).Defaults().U32(1).U32(70000).U32(0).U32(3).U32(0)
                           .U32(0)
                           .Get();

    struct Case
    {
        const char* pcWhat;
        std::string kBytes;
        int iExpected;
    };
    const Case akCases[] = {
        {"2.1.0.0 binary, flag 1", kEmpty21, KFM_OK},
        {"2.1.0.0 as text", ";Talveri KFM File Version 2.1.0.0a\n", KFM_BAD_FORMAT},
        {"2.2.0.0 binary", ";Talveri KFM File Version 2.2.0.0b\n", KFM_BAD_VERSION},
        {"1.1.0.0 binary letter reads as text", ";Talveri KFM File Version 1.1.0.0b\nEND_KFM_FILE\n", KFM_OK},
        {"1.1.0.0 text", ";Talveri KFM File Version 1.1.0.0a\n", KFM_OK},
        {"older exporter 2.1", ";Talveri Version 2.1\n", KFM_OK},
        {"older exporter 0.9", ";Talveri Version 0.9\n", KFM_BAD_VERSION},
        {"older exporter 5.1", ";Talveri Version 5.1\n", KFM_BAD_VERSION},
        {"unknown header", ";Other KFM File\n", KFM_BAD_VERSION},
        {"empty input", "", KFM_BAD_VERSION},
        {"1.2.0.0 layout", kOld120, KFM_OK},
        {"1.2.3.0 layout", kOld123, KFM_OK},
        {"big-endian body", kBig, KFM_OK},
    };
    for (const Case& kCase : akCases) {
        // A new object for each row keeps entries read by one case out of the next.
        NiKfmFilePtr spFile = new NiKfmFile;
        EXPECT_EQ(ReadBytes(*spFile, kCase.kBytes), kCase.iExpected) << kCase.pcWhat;
    }

    NiKfmFilePtr spFile = new NiKfmFile;
    ASSERT_EQ(ReadBytes(*spFile, kOld120), KFM_OK);
    // The default folders stored in the file are put straight in front of the names with nothing
    // in between, so they need their own trailing backslash: "art\" and "m.nif" give "art\m.nif".
    EXPECT_STREQ(spFile->GetNifPath(), "art\\m.nif");
    EXPECT_STREQ(spFile->FindSequence(5)->m_pcKfPath, "anim\\walk.kf");
    EXPECT_EQ(spFile->FindSequence(5)->m_iKfIndex, 2);
    // This layout has no sync id, so the reader fills in the value that stands for none instead of
    // leaving the field unset.
    EXPECT_EQ(spFile->FindLayerGroup(8)->m_kMembers[0].m_uiSyncSequenceId, NiKfmFile::NO_SYNC_SEQUENCE);

    spFile = new NiKfmFile;
    ASSERT_EQ(ReadBytes(*spFile, kOld123), KFM_OK);
    NiKfmFile::TransitionEntry* pkChain = spFile->FindTransition(5, 6);
    // The stored steps are 99, 7 and 8. The first, 99 with 9 seconds, is read past and dropped,
    // which leaves 7 with -1 and 8 with 0.5.
    ASSERT_EQ(pkChain->m_kChainSteps.GetCount(), 2u);
    EXPECT_EQ(pkChain->m_kChainSteps[0].m_uiSequenceId, 7u);
    EXPECT_EQ(pkChain->m_kChainSteps[1].m_fSeconds, 0.5f);

    spFile = new NiKfmFile;
    ASSERT_EQ(ReadBytes(*spFile, kBig), KFM_OK);
    EXPECT_EQ(spFile->FindSequence(70000)->m_iKfIndex, 3);
}

TEST(NiKfmFileTest, TextBodyGrammar)
{
    const std::string kHeader = ";Talveri KFM File Version 1.1.0.0a\n";
    // Fields are separated by "#". The number after EVENTCODE becomes the sequence id, here 2.
    // Rows that test a transition begin with this line because a tabbed TRANSITION belongs to the
    // ANIMATION line above it.
    const std::string kWalk = "ANIMATION#EVENTCODE 2#Walk#walk.kf#INDEX 0\n";
    struct Case
    {
        const char* pcWhat;
        std::string kBody;
        int iExpected;
    };
    // Reading stops at END_KFM_FILE, so the "nonsense" after it does no harm. In the layer row the
    // count promises 2 members but only the pair 5, 1 follows, which is an error and not a shorter
    // group.
    const Case akCases[] = {
        {"comments and blank lines", "; note\n\nMODEL#m.nif#Bip01\nEND_KFM_FILE\nnonsense\n", KFM_OK},
        {"a transition without its tab", kWalk + "TRANSITION#EVENTCODE 4#TYPE BLEND#DURATION 0.5\n", KFM_BAD_FORMAT},
        {"an unknown type", kWalk + "\tTRANSITION#EVENTCODE 4#TYPE FADE#DURATION 0.5\n", KFM_BAD_FORMAT},
        {"a missing index", "ANIMATION#EVENTCODE 2#Walk#walk.kf\n", KFM_BAD_FORMAT},
        {"a wrong keyword", "ANIMATION#EVENTID 2#Walk#walk.kf#INDEX 0\n", KFM_BAD_FORMAT},
        {"too few layers", "LAYERGROUP#GROUPID 1#NULL#LAYERS 2#5#1\n", KFM_BAD_FORMAT},
        {"a transition before any sequence is dropped",
         "\tTRANSITION#EVENTCODE 4#TYPE BLEND#DURATION 0.5#INTERMEDIATEANIMS 1#3#TEXTKEYPAIRS 0\n", KFM_OK},
    };
    for (const Case& kCase : akCases) {
        NiKfmFilePtr spFile = new NiKfmFile;
        EXPECT_EQ(ReadBytes(*spFile, kHeader + kCase.kBody), kCase.iExpected) << kCase.pcWhat;
    }

    // The whole grammar, default folders, a chain fixed up and no closing line.
    std::string kFile = kHeader +
                        "DEFAULTPATHS#1\nDEFAULTNIFPATH#models\\\nDEFAULTKFPATH#anims\\\n"
                        "MODEL#m.nif#NULL\n" +
                        kWalk +
                        "\tTRANSITION#EVENTCODE 4#TYPE BLEND#DURATION 0.5#INTERMEDIATEANIMS 0#TEXTKEYPAIRS 1#end#NULL\n"
                        "\tTRANSITION#EVENTCODE 6#TYPE MORPH#DURATION 1#INTERMEDIATEANIMS 2#4#5#TEXTKEYPAIRS 0\n"
                        "ANIMATION#EVENTCODE 4#Run#NULL#INDEX 1\n"
                        "\tTRANSITION#EVENTCODE 5#TYPE BLEND#DURATION 0.2#INTERMEDIATEANIMS 0#TEXTKEYPAIRS 2#end#a#end#b\n"
                        "LAYERGROUP#GROUPID 3#Upper#LAYERS 2#2#1#4#2\n";
    NiKfmFilePtr spFile = new NiKfmFile;
    ASSERT_EQ(ReadBytes(*spFile, kFile), KFM_OK);
    EXPECT_STREQ(spFile->GetNifPath(), "models\\m.nif");
    // The word NULL in the file stands for no string, so the root name is null and not the text
    // "NULL".
    EXPECT_EQ(spFile->GetRootName().c_str(), nullptr);
    EXPECT_STREQ(spFile->FindSequence(2)->m_pcKfPath, "anims\\walk.kf");
    // "NULL" is no path, default folder or not.
    EXPECT_EQ(spFile->FindSequence(4)->m_pcKfPath, nullptr);
    NiKfmFile::TransitionEntry* pkBlend = spFile->FindTransition(2, 4);
    ASSERT_NE(pkBlend, nullptr);
    EXPECT_EQ(pkBlend->m_uiKind, uint32_t(KFM_KIND_BLEND));
    EXPECT_EQ(pkBlend->m_fSeconds, 0.5f);
    ASSERT_EQ(pkBlend->m_kKeyPairs.GetCount(), 1u);
    EXPECT_STREQ(pkBlend->m_kKeyPairs[0]->m_kFromKey.c_str(), "end");
    EXPECT_EQ(pkBlend->m_kKeyPairs[0]->m_kToKey.c_str(), nullptr);
    NiKfmFile::TransitionEntry* pkChain = spFile->FindTransition(2, 6);
    // The file calls this transition MORPH, but its two intermediate sequences, 4 and 5, make it a
    // chain.
    ASSERT_EQ(pkChain->m_uiKind, uint32_t(KFM_KIND_CHAIN));
    ASSERT_EQ(pkChain->m_kChainSteps.GetCount(), 2u);
    // Step 4 leads on to 5 through a blend with two pairs: not fixed. Step 5 leads to 6,
    // with no transition: not fixed either.
    EXPECT_EQ(pkChain->m_kChainSteps[0].m_fSeconds, -1.0f);
    EXPECT_EQ(pkChain->m_kChainSteps[1].m_fSeconds, -1.0f);
    const NiKfmFile::LayerGroup* pkGroup = spFile->FindLayerGroup(3);
    ASSERT_EQ(pkGroup->m_kMembers.GetCount(), 2u);
    // LAYERS 2 is followed by pairs of sequence id and layer: 2 on layer 1, then 4 on layer 2.
    // Text files hold nothing more for a member, so its weight becomes 1 and it has no sync
    // sequence.
    EXPECT_EQ(pkGroup->m_kMembers[1].m_iLayer, 2);
    EXPECT_EQ(pkGroup->m_kMembers[1].m_fWeight, 1.0f);
    EXPECT_EQ(pkGroup->m_kMembers[1].m_uiSyncSequenceId, NiKfmFile::NO_SYNC_SEQUENCE);

    // The blend after step 4 with the single pair ("end", ...) makes it 0.0.
    spFile->DeleteKeyPair(4, 5, NiSharedString("end"), NiSharedString("b"));
    spFile->FixChainDurations();
    EXPECT_EQ(pkChain->m_kChainSteps[0].m_fSeconds, 0.0f);
    // Step 5 would need a transition 5 -> 6 to take its duration from. There is still none, so it
    // keeps -1.
    EXPECT_EQ(pkChain->m_kChainSteps[1].m_fSeconds, -1.0f);

    // The older exporter before 2.0: the duration is followed by exactly one pair.
    spFile = new NiKfmFile;
    // This form has neither the INTERMEDIATEANIMS nor the TEXTKEYPAIRS field and no pair count:
    // the two fields after the duration are taken directly as the from and to keys.
    ASSERT_EQ(ReadBytes(*spFile, ";Talveri Version 1.5\n" + kWalk +
                                     "\tTRANSITION#EVENTCODE 4#TYPE BLEND#DURATION 0.5#end#start\n"),
              KFM_OK);
    ASSERT_EQ(spFile->FindTransition(2, 4)->m_kKeyPairs.GetCount(), 1u);
    EXPECT_STREQ(spFile->FindTransition(2, 4)->m_kKeyPairs[0]->m_kToKey.c_str(), "start");
}

TEST(NiKfmFileTest, DamagedBinaryFilesAreRefused)
{
    // A valid file with one sequence, one blend with a pair, one chain, one group.
    NiKfmFilePtr spSource = new NiKfmFile;
    spSource->SetNifPath("m.nif");
    spSource->PutSequence(1, "a.kf", 0);
    spSource->PutTransition(1, 2, KFM_KIND_BLEND, 1);
    spSource->AppendKeyPair(1, 2, NiSharedString("end"), NiSharedString("start"));
    spSource->PutLayerGroup(1, NiSharedString("g"));
    spSource->AppendGroupMember(1, 1, 0, 1, 0, 0, 1);
    NiMemStream kOut;
    // WriteBinaryBody leaves out the header and the byte-order byte, so both are put in front
    // below. The added \x01 has to match the order in which the body was written.
    spSource->WriteBinaryBody(kOut);
    // Built with an explicit size because the body contains zero bytes.
    std::string kBody(kOut.GetBuffer(), kOut.GetSize());
    std::string kValid = std::string(HEADER_B) + '\x01' + kBody;

    // One byte more than the longest shared string the reader accepts.
    std::string kLongShared(1024, 'k');
    struct Case
    {
        const char* pcWhat;
        std::string kBytes;
    };
    // Offsets count from the end of the header. Plus 1 keeps only the byte-order byte; plus 7
    // keeps that byte, the 4-byte length and 2 characters of "m.nif". The member-count row
    // announces 2 members but holds the six values of only one. The huge sequence count and the
    // 4096-byte string have no data behind them at all, and each must end in an error code.
    const Case akCases[] = {
        // Every cut of the valid file stops at its first short read.
        {"cut after the flag", kValid.substr(0, std::strlen(HEADER_B) + 1)},
        {"cut inside the nif path", kValid.substr(0, std::strlen(HEADER_B) + 7)},
        {"cut one byte short", kValid.substr(0, kValid.size() - 1)},
        {"four billion sequences", KfmBytes(HEADER_B).U8(1).U32(0).U32(0).Defaults().U32(0xFFFFFFF0u).Get()},
        {"a member count past the bytes",
         KfmBytes(HEADER_B).U8(1).U32(0).U32(0).Defaults().U32(0).U32(1).U32(1).U32(0).U32(2).U32(0).U32(0).U32(0)
             .U32(0).U32(0).U32(0)
             .Get()},
        {"a string longer than the file", KfmBytes(HEADER_B).U8(1).U32(4096).Get()},
        {"a shared string above 1023 bytes",
         KfmBytes(HEADER_B).U8(1).U32(0).Text(kLongShared.c_str()).Defaults().U32(0).U32(0).Get()},
    };
    for (const Case& kCase : akCases) {
        NiKfmFilePtr spFile = new NiKfmFile;
        EXPECT_EQ(ReadBytes(*spFile, kCase.kBytes), KFM_BAD_FORMAT) << kCase.pcWhat;
    }
    // Every other cut fails too, and the whole file reads.
    for (size_t st = std::strlen(HEADER_B); st < kValid.size(); ++st) {
        NiKfmFilePtr spFile = new NiKfmFile;
        EXPECT_EQ(ReadBytes(*spFile, kValid.substr(0, st)), KFM_BAD_FORMAT) << st;
    }
    NiKfmFilePtr spFile = new NiKfmFile;
    // Shows that the source bytes are valid, so the failures above come from the cuts alone.
    EXPECT_EQ(ReadBytes(*spFile, kValid), KFM_OK);
}
