/*
 * Declares a COM-style input API: result codes, identifiers, plain structures, two abstract
 * interfaces and the keyboard codes, with no implementation. Control starts at DirectInput8Create,
 * whose object enumerates devices through callbacks and creates them from an instance GUID. A
 * device is then given a data format or an action map, a cooperative level and its properties, and
 * is acquired before it is read. State comes back either as a snapshot laid out by the data format
 * or as buffered events, and both identify a key, button or axis by the same byte offsets.
 */
#pragma once
// DirectInput 8 (ANSI interfaces): the device enumeration, keyboard, mouse and action-mapped
// game pads that the engine's input system reads. Structure sizes are those of this build's
// types; the layer checks every dwSize and element size against sizeof.

#include <d3d9types.h> // COM basics: GUID, IUnknown, STDMETHOD

#ifndef DIRECTINPUT_VERSION
// Defined only when the includer has not chosen a version already. The high byte is the major
// version, so 0x0800 is 8.0; it is the value for the dwVersion argument of DirectInput8Create.
#define DIRECTINPUT_VERSION 0x0800
#endif

// ---------------------------------------------------------------------------------------------
// Results

#define DI_OK S_OK
#define DI_NOEFFECT S_FALSE
// A success code: the sign bit is clear, so SUCCEEDED accepts it just as it accepts DI_NOEFFECT
// (1). A reader that must notice dropped events has to compare with this value explicitly.
#define DI_BUFFEROVERFLOW ((HRESULT)0x00000002L)
#define DIERR_INPUTLOST ((HRESULT)0x8007001EL)
#define DIERR_NOTACQUIRED ((HRESULT)0x8007000CL)
// The 0x8007 codes carry a Win32 error in the low word, here 5, access denied. The value is
// therefore the same as E_ACCESSDENIED, and one switch cannot have a case for both.
#define DIERR_OTHERAPPHASPRIO ((HRESULT)0x80070005L)
#define DIERR_UNPLUGGED ((HRESULT)0x80040209L)
#define DIERR_INVALIDPARAM E_INVALIDARG
#define DIERR_GENERIC E_FAIL
#define DIERR_DEVICENOTREG ((HRESULT)0x80040154L)
#define DIERR_NOTINITIALIZED ((HRESULT)0x80070015L)
#define DIERR_ACQUIRED ((HRESULT)0x800700AAL)

// ---------------------------------------------------------------------------------------------
// Identifiers (the layer's own values)

inline constexpr GUID IID_IDirectInput8A = {
    0x7A170801, 0x0001, 0x0000, {0x54, 0x41, 0x4C, 0x56, 0x45, 0x52, 0x49, 0x01}};
// The object types share every field but the second, which runs from 1 to 0x0B, so a comparison
// has to cover the whole GUID. Being inline, each has one address across the program, which lets
// DIOBJECTDATAFORMAT::pguid point at it.
inline constexpr GUID GUID_XAxis = {0x7A170802, 0x0001, 0x0000, {0x54, 0x41, 0x4C, 0x56, 0x45, 0x52, 0x49, 0x02}};
inline constexpr GUID GUID_YAxis = {0x7A170802, 0x0002, 0x0000, {0x54, 0x41, 0x4C, 0x56, 0x45, 0x52, 0x49, 0x02}};
inline constexpr GUID GUID_ZAxis = {0x7A170802, 0x0003, 0x0000, {0x54, 0x41, 0x4C, 0x56, 0x45, 0x52, 0x49, 0x02}};
inline constexpr GUID GUID_RxAxis = {0x7A170802, 0x0004, 0x0000, {0x54, 0x41, 0x4C, 0x56, 0x45, 0x52, 0x49, 0x02}};
inline constexpr GUID GUID_RyAxis = {0x7A170802, 0x0005, 0x0000, {0x54, 0x41, 0x4C, 0x56, 0x45, 0x52, 0x49, 0x02}};
inline constexpr GUID GUID_RzAxis = {0x7A170802, 0x0006, 0x0000, {0x54, 0x41, 0x4C, 0x56, 0x45, 0x52, 0x49, 0x02}};
inline constexpr GUID GUID_Slider = {0x7A170802, 0x0007, 0x0000, {0x54, 0x41, 0x4C, 0x56, 0x45, 0x52, 0x49, 0x02}};
inline constexpr GUID GUID_Button = {0x7A170802, 0x0008, 0x0000, {0x54, 0x41, 0x4C, 0x56, 0x45, 0x52, 0x49, 0x02}};
inline constexpr GUID GUID_Key = {0x7A170802, 0x0009, 0x0000, {0x54, 0x41, 0x4C, 0x56, 0x45, 0x52, 0x49, 0x02}};
inline constexpr GUID GUID_POV = {0x7A170802, 0x000A, 0x0000, {0x54, 0x41, 0x4C, 0x56, 0x45, 0x52, 0x49, 0x02}};
inline constexpr GUID GUID_Unknown = {0x7A170802, 0x000B, 0x0000, {0x54, 0x41, 0x4C, 0x56, 0x45, 0x52, 0x49, 0x02}};

