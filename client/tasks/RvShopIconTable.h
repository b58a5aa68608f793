#pragma once
// The bag as an NPC shop shows it in an icon-table window (55 sell, 56 repair, 57 cosmetics): the money, the
// second amount and "%02d/50" in the header, fifty cells by bag slot with picture, tooltip, count and equipped
// mark, each enabled or darkened as the shop's rule says, and one selected cell. The shop task writes the window
// through the cells' control addresses.

#include <cstdint>
#include <string>

class KvUI_WindowCtrl;
struct RvItemRecord;
struct RvUnitStatus;

class RvShopIconTable
{
public:
    static constexpr int CELLS = 50;
    static constexpr uint32_t EMPTY_CELL_COLOR = 0x1A9EC0E3u;

    explicit RvShopIconTable(int32_t iWindowId) : windowId(iWindowId) {}

    // Looks the window up, creating it when missing; its handle or 0.
    int32_t Create();
    int32_t GetHandle() const { return handle; }
    KvUI_WindowCtrl* Window() const;
    void Open();
    void Close();

    // The header from the status; every cell empty.
    void Reset(const RvUnitStatus& kStatus);
    void SetCell(int iSlot, const RvItemRecord& kItem, const std::string& kTooltip, bool bEnabled);
    bool IsEnabled(int iSlot) const { return iSlot >= 0 && iSlot < CELLS && enabled[iSlot]; }
    // Marks the cell selected (and the one before unselected); -1 clears the selection.
    void Select(int iSlot);
    int GetSelected() const { return selected; }

private:
    void PostText(int32_t iLine, const std::string& kText);
    void PostSelected(int iSlot, bool bSelected);

    int32_t windowId;
    int32_t handle = 0;
    int selected = -1;
    bool enabled[CELLS] = {};
};
