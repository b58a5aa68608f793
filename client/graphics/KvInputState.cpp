/*
 * Turns the raw state of the keyboard, the first game pad and the mouse into bits per button,
 * which the query functions read. Everything lives in one global state: InitInputState resets it,
 * then UpdateInputState takes the current time and moves the clock on before it reads the devices.
 * Keys and pad buttons share KeyState, while the mouse has its own loop because of clicks and
 * drags. The cursor position is scaled from the window's client area to the back buffer and
 * bounded by it. The queries change nothing, so they can be repeated freely between updates.
 */
#include "client/graphics/KvInputState.h"

#include "engine/collision/NiInputSystem.h"
#include "engine/scene/NiSystemCursor.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "engine/system/NiRenderer.h"

#include <cstring>

namespace {

// Codes 0 to 144; code 0 has a slot but is never polled, so it reads as up.
constexpr unsigned int KEY_COUNT = 145;
constexpr unsigned int PAD_BUTTONS = 16;
constexpr unsigned int MOUSE_BUTTONS = 8;
// The cursor picture and the number of cursors in the cursor image.
constexpr int CURSOR_KIND = 4;
constexpr int CURSOR_KIND_COUNT = 13;

// One byte holds a button's whole state, and several bits can be set together: a fresh press gives
// DOWN, PRESSED and REPEAT, plus DOUBLE if it follows the last one closely. CLICKED, DRAGGING and
// DROPPED are set for mouse buttons alone.
enum StateBits : unsigned char
{
    DOWN = 0x01,
    PRESSED = 0x02,
    RELEASED = 0x04,
    REPEAT = 0x08,
    DOUBLE = 0x10,
    CLICKED = 0x20,
    DRAGGING = 0x40,
    DROPPED = 0x80,
};

struct ButtonTimes
{
    float m_fRepeatDue = 0.0f;
    // Time of the last press that can still begin a double press; 0 means there is none.
    float m_fLastPress = 0.0f;
};

struct InputState
{
    HWND m_hWindow = nullptr;
    NiRenderer* m_pkRenderer = nullptr;
    NiSystemCursorPtr m_spCursor;
    int m_aiScreen[4] = {0, 0, 0, 0}; // left, right, top, bottom
    NiInputKeyboard* m_pkKeyboard = nullptr;
    NiInputGamePad* m_pkPad = nullptr;
    NiInputMouse* m_pkMouse = nullptr;
    // Negative until InitInputState sets it to 0; UpdateInputState leaves the clock alone while it
    // is negative.
    float m_fNow = -1.0f;
    float m_fDelta = 0.0f;
    float m_fRepeatDelay = 0.4f;
    float m_fRepeatInterval = 0.05f;
    float m_fDoublePressTime = 0.25f;
    float m_fDoubleClickTime = 0.25f;
    int m_iDragDistance = 15;
    unsigned char m_aucKeys[KEY_COUNT] = {};
    ButtonTimes m_akKeyTimes[KEY_COUNT];
    unsigned char m_aucPad[PAD_BUTTONS] = {};
    ButtonTimes m_akPadTimes[PAD_BUTTONS];
    unsigned char m_aucMouse[MOUSE_BUTTONS] = {};
    ButtonTimes m_akMouseTimes[MOUSE_BUTTONS];
    int m_aiPressPos[MOUSE_BUTTONS][2] = {};
    // Start x, current x, start y, current y of the drag, in this order and not sorted: a drag
    // from 300, 200 to 100, 250 gives 300, 100, 200, 250.
    int m_aiDragRect[MOUSE_BUTTONS][4] = {};
    int m_iX = 0, m_iY = 0, m_iDX = 0, m_iDY = 0;
    bool m_bAnyKey = false, m_bAnyPad = false, m_bAnyMouse = false;
};

InputState g_kState;

// Zeroes the rectangle first, so without a renderer or target group the size is 0, which
// UpdateMouseState treats like a cursor outside.
void ReadScreenSize()
{
    g_kState.m_aiScreen[0] = g_kState.m_aiScreen[2] = 0;
    g_kState.m_aiScreen[1] = g_kState.m_aiScreen[3] = 0;
    NiRenderTargetGroup* pkGroup =
        g_kState.m_pkRenderer ? g_kState.m_pkRenderer->GetDefaultRenderTargetGroup() : nullptr;
    if (pkGroup) {
        g_kState.m_aiScreen[1] = static_cast<int>(pkGroup->GetWidth(0));
        g_kState.m_aiScreen[3] = static_cast<int>(pkGroup->GetHeight(0));
    }
}

// Steps 3 to 6 of a key or pad button: a down or up, the repeat and the double press.
unsigned char KeyState(bool bDown, bool bWasDown, ButtonTimes& kTimes, float fDoubleTime, bool& bAnyPressed)
{
    const float fNow = g_kState.m_fNow;
    if (!bDown) {
        if (bWasDown) {
            kTimes.m_fRepeatDue = 0.0f;
            return RELEASED;
        }
        return 0;
    }
    unsigned char ucState = DOWN;
    // Adds one interval per update. Pressed at 10.0 with the default times, a key repeats from
    // 10.4, then from 10.45. After a long frame the due time lags behind, and the following
    // updates report REPEAT until it has caught up.
    if (kTimes.m_fRepeatDue <= fNow) {
        ucState |= REPEAT;
        kTimes.m_fRepeatDue += g_kState.m_fRepeatInterval;
    }
    // Comes after the repeat step so that the longer first delay replaces the due time set there.
    if (!bWasDown) {
        ucState |= DOWN | PRESSED | REPEAT;
        kTimes.m_fRepeatDue = fNow + g_kState.m_fRepeatDelay;
        bAnyPressed = true;
        // Presses at 1.0 and 1.2 are 0.2 apart, under the default 0.25, and make a double. The
        // time is then reset to 0, so a third press at 1.3 starts a new pair.
        if (kTimes.m_fLastPress > 0.0f && fNow - kTimes.m_fLastPress < fDoubleTime) {
            ucState |= DOUBLE;
            kTimes.m_fLastPress = 0.0f;
        } else {
            kTimes.m_fLastPress = fNow;
        }
    }
    return ucState;
}

// The index is tested before the array is read, so the queries give false for a code or button out
// of range.
bool Bit(const unsigned char* pucStates, unsigned int uiCount, unsigned int uiIndex, unsigned char ucBit)
{
    return uiIndex < uiCount && (pucStates[uiIndex] & ucBit) != 0;
}

} // namespace

