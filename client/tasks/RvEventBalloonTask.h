#pragma once
// The event balloon task (type 171, "EventBalloon"): shows an NPC's lines one after another in the speech
// balloon (window 200) over the speaker's head, following the speaker on screen. A click or one of the advance
// keys shows the next line; after the last one (or a single CMessageData text) it answers 47 with 0 and ends.
// The end of the event (405) ends it at any time.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvEventTalkTask.h"

#include <cstdint>
#include <string>
#include <vector>

class RvTaskMessage;

class RvEventBalloonTask : public RvEventTalkTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_EVENT_BALLOON;
    static constexpr const char* TASK_NAME = "EventBalloon";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_SPEECH_BALLOON;
    static constexpr const char* HEAD_NODE = "h_e_if";
    static constexpr uint32_t ADVANCE_KEYS[3] = {0x1C, 0x6A, 0x39};
    static constexpr size_t FORMAT_BYTES = 255;
    static constexpr size_t MAX_ARGUMENTS = 8;

    RvEventBalloonTask(int32_t iSpeaker, int32_t iMessageId, int16_t sValue16, std::vector<int32_t> kArguments);
    ~RvEventBalloonTask() override;
    // The task from a 45 request; null for another message.
    static RvTask* Create(const RvTaskMessage* pkRequest);

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;
    bool Show() override;

    bool ShowText(const char* pcText);
    // The speaker's screen position in pixels; false when it cannot be computed.
    bool ComputeAnchor(float& fX, float& fY) const;
    // The text formatted with the first (at most eight) arguments, cut to 255 bytes.
    static std::string FormatWithArguments(const std::string& kText, const std::vector<int32_t>& kArguments);

    int32_t GetAnchorX() const { return anchorX; }
    int32_t GetAnchorY() const { return anchorY; }
    int32_t GetCurrentLineKey() const { return currentLineKey; }

private:
    void Advance();
    void FollowSpeaker();

    int32_t speakerUnitId;
    int32_t messageId;
    int16_t value16;
    std::vector<int32_t> arguments;
    int32_t anchorX = -1;
    int32_t anchorY = -1;
    const RvCEventMessageDataRecord* record = nullptr;
    int32_t currentLineKey = -1;
};
