#include "option/ResolutionDialog.h"

#include "client/app/OptionFiles.h"
#include "option/DialogTemplate.h"

#include <cstdio>
#include <cstring>

namespace {

// "解像度オプション" in code page 932; the dialog puts its own title over it.
constexpr const char* TEMPLATE_CAPTION = "\x89\xF0\x91\x9C\x93\x78\x83\x49\x83\x76\x83\x56\x83\x87\x83\x93";
constexpr const char* DIALOG_TITLE = "Game settings";
constexpr DWORD TEMPLATE_STYLE = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_3DLOOK | DS_SETFONT |
                                 DS_MODALFRAME | DS_NOIDLEMSG | DS_SETFOREGROUND | DS_CENTER;
constexpr DWORD LIST_STYLE = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD BUTTON_STYLE = BS_PUSHBUTTON | WS_TABSTOP;
constexpr WORD STATIC_ID = 0xFFFF;
constexpr size_t STORED_ADAPTER_SIZE = 512;

struct TemplateItem
{
    const char* m_pcClass;
    WORD m_usId;
    DWORD m_uiStyle;
    short m_sX, m_sY, m_sWidth, m_sHeight;
    const char* m_pcText;
};

constexpr TemplateItem TEMPLATE_ITEMS[] = {
    {"COMBOBOX", IDC_RESOLUTION_MODE, LIST_STYLE, 55, 5, 133, 45, ""},
    {"STATIC", STATIC_ID, SS_LEFT, 5, 5, 41, 13, "Mode:"},
    {"COMBOBOX", IDC_RESOLUTION_ADAPTER, LIST_STYLE, 55, 27, 133, 45, ""},
    {"STATIC", STATIC_ID, SS_LEFT, 5, 27, 41, 13, "Adapter:"},
    {"COMBOBOX", IDC_RESOLUTION_LIST, LIST_STYLE, 55, 49, 133, 45, ""},
    {"STATIC", STATIC_ID, SS_LEFT, 5, 49, 41, 13, "Resolution:"},
    {"BUTTON", IDCANCEL, BUTTON_STYLE, 123, 80, 51, 14, "Cancel"},
    {"BUTTON", IDOK, BUTTON_STYLE, 40, 80, 51, 14, "Apply"},
};

LRESULT SendList(HWND hDlg, int iId, UINT uiMessage, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendDlgItemMessageA(hDlg, iId, uiMessage, wParam, lParam);
}

// Appends an entry with its item data; its index.
LRESULT AddEntry(HWND hDlg, int iId, const char* pcText, const void* pvData)
{
    LRESULT iIndex = SendList(hDlg, iId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pcText));
    if (iIndex >= 0)
        SendList(hDlg, iId, CB_SETITEMDATA, static_cast<WPARAM>(iIndex), reinterpret_cast<LPARAM>(pvData));
    return iIndex;
}

// The record the selected entry carries, or null with no selection.
template <class T> const T* SelectedRecord(HWND hDlg, int iId)
{
    LRESULT iSelected = SendList(hDlg, iId, CB_GETCURSEL);
    if (iSelected == CB_ERR)
        return nullptr;
    LRESULT iData = SendList(hDlg, iId, CB_GETITEMDATA, static_cast<WPARAM>(iSelected));
    return iData == CB_ERR ? nullptr : reinterpret_cast<const T*>(iData);
}

const DisplayDeviceDesc* ValidHAL(const DisplayAdapterDesc* pkAdapter)
{
    const DisplayDeviceDesc* pkHAL = pkAdapter ? pkAdapter->GetHAL() : nullptr;
    return pkHAL && pkHAL->IsPresent() ? pkHAL : nullptr;
}

bool IsListedSize(unsigned int uiWidth, unsigned int uiHeight)
{
    return (uiWidth == 800 && uiHeight == 600) || (uiWidth == 1024 && uiHeight == 768) ||
           (uiWidth == 1280 && uiHeight == 1024);
}

void InitializeDialog(HWND hDlg)
{
    ResolutionDialogState& kState = GetResolutionDialogState();
    SetWindowTextA(hDlg, DIALOG_TITLE);
    SendList(hDlg, IDC_RESOLUTION_MODE, CB_RESETCONTENT);
    bool bFullScreen = false;
    GetOutsideOptions().GetBool("FullScreen", bFullScreen);
    AddEntry(hDlg, IDC_RESOLUTION_MODE, "Windowed", reinterpret_cast<const void*>(0));
    AddEntry(hDlg, IDC_RESOLUTION_MODE, "Full screen", reinterpret_cast<const void*>(1));
    SendList(hDlg, IDC_RESOLUTION_MODE, CB_SETCURSEL, bFullScreen ? 1 : 0);
    kState.m_bFullScreen = bFullScreen;
    kState.m_bInitialized = true;
    FillAdapterCombo(hDlg);
    FillResolutionCombo(hDlg);
}

