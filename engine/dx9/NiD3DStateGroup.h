#pragma once
// The render states a shader or one of its passes sets before drawing: a kept list (set for
// good) and a restored list (set with save, restored after the draw). A state is in at most one
// list; new entries go to the front, so lists apply newest first. Groups and their nodes come
// from process-wide pools that the renderer library's start-up makes.

#include "engine/dx9/NiD3DObjectPool.h"

#include <d3d9.h>

class NiD3DRenderStateCache;

class NiD3DStateGroup : public NiMemObject
{
public:
    struct StateNode
    {
        unsigned int m_uiState = 0;
        unsigned int m_uiValue = 0;
        StateNode* m_pkNext = nullptr;
        StateNode* m_pkPrev = nullptr;
    };

    NiD3DStateGroup() = default;
    ~NiD3DStateGroup();
    NiD3DStateGroup(const NiD3DStateGroup&) = delete;
    NiD3DStateGroup& operator=(const NiD3DStateGroup&) = delete;

    // A pooled, empty group; null without the pools (outside the library's start and stop).
    static NiD3DStateGroup* CreateStateGroup();
    static NiD3DStateGroup* GetFree() { return CreateStateGroup(); }
    // Back to the pool (or freed, for one not from the pool) with its nodes.
    static void ReleaseStateGroup(NiD3DStateGroup* pkGroup);

    void SetState(unsigned int uiState, unsigned int uiValue, bool bSave);
    void RemoveState(unsigned int uiState);
    bool GetState(unsigned int uiState, unsigned int& uiValue, bool& bSave) const;
    unsigned int GetKeptCount() const { return m_uiKeptCount; }
    unsigned int GetRestoredCount() const { return m_uiRestoredCount; }

    // Kept states without save, then restored states with save, through the cache.
    unsigned int SetStates();
    unsigned int RestoreStates();

    // The render-state cache the groups write to (installed with the renderer).
    static void SetRenderStateCache(NiD3DRenderStateCache* pkCache) { ms_pkRenderState = pkCache; }
    static NiD3DRenderStateCache* GetRenderStateCache() { return ms_pkRenderState; }

    static void CreatePools();
    static void DestroyPools();
    static NiD3DObjectPool<NiD3DStateGroup>* GetGroupPool() { return ms_pkGroupPool; }
    static NiD3DObjectPool<StateNode>* GetNodePool() { return ms_pkNodePool; }

private:
    StateNode* Find(unsigned int uiState, bool& bRestored) const;
    void Unlink(StateNode* pkNode, bool bRestored);
    void PushFront(StateNode* pkNode, bool bRestored);
    void ReleaseNodes();

    bool m_bPooled = false;
    unsigned int m_uiKeptCount = 0;
    StateNode* m_pkKept = nullptr;
    unsigned int m_uiRestoredCount = 0;
    StateNode* m_pkRestored = nullptr;

    static NiD3DRenderStateCache* ms_pkRenderState;
    static NiD3DObjectPool<NiD3DStateGroup>* ms_pkGroupPool;
    static NiD3DObjectPool<StateNode>* ms_pkNodePool;
};

// The name the binary shader library uses.
typedef NiD3DStateGroup NiD3DRenderStateGroup;
