#pragma once
// The number entry dialog (window 450): the player enters a whole number between 0 and a maximum on a
// keypad of fourteen keys; the dialog shows an icon and a message its task fills, the number in a dark band
// and the range. OK and cancel report the result as a UI event and close the dialog.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/game/RvInterfaceEvents.h"

#include <cstdint>
#include <string>

// The result event (type 31) by the window's name for it.
using RvUI_CalculatorResultEvent = RvUI_CalculatorEvent;

class RvUI_Window_Calculator : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Calculator)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_CALCULATOR;
    static constexpr int32_t KEY_COUNT = 14;
    static constexpr int32_t KEY_DOUBLE_ZERO = 10;
    static constexpr int32_t KEY_MAXIMUM = 11;
    static constexpr int32_t KEY_BACK_SPACE = 12;
    static constexpr int32_t KEY_CLEAR = 13;
    static constexpr int32_t TEXT_OK = 27000;
    static constexpr int32_t TEXT_CANCEL = 27001;
    static constexpr int32_t TEXT_RANGE = 27100;
    static constexpr int32_t IMAGE_KEYS = 62106;
    static constexpr int VALUE_RIGHT_MARGIN = 8;
    static constexpr int RANGE_ROW_Y = 130;
    static constexpr int WIDTH = 228;
    static constexpr int HEIGHT = 275;

    explicit RvUI_Window_Calculator(int32_t iUnused = 99999);
    RvUI_Window_Calculator(const RvUI_Window_Calculator& kOther);
    ~RvUI_Window_Calculator() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;

    void SetMaximum(int32_t iMaximum);
    void SetValue(int32_t iValue);
    void UpdateLabels();
    // The number the display shows, read as the C library reads leading digits.
    int32_t GetEnteredValue() const;
    std::u16string GetDisplayText() const;

    KvUI_EditCtrl* GetMessageText() const { return messageText; }
    KvUI_IconCtrl* GetItemIcon() const { return itemIcon; }
    KvUI_BitmapFontCtrl* GetRangeLabel() const { return rangeLabel; }
    KvUI_ImgButtonCtrl* GetKeyButton(int32_t iKey) const
    {
        return iKey >= 0 && iKey < KEY_COUNT ? keyButtons[iKey].Get() : nullptr;
    }
    KvUI_ButtonCtrl* GetAnswerButton(int iIndex) const
    {
        return iIndex == 0 || iIndex == 1 ? answerButtons[iIndex].Get() : nullptr;
    }
    KvUI_BitmapFontCtrl* GetValueDisplay() const { return valueDisplay; }
    int32_t GetStartValue() const { return startValue; }
    int32_t GetMaximum() const { return maximum; }

private:
    void PressKey(int32_t iKey);
    void AppendDigit(char16_t cDigit);
    void SetValueText(const std::u16string& kText);
    void SetRangeText(const char16_t* pcText);
    void PostResult(bool bConfirmed, int32_t iValue);

    GRef<KvUI_EditCtrl> messageText;
    GRef<KvUI_EditCtrl> secondText;
    GRef<KvUI_IconCtrl> itemIcon;
    GRef<KvUI_BitmapFontCtrl> rangeLabel;
    GRef<KvUI_ImgButtonCtrl> keyButtons[KEY_COUNT];
    GRef<KvUI_ButtonCtrl> answerButtons[2];
    GRef<KvUI_BitmapFontCtrl> valueDisplay;
    int32_t startValue = 0;
    int32_t maximum = 999;
};
