/*
 * Checks that a half-space starts as zeros, that equality has no tolerance, and that two
 * half-spaces survive a save and a load. A small stream object wraps them, and the fixture
 * registers its factory under the class name before a test and removes it afterwards, because the
 * loader table outlives the test. The round trip saves the holder to bytes, searches those bytes
 * for the expected layout, then loads them into a new stream and compares.
 */
#include "engine/scene/NiHalfSpace.h"

#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiRefHandle.h"
#include "tests/engine/system/NiStreamTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// A record carrying two half-spaces, as a bounding volume's would.
class HalfSpaceHolder : public NiObject
{
    NI_DECLARE_CLASS(HalfSpaceHolder);

public:
    static NiObject* CreateObject() { return new HalfSpaceHolder; }

    NiObject* CreateCopy(NiCopyContext&) override { return nullptr; }
    void LoadBinary(NiObjectStream& kStream) override
    {
        NiObject::LoadBinary(kStream);
        for (NiHalfSpace& kSpace : m_akSpaces) {
            // A failed read sets the flag and the loop goes on, so a later success cannot hide an
            // earlier failure.
            if (!kSpace.LoadBinary(kStream))
                m_bShort = true;
        }
    }
    void SaveBinary(NiObjectStream& kStream) override
    {
        // The base part goes first and the array follows in index order; LoadBinary must read in
        // this same order.
        NiObject::SaveBinary(kStream);
        for (const NiHalfSpace& kSpace : m_akSpaces)
            kSpace.SaveBinary(kStream);
    }

    NiHalfSpace m_akSpaces[2];
    bool m_bShort = false;
};

NI_DEFINE_CLASS(HalfSpaceHolder, NiObject)

class NiHalfSpaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(NiObjectStream::RegisterLoader("HalfSpaceHolder", &HalfSpaceHolder::CreateObject));
    }
    void TearDown() override { NiObjectStream::UnregisterLoader("HalfSpaceHolder"); }
};

TEST_F(NiHalfSpaceTest, StartsZeroAndComparesExactly)
{
    NiHalfSpace kZero;
    EXPECT_EQ(kZero.GetNormal(), NiPoint3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(kZero.GetConstant(), 0.0f);
    NiHalfSpace kUp(NiPoint3(0.0f, 0.0f, 1.0f), 2.5f);
    EXPECT_EQ(kUp, NiHalfSpace(NiPoint3(0.0f, 0.0f, 1.0f), 2.5f));
    // Any difference, in the normal or the constant, however small, makes them unequal.
    EXPECT_NE(kUp, NiHalfSpace(NiPoint3(0.0f, 0.0f, 1.0f), std::nextafter(2.5f, 3.0f)));
    EXPECT_NE(kUp, NiHalfSpace(NiPoint3(0.0f, 1e-7f, 1.0f), 2.5f));
}

TEST_F(NiHalfSpaceTest, RoundTripsAsNormalThenConstant)
{
    NiRefHandle<HalfSpaceHolder> spHolder = new HalfSpaceHolder;
    spHolder->m_akSpaces[0] = NiHalfSpace(NiPoint3(1.0f, 0.0f, 0.0f), -4.0f);
    spHolder->m_akSpaces[1] = NiHalfSpace(NiPoint3(0.0f, -1.0f, 0.0f), 0.125f);
    std::string kBytes = NiTestSaveToBytes(spHolder);

    // The second record's four floats lie at the end of the object's record in that order.
    const float afSecond[4] = {0.0f, -1.0f, 0.0f, 0.125f};
    // The search accepts a match at any offset, so it pins the order and width of the four floats,
    // not their position.
    EXPECT_NE(kBytes.find(std::string(reinterpret_cast<const char*>(afSecond), sizeof(afSecond))), std::string::npos);

    NiObjectStream kIn;
    ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
    HalfSpaceHolder* pkLoaded = static_cast<HalfSpaceHolder*>(kIn.GetObjectAt(0));
    EXPECT_FALSE(pkLoaded->m_bShort);
    EXPECT_EQ(pkLoaded->m_akSpaces[0], spHolder->m_akSpaces[0]);
    EXPECT_EQ(pkLoaded->m_akSpaces[1], spHolder->m_akSpaces[1]);
}

} // namespace
