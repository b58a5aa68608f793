#pragma once
// The party board's list window (id 299): the invite and aspire boards on two tabs, a purpose filter with the
// search image button, ten rows of entries and a bar of five buttons (entry, own entry, previous and next page,
// close). It holds no board logic: the search task fills it and reads the tab and the filter back; every click
// reaches the task as a window command (957) or a row selection (959).

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/game/records/RvPartyBoardRecords.h"

#include <gfc/GImageCtrl.h>

#include <cstdint>
#include <list>

class GInt32Access;
class KvUI_ButtonCtrl;
class KvUI_ComboBoxCtrl;
class KvUI_ImgButtonCtrl;
class KvUI_LabelCtrl;
class KvUI_ListBase;
class KvUI_RadioButtonCtrl;

class RvUI_Window_PTSearch : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_PTSearch)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_PT_SEARCH;
    static constexpr int WIDTH = 416;
    static constexpr int HEIGHT = 397;
    static constexpr int ROWS = 10;
    static constexpr int BUTTONS = 5;
    static constexpr int32_t IMAGE_SEARCH = 62270;
    static constexpr int32_t IMAGE_HEADER = 62031;
    static constexpr int32_t IMAGE_MARK = 62269;
    static constexpr int32_t TEXT_BUTTONS = 94000;
    static constexpr int32_t TEXT_TABS = 94010;
    static constexpr int32_t TEXT_TITLE = 94100;

    struct Row
    {
        GRef<KvUI_ListBase> entry;
        GRef<GImageCtrl> mark;
        GRef<KvUI_LabelCtrl> labels[3];
    };

    RvUI_Window_PTSearch();
    RvUI_Window_PTSearch(const RvUI_Window_PTSearch& kOther);
    ~RvUI_Window_PTSearch() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;

    // The selected tab (0 invite, 1 aspire) and the filter item last chosen.
    void GetSearchState(int32_t& iTab, int32_t& iFilter) const;
    void SetFilterList(std::list<PartyBoardText200> kNames);
    // At most ten rows; the rest stay hidden.
    void SetList(std::list<PartyBoardListRow> kRows);
    void SetButtonStates(int32_t iMask);
    void SetTabStates(int32_t iMask);

    int32_t GetFilterIndex() const { return filterIndex; }
    const std::list<PartyBoardText200>& GetFilterNames() const { return filterNames; }
    const Row& GetRow(int i) const { return rows[i >= 0 && i < ROWS ? i : 0]; }
    KvUI_ButtonCtrl* GetButton(int i) const { return i >= 0 && i < BUTTONS ? buttons[i].Get() : nullptr; }
    KvUI_RadioButtonCtrl* GetTab(int i) const { return i == 0 || i == 1 ? tabs[i].Get() : nullptr; }
    KvUI_ComboBoxCtrl* GetFilterCombo() const { return filterCombo; }
    KvUI_ImgButtonCtrl* GetSearchButton() const { return searchButton; }

private:
    void ReleaseControls();
    void BuildRow(int k);

    GRef<KvUI_RadioButtonCtrl> tabs[2];
    GRef<GInt32Access> tabValue;
    GRef<KvUI_ComboBoxCtrl> filterCombo;
    GRef<KvUI_ImgButtonCtrl> searchButton;
    GRef<KvUI_ButtonCtrl> buttons[BUTTONS];
    Row rows[ROWS];
    std::list<PartyBoardText200> filterNames;
    int32_t filterIndex = 0;
};
