/*
 * Keeps a set of render-state values as nodes on two doubly linked lists and plays them into the
 * shared render-state cache. SetState files a value as kept or restored by its save flag;
 * SetStates writes both lists before a draw, and RestoreStates takes back the restored one
 * afterwards. The pools and the cache pointer are static, so CreatePools and SetRenderStateCache
 * have to run first: without a node pool SetState adds no new state, and without a cache SetStates
 * and RestoreStates do nothing.
 */
#include "engine/dx9/NiD3DStateGroup.h"

#include "engine/dx9/NiD3DRenderStateCache.h"

NiD3DRenderStateCache* NiD3DStateGroup::ms_pkRenderState = nullptr;
NiD3DObjectPool<NiD3DStateGroup>* NiD3DStateGroup::ms_pkGroupPool = nullptr;
NiD3DObjectPool<NiD3DStateGroup::StateNode>* NiD3DStateGroup::ms_pkNodePool = nullptr;

NiD3DStateGroup::~NiD3DStateGroup()
{
    ReleaseNodes();
}

void NiD3DStateGroup::CreatePools()
{
    if (!ms_pkGroupPool)
        ms_pkGroupPool = new NiD3DObjectPool<NiD3DStateGroup>(8);
    if (!ms_pkNodePool)
        ms_pkNodePool = new NiD3DObjectPool<StateNode>(16);
}

void NiD3DStateGroup::DestroyPools()
{
    // Groups go first: destroying them gives their nodes back to the node pool.
    delete ms_pkGroupPool;
    ms_pkGroupPool = nullptr;
    delete ms_pkNodePool;
    ms_pkNodePool = nullptr;
}

NiD3DStateGroup* NiD3DStateGroup::CreateStateGroup()
{
    NiD3DStateGroup* pkGroup = ms_pkGroupPool ? ms_pkGroupPool->Allocate() : nullptr;
    if (pkGroup)
        pkGroup->m_bPooled = true;
    return pkGroup;
}

void NiD3DStateGroup::ReleaseStateGroup(NiD3DStateGroup* pkGroup)
{
    if (!pkGroup)
        return;
    // The nodes go back whichever way the group itself goes. A pooled group whose pool is gone is
    // only emptied, because its memory was not made by a plain new.
    pkGroup->ReleaseNodes();
    if (pkGroup->m_bPooled && ms_pkGroupPool)
        ms_pkGroupPool->Release(pkGroup);
    else if (!pkGroup->m_bPooled)
        delete pkGroup;
}

void NiD3DStateGroup::ReleaseNodes()
{
    for (StateNode** ppkList : {&m_pkKept, &m_pkRestored}) {
        // The head moves on before the node is blanked, because blanking clears m_pkNext and would
        // lose the rest of the list.
        while (StateNode* pkNode = *ppkList) {
            *ppkList = pkNode->m_pkNext;
            *pkNode = StateNode();
            if (ms_pkNodePool)
                ms_pkNodePool->Release(pkNode);
        }
    }
    m_uiKeptCount = 0;
    m_uiRestoredCount = 0;
}

// bRestored is written only on a hit, so callers must test the returned node before they use it.
NiD3DStateGroup::StateNode* NiD3DStateGroup::Find(unsigned int uiState, bool& bRestored) const
{
    for (StateNode* pkNode = m_pkRestored; pkNode; pkNode = pkNode->m_pkNext) {
        if (pkNode->m_uiState == uiState) {
            bRestored = true;
            return pkNode;
        }
    }
    for (StateNode* pkNode = m_pkKept; pkNode; pkNode = pkNode->m_pkNext) {
        if (pkNode->m_uiState == uiState) {
            bRestored = false;
            return pkNode;
        }
    }
    return nullptr;
}

