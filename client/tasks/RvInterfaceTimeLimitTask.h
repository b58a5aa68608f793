#pragma once
// The time limit (task type 158): counts a server-given limit down in the timer window (326) as minutes,
// seconds and hundredths, shows the limit's start, warning, end and time-over texts in the countdown band (356)
// and, by the record's flags, in the chat, asks the server whether the time is really over when its clock runs
// out, and follows the server's end-of-limit message. An entry into a zone that is not a run's ends it.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvItemTables.h"

#include <cstddef>
#include <cstdint>
#include <string>

class RvPlayerData;
class RvTaskMessage;
class RvUI_Window_Countdown;
class RvUI_Window_TimeAttack;

// What the task reads of a TimeLimitData record.
struct RvTimeLimitInfo
{
    static constexpr int TEXT_COUNT = 4;
    uint16_t totalSeconds = 0;
    uint16_t warnSeconds = 0;
    std::string texts[TEXT_COUNT]; // start, warning, end, time-over
    uint8_t chatFlags[TEXT_COUNT] = {};
};

class RvInterfaceTimeLimitTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_TIME_LIMIT;
    static constexpr const char* TASK_NAME = "RvInterfaceTimeLimitTask";
    static constexpr int32_t TIMER_WINDOW_ID = RV_WINDOW_TIME_ATTACK;
    static constexpr int32_t COUNTDOWN_WINDOW_ID = RV_WINDOW_COUNTDOWN;
    static constexpr int32_t RUN_ZONE_KIND = 4;
    static constexpr int32_t TIMER_MODE = 3;
    static constexpr size_t TEXT_BYTES = 255;
    // The record: id, total and warning seconds, four texts of 304 bytes, four chat flags.
    static constexpr size_t RECORD_TOTAL = 4;
    static constexpr size_t RECORD_WARN = 6;
    static constexpr size_t RECORD_TEXTS = 8;
    static constexpr size_t RECORD_TEXT_SIZE = 304;
    static constexpr size_t RECORD_CHAT_FLAGS = 1224;

    enum TextKind
    {
        TEXT_START = 0,
        TEXT_WARNING = 1,
        TEXT_END = 2,
        TEXT_TIME_OVER = 3,
    };
    // The client texts that stand in for an empty record text, by kind.
    static constexpr int32_t FALLBACK_TEXTS[4] = {26200, 26201, 26203, 26202};

    enum StateFlag : uint32_t
    {
        stopped = 0x2,
        messageShown = 0x4,
        overAsked = 0x8,
        zoneChanged = 0x10,
        playerAppeared = 0x20,
        overRequestSent = 0x40,
        messageClosed = 0x80,
        warningShown = 0x100,
        timeOverShown = 0x200,
        endShown = 0x400,
        overFinal = 0x800,
        awaitEntry = 0x1000,
        endDeferred = 0x2000,
    };

    // The lengths, texts (each cut at 255 bytes between characters) and chat flags of a TimeLimitData record.
    static void ReadLimitFields(const RvTimeLimitDataRecord& kRecord, RvTimeLimitInfo& kInfo);

    RvInterfaceTimeLimitTask(uint8_t ucLimitId, float fStartTime, uint8_t ucShowStart, uint8_t ucAwaitEntry);
    // From the process request (interface 88): the id, the start time's bits, the show-start and wait flags.
    explicit RvInterfaceTimeLimitTask(const RvTaskMessage* pkRequest);
    ~RvInterfaceTimeLimitTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    bool SetupTimer();
    bool ShowText(int iKind);
    void ZoneCheck();
    void AskOver();
    void MessageDone();
    void OnLimitEnd(uint8_t ucId, uint8_t ucEndKind, uint8_t ucDeferred);
    void OnOverAnswer(uint8_t ucOk, float fValue);
    void Restart(const RvTaskMessage& kRequest);
    void OnInterfaceReset();

    bool Has(uint32_t uiFlags) const { return (state & uiFlags) != 0; }

    int32_t countdownWindow = 0;
    RvUI_Window_Countdown* countdownCtrl = nullptr;
    int32_t timerWindow = 0;
    RvUI_Window_TimeAttack* timerCtrl = nullptr;
    uint8_t limitId = 0;
    float startTime = 0.0f;
    uint8_t showStart = 0;
    float totalSeconds = 0.0f;
    int32_t timerMode = TIMER_MODE;
    float remaining = -1.0f;
    uint8_t deferredEnd = 0;
    bool hasRecord = false;
    RvTimeLimitInfo record;
    int32_t zoneStamp = -1;
    uint32_t state = 0;

protected:
    virtual const RvPlayerData* FindPlayerData() const;
    virtual bool ReadZoneStamp(int32_t& iStamp) const;
    virtual bool ReadZoneKind(int32_t& iKind) const;
    virtual bool ReadServerTime(float& fTime) const;
    virtual bool ReadLimitRecord(int32_t iId, RvTimeLimitInfo& kInfo) const;
    virtual void PostChat(const char* pcText);

private:
    // Initialisation steps 1 to 5; false when the task cannot count.
    bool Prepare();
    // The clock step: remaining time from the server time, the question when it ran out; false without the
    // game system.
    bool ClockStep(bool bOverFinalGoesOn);
    void ShowRemaining(int32_t iStyle);
    void CloseCountdown();
    void EndTask();
    void Set(uint32_t uiFlags) { state |= uiFlags; }
    void Clear(uint32_t uiFlags) { state &= ~uiFlags; }
};
