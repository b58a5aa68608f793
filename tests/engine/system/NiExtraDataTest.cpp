/*
 * Checks the extra data classes: values, bounds, equality, copying, field strings and the trip
 * through an object stream. ExtraTestEveryClass builds a named object of each class listed there,
 * and both the stream test and the equality test walk that list. The last two tests deal with
 * NiSCMExtraData, which pairs register words with references to other extra data and matches them
 * in sequence through cursors. The two tests that use a stream keep a NiTestEngine alive while
 * they run.
 */
#include "engine/system/NiExtraData.h"

#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectNET.h"
#include "engine/system/NiObjectStream.h"
#include "tests/engine/system/NiStreamTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A bare NiObjectNET that can be copied, so the last test has an owner to hang extra data on.
class ExtraTestOwner : public NiObjectNET
{
    NI_DECLARE_CLASS(ExtraTestOwner);

public:
    NiObject* CreateCopy(NiCopyContext& kContext) override
    {
        ExtraTestOwner* pkCopy = new ExtraTestOwner;
        // CopyMembers fills the new object and must get the same kContext; the last test depends
        // on this call for the copied extra data and for the links between the copies.
        CopyMembers(pkCopy, kContext);
        return pkCopy;
    }
};
NI_DEFINE_CLASS(ExtraTestOwner, NiObjectNET)

TEST(NiExtraDataTest, ValuesAndDefaults)
{
    NiFloatExtraData kFloat;
    EXPECT_EQ(kFloat.GetValue(), 0.0f);
    kFloat.SetValue(4.5f);
    EXPECT_EQ(kFloat.GetValue(), 4.5f);
    EXPECT_FALSE(kFloat.GetName().Exists());

    NiColorExtraData kColor(NiColorA(0.1f, 0.2f, 0.3f, 0.4f));
    kColor.SetValue(1, 1, 1, 0.5f);
    EXPECT_EQ(kColor.GetValue(), NiColorA(1, 1, 1, 0.5f));

    NiStringExtraData kString;
    // A string value that was never set reads as a null pointer, not as an empty string, so
    // callers must check before using it.
    EXPECT_EQ(kString.GetValue(), nullptr);
    kString.SetValue(NiSharedString("UserPropBuffer text"));
    EXPECT_STREQ(kString.GetValue(), "UserPropBuffer text");

    EXPECT_FALSE(NiBooleanExtraData().GetValue());
    EXPECT_EQ(NiIntegerExtraData(-7).GetValue(), -7);
    EXPECT_STREQ(NiFloatExtraData::ms_kClassInfo.GetName(), "NiFloatExtraData");
    EXPECT_EQ(NiFloatExtraData::ms_kClassInfo.GetBase(), &NiExtraData::ms_kClassInfo);
}

