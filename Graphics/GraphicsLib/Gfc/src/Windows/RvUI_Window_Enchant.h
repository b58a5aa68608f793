#pragma once
// The enchant window (window 324): the workbench of an enchanting. Five slots (the material or partner devil, the
// equipment, one or two results and an auxiliary item), the success rate, the execute button, cancel and, when
// another player takes part, a confirm button and twelve offer slots in three groups of four. The nine modes are
// the three enchant kinds (columns) by solo, customer and performer. The enchanting task decides every content;
// the window reports slot clicks, selections and drops, and button presses. Its decorations pulse.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstddef>
#include <cstdint>

class GImageCtrl;
class KvUI_BitmapFontCtrl;
class KvUI_ButtonCtrl;
class KvUI_IconCtrl;
class KvUI_ImgButtonCtrl;
class KvUI_LabelCtrl;

// What one slot icon shows, as the task hands it over.
struct EnchantSlotView
{
    static constexpr size_t TEXT_SIZE = 6144;
    int32_t iconId = -1;       // -1: empty
    int32_t count = -1;        // -1: no number
    char text[TEXT_SIZE] = {}; // UTF-8 balloon text with the UI markup
};

class RvUI_Window_Enchant : public KvUI_WindowCtrl, public KvUI_AnimationClient
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Enchant)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_ENCHANT;
    static constexpr int WIDTH = 392;
    static constexpr int HEIGHT_SOLO = 399;
    static constexpr int HEIGHT_SHARED = 539;
    static constexpr int PANEL_WIDTH = 370;
    static constexpr int BAND_WIDTH = 792;
    static constexpr int MAIN_SLOTS = 5;
    static constexpr int OFFER_GROUPS = 3;
    static constexpr int OFFER_SLOTS = 4;
    static constexpr int BUTTON_EXECUTE = 2;
    static constexpr int32_t TEXT_CANCEL = 43000;
    static constexpr int32_t TEXT_CONFIRM = 43001;
    static constexpr int32_t TEXT_RATE = 43128;
    static constexpr int32_t IMAGE_BAR = 62031;
    static constexpr int32_t IMAGE_SLOT_FRAME = 62030;
    static constexpr int32_t IMAGE_EXECUTE = 62381;
    static constexpr uint32_t PANEL_COLOR = 0xF000253Cu;
    static constexpr uint32_t EMPTY_SLOT_COLOR = 0x1A9EC0E3u;
    static constexpr uint32_t RATE_GREY = 0xFF808080u;
    static constexpr uint32_t RATE_SHOWN = 0xFFFFB2FFu;
    static constexpr uint32_t RATE_WHITE = 0xFFFFFFFFu;
    static constexpr uint32_t RATE_YELLOW = 0xFFFFFF00u;
    static constexpr int32_t BITMAP_FONT = 6;
    static constexpr int DECORATIONS = 7;

    RvUI_Window_Enchant();
    RvUI_Window_Enchant(const RvUI_Window_Enchant& kOther);
    ~RvUI_Window_Enchant() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool HandleMessage(const GMessage& kMessage) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;
    void Animate(float fNow) override;

    // Mode 0 to 8 (columns: 0, 3, 6 kind 0; 1, 4, 7 kind 2; 2, 5, 8 kind 1; rows solo, customer, performer).
    // False, and nothing changed, for another mode.
    bool SetMode(int32_t iMode);
    // A main slot (group -1, index 0 to 4) or an offer slot (group 0 to 2, index 0 to 3).
    bool ShowSlot(int32_t iIndex, const EnchantSlotView& kView, int32_t iGroup);
    // Rate -1: no rate; the execute button follows the flag.
    void ShowRate(int32_t iRate, bool bEnable);
    // Index 0 or 1: the buttons; 2: the execute button.
    void EnableButton(int32_t iIndex, bool bOn);
    // 2 or 3.
    void SelectResult(int32_t iSlot);
    void SetGuidance(int32_t iCode);

    int32_t GetMode() const { return mode; }
    static int32_t ColumnOf(int32_t iMode)
    {
        return iMode == 0 || iMode == 3 || iMode == 6 ? 0 : iMode % 3 == 1 ? 1 : 2;
    }
    static bool IsShared(int32_t iMode) { return iMode >= 3; }
    KvUI_IconCtrl* GetSlot(int32_t iIndex, int32_t iGroup) const;
    GImageCtrl* GetDecoration(int iIndex) const
    {
        return iIndex >= 0 && iIndex < DECORATIONS ? decorations[iIndex].Get() : nullptr;
    }
    GImageCtrl* GetWorkPanel() const { return workPanel; }
    GImageCtrl* GetBottomBar() const { return bottomBar; }
    GImageCtrl* GetSecondBar() const { return secondBar; }
    KvUI_ButtonCtrl* GetButton(int iIndex) const { return iIndex == 0 || iIndex == 1 ? buttons[iIndex].Get() : nullptr; }
    KvUI_ImgButtonCtrl* GetExecuteButton() const { return executeButton; }
    KvUI_LabelCtrl* GetTitleLabel() const { return titleLabel; }
    KvUI_LabelCtrl* GetGuidanceLabel() const { return guidanceLabel; }
    KvUI_LabelCtrl* GetSecondBarLabel() const { return secondBarLabel; }
    KvUI_LabelCtrl* GetRateCaption() const { return rateCaption; }
    KvUI_BitmapFontCtrl* GetRateNumber() const { return rateNumber; }
    float GetDecorationAlpha() const { return alpha; }

private:
    void PlaceSlots();
    void LayOutBar();
    void SetRateText(const char* pcText);
    void ShowDecoration(GImageCtrl* pkImage, bool bShow);
    void SetStripCell(int iCell);

    int32_t mode = 0;
    GRef<GImageCtrl> workPanel;
    GRef<GImageCtrl> bottomBar;
    GRef<KvUI_ButtonCtrl> buttons[2];
    GRef<KvUI_LabelCtrl> titleLabel;
    GRef<KvUI_LabelCtrl> subTitleLabel;
    GRef<GImageCtrl> secondBar;
    GRef<KvUI_LabelCtrl> secondBarLabel;
    GRef<KvUI_LabelCtrl> guidanceLabel;
    GRef<KvUI_LabelCtrl> rateCaption;
    GRef<KvUI_BitmapFontCtrl> rateNumber;
    GRef<KvUI_ImgButtonCtrl> executeButton;
    GRef<GImageCtrl> slotFrames[MAIN_SLOTS];
    GRef<KvUI_IconCtrl> slots[MAIN_SLOTS];
    GRef<GImageCtrl> slotLabels[MAIN_SLOTS];
    GRef<KvUI_LabelCtrl> offerTitles[OFFER_GROUPS];
    GRef<GImageCtrl> offerFrames[OFFER_GROUPS][OFFER_SLOTS];
    GRef<KvUI_IconCtrl> offerSlots[OFFER_GROUPS][OFFER_SLOTS];
    GRef<GImageCtrl> slotAreaBackground;
    // Second background, slot 0, slot 1, slot 2, slot 3 and the two of slot 4: the pulsing images.
    GRef<GImageCtrl> decorations[DECORATIONS];
    bool filled[MAIN_SLOTS] = {};
    bool animating = false;
    float lastTime = 0.0f;
    float direction = -1.0f;
    float alpha = 255.0f;
};
