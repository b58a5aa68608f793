// Avatar part plans over equipment tables written by the test and part files saved with the
// object stream, read back from the avatar's part slots once loaded; the palette and the two
// slot maps.

#include "client/game/RvCoomon.h"

#include "client/app/RvTaskManager.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/graphics/KvAvatar.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/system/NiObjectStream.h"
#include "tests/client/data/EncryptedDataFolder.h"
#include "tests/client/data/TableCatalogueSupport.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/engine/animation/NiAnimationTestCharacter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using catalogue_test::PlainFile;
using catalogue_test::PlainSchema;
using catalogue_test::RawRecord;

namespace {

struct EquipEntry
{
    int iPart;
    uint8_t ucMode;
    const char* pcText;
};

// An item (id = model id) whose equipment model has the entries.
RawRecord EquipModel(int32_t iId, std::initializer_list<EquipEntry> kEntries)
{
    RawRecord kRecord(sizeof(RvCEquipModelDataRecord));
    kRecord.Put<int32_t>(0, iId);
    for (const EquipEntry& kEntry : kEntries) {
        const size_t stEntry = RvCEquipModelField::ENTRIES + kEntry.iPart * RvCEquipModelField::ENTRY_SIZE;
        kRecord.Put<uint8_t>(stEntry, kEntry.ucMode).PutText(stEntry + 1, kEntry.pcText);
    }
    return kRecord;
}

RawRecord ClientItem(int32_t iId)
{
    return RawRecord(sizeof(RvCItemDataRecord)).Put<int32_t>(0, iId).Put<uint16_t>(RvCItemField::EQUIP_MODEL, iId);
}

RawRecord IconText(uint16_t usId, const char* pcText)
{
    return RawRecord(104).Put<uint16_t>(0, usId).PutText(4, pcText);
}

class RvCoomonAvatarTest : public talveri::test::GraphicsTest
{
protected:
    void SetUp() override
    {
        talveri::test::GraphicsTest::SetUp();
        const std::string kShield = "BinaryData/Shield/";
        const std::string kClient = "BinaryData/Client/";
        m_kData.WriteEncrypted(kShield + "CItemData.bin", PlainFile({ClientItem(1), ClientItem(2), ClientItem(3),
                                                                     ClientItem(4), ClientItem(5), ClientItem(6),
                                                                     ClientItem(7), ClientItem(9)}));
        m_kData.WriteEncrypted(kShield + "CItemDataFormat.txt", PlainSchema(sizeof(RvCItemDataRecord)));
        m_kData.WriteEncrypted(
            kShield + "CEquipModelData.bin",
            PlainFile({
                EquipModel(1, {{7, 1, "M_02_Legs_002_A.nif"}}),               // slot 3: new legs
                EquipModel(2, {{4, 2, ""}}),                                  // slot 0: hides the body
                EquipModel(3, {{9, 3, "X"}, {8, 3, "B"}, {7, 3, "C"}}),       // slot 5: suffixes
                EquipModel(4, {{9, 1, "M_01_HairAcce_A_003.nif"}, {24, 1, "M_01_R_A_001.nif"}}), // slot 7
                EquipModel(5, {{10, 3, "Z"}}),                                // slot 4: a suffix no file takes
                EquipModel(6, {{7, 2, ""}, {5, 3, "Q"}}),                     // hides the legs
                EquipModel(7, {{15, 1, "W_01_HandL_A_002.nif"}}),             // skipped after legs hidden
            }));
        m_kData.WriteEncrypted(kShield + "CEquipModelDataFormat.txt", PlainSchema(sizeof(RvCEquipModelDataRecord)));
        m_kData.WritePlain(kClient + "CIconDataFormat.txt", "ind\tu16\tid\nary\tu8\t2\tpad\nary\ts8\t100\ttext\n");
        m_kData.WritePlain(kClient + "CEquipHairData.bin", PlainFile({IconText(3, "M_01_Hair_A_003.nif")}));
        m_kData.WritePlain(kClient + "CEquipEyeData.bin", PlainFile({IconText(4, "M_01_Eyes_A_004.nif")}));
        m_kData.WritePlain(kClient + "CEquipFaceData.bin", PlainFile({IconText(5, "M_01_Face_A_005.nif")}));

        ASSERT_TRUE(SaveObject("Avatar/Bone/body.nif", talveri::test::MakeCharacter()));
        for (const char* pcPart :
             {"Hair/M_01_Hair_A_003", "Eyes/M_01_Eyes_A_004", "Face/M_01_Face_A_005", "Body/M_01_Body_Skin_001",
              "Legs/M_01_Legs_Skin_001", "GloveL/M_01_GloveL_Skin_001", "GloveR/M_01_GloveR_Skin_001",
              "Feet/M_01_Feet_Skin_001", "HandL/M_01_HandL_H_010", "Body/W_01_Body_Skin_001",
              "Legs/W_01_Legs_Skin_001", "GloveL/W_01_GloveL_Skin_001", "GloveR/W_01_GloveR_Skin_001_Q",
              "Feet/W_01_Feet_Skin_001", "HandL/W_01_HandL_H_010", "Legs/M_02_Legs_002_C",
              "Feet/M_01_Feet_Skin_001_B", "HairAcce/M_01_HairAcce_A_003_X", "R/M_01_R_A_001",
              "FaceAcce/M_01_FaceAcce_A_001"}) {
            const std::string kName = std::string(pcPart).substr(std::string(pcPart).find('/') + 1);
            NiNodePtr spRoot = new NiNode;
            NiNode* pkNode = new NiNode;
            pkNode->SetName(kName.c_str());
            spRoot->AttachChild(pkNode);
            ASSERT_TRUE(SaveObject(std::string("Avatar/") + pcPart + ".nif", spRoot));
        }

        m_pkManager = RvTaskManager::GetInstance();
        m_pkManager->SetActive(true);
        ASSERT_NE(m_pkManager->RegisterTask(new RvGameInfoTask, "GameInfo", 1, 0.0f, true, true), 0);
        m_pkManager->Tick(1.0f);
        m_pkManager->Tick(1.1f);
    }
    void TearDown() override
    {
        m_kScene.RemoveAllModels();
        m_pkManager->Shutdown();
        talveri::test::GraphicsTest::TearDown();
    }
    bool SaveObject(const std::string& kName, NiObject* pkObject)
    {
        m_kData.WritePlain(kName, "");
        NiObjectStream kOut;
        kOut.InsertObject(pkObject);
        return kOut.Save((m_kData.Folder() / kName).c_str());
    }
    KvAvatarPtr NewAvatar()
    {
        KvAvatarPtr spAvatar = new KvAvatar;
        EXPECT_TRUE(m_kScene.AddModel(spAvatar, (m_kData.Folder() / "Avatar/Bone/body").c_str(), false, 2));
        return spAvatar;
    }
    // Loads the requested parts: the last one asked for (slot) shows that the others are in.
    void LoadParts(KvAvatar* pkAvatar, const std::vector<int>& kSlots)
    {
        ASSERT_TRUE(StepUntil([&] {
            m_kScene.Update(SceneCamera(), m_fClock);
            for (int iSlot : kSlots)
                if (pkAvatar->IsPartEmpty(iSlot))
                    return false;
            return true;
        }));
    }
    // The part file of a slot below the avatar folder ("Hair/M_01_Hair_A_003.nif"), "" when empty.
    std::string FileOf(const KvAvatar* pkAvatar, int iSlot) const
    {
        const char* pcFile = pkAvatar->GetPartFile(iSlot);
        if (!pcFile)
            return "";
        const std::string kFile = pcFile;
        const size_t stAvatar = kFile.rfind("Avatar/");
        return stAvatar == std::string::npos ? kFile : kFile.substr(stAvatar + 7);
    }
    static bool Shown(const KvAvatar* pkAvatar, int iSlot)
    {
        return (pkAvatar->GetSlotFlags(iSlot) & KvAvatar::SLOT_VISIBLE) != 0;
    }

