#pragma once
// The program's software cursor: one 32 x 32 picture cut from a cursor image and drawn as a
// screen texture at the cursor position, clamped to a screen rectangle.
//
// The image holds its cursors in 32 x 32 cells, left to right and then top to bottom. The
// cursor kind names the cell shown; the second kind value is the number of cursors the image
// holds. A kind at or past that number, or a cell the image does not hold whole, shows the
// first cell. The cursor's top-left corner is its position.
//
// There is one cursor for the whole program: Create makes it on its first call and answers
// the same cursor afterwards, until Release drops the program's reference.

#include "engine/scene/NiScreenTexture.h"
#include "engine/system/NiRefObject.h"

class NiRenderer;

NI_DECLARE_HANDLE(NiSystemCursor);

class NiSystemCursor : public NiRefObject
{
public:
    static constexpr unsigned int CURSOR_SIZE = 32;
    static constexpr const char* DEFAULT_IMAGE = "../../Data/SystemCursors.tga";

    // The program's cursor, made on the first call over the screen rectangle (left and top
    // included, right and bottom excluded) from the image file (the default image when null);
    // null when the image cannot be read or made into a texture. Later calls answer the cursor
    // already made and change nothing.
    static NiSystemCursor* Create(NiRenderer* pkRenderer, int iLeft, int iRight, int iTop, int iBottom, int iKind,
                                  int iKindCount, const char* pcImageFile = nullptr);
    // Drops the program's reference; the cursor goes when no other reference holds it.
    static void Release();
    static NiSystemCursor* GetCursor() { return ms_spCursor; }

    ~NiSystemCursor() override;

    // Each show adds one to the show count and each hide takes one; the cursor draws only while
    // the count is above 0.
    void Show(bool bShow) { m_iShowCount += bShow ? 1 : -1; }
    int GetShowCount() const { return m_iShowCount; }
    bool IsShown() const { return m_iShowCount > 0; }

    // Takes x when it differs from the current x and lies in [left, right), y likewise in
    // [top, bottom); answers whether the cursor moved. No flag changes the move.
    bool SetPosition(unsigned int uiFlags, int iX, int iY);
    void GetPosition(int& iX, int& iY) const
    {
        iX = m_iX;
        iY = m_iY;
    }
    int GetX() const { return m_iX; }
    int GetY() const { return m_iY; }

    // The screen rectangle as left, right, top, bottom. The position stays where it is.
    void SetRect(int iLeft, int iRight, int iTop, int iBottom);
    void GetRect(int& iLeft, int& iRight, int& iTop, int& iBottom) const;

    // Hands the cursor to its renderer while shown (the renderer draws it inside a frame);
    // answers whether it was handed over.
    bool Draw();

    int GetKind() const { return m_iKind; }
    NiScreenTexture* GetScreenTexture() const { return m_spScreen; }

private:
    NiSystemCursor(NiRenderer* pkRenderer, NiScreenTexture* pkScreen, int iKind);
    void RefreshGeometry();

    static NiSystemCursorPtr ms_spCursor;

    NiRenderer* m_pkRenderer;
    NiScreenTexturePtr m_spScreen;
    int m_iKind;
    int m_iShowCount = 0;
    int m_iX = 0;
    int m_iY = 0;
    int m_aiRect[4] = {0, 0, 0, 0}; // left, right, top, bottom
};
