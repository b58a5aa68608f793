/*
 * Keeps a window showing one zone's map in step with the player by polling. Zone id, kind and name
 * come from the creating request or a later message 884; TakeZone stores them and FillWindow
 * chooses the picture and icons. Update then reads a fresh OwnState and moves the markers while
 * the player's zone equals the shown one, except between leaving a zone and arriving in the next,
 * when frozen holds it back. Window input returns through RecvMsg, and a wish for another map is
 * posted to the task's own type, so it takes the same path as an outside request.
 */
#include "client/tasks/RvInterfaceMapTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvTaskMessage884.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Map.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvMapRecordFields.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvZoneMapRequestMessage.h"
#include "client/game/records/RvMapAutoRunMessage.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"
#include "engine/system/NiLog.h"

#include <cmath>
#include <cstring>
#include <list>

RV_INTERFACE_TASK(RvInterfaceMapTask);

namespace {

constexpr uint32_t MAP_MSG_ZONE_LEAVING = RV_TMES_ZONE_CHANGE;
constexpr uint32_t MAP_MSG_ZONE_ENTERED = 28;
constexpr uint32_t MAP_MSG_SHOW_ZONE = RvTaskMessage884::CODE;
constexpr uint32_t MAP_MSG_CLOSE = RV_TMES_MAP_AGAIN;
constexpr uint32_t MAP_MSG_CONTROL = RvTaskMessage956::CODE;
constexpr uint32_t MAP_MSG_ACTION = RvTaskMessage957::CODE;
constexpr int32_t MAP_CLICK_KIND = 1;
constexpr float MAP_DEGREES = 57.32484f; // 180 / 3.14
constexpr int MAP_LOG_CHANNEL = 12;

// A task without a manager of its own falls back to the global instance. That can be null as well,
// so the result has to be checked.
RvTaskManager* MapTaskManager(const RvTask& kTask)
{
    return kTask.GetManager() ? kTask.GetManager() : RvTaskManager::GetInstance();
}

// Null stands for three cases alike: no manager, no task of this type, or a task of this type that
// is not of class Task.
template <class Task> Task* FindMapTask(const RvTask& kTask, int32_t iType)
{
    RvTaskManager* pkManager = MapTaskManager(kTask);
    return pkManager ? dynamic_cast<Task*>(pkManager->FindTask(iType)) : nullptr;
}

// The icon entry's name, read within its entry.
std::string IconName(const RvCMapDataRecord& kMap, size_t stEntry)
{
    // The scan stops at the entry's end even when no terminator is found, so a name that fills its
    // field does not run on into the next icon entry.
    const size_t stStart = stEntry + RvCMapField::ICON_NAME;
    const size_t stEnd = stEntry + RvCMapField::ICON_SIZE;
    std::string kName;
    for (size_t i = stStart; i < stEnd; ++i) {
        const char c = kMap.Get<char>(i);
        if (c == '\0')
            break;
        kName += c;
    }
    RvCoomon::CutUtf8ToBytes(kName, RvInterfaceMapTask::MARKER_NAME_BYTES);
    return kName;
}

} // namespace

RvInterfaceMapTask::RvInterfaceMapTask(const RvTaskMessage* pkRequest)
{
    SetName("RvInterfaceMapTask");
    SetTypeId(TYPE_ID);
    // A creating message of another class leaves mapId at 0 and the name empty. The window is not
    // touched yet; Initialize opens it and needs the zone stored here.
    if (const RvZoneMapRequestMessage* pkMap = dynamic_cast<const RvZoneMapRequestMessage*>(pkRequest))
        TakeZone(pkMap->GetZoneId(), pkMap->GetZoneType(), pkMap->GetZoneName());
}

RvInterfaceMapTask::~RvInterfaceMapTask()
{
    if (RvUI_Window_Map* pkWindow = Window())
        pkWindow->Close(nullptr);
}

void RvInterfaceMapTask::TakeZone(int32_t iZoneId, int32_t iKind, const char* pcName)
{
    mapId = iZoneId;
    mapMode = iKind;
    std::string kName = pcName ? pcName : "";
    // The cut leaves at most 63 bytes for the 64-byte buffer. Together with the memset this
    // guarantees a terminator and leaves no rest of a longer earlier name behind it.
    RvCoomon::CutUtf8ToBytes(kName, NAME_SIZE - 1);
    std::memset(mapName, 0, sizeof(mapName));
    std::memcpy(mapName, kName.data(), kName.size());
}

