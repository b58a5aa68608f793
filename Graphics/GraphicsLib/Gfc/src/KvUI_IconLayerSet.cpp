/*
 * Stores the per-state layer attributes an icon is painted from and fills them with ready-made
 * looks. A write goes from the set to the block of the chosen state, which checks the layer,
 * stores the value and raises its flag; the flag is what later decides between that state and
 * state 0. The free preset functions are built on the same setters, so calls without a reset add
 * to what is already there. Bitmap references change hands in one helper, which keeps the counts
 * balanced across copy, reset and replacement.
 */
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconLayerSet.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"

namespace {

// The new bitmap is referenced before the old one is released, so putting the same bitmap in again
// cannot drop its last reference on the way. A null new bitmap just empties the slot.
void ReplaceBitmap(GBitmap*& pkSlot, GBitmap* pkNew)
{
    if (pkNew)
        pkNew->AddRef();
    if (pkSlot)
        pkSlot->Release();
    pkSlot = pkNew;
}

// Sets an image of the UI image table; a missing image is ignored.
void SetImageId(KvUI_IconLayerSet& kSet, int iLayer, int32_t iImageId, int iState = 0)
{
    kSet.SetLayerImageById({iLayer, iImageId, iState});
}

} // namespace

// Takes the flags over as they are, so an attribute the source leaves unset becomes unset here
// too, unlike Merge, which only adds. The copy constructor runs this on slots that start null, so
// nothing is released there.
KvUI_IconLayerState& KvUI_IconLayerState::operator=(const KvUI_IconLayerState& kOther)
{
    if (this == &kOther)
        return *this;
    for (int i = 0; i < LAYER_COUNT; ++i) {
        m_auiFlags[i] = kOther.m_auiFlags[i];
        ReplaceBitmap(m_apkBitmap[i], kOther.m_apkBitmap[i]);
        m_auiColor[i] = kOther.m_auiColor[i];
        m_akRect[i] = kOther.m_akRect[i];
        m_akOffset[i] = kOther.m_akOffset[i];
        m_akSize[i] = kOther.m_akSize[i];
    }
    return *this;
}

// Also run by the destructor, where it gives back the bitmap references. With its flags at 0, a
// state other than 0 shows state 0 again.
void KvUI_IconLayerState::Reset()
{
    for (int i = 0; i < LAYER_COUNT; ++i) {
        m_auiFlags[i] = 0;
        ReplaceBitmap(m_apkBitmap[i], nullptr);
        m_auiColor[i] = 0;
        m_akRect[i] = Insets();
        m_akOffset[i] = GPoint();
        m_akSize[i] = GSize{-1, -1};
    }
}

bool KvUI_IconLayerState::SetImage(int iLayer, GBitmap* pkBitmap)
{
    if (!ValidLayer(iLayer) || !pkBitmap)
        return false;
    ReplaceBitmap(m_apkBitmap[iLayer], pkBitmap);
    m_auiFlags[iLayer] |= FLAG_IMAGE;
    return true;
}

// The flag is raised whatever the colour is, so 0 counts as set: a fully transparent colour in
// state 1 hides the colour of state 0 instead of falling back to it.
void KvUI_IconLayerState::SetColor(int iLayer, uint32_t uiArgb)
{
    if (!ValidLayer(iLayer))
        return;
    m_auiColor[iLayer] = uiArgb;
    m_auiFlags[iLayer] |= FLAG_COLOR;
}

void KvUI_IconLayerState::SetRect(int iLayer, int32_t iLeft, int32_t iTop, int32_t iRight, int32_t iBottom)
{
    if (!ValidLayer(iLayer))
        return;
    m_akRect[iLayer] = Insets{iLeft, iTop, iRight, iBottom};
    m_auiFlags[iLayer] |= FLAG_RECT;
}

void KvUI_IconLayerState::SetOffset(int iLayer, GPoint kOffset)
{
    if (!ValidLayer(iLayer))
        return;
    m_akOffset[iLayer] = kOffset;
    m_auiFlags[iLayer] |= FLAG_OFFSET;
}

void KvUI_IconLayerState::SetSize(int iLayer, GSize kSize)
{
    if (!ValidLayer(iLayer))
        return;
    m_akSize[iLayer] = kSize;
    m_auiFlags[iLayer] |= FLAG_SIZE;
}

