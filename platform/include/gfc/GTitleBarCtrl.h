#pragma once
// Title bars: the strip at a window's top carrying its image, its title and its boxes, chosen by title-bar flags.

#include <gfc/GBitmap.h>
#include <gfc/GCtrl.h>
#include <gfc/GString.h>

inline constexpr uint32_t GFC_CF_TITLEBAR_HNOTMOVABLE = 0x100;
inline constexpr uint32_t GFC_CF_TITLEBAR_VNOTMOVABLE = 0x200;
inline constexpr uint32_t GFC_CF_TITLEBAR_NOIMAGE = 0x10000;
inline constexpr uint32_t GFC_CF_TITLEBAR_NOPOPUPMENU = 0x40000;

class GTitleBarCtrl : public GCtrl
{
public:
    GFC_DECLARE_TYPE(GTitleBarCtrl)
    GTitleBarCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = 0, uint32_t flags2 = 0,
                  uint16_t styleId = 0, uint32_t titleFlags = 0);
    GTitleBarCtrl(const GTitleBarCtrl& other);
    ~GTitleBarCtrl() override;

    void SetTitleFlags(uint32_t flags)
    {
        m_uiTitleFlags = flags;
        MarkLayoutDirty();
        Invalidate();
    }
    uint32_t GetTitleFlags() const { return m_uiTitleFlags; }
    void SetText(const GString& text)
    {
        m_kText = text;
        MarkLayoutDirty();
        Invalidate();
    }
    const GString& GetText() const { return m_kText; }
    // The window's image (referenced; null: none).
    void SetImage(GBitmap* image);
    GBitmap* GetImage() const { return m_pkImage; }
    bool GetDumpText(GString& out) const override;
    // "GFC_Control_DefaultTitleBar_Style" when a theme declared it, else none.
    uint16_t GetDefaultStyleId() const override;

private:
    uint32_t m_uiTitleFlags;
    GString m_kText;
    GBitmap* m_pkImage = nullptr;
};