void CloseDialog(HWND hDlg, INT_PTR iResult)
{
    GetResolutionDialogState().m_bInitialized = false;
    SendList(hDlg, IDC_RESOLUTION_MODE, CB_RESETCONTENT);
    SendList(hDlg, IDC_RESOLUTION_ADAPTER, CB_RESETCONTENT);
    SendList(hDlg, IDC_RESOLUTION_LIST, CB_RESETCONTENT);
    EndDialog(hDlg, iResult);
}

// True when the command was one of the dialog's.
bool HandleCommand(HWND hDlg, int iId)
{
    ResolutionDialogState& kState = GetResolutionDialogState();
    switch (iId) {
    case IDC_RESOLUTION_ADAPTER:
        if (kState.m_bInitialized && ReadAdapterSelection(hDlg))
            FillResolutionCombo(hDlg);
        return true;
    case IDC_RESOLUTION_MODE: {
        if (!kState.m_bInitialized)
            return true;
        LRESULT iSelected = SendList(hDlg, IDC_RESOLUTION_MODE, CB_GETCURSEL);
        if (iSelected == CB_ERR)
            return true;
        const bool bFullScreen = SendList(hDlg, IDC_RESOLUTION_MODE, CB_GETITEMDATA, iSelected) != 0;
        if (bFullScreen != kState.m_bFullScreen) {
            kState.m_bFullScreen = bFullScreen;
            FillAdapterCombo(hDlg);
            FillResolutionCombo(hDlg);
        }
        return true;
    }
    case IDC_RESOLUTION_LIST:
        if (kState.m_bInitialized)
            ReadResolutionSelection(hDlg);
        return true;
    case IDOK:
        ReadAdapterSelection(hDlg);
        ReadResolutionSelection(hDlg);
        CloseDialog(hDlg, 1);
        return true;
    case IDCANCEL:
        CloseDialog(hDlg, 0);
        return true;
    default:
        return false;
    }
}

} // namespace

ResolutionDialogState& GetResolutionDialogState()
{
    static ResolutionDialogState s_kState;
    return s_kState;
}

std::string GetAdapterDescription(const DisplayAdapterDesc* pkAdapter)
{
    if (!pkAdapter)
        return std::string();
    const char* pcDescription = pkAdapter->GetIdentifier().Description;
    return std::string(pcDescription, strnlen(pcDescription, sizeof(pkAdapter->GetIdentifier().Description)));
}

DLGTEMPLATE* BuildResolutionDialogTemplate()
{
    BYTE* pbyTemplate = static_cast<BYTE*>(GlobalAlloc(GPTR, RESOLUTION_TEMPLATE_SIZE));
    if (!pbyTemplate)
        return nullptr;
    const BYTE* pbyEnd = pbyTemplate + RESOLUTION_TEMPLATE_SIZE;

    DLGTEMPLATE kHeader = {};
    kHeader.style = TEMPLATE_STYLE;
    kHeader.dwExtendedStyle = 0;
    kHeader.cdit = static_cast<WORD>(sizeof(TEMPLATE_ITEMS) / sizeof(TEMPLATE_ITEMS[0]));
    kHeader.x = 0;
    kHeader.y = 0;
    kHeader.cx = 200;
    kHeader.cy = 110;
    std::memcpy(pbyTemplate, &kHeader, sizeof(kHeader));
    // No menu and the default class: one zero word each (the block is zero-filled).
    BYTE* pbyCursor = pbyTemplate + sizeof(kHeader) + 2 * sizeof(WORD);
    const WORD usPointSize = 8;
    bool bWritten = AppendDialogString(pbyCursor, pbyEnd, TEMPLATE_CAPTION) &&
                    static_cast<size_t>(pbyEnd - pbyCursor) >= sizeof(usPointSize);
    if (bWritten) {
        std::memcpy(pbyCursor, &usPointSize, sizeof(usPointSize));
        pbyCursor += sizeof(usPointSize);
        bWritten = AppendDialogString(pbyCursor, pbyEnd, "Arial");
    }
    for (const TemplateItem& kItem : TEMPLATE_ITEMS) {
        bWritten =
            bWritten && AppendDialogItem(pbyCursor, pbyEnd, kItem.m_uiStyle, kItem.m_sX, kItem.m_sY, kItem.m_sWidth,
                                         kItem.m_sHeight, kItem.m_usId, kItem.m_pcClass, kItem.m_pcText);
    }
    if (!bWritten) {
        GlobalFree(pbyTemplate);
        return nullptr;
    }
    return reinterpret_cast<DLGTEMPLATE*>(pbyTemplate);
}

INT_PTR CALLBACK ResolutionDialogProc(HWND hDlg, UINT uiMessage, WPARAM wParam, LPARAM)
{
    switch (uiMessage) {
    case WM_INITDIALOG:
        InitializeDialog(hDlg);
        return TRUE; // the system sets the focus
    case WM_COMMAND:
        return HandleCommand(hDlg, LOWORD(wParam)) ? TRUE : FALSE;
    default:
        return FALSE;
    }
}

