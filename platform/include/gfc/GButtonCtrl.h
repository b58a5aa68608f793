#pragma once
// Buttons: a caption and an image, press tracking through the style's bindings, OnExecute after a release
// inside the pressed button, toggle values over a shared int32 access; radio buttons and check boxes.

#include <gfc/GCtrl.h>
#include <gfc/GDataAccess.h>
#include <gfc/GFlags.h>
#include <gfc/GString.h>
#include <gfc/GTextLayout.h>

class GBitmap;
class GFont;

// Visual states (the renderers' per-state tables): base 0 Default, 1 Press, 2 Disable, 3 Rollover; +4 focus;
// +8 toggled; without GFC_CF_ACTIVE the Inactive group (16 + 4 when toggled + base) under an active window,
// else the Winoff group (24 + ...).
inline constexpr uint8_t kGButtonStateHot = 0x80;      // state byte: pointer over or tracking
inline constexpr uint8_t kGButtonStateDisabled = 0x10;
inline constexpr uint8_t kGButtonStatePressed = 0x01;
inline constexpr uint8_t kGButtonStateTracking = 0x02;
inline constexpr uint8_t kGButtonStateFocus = 0x04;
inline constexpr uint8_t kGButtonStateToggle = 0x08;

class GButtonCtrl : public GCtrl, public GDataAccessWrapper
{
public:
    GFC_DECLARE_TYPE(GButtonCtrl)
    GButtonCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = GFC_CF_FOCUSABLE,
                uint32_t flags2 = 0, uint16_t styleId = 0);
    GButtonCtrl(const GButtonCtrl& other);
    ~GButtonCtrl() override;

    // Text, image, item and parent objects (any may be null), the mode (GFC_BUTTON_MODE_...) and the
    // button flags.
    bool Init(const char16_t* text, GBitmap* image, GObject* item, GObject* parent, uint32_t mode, uint64_t flags);
    void SetText(const char16_t* text);
    void SetText(const GString& text) { SetText(text.GetBuffer()); }
    GString GetText() const { return m_kText; }
    // Where a theme's renderer keeps the layout it draws the caption with.
    GTextLayoutCache& GetCaptionLayoutCache() const { return m_kCaptionLayout; }
    void SetImage(GBitmap* image);
    GBitmap* GetImage() const { return m_pkImage; }
    uint32_t GetMode() const { return m_uiMode; }
    uint64_t GetButtonFlags() const { return m_uiButtonFlags; }
    void SetButtonFlags(uint64_t flags) { m_uiButtonFlags = flags; Invalidate(); }
    // The text a tool tip shows for the button (the kit shows no tool tips yet).
    void SetToolTipText(const GString& text) { m_kToolTip = text; }
    const GString& GetToolTipText() const { return m_kToolTip; }

    // ---- toggle: the value this button stands for in its int32 access
    // The access (an int32 made on first use).
    GInt32Access* GetToggleAccess();
    // Shares one int among buttons (null: this button gets a fresh one on next use).
    void SetInt32Access(GInt32Access* access);
    void SetToggleState(int32_t value) { m_iToggleValue = value; Invalidate(); }
    int32_t GetToggleState() const { return m_iToggleValue; }
    // Checked when the access holds the toggle value (radio), is non-zero (check box), or the toggle
    // button is down.
    bool IsToggled() const;

    // ---- state queries for renderers
    bool IsPressed() const { return m_bPressed && m_bInside; }
    bool IsTracking() const { return m_bPressed; }
    bool IsRollover() const { return m_bHover; }
    uint8_t GetStateByte() const;
    int GetVisualState() const;
    // Content, text and image rectangles in the button's local coordinates.
    GRect GetContentRect() const;
    GRect GetTextRect() const;
    GRect GetImageRect() const;
    GRect GetFocusRect() const;
    const GFont* GetFont() const;
    // The font the caption is laid out and drawn in: the font, or where the caption is wider than the content
    // beside the image the largest em at which it fits, not under 10 (GFont::FitToBox).
    const GFont* GetTextFont() const;

    // Activation: what a release inside, Return or the program does (toggles, then OnExecute).
    virtual void Execute();

    bool HandleMessage(const GMessage& message) override;
    bool HandleInput(GInputMessage& input) override;
    void OnShowChanged(bool shown) override;
    bool GetDumpText(GString& out) const override;
    uint16_t GetDefaultStyleId() const override;

protected:
    virtual void OnCommand(uint16_t command, const GInputMessage& input);
    void CancelPress();
    // The content rectangle right of the image: where the caption goes; the font that fits the caption there.
    GRect GetCaptionArea() const;
    const GFont* FitCaptionFont(const GRect& area) const;

    GString m_kText;
    GString m_kToolTip;
    mutable GTextLayoutCache m_kCaptionLayout;
    GBitmap* m_pkImage = nullptr;
    GObject* m_pkItem = nullptr;
    GObject* m_pkParentObject = nullptr;
    uint32_t m_uiMode = 0;
    uint64_t m_uiButtonFlags = 0;
    int32_t m_iToggleValue = 1;
    bool m_bPressed = false; // a press is being tracked
    bool m_bInside = false;  // the pointer is inside while tracking
    bool m_bHover = false;
    bool m_bDown = false;    // a toggle-mode button stays down
};

class GRadioButtonCtrl : public GButtonCtrl
{
public:
    GFC_DECLARE_TYPE(GRadioButtonCtrl)
    GRadioButtonCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = GFC_CF_FOCUSABLE,
                     uint32_t flags2 = 0, uint16_t styleId = 0);
    GRadioButtonCtrl(const GRadioButtonCtrl& other) = default;
};

class GCheckBoxCtrl : public GButtonCtrl
{
public:
    GFC_DECLARE_TYPE(GCheckBoxCtrl)
    GCheckBoxCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = GFC_CF_FOCUSABLE,
                  uint32_t flags2 = 0, uint16_t styleId = 0);
    GCheckBoxCtrl(const GCheckBoxCtrl& other) = default;
};
