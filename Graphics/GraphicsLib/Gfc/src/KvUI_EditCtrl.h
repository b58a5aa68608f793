#pragma once
// The client's text field: the kit's edit with the client part, a fixed preferred size for table cells, the
// focus sound, the input method held off while the field has the focus (where a window asks), the focus-loss
// event and the process-wide last blurred edit, the limit on line breaks typed with Enter, wheel forwarding
// and the scroll-panel mode in which the edit grows with its text inside a scroll panel that keeps a chat log
// pinned to its bottom. Also the measuring of an edit's lines and WrapTextByColumns.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"

#include <gfc/GEditCtrl.h>

// Type 26: an edit lost the focus. The parameter is 1; the address carries the edit's window handle.
class KvUI_EditFocusEvent : public KvUI_UIEvent
{
public:
    static constexpr int32_t TYPE = 26;
    KvUI_EditFocusEvent() : KvUI_UIEvent(TYPE) {}
    int32_t m_iParameter = 1;
    GCD m_kGCD;
};

class KvUI_EditCtrl : public GEditCtrl, public KvUI_Base
{
public:
    KVUI_DECLARE_CLASS(KvUI_EditCtrl)
    KVUI_FORWARD_TO_KIT(GEditCtrl)
    static constexpr int32_t GCD_KIND = 11;
    static constexpr int32_t SOUND_FOCUS = 1018;
    static constexpr uint32_t KEY_RETURN = 0xFF0D;
    static constexpr uint32_t KEY_KP_ENTER = 0xFF8D;
    static constexpr const char* SOURCE_FILE = "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl";

    // The two words are the edit's style words (its edit flags).
    explicit KvUI_EditCtrl(uint32_t uiFlags = 0, uint32_t uiFlags2 = 0, uint16_t usStyleId = GFC_Control_ClearEdit_Style);
    KvUI_EditCtrl(const KvUI_EditCtrl& kOther);
    ~KvUI_EditCtrl() override;

    void SetPreferredSize(int32_t iWidth, int32_t iHeight)
    {
        preferredWidth = iWidth;
        preferredHeight = iHeight;
    }
    void SetIMEAllowed(bool bAllowed) { imeAllowed = bAllowed; }
    bool IsIMEAllowed() const { return imeAllowed; }
    void SetFocusSoundEnabled(bool bEnabled) { focusSoundEnabled = bEnabled; }
    bool IsFocusSoundEnabled() const { return focusSoundEnabled; }
    void SetScrollPanelMode(bool bOn) { scrollPanelMode = bOn; }
    bool IsScrollPanelMode() const { return scrollPanelMode; }
    // Takes a reference on the new target (null allowed) and drops the old one.
    void SetWheelTarget(GCtrl* pkTarget);
    GCtrl* GetWheelTarget() const { return wheelTarget; }
    // The edit's own address (kind 11); its window handle goes into the focus-loss event.
    GCD& GetEditGCD() { return gcd; }

    // The widest line plus the left and right view margins, and the lines' heights plus the top and bottom
    // margins; either output may be null. A missing line rectangle is logged and ends the sums.
    static void CalculateMaxLineWidthAndTotalHeight(const GEditCtrl* pkEdit, int32_t* piMaxWidth,
                                                    int32_t* piTotalHeight);
    // The edit that lost the keyboard focus most recently (the input hook reads it).
    static KvUI_EditCtrl* GetLastBlurredEdit();

    bool HandleMessage(const GMessage& kMessage) override;
    bool HandleMouseInput(GInputMessage& kInput) override;
    bool HandleKeyInput(GInputMessage& kInput) override;
    void OnShowChanged(bool bShown) override;
    void OnTextExtentChanged(int iWidth, int iHeight) override;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;
    bool SetScrollPosition(int iX, int iY) override;

    int32_t preferredWidth = -1;
    int32_t preferredHeight = -1;
    int32_t m_iReserved1 = -1;
    bool imeAllowed = true;
    bool focusSoundEnabled = true;
    bool scrollPanelMode = false;
    int32_t m_iReserved2 = 5;

private:
    void InitClientPart();
    // Tells an enclosing scroll panel that the content changed.
    void RefreshScrollPanel();

    GCtrl* wheelTarget = nullptr; // referenced
    GCD gcd{0, GCD_KIND};
    int m_iLastContentHeight = 0;
    bool m_bMovingBar = false; // while the scroll-panel mode moves the panel's bar
};

// A new text object with the text wrapped at maxColumns half-width columns (a character that is one byte in
// UTF-8 counts 1, every other 2) and at most maxLines lines (a paragraph started before the limit is finished);
// the caller holds its one reference. The text is worked on up to 6,143 UTF-16 units and each paragraph up to
// 1,535, both cut at a character boundary; texts within them are wrapped whole.
void WrapTextByColumns(GStringObject** ppkOut, const GStringObject* pkIn, int iMaxColumns, int iMaxLines);
// The same on a text.
GString WrapTextByColumns(const GString& kText, int iMaxColumns, int iMaxLines);
inline constexpr int32_t KVUI_WRAP_TEXT_UNITS = 6143;
inline constexpr int32_t KVUI_WRAP_PARAGRAPH_UNITS = 1535;