// Device properties (SetProperty's first argument).
inline constexpr GUID DIPROP_BUFFERSIZE = {
    0x7A170803, 0x0001, 0x0000, {0x54, 0x41, 0x4C, 0x56, 0x45, 0x52, 0x49, 0x03}};
inline constexpr GUID DIPROP_DEADZONE = {0x7A170803, 0x0005, 0x0000, {0x54, 0x41, 0x4C, 0x56, 0x45, 0x52, 0x49, 0x03}};

// ---------------------------------------------------------------------------------------------
// Constants

#define DI8DEVCLASS_ALL 0
#define DIEDFL_ATTACHEDONLY 0x00000001
#define DIENUM_STOP 0
// What an enumeration callback returns to be given the next item; DIENUM_STOP ends the enumeration
// early.
#define DIENUM_CONTINUE 1

// The low byte of dwDevType.
#define DI8DEVTYPE_DEVICE 0x11
#define DI8DEVTYPE_MOUSE 0x12
#define DI8DEVTYPE_KEYBOARD 0x13
#define DI8DEVTYPE_JOYSTICK 0x14
#define DI8DEVTYPE_GAMEPAD 0x15
#define DI8DEVTYPE_DRIVING 0x16
#define DI8DEVTYPE_FLIGHT 0x17
#define DI8DEVTYPE_1STPERSON 0x18
#define DI8DEVTYPE_DEVICECTRL 0x19
#define DI8DEVTYPE_SCREENPOINTER 0x1A
#define DI8DEVTYPE_REMOTE 0x1B
#define DI8DEVTYPE_SUPPLEMENTAL 0x1C
// Drops everything above the low byte: 0x00010215 gives 0x15, a game pad. Comparing the unmasked
// dwDevType with a DI8DEVTYPE value fails as soon as a higher bit is set.
#define GET_DIDEVICE_TYPE(dwDevType) ((BYTE)(dwDevType))

// A cooperative level combines one of the first pair with one of the second: non-exclusive and
// foreground is 0x2 | 0x4 = 0x6.
#define DISCL_EXCLUSIVE 0x00000001
#define DISCL_NONEXCLUSIVE 0x00000002
#define DISCL_FOREGROUND 0x00000004
#define DISCL_BACKGROUND 0x00000008

// For DIPROPHEADER::dwHow: the property concerns the whole device, and dwObj is then 0.
#define DIPH_DEVICE 0
#define DIDFT_ALL 0x00000000
#define DICD_DEFAULT 0x00000000
#define DICD_EDIT 0x00000001

#define MAX_PATH_DI 260

// Offsets of the eight-button mouse state (c_dfDIMouse2).
#define DIMOFS_X 0
#define DIMOFS_Y 4
#define DIMOFS_Z 8
// Three 4-byte axes come first and each button takes one byte, so button n is at 12 + n and button
// 7 at 19. These offsets must stay in step with DIMOUSESTATE2.
#define DIMOFS_BUTTON0 12
#define DIMOFS_BUTTON1 13
#define DIMOFS_BUTTON7 19

// ---------------------------------------------------------------------------------------------
// Structures

