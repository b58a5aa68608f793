#pragma once
// The balloon-help window: the one tooltip window of the UI, opened over whichever control the pointer rests
// on. A multi-line edit shows the text wrapped at 40 columns (at most 40 lines), and the window takes the
// measured size of the text.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <gfc/GEditCtrl.h>
#include <gfc/GString.h>

class KvUI_BalloonHelpCtrl : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(KvUI_BalloonHelpCtrl)
    static constexpr int WRAP_COLUMNS = 40;
    static constexpr int WRAP_LINES = 40;

    KvUI_BalloonHelpCtrl();
    KvUI_BalloonHelpCtrl(const KvUI_BalloonHelpCtrl& kOther);
    ~KvUI_BalloonHelpCtrl() override;

    void BuildContents(int iArgument) override;
    // Lays the wrapped text out and takes its size; null empties the balloon.
    void SetText(GFormattedString* pkText);
    void SetText(const GString& kText);
    void SetHelpText(GFormattedString* pkText) { SetText(pkText); }
    // The text as wrapped for the balloon.
    const GString& GetText() const { return m_kText; }
    GEditCtrl* GetTextCtrl() const { return m_pkTextEdit; }
    void SetContentSize(int32_t iWidth, int32_t iHeight)
    {
        m_iContentWidth = iWidth;
        m_iContentHeight = iHeight;
    }
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

private:
    void CreateTextEdit();

    int32_t m_iContentWidth = 0;
    int32_t m_iContentHeight = 0;
    GEditCtrl* m_pkTextEdit = nullptr; // referenced
    GString m_kText;
};
