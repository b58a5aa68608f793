#pragma once
// The event play task (type 41, "EventPlay"): it conducts the scripted events the game server sends one step
// at a time (speech balloons, choices, cut-scenes, facilities, event directions, texts, sounds, quakes and the
// trial banners). While an event plays the client is in event mode: letterbox bars, the movement, camera and
// target processes paused, the units other than the event's hidden, the event camera and the HUD's event
// display. The player's answers come back from the balloon and choice tasks and the cut-scene and direction
// players, and are forwarded to the server as event replies (message 395). An event ends 8 seconds after the
// last answer unless the server sends another step or the end first.

#include "client/app/RvTask.h"
#include "client/app/RvTaskMessage.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/graphics/RvPolygonMovieTask.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// 49 to the cut-scene task: show or hide the letterbox bars, sliding or at once (the cut-scene task's own message,
// which it takes only in that class).
using RvLetterboxMessage = RvTaskMessage49;

// 45 to the game process manager: open the balloon task for the speaker's text.
class RvEventBalloonRequestMessage : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 45;
    RvEventBalloonRequestMessage(int32_t iSpeaker, int32_t iMessageId, int32_t iValue16,
                                 std::vector<int32_t> kArguments)
        : RvTaskMessage(CODE), m_iSpeaker(iSpeaker), m_iMessageId(iMessageId), m_iValue16(iValue16),
          m_kArguments(std::move(kArguments))
    {
    }
    int32_t m_iSpeaker;
    int32_t m_iMessageId;
    int32_t m_iValue16; // carried from the balloon step, not used by the balloon
    std::vector<int32_t> m_kArguments;
};

// 46 to the game process manager: open the choice task with the question and the (value, text id) answers.
class RvEventChoiceRequestMessage : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 46;
    RvEventChoiceRequestMessage(int32_t iSpeaker, int32_t iMessageId, std::vector<std::pair<int32_t, int32_t>> kAnswers)
        : RvTaskMessage(CODE), m_iSpeaker(iSpeaker), m_iMessageId(iMessageId), m_kAnswers(std::move(kAnswers))
    {
    }
    int32_t m_iSpeaker;
    int32_t m_iMessageId;
    std::vector<std::pair<int32_t, int32_t>> m_kAnswers;
};

class RvEventPlayTask : public RvTask, public RvEventPlayAccess
{
public:
    static constexpr int32_t TYPE_ID = RvEventPlayAccess::TYPE_ID;
    static constexpr const char* TASK_NAME = "EventPlay";
    static constexpr float ANSWER_END_DELAY = 8.0f;
    static constexpr float CAMERA_MOVE_SECONDS = 0.5f;
    static constexpr float CAMERA_WAIT_SECONDS = 0.6f;
    static constexpr float CAMERA_RETURN_SECONDS = 1.0f;
    static constexpr uint8_t NO_BANNER = 255;
    static constexpr uint16_t NO_SECONDS = 65535;

    enum EventState
    {
        STATE_NONE = -1,
        STATE_BALLOON = 1,
        STATE_CHOICE = 2,
        STATE_CUT_SCENE = 3,
        STATE_FACILITY = 4,
        STATE_DIRECTION = 5,
        STATE_ANSWERED = 6,
    };

    RvEventPlayTask();
    ~RvEventPlayTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    bool IsPlaying() const override { return playing; }
    float GetLastEventTime() const override { return lastEventTime; }
    int32_t GetState() const { return state; }
    int GetPlayState() const override { return state; }
    int32_t GetNpcUnitId() const { return npcUnitId; }
    // Shows or hides the event's unit; false without the unit manager.
    bool SetNpcVisible(bool bVisible);

    bool BeginEvent(int32_t iUnitId, int32_t iKind);
    bool EndEvent();
    // Holds the message for the target type until now + delay (at once for a delay of 0 or less); a message
    // already held is deleted unposted. False for a null message.
    bool ScheduleMessage(RvTaskMessage* pkMessage, int32_t iTargetType, float fDelay);
    bool SetFocusUnit(int32_t iUnitId);
    void ShowTrialBanner();

    int32_t GetCameraMode() const { return cameraMode; }
    int32_t GetFocusUnitId() const { return focusUnitId; }
    float GetEndTime() const { return endTime; }
    float GetScheduledDueTime() const { return scheduledDueTime; }
    int32_t GetCutSceneId() const { return cutSceneId; }
    const std::vector<std::string>& GetDeferredTexts() const { return deferredTexts; }
    int32_t GetBannerLabelImage() const { return bannerLabelImage; }
    int32_t GetBannerNumberImage() const { return bannerNumberImage; }

private:
    float Now() const { return GetTaskTime(); }
    void Reply(int32_t iKind, int32_t iValue, int32_t iUnitId = -1);
    void PostToType(RvTaskMessage* pkMessage, int32_t iType, float fDelay = 0.0f);
    void PostToAll(RvTaskMessage* pkMessage);
    void OnBalloonStep(const RvTaskMessage* pkMessage);
    void OnChoiceStep(const RvTaskMessage* pkMessage);
    void OnFacilityStep(int32_t iUnitId, int32_t iKind, int32_t iValue);
    void OnEventText(int32_t iMessageId);
    void OnAnnouncement(int32_t iMessageId, int32_t iKind);
    void OnFloatingText(const RvTaskMessage* pkMessage);
    void OnSound(int32_t iSoundId, int32_t iDelay);
    void OnQuake(const RvTaskMessage* pkMessage);
    void OnUnitPose(int32_t iUnitId, uint8_t ucFlags);
    void CloseConflictingWindows();
    void RemoveBanner();
    bool IsOwnOrPartner(int32_t iUnitId) const;

    bool playing = false;
    int32_t state = STATE_NONE;
    int32_t npcUnitId = -1;
    int32_t cameraMode = 0;
    int32_t focusUnitId = -1;
    RvTaskMessage* scheduledMessage = nullptr;
    int32_t scheduledTargetType = 0;
    float scheduledDueTime = -1.0f;
    float endTime = -1.0f;
    bool cutSceneWaits = false;
    int32_t cutSceneId = -1;
    bool cutSceneRunning = false;
    std::vector<std::string> deferredTexts;
    uint8_t trialBannerKind = NO_BANNER;
    uint16_t trialSeconds = NO_SECONDS;
    int32_t bannerBaseImage = -1;
    int32_t bannerLabelImage = -1;
    int32_t bannerNumberImage = -1;
    float lastEventTime = -1.0f;
};
