/*
 * Reads the keyboard through DirectInput and translates its DIK scan codes into the dense key
 * codes 1 to 144 used by the base keyboard. The constructor builds the translation from the key
 * table and sets up the device; UpdateDevice then takes a snapshot of all 256 keys and reports
 * each as down or up. A lost device is acquired again during the update and read on the next one.
 * The file also holds the mappings of cooperative flags and acquire results, the latter used by
 * the game pad too.
 */
#include "engine/collision/NiInputDI8Keyboard.h"

#include "engine/collision/NiDI8InputSystem.h"

NI_DEFINE_CLASS(NiInputDI8Keyboard, NiInputKeyboard)

namespace {

// One row of the key table. The key code is not stored, as it follows from the row's position, so
// inserting or moving a row renumbers the keys after it.
struct KeyName
{
    unsigned char m_ucDik;
    const char* m_pcName;
};

// The 144 keys in ascending DIK order: the index plus one is the key code.
const KeyName g_akKeys[144] = {{DIK_ESCAPE, "DIK_ESCAPE"},
                               {DIK_1, "DIK_1"},
                               {DIK_2, "DIK_2"},
                               {DIK_3, "DIK_3"},
                               {DIK_4, "DIK_4"},
                               {DIK_5, "DIK_5"},
                               {DIK_6, "DIK_6"},
                               {DIK_7, "DIK_7"},
                               {DIK_8, "DIK_8"},
                               {DIK_9, "DIK_9"},
                               {DIK_0, "DIK_0"},
                               {DIK_MINUS, "DIK_MINUS"},
                               {DIK_EQUALS, "DIK_EQUALS"},
                               {DIK_BACK, "DIK_BACK"},
                               {DIK_TAB, "DIK_TAB"},
                               {DIK_Q, "DIK_Q"},
                               {DIK_W, "DIK_W"},
                               {DIK_E, "DIK_E"},
                               {DIK_R, "DIK_R"},
                               {DIK_T, "DIK_T"},
                               {DIK_Y, "DIK_Y"},
                               {DIK_U, "DIK_U"},
                               {DIK_I, "DIK_I"},
                               {DIK_O, "DIK_O"},
                               {DIK_P, "DIK_P"},
                               {DIK_LBRACKET, "DIK_LBRACKET"},
                               {DIK_RBRACKET, "DIK_RBRACKET"},
                               {DIK_RETURN, "DIK_RETURN"},
                               {DIK_LCONTROL, "DIK_LCONTROL"},
                               {DIK_A, "DIK_A"},
                               {DIK_S, "DIK_S"},
                               {DIK_D, "DIK_D"},
                               {DIK_F, "DIK_F"},
                               {DIK_G, "DIK_G"},
                               {DIK_H, "DIK_H"},
                               {DIK_J, "DIK_J"},
                               {DIK_K, "DIK_K"},
                               {DIK_L, "DIK_L"},
                               {DIK_SEMICOLON, "DIK_SEMICOLON"},
                               {DIK_APOSTROPHE, "DIK_APOSTROPHE"},
                               {DIK_GRAVE, "DIK_GRAVE"},
                               {DIK_LSHIFT, "DIK_LSHIFT"},
                               {DIK_BACKSLASH, "DIK_BACKSLASH"},
                               {DIK_Z, "DIK_Z"},
                               {DIK_X, "DIK_X"},
                               {DIK_C, "DIK_C"},
                               {DIK_V, "DIK_V"},
                               {DIK_B, "DIK_B"},
                               {DIK_N, "DIK_N"},
                               {DIK_M, "DIK_M"},
                               {DIK_COMMA, "DIK_COMMA"},
                               {DIK_PERIOD, "DIK_PERIOD"},
                               {DIK_SLASH, "DIK_SLASH"},
                               {DIK_RSHIFT, "DIK_RSHIFT"},
                               {DIK_MULTIPLY, "DIK_MULTIPLY"},
                               {DIK_LMENU, "DIK_LMENU"},
                               {DIK_SPACE, "DIK_SPACE"},
                               {DIK_CAPITAL, "DIK_CAPITAL"},
                               {DIK_F1, "DIK_F1"},
                               {DIK_F2, "DIK_F2"},
                               {DIK_F3, "DIK_F3"},
                               {DIK_F4, "DIK_F4"},
                               {DIK_F5, "DIK_F5"},
                               {DIK_F6, "DIK_F6"},
                               {DIK_F7, "DIK_F7"},
                               {DIK_F8, "DIK_F8"},
                               {DIK_F9, "DIK_F9"},
                               {DIK_F10, "DIK_F10"},
                               {DIK_NUMLOCK, "DIK_NUMLOCK"},
                               {DIK_SCROLL, "DIK_SCROLL"},
                               {DIK_NUMPAD7, "DIK_NUMPAD7"},
                               {DIK_NUMPAD8, "DIK_NUMPAD8"},
                               {DIK_NUMPAD9, "DIK_NUMPAD9"},
                               {DIK_SUBTRACT, "DIK_SUBTRACT"},
                               {DIK_NUMPAD4, "DIK_NUMPAD4"},
                               {DIK_NUMPAD5, "DIK_NUMPAD5"},
                               {DIK_NUMPAD6, "DIK_NUMPAD6"},
                               {DIK_ADD, "DIK_ADD"},
                               {DIK_NUMPAD1, "DIK_NUMPAD1"},
                               {DIK_NUMPAD2, "DIK_NUMPAD2"},
                               {DIK_NUMPAD3, "DIK_NUMPAD3"},
                               {DIK_NUMPAD0, "DIK_NUMPAD0"},
                               {DIK_DECIMAL, "DIK_DECIMAL"},
                               {DIK_OEM_102, "DIK_OEM_102"},
                               {DIK_F11, "DIK_F11"},
                               {DIK_F12, "DIK_F12"},
                               {DIK_F13, "DIK_F13"},
                               {DIK_F14, "DIK_F14"},
                               {DIK_F15, "DIK_F15"},
                               {DIK_KANA, "DIK_KANA"},
                               {DIK_ABNT_C1, "DIK_ABNT_C1"},
                               {DIK_CONVERT, "DIK_CONVERT"},
                               {DIK_NOCONVERT, "DIK_NOCONVERT"},
                               {DIK_YEN, "DIK_YEN"},
                               {DIK_ABNT_C2, "DIK_ABNT_C2"},
                               {DIK_NUMPADEQUALS, "DIK_NUMPADEQUALS"},
                               {DIK_PREVTRACK, "DIK_PREVTRACK"},
                               {DIK_AT, "DIK_AT"},
                               {DIK_COLON, "DIK_COLON"},
                               {DIK_UNDERLINE, "DIK_UNDERLINE"},
                               {DIK_KANJI, "DIK_KANJI"},
                               {DIK_STOP, "DIK_STOP"},
                               {DIK_AX, "DIK_AX"},
                               {DIK_UNLABELED, "DIK_UNLABELED"},
                               {DIK_NEXTTRACK, "DIK_NEXTTRACK"},
                               {DIK_NUMPADENTER, "DIK_NUMPADENTER"},
                               {DIK_RCONTROL, "DIK_RCONTROL"},
                               {DIK_MUTE, "DIK_MUTE"},
                               {DIK_CALCULATOR, "DIK_CALCULATOR"},
                               {DIK_PLAYPAUSE, "DIK_PLAYPAUSE"},
                               {DIK_MEDIASTOP, "DIK_MEDIASTOP"},
                               {DIK_VOLUMEDOWN, "DIK_VOLUMEDOWN"},
                               {DIK_VOLUMEUP, "DIK_VOLUMEUP"},
                               {DIK_WEBHOME, "DIK_WEBHOME"},
                               {DIK_NUMPADCOMMA, "DIK_NUMPADCOMMA"},
                               {DIK_DIVIDE, "DIK_DIVIDE"},
                               {DIK_SYSRQ, "DIK_SYSRQ"},
                               {DIK_RMENU, "DIK_RMENU"},
                               {DIK_PAUSE, "DIK_PAUSE"},
                               {DIK_HOME, "DIK_HOME"},
                               {DIK_UP, "DIK_UP"},
                               {DIK_PRIOR, "DIK_PRIOR"},
                               {DIK_LEFT, "DIK_LEFT"},
                               {DIK_RIGHT, "DIK_RIGHT"},
                               {DIK_END, "DIK_END"},
                               {DIK_DOWN, "DIK_DOWN"},
                               {DIK_NEXT, "DIK_NEXT"},
                               {DIK_INSERT, "DIK_INSERT"},
                               {DIK_DELETE, "DIK_DELETE"},
                               {DIK_LWIN, "DIK_LWIN"},
                               {DIK_RWIN, "DIK_RWIN"},
                               {DIK_APPS, "DIK_APPS"},
                               {DIK_POWER, "DIK_POWER"},
                               {DIK_SLEEP, "DIK_SLEEP"},
                               {DIK_WAKE, "DIK_WAKE"},
                               {DIK_WEBSEARCH, "DIK_WEBSEARCH"},
                               {DIK_WEBFAVORITES, "DIK_WEBFAVORITES"},
                               {DIK_WEBREFRESH, "DIK_WEBREFRESH"},
                               {DIK_WEBSTOP, "DIK_WEBSTOP"},
                               {DIK_WEBFORWARD, "DIK_WEBFORWARD"},
                               {DIK_WEBBACK, "DIK_WEBBACK"},
                               {DIK_MYCOMPUTER, "DIK_MYCOMPUTER"},
                               {DIK_MAIL, "DIK_MAIL"},
                               {DIK_MEDIASELECT, "DIK_MEDIASELECT"}};

} // namespace

