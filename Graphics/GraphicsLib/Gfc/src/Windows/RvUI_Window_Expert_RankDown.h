#pragma once
// The expert list of the rank-down (window 280): ten rows of the player's experts (class number, rank, points
// with a gauge and a rank-down button) under the point total and limit. A row's click posts the position of
// its entry in the list (event type 25, item index = entry index); the close button posts item index 0.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GObject.h>
#include <gfc/GRangeCtrl.h>

#include <cstddef>
#include <cstdint>
#include <list>

struct ExpertRankDownEntry
{
    static constexpr size_t NAME_SIZE = 192;

    char name[NAME_SIZE] = {};
    char classText[NAME_SIZE] = {}; // the name of the class number (not shown)
    int32_t classNumber = 0;
    int32_t rank = 0;
    int32_t points = 0; // hundredths of a point
    uint8_t complete = 0;
    uint8_t markFlag = 0;
};
typedef std::list<ExpertRankDownEntry> ExpertRankDownList;

class RvUI_Window_Expert_RankDown : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Expert_RankDown)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_EXPERT_RANK_DOWN;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 479;
    static constexpr int ROWS = 10;
    static constexpr int32_t TEXT_CLOSE = 44000;
    static constexpr int32_t TEXT_TITLES[3] = {44100, 44101, 44102};
    static constexpr int32_t IMAGE_ICON = 62471;
    static constexpr int32_t IMAGE_RANK_DOWN = 62470;
    static constexpr int32_t IMAGE_GAUGE = 62029;
    static constexpr int32_t IMAGE_BOTTOM_BAR = 62031;

    struct Row
    {
        GRef<KvUI_ListBase> row;
        GRef<KvUI_ImgButtonCtrl> icon;
        GRef<GLabelCtrl> name;
        GRef<KvUI_BitmapFontCtrl> classText;
        GRef<GImageCtrl> gauge;
        GRef<KvUI_BitmapFontCtrl> pointsText;
        GRef<KvUI_BitmapFontCtrl> rankText;
        GRef<KvUI_ImgButtonCtrl> rankDown;
    };

    // The gauge's width: points x 0.0001 x 150, truncated (100.00 points give 150).
    static int GaugeWidth(int32_t iPoints);

    RvUI_Window_Expert_RankDown();
    RvUI_Window_Expert_RankDown(const RvUI_Window_Expert_RankDown& kOther);
    ~RvUI_Window_Expert_RankDown() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;

    void SetExpertList(ExpertRankDownList kEntries, int32_t iTotalPoints, float fMaxPoints, int32_t iTitleMode);

    // Shown while the confirmation is open over the window.
    void ShowCover(bool bShow);
    const Row& GetRow(int i) const { return rows[i]; }
    GScrollCtrl* GetScrollBar() const { return scrollBar; }
    GLabelCtrl* GetTitle() const { return titleLabel; }
    GImageCtrl* GetCover() const { return cover; }
    KvUI_BitmapFontCtrl* GetMaxValue() const { return maxValue; }
    KvUI_BitmapFontCtrl* GetTotalValue() const { return totalValue; }
    KvUI_ButtonCtrl* GetCloseButton() const { return closeButton; }
    const ExpertRankDownList& GetEntries() const { return entries; }

private:
    void ReleaseControls();
    void FillRankDownRows();
    void UnselectRows();

    GRef<KvUI_BitmapFontCtrl> maxValue;
    GRef<KvUI_BitmapFontCtrl> totalValue;
    GRef<GImageCtrl> cover;
    GRef<GLabelCtrl> titleLabel;
    int32_t totalPoints = 0;
    float maxPoints = 0.0f;
    GRef<GScrollCtrl> scrollBar;
    GRef<KvUI_ButtonCtrl> closeButton;
    Row rows[ROWS];
    ExpertRankDownList entries;
};
