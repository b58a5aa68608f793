#pragma once
// The balloon-help window: the one tooltip window of the UI, opened over whichever control the mouse rests
// on. It keeps the help text it was given; its layout belongs with the other controls.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <gfc/GString.h>

class KvUI_BalloonHelpCtrl : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(KvUI_BalloonHelpCtrl)
    KvUI_BalloonHelpCtrl();
    KvUI_BalloonHelpCtrl(const KvUI_BalloonHelpCtrl& kOther) = default;

    void SetText(const GString& kText) { m_kText = kText; }
    // The plain text of a formatted text; null empties it.
    void SetText(GFormattedString* pkText) { m_kText = pkText ? pkText->GetPlainText() : GString(); }
    const GString& GetText() const { return m_kText; }

private:
    GString m_kText;
};
