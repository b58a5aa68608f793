#include "updater/UpdaterResources.h"

#include "updater/UpdaterControls.h"

#include <commctrl.h>


namespace {

// Items of the template name their class by atom or by name.
const WORD UPDATER_BUTTON_ATOM = 0x0080;
const WORD UPDATER_STATIC_ATOM = 0x0082;

struct DialogItem
{
    DWORD dwId;
    WORD wAtom;           // 0: the class is given by name
    const char* pcClass;  // when there is no atom
    const char* pcText;
    DWORD dwStyle;
    DWORD dwExStyle;
    short sX, sY, sWidth, sHeight;
};

// The window's ten items in template order.
const DialogItem UPDATER_ITEMS[] = {
    {IDC_UPDATE_BUTTON, UPDATER_BUTTON_ATOM, nullptr, "Update", 0x48000000, 0x200, 270, 108, 64, 16},
    {IDC_PLAY_BUTTON, UPDATER_BUTTON_ATOM, nullptr, "PLAY GAME!", 0x58030001, 0x200, 489, 288, 102, 36},
    {IDC_OVERALL_PROGRESS, 0, PROGRESS_CLASSA, "", 0x50820001, 0, 6, 296, 260, 7},
    {IDC_STATUS_TEXT, UPDATER_STATIC_ATOM, nullptr, "", 0x50020000, 0x20000, 6, 306, 260, 18},
    {IDC_FILE_PROGRESS, 0, PROGRESS_CLASSA, "", 0x50820001, 0, 6, 288, 260, 6},
    {IDC_INFORMATION, 0, "AtlAxWin71", "{8856F961-340A-11D0-A96B-00C04FD705A2}", 0x50800000, 0x50800000, 0, 0, 595,
     283},
    {IDC_FULL_CHECK_BUTTON, UPDATER_BUTTON_ATOM, nullptr, "Full check", 0x58010000, 0x200, 381, 288, 102, 18},
    {IDC_SETTINGS_BUTTON, UPDATER_BUTTON_ATOM, nullptr, "Settings", 0x50010000, 0x200, 381, 306, 102, 18},
    {IDC_DIAGNOSTICS_BUTTON, UPDATER_BUTTON_ATOM, nullptr, "Diagnostics", 0x50010000, 0x200, 273, 306, 102, 18},
    {IDC_SCREENSHOTS_BUTTON, UPDATER_BUTTON_ATOM, nullptr, "Screenshots", 0x50010000, 0x200, 273, 288, 102, 18},
};

class TemplateWriter
{
public:
    void Word(WORD w) { Put(&w, sizeof(w)); }
    void Dword(DWORD dw) { Put(&dw, sizeof(dw)); }
    void Short(short s) { Put(&s, sizeof(s)); }
    void Byte(BYTE by) { m_kBytes.push_back(by); }
    // The texts here are ASCII; UTF-16 is the template's form.
    void Text(const char* pc)
    {
        for (; *pc; ++pc)
            Word(static_cast<WORD>(static_cast<unsigned char>(*pc)));
        Word(0);
    }
    void Align()
    {
        while (m_kBytes.size() % 4)
            m_kBytes.push_back(0);
    }
    std::vector<unsigned char>& Bytes() { return m_kBytes; }

private:
    void Put(const void* pv, size_t st)
    {
        const auto* puc = static_cast<const unsigned char*>(pv);
        m_kBytes.insert(m_kBytes.end(), puc, puc + st);
    }
    std::vector<unsigned char> m_kBytes;
};

// A 16 x 16 icon: a group directory of one entry, and the entry's image (a 32-bit bitmap
// header, the colour bits and the mask).
const WORD UPDATER_ICON_IMAGE = 1;
const BYTE UPDATER_ICON_SIDE = 16;

std::vector<unsigned char> BuildIconImage()
{
    TemplateWriter kOut;
    kOut.Dword(40); // BITMAPINFOHEADER
    kOut.Dword(UPDATER_ICON_SIDE);
    kOut.Dword(UPDATER_ICON_SIDE * 2); // colour and mask
    kOut.Word(1);
    kOut.Word(32);
    for (int i = 0; i < 6; ++i)
        kOut.Dword(0);
    for (int i = 0; i < UPDATER_ICON_SIDE * UPDATER_ICON_SIDE; ++i)
        kOut.Dword(0xFF2060C0); // opaque blue
    for (int i = 0; i < UPDATER_ICON_SIDE * UPDATER_ICON_SIDE / 8; ++i)
        kOut.Byte(0);
    return kOut.Bytes();
}

std::vector<unsigned char> BuildIconGroup(size_t stImageSize)
{
    TemplateWriter kOut;
    kOut.Word(0); // reserved
    kOut.Word(1); // icons
    kOut.Word(1); // one image
    kOut.Byte(UPDATER_ICON_SIDE);
    kOut.Byte(UPDATER_ICON_SIDE);
    kOut.Byte(0); // colours: none counted
    kOut.Byte(0);
    kOut.Word(1);  // planes
    kOut.Word(32); // bits
    kOut.Dword(static_cast<DWORD>(stImageSize));
    kOut.Word(UPDATER_ICON_IMAGE);
    return kOut.Bytes();
}

bool AddResource(HINSTANCE hInstance, LPCSTR pcType, WORD wName, const std::vector<unsigned char>& kBytes)
{
    return AddModuleResourceA(hInstance, pcType, MAKEINTRESOURCEA(wName), kBytes.data(),
                              static_cast<DWORD>(kBytes.size())) != FALSE;
}

} // namespace