TEST(NiExtraDataTest, FloatsAreBoundedByTheirCount)
{
    const float afValues[] = {1.0f, 2.0f, 3.0f};
    NiFloatsExtraData kFloats(3, afValues);
    struct Case
    {
        const char* pcWhat;
        unsigned int uiIndex;
        bool bSet;
    } akCases[] = {
        // Inside the array a value can be set and read back.
        {"first", 0, true},
        {"last", 2, true},
        // At or past the count: no change, and reads give 0.
        {"count", 3, false},
        {"far", 0xFFFFFFFFu, false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        // The cases share one array and run in order: indexes 0 and 2 become 9, while index 1 is
        // left out so that the check after the loop can show it kept its 2.
        EXPECT_EQ(kFloats.SetValue(kCase.uiIndex, 9.0f), kCase.bSet);
        EXPECT_EQ(kFloats.GetValue(kCase.uiIndex), kCase.bSet ? 9.0f : 0.0f);
    }
    EXPECT_EQ(kFloats.GetCount(), 3u);
    EXPECT_EQ(kFloats.GetValue(1), 2.0f);
    // 3 floats of 4 bytes each.
    EXPECT_EQ(kFloats.GetArrayByteSize(), 12u);

    // Replacing keeps a copy; no storage leaves the old values.
    float afMore[] = {5.0f, 6.0f};
    ASSERT_TRUE(kFloats.SetArray(2, afMore));
    // The caller's array is changed after the call; still reading 5 below proves that SetArray
    // took a copy.
    afMore[0] = 0.0f;
    EXPECT_EQ(kFloats.GetValue(0), 5.0f);
    // With 0 the very next allocation fails. For the old two values to survive, SetArray has to
    // get the new storage before it gives up the old.
    NiMemorySetFailAfter(0);
    EXPECT_FALSE(kFloats.SetArray(3, afValues));
    NiMemorySetFailAfter(-1);
    EXPECT_EQ(kFloats.GetCount(), 2u);
    // A count of zero is a valid request: it succeeds with a null source and leaves a null array.
    ASSERT_TRUE(kFloats.SetArray(0, nullptr));
    EXPECT_EQ(kFloats.GetArray(), nullptr);
}

// One extra data of every class, each named.
std::vector<NiExtraDataPtr> ExtraTestEveryClass()
{
    const float afValues[] = {0.5f, -1.25f, 3e10f};
    std::vector<NiExtraDataPtr> kAll = {
        new NiExtraData(NiSharedString("plain")),
        new NiBooleanExtraData(true),
        new NiIntegerExtraData(-123456),
        new NiFloatExtraData(2.75f),
        new NiFloatsExtraData(3, afValues),
        new NiColorExtraData(NiColorA(0.25f, 0.5f, 0.75f, 1.0f)),
        new NiStringExtraData(NiSharedString("a string value")),
        new NiSCMExtraData(NiSharedString("__WBT_SCMData"), 0, 0),
    };
    // The index here matches the index in kAll. The first and last objects get their names from
    // their constructors, so the loop covers 1 to 6 only; a class added to the list needs its name
    // here and a wider loop.
    const char* apcNames[] = {nullptr, "flag", "count", "WBT_UpdateTime", "weights", "ModelColor", "UserPropBuffer"};
    for (size_t i = 1; i < 7; ++i)
        kAll[i]->SetName(NiSharedString(apcNames[i]));
    return kAll;
}

TEST(NiExtraDataTest, EveryClassRoundTripsThroughTheStream)
{
    NiTestEngine kEngine;
    struct Case
    {
        const char* pcWhat;
        unsigned int uiVersion;
    } akCases[] = {
        // Strings as indexes into the string table.
        {"current", NiObjectStream::CURRENT_VERSION},
        // Strings inline, before the string table existed.
        {"inline strings", 0x14000004},
        // Inline strings and the group index of the object record.
        {"group index", 0x0A010071},
    };
    // Every version writes and reads the full list, so a field whose layout depends on the version
    // is tried in each form.
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        std::vector<NiExtraDataPtr> kAll = ExtraTestEveryClass();
        NiObjectStream kOut;
        for (NiExtraData* pkExtra : kAll)
            ASSERT_TRUE(kOut.InsertObject(pkExtra));
        kOut.SetSaveVersion(kCase.uiVersion);
        char* pcBuffer = nullptr;
        unsigned int uiSize = 0;
        ASSERT_TRUE(kOut.SaveToMemory(pcBuffer, uiSize));

        NiObjectStream kIn;
        bool bLoaded = kIn.LoadFromMemory(pcBuffer, uiSize);
        // The caller owns the saved buffer. It is freed before the load result is asserted, so a
        // failed load does not leak it, and before the objects are compared, so they cannot lean
        // on its bytes.
        NiFreeBytes(pcBuffer);
        ASSERT_TRUE(bLoaded);
        EXPECT_EQ(kIn.GetFileVersion(), kCase.uiVersion);
        // Loaded objects are expected in the order they were inserted, which is what lets the loop
        // compare them by index.
        ASSERT_EQ(kIn.GetObjectCount(), kAll.size());
        for (unsigned int i = 0; i < kAll.size(); ++i) {
            SCOPED_TRACE(kAll[i]->GetClassInfo()->GetName());
            // The exact class is required: an object loaded as a base or derived class would fail
            // here.
            EXPECT_TRUE(NiIsExactKindOf(kAll[i]->GetClassInfo(), kIn.GetObjectAt(i)));
            EXPECT_TRUE(kIn.GetObjectAt(i)->IsEqual(kAll[i]));
        }
    }
}