const RvGameInfoTask* RvInterfaceMapTask::FindGameInfo() const
{
    return FindMapTask<RvGameInfoTask>(*this, RV_TASK_TYPE_GAME_INFO);
}

// Looks the window up by its id on each call and yields null when it is missing or of another
// class. Callers test the result because the window can go away while the task lives on.
RvUI_Window_Map* RvInterfaceMapTask::Window() const
{
    return KvUI_Cast<RvUI_Window_Map>(KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(WINDOW_ID)));
}

// Collects everything the marker code needs into one snapshot. On false kOut is untouched, so
// callers must not use it. pkData is a borrowed pointer into the player task, meant for use within
// the same call.
bool RvInterfaceMapTask::ReadOwnState(OwnState& kOut) const
{
    const RvPlayerInfo* pkPlayer = FindMapTask<RvPlayerInfo>(*this, RvPlayerInfo::TYPE_ID);
    const RvUnitInfo* pkUnits = FindMapTask<RvUnitInfo>(*this, RV_TASK_TYPE_UNIT_INFO);
    if (!pkPlayer || !pkUnits || pkPlayer->GetPlayerUnitId() <= 0)
        return false;
    kOut.iUnitId = pkPlayer->GetPlayerUnitId();
    kOut.iZoneId = pkPlayer->GetZoneId();
    const NiPoint3 kOwn = pkUnits->GetUnitPosition(kOut.iUnitId);
    const NiPoint3 kFacing = pkUnits->GetUnitDirection(kOut.iUnitId);
    kOut.fX = kOwn.x;
    kOut.fY = kOwn.y;
    kOut.bVisible = pkUnits->IsUnitVisible(kOut.iUnitId);
    kOut.fFacingX = kFacing.x;
    kOut.fFacingY = kFacing.y;
    kOut.iPartnerUnitId = pkPlayer->GetPartnerUnitId();
    if (kOut.iPartnerUnitId >= 1) {
        const NiPoint3 kPartner = pkUnits->GetUnitPosition(kOut.iPartnerUnitId);
        kOut.fPartnerX = kPartner.x;
        kOut.fPartnerY = kPartner.y;
        kOut.bPartnerVisible = pkUnits->IsUnitVisible(kOut.iPartnerUnitId);
    }
    kOut.pkData = pkPlayer->GetPlayerData();
    if (kOut.pkData) {
        // The party is copied without filtering: it may hold the own character, members in other
        // zones and members whose unit is not known here. UpdateMarkers sorts these out.
        for (const auto& kEntry : kOut.pkData->m_party) {
            PartyMember kMember;
            kMember.iUnitId = kEntry.second.m_unitId;
            kMember.iZoneId = kEntry.second.m_zoneId;
            kMember.bPlaced = pkUnits->FindUnit(kMember.iUnitId) != nullptr;
            const NiPoint3 kAt = pkUnits->GetUnitPosition(kMember.iUnitId);
            kMember.fX = kAt.x;
            kMember.fY = kAt.y;
            kMember.kName = kEntry.second.m_name;
            kOut.kParty.push_back(kMember);
        }
    }
    if (const RvPlayerUiState* pkBlock = pkPlayer->GetPlayerBlock100()) {
        kOut.bTarget = pkBlock->m_markerOn;
        kOut.fTargetX = pkBlock->m_markerPosition[0];
        kOut.fTargetY = pkBlock->m_markerPosition[1];
    }
    const RvUnitStatus* pkStatus = pkPlayer->GetPlayerStatus();
    kOut.bEffect801 = pkStatus && pkStatus->HasStatusEffect801();
    return true;
}

// Yields 0 to 3 only, so a zone kind can never be mistaken for the empty (4) or locked (5) map
// that ShowsEmptyOrLocked tests for. Unknown kinds share style 0 with kind 2.
int32_t RvInterfaceMapTask::StyleOfZoneKind(int32_t iKind)
{
    switch (iKind) {
    case 2:
        return 0;
    case 3:
        return 3;
    case 4:
    case 7:
        return 2;
    case 0:
    case 1:
    case 5:
    case 6:
        return 1;
    default:
        return 0;
    }
}