bool InitInputState(NiRenderer* pkRenderer, HWND hWindow, const char* pcCursorImage)
{
    // Resets the repeat, double press and drag settings as well, so values given to the Set
    // functions before this call are lost.
    g_kState = InputState{};
    g_kState.m_fNow = 0.0f;
    g_kState.m_fDelta = 0.0f;
    g_kState.m_hWindow = hWindow;
    g_kState.m_pkRenderer = pkRenderer;
    ReadScreenSize();
    // Windows gives milliseconds: 500 becomes 0.5 seconds.
    g_kState.m_fDoubleClickTime = static_cast<float>(GetDoubleClickTime()) * 0.001f;
    g_kState.m_spCursor =
        NiSystemCursor::Create(pkRenderer, g_kState.m_aiScreen[0], g_kState.m_aiScreen[1], g_kState.m_aiScreen[2],
                               g_kState.m_aiScreen[3], CURSOR_KIND, CURSOR_KIND_COUNT, pcCursorImage);
    // Failure here costs the software cursor alone; the rest of the state is already set up, and
    // the updates work without it.
    if (!g_kState.m_spCursor) {
        NiLogMessage(0, "KvInputState> no software cursor (image %s): using the clamped cursor position\n",
                     pcCursorImage ? pcCursorImage : NiSystemCursor::DEFAULT_IMAGE);
        return false;
    }
    g_kState.m_spCursor->Show(true);
    return true;
}

