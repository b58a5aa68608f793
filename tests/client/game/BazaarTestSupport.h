#pragma once
// The tables behind a bazaar in zone 1 ("bazaar"): the zone record with its spot file and zone
// model, bazaar spots, clerk records, human-NPC records and the clerk's devil model record.

#include "client/data/RvTableFileWriter.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/RvFieldZoneRecord.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiObjectStream.h"
#include "tests/client/data/EncryptedDataFolder.h"
#include "tests/client/data/TableCatalogueSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace talveri::test {

inline catalogue_test::RawRecord BazaarSpot(int32_t iId, uint8_t ucKind, float fX, float fY, float fAngle,
                                            float fZ = 0.0f)
{
    catalogue_test::RawRecord kRecord(48);
    kRecord.Put<int32_t>(RvSpotField::ID, iId).Put<uint8_t>(RvSpotField::KIND, ucKind);
    kRecord.Put<float>(RvSpotField::X, fX).Put<float>(RvSpotField::X + 4, fY).Put<float>(RvSpotField::X + 8, fZ);
    kRecord.Put<float>(RvSpotField::ANGLE, fAngle);
    return kRecord;
}

// A clerk record: its id, its human NPC and its own motion.
inline catalogue_test::RawRecord ClerkRecord(int32_t iId, int32_t iHumanNpcId, int32_t iMotion)
{
    return catalogue_test::RawRecord(24).Put<int32_t>(0, iId).Put<int32_t>(4, iHumanNpcId).Put<int32_t>(8, iMotion);
}

// A human-NPC record: its id, model kind (2: a devil model) and model record id.
inline catalogue_test::RawRecord HumanNpcRecord(int32_t iId, uint8_t ucModelKind, int32_t iModelId)
{
    return catalogue_test::RawRecord(1060).Put<int32_t>(0, iId).Put<uint8_t>(4, ucModelKind).Put<int32_t>(8, iModelId);
}

// The tables of zone 1 with its spots and zone model, of the clerks and human NPCs, and one
// devil model record (id, model name and scale), into a data folder that writes encrypted and plain
// files (WriteEncrypted, WritePlain) and names its folder (Folder()).
template <class DataFolder>
void WriteBazaarTables(const DataFolder& kData,
                              const std::vector<catalogue_test::RawRecord>& kSpots, NiNode* pkZoneRoot,
                              const std::vector<catalogue_test::RawRecord>& kClerks,
                              const std::vector<catalogue_test::RawRecord>& kHumanNpcs, int32_t iModelId,
                              const char* pcModelName, float fModelScale)
{
    using catalogue_test::PlainFile;
    using catalogue_test::PlainSchema;
    const std::string kShield = "BinaryData/Shield/";
    const std::string kClient = "BinaryData/Client/";
    catalogue_test::RawRecord kZone(1384);
    kZone.Put<int32_t>(0, 1).PutText(RvZoneField::NAME, "bazaar");
    kZone.PutText(RvZoneField::MODEL_FILE, "zone.nif").PutText(RvZoneField::SPOT_FILE, "Spot1.bin");
    kData.WriteEncrypted(kShield + "ZoneData.bin", PlainFile({kZone}));
    kData.WriteEncrypted(kShield + "ZoneDataFormat.txt", PlainSchema(1384));
    kData.WritePlain(kClient + "SpotDataFormat.txt", PlainSchema(48));
    kData.WritePlain(kClient + "Spot1.bin", PlainFile(kSpots));
    kData.WriteEncrypted(kShield + "BazaarClerkNPCData.bin", PlainFile(kClerks));
    kData.WriteEncrypted(kShield + "BazaarClerkNPCDataFormat.txt", PlainSchema(24));
    kData.WriteEncrypted(kShield + "hNPCData.bin", PlainFile(kHumanNpcs));
    kData.WriteEncrypted(kShield + "HNPCDataFormat.txt", PlainSchema(1060));
    RvTableFileWriter kWriter(1);
    kWriter.BeginRecord();
    catalogue_test::RawRecord kHead(156);
    kHead.Put<int32_t>(0, iModelId).Put<float>(RvMotionInfo::MODEL_SCALE_OFFSET, fModelScale);
    kHead.PutText(RvMotionInfo::MODEL_NAME_OFFSET, pcModelName);
    kWriter.AddBytes(kHead.Bytes().data(), 156);
    kWriter.AddCount(0);
    kData.WriteEncrypted(kShield + "CModelData1.bin", kWriter.Bytes());
    kData.WriteEncrypted(kShield + "CModelDataFormat.txt",
                         "ary\tu8\t156\thead\nmap_begin\tRvCModelMotionMap\nmma\tu8\t32\tm\nmap_end\n");
    NiObjectStream kOut;
    kOut.InsertObject(pkZoneRoot);
    kData.WritePlain("Map/Zone/Model/zone.nif", "");
    ASSERT_TRUE(kOut.Save((kData.Folder() / "Map/Zone/Model/zone.nif").c_str()));
}

// A devil clerk's model "Devil/Bone/<name>.nif" in the folder: a root and its head node "h_e_if" 40 units above it.
inline void SaveClerkModel(const ScratchFolder& kFolder, const std::string& kName)
{
    NiNodePtr spRoot = new NiNode;
    spRoot->SetName(kName.c_str());
    NiNodePtr spHead = new NiNode;
    spHead->SetName("h_e_if");
    spHead->SetTranslate(0.0f, 0.0f, 40.0f);
    spRoot->AttachChild(spHead);
    NiObjectStream kOut;
    kOut.InsertObject(spRoot);
    const std::string kPath = "Devil/Bone/" + kName + ".nif";
    kFolder.Write(kPath, "");
    ASSERT_TRUE(kOut.Save((kFolder / kPath).c_str()));
}

} // namespace talveri::test
