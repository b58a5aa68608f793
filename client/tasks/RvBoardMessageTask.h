#pragma once
// The message to the poster of a board entry (the party and trade boards): the comment window collects a short text,
// and the send button posts it with the entry id to the entry's board and notes it as the board's last message.
// Sending also ends the detail task that opened it; cancelling and the title close end only this task.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/tasks/RvBoardWindowTask.h"

#include <cstdint>

class RvTaskMessage;
class RvUI_Window_Comment;

class RvBoardMessageTask : public RvBoardWindowTask<RvUI_Window_Comment>
{
public:
    static constexpr int32_t WINDOW_ID = RV_WINDOW_COMMENT;

    ~RvBoardMessageTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    int32_t GetEntryId() const { return entryId; }

public:
    // What tells one board's message task from another's. The entry kind `markedKind` sends `markedMessage` and
    // notes it in the last-message slot `markedSlot`; every other kind the other pair.
    struct Board
    {
        int32_t typeId;
        const char* name;
        int32_t detailTask;
        uint8_t markedKind;
        uint32_t markedMessage;
        uint32_t otherMessage;
        int32_t markedSlot;
        int32_t otherSlot;
        // The entry id of a task opened without an entry.
        int32_t noEntry;
        // Whether the send button without the player's data still closes the window and ends both tasks.
        bool endsWithoutPlayerData;
    };

protected:
    // From the open request (param 2 the entry id, then the kind); anything else gives a task without an entry.
    RvBoardMessageTask(const Board& kBoard, const RvTaskMessage* pkRequest);
    RvBoardMessageTask(const Board& kBoard, int32_t iEntryId, uint8_t ucKind);

    uint8_t Kind() const { return kind; }

private:
    void Send();
    void CloseAndEnd();

    const Board& board;
    int32_t entryId;
    uint8_t kind = 0;
};