void KvUI_IconLayerSet::Reset()
{
    for (KvUI_IconLayerState& kState : m_akStates)
        kState.Reset();
}

int KvUI_IconLayerSet::SetLayerImage(int iLayer, GBitmap* pkBitmap, int iState)
{
    if (!ValidState(iState))
        return 0;
    return m_akStates[iState].SetImage(iLayer, pkBitmap) ? 1 : 0;
}

// Returns 0 for a missing image as well as for a layer or state out of range.
int KvUI_IconLayerSet::SetLayerImageById(const ImageById& kImage)
{
    GBitmap* pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(kImage.iImageId);
    if (!pkBitmap)
        return 0;
    const int iResult = SetLayerImage(kImage.iLayer, pkBitmap, kImage.iState);
    // The lookup hands over a reference of its own and the layer has taken another, so this one is
    // given back, also when SetLayerImage refused the layer or state.
    pkBitmap->Release();
    return iResult;
}

void KvUI_IconLayerSet::SetLayerColor(int iLayer, uint32_t uiArgb, int iState)
{
    if (ValidState(iState))
        m_akStates[iState].SetColor(iLayer, uiArgb);
}

void KvUI_IconLayerSet::SetLayerRect(int iLayer, int32_t iLeft, int32_t iTop, int32_t iRight, int32_t iBottom,
                                     int iState)
{
    if (ValidState(iState))
        m_akStates[iState].SetRect(iLayer, iLeft, iTop, iRight, iBottom);
}

void KvUI_IconLayerSet::SetLayerOffset(int iLayer, GPoint kOffset, int iState)
{
    if (ValidState(iState))
        m_akStates[iState].SetOffset(iLayer, kOffset);
}

void KvUI_IconLayerSet::SetLayerSize(int iLayer, GSize kSize, int iState)
{
    if (ValidState(iState))
        m_akStates[iState].SetSize(iLayer, kSize);
}


// Works flag by flag through the setters, so attributes the source does not set keep their target
// value and nothing is ever cleared. If the source sets only a colour on layer 1, the target's
// image, rect, offset and size on that layer stay.
void KvUI_IconLayerSet::Merge(const KvUI_IconLayerState& kSource, int iState)
{
    if (!ValidState(iState))
        return;
    KvUI_IconLayerState& kTarget = m_akStates[iState];
    for (int i = 0; i < LAYER_COUNT; ++i) {
        if (kSource.Has(i, KvUI_IconLayerState::FLAG_IMAGE))
            kTarget.SetImage(i, kSource.GetImage(i)); // a null image is not copied
        if (kSource.Has(i, KvUI_IconLayerState::FLAG_COLOR))
            kTarget.SetColor(i, kSource.GetColor(i));
        if (kSource.Has(i, KvUI_IconLayerState::FLAG_RECT)) {
            const KvUI_IconLayerState::Insets kRect = kSource.GetRect(i);
            kTarget.SetRect(i, kRect.left, kRect.top, kRect.right, kRect.bottom);
        }
        if (kSource.Has(i, KvUI_IconLayerState::FLAG_OFFSET))
            kTarget.SetOffset(i, kSource.GetOffset(i));
        if (kSource.Has(i, KvUI_IconLayerState::FLAG_SIZE))
            kTarget.SetSize(i, kSource.GetSize(i));
    }
}

// The global qualifier is needed: inside the class the plain name finds this member, not the free
// function.
void KvUI_IconLayerSet::SetBaseColor(uint32_t uiArgb, bool bReset)
{
    ::SetBaseColor(*this, uiArgb, bReset);
}

void KvUI_IconLayerSet::SetEmptySlotLook()
{
    ::SetEmptySlotLook(*this, true);
}

void KvUI_IconLayerSet::SetDefaultColors(bool bReset) { SetDefaultLook(*this, bReset); }
void KvUI_IconLayerSet::SetStandardColors(KvUI_IconLayerSet& kSet, bool bReset) { SetDefaultLook(kSet, bReset); }

void SetBaseColor(KvUI_IconLayerSet& kSet, uint32_t uiArgb, bool bReset)
{
    if (bReset)
        kSet.Reset();
    kSet.SetLayerColor(0, uiArgb);
}