typedef struct DIDEVICEINSTANCEA
{
    DWORD dwSize;
    // The instance GUID names one attached unit and is what CreateDevice takes; the product GUID
    // names the model, so two identical pads share it.
    GUID guidInstance;
    GUID guidProduct;
    DWORD dwDevType;
    CHAR tszInstanceName[MAX_PATH_DI];
    CHAR tszProductName[MAX_PATH_DI];
} DIDEVICEINSTANCEA, *LPDIDEVICEINSTANCEA;
typedef const DIDEVICEINSTANCEA* LPCDIDEVICEINSTANCEA;

typedef struct DIDEVICEOBJECTINSTANCEA
{
    DWORD dwSize;
    GUID guidType;
    DWORD dwOfs;
    DWORD dwType;
    DWORD dwFlags;
    CHAR tszName[MAX_PATH_DI];
} DIDEVICEOBJECTINSTANCEA, *LPDIDEVICEOBJECTINSTANCEA;
typedef const DIDEVICEOBJECTINSTANCEA* LPCDIDEVICEOBJECTINSTANCEA;

// One entry of a data format: which kind of object (a null pguid accepts any) is stored at which
// byte offset of the state buffer.
typedef struct DIOBJECTDATAFORMAT
{
    const GUID* pguid;
    DWORD dwOfs;
    DWORD dwType;
    DWORD dwFlags;
} DIOBJECTDATAFORMAT, *LPDIOBJECTDATAFORMAT;

typedef struct DIDATAFORMAT
{
    DWORD dwSize;
    // The size of one rgodf element, while dwSize is that of this structure. dwDataSize is the
    // length of the whole state buffer, and each entry's dwOfs has to lie inside it.
    DWORD dwObjSize;
    DWORD dwFlags;
    DWORD dwDataSize;
    DWORD dwNumObjs;
    const DIOBJECTDATAFORMAT* rgodf;
} DIDATAFORMAT, *LPDIDATAFORMAT;
typedef const DIDATAFORMAT* LPCDIDATAFORMAT;

// The standard formats: the 256-byte keyboard state and the eight-button mouse with relative axes.
extern const DIDATAFORMAT c_dfDIKeyboard;
extern const DIDATAFORMAT c_dfDIMouse2;

// Twenty bytes: 3 x 4 for the axes and 8 for the buttons. The axes hold movement since the
// previous read, not a position; a button is down while bit 0x80 of its byte is set.
typedef struct DIMOUSESTATE2
{
    LONG lX;
    LONG lY;
    LONG lZ;
    BYTE rgbButtons[8];
} DIMOUSESTATE2;

// One buffered change. dwOfs tells which object changed, as an offset in the data format, and
// dwData holds its new value, with bit 0x80 set for a press. dwSequence gives the order of events,
// and uAppData returns the value of the mapped action.
typedef struct DIDEVICEOBJECTDATA
{
    DWORD dwOfs;
    DWORD dwData;
    DWORD dwTimeStamp;
    DWORD dwSequence;
    UINT_PTR uAppData;
} DIDEVICEOBJECTDATA, *LPDIDEVICEOBJECTDATA;

typedef struct DIPROPHEADER
{
    // The size of the complete property structure, not of this header: for a DIPROPDWORD dwSize is
    // 20 and dwHeaderSize 16.
    DWORD dwSize;
    DWORD dwHeaderSize;
    DWORD dwObj;
    DWORD dwHow;
} DIPROPHEADER, *LPDIPROPHEADER;
typedef const DIPROPHEADER* LPCDIPROPHEADER;

typedef struct DIPROPDWORD
{
    // Has to stay the first member: SetProperty receives a pointer to this header and reaches the
    // data behind it.
    DIPROPHEADER diph;
    DWORD dwData;
} DIPROPDWORD;

typedef struct DIACTIONA
{
    // The program's own value for the action, wide enough for a pointer; it comes back in the
    // uAppData of each event the action produces. The program also fills in the semantic and the
    // name, while BuildActionMap fills in the device, object and mapping method.
    UINT_PTR uAppData;
    DWORD dwSemantic;
    DWORD dwFlags;
    LPCSTR lptszActionName;
    GUID guidInstance;
    DWORD dwObjID;
    DWORD dwHow;
} DIACTIONA, *LPDIACTIONA;

