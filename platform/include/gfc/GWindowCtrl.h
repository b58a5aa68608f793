#pragma once
// Windows: a control with window flags, drag-move by the pointer, and the move-limit and resize hooks.

#include <gfc/GCtrl.h>

inline constexpr uint32_t kGWindowMovable = 0x1;          // first window word: drag moves the window
inline constexpr uint32_t kGWindowMovableBits = 0xC000000; // moves horizontally / vertically
inline constexpr uint32_t kGWindowSizableBits = 0x3000000;

class GWindowCtrl : public GCtrl
{
public:
    GFC_DECLARE_TYPE(GWindowCtrl)
    GWindowCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = 0x10440,
                uint32_t flags2 = 0x20, uint16_t styleId = 0);
    GWindowCtrl(const GWindowCtrl& other) = default;

    // Window set-up: the window flag words (the kit keeps the second word's top byte).
    void SetWindowFlags(uint32_t word1, uint32_t word2);
    uint32_t GetWindowFlags1() const { return m_uiWindowFlags1; }
    uint32_t GetWindowFlags2() const { return m_uiWindowFlags2; }
    bool IsMovable() const { return (m_uiWindowFlags1 & kGWindowMovable) || (m_uiWindowFlags1 & kGWindowMovableBits); }

    bool HandleInput(GInputMessage& input) override;
    // The close message (GFC_Control_Window_Message_DoClose): the base hides the window; a window that
    // holds it back answers true without calling the base.
    bool HandleMessage(const GMessage& message) override;
    uint16_t GetDefaultStyleId() const override;

private:
    uint32_t m_uiWindowFlags1 = 0x11;
    uint32_t m_uiWindowFlags2 = 0x1500;
};
