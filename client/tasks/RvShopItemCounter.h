#pragma once
// What the counters of an NPC shop that work on an owned item share (repair, cosmetics): the bag as the icon
// table of the counter's window, the confirm window (257) that shows the selected item's view, the shop keeper
// they greet through, the cell clicks (a second click on the selected cell confirms), the close button, the
// catalogue that arrives late and the bag refilled once a frame after an item list. Each counter says which cells
// it enables, what its commands do, and what it sends once the confirm window answers yes.

#include "client/game/ShopItemView.h"
#include "client/tasks/RvShopIconTable.h"
#include "client/tasks/RvShopWindowTask.h"

#include <cstdint>

class RvShopEntry;
class RvTaskMessage;
struct RvItemRecord;
struct RvUnitStatus;

class RvShopItemCounter : public RvShopWindowTask
{
public:
    ~RvShopItemCounter() override;

    bool Initialize() override { return true; }
    bool Update() override;

    int GetSelectedSlot() const { return table.GetSelected(); }
    const RvShopIconTable& GetTable() const { return table; }

protected:
    struct Counter
    {
        const char* pcName;
        int32_t iTypeId;
        int32_t iShopKind;
        int32_t iWindowId;
        int32_t iConfirmKind;
        uint32_t uiResultCode; // the server's answer to the counter's request
        int32_t iWelcomeTalk;
    };

    // Builds the counter's windows closed; the counter's own constructor then calls Open.
    RvShopItemCounter(const Counter& kCounter, RvShopEntry* pkEntry);
    // The keeper, the bag, and with a catalogue the table shown and the welcome said.
    void Open();

    // The bag's cells, each with its confirm view's price in the tooltip, as the counter's rule enables them.
    void Fill();
    // The counter's rule for an owned item with its confirm view, for the player of the status.
    virtual bool CellEnabled(const RvItemRecord& kItem, const ShopItemView& kView,
                             const RvUnitStatus& kStatus) const = 0;
    // A button of the counter's window (param1 of the command message).
    virtual void Command(int32_t iCommand) = 0;
    // The confirm window answered yes for the selected item.
    virtual void Accepted(const RvItemRecord& kItem) = 0;
    virtual void Result(const RvTaskMessage& kMessage) = 0;
    // The view the confirm window shows for an owned item.
    virtual ShopItemView ConfirmView(const RvItemRecord& kItem) const = 0;

    // The selected cell's view in the confirm window, once the tables describe it and the rule enables it.
    void Confirm();
    void CloseConfirm();
    // Closes the table and asks the shop root to close the counter.
    void CloseCounter();
    const RvItemRecord* SelectedItem() const;
    int32_t ShopId() const;
    const RvUnitStatus* Status() const;

    RvShopEntry* catalogue = nullptr;
    RvShopIconTable table;

private:
    bool ServerReply(const RvTaskMessage& kMessage) override;
    void ControlEvent(const RvTaskMessage& kMessage) override;
    void CommandEvent(const RvTaskMessage& kMessage) override;
    void ValueEvent(const RvTaskMessage& kMessage) override;
    void CatalogueArrived(const RvTaskMessage& kMessage) override;

    Counter counter;
    int32_t confirmHandle = 0;
};
