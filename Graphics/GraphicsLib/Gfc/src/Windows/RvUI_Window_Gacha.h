/*
 * Declares the window with its state and phase numbers and the fixed-size record that carries a
 * prize. Callers drive it through setters and SetState, while Animate advances the phase on its
 * own. The controls are held in references that stay empty until BuildContents, so the getters for
 * them can return null.
 */
#pragma once
// The gacha card draw (316): the player's cash points, two face-down cards, the chosen card sliding to the middle
// and turning over in sixteen frames, then the prize's picture, count and description. The gacha task fills it
// and reacts to its buttons; the window never talks to the server.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GObject.h>

#include <cstdint>
#include <string>

class GBitmapD3D9;
class GFormattedString;
class KvUI_BitmapFontCtrl;
class KvUI_EditCtrl;
class KvUI_ImgButtonCtrl;

// The text is UTF-8 and may fill the whole array without a terminator; SetResult adds one in its
// own copy.
struct GachaResultRecord
{
    int32_t pictureNumber = 0;
    char text[6144] = {};
    int32_t count = 0;
};
// Guards the exact layout of 6152 bytes. As 6144 is a multiple of four, count follows the text
// without padding.
static_assert(sizeof(GachaResultRecord) == 4 + 6144 + 4, "gacha result record");

// The state says which step of the draw is on screen, the phase what the cards are doing. They are
// separate: SetCardSet, for example, resets the phase and leaves the state as it is.
class RvUI_Window_Gacha : public KvUI_WindowCtrl, public KvUI_AnimationClient
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Gacha)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_GACHA;
    static constexpr int WIDTH = 533;
    static constexpr int HEIGHT = 296;
    static constexpr int TEXT_BUTTONS = 5;
    // GetCardPath masks its index with 15, so this number and that mask have to change together.
    static constexpr int CARD_FRAMES = 16;
    static constexpr int32_t DEFAULT_CARD_SET = 798;
    // The first of five consecutive message ids, 47000 to 47004, one for each text button.
    static constexpr int32_t TEXT_BUTTON = 47000;
    static constexpr int32_t IMAGE_CARD_FRAME = 62324;
    static constexpr int32_t IMAGE_BAR = 62325;
    static constexpr int32_t IMAGE_DESCRIPTION = 62326;
    static constexpr int32_t SOUND_CHOSEN = 1014;
    static constexpr int32_t SOUND_PRIZE = 1008;
    // The states the gacha task sets (SetState); the window reaches STATE_PRIZE_SHOWN itself.
    static constexpr uint32_t STATE_TOP = 0;
    static constexpr uint32_t STATE_CHOOSE_CARD = 1;
    static constexpr uint32_t STATE_CARD_0_CHOSEN = 2;
    static constexpr uint32_t STATE_CARD_1_CHOSEN = 3;
    // Starts the slide; releasing the mouse in this state skips to the prize.
    static constexpr uint32_t STATE_ANIMATE = 4;
    static constexpr uint32_t STATE_PRIZE_SHOWN = 5;
    // Replaced by STATE_CHOOSE_CARD inside SetState, so it is not seen afterwards.
    static constexpr uint32_t STATE_DRAW_AGAIN = 6;
    // The phases run from RESET to IDLE, and from SLIDE through TURN to DONE. IDLE and DONE leave
    // the cards as they are.
    static constexpr int32_t PHASE_IDLE = 0;
    static constexpr int32_t PHASE_RESET = 1;
    static constexpr int32_t PHASE_SLIDE = 2;
    static constexpr int32_t PHASE_TURN = 3;
    static constexpr int32_t PHASE_DONE = 4;

    // "Interface/tga/gacha_card%d%02d.tga" behind the test-data folder.
    static std::string CardPath(int32_t iCardSet, int iFrame);

    RvUI_Window_Gacha();
    RvUI_Window_Gacha(const RvUI_Window_Gacha& kOther);
    ~RvUI_Window_Gacha() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    void Animate(float fNow) override;

    uint32_t GetState() const { return state; }
    void SetCashPoints(int32_t iPoints);
    void SetCardSet(int32_t iPrice, int32_t iCardSet);
    void SetPositionMode(int32_t iMode);
    void SetState(uint32_t uiState);
    void SetResult(const GachaResultRecord& kRecord);
    // The gacha task's names of the three setters.
    void SetLineup(int32_t iPrice, int32_t iCardSet) { SetCardSet(iPrice, iCardSet); }
    void SetLayout(int32_t iMode) { SetPositionMode(iMode); }
    void SetPrize(const GachaResultRecord& kRecord) { SetResult(kRecord); }

    int32_t GetPhase() const { return phase; }
    int32_t GetChosenCard() const { return chosenCard; }
    float GetTurnFrame() const { return turnFrame; }
    // An index out of range gives null instead of reading past the array; the other indexed
    // control getters do the same.
    KvUI_ImgButtonCtrl* GetTextButton(int i) const
    {
        return i >= 0 && i < TEXT_BUTTONS ? textButtons[i].Get() : nullptr;
    }
    KvUI_ImgButtonCtrl* GetCardButton(int i) const { return i >= 0 && i < 2 ? cardButtons[i].Get() : nullptr; }
    GImageCtrl* GetCardFrame(int i) const { return i >= 0 && i < 2 ? cardFrames[i].Get() : nullptr; }
    GImageCtrl* GetCardPicture(int i) const { return i >= 0 && i < 2 ? cardPictures[i].Get() : nullptr; }
    GImageCtrl* GetBar(int i) const { return i >= 0 && i < 2 ? bars[i].Get() : nullptr; }
    KvUI_BitmapFontCtrl* GetCashPointText() const { return cashPointText; }
    KvUI_BitmapFontCtrl* GetCountText() const { return countText; }
    KvUI_EditCtrl* GetDescriptionBox() const { return descriptionBox; }
    GImageCtrl* GetDescriptionImage() const { return descriptionImage; }
    GImageCtrl* GetPrizePicture() const { return prizePicture; }
    KvUI_ImgButtonCtrl* GetPrizeButton() const { return prizeButton; }
    // The mask wraps the index, so 16 gives path 0 and -1 gives path 15, and the access stays
    // inside the array.
    const std::u16string& GetCardPath(int iFrame) const { return cardPaths[iFrame & 15]; }