    datafolder_test::EncryptedDataFolder m_kData;
    RvTaskManager* m_pkManager = nullptr;
    KvWorldRenderer m_kScene;
};

TEST_F(RvCoomonAvatarTest, RefusedPlansLeaveTheAvatarAlone)
{
    KvAvatarPtr spAvatar = NewAvatar();
    const std::map<int32_t, uint32_t> kNone;
    struct Case
    {
        KvAvatar* pkAvatar;
        uint8_t ucBody, ucHair, ucEyes, ucFace;
    } const akCases[] = {
        {nullptr, 100, 3, 4, 5},       // no avatar
        {spAvatar, 150, 3, 4, 5},      // a body type between the male and female ranges
        {spAvatar, 99, 3, 4, 5},       // below the male range
        {spAvatar, 203, 3, 4, 5},      // above the female range
        {spAvatar, 100, 9, 4, 5},      // no hair name
        {spAvatar, 100, 3, 9, 5},      // no eye name
        {spAvatar, 100, 3, 4, 9},      // no face name
    };
    for (const Case& kCase : akCases)
        EXPECT_FALSE(RvCoomon::SetupAvatarParts(kCase.pkAvatar, kCase.ucBody, kCase.ucHair, kCase.ucEyes, kCase.ucFace,
                                                kNone, true))
            << int(kCase.ucBody) << "/" << int(kCase.ucHair) << int(kCase.ucEyes) << int(kCase.ucFace);
    for (int iSlot = 0; iSlot < KvAvatar::PART_COUNT; ++iSlot)
        EXPECT_EQ(spAvatar->GetSlotFlags(iSlot) & KvAvatar::SLOT_BACKGROUND, 0u) << iSlot;
    EXPECT_FALSE(RvCoomon::SetAvatarEyeAndHairColor(nullptr, 1, 2));
    // Without the game information task nothing is planned either.
    m_pkManager->Shutdown();
    EXPECT_FALSE(RvCoomon::SetupAvatarParts(spAvatar, 100, 3, 4, 5, kNone, true));
}

TEST_F(RvCoomonAvatarTest, DefaultPlanLoadsTheBodyAndClearsEveryOtherSlot)
{
    KvAvatarPtr spAvatar = NewAvatar();
    ASSERT_EQ(spAvatar->SetPartFile((m_kData.Folder() / "Avatar/FaceAcce/M_01_FaceAcce_A_001.nif").c_str(), true), 0);
    LoadParts(spAvatar, {10});
    ASSERT_TRUE(RvCoomon::SetupAvatarParts(spAvatar, 101, 3, 4, 5, {}, true));
    LoadParts(spAvatar, {8, 0, 9, 1, 3, 2, 4, 5, 15});
    m_kScene.Update(SceneCamera(), m_fClock);
    const std::map<int, std::string> kExpected = {
        {8, "Hair/M_01_Hair_A_003.nif"},      {0, "Face/M_01_Face_A_005.nif"},
        {9, "Eyes/M_01_Eyes_A_004.nif"},      {1, "Body/M_01_Body_Skin_001.nif"},
        {3, "GloveR/M_01_GloveR_Skin_001.nif"}, {2, "GloveL/M_01_GloveL_Skin_001.nif"},
        {4, "Legs/M_01_Legs_Skin_001.nif"},   {5, "Feet/M_01_Feet_Skin_001.nif"},
        {15, "HandL/M_01_HandL_H_010.nif"},
    };
    for (int iSlot = 0; iSlot < KvAvatar::PART_COUNT; ++iSlot) {
        auto kFound = kExpected.find(iSlot);
        EXPECT_EQ(FileOf(spAvatar, iSlot), kFound == kExpected.end() ? "" : kFound->second) << iSlot;
        if (kFound != kExpected.end()) {
            EXPECT_TRUE(Shown(spAvatar, iSlot)) << iSlot;
        }
    }
}

TEST_F(RvCoomonAvatarTest, EquipmentReplacesHidesAndMergesSuffixesInSlotOrder)
{
    // Slot 3 first (new legs), then slot 0 (hides the body: slot 3 stays applied), slot 5
    // (suffixes: one pending, one inserted before the dot, one in place of "_A"), slot 7 (the
    // pending suffix taken by a file; the right-hand weapon), slot 4 (a suffix no file takes).
    KvAvatarPtr spAvatar = NewAvatar();
    ASSERT_EQ(spAvatar->SetPartFile((m_kData.Folder() / "Avatar/FaceAcce/M_01_FaceAcce_A_001.nif").c_str(), true), 0);
    LoadParts(spAvatar, {10});
    const std::map<int32_t, uint32_t> kEquipment = {{0, 2}, {3, 1}, {4, 5}, {5, 3}, {7, 4}};
    ASSERT_TRUE(RvCoomon::SetupAvatarParts(spAvatar, 100, 3, 4, 5, kEquipment, false));
    LoadParts(spAvatar, {4, 5, 11, 20});
    m_kScene.Update(SceneCamera(), m_fClock);
    struct Case
    {
        int iSlot;
        const char* pcFile;
        bool bShown;
    } const akCases[] = {
        {4, "Legs/M_02_Legs_002_C.nif", true},          // replaced, then "_C" in place of "_A"
        {1, "", false},                                 // the body is hidden and never loaded
        {5, "Feet/M_01_Feet_Skin_001_B.nif", true},     // "_B" before the first "."
        {11, "HairAcce/M_01_HairAcce_A_003_X.nif", true}, // the pending "_X" merged before the "."
        {20, "R/M_01_R_A_001.nif", false},              // weapon parts follow the flag
        {10, "FaceAcce/M_01_FaceAcce_A_001.nif", true}, // only a suffix: the slot is left as it was
    };
    for (const Case& kCase : akCases) {
        EXPECT_EQ(FileOf(spAvatar, kCase.iSlot), kCase.pcFile) << kCase.iSlot;
        EXPECT_EQ(Shown(spAvatar, kCase.iSlot), kCase.bShown) << kCase.iSlot;
    }
}

TEST_F(RvCoomonAvatarTest, HiddenLegsSkipTheFeetSlotAndKeepTheirDefaultAgainstSuffixes)
{
    // Female body; slot 3 hides the legs (so slot 5's hand is skipped) and suffixes the right glove.
    KvAvatarPtr spAvatar = NewAvatar();
    const std::map<int32_t, uint32_t> kEquipment = {{3, 6}, {5, 7}};
    ASSERT_TRUE(RvCoomon::SetupAvatarParts(spAvatar, 202, 3, 4, 5, kEquipment, true));
    LoadParts(spAvatar, {1, 3, 15});
    m_kScene.Update(SceneCamera(), m_fClock);
    EXPECT_EQ(FileOf(spAvatar, 1), "Body/W_01_Body_Skin_001.nif");
    EXPECT_EQ(FileOf(spAvatar, 3), "GloveR/W_01_GloveR_Skin_001_Q.nif");
    EXPECT_EQ(FileOf(spAvatar, 15), "HandL/W_01_HandL_H_010.nif");
    EXPECT_EQ(FileOf(spAvatar, 4), "");
    EXPECT_FALSE(Shown(spAvatar, 4));
}

TEST(RvCoomonPaletteTest, PaletteAndSlotMaps)
{
    struct Colour
    {
        int iIndex;
        float fR, fG, fB;
    } const akColours[] = {
        {0, 0.0f, 0.0f, 0.0f},                 // outside: opaque black
        {1, 255 / 256.0f, 255 / 256.0f, 255 / 256.0f},
        {56, 106 / 256.0f, 33 / 256.0f, 10 / 256.0f},
        {108, 255 / 256.0f, 0.5f, 0.0f},
        {119, 0.0f, 0.0f, 0.0f},               // black in the table
        {120, 255 / 256.0f, 255 / 256.0f, 0.5f},
        {121, 0.0f, 0.0f, 0.0f},               // outside
        {-1, 0.0f, 0.0f, 0.0f},
    };
    for (const Colour& kCase : akColours) {
        const NiColorA kColour = RvCoomon::GetPaletteColor(kCase.iIndex);
        EXPECT_FLOAT_EQ(kColour.r, kCase.fR) << kCase.iIndex;
        EXPECT_FLOAT_EQ(kColour.g, kCase.fG) << kCase.iIndex;
        EXPECT_FLOAT_EQ(kColour.b, kCase.fB) << kCase.iIndex;
        EXPECT_FLOAT_EQ(kColour.a, 1.0f) << kCase.iIndex;
    }
    const int aaiSlots[][2] = {{23, 2}, {24, 3}, {30, 9}, {31, 10}, {38, 17}, {39, 2},
                               {52, 2}, {53, 3}, {59, 9}, {60, 2},  {0, 2}};
    for (const auto& aiCase : aaiSlots)
        EXPECT_EQ(RvCoomon::GetEquipSlotFromItemType(aiCase[0]), aiCase[1]) << aiCase[0];
    const int aaiParts[][2] = {{2, 53},  {5, 113}, {8, 113}, {7, 153}, {11, 231}, {12, 291},
                               {15, 291}, {13, 271}, {3, 73},  {14, 73}, {0, 73}};
    for (const auto& aiCase : aaiParts)
        EXPECT_EQ(RvCoomon::GetEquipModelPart(aiCase[0]), aiCase[1]) << aiCase[0];
}

} // namespace