float RvInterfaceMapTask::HeadingOf(float fFacingX, float fFacingY)
{
    // The clamp matters because acos gives NaN outside -1 to 1, which rounding in a unit vector
    // can reach. acos covers half a turn, so the sign of y picks the other half: (0, 1) gives
    // about 90 degrees and (0, -1) about 270.
    const float fAngle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, fFacingX))) * MAP_DEGREES;
    return fFacingY < 0.0f ? 360.0f - fAngle : fAngle;
}

void RvInterfaceMapTask::MapPointOf(float fX, float fY, float& fMapX, float& fMapY) const
{
    ZoneMapPoint(FindGameInfo(), mapId, fX, fY, fMapX, fMapY);
}

void RvInterfaceMapTask::ZoneMapPoint(const RvGameInfoTask* pkGame, int32_t iZoneId, float fX, float fY, float& fMapX,
                                      float& fMapY)
{
    const RvCMapDataRecord* pkMap = pkGame ? pkGame->GetCMapData(iZoneId) : nullptr;
    const float fOriginX = pkMap ? pkMap->Get<float>(RvCMapField::ORIGIN_X) : 0.0f;
    const float fOriginY = pkMap ? pkMap->Get<float>(RvCMapField::ORIGIN_Y) : 0.0f;
    // World y and map y run in opposite directions, hence the minus. With origin (10, 20) the
    // world point (1250, 500) becomes (22.5, 15); OnMapClick has to undo exactly this.
    fMapX = fOriginX + 0.01f * fX;
    fMapY = fOriginY - 0.01f * fY;
}

bool RvInterfaceMapTask::Initialize()
{
    windowHandle = RvUI_InterfaceManager::OpenWindow(WINDOW_ID, nullptr, nullptr, true);
    window = Window();
    // Filling comes after opening, since FillWindow returns without effect when there is no
    // window.
    FillWindow();
    return true;
}

// Rebuilds the whole window for mapId, in order: the empty map, the locked map, then the normal
// one. The first two return early and set no icons. Without window, game tables or own state
// nothing changes, shownStyle included.
void RvInterfaceMapTask::FillWindow()
{
    RvUI_Window_Map* pkWindow = Window();
    const RvGameInfoTask* pkGame = FindGameInfo();
    OwnState kOwn;
    if (!pkWindow || !pkGame || !ReadOwnState(kOwn))
        return;
    playerZone = kOwn.iZoneId;
    tracking = playerZone == mapId;
    const int32_t iStyle = StyleOfZoneKind(mapMode);
    const RvCMapDataRecord* pkMap = pkGame->GetCMapData(mapId);
    // A missing record and one that is switched off both show the empty map, but only the missing
    // record is logged.
    if (!pkMap || pkMap->Get<uint8_t>(RvCMapField::MAP_ENABLED) != 1) {
        if (!pkMap)
            NiLogMessage(MAP_LOG_CHANNEL, "RvInterfaceMapTask> zone %d has no map record\n", mapId);
        shownStyle = STYLE_EMPTY;
        pkWindow->SetMapImage(mapId, mapName, STYLE_EMPTY);
        return;
    }
    const int32_t iImageId = pkMap->Get<int32_t>(RvCMapField::IMAGE_ID);
    const uint16_t usFlag = pkMap->Get<uint16_t>(RvCMapField::REQUIRED_FLAG);
    // Flag 0 means the map needs no unlocking. When a flag is required, missing player data counts
    // as locked.
    if (usFlag != 0 && !(kOwn.pkData && kOwn.pkData->TestMapFlag(usFlag))) {
        shownStyle = STYLE_LOCKED;
        pkWindow->SetMapImage(iImageId != 0 ? iImageId : mapId, mapName, STYLE_LOCKED);
        return;
    }
    shownStyle = iStyle;
    // An image id of 0 falls back to the zone id, so a map with its own picture number needs no
    // extra entry in the record.
    pkWindow->SetMapImage(iImageId != 0 ? iImageId : mapId, mapName, iStyle);

    // The window may still hold markers of the map shown before. If the new zone is not the
    // player's, UpdateMarkers does not run and would not replace them, so they are cleared here.
    std::list<RvUI_Window_Map::PartyMark> kNoMarks;
    pkWindow->SetPartyMarks(kNoMarks);
    pkWindow->SetOwnPosition(0.0f, 0.0f, 0, 0.0f);
    pkWindow->SetFlagPosition(-1, -1);

    std::list<RvUI_Window_Map::PrimaryMarker> kFirst;
    std::list<RvUI_Window_Map::SecondaryMarker> kSecond;
    for (size_t i = 0; i < RvCMapField::ICON_COUNT; ++i) {
        const bool bFirst = i < FIRST_ICON_LIST;
        const size_t stEntry = RvCMapField::ICONS + i * RvCMapField::ICON_SIZE;
        const uint8_t ucKind = pkMap->Get<uint8_t>(stEntry + RvCMapField::ICON_KIND);
        // Kind 0 ends a list. If entry 3 is the first empty one, i is set to 15 and the loop's
        // increment continues at 16, the start of the second list; an empty entry there ends the
        // loop.
        if (ucKind == 0) {
            // The rest of this list is unused; the second list starts at its own first entry.
            if (bFirst)
                i = FIRST_ICON_LIST - 1;
            else
                break;
            continue;
        }
        const int32_t iX = pkMap->Get<int32_t>(stEntry + RvCMapField::ICON_X);
        const int32_t iY = pkMap->Get<int32_t>(stEntry + RvCMapField::ICON_Y);
        if (bFirst)
            kFirst.push_back({iX, iY, ucKind, IconName(*pkMap, stEntry)});
        else
            kSecond.push_back({static_cast<float>(iX), static_cast<float>(iY), ucKind, IconName(*pkMap, stEntry)});
    }
    pkWindow->SetPrimaryMarkers(kFirst);
    pkWindow->SetSecondaryMarkers(kSecond);
    if (tracking)
        UpdateMarkers(kOwn);
}

