#pragma once
// The base of the dialog tasks (yes/no, yes/no with text input, calculator): the fields they fill from the
// request that opens them, and the routines that fill and show dialog windows over their owner window. A
// dialog answers under the requester's reply code, posted to every task.

#include "client/app/RvTask.h"

#include <cstddef>
#include <cstdint>

class GFormattedString;
class RvTaskMessage;

class RvInterfaceDialogTask : public RvTask
{
public:
    static constexpr size_t TEXT_UNITS = 256; // 255 UTF-16 characters and the terminator
    static constexpr int ICON_COUNT = 4;
    static constexpr uint32_t HIGHLIGHT_COLOR = 0xFFFF0000u;
    static constexpr uint32_t EMPTY_SLOT_COLOR = 0x1A9EC0E3u;

    RvInterfaceDialogTask() = default;

    // Inserts the count of rows at the end of the dialog window's icon table (sub id = table number).
    bool AddIconRows(int32_t iTableNumber, int32_t iCount);

    int32_t dialogWindow = 0;
    bool restorePending = false;
    char16_t messageText[TEXT_UNITS] = {};
    int32_t replyCode = 0;
    uint16_t iconIds[ICON_COUNT] = {};
    int32_t iconNumber = 0;
    int32_t maxValue = 0;
    bool awaitingAnswer = false;
    int32_t ownerWindow = 0;
    int32_t m_iSpare = 0;
    int32_t passValue1 = 0;
    int32_t passValue2 = 0;

protected:
    // The answer under the reply code to every task, now; a null message posts nothing.
    void PostToAll(RvTaskMessage* pkMessage) const;
    // Message 19 with the task's own type: the game process manager ends it.
    void EndSelf() const;
    // The window's current state (0 when it has no window control).
    static int32_t WindowState(int32_t iHandle);
    static void CloseWindowOf(int32_t iHandle);
};

// The window shown over its owner (0: none, the window keeps its remembered place); false when the handle
// names no control.
bool OpenWindowOverOwner(int32_t iWindowHandle, int32_t iOwnerHandle);
// The text as the window's formatted text number iTextNumber (kind 11), the range from the highlight start
// of the highlight length in red; nothing for a null text.
// The formatted text of SetDialogFormattedText; the caller holds the one reference (null for a null text).
GFormattedString* CreateDialogText(const char16_t* pcText, uint16_t usHighlightStart, int16_t sHighlightLength);
void SetDialogFormattedText(int32_t iWindowHandle, int32_t iTextNumber, const char16_t* pcText,
                            uint16_t usHighlightStart, int16_t sHighlightLength);
// The icon of a table cell (table number, row): the image over the plain look with its number badge; a
// negative row does nothing.
void SetDialogCellIcon(int32_t iWindowHandle, int32_t iTableNumber, int32_t iRow, int32_t iImageId, int32_t iNumber);
// The window's own icon number iIconNumber: the image over the default look, clickable and selected as asked.
void SetDialogIcon(int32_t iWindowHandle, int32_t iIconNumber, int32_t iImageId, int32_t iNumber, bool bClickable);
bool RemoveIconRows(int32_t iWindowHandle, int32_t iTableNumber, int32_t iCount);
// Insert or remove rows so that the table holds the count; the table's present count, -1 without a table.
int32_t ResizeIconTable(int32_t iWindowHandle, int32_t iTableNumber, int32_t iCount);
// The calculator's second formatted text: the number, or the empty text for 0 and below.
void SetCalculatorNumberText(int32_t iWindowHandle, int32_t iValue);
