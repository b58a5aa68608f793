#pragma once
// The channel change task (type 82, "InterfaceChannel"): lists the selectable channels of the current world in
// window 100 with their load, sorted by either column, and asks to move the player to the chosen channel of the
// same world (message 25 with mode 3); asking again for the pending channel cancels the change. The channel
// list comes from the account holder (message 167 asked, 219 answered).

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskMessage219.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <vector>

class RvTaskMessage;

class RvInterfaceChannelTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_CHANNEL;
    static constexpr const char* TASK_NAME = "InterfaceChannel";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_EDIT_TABLE_1;
    static constexpr int32_t NO_CHANGE_ZONE_KIND = 4;
    static constexpr float LIST_REQUEST_INTERVAL = 30.0f;
    static constexpr int32_t FULL_LOAD = 100;
    // Client texts: the change button's two labels and the load states from low to full.
    static constexpr int32_t TEXT_CHANGE = 26020;
    static constexpr int32_t TEXT_FULL = 26021;
    static constexpr int32_t TEXT_BUSY = 26022;
    static constexpr int32_t TEXT_NORMAL = 26023;
    static constexpr int32_t TEXT_LOW = 26024;
    static constexpr int32_t TEXT_CANCEL = 26025;
    static constexpr uint32_t CURRENT_CHANNEL_COLOR = 0xffff00u;
    static constexpr uint32_t FULL_CHANNEL_COLOR = 0xff0000u;

    RvInterfaceChannelTask();
    ~RvInterfaceChannelTask() override;

    void SetPause(bool bPause) override;
    bool Initialize() override;
    bool Update() override { return true; }
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    bool IsChangeButtonUsable() const;
    // The status text id of a load (a signed byte).
    static int32_t LoadTextId(int8_t cLoad);

    bool paused = false;
    int32_t characterId = 0;
    int32_t currentChannel = -1;
    float lastRequest = -100.0f;
    int32_t tableWindow = 0;
    std::vector<RvTaskMessage219::Entry> channels;
    bool sortByLoad = true;
    bool loadAscending = true;
    bool idAscending = true;
    int32_t selectedRow = -1;
    int32_t pendingChannel = -1;
    bool changeAllowed = true;

protected:
    // Whether the current zone lets the player change channel; unchanged (the current value) without the
    // field-information task or its zone record.
    virtual bool ReadChangeAllowed() const;

private:
    void EndSelf() const;
    void TakeChannelList(const RvTaskMessage& kMessage);
    void OnHeaderClick(int32_t iColumn);
    void OnRowSelected(int32_t iRow);
    void AskForChange(int32_t iRow);
    void ShowHeaderStates() const;
    void SortAndFill();
    void FillTable() const;
    void SetRowCount(int32_t iCount) const;
    void RefreshChangeButton() const;
    void SetChangeButton(bool bUsable) const;
    void SetChangeLabel(int32_t iTextId) const;
    bool IsRowValid(int32_t iRow) const { return iRow >= 0 && iRow < static_cast<int32_t>(channels.size()); }
    static int8_t LoadOf(const RvTaskMessage219::Entry& kEntry) { return static_cast<int8_t>(kEntry.m_ucValue); }
};