void RvInterfaceMapTask::UpdateMarkers(const OwnState& kOwn)
{
    RvUI_Window_Map* pkWindow = Window();
    if (!pkWindow)
        return;
    float fMapX = 0.0f;
    float fMapY = 0.0f;
    MapPointOf(kOwn.fX, kOwn.fY, fMapX, fMapY);
    pkWindow->SetOwnPosition(fMapX, fMapY, kOwn.bVisible ? 1 : 0, HeadingOf(kOwn.fFacingX, kOwn.fFacingY));

    std::list<RvUI_Window_Map::PartyMark> kMarks;
    for (const PartyMember& kMember : kOwn.kParty) {
        // The own character has its own marker and is left out here. A position of exactly (0, 0)
        // is taken as not known, so such a member gets no mark rather than one at the map's
        // origin.
        if (kMember.iUnitId == kOwn.iUnitId || kMember.iZoneId != mapId || !kMember.bPlaced ||
            (kMember.fX == 0.0f && kMember.fY == 0.0f))
            continue;
        RvUI_Window_Map::PartyMark kMark;
        MapPointOf(kMember.fX, kMember.fY, kMark.fX, kMark.fY);
        kMark.ucShown = 1;
        kMark.kName = kMember.kName;
        RvCoomon::CutUtf8ToBytes(kMark.kName, MARKER_NAME_BYTES);
        kMarks.push_back(kMark);
    }
    pkWindow->SetPartyMarks(kMarks);

    if (kOwn.bTarget) {
        MapPointOf(kOwn.fTargetX, kOwn.fTargetY, fMapX, fMapY);
        // The pixel position starts as -1, -1, the same pair that is passed when no target is set.
        int32_t iX = -1;
        int32_t iY = -1;
        pkWindow->WorldToMapPixel(fMapX, fMapY, iX, iY);
        pkWindow->SetFlagPosition(iX, iY);
    } else {
        pkWindow->SetFlagPosition(-1, -1);
    }
}

bool RvInterfaceMapTask::Update()
{
    if (frozen)
        return true;
    OwnState kOwn;
    if (!ReadOwnState(kOwn))
        return true;
    // Tracking is decided again only when the player's zone changes; a change of the shown zone is
    // handled by FillWindow.
    if (kOwn.iZoneId != playerZone) {
        playerZone = kOwn.iZoneId;
        tracking = playerZone == mapId;
    }
    // FillWindow sets tracking from the zone ids alone, before it knows whether the map is empty
    // or locked, so it is taken back here before any marker moves.
    if (ShowsEmptyOrLocked())
        tracking = false;
    if (tracking)
        UpdateMarkers(kOwn);
    return true;
}

// Does not change the map itself: the posted 884 comes back to RecvMsg, which stores the zone and
// refills the window. A zone without a data record posts nothing and the present map stays.
void RvInterfaceMapTask::RequestMap(int32_t iZoneId) const
{
    const RvGameInfoTask* pkGame = FindGameInfo();
    const RvZoneDataRecord* pkZone = pkGame ? pkGame->GetZoneData(iZoneId) : nullptr;
    if (!pkZone)
        return;
    const std::string kName(pkZone->TextAt(RvZoneField::NAME));
    PostToTaskType(new RvTaskMessage884(iZoneId, pkZone->Get<uint8_t>(RvZoneField::TYPE), kName.c_str()), TYPE_ID);
}