void ShutdownInputState()
{
    g_kState.m_spCursor = nullptr;
    NiSystemCursor::Release();
    g_kState.m_pkRenderer = nullptr;
    g_kState.m_hWindow = nullptr;
    g_kState.m_pkKeyboard = nullptr;
    g_kState.m_pkPad = nullptr;
    g_kState.m_pkMouse = nullptr;
}

void UpdateInputScreenSize()
{
    // The screen rectangle also clamps the mouse when there is no cursor, so it is read again
    // whenever there is a renderer.
    if (!g_kState.m_pkRenderer)
        return;
    ReadScreenSize();
    if (g_kState.m_spCursor)
        g_kState.m_spCursor->SetRect(g_kState.m_aiScreen[0], g_kState.m_aiScreen[1], g_kState.m_aiScreen[2],
                                     g_kState.m_aiScreen[3]);
}

void UpdateInputState(NiInputSystem* pkInputSystem, float fFrameTime)
{
    // fFrameTime is a point in time, not a length: the delta is its distance from the last one, so
    // the first update after InitInputState gives the whole value. The clock goes first because
    // the button times are compared with it.
    if (g_kState.m_fNow >= 0.0f) {
        g_kState.m_fDelta = fFrameTime - g_kState.m_fNow;
        g_kState.m_fNow = fFrameTime;
    }
    if (!pkInputSystem)
        return;
    UpdateKeyboardState(pkInputSystem);
    UpdatePadState(pkInputSystem);
    UpdateMouseState(pkInputSystem);
}

void UpdateKeyboardState(NiInputSystem* pkInputSystem)
{
    NiInputKeyboard* pkKeyboard = pkInputSystem ? pkInputSystem->GetKeyboard() : nullptr;
    g_kState.m_pkKeyboard = pkKeyboard;
    g_kState.m_bAnyKey = false;
    for (unsigned int uiCode = 0; uiCode < KEY_COUNT; ++uiCode) {
        g_kState.m_aucKeys[uiCode] = 0;
        if (uiCode == 0 || !pkKeyboard)
            continue;
        const bool bDown = pkKeyboard->KeyIsDown(uiCode);
        // The previous state is worked out from the edge: a key that is down was down before
        // unless it was just pressed, and one that is up was down before if it was just released.
        const bool bWasDown = bDown ? !pkKeyboard->KeyWasPressed(uiCode) : pkKeyboard->KeyWasReleased(uiCode);
        g_kState.m_aucKeys[uiCode] =
            KeyState(bDown, bWasDown, g_kState.m_akKeyTimes[uiCode], g_kState.m_fDoublePressTime, g_kState.m_bAnyKey);
    }
}

void UpdatePadState(NiInputSystem* pkInputSystem)
{
    NiInputGamePad* pkPad = pkInputSystem ? pkInputSystem->GetGamePad(0) : nullptr;
    g_kState.m_pkPad = pkPad;
    g_kState.m_bAnyPad = false;
    for (unsigned int b = 0; b < PAD_BUTTONS; ++b) {
        g_kState.m_aucPad[b] = 0;
        if (!pkPad)
            continue;
        const bool bDown = pkPad->ButtonIsDown(b);
        const bool bWasDown = bDown ? !pkPad->ButtonWasPressed(b) : pkPad->ButtonWasReleased(b);
        g_kState.m_aucPad[b] =
            KeyState(bDown, bWasDown, g_kState.m_akPadTimes[b], g_kState.m_fDoublePressTime, g_kState.m_bAnyPad);
    }
}

