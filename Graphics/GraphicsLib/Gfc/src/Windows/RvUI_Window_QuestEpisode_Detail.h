#pragma once
// One quest or time-attack record of the quest log (window 279): a title, a subtitle, the place (with map
// coordinates unless the record has none) and a read-only description; its close button posts a button event
// of sub-id 0, item index 0.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GLabelCtrl.h>

#include <cstdint>

// What window 279 shows, handed over whole.
struct QuestDetailView
{
    char title[192] = {};
    char subtitle[192] = {};
    char place[192] = {};
    int32_t x = -1; // -1 unknown
    int32_t y = -1;
    char text[6144] = {};
    uint8_t noCoordinates = 0;
};

class RvUI_Window_QuestEpisode_Detail : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_QuestEpisode_Detail)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_QUEST_EPISODE_DETAIL;
    static constexpr int WIDTH = 309;
    static constexpr int HEIGHT = 320;
    static constexpr size_t TEXT_UNITS = 12287;

    RvUI_Window_QuestEpisode_Detail();
    RvUI_Window_QuestEpisode_Detail(const RvUI_Window_QuestEpisode_Detail& kOther);
    ~RvUI_Window_QuestEpisode_Detail() override;

    void BuildContents(int iArgument) override;
    void SetDetail(QuestDetailView kView);
    // The place line as shown: the place, with "[X--:Y--]" or "[X%02d:Y%02d]" unless the view has no coordinates.
    static std::string PlaceText(const QuestDetailView& kView);

    GLabelCtrl* GetTitleLabel() const { return titleLabel; }
    GLabelCtrl* GetSubtitleLabel() const { return subtitleLabel; }
    GLabelCtrl* GetPlaceLabel() const { return placeLabel; }
    KvUI_EditCtrl* GetTextBox() const { return textBox; }

private:
    void ReleaseControls();

    GRef<GLabelCtrl> titleLabel;
    GRef<GLabelCtrl> subtitleLabel;
    GRef<GLabelCtrl> placeLabel;
    GRef<KvUI_EditCtrl> textBox;
    GRef<KvUI_ButtonCtrl> closeButton;
};