typedef struct DIACTIONFORMATA
{
    DWORD dwSize;
    DWORD dwActionSize;
    // The bytes of state for all actions, one DWORD each: 10 actions make 40. rgoAction must point
    // at dwNumActions contiguous elements.
    DWORD dwDataSize;
    DWORD dwNumActions;
    LPDIACTIONA rgoAction;
    GUID guidActionMap;
    DWORD dwGenre;
    DWORD dwBufferSize;
    LONG lAxisMin;
    LONG lAxisMax;
    HINSTANCE hInstString;
    FILETIME ftTimeStamp;
    DWORD dwCRC;
    CHAR tszActionMap[MAX_PATH_DI];
} DIACTIONFORMATA, *LPDIACTIONFORMATA;

typedef DWORD D3DCOLOR_DI;
typedef struct DICOLORSET
{
    // Set separately even though the colour set is embedded in DICONFIGUREDEVICESPARAMSA, whose
    // own dwSize does not stand in for it.
    DWORD dwSize;
    D3DCOLOR_DI cTextFore;
    D3DCOLOR_DI cTextHighlight;
    D3DCOLOR_DI cCalloutLine;
    D3DCOLOR_DI cCalloutHighlight;
    D3DCOLOR_DI cBorder;
    D3DCOLOR_DI cControlFill;
    D3DCOLOR_DI cHighlightFill;
    D3DCOLOR_DI cAreaFill;
} DICOLORSET;

typedef struct DICONFIGUREDEVICESPARAMSA
{
    DWORD dwSize;
    DWORD dwcUsers;
    // Names for dwcUsers users in one block, each ended by a null, with another null after the
    // last.
    LPSTR lptszUserNames;
    DWORD dwcFormats;
    LPDIACTIONFORMATA lprgFormats;
    HWND hwnd;
    DICOLORSET dics;
    IUnknown* lpUnkDDSTarget;
} DICONFIGUREDEVICESPARAMSA, *LPDICONFIGUREDEVICESPARAMSA;

// ---------------------------------------------------------------------------------------------
// Interfaces

struct IDirectInputDevice8A;
// Declared ahead of the interface because the semantics callback below takes a device pointer.
typedef IDirectInputDevice8A* LPDIRECTINPUTDEVICE8A;

typedef BOOL (*LPDIENUMDEVICESCALLBACKA)(LPCDIDEVICEINSTANCEA, LPVOID);
typedef BOOL (*LPDIENUMDEVICEOBJECTSCALLBACKA)(LPCDIDEVICEOBJECTINSTANCEA, LPVOID);
typedef BOOL (*LPDIENUMDEVICESBYSEMANTICSCBA)(LPCDIDEVICEINSTANCEA, LPDIRECTINPUTDEVICE8A, DWORD, DWORD, LPVOID);
typedef BOOL (*LPDICONFIGUREDEVICESCALLBACK)(IUnknown*, LPVOID);

// Methods are called through the vtable in the order declared here, so callers and implementation
// must be built from the same declaration; inserting or moving a method changes the slots of those
// after it. Format, cooperative level and properties are set before Acquire. When a read reports
// DIERR_INPUTLOST or DIERR_NOTACQUIRED, the device has to be acquired again before it delivers
// input.
struct IDirectInputDevice8A : public IUnknown
{
    STDMETHOD(SetDataFormat)(LPCDIDATAFORMAT lpdf) PURE;
    STDMETHOD(SetCooperativeLevel)(HWND hwnd, DWORD dwFlags) PURE;
    STDMETHOD(SetProperty)(REFGUID rguidProp, LPCDIPROPHEADER pdiph) PURE;
    STDMETHOD(Acquire)() PURE;
    STDMETHOD(Unacquire)() PURE;
    STDMETHOD(Poll)() PURE;
    // cbData is the dwDataSize of the format in use, for instance 256 for the keyboard or
    // sizeof(DIMOUSESTATE2) for the mouse.
    STDMETHOD(GetDeviceState)(DWORD cbData, LPVOID lpvData) PURE;
    // rgdod null with *pdwInOut INFINITE flushes the buffer.
    STDMETHOD(GetDeviceData)(DWORD cbObjectData, LPDIDEVICEOBJECTDATA rgdod, LPDWORD pdwInOut, DWORD dwFlags) PURE;
    STDMETHOD(EnumObjects)(LPDIENUMDEVICEOBJECTSCALLBACKA lpCallback, LPVOID pvRef, DWORD dwFlags) PURE;
    STDMETHOD(BuildActionMap)(LPDIACTIONFORMATA lpdiaf, LPCSTR lpszUserName, DWORD dwFlags) PURE;
    // Applies the map that BuildActionMap has prepared in the same action format; it takes the
    // place of SetDataFormat.
    STDMETHOD(SetActionMap)(LPDIACTIONFORMATA lpdiaf, LPCSTR lpszUserName, DWORD dwFlags) PURE;
};