std::vector<unsigned char> BuildUpdaterDialogTemplate()
{
    TemplateWriter kOut;
    kOut.Word(1);      // version
    kOut.Word(0xFFFF); // extended
    kOut.Dword(0);     // help id
    kOut.Dword(0x00040000);
    kOut.Dword(0x90C80848);
    kOut.Word(static_cast<WORD>(sizeof(UPDATER_ITEMS) / sizeof(UPDATER_ITEMS[0])));
    kOut.Short(0);
    kOut.Short(0);
    kOut.Short(596);
    kOut.Short(329);
    kOut.Word(0); // no menu
    kOut.Word(0); // the dialog class
    kOut.Text("TALVERI Updater 1.11");
    kOut.Word(8);   // points
    kOut.Word(400); // weight
    kOut.Byte(0);   // not italic
    kOut.Byte(128); // Shift-JIS
    kOut.Text("MS Shell Dlg");
    for (const DialogItem& kItem : UPDATER_ITEMS) {
        kOut.Align();
        kOut.Dword(0); // help id
        kOut.Dword(kItem.dwExStyle);
        kOut.Dword(kItem.dwStyle);
        kOut.Short(kItem.sX);
        kOut.Short(kItem.sY);
        kOut.Short(kItem.sWidth);
        kOut.Short(kItem.sHeight);
        kOut.Dword(kItem.dwId);
        if (kItem.wAtom) {
            kOut.Word(0xFFFF);
            kOut.Word(kItem.wAtom);
        } else {
            kOut.Text(kItem.pcClass);
        }
        kOut.Text(kItem.pcText);
        kOut.Word(0); // no creation data
    }
    return kOut.Bytes();
}

bool RegisterUpdaterResources(HINSTANCE hInstance)
{
    const std::vector<unsigned char> kImage = BuildIconImage();
    return AddResource(hInstance, RT_DIALOG, IDD_UPDATER, BuildUpdaterDialogTemplate()) &&
           AddResource(hInstance, RT_ICON, UPDATER_ICON_IMAGE, kImage) &&
           AddResource(hInstance, RT_GROUP_ICON, IDI_UPDATER, BuildIconGroup(kImage.size()));
}
