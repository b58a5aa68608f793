#pragma once
// A panel that shows one content control (a long text in an edit, or a tall column of rows) by whole lines
// of lineStep pixels, driven by a scroll bar the window creates and places. When the content's height
// changes the panel re-ranges the bar, hides it when all fits and tells its window whether a bar shows.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GRangeCtrl.h>
#include <gfc/GScrollPanelCtrl.h>

class KvUI_ScrollPanelCtrl : public GScrollPanelCtrl, public KvUI_Base
{
public:
    KVUI_DECLARE_CLASS(KvUI_ScrollPanelCtrl)
    KVUI_FORWARD_TO_KIT(GScrollPanelCtrl)
    static constexpr int32_t GCD_KIND = 19;

    KvUI_ScrollPanelCtrl();
    KvUI_ScrollPanelCtrl(const KvUI_ScrollPanelCtrl& kOther);

    // The bar's grip position reaches the panel as MID_ScrollPanel_Scroll; the bar starts at line 0.
    void SetScrollBar(GRangeCtrlBase* pkBar);
    // An edit's text changes reach the panel as MID_ScrollPanel_EditTextChange.
    void SetContent(GCtrl* pkContent);
    GRangeCtrlBase* GetScrollBar() const { return m_pkScrollBar; }
    GCtrl* GetContent() const { return m_pkContent; }
    // After the edit content's text changed: the bar's range from the text's height.
    void UpdateForEditContent();

    bool HandleMessage(const GMessage& kMessage) override;
    KVUI_MOUSE_INPUT(GScrollPanelCtrl)
    void OnShowChanged(bool bShown) override;

    int32_t lineStep = 0; // pixels of one line; the window sets it after the bar and the content

private:
    // Shows or hides the bar and tells the panel's window.
    void ShowBar(bool bShow);

    GRangeCtrlBase* m_pkScrollBar = nullptr; // not referenced
    GCtrl* m_pkContent = nullptr;            // not referenced
};
