#pragma once
// The keyboard as the key configuration reads it: which keys (the engine's key codes 0 to
// 144; 0 is no key) are held now and were held in the previous frame, and whether the UI has
// the keyboard (a text box or another control holds the input focus, or the
// key-configuration window is taking a binding). The input system fills it once a frame;
// tests feed it directly.

#include <cstdint>

class RvKeyInputState
{
public:
    static constexpr int KEY_COUNT = 145;
    static constexpr int KEY_LEFT_CONTROL = 29;
    static constexpr int KEY_LEFT_SHIFT = 42;
    static constexpr int KEY_RIGHT_SHIFT = 54;
    static constexpr int KEY_LEFT_ALT = 56;
    static constexpr int KEY_RIGHT_CONTROL = 107;
    static constexpr int KEY_RIGHT_ALT = 118;

    // Modifier bits.
    static constexpr uint8_t MODIFIER_SHIFT = 1;
    static constexpr uint8_t MODIFIER_CONTROL = 2;
    static constexpr uint8_t MODIFIER_ALT = 4;

    RvKeyInputState();

    // The program's keyboard state.
    static RvKeyInputState* GetInstance();

    // A new frame: what is held now becomes what was held before.
    void BeginFrame();
    // Key codes outside 1 to 144 are ignored.
    void SetKeyDown(int iKey, bool bDown);
    // Held now and in the previous frame, as the keyboard device reports them.
    void SetKeyState(int iKey, bool bDown, bool bWasDown);
    // Nothing held, now or before, and no focus.
    void Clear();

    // False for codes outside 1 to 144.
    bool IsKeyDown(int iKey) const;
    // Held now and not in the previous frame.
    bool IsKeyPressed(int iKey) const;
    // The modifier bits of the held Shift, Ctrl and Alt keys (left or right).
    uint8_t GetModifiers() const;

    void SetInputFocus(bool bFocus) { m_bInputFocus = bFocus; }
    bool HasInputFocus() const { return m_bInputFocus; }
    void SetKeyCaptureActive(bool bActive) { m_bKeyCapture = bActive; }
    bool IsKeyCaptureActive() const { return m_bKeyCapture; }

private:
    bool m_abDown[KEY_COUNT];
    bool m_abWasDown[KEY_COUNT];
    bool m_bInputFocus;
    bool m_bKeyCapture;
};