void UpdateMouseState(NiInputSystem* pkInputSystem)
{
    NiInputMouse* pkMouse = pkInputSystem ? pkInputSystem->GetMouse() : nullptr;
    g_kState.m_pkMouse = pkMouse;
    g_kState.m_bAnyMouse = false;
    int iX = g_kState.m_iX;
    int iY = g_kState.m_iY;
    if (pkMouse) {
        POINT kCursor{};
        RECT kClient{};
        GetCursorPos(&kCursor);
        ScreenToClient(g_kState.m_hWindow, &kCursor);
        GetClientRect(g_kState.m_hWindow, &kClient);
        const int iClientWidth = kClient.right - kClient.left;
        const int iClientHeight = kClient.bottom - kClient.top;
        const int iWidth = g_kState.m_aiScreen[1];
        const int iHeight = g_kState.m_aiScreen[3];
        // A zero-sized client area or back buffer counts as a cursor outside: nothing moves.
        if (iClientWidth <= 0 || iClientHeight <= 0 || iWidth <= 0 || iHeight <= 0) {
            g_kState.m_iDX = g_kState.m_iDY = 0;
            return;
        }
        // Scales from window to back buffer: x 400 in a client area 800 wide becomes 800 in a
        // buffer 1600 wide.
        iX = static_cast<int>(static_cast<float>(kCursor.x) / static_cast<float>(iClientWidth) *
                              static_cast<float>(iWidth));
        iY = static_cast<int>(static_cast<float>(kCursor.y) / static_cast<float>(iClientHeight) *
                              static_cast<float>(iHeight));
        bool bClamped = false;
        if (iX < 0) {
            iX = 0;
            bClamped = true;
        } else if (iX >= iWidth) {
            iX = iWidth - 1;
            bClamped = true;
        }
        if (iY < 0) {
            iY = 0;
            bClamped = true;
        } else if (iY >= iHeight) {
            iY = iHeight - 1;
            bClamped = true;
        }
        // The position is read back, so the one the cursor object reports is the one that gets
        // stored.
        if (g_kState.m_spCursor) {
            g_kState.m_spCursor->SetPosition(0, iX, iY);
            g_kState.m_spCursor->GetPosition(iX, iY);
        }
        g_kState.m_iDX = iX - g_kState.m_iX;
        g_kState.m_iDY = iY - g_kState.m_iY;
        g_kState.m_iX = iX;
        g_kState.m_iY = iY;
        if (bClamped)
            return;
    } else {
        g_kState.m_iDX = g_kState.m_iDY = 0;
    }
    const float fNow = g_kState.m_fNow;
    // Squared distances are compared, which needs no root, in 64 bits so that the products do not
    // overflow. With the default 15, a move of 9 and 12 gives 81 + 144 = 225 and just counts as a
    // drag.
    const long long llDrag2 = static_cast<long long>(g_kState.m_iDragDistance) * g_kState.m_iDragDistance;
    for (unsigned int b = 0; b < MOUSE_BUTTONS; ++b) {
        unsigned char& ucState = g_kState.m_aucMouse[b];
        const bool bWasDragging = (ucState & DRAGGING) != 0;
        // Clears everything from the last pass but DRAGGING, which the release branch needs to
        // tell a drop from a click.
        ucState &= DRAGGING;
        if (!pkMouse)
            continue;
        const NiInputButton& kButton = pkMouse->GetButton(b);
        const bool bDown = kButton.m_ucDown != 0;
        const bool bWasDown = kButton.m_ucLastDown != 0;
        ButtonTimes& kTimes = g_kState.m_akMouseTimes[b];
        int* piRect = g_kState.m_aiDragRect[b];
        int* piPress = g_kState.m_aiPressPos[b];
        if (bDown) {
            ucState |= DOWN;
            if (kTimes.m_fRepeatDue <= fNow) {
                ucState |= REPEAT;
                kTimes.m_fRepeatDue += g_kState.m_fRepeatInterval;
            }
            if (!bWasDown) {
                ucState |= DOWN | PRESSED | REPEAT;
                kTimes.m_fRepeatDue = fNow + g_kState.m_fRepeatDelay;
                g_kState.m_bAnyMouse = true;
                if (kTimes.m_fLastPress > 0.0f && fNow - kTimes.m_fLastPress < g_kState.m_fDoubleClickTime) {
                    ucState |= DOUBLE;
                    kTimes.m_fLastPress = 0.0f;
                } else {
                    kTimes.m_fLastPress = fNow;
                }
                piPress[0] = iX;
                piPress[1] = iY;
            }
            const long long llDX = iX - piPress[0];
            const long long llDY = iY - piPress[1];
            if (llDX * llDX + llDY * llDY >= llDrag2) {
                ucState |= DRAGGING;
                piRect[0] = piPress[0];
                piRect[1] = iX;
                piRect[2] = piPress[1];
                piRect[3] = iY;
            } else {
                // Once the cursor is back within the distance the drag ends, and a release after
                // that counts as a click.
                ucState &= ~DRAGGING;
            }
        } else if (bWasDown) {
            ucState |= RELEASED;
            // The last held pass decides, not the place of release: a button let go right after a
            // press pass without a drag gives CLICKED, however far the cursor moved in between.
            if (bWasDragging && (ucState & DRAGGING)) {
                ucState |= DROPPED;
                piRect[0] = piPress[0];
                piRect[1] = iX;
                piRect[2] = piPress[1];
                piRect[3] = iY;
            } else {
                ucState |= CLICKED;
            }
            kTimes.m_fRepeatDue = 0.0f;
            ucState &= ~DRAGGING;
        }
    }
}

