#pragma once
// The analysis window (319, 232 x 277): what the player learns of another unit, on a player page (name, level,
// two choice texts, two current/maximum pairs and fifteen equipment slots) or a devil page (portrait, name,
// level, race, a choice text, a number, a text, two pairs and eight skill slots). The analysis task fills one
// page; the window only shows it and moves the strips of its buttons.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>

#include <cstdint>

// One equipment or skill slot: its icon image (0 = empty) and its text.
struct AnalysisSlotEntry
{
    int32_t iconId;
    char name[6144];
};

struct PlayerAnalysisView
{
    char name[192];
    int32_t level;
    int32_t firstChoice;  // 0, 1: GFC 20100, 20101
    int32_t secondChoice; // 0-2: GFC 20102-20104
    int32_t firstMaximum;
    int32_t firstCurrent;
    int32_t secondMaximum;
    int32_t secondCurrent;
    AnalysisSlotEntry equipment[15];
};
static_assert(sizeof(PlayerAnalysisView) == 92440);

struct DevilAnalysisView
{
    char name[192];
    int32_t portraitId;
    int32_t level;
    char race[96];
    int32_t choice; // 0-2: GFC 20102-20104
    int32_t number; // -1: "----"
    char text[96];
    int32_t firstMaximum;
    int32_t firstCurrent;
    int32_t secondMaximum;
    int32_t secondCurrent;
    int32_t parameters[6][3]; // not shown
    AnalysisSlotEntry skills[8];
};
static_assert(sizeof(DevilAnalysisView) == 49672);

// The analysis task's names of the two views.
using RvAnalyzePlayerView = PlayerAnalysisView;
using RvAnalyzeDevilView = DevilAnalysisView;

class RvUI_Window_Analyze : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Analyze)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_ANALYZE;
    static constexpr int WIDTH = 232;
    static constexpr int HEIGHT = 277;
    static constexpr int EQUIPMENT = 15;
    static constexpr int SKILLS = 8;
    static constexpr int PLAYER_VALUES = 6;
    static constexpr int DEVIL_VALUES = 8;
    static constexpr int32_t IMAGE_PLAYER_FACE = 62330;
    static constexpr int32_t IMAGE_DEVIL_FACE = 62331;
    static constexpr int32_t IMAGE_CLOSE = 62285;
    static constexpr int32_t IMAGE_PARTNER = 62332;
    static constexpr int32_t TEXT_PARTNER = 20127;
    static constexpr uint32_t HEADING_COLOR = 0xFF42CE53u;
    static constexpr uint32_t PARTNER_HOVER_COLOR = 0x4C42CE53u;

    RvUI_Window_Analyze();
    RvUI_Window_Analyze(const RvUI_Window_Analyze& kOther);
    ~RvUI_Window_Analyze() override;

    void BuildContents(int iArgument) override;
    bool HandleMessage(const GMessage& kMessage) override;

    void SetPlayerAnalysis(const PlayerAnalysisView& kView);
    void SetDevilAnalysis(const DevilAnalysisView& kView);
    // The analysis task's names of the two fills.
    void SetPlayerView(const RvAnalyzePlayerView& kView) { SetPlayerAnalysis(kView); }
    void SetDevilView(const RvAnalyzeDevilView& kView) { SetDevilAnalysis(kView); }

    GImageCtrl* GetBackground() const { return background; }
    KvUI_ImgButtonCtrl* GetCloseButton() const { return closeButton; }
    KvUI_ImgButtonCtrl* GetPartnerButton() const { return partnerButton; }
    GImageCtrl* GetPartnerIcon() const { return partnerIcon; }
    GImageCtrl* GetPlayerPanel() const { return playerPanel; }
    GImageCtrl* GetDevilPanel() const { return devilPanel; }
    GImageCtrl* GetPortrait() const { return portrait; }
    KvUI_LabelCtrl* GetPlayerValue(int i) const
    {
        return i >= 0 && i < PLAYER_VALUES ? playerValues[i].Get() : nullptr;
    }
    KvUI_LabelCtrl* GetDevilValue(int i) const { return i >= 0 && i < DEVIL_VALUES ? devilValues[i].Get() : nullptr; }
    KvUI_ImgButtonCtrl* GetEquipment(int i) const { return i >= 0 && i < EQUIPMENT ? equipment[i].Get() : nullptr; }
    KvUI_ImgButtonCtrl* GetSkill(int i) const { return i >= 0 && i < SKILLS ? skills[i].Get() : nullptr; }

private:
    void SetFace(int32_t iImageId);

    GRef<GImageCtrl> background;
    GRef<KvUI_ImgButtonCtrl> closeButton;
    GRef<GImageCtrl> playerPanel;
    GRef<KvUI_LabelCtrl> playerValues[PLAYER_VALUES];
    GRef<KvUI_ImgButtonCtrl> equipment[EQUIPMENT];
    GRef<KvUI_ImgButtonCtrl> partnerButton;
    GRef<GImageCtrl> partnerIcon;
    GRef<GImageCtrl> devilPanel;
    GRef<GImageCtrl> portrait;
    GRef<KvUI_LabelCtrl> devilValues[DEVIL_VALUES];
    GRef<KvUI_ImgButtonCtrl> skills[SKILLS];
};
