#pragma once
// A small on-screen console for diagnostics: numbered text areas, each a screen font string box,
// all sharing the overlay's font. Prints into an area append until its owner clears the area's
// printed mark.

#include "client/graphics/KvScreenFontString.h"

#include <map>

struct KvTextOverlayArea
{
    KvScreenFontStringPtr spString;
    uint8_t bPrinted = 0;
};

class KvTextOverlay
{
public:
    KvTextOverlay(int iOption, int iFontHeight, const char* pcFaceName);
    ~KvTextOverlay();
    KvTextOverlay(const KvTextOverlay&) = delete;
    KvTextOverlay& operator=(const KvTextOverlay&) = delete;

    int AddArea(int iX, int iY, int iWidth, int iHeight);
    bool RemoveArea(int iId);
    void Print(const char* pcFormat, ...) __attribute__((format(printf, 2, 3)));
    void PrintTo(int iId, const char* pcFormat, ...) __attribute__((format(printf, 3, 4)));
    void PrintAt(int iX, int iY, const char* pcFormat, ...) __attribute__((format(printf, 4, 5)));
    void PrintToAt(int iId, int iX, int iY, const char* pcFormat, ...) __attribute__((format(printf, 5, 6)));

    KvTextOverlayArea* GetArea(int iId);
    int GetOption() const { return m_iOption; }
    KvFontList& GetFonts() { return m_kFonts; }

private:
    void PrintV(int iId, int iX, int iY, const char* pcFormat, va_list kArgs) __attribute__((format(printf, 5, 0)));

    std::map<int, KvTextOverlayArea> m_kAreas;
    uint32_t m_uiNextId;
    int m_iOption;
    KvFontList m_kFonts;
};
