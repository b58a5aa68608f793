#pragma once
// Borders: a frame around a control's area in GFC_Control_Border_Color_Frame, with an optional caption shown
// by the "TitleLabel" part (GFC_CF_BORDER_TITLE), sized to its text.

#include <gfc/GCtrl.h>
#include <gfc/GFlags.h>

class GLabelCtrl;

class GBorderCtrl : public GCtrl
{
public:
    GFC_DECLARE_TYPE(GBorderCtrl)
    GBorderCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = 0, uint32_t flags2 = 0,
                uint16_t styleId = 0);
    GBorderCtrl(const GBorderCtrl& other);

    // Caption (null or empty: none) and the border words.
    bool Init(const char16_t* caption, uint32_t borderFlags);
    void SetCaption(const char16_t* caption);
    GString GetCaption() const;
    uint32_t GetBorderFlags() const { return m_uiBorderFlags; }
    void SetBorderFlags(uint32_t flags)
    {
        m_uiBorderFlags = flags;
        Invalidate();
    }
    GLabelCtrl* GetTitleLabel() const;
    // The frame's rectangle: the local one, its top through the middle of the title when there is one.
    GRect GetFrameRect() const;
    // The border's own inner margins: how far its client area keeps from the frame line, beyond the extra margin
    // its properties give.
    void SetInnerMargin(const GRectMargin& margin);
    const GRectMargin& GetInnerMargin() const { return m_kInnerMargin; }

    // Each frame's layout places the title again when its extent changed (its font or text).
    bool HandleMessage(const GMessage& message) override;
    void HandleResize(int width, int height) override;
    uint16_t GetDefaultStyleId() const override;

protected:
    void UpdateChildLayout() override;

private:
    uint32_t m_uiBorderFlags = 0;
    GRectMargin m_kInnerMargin;
};