// The way back from key code to DIK, with entry 0 for no key. Entry i + 1 must equal row i of
// g_akKeys, so the two tables have to be changed together. Code and DIK agree up to 83
// (DIK_DECIMAL) and then part: code 84 is DIK_OEM_102, whose DIK is 86.
const unsigned char g_aucNiInputKeyDik[145] = {
    0,
    DIK_ESCAPE,
    DIK_1,
    DIK_2,
    DIK_3,
    DIK_4,
    DIK_5,
    DIK_6,
    DIK_7,
    DIK_8,
    DIK_9,
    DIK_0,
    DIK_MINUS,
    DIK_EQUALS,
    DIK_BACK,
    DIK_TAB,
    DIK_Q,
    DIK_W,
    DIK_E,
    DIK_R,
    DIK_T,
    DIK_Y,
    DIK_U,
    DIK_I,
    DIK_O,
    DIK_P,
    DIK_LBRACKET,
    DIK_RBRACKET,
    DIK_RETURN,
    DIK_LCONTROL,
    DIK_A,
    DIK_S,
    DIK_D,
    DIK_F,
    DIK_G,
    DIK_H,
    DIK_J,
    DIK_K,
    DIK_L,
    DIK_SEMICOLON,
    DIK_APOSTROPHE,
    DIK_GRAVE,
    DIK_LSHIFT,
    DIK_BACKSLASH,
    DIK_Z,
    DIK_X,
    DIK_C,
    DIK_V,
    DIK_B,
    DIK_N,
    DIK_M,
    DIK_COMMA,
    DIK_PERIOD,
    DIK_SLASH,
    DIK_RSHIFT,
    DIK_MULTIPLY,
    DIK_LMENU,
    DIK_SPACE,
    DIK_CAPITAL,
    DIK_F1,
    DIK_F2,
    DIK_F3,
    DIK_F4,
    DIK_F5,
    DIK_F6,
    DIK_F7,
    DIK_F8,
    DIK_F9,
    DIK_F10,
    DIK_NUMLOCK,
    DIK_SCROLL,
    DIK_NUMPAD7,
    DIK_NUMPAD8,
    DIK_NUMPAD9,
    DIK_SUBTRACT,
    DIK_NUMPAD4,
    DIK_NUMPAD5,
    DIK_NUMPAD6,
    DIK_ADD,
    DIK_NUMPAD1,
    DIK_NUMPAD2,
    DIK_NUMPAD3,
    DIK_NUMPAD0,
    DIK_DECIMAL,
    DIK_OEM_102,
    DIK_F11,
    DIK_F12,
    DIK_F13,
    DIK_F14,
    DIK_F15,
    DIK_KANA,
    DIK_ABNT_C1,
    DIK_CONVERT,
    DIK_NOCONVERT,
    DIK_YEN,
    DIK_ABNT_C2,
    DIK_NUMPADEQUALS,
    DIK_PREVTRACK,
    DIK_AT,
    DIK_COLON,
    DIK_UNDERLINE,
    DIK_KANJI,
    DIK_STOP,
    DIK_AX,
    DIK_UNLABELED,
    DIK_NEXTTRACK,
    DIK_NUMPADENTER,
    DIK_RCONTROL,
    DIK_MUTE,
    DIK_CALCULATOR,
    DIK_PLAYPAUSE,
    DIK_MEDIASTOP,
    DIK_VOLUMEDOWN,
    DIK_VOLUMEUP,
    DIK_WEBHOME,
    DIK_NUMPADCOMMA,
    DIK_DIVIDE,
    DIK_SYSRQ,
    DIK_RMENU,
    DIK_PAUSE,
    DIK_HOME,
    DIK_UP,
    DIK_PRIOR,
    DIK_LEFT,
    DIK_RIGHT,
    DIK_END,
    DIK_DOWN,
    DIK_NEXT,
    DIK_INSERT,
    DIK_DELETE,
    DIK_LWIN,
    DIK_RWIN,
    DIK_APPS,
    DIK_POWER,
    DIK_SLEEP,
    DIK_WAKE,
    DIK_WEBSEARCH,
    DIK_WEBFAVORITES,
    DIK_WEBREFRESH,
    DIK_WEBSTOP,
    DIK_WEBFORWARD,
    DIK_WEBBACK,
    DIK_MYCOMPUTER,
    DIK_MAIL,
    DIK_MEDIASELECT,
};

