#pragma once
// The zone map task (type 91, "InterfaceMap"): drives the field map window (269). It chooses the zone's map
// image (or the empty or locked map), hands the window the map record's two icon lists, keeps the own,
// partner, party and target markers live while the shown zone is the own one, and turns a click on the map
// into an automatic run to that point (message 68).

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class RvGameInfoTask;
class RvPlayerData;
class RvTaskMessage;
class RvUI_Window_Map;

class RvInterfaceMapTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_MAP;
    static constexpr const char* TASK_NAME = "InterfaceMap";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_MAP;
    static constexpr int NAME_SIZE = 64;
    static constexpr int MARKER_NAME_BYTES = 767;
    static constexpr int FIRST_ICON_LIST = 16;
    static constexpr int SECOND_ICON_LIST = 8;
    static constexpr int32_t STYLE_EMPTY = 4;
    static constexpr int32_t STYLE_LOCKED = 5;

    // What the task reads of the own character each frame.
    struct PartyMember
    {
        int32_t iUnitId = 0;
        int32_t iZoneId = 0;
        bool bPlaced = false; // its unit is known
        float fX = 0.0f;
        float fY = 0.0f;
        std::string kName;
    };
    struct OwnState
    {
        int32_t iUnitId = 0;
        int32_t iZoneId = 0;
        float fX = 0.0f;
        float fY = 0.0f;
        bool bVisible = false;
        float fFacingX = 1.0f;
        float fFacingY = 0.0f;
        int32_t iPartnerUnitId = 0;
        float fPartnerX = 0.0f;
        float fPartnerY = 0.0f;
        bool bPartnerVisible = false;
        std::vector<PartyMember> kParty;
        bool bTarget = false;
        float fTargetX = 0.0f;
        float fTargetY = 0.0f;
        bool bEffect801 = false;
        const RvPlayerData* pkData = nullptr;
    };

    explicit RvInterfaceMapTask(const RvTaskMessage* pkRequest = nullptr);
    ~RvInterfaceMapTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // The map style of a zone kind.
    static int32_t StyleOfZoneKind(int32_t iKind);
    // The heading in degrees of a facing vector, on the 3.14-based scale.
    static float HeadingOf(float fFacingX, float fFacingY);
    // The map point of a world position in a zone: its map record's origin (none without the record or the
    // tables) plus 0.01 x, minus 0.01 y.
    static void ZoneMapPoint(const RvGameInfoTask* pkGame, int32_t iZoneId, float fX, float fY, float& fMapX,
                             float& fMapY);

    int32_t playerZone = 0;
    int32_t mapId = 0;
    int32_t mapMode = 0;
    char mapName[NAME_SIZE] = {};
    bool tracking = false;
    bool frozen = false;
    int32_t windowHandle = 0;
    RvUI_Window_Map* window = nullptr;

protected:
    // False without the player information task, the unit manager or an own unit id above 0.
    virtual bool ReadOwnState(OwnState& kOut) const;

private:
    const RvGameInfoTask* FindGameInfo() const;
    RvUI_Window_Map* Window() const;
    void TakeZone(int32_t iZoneId, int32_t iKind, const char* pcName);
    void FillWindow();
    void UpdateMarkers(const OwnState& kOwn);
    void OnMapClick(int32_t iX, int32_t iY);
    void RequestMap(int32_t iZoneId) const;
    void CloseAndEnd();
    // The map point of a world position: the record's origin plus 0.01 x, minus 0.01 y.
    void MapPointOf(float fX, float fY, float& fMapX, float& fMapY) const;
    bool ShowsEmptyOrLocked() const { return shownStyle == STYLE_EMPTY || shownStyle == STYLE_LOCKED; }

    int32_t shownStyle = -1;
};