TEST(NiExtraDataTest, EqualityAndCopyCoverNameAndValue)
{
    std::vector<NiExtraDataPtr> kAll = ExtraTestEveryClass();
    // A second list with the same contents but separate objects, so equality has to come from
    // names and values and not from identity.
    std::vector<NiExtraDataPtr> kOthers = ExtraTestEveryClass();
    for (size_t i = 0; i < kAll.size(); ++i) {
        SCOPED_TRACE(kAll[i]->GetClassInfo()->GetName());
        EXPECT_TRUE(kAll[i]->IsEqual(kOthers[i]));
        // Another name makes them differ.
        kOthers[i]->SetName(NiSharedString("renamed"));
        EXPECT_FALSE(kAll[i]->IsEqual(kOthers[i]));
        // A copy is a new object equal to its source.
        NiObjectPtr spCopy = kAll[i]->Copy();
        // Comparing the pointers rules out a Copy that hands back its source, which would pass the
        // equality check below.
        EXPECT_NE(spCopy, kAll[i]);
        EXPECT_TRUE(spCopy->IsEqual(kAll[i]));
    }

    // Each value takes part.
    const float fOne = 1.0f;
    struct Case
    {
        const char* pcWhat;
        NiExtraDataPtr spA;
        NiExtraDataPtr spB;
    } akCases[] = {
        // Values differ.
        {"boolean", new NiBooleanExtraData(true), new NiBooleanExtraData(false)},
        {"integer", new NiIntegerExtraData(1), new NiIntegerExtraData(2)},
        {"float", new NiFloatExtraData(1), new NiFloatExtraData(1.5f)},
        {"color", new NiColorExtraData(NiColorA(0, 0, 0, 1)), new NiColorExtraData(NiColorA(0, 0, 0, 0))},
        {"string", new NiStringExtraData(NiSharedString("a")), new NiStringExtraData(NiSharedString("b"))},
        {"floats", new NiFloatsExtraData(0, nullptr), new NiFloatsExtraData(1, &fOne)},
        // Another class with the same name.
        {"class", new NiFloatExtraData(0), new NiIntegerExtraData(0)},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        // Neither object of a pair has a name, so the difference must come from the value or the
        // class. The floats pair differs in its count, 0 against 1.
        EXPECT_FALSE(kCase.spA->IsEqual(kCase.spB));
    }
}

TEST(NiExtraDataTest, FieldStringsNameTheValue)
{
    NiFloatExtraData kFloat(0.5f);
    kFloat.IncRefCount();
    kFloat.SetName(NiSharedString("WBT_UpdateTime"));
    NiStringArray kLines;
    kFloat.AppendFieldStrings(kLines);
    ASSERT_EQ(kLines.GetSize(), 7u);
    EXPECT_STREQ(kLines.GetAt(0), "--- NiFloatExtraData ---");
    EXPECT_STREQ(kLines.GetAt(3), "--- NiExtraData ---");
    EXPECT_STREQ(kLines.GetAt(4), "m_kName = WBT_UpdateTime");
    EXPECT_STREQ(kLines.GetAt(5), "--- NiFloatExtraData ---");
    EXPECT_STREQ(kLines.GetAt(6), "m_fValue = 0.5");
}

TEST(NiExtraDataTest, AttributeConstantRecordKeepsTwoSequencesWithCursors)
{
    NiExtraDataPtr spTint = new NiColorExtraData;
    NiExtraDataPtr spTime = new NiFloatExtraData;
    // Room for two vertex entries and one pixel entry. The capacity is fixed: the third vertex
    // entry and the second pixel entry below are refused.
    NiSCMExtraData kRecord(NiSharedString("__WBT_SCMData"), 2, 1);
    typedef NiSCMExtraData SCM;
    EXPECT_EQ(kRecord.GetCapacity(SCM::VERTEX_PROGRAM), 2u);
    EXPECT_EQ(kRecord.GetCapacity(SCM::PIXEL_PROGRAM), 1u);

    ASSERT_TRUE(kRecord.AddEntry(SCM::VERTEX_PROGRAM, 0x00010004, spTint));
    // An entry may carry no extra data; it still takes up a place.
    ASSERT_TRUE(kRecord.AddEntry(SCM::VERTEX_PROGRAM, 0x00FF0008, nullptr));
    EXPECT_FALSE(kRecord.AddEntry(SCM::VERTEX_PROGRAM, 9, spTime));
    ASSERT_TRUE(kRecord.AddEntry(SCM::PIXEL_PROGRAM, 3, spTime));
    EXPECT_FALSE(kRecord.AddEntry(SCM::PIXEL_PROGRAM, 4, spTime));
    // One reference is spTint's and the other is the record's, so an entry keeps its extra data
    // alive.
    EXPECT_EQ(spTint->GetRefCount(), 2u);

    unsigned int uiRegister = 0;
    NiExtraData* pkExtra = nullptr;
    // The call succeeds although the entry has no extra data, so a true result does not promise a
    // usable pointer.
    ASSERT_TRUE(kRecord.GetEntry(SCM::VERTEX_PROGRAM, 1, uiRegister, pkExtra));
    EXPECT_EQ(uiRegister, 0x00FF0008u);
    EXPECT_EQ(pkExtra, nullptr);
    EXPECT_FALSE(kRecord.GetEntry(SCM::PIXEL_PROGRAM, 1, uiRegister, pkExtra));

    // One call of MatchAtCursor and the state expected after it. The steps share kRecord and its
    // cursors, so their order matters: the vertex cursor goes 0, 1, 2 and stays at 2, and the
    // pixel cursor goes from 0 to 1.
    struct Step
    {
        const char* pcWhat;
        SCM::ProgramType eType;
        unsigned int uiRegister;
        bool bMatch;
        NiExtraData* pkExtra;
        unsigned int uiCursorAfter;
    } akSteps[] = {
        // A word that is not the one at the cursor does not move it.
        {"miss", SCM::VERTEX_PROGRAM, 0x00010005, false, nullptr, 0},
        // A match moves the cursor and gives the record's extra data.
        {"first", SCM::VERTEX_PROGRAM, 0x00010004, true, spTint, 1},
        // A record without extra data still matches.
        {"second", SCM::VERTEX_PROGRAM, 0x00FF0008, true, nullptr, 2},
        // Past the last record nothing matches.
        {"past end", SCM::VERTEX_PROGRAM, 0x00FF0008, false, nullptr, 2},
        // The pixel sequence has a cursor of its own.
        {"pixel", SCM::PIXEL_PROGRAM, 3, true, spTime, 1},
    };
    for (const Step& kStep : akSteps) {
        SCOPED_TRACE(kStep.pcWhat);
        // A marker that is never dereferenced. As it is not null, the "second" step can tell a
        // null written by the match from an output left untouched.
        NiExtraData* pkFound = reinterpret_cast<NiExtraData*>(1);
        EXPECT_EQ(kRecord.MatchAtCursor(kStep.eType, kStep.uiRegister, pkFound), kStep.bMatch);
        // After a miss the output pointer is not checked, so callers should look at the result
        // first.
        if (kStep.bMatch) {
            EXPECT_EQ(pkFound, kStep.pkExtra);
        }
        EXPECT_EQ(kRecord.GetCursor(kStep.eType), kStep.uiCursorAfter);
    }
    kRecord.ResetCursors();
    EXPECT_EQ(kRecord.GetCursor(SCM::VERTEX_PROGRAM), 0u);
    EXPECT_EQ(kRecord.GetCursor(SCM::PIXEL_PROGRAM), 0u);
}

