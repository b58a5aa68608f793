/*
 * Keeps every live texture on a doubly linked list and carries the format wishes through copying,
 * comparing and streaming. The constructor puts a texture at the head of the list and the
 * destructor takes it out, both under the list lock, which also guards the count. The renderer's
 * data is deleted before the texture leaves the list.
 */
#include "engine/system/NiTexture.h"

#include "engine/system/NiObjectStream.h"
#include "engine/system/NiTextureRendererData.h"

#include <new>

NI_DEFINE_CLASS(NiTexture, NiObject)

NiTexture* NiTexture::ms_pkHead = nullptr;
unsigned int NiTexture::ms_uiCount = 0;
bool NiTexture::ms_bMipmapByDefault = true;

NiRecursiveLock& NiTexture::GetListLock()
{
    // Never destroyed: textures held by static handles die after every other static.
    alignas(NiRecursiveLock) static unsigned char s_aucLock[sizeof(NiRecursiveLock)];
    // Made on first use, so a texture built during static initialisation in another source file
    // finds it ready.
    static NiRecursiveLock* s_pkLock = new (s_aucLock) NiRecursiveLock;
    return *s_pkLock;
}

NiTexture::NiTexture() : m_pkRendererData(nullptr), m_pkPrev(nullptr), m_pkNext(nullptr)
{
    NiRecursiveLockScope kScope(GetListLock());
    m_pkNext = ms_pkHead;
    if (ms_pkHead)
        ms_pkHead->m_pkPrev = this;
    ms_pkHead = this;
    ++ms_uiCount;
}

NiTexture::~NiTexture()
{
    // Does nothing when a derived destructor has already called it, as the pointer is null then.
    DestroyRendererData();

    NiRecursiveLockScope kScope(GetListLock());
    // A texture without a predecessor is the head, so the head moves on to its successor.
    if (m_pkPrev)
        m_pkPrev->m_pkNext = m_pkNext;
    else
        ms_pkHead = m_pkNext;
    if (m_pkNext)
        m_pkNext->m_pkPrev = m_pkPrev;
    --ms_uiCount;
}

void NiTexture::DestroyRendererData()
{
    // The data's destructor may ask the renderer to forget this texture, which clears the
    // pointer again; clearing it first keeps that harmless.
    NiTextureRendererData* pkData = m_pkRendererData;
    m_pkRendererData = nullptr;
    delete pkData;
}

unsigned int NiTexture::GetListCount()
{
    NiRecursiveLockScope kScope(GetListLock());
    return ms_uiCount;
}

bool NiTexture::GetMipmapByDefault()
{
    return ms_bMipmapByDefault;
}

void NiTexture::SetMipmapByDefault(bool bMipmap)
{
    ms_bMipmapByDefault = bMipmap;
}

void NiTexture::CopyMembers(NiTexture* pkDest, NiCopyContext& kContext)
{
    NiObject::CopyMembers(pkDest, kContext);
    // The renderer's data is left out: two textures holding the same pointer would both delete it.
    // The copy joins the list through its own constructor.
    pkDest->m_kFormatPrefs = m_kFormatPrefs;
}

void NiTexture::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    int32_t aiPrefs[3] = {FormatPrefs::PIX_DEFAULT, FormatPrefs::ALPHA_DEFAULT, FormatPrefs::MIP_DEFAULT};
    kStream.ReadArray(aiPrefs, 3);
    // The numbers come from the file, so each is checked against its enum's range before the
    // casts. A value outside fails the stream and leaves the present wishes as they are.
    if (aiPrefs[0] < FormatPrefs::PALETTIZED_8 || aiPrefs[0] > FormatPrefs::FOUR_FLOAT_128 ||
        aiPrefs[1] < FormatPrefs::ALPHA_NONE || aiPrefs[1] > FormatPrefs::ALPHA_DEFAULT ||
        aiPrefs[2] < FormatPrefs::MIP_NO || aiPrefs[2] > FormatPrefs::MIP_DEFAULT) {
        kStream.SetFailed();
        return;
    }
    m_kFormatPrefs =
        FormatPrefs(static_cast<FormatPrefs::PixelLayout>(aiPrefs[0]),
                    static_cast<FormatPrefs::AlphaFormat>(aiPrefs[1]), static_cast<FormatPrefs::MipFlag>(aiPrefs[2]));
}

void NiTexture::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    const int32_t aiPrefs[3] = {m_kFormatPrefs.m_ePixelLayout, m_kFormatPrefs.m_eAlphaFormat,
                                m_kFormatPrefs.m_eMipMapped};
    kStream.WriteArray(aiPrefs, 3);
}

bool NiTexture::IsEqual(const NiObject* pkOther) const
{
    return NiObject::IsEqual(pkOther) && static_cast<const NiTexture*>(pkOther)->m_kFormatPrefs == m_kFormatPrefs;
}