void RvInterfaceMapTask::CloseAndEnd()
{
    if (RvUI_Window_Map* pkWindow = Window())
        pkWindow->Close(nullptr);
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

void RvInterfaceMapTask::OnMapClick(int32_t iX, int32_t iY)
{
    RvUI_Window_Map* pkWindow = Window();
    OwnState kOwn;
    // A click counts only on a normal map of the zone the player is in and while status effect 801
    // is on. The state is read anew, so it does not depend on the last Update.
    if (!pkWindow || !ReadOwnState(kOwn) || kOwn.iZoneId != mapId || !kOwn.bEffect801 || ShowsEmptyOrLocked())
        return;
    float fMapX = 0.0f;
    float fMapY = 0.0f;
    pkWindow->MapPixelToWorld(iX, iY, fMapX, fMapY);
    const RvGameInfoTask* pkGame = FindGameInfo();
    if (const RvCMapDataRecord* pkMap = pkGame ? pkGame->GetCMapData(mapId) : nullptr) {
        fMapX -= pkMap->Get<float>(RvCMapField::ORIGIN_X);
        fMapY -= pkMap->Get<float>(RvCMapField::ORIGIN_Y);
    }
    // Reverses ZoneMapPoint: with the origin (10, 20) already taken off, map point (22.5, 15) is
    // (12.5, -5) and becomes world (1250, 500). Fractions are cut toward zero, and the height is
    // sent as 0.
    const float fWorldX = std::trunc(fMapX * 100.0f);
    const float fWorldY = std::trunc(fMapY * -100.0f);
    PostToTaskType(new RvTaskMessage68(mapId, fWorldX, fWorldY, 0.0f), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvInterfaceMapTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case MAP_MSG_ZONE_LEAVING:
        // From here Update leaves the markers alone, so positions read in the middle of the change
        // do not reach the window.
        frozen = true;
        break;
    case MAP_MSG_ZONE_ENTERED: {
        RvUI_Window_Map* pkWindow = Window();
        // A window that follows the player asks for the new zone's map. One that does not keeps
        // its map, and the code below just clears its markers; Update sets them again if the
        // player is in the shown zone.
        if (pkWindow && pkWindow->IsFollowing()) {
            OwnState kOwn;
            if (ReadOwnState(kOwn))
                RequestMap(kOwn.iZoneId);
            frozen = false;
        }
        OwnState kOwn;
        if (!ReadOwnState(kOwn))
            break;
        if (pkWindow) {
            std::list<RvUI_Window_Map::PartyMark> kNoMarks;
            pkWindow->SetPartyMarks(kNoMarks);
            pkWindow->SetOwnPosition(0.0f, 0.0f, 0, 0.0f);
            pkWindow->SetFlagPosition(-1, -1);
        }
        frozen = false;
        break;
    }
    case MAP_MSG_SHOW_ZONE:
        if (const RvTaskMessage884* pkShow = dynamic_cast<const RvTaskMessage884*>(pkMessage)) {
            TakeZone(pkShow->GetZoneId(), pkShow->GetZoneKind(), pkShow->GetZoneName());
            FillWindow();
        }
        break;
    case MAP_MSG_CLOSE:
        CloseAndEnd();
        break;
    case MAP_MSG_CONTROL:
        if (pkMessage->GetParam1() == GCD::SUB_CLOSE && pkMessage->GetParam2() == 1)
            CloseAndEnd();
        break;
    case MAP_MSG_ACTION:
        // Sub id 0 with index 0 asks for the map of the player's zone. Sub id 1 is a click, and
        // the two index fields then carry its x and y in window pixels.
        if (const RvTaskMessage957* pkAction = dynamic_cast<const RvTaskMessage957*>(pkMessage)) {
            if (pkAction->GetSubId() == 0 && pkAction->GetMainIndex() == 0)
                RequestMap(playerZone);
            else if (pkAction->GetSubId() == MAP_CLICK_KIND)
                OnMapClick(pkAction->GetMainIndex(), pkAction->GetSubIndex());
        }
        break;
    default:
        break;
    }
    return true;
}
