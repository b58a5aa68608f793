#pragma once
// What the short-lived talking tasks of a scripted event share (the balloon, choice and NPC talk tasks): the
// window they show, ending themselves through the game process manager, and the event texts by message id
// (the lines of a CEventMessageData record, else one CMessageData text).

#include "client/app/RvTask.h"

#include <cstdint>
#include <string>

struct RvCEventMessageDataRecord;

class RvEventTalkTask : public RvTask
{
public:
    static constexpr int32_t LOG_MISSING_TASK = 11;
    static constexpr int32_t LOG_MISSING_TEXT = 12;
    static constexpr size_t TEXT_UNITS = 1024;

    ~RvEventTalkTask() override;

    // Opens the window and shows the first text.
    virtual bool Show() = 0;
    // Closes the task's window while its handle still resolves to a window.
    virtual void CloseWindow();

    int32_t GetWindowHandle() const { return m_iWindowHandle; }

    // The record of the id, or null (also without the game information task).
    static const RvCEventMessageDataRecord* FindRecord(int32_t iMessageId);
    // The record's line of the key; false when it has none.
    static bool LineOf(const RvCEventMessageDataRecord* pkRecord, int32_t iKey, std::string& kText);
    // The key of the line after the key's line; false when the key has none or no line follows.
    static bool NextKey(const RvCEventMessageDataRecord* pkRecord, int32_t iKey, int32_t& iNext);
    // The first line of the record, else the CMessageData text; false with neither.
    static bool FirstText(int32_t iMessageId, std::string& kText);
    static bool HasGameInfo();

protected:
    RvEventTalkTask(const char* pcName, int32_t iTypeId);
    // Message 19 with the own type to the game process manager, once.
    void EndSelf();

    int32_t m_iWindowHandle = 0;

private:
    bool m_bEndAsked = false;
};
