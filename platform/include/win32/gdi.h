#pragma once
// GDI text: fonts, memory device contexts and DIB sections, drawn through FreeType.
//
// A font is opened when it is created: the face name (code page 932) is converted and matched
// with fontconfig; the Japanese Gothic names ("ＭＳ ゴシック", "MS PGothic", ...) go to IPA Gothic
// and any other name to fontconfig's best match, so an unknown face still gives a font. Creation
// fails (null) only when no face at all can be opened. Heights are the platform's: a negative
// height is the em, a positive one the cell height (ascent + descent), 0 the default of 16 pixels
// of cell. A weight above 400 is bold (synthetic: the faces here have no bold), italic is an
// oblique shear, underline and strike-out lines come from the face's metrics. Quality
// NONANTIALIASED_QUALITY draws coverage 0 or 255 only; every other quality draws grey coverage.
// Width, escapement and orientation other than 0 are not drawn (the font is made upright at its
// natural width and says so once in the log).
//
// A memory DC starts with no font of its own (the stock SYSTEM_FONT, which cannot measure or draw
// here) and a 1 x 1 bitmap of its own; drawing reaches only a DIB section selected into it. Text
// is drawn with its cell's top-left corner at (x, y) (TA_LEFT | TA_TOP, the only alignment kept),
// the baseline at y + ascent; the text's extent box is filled with the background colour and text
// pixels blend the text colour over it by coverage. DIB sections are 32-bit BI_RGB words 0x00RRGGBB.
//
// An object selected into a DC is not deleted (DeleteObject answers FALSE) until it is selected
// out or its DC is deleted. Tests steer fonts and failures through platform/testing/gdi.h.

#include "win32/types.h"
#include "win32/windowing.h"

struct HFONT__;
typedef HFONT__* HFONT;
struct HBITMAP__;
typedef HBITMAP__* HBITMAP;
typedef DWORD COLORREF;

#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | (((DWORD)(BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)((c) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))
#define CLR_INVALID 0xFFFFFFFF
#define GDI_ERROR 0xFFFFFFFFu

// CreateFontA
#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SHIFTJIS_CHARSET 128
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define LF_FACESIZE 32

// SetTextAlign
#define TA_NOUPDATECP 0
#define TA_LEFT 0
#define TA_TOP 0

// ExtTextOutW
#define ETO_OPAQUE 0x0002

// CreateDIBSection
#define BI_RGB 0
#define DIB_RGB_COLORS 0

typedef struct tagTEXTMETRICA
{
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
} TEXTMETRICA, *LPTEXTMETRICA;

typedef struct tagBITMAPINFOHEADER
{
    DWORD biSize;
    LONG biWidth;
    LONG biHeight; // negative: top-down rows
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
} BITMAPINFOHEADER, *LPBITMAPINFOHEADER;

typedef struct tagRGBQUAD
{
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
} RGBQUAD;

typedef struct tagBITMAPINFO
{
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
} BITMAPINFO, *LPBITMAPINFO;

// Null when no face can be opened (or under steering).
HFONT CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                  DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName);
// A memory DC; hdc null (the screen) or another memory DC.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
// The object selected before (a font or a bitmap, by the kind of the new one); null when the DC or
// the object is unknown, or the bitmap is selected into another DC.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
BOOL DeleteObject(HGDIOBJ ho);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF SetBkColor(HDC hdc, COLORREF color);
UINT SetTextAlign(HDC hdc, UINT align);
BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm);
// 32 bits a pixel, BI_RGB, one plane, DIB_RGB_COLORS; the pixels start at 0. No section handle.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection, DWORD offset);
// cx: the text's advance; cy: the font's cell height.
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl);
// Options 0 or ETO_OPAQUE (with a rectangle: the rectangle is filled with the background colour
// too); no spacing array.
BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCWSTR lpString, UINT c, const INT* lpDx);
