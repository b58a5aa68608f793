#pragma once
// The renderer-independent face of the vertex-buffer group manager. A renderer derives its
// own manager and creates it at initialisation; the base answers every operation neutrally.
// The constructor makes the new manager the process-wide one and the destructor clears it.

class NiBufferGroup;
class NiGeometryData;
class NiScreenTexture;
class NiSkinInstance;

class NiBufferGroupManager
{
public:
    NiBufferGroupManager();
    virtual ~NiBufferGroupManager();
    NiBufferGroupManager(const NiBufferGroupManager&) = delete;
    NiBufferGroupManager& operator=(const NiBufferGroupManager&) = delete;

    // The group of the given kind, or null.
    virtual NiBufferGroup* CreateGroup(unsigned int uiKind);
    // True when the group was empty and is gone.
    virtual bool DestroyGroup(NiBufferGroup* pkGroup);
    virtual bool IsGroupEmpty(NiBufferGroup* pkGroup);
    virtual bool AddScreenTexture(NiBufferGroup* pkGroup, NiScreenTexture* pkScreenTexture);
    virtual bool AddGeometry(NiBufferGroup* pkGroup, NiGeometryData* pkData, NiSkinInstance* pkSkin);
    virtual bool RemoveScreenTexture(NiScreenTexture* pkScreenTexture);
    virtual bool RemoveGeometry(NiGeometryData* pkData, NiSkinInstance* pkSkin);

    static NiBufferGroupManager* GetManager() { return ms_pkManager; }

private:
    static NiBufferGroupManager* ms_pkManager;
};