struct IDirectInput8A : public IUnknown
{
    STDMETHOD(CreateDevice)(REFGUID rguid, LPDIRECTINPUTDEVICE8A* lplpDirectInputDevice, LPUNKNOWN pUnkOuter) PURE;
    STDMETHOD(EnumDevices)(DWORD dwDevType, LPDIENUMDEVICESCALLBACKA lpCallback, LPVOID pvRef, DWORD dwFlags) PURE;
    STDMETHOD(EnumDevicesBySemantics)
    (LPCSTR ptszUserName, LPDIACTIONFORMATA lpdiActionFormat, LPDIENUMDEVICESBYSEMANTICSCBA lpCallback, LPVOID pvRef,
     DWORD dwFlags) PURE;
    STDMETHOD(ConfigureDevices)
    (LPDICONFIGUREDEVICESCALLBACK lpdiCallback, LPDICONFIGUREDEVICESPARAMSA lpdiCDParams, DWORD dwFlags,
     LPVOID pvRefData) PURE;
};
typedef IDirectInput8A* LPDIRECTINPUT8A;

// The caller passes IID_IDirectInput8A to receive an IDirectInput8A in ppvOut, and owns one
// reference to release.
HRESULT DirectInput8Create(HINSTANCE hinst, DWORD dwVersion, REFIID riidltf, LPVOID* ppvOut, LPUNKNOWN punkOuter);

// ---------------------------------------------------------------------------------------------
// Key codes (DIK values)