// Looks the name up by DIK, not by key code: 86 gives "DIK_OEM_102", while 84 is in no row and
// gives the unknown text. The result is a string constant, so it stays valid and must not be
// freed.
const char* GetKeyName(unsigned int uiDik)
{
    // A plain search through up to 144 rows. Zero never matches, and neither does a value above
    // 255, as the stored byte is widened for the comparison.
    for (const KeyName& kKey : g_akKeys)
        if (kKey.m_ucDik == uiDik && uiDik != 0)
            return kKey.m_pcName;
    return "*** UNKNOWN ***";
}

// Unpacks the DirectInput cooperative level from the top four bits of the flags. The caller has to
// choose one of exclusive and non-exclusive and one of foreground and background, as DirectInput
// refuses other mixes and nothing is checked here.
DWORD NiInputCooperativeLevel(unsigned int uiFlags)
{
    // Bits 28 and 29 become 4 (foreground) and 8 (background); bits 30 and 31 become 1 (exclusive)
    // and 2 (non-exclusive). For 0x90000000 the first half gives 36 & 12 = 4 and the second gives
    // 2, so the level is 6, foreground and non-exclusive.
    return (((uiFlags >> 28) << 2) & 12) | ((uiFlags >> 30) & 3);
}

// Reduces DirectInput's result to the input system's error codes, for both the keyboard and the
// game pad.
unsigned int NiInputMapAcquireResult(HRESULT hr)
{
    if (hr == DI_OK)
        return 0;
    // These three mean that the device exists but is not ours at the moment, for instance because
    // another application has priority. They share one code, since a later Acquire may succeed.
    if (hr == DIERR_INPUTLOST || hr == DIERR_NOTACQUIRED || hr == DIERR_OTHERAPPHASPRIO)
        return NIIERR_DEVICELOST;
    return NIIERR_GENERIC;
}

