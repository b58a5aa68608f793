#include "engine/system/NiFieldString.h"

#include "engine/system/NiColor.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiPoint3.h"
#include "engine/system/NiQuaternion.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace nifieldstring_test {

// Takes a helper's buffer, answers its text and frees it.
std::string Take(char* pcLine)
{
    if (!pcLine)
        return "<null>";
    std::string kText = pcLine;
    NiFreeBytes(pcLine);
    return kText;
}

TEST(NiFieldStringTest, EachHelperWritesItsLine)
{
    int iTarget = 0;
    char acPointer[32];
    std::snprintf(acPointer, sizeof(acPointer), "m_pkTarget = %p", static_cast<void*>(&iTarget));

    NiQuaternion kRotation;
    kRotation.w = 1.0f;
    kRotation.x = 0.0f;
    kRotation.y = -0.5f;
    kRotation.z = 0.25f;

    struct Case
    {
        std::function<char*()> kMake;
        std::string kExpected;
        const char* pcWhat;
    };
    const Case akCases[] = {
        {[] { return NiMakeClassHeaderString("NiNode"); }, "--- NiNode ---", "class header"},
        {[] { return NiMakeFieldStringFloat("m_fTime", 0.125f); }, "m_fTime = 0.125", "float with %g"},
        {[] { return NiMakeFieldStringFloat("m_fBig", 1.0e7f); }, "m_fBig = 1e+07", "%g switches to exponent form"},
        {[&] { return NiMakeFieldStringPointer("m_pkTarget", &iTarget); }, acPointer, "pointer with %p"},
        {[] { return NiMakeFieldStringUInt("m_uiRefCount", 4000000000u); }, "m_uiRefCount = 4000000000", "unsigned"},
        {[] { return NiMakeFieldStringInt("m_iIndex", -3); }, "m_iIndex = -3", "signed"},
        {[] { return NiMakeFieldStringU8("m_ucFlags", 200); }, "m_ucFlags = 200", "byte as unsigned"},
        {[] { return NiMakeFieldStringU16("m_usCount", 65535); }, "m_usCount = 65535", "16-bit with %hu"},
        {[] { return NiMakeFieldStringBool("m_bOn", true); }, "m_bOn = true", "true"},
        {[] { return NiMakeFieldStringBool("m_bOn", false); }, "m_bOn = false", "false"},
        {[] { return NiMakeFieldStringText("m_pcName", "Bip01"); }, "m_pcName = Bip01", "text"},
        {[] { return NiMakeFieldStringText("m_pcName", nullptr); }, "m_pcName = NULL", "no text"},
        {[] { return NiMakeFieldStringPoint3("m_kPos", NiPoint3(1.0f, 2.5f, -3.0f)); }, "m_kPos = (1,2.5,-3)", "point"},
        {[&] { return NiMakeFieldStringQuaternion("m_kRot", kRotation); }, "m_kRot: (w=1,x=0,y=-0.5,z=0.25)",
         "quaternion, w first"},
        {[] { return NiMakeFieldStringColor("m_kColor", NiColorA(1.0f, 0.5f, 0.0f, 0.75f)); },
         "m_kColor = (r=1,g=0.5,b=0,a=0.75)", "colour with alpha"},
    };
    int64_t iBefore = NiMemoryLiveBlocks();
    for (const Case& kCase : akCases)
        EXPECT_EQ(Take(kCase.kMake()), kCase.kExpected) << kCase.pcWhat;
    EXPECT_EQ(NiMemoryLiveBlocks(), iBefore);

    // Without storage a helper answers null.
    NiMemorySetFailAfter(0);
    EXPECT_EQ(NiMakeFieldStringInt("m_iIndex", 1), nullptr);
    NiMemorySetFailAfter(-1);
}

TEST(NiFieldStringTest, TheStringArrayOwnsItsLines)
{
    int64_t iBefore = NiMemoryLiveBlocks();
    {
        NiStringArray kStrings(0, 2);
        EXPECT_TRUE(kStrings.Append(NiMakeClassHeaderString("NiObject")));
        EXPECT_TRUE(kStrings.Append(NiMakeFieldStringUInt("m_uiRefCount", 1)));
        EXPECT_EQ(kStrings.GetCapacity(), 2u);
        EXPECT_TRUE(kStrings.Append(NiMakeFieldStringBool("m_bOn", true)));
        EXPECT_EQ(kStrings.GetCapacity(), 4u); // full: grown by the grow-by step
        EXPECT_EQ(kStrings.GetSize(), 3u);
        EXPECT_STREQ(kStrings.GetAt(1), "m_uiRefCount = 1");

        // A null line (a helper that had no storage) is not appended.
        EXPECT_FALSE(kStrings.Append(nullptr));
        EXPECT_EQ(kStrings.GetSize(), 3u);

        // A line that cannot be appended is freed, not leaked.
        kStrings.Append(NiMakeFieldStringInt("m_iFourth", 4));
        char* pcLine = NiMakeFieldStringInt("m_iFifth", 5);
        NiMemorySetFailAfter(0);
        EXPECT_FALSE(kStrings.Append(pcLine));
        NiMemorySetFailAfter(-1);
        EXPECT_EQ(kStrings.GetSize(), 4u);

        kStrings.FreeAll();
        EXPECT_EQ(kStrings.GetSize(), 0u);
        kStrings.Append(NiMakeClassHeaderString("NiNode"));
    }
    // The array freed its lines and its storage with itself.
    EXPECT_EQ(NiMemoryLiveBlocks(), iBefore);
}

} // namespace nifieldstring_test
