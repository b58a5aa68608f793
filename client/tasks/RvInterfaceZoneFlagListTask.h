#pragma once
// The map list (type 97, "InterfaceMapList", window 102): one row per zone whose map the player has obtained
// (the map flags matched against the CMapData table, in flag order), and a button that opens the chosen zone's
// map screen (the map task, type 91) or closes it. A second click on the selected row opens its map; selecting
// another row while the map is open switches the map to that zone.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <vector>

class RvPlayerData;
class RvGameInfoTask;

class RvInterfaceZoneFlagListTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_ZONE_FLAG_LIST;
    static constexpr const char* TASK_NAME = "InterfaceMapList";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_EDIT_TABLE_3;
    static constexpr int32_t MAP_TASK = RV_TASK_TYPE_INTERFACE_MAP;
    static constexpr int32_t TEXT_OPEN = 25100;
    static constexpr int32_t TEXT_CLOSE = 25101;
    static constexpr int32_t MAP_FLAG_COUNT = 256;

    enum Action
    {
        ACTION_NONE = 0,
        ACTION_OPEN_ROW = 1,
        ACTION_TOGGLE = 2,
        ACTION_SELECT = 4,
    };

    RvInterfaceZoneFlagListTask();
    ~RvInterfaceZoneFlagListTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // Whether the map button may be pressed now.
    bool IsMapButtonEnabled() const;

    int32_t selectedRow = -1;
    int32_t window = 0;
    uint8_t restorePending = 0;
    std::vector<int32_t> zoneIds;
    int32_t action = ACTION_NONE;
    int32_t actionArg = 0;

protected:
    // The own player's data and zone; null (or -1) without the player information task.
    virtual const RvPlayerData* FindPlayerData() const;
    virtual int32_t FindZoneId() const;

private:
    const RvGameInfoTask* FindGameInfo() const;
    bool MapTaskRuns() const;
    void FillList();
    void RunAction();
    // Message 846 (interface 24) for the zone when the zone table has it; false when not.
    bool RequestMap(int32_t iZoneId) const;
    void ShowMapButton() const;
    void EndSelf() const;
};