// Leaves layer 0 alone; after a reset it therefore has no colour flag and reads as 0.
void SetPlainLook(KvUI_IconLayerSet& kSet, bool bReset)
{
    if (bReset)
        kSet.Reset();
    kSet.SetLayerColor(1, 0xFFFFFFFFu);
}

void SetDefaultLook(KvUI_IconLayerSet& kSet, bool bReset)
{
    if (bReset)
        kSet.Reset();
    kSet.SetLayerColor(0, 0x1A9EC0E3u);
    kSet.SetLayerColor(1, 0xFFFFFFFFu);
}

// Types 0 to 5 index the colour table. Type 6 or -1 stores 0, which still counts as a set colour
// and so replaces an earlier background even without a reset.
void SetFrameType(KvUI_IconLayerSet& kSet, int32_t iType, bool bReset)
{
    static constexpr uint32_t s_auiColors[] = {0xCC408E80u, 0xCC9B75B8u, 0xCC808A3Au, 0xCCE69055u, 0xCC2D71A0u,
                                               0xCC2D71A0u};
    if (bReset)
        kSet.Reset();
    // A type past the table leaves the background transparent.
    kSet.SetLayerColor(0, iType >= 0 && iType <= 5 ? s_auiColors[iType] : 0x00000000u);
    kSet.SetLayerColor(1, 0x99FFFFFFu);
}

void SetEmptySlotLook(KvUI_IconLayerSet& kSet, bool bReset)
{
    if (bReset)
        kSet.Reset();
    kSet.SetLayerColor(0, 0x332D71A0u);
    kSet.SetLayerColor(1, 0xFFFFFFFFu);
    SetImageId(kSet, 2, 62048);
    kSet.SetLayerColor(2, 0xFFFFFFFFu);
}

// Without bFramed no rect is written, so a rect from an earlier look survives unless bReset is
// set.
void SetCheckLook(KvUI_IconLayerSet& kSet, bool bFramed, bool bReset)
{
    if (bReset)
        kSet.Reset();
    kSet.SetLayerColor(1, 0xFFFFFFFFu);
    if (bFramed)
        kSet.SetLayerRect(1, 2, 2, -2, -2);
}

void SetSmallButtonLook(KvUI_IconLayerSet& kSet, int32_t iIndex, bool bReset)
{
    if (bReset)
        kSet.Reset();
    kSet.SetLayerColor(1, 0xFFFFFFFFu);
    SetImageId(kSet, 1, 62139);
    kSet.SetLayerSize(1, GSize{12, 12});
    if (iIndex >= 0 && iIndex <= 3) {
        // Cells are 12 pixels apart, with the normal row at y 0 and the pointer-over row at y 12.
        // Index 2 gives (24, 0) and (24, 12). The pressed state sets no offset here, so after a
        // reset it shows the normal cell.
        kSet.SetLayerOffset(1, GPoint{12 * iIndex, 0}, 0);
        kSet.SetLayerOffset(1, GPoint{12 * iIndex, 12}, 1);
    }
}

void SetTriStateLook(KvUI_IconLayerSet& kSet, int32_t iValue, bool bReset)
{
    if (bReset)
        kSet.Reset();
    kSet.SetLayerColor(0, 0xFFFFFFFFu);
    kSet.SetLayerSize(0, GSize{14, 14});
    // Only the pointer-over state moves, to the cell 14 pixels down. After a reset, normal and
    // pressed both use the default offset (0, 0).
    kSet.SetLayerOffset(0, GPoint{0, 14}, 1);
    struct Look
    {
        int32_t iBackImage;
        uint32_t uiFrameColor;
        int32_t iFrameImage;
    };
    static constexpr Look s_akLooks[] = {
        {62040, 0xFF000000u, 62038}, {62039, 0xCCFF6868u, 62038}, {62042, 0xFFFFFFFFu, 62041}};
    // An unknown value keeps the colour, size and offset set above but picks no images; without a
    // reset, the images of the previous value stay.
    if (iValue < 0 || iValue > 2)
        return;
    const Look& kLook = s_akLooks[iValue];
    SetImageId(kSet, 0, kLook.iBackImage);
    kSet.SetLayerColor(1, kLook.uiFrameColor);
    SetImageId(kSet, 1, kLook.iFrameImage);
}
