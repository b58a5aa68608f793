/*
 * Runs the map tasks against own-character values that a test writes into m_kState instead of a
 * unit in the field. SetUp publishes that state through MapGame() and swaps the factory entries of
 * the zone list and the zone map for doubles, which look the state up afresh at each read, so a
 * change made in mid-test shows at the next one. WriteZones lays down the table files and
 * StartMapGame then brings up the data-table task meant to read them, so the zones have to be
 * written first.
 */
#pragma once
// The map tasks on the window test host: the real game process manager and data-table task over the test's
// ZoneData and CMapData tables, and the three map tasks (list 97, zone map 91, radar 90) as the factory makes
// them, reading the own character from the fixture instead of the unit manager.

#include "tests/client/tasks/DialogTaskFixture.h"

#include "client/app/RvTaskFactory.h"
#include "client/data/FileCipherContext.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvMapRecordFields.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"
#include "client/tasks/RvInterfaceMapTask.h"
#include "client/tasks/RvInterfaceMiniRadarTask.h"
#include "client/tasks/RvInterfaceZoneFlagListTask.h"
#include "tests/client/data/TableCatalogueSupport.h"

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace window_test {

// What the doubles read: the own character as the map task and the radar see it, the player data and zone.
struct MapGameState
{
    // The zone id and data pointer inside it are overwritten by ReadOwnState from iZoneId and
    // spData, so set those two members instead.
    RvInterfaceMapTask::OwnState kOwn;
    RvInterfaceMiniRadarTask::Scene kScene;
    // While false, ReadCameraRow reports failure and leaves the caller's row as it was.
    bool bCamera = false;
    float afCameraRow[3] = {0.0f, 1.0f, 0.0f};
    RvPlayerDataPtr spData;
    int32_t iZoneId = 0;
    // False stands for no own character: the reads of player data, zone, own state and scene all
    // fail, but the camera row does not depend on it.
    bool bPlayer = true;
};

// The factory's creators capture nothing, so the doubles find the fixture's state through this
// static slot. It returns a reference so that SetUp and TearDown can assign it, and it is null
// outside a test, which is why each double checks it first.
inline MapGameState*& MapGame()
{
    static MapGameState* s_pkState = nullptr;
    return s_pkState;
}

class ZoneListDouble : public RvInterfaceZoneFlagListTask
{
protected:
    const RvPlayerData* FindPlayerData() const override
    {
        return MapGame() && MapGame()->bPlayer ? MapGame()->spData.Get() : nullptr;
    }
    // With no character the answer is -1, not 0, which is what iZoneId holds by default.
    int32_t FindZoneId() const override { return MapGame() && MapGame()->bPlayer ? MapGame()->iZoneId : -1; }
};

class ZoneMapDouble : public RvInterfaceMapTask
{
public:
    explicit ZoneMapDouble(const RvTaskMessage* pkRequest) : RvInterfaceMapTask(pkRequest) {}

protected:
    bool ReadOwnState(OwnState& kOut) const override
    {
        // A unit id of 0 or less also counts as no character, so a test must give kOwn a positive
        // id before the map sees anything.
        if (!MapGame() || !MapGame()->bPlayer || MapGame()->kOwn.iUnitId <= 0)
            return false;
        // The whole state is copied first and the zone and data are set after it; the other way
        // round the copy would wipe them.
        kOut = MapGame()->kOwn;
        kOut.iZoneId = MapGame()->iZoneId;
        kOut.pkData = MapGame()->spData.Get();
        return true;
    }
};

class RadarDouble : public RvInterfaceMiniRadarTask
{
protected:
    bool ReadScene(Scene& kOut) const override
    {
        if (!MapGame() || !MapGame()->bPlayer)
            return false;
        kOut = MapGame()->kScene;
        return true;
    }
    bool ReadOwnZone(int32_t& iZoneId) const override
    {
        // The id checked here is the scene's own, not kOwn.iUnitId: a test that sets just the
        // latter gives the zone map a character but the radar no zone.
        if (!MapGame() || !MapGame()->bPlayer || MapGame()->kScene.iOwnUnitId <= 0)
            return false;
        iZoneId = MapGame()->iZoneId;
        return true;
    }
    bool ReadCameraRow(float afRow[3]) const override
    {
        if (!MapGame() || !MapGame()->bCamera)
            return false;
        for (int i = 0; i < 3; ++i)
            afRow[i] = MapGame()->afCameraRow[i];
        return true;
    }
};

// One zone as a test describes it; WriteZones turns it into a row of the zone table, of the map
// table, of both or of neither.
struct MapZone
{
    int32_t iZoneId;
    const char* pcName; // null: the zone table lacks the zone
    uint8_t ucKind;
    // When false, the members below it are not written anywhere.
    bool bMapRecord;
    uint8_t ucMapEnabled;
    uint16_t usFlag;
    float fOriginX;
    float fOriginY;
    int32_t iImageId;
    // Icon entries: kind (0 ends a list), x, y, name.
    std::vector<std::tuple<int, int32_t, int32_t, const char*>> kIcons;
};

class MapTaskTest : public DialogTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        // Real tasks or doubles run under these types, so they join the base's set of types left
        // without a probe.
        std::set<int32_t> kTypes = DialogTaskTest::UnprobedTypes();
        kTypes.insert({RvInterfaceZoneFlagListTask::TYPE_ID, RvInterfaceMapTask::TYPE_ID,
                       RvInterfaceMiniRadarTask::TYPE_ID, RvGameInfoTask::TYPE_ID});
        return kTypes;
    }
    void SetUp() override
    {
        DialogTaskTest::SetUp();
        // Fresh player data for each test, so flags set by SetMapFlag do not carry over.
        m_kState.spData = new RvPlayerData;
        MapGame() = &m_kState;
        // The double takes over a type id already in use, so the present entry is removed before
        // the new one goes in.
        RvTaskFactory::Unregister(RvInterfaceZoneFlagListTask::TYPE_ID);
        RvTaskFactory::Register(RvInterfaceZoneFlagListTask::TYPE_ID,
                                [](const RvTaskMessage*) -> RvTask* { return new ZoneListDouble; });
        RvTaskFactory::Unregister(RvInterfaceMapTask::TYPE_ID);
        RvTaskFactory::Register(RvInterfaceMapTask::TYPE_ID,
                                [](const RvTaskMessage* pkRequest) -> RvTask* { return new ZoneMapDouble(pkRequest); });
    }
    void TearDown() override
    {
        // The base goes first, while the state can still be read by tasks that are ending. The
        // slot is cleared after that because m_kState dies with the fixture and the static pointer
        // would outlive it.
        DialogTaskTest::TearDown();
        MapGame() = nullptr;
    }
    void WriteZones(const std::vector<MapZone>& kZones)
    {
        using catalogue_test::PlainFile;
        using catalogue_test::PlainSchema;
        using catalogue_test::RawRecord;
        std::vector<RawRecord> kZoneRecords;
        std::vector<RawRecord> kMaps;
        for (const MapZone& z : kZones) {
            if (z.pcName) {
                RawRecord kZone(sizeof(RvZoneDataRecord));
                kZone.Put<int32_t>(0, z.iZoneId).PutText(RvZoneField::NAME, z.pcName);
                kZone.Put<uint8_t>(RvZoneField::TYPE, z.ucKind);
                kZoneRecords.push_back(kZone);
            }
            // A zone without a map record may still have its name row, which was added above.
            if (!z.bMapRecord)
                continue;
            RawRecord kMap(sizeof(RvCMapDataRecord));
            kMap.Put<int32_t>(RvCMapField::ZONE_ID, z.iZoneId).Put<float>(RvCMapField::ORIGIN_X, z.fOriginX);
            kMap.Put<float>(RvCMapField::ORIGIN_Y, z.fOriginY).Put<uint8_t>(RvCMapField::MAP_ENABLED, z.ucMapEnabled);
            kMap.Put<uint16_t>(RvCMapField::REQUIRED_FLAG, z.usFlag).Put<int32_t>(RvCMapField::IMAGE_ID, z.iImageId);
            // Icons past ICON_COUNT are dropped, since the record has a fixed number of places for
            // them.
            for (size_t i = 0; i < z.kIcons.size() && i < RvCMapField::ICON_COUNT; ++i) {
                const size_t stEntry = RvCMapField::ICONS + i * RvCMapField::ICON_SIZE;
                // The kind is cut to one byte, so 256 would be stored as 0 and end the list there.
                kMap.Put<uint8_t>(stEntry + RvCMapField::ICON_KIND, static_cast<uint8_t>(std::get<0>(z.kIcons[i])));
                kMap.Put<int32_t>(stEntry + RvCMapField::ICON_X, std::get<1>(z.kIcons[i]));
                kMap.Put<int32_t>(stEntry + RvCMapField::ICON_Y, std::get<2>(z.kIcons[i]));
                kMap.PutText(stEntry + RvCMapField::ICON_NAME, std::get<3>(z.kIcons[i]));
            }
            kMaps.push_back(kMap);
        }
        // The zone table goes through encryption along with its format file, while the map table
        // below is written plain.
        WriteEncrypted("BinaryData/Shield/ZoneData.bin", PlainFile(kZoneRecords));
        WriteEncrypted("BinaryData/Shield/ZoneDataFormat.txt", PlainSchema(sizeof(RvZoneDataRecord)));
        Data().Write("BinaryData/Client/CMapData.bin", PlainFile(kMaps));
        Data().Write("BinaryData/Client/CMapDataFormat.txt", PlainSchema(sizeof(RvCMapDataRecord)));
    }
    // The game with the tables: the process manager and the data-table task.
    void StartMapGame(const Texts& kGfcTexts = {})
    {
        StartGame(kGfcTexts);
        Tasks()->RegisterTask(new RvGameInfoTask, RvGameInfoTask::TASK_NAME, 2, 0.0f, true, true);
        Settle();
    }
    // Flag n is bit n % 8 of byte n / 8: flag 13 sets 0x20 in byte 1. Flags are only added, and n
    // / 8 must lie inside the array.
    void SetMapFlag(uint32_t n) { m_kState.spData->m_flagSetB[n / 8] |= static_cast<uint8_t>(1u << (n % 8)); }
    bool Runs(int32_t iType) const { return Tasks()->FindTask(iType) != nullptr; }

    MapGameState m_kState;

private:
    void WriteEncrypted(const std::string& kName, const std::string& kBytes)
    {
        Data().Write(kName, kBytes);
        unsigned char aucKey[FileCipherSettings::KEY_SIZE];
        FileCipherSettings::CopyKey(aucKey);
        char acBackup[FileCipherContext::BACKUP_PATH_SIZE];
        // The file is encrypted where it lies, so the plain bytes had to be written first. A
        // failed assertion leaves just this helper; the calling method carries on.
        ASSERT_EQ(EncryptFileInPlace((Data() / kName).c_str(), aucKey, acBackup), FILE_CIPHER_OK);
        // The call fills in the path of its backup copy, which is removed so that it does not stay
        // beside the tables.
        std::remove(acBackup);
    }
};

} // namespace window_test
