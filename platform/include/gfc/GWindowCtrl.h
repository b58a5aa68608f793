#pragma once
// Windows: a control with window flags, drag-move by the pointer, and the move-limit and resize hooks.

#include <gfc/GBitmap.h>
#include <gfc/GCtrl.h>
#include <gfc/GString.h>

inline constexpr uint32_t kGWindowMovable = 0x1; // first window word: drag moves the window
// The first window word's not-movable bits: horizontally 0x4000000, vertically 0x8000000 (the 64-bit
// GFC_CF_WINDOW_HNOTMOVABLE / _VNOTMOVABLE below).
inline constexpr uint32_t kGWindowNotMovableBits = 0xC000000;
inline constexpr uint32_t kGWindowMovableBits = kGWindowNotMovableBits;
inline constexpr uint32_t kGWindowSizableBits = 0x3000000;

// The window flags as one 64-bit word (second window word high).
inline constexpr uint64_t GFC_CF_WINDOW_HSIZABLE = 0x1000000;
inline constexpr uint64_t GFC_CF_WINDOW_VSIZABLE = 0x2000000;
inline constexpr uint64_t GFC_CF_WINDOW_HNOTMOVABLE = 0x4000000;
inline constexpr uint64_t GFC_CF_WINDOW_VNOTMOVABLE = 0x8000000;
inline constexpr uint64_t GFC_CF_WINDOW_HELPBOX = 0x800000000;
inline constexpr uint64_t GFC_CF_WINDOW_CLOSEBOX = 0x1000000000;
inline constexpr uint64_t GFC_CF_WINDOW_MINBOX = 0x2000000000;
inline constexpr uint64_t GFC_CF_WINDOW_MAXBOX = 0x4000000000;
inline constexpr uint64_t GFC_CF_WINDOW_COLLAPSEBOX = 0x8000000000;
inline constexpr uint64_t GFC_CF_WINDOW_NORESIZEGRIP = 0x10000000000;
inline constexpr uint64_t GFC_CF_WINDOW_NOTITLEBAR = 0x40000000000;
inline constexpr uint64_t GFC_CF_WINDOW_NOBORDER = 0x100000000000;
inline constexpr uint64_t GFC_CF_WINDOW_NOINNERBORDER = 0x400000000000;
inline constexpr uint64_t GFC_CF_WINDOW_NOINNERFILL = 0x1000000000000;
inline constexpr uint64_t GFC_CF_WINDOW_SYSTEM_BORDER = 0x10000000000000;
inline constexpr uint64_t GFC_CF_WINDOW_SYSTEM_TITLEBAR = 0x20000000000000;
// Window states.
inline constexpr int GFC_CF_WINDOW_STATE_NORMAL = 0;
inline constexpr int GFC_CF_WINDOW_STATE_MINIMIZED = 1;
inline constexpr int GFC_CF_WINDOW_STATE_MAXIMIZED = 2;
inline constexpr int GFC_CF_WINDOW_STATE_COLLAPSED = 3;

class GWindowCtrl : public GCtrl
{
public:
    GFC_DECLARE_TYPE(GWindowCtrl)
    GWindowCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = 0x10440,
                uint32_t flags2 = 0x20, uint16_t styleId = 0);
    GWindowCtrl(const GWindowCtrl& other);
    ~GWindowCtrl() override;

    // Window set-up: the window flag words (the kit keeps the second word's top byte).
    void SetWindowFlags(uint32_t word1, uint32_t word2);
    uint32_t GetWindowFlags1() const { return m_uiWindowFlags1; }
    uint32_t GetWindowFlags2() const { return m_uiWindowFlags2; }
    uint64_t GetWindowFlags() const { return (static_cast<uint64_t>(m_uiWindowFlags2) << 32) | m_uiWindowFlags1; }
    // Normal, minimised, maximised or collapsed (GFC_CF_WINDOW_STATE_...); the kit only keeps it.
    // Flags, state, title and title image lay the window's frame children out again.
    void SetWindowState(int state)
    {
        m_iWindowState = state >= 0 && state <= 3 ? state : 0;
        MarkLayoutDirty();
    }
    int GetWindowState() const { return m_iWindowState; }
    // The title and image the window's title bar shows (the image referenced).
    void SetTitle(const GString& title)
    {
        m_kTitle = title;
        MarkLayoutDirty();
    }
    const GString& GetTitle() const { return m_kTitle; }
    void SetTitleImage(GBitmap* image);
    GBitmap* GetTitleImage() const { return m_pkTitleImage; }
    // The headless kit gives no window a system window of its own.
    bool HasSystemWindow() const { return false; }
    // A drag moves the window along each axis whose not-movable bit is clear.
    bool IsMovableX() const { return (m_uiWindowFlags1 & kGWindowMovable) && !(m_uiWindowFlags1 & GFC_CF_WINDOW_HNOTMOVABLE); }
    bool IsMovableY() const { return (m_uiWindowFlags1 & kGWindowMovable) && !(m_uiWindowFlags1 & GFC_CF_WINDOW_VNOTMOVABLE); }
    bool IsMovable() const { return IsMovableX() || IsMovableY(); }

    bool HandleInput(GInputMessage& input) override;
    // The close message (GFC_Control_Window_Message_DoClose): the base hides the window; a window that
    // holds it back answers true without calling the base.
    bool HandleMessage(const GMessage& message) override;
    uint16_t GetDefaultStyleId() const override;

private:
    uint32_t m_uiWindowFlags1 = 0x11;
    uint32_t m_uiWindowFlags2 = 0x1500;
    int m_iWindowState = 0;
    GString m_kTitle;
    GBitmap* m_pkTitleImage = nullptr;
};
