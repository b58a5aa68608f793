#pragma once
// The resolution windows (one class, 454 x 278): window 358 (mode 0) chooses what to break down: the tool, ten
// candidate icons on a scroll bar, the eight materials of the chosen candidate with their count and chance, and
// the resolve and cancel buttons; window 359 (mode 1) shows the result: the tool, a caption naming the resolved
// item, the materials obtained with their numbers and a close button. The resolution task fills both; clicks
// reach it through the interface-event task.

#include "Graphics/GraphicsLib/Gfc/src/Windows/MaterialLineView.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CtrlRef.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GRangeCtrl.h>

#include <cstdint>
#include <memory>
#include <vector>

// A tool or a candidate as the resolution windows show it.
struct ResolutIconView
{
    static constexpr size_t DESCRIPTION_SIZE = 6144;
    // Cut on a character boundary to fit, terminated.
    void SetDescription(const char* pcDescription);
    size_t DescriptionLength() const { return strnlen(description, DESCRIPTION_SIZE); }

    int32_t iconImageId = 0; // -1 or 0: no image
    int32_t count = -1;      // the number badge; -1 none
    char description[DESCRIPTION_SIZE] = {};
};

class RvUI_Window_Resolut : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Resolut)
    static constexpr int32_t WINDOW_SELECT = 358;
    static constexpr int32_t WINDOW_RESULT = 359;
    static constexpr int32_t MODE_SELECT = 0;
    static constexpr int32_t MODE_RESULT = 1;
    static constexpr int WIDTH = 454;
    static constexpr int HEIGHT = 278;
    static constexpr int CANDIDATES = 10;
    static constexpr int OUTPUTS = 8;
    static constexpr int32_t BUTTON_RESOLVE = 0;
    static constexpr int32_t BUTTON_CANCEL = 1;
    static constexpr int32_t IMAGE_MINIMIZE = 61055;
    static constexpr int32_t IMAGE_ICON_FRAME = 62436;
    static constexpr int32_t IMAGE_SLOT = 62030;
    static constexpr int32_t IMAGE_BAR = 62031;
    static constexpr int32_t TEXT_RESOLVE = 59000;
    static constexpr int32_t TEXT_CANCEL = 59001;
    static constexpr int32_t TEXT_TITLE_SELECT = 59002;
    static constexpr int32_t TEXT_TITLE_RESULT = 59003;
    static constexpr int32_t TEXT_TOOL = 59004;
    static constexpr int32_t TEXT_OBTAINED = 59005;
    static constexpr int32_t TEXT_RESULT_CAPTION = 59006;
    static constexpr uint32_t TOOL_CAPTION_COLOR = 0xFFD3D554u;
    static constexpr uint32_t DIVIDER_COLOR = 0x662694DBu;
    static constexpr uint32_t EMPTY_ICON_COLOR = 0x1A9EC0E3u;
    // Where the resolution windows stand: centred across, this high a block with the tank window below.
    static constexpr int PLACE_HEIGHT = 596;

    struct Candidate
    {
        RvUI_CtrlRef<KvUI_IconCtrl> icon;
        RvUI_CtrlRef<GImageCtrl> slot;
        std::unique_ptr<KvUI_IconEventData> payload;
    };
    struct Output
    {
        RvUI_CtrlRef<GImageCtrl> cell;
        RvUI_CtrlRef<KvUI_ImgButtonCtrl> icon;
        RvUI_CtrlRef<KvUI_LabelCtrl> name;
        RvUI_CtrlRef<KvUI_BitmapFontCtrl> count;
        RvUI_CtrlRef<KvUI_BitmapFontCtrl> chance;
        RvUI_CtrlRef<KvUI_LabelCtrl> obtained;
    };

    // 0 the selection window, 1 the result window (another value: 0).
    explicit RvUI_Window_Resolut(int32_t iMode = MODE_SELECT);
    RvUI_Window_Resolut(const RvUI_Window_Resolut& kOther);
    ~RvUI_Window_Resolut() override;

    void SetToolView(const ResolutIconView& kView);
    // The list copied, nothing chosen, scrolled to the first candidate.
    void SetCandidates(const std::vector<ResolutIconView>& kCandidates);
    // The first eight lines; the second value is the chance in percent (mode 0) or the number obtained (mode 1).
    void SetOutputs(const std::vector<MaterialLineView>& kOutputs);
    void SetResultCaption(const char* pcName, int32_t iNumber);

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool HandleMessage(const GMessage& kMessage) override;

    int32_t GetMode() const { return mode; }
    int32_t GetSelectedIndex() const { return selectedIndex; }
    int32_t GetFirstVisible() const;
    const std::vector<ResolutIconView>& GetCandidates() const { return candidates; }
    const std::vector<MaterialLineView>& GetOutputs() const { return outputs; }
    GScrollCtrl* GetScrollBar() const { return scrollBar; }
    KvUI_LabelCtrl* GetResultCaption() const { return resultCaption; }
    KvUI_ButtonCtrl* GetButton(int i) const { return i == 0 || i == 1 ? buttons[i].Get() : nullptr; }
    KvUI_IconCtrl* GetToolIcon() const { return toolIcon; }
    KvUI_IconCtrl* GetCandidateIcon(int i) const { return i >= 0 && i < CANDIDATES ? slots[i].icon.Get() : nullptr; }
    const Output& GetOutputRow(int i) const { return rows[i >= 0 && i < OUTPUTS ? i : 0]; }

private:
    void RefreshCandidates();
    void SetResolveEnabled(bool bEnabled);
    void BuildButtonBar(int32_t iHandle);

    RvUI_CtrlRef<GScrollCtrl> scrollBar;
    RvUI_CtrlRef<KvUI_LabelCtrl> resultCaption;
    RvUI_CtrlRef<KvUI_ButtonCtrl> buttons[2];
    RvUI_CtrlRef<KvUI_IconCtrl> toolIcon;
    RvUI_CtrlRef<GImageCtrl> toolFrame;
    std::unique_ptr<KvUI_IconEventData> toolPayload;
    Candidate slots[CANDIDATES];
    Output rows[OUTPUTS];
    std::vector<ResolutIconView> candidates;
    std::vector<MaterialLineView> outputs;
    int32_t mode;
    int32_t selectedIndex = -1;
};