// bRestored must name the list the node is really on: it picks both the head to repair and the
// count to lower.
void NiD3DStateGroup::Unlink(StateNode* pkNode, bool bRestored)
{
    StateNode*& pkHead = bRestored ? m_pkRestored : m_pkKept;
    if (pkNode->m_pkPrev)
        pkNode->m_pkPrev->m_pkNext = pkNode->m_pkNext;
    else
        pkHead = pkNode->m_pkNext;
    if (pkNode->m_pkNext)
        pkNode->m_pkNext->m_pkPrev = pkNode->m_pkPrev;
    pkNode->m_pkNext = pkNode->m_pkPrev = nullptr;
    --(bRestored ? m_uiRestoredCount : m_uiKeptCount);
}

void NiD3DStateGroup::PushFront(StateNode* pkNode, bool bRestored)
{
    StateNode*& pkHead = bRestored ? m_pkRestored : m_pkKept;
    pkNode->m_pkPrev = nullptr;
    pkNode->m_pkNext = pkHead;
    if (pkHead)
        pkHead->m_pkPrev = pkNode;
    pkHead = pkNode;
    ++(bRestored ? m_uiRestoredCount : m_uiKeptCount);
}

void NiD3DStateGroup::SetState(unsigned int uiState, unsigned int uiValue, bool bSave)
{
    bool bRestored = false;
    if (StateNode* pkNode = Find(uiState, bRestored)) {
        pkNode->m_uiValue = uiValue;
        // A changed save flag moves the node to the front of the other list; an unchanged one
        // leaves it in place with its new value. SetState(7, 1, false) and then SetState(7, 0,
        // true) leave one node, with the kept count back at 0 and the restored count at 1.
        if (bRestored != bSave) {
            Unlink(pkNode, bRestored);
            PushFront(pkNode, bSave);
        }
        return;
    }
    StateNode* pkNode = ms_pkNodePool ? ms_pkNodePool->Allocate() : nullptr;
    if (!pkNode)
        return;
    pkNode->m_uiState = uiState;
    pkNode->m_uiValue = uiValue;
    PushFront(pkNode, bSave);
}

void NiD3DStateGroup::RemoveState(unsigned int uiState)
{
    bool bRestored = false;
    StateNode* pkNode = Find(uiState, bRestored);
    if (!pkNode)
        return;
    // Unlink has to come before the blanking, since it needs the node's links to join its
    // neighbours.
    Unlink(pkNode, bRestored);
    *pkNode = StateNode();
    if (ms_pkNodePool)
        ms_pkNodePool->Release(pkNode);
}

bool NiD3DStateGroup::GetState(unsigned int uiState, unsigned int& uiValue, bool& bSave) const
{
    bool bRestored = false;
    StateNode* pkNode = Find(uiState, bRestored);
    if (!pkNode)
        return false;
    uiValue = pkNode->m_uiValue;
    bSave = bRestored;
    return true;
}

unsigned int NiD3DStateGroup::SetStates()
{
    if (!ms_pkRenderState)
        return 0;
    // No state is on both lists, so the two walks never write the same state twice.
    for (StateNode* pkNode = m_pkKept; pkNode; pkNode = pkNode->m_pkNext)
        ms_pkRenderState->SetRenderState(static_cast<D3DRENDERSTATETYPE>(pkNode->m_uiState), pkNode->m_uiValue, false);
    for (StateNode* pkNode = m_pkRestored; pkNode; pkNode = pkNode->m_pkNext)
        ms_pkRenderState->SetRenderState(static_cast<D3DRENDERSTATETYPE>(pkNode->m_uiState), pkNode->m_uiValue, true);
    return 0;
}

unsigned int NiD3DStateGroup::RestoreStates()
{
    if (!ms_pkRenderState)
        return 0;
    for (StateNode* pkNode = m_pkRestored; pkNode; pkNode = pkNode->m_pkNext)
        ms_pkRenderState->RestoreRenderState(static_cast<D3DRENDERSTATETYPE>(pkNode->m_uiState));
    return 0;
}