// clang-format off
#define DIK_ESCAPE 0x01
// Each code is the key's index in the 256-byte keyboard state and the dwOfs of its buffered
// events.
#define DIK_1 0x02
#define DIK_2 0x03
#define DIK_3 0x04
#define DIK_4 0x05
#define DIK_5 0x06
#define DIK_6 0x07
#define DIK_7 0x08
#define DIK_8 0x09
#define DIK_9 0x0A
// Zero follows nine, as on the keyboard, so DIK_0 + digit is wrong: digits 1 to 9 are digit + 1,
// and 0 is 0x0B.
#define DIK_0 0x0B
#define DIK_MINUS 0x0C
#define DIK_EQUALS 0x0D
#define DIK_BACK 0x0E
#define DIK_TAB 0x0F
// Letters run in keyboard rows, not alphabetically, so a code cannot be computed from a character.
#define DIK_Q 0x10
#define DIK_W 0x11
#define DIK_E 0x12
#define DIK_R 0x13
#define DIK_T 0x14
#define DIK_Y 0x15
#define DIK_U 0x16
#define DIK_I 0x17
#define DIK_O 0x18
#define DIK_P 0x19
#define DIK_LBRACKET 0x1A
#define DIK_RBRACKET 0x1B
#define DIK_RETURN 0x1C
#define DIK_LCONTROL 0x1D
#define DIK_A 0x1E
#define DIK_S 0x1F
#define DIK_D 0x20
#define DIK_F 0x21
#define DIK_G 0x22
#define DIK_H 0x23
#define DIK_J 0x24
#define DIK_K 0x25
#define DIK_L 0x26
#define DIK_SEMICOLON 0x27
#define DIK_APOSTROPHE 0x28
#define DIK_GRAVE 0x29
#define DIK_LSHIFT 0x2A
#define DIK_BACKSLASH 0x2B
#define DIK_Z 0x2C
#define DIK_X 0x2D
#define DIK_C 0x2E
#define DIK_V 0x2F
#define DIK_B 0x30
#define DIK_N 0x31
#define DIK_M 0x32
#define DIK_COMMA 0x33
#define DIK_PERIOD 0x34
#define DIK_SLASH 0x35
#define DIK_RSHIFT 0x36
#define DIK_MULTIPLY 0x37
#define DIK_LMENU 0x38
#define DIK_SPACE 0x39
#define DIK_CAPITAL 0x3A
#define DIK_F1 0x3B
#define DIK_F2 0x3C
#define DIK_F3 0x3D
#define DIK_F4 0x3E
#define DIK_F5 0x3F
#define DIK_F6 0x40
#define DIK_F7 0x41
#define DIK_F8 0x42
#define DIK_F9 0x43
#define DIK_F10 0x44
#define DIK_NUMLOCK 0x45
#define DIK_SCROLL 0x46
#define DIK_NUMPAD7 0x47
#define DIK_NUMPAD8 0x48
#define DIK_NUMPAD9 0x49
#define DIK_SUBTRACT 0x4A
#define DIK_NUMPAD4 0x4B
#define DIK_NUMPAD5 0x4C
#define DIK_NUMPAD6 0x4D
#define DIK_ADD 0x4E
#define DIK_NUMPAD1 0x4F
#define DIK_NUMPAD2 0x50
#define DIK_NUMPAD3 0x51
#define DIK_NUMPAD0 0x52
#define DIK_DECIMAL 0x53
#define DIK_OEM_102 0x56
// Not contiguous with F10 (0x44); a loop from DIK_F1 is right for ten keys only.
#define DIK_F11 0x57
#define DIK_F12 0x58
#define DIK_F13 0x64
#define DIK_F14 0x65
#define DIK_F15 0x66
#define DIK_KANA 0x70
#define DIK_ABNT_C1 0x73
#define DIK_CONVERT 0x79
#define DIK_NOCONVERT 0x7B
#define DIK_YEN 0x7D
#define DIK_ABNT_C2 0x7E
#define DIK_NUMPADEQUALS 0x8D
#define DIK_PREVTRACK 0x90
#define DIK_AT 0x91
#define DIK_COLON 0x92
#define DIK_UNDERLINE 0x93
#define DIK_KANJI 0x94
#define DIK_STOP 0x95
#define DIK_AX 0x96
#define DIK_UNLABELED 0x97
#define DIK_NEXTTRACK 0x99
// The main key's code with bit 0x80 added: Return 0x1C becomes 0x9C, left Control 0x1D becomes
// right Control 0x9D. Code that masks off the high bit would merge such pairs.
#define DIK_NUMPADENTER 0x9C
#define DIK_RCONTROL 0x9D
#define DIK_MUTE 0xA0
#define DIK_CALCULATOR 0xA1
#define DIK_PLAYPAUSE 0xA2
#define DIK_MEDIASTOP 0xA4
#define DIK_VOLUMEDOWN 0xAE
#define DIK_VOLUMEUP 0xB0
#define DIK_WEBHOME 0xB2
#define DIK_NUMPADCOMMA 0xB3
#define DIK_DIVIDE 0xB5
#define DIK_SYSRQ 0xB7
#define DIK_RMENU 0xB8
#define DIK_PAUSE 0xC5
#define DIK_HOME 0xC7
#define DIK_UP 0xC8
#define DIK_PRIOR 0xC9
#define DIK_LEFT 0xCB
#define DIK_RIGHT 0xCD
#define DIK_END 0xCF
#define DIK_DOWN 0xD0
#define DIK_NEXT 0xD1
#define DIK_INSERT 0xD2
#define DIK_DELETE 0xD3
#define DIK_LWIN 0xDB
#define DIK_RWIN 0xDC
#define DIK_APPS 0xDD
#define DIK_POWER 0xDE
#define DIK_SLEEP 0xDF
#define DIK_WAKE 0xE3
#define DIK_WEBSEARCH 0xE5
#define DIK_WEBFAVORITES 0xE6
#define DIK_WEBREFRESH 0xE7
#define DIK_WEBSTOP 0xE8
#define DIK_WEBFORWARD 0xE9
#define DIK_WEBBACK 0xEA
#define DIK_MYCOMPUTER 0xEB
#define DIK_MAIL 0xEC
#define DIK_MEDIASELECT 0xED
// clang-format on
