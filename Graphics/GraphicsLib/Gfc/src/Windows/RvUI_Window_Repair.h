#pragma once
// The maximum-endurance repair window (id 322, 225 x 250): the items the repair can restore, five cells at a time
// with a horizontal scroll bar, the chosen item's endurance, the skill's cost and cancel and OK buttons. The
// repair task fills it; its cell, close and button events reach that task through the interface-event task.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <gfc/GRangeCtrl.h>

#include <cstdint>
#include <memory>
#include <vector>

// One item the repair can restore, as the task hands it over.
struct RepairEntry
{
    static constexpr size_t DESCRIPTION_SIZE = 6144;
    int32_t iconId = 0;
    char description[DESCRIPTION_SIZE] = {}; // UTF-8 with the UI text markup
    int32_t currentMaxEndurance = 0;
    int32_t baseMaxEndurance = 0;
    uint8_t flag = 0; // 1 shows the marker "E"
};

class RvUI_Window_Repair : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Repair)
    static constexpr int WIDTH = 225;
    static constexpr int HEIGHT = 250;
    static constexpr int CELLS = 5;
    static constexpr int32_t IMAGE_HEADER = 62024;
    static constexpr int32_t IMAGE_CELL_FRAME = 62030;
    static constexpr int32_t IMAGE_BUTTON_BAR = 62031;
    static constexpr int32_t TEXT_TITLE = 65100;
    static constexpr int32_t TEXT_COST_TWO = 65101;
    static constexpr int32_t TEXT_COST_ONE = 65102;
    static constexpr int32_t TEXT_ENDURANCE = 65103;
    static constexpr int32_t TEXT_CANCEL = 65000;
    static constexpr int32_t TEXT_OK = 65001;
    static constexpr uint32_t EMPTY_CELL_COLOR = 0x1A9EC0E3u;

    RvUI_Window_Repair();
    RvUI_Window_Repair(const RvUI_Window_Repair& kOther);
    ~RvUI_Window_Repair() override;

    void BuildContents(int iArgument) override;
    bool HandleMessage(const GMessage& kMessage) override;

    // Copies the list, chooses nothing, scrolls to the first entry, clears the endurance text and draws the page.
    void SetItems(const std::vector<RepairEntry>& kEntries);
    // b = -1: the one-value cost text with a; otherwise the two-value text with a and b.
    void SetCost(int32_t a, int32_t b);
    void SetOkEnabled(bool bEnabled);

    int32_t GetChosenEntry() const { return chosenEntry; }
    int32_t GetFirstVisibleEntry() const;
    const std::vector<RepairEntry>& GetEntries() const { return entries; }
    KvUI_IconCtrl* GetCell(int i) const { return i >= 0 && i < CELLS ? cells[i].Get() : nullptr; }
    GScrollCtrl* GetScrollBar() const { return scrollBar; }
    KvUI_LabelCtrl* GetInfoLabel() const { return infoLabel; }
    KvUI_LabelCtrl* GetCostLabel() const { return costLabel; }
    KvUI_ButtonCtrl* GetButton(int i) const { return i == 0 || i == 1 ? buttons[i].Get() : nullptr; }

private:
    void DrawPage();
    void ResetCellRecord(int iCell);

    GRef<KvUI_IconCtrl> cells[CELLS];
    // Rebuilt for every page: the records are the cells' looks as last applied.
    std::unique_ptr<KvUI_IconEventData> cellRecords[CELLS];
    GRef<GScrollCtrl> scrollBar;
    GRef<KvUI_LabelCtrl> infoLabel;
    GRef<KvUI_LabelCtrl> costLabel;
    GRef<KvUI_ButtonCtrl> buttons[2];
    std::vector<RepairEntry> entries;
    int32_t chosenEntry = -1;
};