void FillAdapterCombo(HWND hDlg)
{
    ResolutionDialogState& kState = GetResolutionDialogState();
    SendList(hDlg, IDC_RESOLUTION_ADAPTER, CB_RESETCONTENT);
    char acStored[STORED_ADAPTER_SIZE];
    const bool bStored = GetOutsideOptions().GetString("Adapter", acStored, sizeof(acStored));

    LRESULT iRemembered = -1;
    const DisplaySystemDesc* pkSystem = kState.m_pkSystem;
    const unsigned int uiAdapters = pkSystem ? pkSystem->GetAdapterCount() : 0;
    for (unsigned int i = 0; i < uiAdapters; ++i) {
        const DisplayAdapterDesc* pkAdapter = pkSystem->GetAdapter(i);
        const DisplayDeviceDesc* pkHAL = ValidHAL(pkAdapter);
        if (!pkHAL || (!kState.m_bFullScreen && !pkHAL->CanRenderWindowed()))
            continue;
        const std::string kDescription = GetAdapterDescription(pkAdapter);
        LRESULT iIndex = AddEntry(hDlg, IDC_RESOLUTION_ADAPTER, kDescription.c_str(), pkAdapter);
        if (bStored && kDescription == acStored)
            iRemembered = iIndex;
    }
    SendList(hDlg, IDC_RESOLUTION_ADAPTER, CB_SETCURSEL, iRemembered > 0 ? iRemembered : 0);
    kState.m_pkAdapter = SelectedRecord<DisplayAdapterDesc>(hDlg, IDC_RESOLUTION_ADAPTER);
    kState.m_pkDevice = ValidHAL(kState.m_pkAdapter);
}

void FillResolutionCombo(HWND hDlg)
{
    ResolutionDialogState& kState = GetResolutionDialogState();
    SendList(hDlg, IDC_RESOLUTION_LIST, CB_RESETCONTENT);
    const DisplayAdapterDesc* pkAdapter = kState.m_pkAdapter;
    if (!pkAdapter)
        return;
    const OptionStore& kOptions = GetOutsideOptions();
    int iWidth = 0;
    int iHeight = 0;
    int iBits = 0;
    kOptions.GetInt("ResolutionX", iWidth);
    kOptions.GetInt("ResolutionY", iHeight);
    kOptions.GetInt("Color", iBits);

    LRESULT iRemembered = -1;
    const unsigned short usModes = static_cast<unsigned short>(pkAdapter->GetModeCount());
    for (unsigned int i = 0; i < usModes; ++i) {
        const DisplayModeDesc* pkMode = pkAdapter->GetMode(i);
        if (!pkMode)
            continue;
        const int iModeBits = pkMode->GetBitsPerPixel();
        if ((iModeBits != 16 && iModeBits != 32) || (iModeBits != 32 && !kState.m_bFullScreen) ||
            !IsListedSize(pkMode->GetWidth(), pkMode->GetHeight()))
            continue;
        char acText[256];
        if (kState.m_bFullScreen) {
            snprintf(acText, sizeof(acText), "%u x %u x %u bpp", pkMode->GetWidth(), pkMode->GetHeight(),
                     static_cast<unsigned int>(iModeBits));
        } else {
            snprintf(acText, sizeof(acText), "%u x %u", pkMode->GetWidth(), pkMode->GetHeight());
        }
        LRESULT iIndex = AddEntry(hDlg, IDC_RESOLUTION_LIST, acText, pkMode);
        if (static_cast<int>(pkMode->GetWidth()) == iWidth && static_cast<int>(pkMode->GetHeight()) == iHeight &&
            iModeBits == iBits)
            iRemembered = iIndex;
    }
    SendList(hDlg, IDC_RESOLUTION_LIST, CB_SETCURSEL, iRemembered > 0 ? iRemembered : 0);
    kState.m_pkMode = SelectedRecord<DisplayModeDesc>(hDlg, IDC_RESOLUTION_LIST);
}

bool ReadAdapterSelection(HWND hDlg)
{
    ResolutionDialogState& kState = GetResolutionDialogState();
    const DisplayAdapterDesc* pkAdapter = SelectedRecord<DisplayAdapterDesc>(hDlg, IDC_RESOLUTION_ADAPTER);
    if (!pkAdapter) {
        kState.m_pkDevice = nullptr;
        return true;
    }
    const bool bChanged = pkAdapter != kState.m_pkAdapter;
    kState.m_pkAdapter = pkAdapter;
    kState.m_pkDevice = ValidHAL(pkAdapter);
    return bChanged;
}

bool ReadResolutionSelection(HWND hDlg)
{
    ResolutionDialogState& kState = GetResolutionDialogState();
    const DisplayModeDesc* pkMode = SelectedRecord<DisplayModeDesc>(hDlg, IDC_RESOLUTION_LIST);
    if (!pkMode) {
        kState.m_pkMode = nullptr;
        return true;
    }
    const bool bChanged = pkMode != kState.m_pkMode;
    kState.m_pkMode = pkMode;
    return bChanged;
}
