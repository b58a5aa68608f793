#pragma once
// The chain expert page ("チェインエキスパート") of the own character's detail window: a list of chain experts
// (four rows, scrolled), a detail area with the selected entry's explanation and up to four required experts,
// and "キャンセル" and "スキル習得". Row clicks reach the page through its window, which stores the selection and
// calls ShowDetail and Refresh.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabContentsCtrl.h"

#include <gfc/GRangeCtrl.h>

#include <cstdint>
#include <list>

class KvUI_ButtonGroupCtrl;

// One expert as the chain expert page shows it.
struct ExpertSummary
{
    static constexpr size_t NAME_SIZE = 32;
    static constexpr size_t TEXT_SIZE = 6144;
    int32_t state = 0; // 0 or 1: the row's state colour
    char name[NAME_SIZE] = {};
    int32_t classNumber = 0;
    int32_t rank = 0;
    int32_t points = 0; // hundredths of a point
    uint8_t marked = 0;
    uint8_t learnable = 0;
    int32_t reserved = 0;
    char text[TEXT_SIZE] = {};
    float influence = 0.0f;
};

struct ChainExpertEntry
{
    static constexpr size_t EXPLANATION_SIZE = 6144;
    ExpertSummary summary;
    char explanation[EXPLANATION_SIZE] = {};
    std::list<ExpertSummary> requirements;
};
typedef std::list<ChainExpertEntry> ChainExpertList;

class RvUI_ChainExpertCtrl : public KvUI_TabContentsCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_ChainExpertCtrl)
    static constexpr int ROWS = 4;
    static constexpr int REQUIREMENT_ROWS = 4;
    static constexpr int ROW_PARTS = 11;
    static constexpr int32_t IMAGE_STATE_FRAME = 62489;
    static constexpr int32_t IMAGE_MARK = 62543;
    static constexpr int32_t IMAGE_GAUGE_FRAME = 62028;
    static constexpr uint32_t STATE_COLORS[2] = {0x4C00FF00u, 0x4C00C6FFu};

    // The parts of a list row and of a requirement row by their place.
    enum RowPart
    {
        ROW_BUTTON = 0,
        ROW_STATE = 1,
        ROW_MARK = 2,
        ROW_NAME = 3,
        ROW_CLASS_CAPTION = 4,
        ROW_CLASS = 5,
        ROW_RANK_CAPTION = 6,
        ROW_RANK = 7,
        ROW_POINTS = 8,
        ROW_GAUGE_FRAME = 9,
        ROW_GAUGE = 10,
        REQUIREMENT_NAME = 3,
        REQUIREMENT_CLASS = 4,
        REQUIREMENT_RANK = 6,
        REQUIREMENT_POINTS = 8,
        REQUIREMENT_INFLUENCE = 9
    };

    RvUI_ChainExpertCtrl(int32_t iOwnerHandle = 0, int32_t iPage = -1);
    RvUI_ChainExpertCtrl(const RvUI_ChainExpertCtrl& kOther);
    ~RvUI_ChainExpertCtrl() override;

    void SetChainExpertList(const ChainExpertList& kEntries);
    void FillRows();
    void Refresh();
    // -1: the general explanation; an entry's index: its detail; anything else changes nothing.
    void ShowDetail(int32_t iIndex);

    int32_t GetSelected() const { return selected; }
    void SetSelected(int32_t iIndex) { selected = iIndex; }
    const ChainExpertList& GetEntries() const { return entries; }
    GRangeCtrlBase* GetScrollBar() const { return scrollBar; }
    GCtrl* GetRowPart(int iRow, int iPart) const;
    GCtrl* GetRequirementPart(int iRow, int iPart) const;
    GCtrl* GetExplanation() const { return explanationLabel; }
    KvUI_ButtonGroupCtrl* GetButtons() const { return buttons; }

    bool HandleMessage(const GMessage& kMessage) override;
    // Shown: back to the top with no entry selected, then the first entry selected through the window.
    void OnShowChanged(bool bShown) override;
    void OnVisibilityChange(bool bShown) { OnShowChanged(bShown); }
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

private:
    void ShowPlaceholderRequirement();
    void SetLearnEnabled(bool bEnabled);

    GRef<KvUI_ButtonGroupCtrl> buttons;
    GRef<GRangeCtrlBase> scrollBar;
    GRef<GCtrl> rows[ROWS][ROW_PARTS];
    GRef<GCtrl> explanationLabel;
    GRef<GCtrl> requirementRows[REQUIREMENT_ROWS][ROW_PARTS];
    ChainExpertList entries;
    int32_t selected = -1;
};
