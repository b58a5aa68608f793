#pragma once
// The NPC talk task (type 173, "InterfaceNpcTalk"): plays an NPC's monologue (a CEventMessageData record)
// line by line on a timer in the NPC announcement window (window 218). A line reads
// speaker">>"text"[["image"]]""//"seconds; each part but the text may be missing. Further monologues asked
// for while one plays (846 with interface 89) queue without duplicates and open one second after the
// current one's window closed. The end of an event does not end it.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvEventTalkTask.h"

#include <cstdint>
#include <deque>
#include <string>

class RvTaskMessage;

class RvEventNpcTalkTask : public RvEventTalkTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_EVENT_NPC_TALK;
    static constexpr const char* TASK_NAME = "InterfaceNpcTalk";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_ANNOUNCE_NPC;
    static constexpr int32_t INTERFACE_NUMBER = 89;
    static constexpr float SECONDS_PER_BYTE = 0.1f;
    static constexpr float MIN_LINE_SECONDS = 1.0f;
    static constexpr float RESTART_DELAY = 1.0f;

    // One line taken apart.
    struct TalkLine
    {
        bool bHasSpeaker = false;
        std::string kSpeaker;
        std::string kText;
        int32_t iImageId = -1;
        bool bHasSeconds = false;
        float fSeconds = 0.0f;
    };

    explicit RvEventNpcTalkTask(int32_t iTalkId);
    ~RvEventNpcTalkTask() override;
    // The task from an 846 request with interface 89 (the talk id its second value); null for another.
    static RvTask* Create(const RvTaskMessage* pkRequest);

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;
    bool Show() override;

    static TalkLine ParseLine(const std::string& kLine);
    // The seconds a line stays: its own time, else 0.1 s a byte of its text but at least 1 s.
    static float LineSeconds(const TalkLine& kLine);

    int32_t GetTalkId() const { return talkId; }
    const std::string& GetSpeakerName() const { return speakerName; }
    float GetNextLineTime() const { return nextLineTime; }
    const std::deque<int32_t>& GetQueuedTalks() const { return queuedTalks; }

private:
    bool LoadTalk();
    void ShowLine(const std::string& kLine);
    void AdvanceLine();

    int32_t talkId;
    const RvCEventMessageDataRecord* record = nullptr;
    int32_t currentLineKey = -1;
    std::string speakerName;
    float nextLineTime = -1.0f;
    std::deque<int32_t> queuedTalks;
    float restartTime = -1.0f;
};
