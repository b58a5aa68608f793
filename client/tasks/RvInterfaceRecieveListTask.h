#pragma once
// The received-offers board (type 125, "RvInterfaceRecieveList"): window 291 lists, ten a page, the replies other
// players sent to the own posts (received mode) or the player's own replies (sent mode) of the clan, party, sell
// and buy boards. The lists live in the player data; the search-list task answers the page requests (799-809) and
// this task refills 0.5 s after a successful answer. A row opens the reply in one of the six detail tasks.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_RecieveList.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskMessage219.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <vector>

class RvPlayerData;
class RvTaskMessage;

// The display state (0-3) of a reply's stored state byte: 1 shows 2, 2 shows 3, 3 shows 0, any other 1.
int32_t RvRecieveDisplayState(int32_t iStored);

class RvInterfaceRecieveListTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_RECIEVE_LIST;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_RECIEVE_LIST;
    static constexpr int ROWS = 10;

    enum Tab : int32_t
    {
        TAB_CLAN = 0,
        TAB_PARTY = 1,
        TAB_SELL = 2,
        TAB_BUY = 3,
    };

    enum Flag : uint16_t
    {
        FLAG_WAITING_ACCOUNTS = 0x02,
        FLAG_ACCOUNTS = 0x04,
        FLAG_BUSY = 0x08,
        FLAG_COOL_DOWN = 0x10,
        FLAG_FIRST_PAGE = 0x20,
        FLAG_LAST_PAGE = 0x40,
        FLAG_NO_SELECTION = 0x80,
    };

    RvInterfaceRecieveListTask();
    ~RvInterfaceRecieveListTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    uint16_t GetFlags() const { return flags; }
    int32_t GetPage() const { return page; }
    int32_t GetConfirmedPage() const { return confirmedPage; }
    int32_t GetTab() const { return tab; }
    uint8_t GetMode() const { return mode; }
    int8_t GetSelectedRow() const { return selectedRow; }
    int32_t GetRowId(int i) const { return i >= 0 && i < ROWS ? rowIds[i] : -1; }
    const std::vector<RvTaskMessage219::Entry>& GetAccountList() const { return accountList; }

private:
    RvUI_Window_RecieveList* Window() const;
    void CloseAndEnd();
    void LoadTab();
    void FillRows();
    // The number of entries of the list the tab shows.
    size_t ShownCount(const RvPlayerData& kData) const;
    void OpenDetail();
    void OnPageAnswer(const RvTaskMessage& kMessage);
    void OnCommand(int32_t iValue, int32_t iKind);
    bool Blocked() const { return (flags & (FLAG_BUSY | FLAG_COOL_DOWN)) != 0; }

    int32_t windowHandle = 0;
    RvUI_Window_RecieveList* window = nullptr;
    int8_t selectedRow = -1;
    uint16_t flags = 0;
    float timerDue = 0.0f;
    uint8_t timerArmed = 0;
    uint8_t timerActive = 0;
    int32_t rowIds[ROWS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int32_t page = -1;
    int32_t confirmedPage = 0;
    int32_t tab = TAB_CLAN;
    std::vector<RvTaskMessage219::Entry> accountList;
    uint8_t mode = 0;
};