// Does not add a reference: the keyboard takes over the caller's, and the destructor releases it.
// The game pad differs here, as it adds its own.
NiInputDI8Keyboard::NiInputDI8Keyboard(NiInputDeviceDesc* pkDesc, IDirectInputDevice8A* pkDevice, unsigned int uiFlags)
    : NiInputKeyboard(pkDesc), m_pkDIDevice(pkDevice)
{
    // Filled before the device is checked, so the translation exists even without one. Row 0,
    // DIK_ESCAPE, gets code 1, which leaves 0 free to mean no key. DIKs missing from the table are
    // not written here.
    for (unsigned int i = 0; i < 144; ++i)
        m_auiKeyMapping[g_akKeys[i].m_ucDik] = i + 1;
    if (!m_pkDIDevice)
        return;
    // The data format and cooperative level must both be set before the device is acquired.
    // c_dfDIKeyboard is the format that makes GetDeviceState deliver one byte per DIK, which
    // UpdateDevice relies on. The owner window has to be known to the input system by now, since
    // the level is tied to it.
    if (FAILED(m_pkDIDevice->SetDataFormat(&c_dfDIKeyboard)) ||
        FAILED(
            m_pkDIDevice->SetCooperativeLevel(NiDI8InputSystem::GetOwnerWindow(), NiInputCooperativeLevel(uiFlags)))) {
        // The device pointer is kept after a failed setup, so the destructor still releases it;
        // only the Acquire is skipped.
        m_uiLastError = NIIERR_DEVICEINIT;
        return;
    }
    // Failure here need not be final. With a foreground level it is the normal result while
    // another window is active, and UpdateDevice tries again when its read reports the device as
    // not acquired.
    if (FAILED(m_pkDIDevice->Acquire()))
        m_uiLastError = NIIERR_DEVICELOST;
}

