/*
 * Keeps the holder's side of a cache request and gives the use back on release or destruction. The
 * item pointer is cleared right after ReleaseHolderItem, which leaves it set, so that one use is
 * not counted down twice. Without both an item and a cache, nothing is released.
 */
#include "client/graphics/KvModelBase.h"

#include "client/graphics/KvCharacterBase.h"
#include "client/graphics/KvLoadItemManager.h"
#include "engine/scene/NiNode.h"

#include <cstring>

NI_DEFINE_ROOT_CLASS(KvModelBase)

namespace {

// A null source becomes an empty string, and a longer one is cut: with a size of 260, at most 259
// characters and the terminator are written.
void CopyBounded(char* pcDest, const char* pcSource, size_t stSize)
{
    if (!pcSource)
        pcSource = "";
    size_t stLength = strnlen(pcSource, stSize - 1);
    memcpy(pcDest, pcSource, stLength);
    pcDest[stLength] = '\0';
}

} // namespace

KvModelBase::KvModelBase() : m_iPriority(2), m_iCopyMode(0), m_pkLoadItem(nullptr), m_pkCache(nullptr)
{
    m_acPath[0] = '\0';
    m_acKey[0] = '\0';
}

KvModelBase::~KvModelBase()
{
    if (m_pkLoadItem && m_pkCache)
        ReleaseHolderItem(this);
    m_pkLoadItem = nullptr;
}

bool KvModelBase::IsLoaded() const
{
    if (!m_pkLoadItem || !m_pkCache)
        return false;
    return IsItemDone(this);
}

bool KvModelBase::IsItemDone(const KvModelBase* pkModel)
{
    return IsResourceLoaded(pkModel);
}

bool KvModelBase::SetCache(KvLoadItemManager* pkCache)
{
    m_pkCache = pkCache;
    return true;
}

bool KvModelBase::SetFile(const char* pcPath, int iPriority, int iCopyMode)
{
    CopyBounded(m_acPath, pcPath, PATH_SIZE);
    m_iPriority = iPriority;
    m_iCopyMode = iCopyMode;
    return true;
}

void KvModelBase::SetLoadItem(KvLoadItem* pkItem)
{
    m_pkLoadItem = pkItem;
}

KvLoadItem* KvModelBase::GetLoadItem() const
{
    return m_pkLoadItem;
}

void KvModelBase::ReleaseResource()
{
    if (m_pkLoadItem && m_pkCache)
        ReleaseHolderItem(this);
    m_pkLoadItem = nullptr;
}

void KvModelBase::SetKey(const char* pcKey)
{
    CopyBounded(m_acKey, pcKey, PATH_SIZE);
}

void KvModelBase::DiscardResource()
{
    // The policy must change before the release, because ReleaseItem reads it when the last use
    // goes.
    if (m_pkLoadItem && m_pkCache)
        m_pkCache->MarkForRemoval(m_pkLoadItem);
    ReleaseResource();
}

NiAVObject* KvModelBase::FindObject(const char* pcName) const
{
    const auto* pkCharacter = NiDynamicCast<KvCharacterBase>(this);
    NiNode* pkRoot = pkCharacter ? pkCharacter->GetRootNode() : nullptr;
    return pkRoot && pcName ? pkRoot->FindObjectByName(NiSharedString(pcName)) : nullptr;
}
