#pragma once
// The analysis of another unit in the field (type 144, "RvInterfaceAnalyze"): for a player character its level,
// LNC class, gauges and the tooltip of every equipped item, for a devil its level, race, type, LNC class, value,
// gauges, parameters and skills, shown in window 319. The task asks the server for missing details at most once a
// minute per unit, shows an empty view until they come and redraws half a second after each answer. A new
// analysis while it runs arrives as message 900 and switches the view.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <string>

class RvUI_Window_Analyze;
class RvTaskMessage;
class RvUnitData;

class RvInterfaceAnalyzeTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_ANALYZE;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_ANALYZE;
    static constexpr int32_t ITEM_DETAIL_TASK = RV_TASK_TYPE_INTERFACE_ITEM_DETAIL;
    static constexpr int32_t QUEST_EPISODE_TASK = RV_TASK_TYPE_INTERFACE_QUEST_EPISODE;
    static constexpr uint16_t FLAG_WAITING = 0x1;
    static constexpr uint16_t FLAG_REFRESH = 0x2;
    static constexpr float REFRESH_DELAY = 0.5f;
    static constexpr float RETRY_DELAY = 5.0f;
    static constexpr float REQUEST_INTERVAL = 60.0f;
    static constexpr int EQUIPMENT_SLOTS = 15;

    explicit RvInterfaceAnalyzeTask(int32_t iUnitId = 0);
    // From the 846 request of interface 74 (the unit id as its first value).
    explicit RvInterfaceAnalyzeTask(const RvTaskMessage* pkRequest);
    ~RvInterfaceAnalyzeTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // The equipment position of a slot (0-14), -1 for another.
    static int32_t PositionOfSlot(int32_t iSlot);
    // The tooltip of an item: name (with the enchants when detailed), category, type, stack, bonus, limit, plus,
    // description, set and extra lines, and with details the socket line. False without CItemData or ItemData.
    static bool BuildItemTooltip(int32_t iItemId, std::string& kOut, bool bDetails, int16_t sEnchant1,
                                 int16_t sEnchant2, const uint8_t aucSockets[5]);
    static void AppendLimitLines(std::string& kOut, int32_t iItemId, int16_t sEnchant1, int16_t sEnchant2);

    int32_t GetUnitId() const { return unitId; }
    uint16_t GetFlags() const { return flags; }
    float GetRetryTime() const { return retryTime; }

private:
    bool StartTarget(int32_t iUnitId);
    bool ShowEmptyView();
    bool RequestDetails();
    bool Refresh();
    bool RefreshPlayer(const RvUnitData& kUnit);
    bool RefreshDevil(const RvUnitData& kUnit);
    void OnWindowEvent(int32_t iType, int32_t iValue, int32_t iExtra);
    void EndSelf();
    RvUI_Window_Analyze* Window() const;
    const RvUnitData* Unit() const;
    float Now() const { return GetTaskTime(); }

    int32_t windowHandle = 0;
    int32_t unitId;
    float nextRefresh = 0.0f;
    uint16_t flags = 0;
    float retryTime = -1.0f;
    bool ended = false;
};