private:
    void SetCardImage(GImageCtrl* pkPicture, int iFrame);
    void Reveal();
    void EnterChoose();
    void ShowControl(GCtrl* pkControl, bool bShow);

    GRef<KvUI_ImgButtonCtrl> textButtons[TEXT_BUTTONS];
    GRef<KvUI_BitmapFontCtrl> cashPointText;
    GRef<GImageCtrl> bars[2];
    GRef<GImageCtrl> descriptionImage;
    GRef<KvUI_EditCtrl> descriptionBox;
    GRef<GFormattedString> descriptionText;
    // One bitmap for all prizes; its texture is exchanged with each result.
    GRef<GBitmapD3D9> prizeBitmap;
    GRef<GImageCtrl> prizePicture;
    GRef<KvUI_BitmapFontCtrl> countText;
    GRef<KvUI_ImgButtonCtrl> prizeButton;
    // 0 and 1 select computed places, and another value is the x position itself.
    int32_t positionMode = 0;
    uint32_t state = 0;
    int32_t phase = PHASE_IDLE;
    // 0 or 1; the other card is 1 minus this.
    int32_t chosenCard = 0;
    GRef<KvUI_ImgButtonCtrl> cardButtons[2];
    GRef<GImageCtrl> cardFrames[2];
    GRef<GImageCtrl> cardPictures[2];
    // Runs from 0 to 15 with fractions; the whole part is the frame shown.
    float turnFrame = 0.0f;
    // The share of the slide already covered, from 0 to 1.
    float slide = 0.0f;
    // Alpha of the card that was not chosen, from 255 down to 0.
    float fadeAlpha = 255.0f;
    // Negative until the first Animate call, which then counts as no time passed.
    float lastTime = -1.0f;
    std::u16string cardPaths[CARD_FRAMES];
    // The message texts as read by BuildContents, without the price that SetCardSet puts into the
    // captions.
    std::string buttonTexts[TEXT_BUTTONS];
    GRef<GImageCtrl> header;
    // True once animation has been started for this object; the copy constructor does not take it
    // over.
    bool animating = false;
};
