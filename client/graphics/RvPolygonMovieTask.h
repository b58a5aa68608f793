#pragma once
// The system task "PolygonMovie" (type 11): owns the cut-scene director, updates and draws it
// on the frame's update and draw messages, and turns the cut-scene messages of the rest of the
// game into director calls: 50 plays an event direction (fade to black over 1 s, zone music
// off with message 35, message 51 posted when the last movie ends), 52 closes it (fade back in
// over 2 s, zone music on), 161 and 405 close at once without 51, 49 moves the letterbox bars.
// Other scenes find the task by its type and use its director directly.

#include "client/app/RvTask.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class KvPolyMovieDirector;
class KvWorldRenderer;

// 49: the letterbox bars shown or hidden, slid or at once.
class RvTaskMessage49 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 49;
    RvTaskMessage49(uint8_t ucShow, uint8_t ucAnimate) : RvTaskMessage(CODE), m_ucShow(ucShow), m_ucAnimate(ucAnimate)
    {
    }
    uint8_t GetShow() const { return m_ucShow; }
    uint8_t GetAnimate() const { return m_ucAnimate; }

private:
    uint8_t m_ucShow;
    uint8_t m_ucAnimate;
};

class RvPolygonMovieTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_POLYGON_MOVIE;
    static constexpr const char* TASK_NAME = "PolygonMovie";
    enum Message : uint32_t
    {
        MSG_DRAW = 6,
        MSG_UPDATE = 7,
        MSG_ZONE_MUSIC = 35,
        MSG_LETTERBOX = 49,
        MSG_PLAY = 50,
        MSG_PLAYED = 51,
        MSG_CLOSE = 52,
        MSG_CLOSE_NOW = 161,
        MSG_CLOSE_RUNNING = 405,
    };
    // The renderer of the game field, or null without a field.
    typedef KvWorldRenderer* (*FieldRendererFunction)();

    RvPolygonMovieTask();
    ~RvPolygonMovieTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    KvPolyMovieDirector* GetDirector() const { return m_pkDirector; }
    float GetStartTime() const { return m_fStartTime; }
    int32_t GetPendingId() const { return m_iPendingId; }
    bool IsFaded() const { return m_ucFaded != 0; }
    bool IsRunning() const { return m_ucRunning != 0; }

    static void SetFieldRendererFunction(FieldRendererFunction pfnFieldRenderer);
    // The director of the running task, or null.
    static KvPolyMovieDirector* FindDirector();

private:
    void RequestPlay(int32_t iDirectionId);
    void Close();
    void PostZoneMusic(uint8_t ucOn, float fMilliseconds);
    static float AppTime();

    KvPolyMovieDirector* m_pkDirector;
    float m_fStartTime;
    int32_t m_iPendingId;
    uint8_t m_ucFaded;
    uint8_t m_ucRunning;
};

// Registers the task's constructor with the task factory and the lookup of the field's
// renderer that starting a direction needs.
void RegisterPolygonMovieTask(RvPolygonMovieTask::FieldRendererFunction pfnFieldRenderer);
