/*
 * Keeps two lists of counted registrations, one being called and one waiting, and calls the
 * clients of the first once per Update. New clients enter the waiting list and removed ones are
 * merely marked, so a client may register or unregister while the calling list is being walked.
 * Update does the real work on the lists before its walk: it frees the marked entries, then takes
 * over the waiting ones.
 */
#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationManager.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"

namespace {

KvUI_AnimationManager* g_pkAnimationManager = nullptr;

} // namespace

KvUI_AnimationManager::~KvUI_AnimationManager()
{
    for (AnimationEntry* pkEntry : m_kActive) {
        if (pkEntry->iCount > 0)
            WriteInterfaceErrorLog("~KvUI_AnimationManager() Error!", SOURCE_FILE, 20);
        delete pkEntry;
    }
    for (AnimationEntry* pkEntry : m_kPending)
        delete pkEntry;
}

KvUI_AnimationManager* KvUI_AnimationManager::GetInstance()
{
    return g_pkAnimationManager;
}

void KvUI_AnimationManager::CreateInstance()
{
    if (!g_pkAnimationManager)
        g_pkAnimationManager = new KvUI_AnimationManager();
}

void KvUI_AnimationManager::DestroyInstance()
{
    KvUI_AnimationManager* pkManager = g_pkAnimationManager;
    // Cleared before the delete, so GetInstance already gives null while the destructor runs.
    g_pkAnimationManager = nullptr;
    delete pkManager;
}

// Skips marked entries. A client removed and added again before the next Update therefore gets a
// fresh waiting entry, and the marked one is freed before the walk, so it is not called twice.
KvUI_AnimationManager::AnimationEntry* KvUI_AnimationManager::FindLive(const std::vector<AnimationEntry*>& kList,
                                                                       const KvUI_AnimationClient* pkClient)
{
    for (AnimationEntry* pkEntry : kList)
        if (pkEntry->pkClient == pkClient && !pkEntry->bRemoved)
            return pkEntry;
    return nullptr;
}

bool KvUI_AnimationManager::AddAnimation(KvUI_AnimationClient* pkClient)
{
    AnimationEntry* pkEntry = FindLive(m_kActive, pkClient);
    if (!pkEntry)
        pkEntry = FindLive(m_kPending, pkClient);
    if (pkEntry)
        ++pkEntry->iCount;
    else
        m_kPending.push_back(new AnimationEntry{pkClient, false, 1});
    return true;
}

bool KvUI_AnimationManager::RemoveAnimation(KvUI_AnimationClient* pkClient)
{
    AnimationEntry* pkEntry = FindLive(m_kActive, pkClient);
    if (!pkEntry)
        pkEntry = FindLive(m_kPending, pkClient);
    if (!pkEntry)
        return false;
    // Two adds and one remove leave a count of 1 and the client stays live; the second remove
    // marks the entry. Deleting it here could pull it from under a running Update.
    if (--pkEntry->iCount <= 0)
        pkEntry->bRemoved = true;
    return true;
}

void KvUI_AnimationManager::Update(float fFrameTime)
{
    // Closes the gaps in place and keeps the order: with A, B, C and B marked, C moves to index 1
    // and the size becomes 2.
    size_t uiKept = 0;
    for (AnimationEntry* pkEntry : m_kActive) {
        if (pkEntry->bRemoved)
            delete pkEntry;
        else
            m_kActive[uiKept++] = pkEntry;
    }
    m_kActive.resize(uiKept);

    std::vector<AnimationEntry*> kPending;
    kPending.swap(m_kPending);
    for (AnimationEntry* pkEntry : kPending) {
        if (!pkEntry->bRemoved)
            m_kActive.push_back(new AnimationEntry{pkEntry->pkClient, false, pkEntry->iCount});
        delete pkEntry;
    }

    // Registrations during the walk go to the pending list, so the length stays.
    const size_t uiCount = m_kActive.size();
    for (size_t i = 0; i < uiCount; ++i) {
        AnimationEntry* pkEntry = m_kActive[i];
        // Checked at the moment of the call, since an earlier client in this walk may have removed
        // this one.
        if (!pkEntry->bRemoved)
            pkEntry->pkClient->Animate(fFrameTime);
    }
}