NiInputDI8Keyboard::~NiInputDI8Keyboard()
{
    // A keyboard made without a device has nothing to give back. Otherwise the device is
    // unacquired first, and then the reference taken over in the constructor is released.
    if (m_pkDIDevice) {
        m_pkDIDevice->Unacquire();
        m_pkDIDevice->Release();
    }
}

unsigned int NiInputDI8Keyboard::Acquire()
{
    // The outcome is stored as well as returned, so it replaces any earlier last error, also with
    // 0 on success. UpdateDevice has to allow for this when it calls here.
    m_uiLastError = m_pkDIDevice ? NiInputMapAcquireResult(m_pkDIDevice->Acquire()) : NIIERR_INVALIDDEVICE;
    return m_uiLastError;
}

// Reports success whatever the device answers, also when there is none, and leaves the last error
// alone.
unsigned int NiInputDI8Keyboard::Unacquire()
{
    if (m_pkDIDevice)
        m_pkDIDevice->Unacquire();
    return 0;
}

// Takes a full snapshot instead of buffered events, so a key pressed and released between two
// updates is not seen.
unsigned int NiInputDI8Keyboard::UpdateDevice()
{
    m_uiLastError = 0;
    // Rolling comes before the read, so it happens once per update, even when the device is
    // missing or lost, and the new key states are applied on top of it.
    RollState();
    if (!m_pkDIDevice)
        return NIIERR_INVALIDDEVICE;
    // The size passed must match the data format, which for the keyboard is 256 bytes.
    HRESULT hr = m_pkDIDevice->GetDeviceState(sizeof(m_aucState), m_aucState);
    if (hr == DI_OK) {
        // Walks every DIK and reports it under its key code. If the byte at 30 (DIK_A) is set,
        // KeyDown receives code 30; the byte at 86 is reported as code 84.
        for (unsigned int uiDik = 0; uiDik < 256; ++uiDik) {
            // DirectInput marks a held key with the high bit, 0x80; any nonzero byte is taken as
            // down.
            if (m_aucState[uiDik])
                KeyDown(m_auiKeyMapping[uiDik]);
            else
                KeyUp(m_auiKeyMapping[uiDik]);
        }
    } else if (hr == DIERR_INPUTLOST || hr == DIERR_NOTACQUIRED || hr == DIERR_OTHERAPPHASPRIO) {
        // Acquire overwrites the last error, so the lost code must be set after it. This update
        // then reports the loss even if the device came back at once, because no key state was
        // read; the next update reads normally.
        Acquire();
        m_uiLastError = NIIERR_DEVICELOST;
    }
    return m_uiLastError;
}