void ShowSoftwareCursor(bool bShow)
{
    if (g_kState.m_spCursor)
        g_kState.m_spCursor->Show(bShow);
}

void DrawSoftwareCursor()
{
    if (g_kState.m_spCursor)
        g_kState.m_spCursor->Draw();
}

// The key, pad and mouse button queries read the bytes stored by the updates, so asking twice
// gives the same answer until the next one.
bool IsKeyDown(unsigned int uiCode)
{
    return Bit(g_kState.m_aucKeys, KEY_COUNT, uiCode, DOWN);
}
bool IsKeyPressed(unsigned int uiCode)
{
    return Bit(g_kState.m_aucKeys, KEY_COUNT, uiCode, PRESSED);
}
bool IsKeyReleased(unsigned int uiCode)
{
    return Bit(g_kState.m_aucKeys, KEY_COUNT, uiCode, RELEASED);
}
bool IsKeyRepeat(unsigned int uiCode)
{
    return Bit(g_kState.m_aucKeys, KEY_COUNT, uiCode, REPEAT);
}
bool IsKeyDoublePressed(unsigned int uiCode)
{
    return Bit(g_kState.m_aucKeys, KEY_COUNT, uiCode, DOUBLE);
}
bool IsShiftDown()
{
    return IsKeyDown(42) || IsKeyDown(54);
}
bool IsCtrlDown()
{
    return IsKeyDown(29) || IsKeyDown(107);
}
bool IsAltDown()
{
    return IsKeyDown(56) || IsKeyDown(118);
}
bool IsEnterPressed()
{
    return IsKeyPressed(28) || IsKeyPressed(106);
}
// True for a new press in the last keyboard update; a key that is merely held does not count.
bool IsAnyKeyPressed()
{
    return g_kState.m_bAnyKey;
}
bool IsAnyInputPressed()
{
    return g_kState.m_bAnyKey || g_kState.m_bAnyPad || g_kState.m_bAnyMouse;
}

bool IsPadButtonDown(unsigned int uiButton)
{
    return Bit(g_kState.m_aucPad, PAD_BUTTONS, uiButton, DOWN);
}
bool IsPadButtonPressed(unsigned int uiButton)
{
    return Bit(g_kState.m_aucPad, PAD_BUTTONS, uiButton, PRESSED);
}
bool IsPadButtonReleased(unsigned int uiButton)
{
    return Bit(g_kState.m_aucPad, PAD_BUTTONS, uiButton, RELEASED);
}
bool IsPadButtonRepeat(unsigned int uiButton)
{
    return Bit(g_kState.m_aucPad, PAD_BUTTONS, uiButton, REPEAT);
}
bool IsPadButtonDoublePressed(unsigned int uiButton)
{
    return Bit(g_kState.m_aucPad, PAD_BUTTONS, uiButton, DOUBLE);
}
bool IsAnyPadButtonPressed()
{
    return g_kState.m_bAnyPad;
}
// The sticks are read from the device through the pointer kept by the last pad update, not from
// stored bytes; without a pad they give 0.
int GetPadStick2X()
{
    return g_kState.m_pkPad ? g_kState.m_pkPad->GetAxisValue(2) : 0;
}
int GetPadStick1Y()
{
    return g_kState.m_pkPad ? g_kState.m_pkPad->GetAxisValue(1) : 0;
}
int GetPadStick3Y()
{
    return g_kState.m_pkPad ? g_kState.m_pkPad->GetAxisValue(5) : 0;
}
int GetPadStick3X()
{
    return g_kState.m_pkPad ? g_kState.m_pkPad->GetAxisValue(4) : 0;
}

