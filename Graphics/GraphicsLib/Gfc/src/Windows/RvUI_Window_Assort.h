#pragma once
// The cash-point box shop (317): the player's cash points, four closed boxes (two of each kind) and a bar of
// buttons. After the server's answer the chosen box glides to the centre, grows and cross-fades to the picture
// the server chose; a click during the opening shows its end at once. The box task drives its states.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstdint>
#include <string>

class KvUI_BitmapFontCtrl;
class KvUI_ImgButtonCtrl;

class RvUI_Window_Assort : public KvUI_WindowCtrl, public KvUI_AnimationClient
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Assort)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_ASSORT;
    static constexpr int WIDTH = 512;
    static constexpr int HEIGHT = 427;
    static constexpr int BOXES = 4;
    static constexpr int MENU_BUTTONS = 5;
    static constexpr int PICTURES = 8;
    static constexpr int BOX_SIZE = 156;
    static constexpr int PICTURE_SIZE = 138;
    static constexpr int32_t TEXT_MENU = 48000;
    static constexpr int32_t IMAGE_PANEL = 62325;
    static constexpr int32_t IMAGE_BOX = 62327;
    static constexpr int32_t STATE_IDLE = 0;
    static constexpr int32_t STATE_CHOOSE = 1;
    static constexpr int32_t STATE_WAITING = 2;
    static constexpr int32_t STATE_TRAVEL = 3;
    static constexpr int32_t STATE_ZOOM = 4;
    static constexpr int32_t STATE_FADE = 5;
    static constexpr int32_t STATE_FINISHED = 6;

    // "Interface/tga/box_a_close%02d.tga" (kind 0) or "..box_b.." (kind 1) with the index, behind the test-data
    // folder; empty for a kind or index outside.
    static std::string PicturePath(int iKind, int iIndex);

    RvUI_Window_Assort();
    RvUI_Window_Assort(const RvUI_Window_Assort& kOther);
    ~RvUI_Window_Assort() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    void Animate(float fNow) override;

    void SetCashPoints(int32_t iPoints);
    void SetPrice(int32_t iPrice);
    // A box outside 0..3 or a picture outside 0..7 is logged and changes nothing.
    void SetSelection(int32_t iBox, int32_t iPicture);
    // The kind (0 or 1) of the selected box.
    int32_t GetSelectedBox() const;
    int32_t GetState() const { return state; }
    void SetState(int32_t iState);
    void SetLayout(int32_t iLayout);

    KvUI_BitmapFontCtrl* GetCashPointText() const { return cashPointText; }
    GImageCtrl* GetPanel(int i) const { return i >= 0 && i < MENU_BUTTONS ? panels[i].Get() : nullptr; }
    KvUI_ImgButtonCtrl* GetMenuButton(int i) const
    {
        return i >= 0 && i < MENU_BUTTONS ? menuButtons[i].Get() : nullptr;
    }
    KvUI_ImgButtonCtrl* GetBoxButton(int i) const { return i >= 0 && i < BOXES ? boxes[i].button.Get() : nullptr; }
    GImageCtrl* GetClosedPicture(int i) const { return i >= 0 && i < BOXES ? boxes[i].closed.Get() : nullptr; }
    GImageCtrl* GetOpeningPicture(int i) const { return i >= 0 && i < BOXES ? boxes[i].opening.Get() : nullptr; }
    int32_t GetBoxKind(int i) const { return i >= 0 && i < BOXES ? boxes[i].kind : -1; }
    const std::u16string& GetPath(int iKind, int iIndex) const { return paths[iKind & 1][iIndex & 7]; }

private:
    struct Box
    {
        int32_t kind = 0;
        GRef<KvUI_ImgButtonCtrl> button;
        GRef<GImageCtrl> closed;
        GRef<GImageCtrl> opening;
    };

    void ResetBoxes();
    void ShowFinal();
    void FinishOpening();
    void ShowPanels(bool b0, bool b1, bool b2, bool b3, bool b4);
    void SetBoxPicture(GImageCtrl* pkImage, int iKind, int iIndex);

    bool animating = false;
    GRef<KvUI_BitmapFontCtrl> cashPointText;
    GRef<GImageCtrl> header;
    GRef<GImageCtrl> panels[MENU_BUTTONS];
    GRef<KvUI_ImgButtonCtrl> menuButtons[MENU_BUTTONS];
    Box boxes[BOXES];
    std::u16string paths[2][PICTURES];
    std::string menuTexts[MENU_BUTTONS];
    float lastTime = -1.0f;
    int32_t state = STATE_IDLE;
    float travel = 0.0f;
    float zoom = 0.0f;
    float fade = 255.0f;
    int32_t selectedBox = 0;
    uint8_t openingPlayed = 0;
};
