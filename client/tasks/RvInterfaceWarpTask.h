#pragma once
// The warp destination list (type 139): lists the warp points of the warp point table in window 314, asks
// for confirmation through the yes/no dialog task and sends the warp request (300) or its cancel (296) with
// the byte its request came with.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

class RvTaskMessage;
class RvUI_Window_Warp;

// One record of the warp point table: its id, its name (from byte 24, NUL-terminated) and the whole record.
struct WarpPointEntry
{
    static constexpr size_t NAME_OFFSET = 24;

    int32_t id = 0;
    char name[256] = {};
    std::vector<unsigned char> record;
};

// What a row of the window shows: the name cut to 192 bytes, zero-filled.
struct WarpRow
{
    static constexpr size_t NAME_CUT = 192;
    char name[960] = {};
};

class RvInterfaceWarpTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_WARP;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_WARP;
    static constexpr int32_t YES_NO_TASK = RV_TASK_TYPE_INTERFACE_YES_NO;
    static constexpr int32_t RESTRICTED_SKILL = 11544;
    static constexpr int32_t WARP_SKILL_KIND = 306;
    static constexpr int32_t TEXT_CONFIRM = 26240;
    static constexpr int32_t ANSWER = 924;
    static constexpr uint8_t NO_ROW = 255;

    RvInterfaceWarpTask(int32_t iSkillId, uint8_t ucUseSlot);
    // From the 846 request of interface 67 (skill id, byte); null for another message.
    static RvTask* Create(const RvTaskMessage* pkRequest);
    ~RvInterfaceWarpTask() override;

    bool Initialize() override;
    bool Update() override { return true; }
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    int32_t GetSkillId() const { return skillId; }
    uint8_t GetUseSlot() const { return useSlot; }
    uint8_t GetSelectedRow() const { return selectedRow; }
    const std::vector<WarpPointEntry>& GetPoints() const { return points; }

private:
    RvUI_Window_Warp* Window() const;
    bool BuildLists();
    void HandToWindow();
    void AskConfirmation();
    void OnSkillEvent(int32_t iUnitId, int32_t iSkillId);
    void CloseList();
    void EndSelf();
    void PostTo(RvTaskMessage* pkMessage, int32_t iTypeId) const;
    void PostToAll(RvTaskMessage* pkMessage) const;
    int32_t OwnUnitId() const;

    int32_t windowHandle = 0;
    RvUI_Window_Warp* window = nullptr;
    std::list<WarpRow> rows;
    std::vector<WarpPointEntry> points;
    int32_t skillId;
    uint8_t useSlot;
    uint8_t selectedRow = NO_ROW;
};
