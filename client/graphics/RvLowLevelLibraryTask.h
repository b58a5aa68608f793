#pragma once
// The system task "LowLevelLibrary" (type 9): the head information, rising numbers, screen
// images and client event directions of the game field. Its initialisation loads the HUD
// atlas and the client event table; each frame it copies its head-up switch into the head
// information manager and runs the head information and, while an event runs, the event
// director. Messages: 6 draws the rising numbers and screen images (while the HUD is on),
// 30 and 32 turn the HUD off and on, 53 plays a client event (param1 event id, param2 unit
// id), 405 ends it without notice; 54 (event id) goes to every task when an event ends by
// itself or cannot start.

#include "client/app/RvHeadInfoSwitch.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class KvWorldRenderer;
class NiCamera;

class RvLowLevelLibraryTask : public RvTask, public RvHeadInfoSwitch
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_LOW_LEVEL_LIBRARY;
    static constexpr const char* TASK_NAME = "LowLevelLibrary";
    static constexpr const char* HUD_ATLAS_PATH = "interface/dds/IF.dds";
    static constexpr int HEAD_INFO_FONT_SIZE = 12;
    enum Message : uint32_t
    {
        MSG_DRAW_2D = 6,
        MSG_HUD_OFF = 30,
        MSG_HUD_ON = 32,
        MSG_PLAY_EVENT = 53,
        MSG_EVENT_ENDED = 54,
        MSG_END_EVENT = 405,
    };
    // The renderer of the game field, or null without a field.
    typedef KvWorldRenderer* (*FieldRendererFunction)();
    // The character id of the unit's model, or 0 when the unit has none.
    typedef int32_t (*UnitCharacterFunction)(int32_t iUnitId);

    RvLowLevelLibraryTask();
    ~RvLowLevelLibraryTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    bool GetHeadInfoVisible() const override { return m_ucHeadInfoVisible != 0; }
    void SetHeadInfoVisible(bool bVisible) override { m_ucHeadInfoVisible = bVisible ? 1 : 0; }

    bool IsHudOn() const { return m_ucHudOn != 0; }
    bool IsEventRunning() const { return m_ucEventRunning != 0; }
    int32_t GetEventId() const { return m_iEventId; }

    static void SetFieldRendererFunction(FieldRendererFunction pfnFieldRenderer);
    static void SetUnitCharacterFunction(UnitCharacterFunction pfnUnitCharacter);

private:
    void PlayEvent(int32_t iEventId, int32_t iUnitId);
    // Ends every running event; with bNotify, message 54 with the id goes out.
    void EndEvent(bool bNotify, int32_t iEventId);
    static NiCamera* GameCamera();
    static float AppTime();

    int32_t m_iEventId;
    uint8_t m_ucEventRunning;
    uint8_t m_ucHeadInfoVisible;
    uint8_t m_ucHudOn;
};

// Registers the task's constructor with the task factory, with the lookups of the field's
// renderer and of a unit's character that the head information and the events need.
void RegisterLowLevelLibraryTask(RvLowLevelLibraryTask::FieldRendererFunction pfnFieldRenderer,
                                 RvLowLevelLibraryTask::UnitCharacterFunction pfnUnitCharacter);