bool IsMouseButtonDown(unsigned int uiButton)
{
    return Bit(g_kState.m_aucMouse, MOUSE_BUTTONS, uiButton, DOWN);
}
bool IsMouseButtonPressed(unsigned int uiButton)
{
    return Bit(g_kState.m_aucMouse, MOUSE_BUTTONS, uiButton, PRESSED);
}
bool IsMouseButtonReleased(unsigned int uiButton)
{
    return Bit(g_kState.m_aucMouse, MOUSE_BUTTONS, uiButton, RELEASED);
}
bool IsMouseButtonRepeat(unsigned int uiButton)
{
    return Bit(g_kState.m_aucMouse, MOUSE_BUTTONS, uiButton, REPEAT);
}
bool IsMouseButtonDoubleClicked(unsigned int uiButton)
{
    return Bit(g_kState.m_aucMouse, MOUSE_BUTTONS, uiButton, DOUBLE);
}
bool IsMouseButtonClicked(unsigned int uiButton)
{
    return Bit(g_kState.m_aucMouse, MOUSE_BUTTONS, uiButton, CLICKED);
}
bool IsMouseButtonDragging(unsigned int uiButton)
{
    return Bit(g_kState.m_aucMouse, MOUSE_BUTTONS, uiButton, DRAGGING);
}
bool IsMouseButtonDropped(unsigned int uiButton)
{
    return Bit(g_kState.m_aucMouse, MOUSE_BUTTONS, uiButton, DROPPED);
}
bool IsAnyMouseButtonPressed()
{
    return g_kState.m_bAnyMouse;
}
// Points into the shared state, so later updates can overwrite the numbers; copy them to keep
// them. They stay after the drag has ended, and a button out of range gives null.
const int* GetMouseDragRect(unsigned int uiButton)
{
    return uiButton < MOUSE_BUTTONS ? g_kState.m_aiDragRect[uiButton] : nullptr;
}
int GetMouseX()
{
    return g_kState.m_iX;
}
int GetMouseY()
{
    return g_kState.m_iY;
}
void GetMousePos(int& iX, int& iY)
{
    iX = g_kState.m_iX;
    iY = g_kState.m_iY;
}
int GetMouseDeltaX()
{
    return g_kState.m_iDX;
}
int GetMouseDeltaY()
{
    return g_kState.m_iDY;
}
int GetMouseWheel()
{
    return g_kState.m_pkMouse ? g_kState.m_pkMouse->GetAxisValue(2) : 0;
}
bool IsMouseMoving()
{
    return g_kState.m_pkMouse && (g_kState.m_pkMouse->GetAxisValue(0) != 0 || g_kState.m_pkMouse->GetAxisValue(1) != 0);
}

void SetRepeatDelay(float fSeconds)
{
    if (fSeconds > 0.0f)
        g_kState.m_fRepeatDelay = fSeconds;
}
// An interval of 0 would leave the due time where it is and report REPEAT in each update of a held
// key, so values not above 0 are ignored.
void SetRepeatInterval(float fSeconds)
{
    if (fSeconds > 0.0f)
        g_kState.m_fRepeatInterval = fSeconds;
}
void SetDoublePressTime(float fSeconds)
{
    if (fSeconds > 0.0f)
        g_kState.m_fDoublePressTime = fSeconds;
}
// Replaces the system's time that InitInputState took over.
void SetDoubleClickTime(float fSeconds)
{
    if (fSeconds > 0.0f)
        g_kState.m_fDoubleClickTime = fSeconds;
}
void SetDragDistance(int iPixels)
{
    // 0 is allowed: a held button then counts as dragging at once, without any movement.
    if (iPixels >= 0)
        g_kState.m_iDragDistance = iPixels;
}