TEST(NiExtraDataTest, CopiedRecordPointsAtTheOwnersCopies)
{
    NiTestEngine kEngine;
    NiObjectNETPtr spOwner = new ExtraTestOwner;
    NiExtraData* pkTint = new NiColorExtraData(NiColorA(1, 1, 1, 1));
    ASSERT_TRUE(spOwner->AddExtraData(NiSharedString("ModelColor"), pkTint));
    NiSCMExtraData* pkRecord = new NiSCMExtraData(NiSharedString("__WBT_SCMData"), 1, 0);
    // The entry points at extra data held by the same owner, the situation in which a copy has to
    // redirect its pointer.
    pkRecord->AddEntry(NiSCMExtraData::VERTEX_PROGRAM, 7, pkTint);
    ASSERT_TRUE(spOwner->AddExtraData(pkRecord));

    NiObjectPtr spCopy = spOwner->Copy();
    NiObjectNET* pkOwnerCopy = static_cast<NiObjectNET*>(spCopy.Get());
    NiSCMExtraData* pkRecordCopy =
        NiDynamicCast<NiSCMExtraData>(pkOwnerCopy->GetExtraData(NiSharedString("__WBT_SCMData")));
    ASSERT_NE(pkRecordCopy, nullptr);
    unsigned int uiRegister = 0;
    NiExtraData* pkEntry = nullptr;
    ASSERT_TRUE(pkRecordCopy->GetEntry(NiSCMExtraData::VERTEX_PROGRAM, 0, uiRegister, pkEntry));
    EXPECT_EQ(uiRegister, 7u);
    // The copied entry must lead to the copied owner's colour. If it still led to pkTint, changing
    // the copy's colour would not reach its own record, and the copy would follow the source
    // instead.
    EXPECT_EQ(pkEntry, pkOwnerCopy->GetExtraData(NiSharedString("ModelColor")));
    EXPECT_NE(pkEntry, pkTint);
    EXPECT_TRUE(pkOwnerCopy->IsEqual(spOwner));

    // The record is built at run time: it is saved and loaded without its entries.
    NiObjectPtr spThroughStream = static_cast<NiObject*>(pkRecord)->CopyThroughStream();
    NiSCMExtraData* pkLoaded = NiDynamicCast<NiSCMExtraData>(spThroughStream.Get());
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_EQ(pkLoaded->GetName(), pkRecord->GetName());
    // With no entries there is nothing for MatchAtCursor to match, so a loaded record has to be
    // filled again before use.
    EXPECT_EQ(pkLoaded->GetEntryCount(NiSCMExtraData::VERTEX_PROGRAM), 0u);
}

} // namespace
