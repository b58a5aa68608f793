#pragma once
// The expert window (366): page 0 lists the experts ten rows at a time under the point total and maximum, page 1
// the chain experts four rows at a time with the members and description of the selected chain. Every row is an
// expert block; its image buttons report (list index, kind): 2 select, 3 mark, 4 state of an expert row, 5
// select and 6 mark of a chain row. The two bottom buttons report item index 0 (left) and 1 (right).

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/ExpertBlock.h"

#include <gfc/GLabelCtrl.h>
#include <gfc/GObject.h>
#include <gfc/GRangeCtrl.h>
#include <gfc/GTabCtrl.h>

#include <cstdint>
#include <vector>

// A chain expert as the window shows it: its summary row, its description and its member experts.
struct ChainExpertView
{
    static constexpr size_t DESCRIPTION_SIZE = 6144;

    ExpertView summary;
    char description[DESCRIPTION_SIZE] = {};
    std::vector<ExpertView> members;
};

class RvUI_Window_NewExpert : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_NewExpert)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_NEW_EXPERT;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 479;
    static constexpr int EXPERT_ROWS = 10;
    static constexpr int CHAIN_ROWS = 4;
    static constexpr int MEMBER_ROWS = 4;
    static constexpr int32_t KIND_BOTTOM_BAR = 0; // the two bottom buttons
    static constexpr int32_t KIND_EXPERT_SELECT = 2;
    static constexpr int32_t KIND_EXPERT_MARK = 3;
    static constexpr int32_t KIND_EXPERT_STATE = 4;
    static constexpr int32_t KIND_CHAIN_SELECT = 5;
    static constexpr int32_t KIND_CHAIN_MARK = 6;
    static constexpr int32_t TEXT_BUTTONS[2] = {35000, 35001};
    static constexpr int32_t TEXT_TABS[2] = {35100, 35101};
    static constexpr int32_t TEXT_MEMBERS = 35102;
    static constexpr int32_t TEXT_NO_CHAIN = 35103;
    static constexpr int32_t IMAGE_MINIMIZED = 61060;
    static constexpr int32_t IMAGE_BOTTOM_BAR = 62031;

    struct ExpertListPage
    {
        GRef<GScrollCtrl> scrollBar;
        ExpertBlock rows[EXPERT_ROWS];
    };
    struct ChainPage
    {
        GRef<GScrollCtrl> scrollBar;
        GRef<GLabelCtrl> descriptionLabel;
        ExpertBlock chainRows[CHAIN_ROWS];
        ExpertBlock memberRows[MEMBER_ROWS];
    };

    RvUI_Window_NewExpert();
    RvUI_Window_NewExpert(const RvUI_Window_NewExpert& kOther);
    ~RvUI_Window_NewExpert() override;

    void BuildContents(int iArgument) override;
    bool HandleMessage(const GMessage& kMessage) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;
    // A press on a row's buttons is the row's, not the start of a window drag.
    bool HandleInput(GInputMessage& kInput) override;

    void SetExperts(std::vector<ExpertView> kExperts);
    void SetChains(std::vector<ChainExpertView> kChains);
    void SetPointTotals(float fTotal, float fMaximum);
    void SelectTab(int32_t iTab);
    int32_t GetSelectedTab() const;

    const std::vector<ExpertView>& GetExperts() const { return experts; }
    const std::vector<ChainExpertView>& GetChains() const { return chains; }
    int32_t GetSelectedExpert() const { return selectedExpert; }
    int32_t GetSelectedChain() const { return selectedChain; }
    const ExpertListPage& GetExpertPage() const { return expertPage; }
    const ChainPage& GetChainPage() const { return chainPage; }
    GCtrl* GetPage(int i) const { return i == 0 || i == 1 ? pages[i].Get() : nullptr; }
    KvUI_BitmapFontCtrl* GetMaxText() const { return maxText; }
    KvUI_BitmapFontCtrl* GetTotalText() const { return totalText; }
    KvUI_ButtonCtrl* GetButton(int i) const { return i == 0 || i == 1 ? buttons[i].Get() : nullptr; }

private:
    void ReleaseControls();
    void BuildExpertListPage();
    void BuildChainPage();
    void RefreshExpertList();
    void RefreshChainList();
    void FillChainDetail(int32_t iIndex);
    void ShowPage(int iPage);
    // Only the row showing the list index (if any) gets the selected look.
    static void MarkSelected(ExpertBlock* pkRows, int iRows, GScrollCtrl* pkScroll, int32_t iSelected);
    static void SendPointer(ExpertBlock* pkRows, int iRows, GScrollCtrl* pkScroll, int32_t iIndex, uint16_t usInput);
    bool IsOnRowButton(int iX, int iY) const;
    static void SetScrollRange(GScrollCtrl* pkScroll, size_t stOld, size_t stNew, int iRows);

    GRef<GTabCtrl> tabs;
    GRef<GCtrl> pages[2];
    GRef<KvUI_BitmapFontCtrl> maxText;
    GRef<KvUI_BitmapFontCtrl> totalText;
    GRef<KvUI_ButtonCtrl> buttons[2];
    ExpertListPage expertPage;
    std::vector<ExpertView> experts;
    ChainPage chainPage;
    std::vector<ChainExpertView> chains;
    int32_t selectedExpert = -1;
    int32_t selectedChain = -1;
};
