#pragma once
// The contract window (window 344, 173 x 161): the devil a devil-gift unit offers, its picture in a frame tinted by
// its colour class, its type name and name, the time left, the details and close buttons and the accept button.
// The devil-gift task fills it; its button events are that task's.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstddef>
#include <cstdint>

class KvUI_BitmapFontCtrl;
class KvUI_ButtonCtrl;
class KvUI_ImgButtonCtrl;
class KvUI_LabelCtrl;

// The offered devil as the task hands it over; texts UTF-8.
struct ContractDevilView
{
    static constexpr size_t TEXT_SIZE = 192;
    int32_t pictureImageId = 0;
    int32_t colorClass = 0; // 0, 1 or 2
    char typeName[TEXT_SIZE] = {};
    char devilName[TEXT_SIZE] = {};
};

class RvUI_Window_Contract : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Contract)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_CONTRACT;
    static constexpr int WIDTH = 173;
    static constexpr int HEIGHT = 161;
    static constexpr int32_t ACCEPT_BUTTON = 3;
    static constexpr int32_t IMAGE_MINIMIZE = 61015;
    static constexpr int32_t IMAGE_CELL_FRAME = 62030;
    static constexpr int32_t IMAGE_TINT_FRAME = 62048;
    static constexpr int32_t TEXT_TITLE = 74101;
    static constexpr int32_t TEXT_ACCEPT = 74100;
    static constexpr int32_t TEXT_DETAILS = 74000;
    static constexpr int32_t TEXT_CLOSE = 74001;
    static constexpr uint32_t BAND_COLOR = 0x4C000000u;
    static constexpr uint32_t CLASS_COLORS[3] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u};

    RvUI_Window_Contract();
    RvUI_Window_Contract(const RvUI_Window_Contract& kOther);
    ~RvUI_Window_Contract() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;

    // A colour class outside 0-2 leaves the frame's colour as it was.
    void SetDevil(const ContractDevilView& kView);
    void SetRemainingTime(int32_t iMinutes, int32_t iSeconds);

    GImageCtrl* GetPicture() const { return picture; }
    GImageCtrl* GetTintFrame() const { return tintFrame; }
    KvUI_LabelCtrl* GetTypeName() const { return typeName; }
    KvUI_LabelCtrl* GetDevilName() const { return devilName; }
    KvUI_ImgButtonCtrl* GetAcceptButton() const { return acceptButton; }
    KvUI_BitmapFontCtrl* GetTimerText() const { return timerText; }
    KvUI_ButtonCtrl* GetButton(int iButton) const { return iButton == 0 || iButton == 1 ? buttons[iButton].Get() : nullptr; }

private:
    GRef<GImageCtrl> picture;
    GRef<GImageCtrl> tintFrame;
    GRef<KvUI_LabelCtrl> typeName;
    GRef<KvUI_LabelCtrl> devilName;
    GRef<KvUI_ImgButtonCtrl> acceptButton;
    GRef<KvUI_BitmapFontCtrl> timerText;
    GRef<KvUI_ButtonCtrl> buttons[2];
};
