#pragma once
// The model of a sky layer: it stays centred on the camera and plays its animation on the sky
// clock (0 at noon, 24 at midnight, 48 at the next noon). KvSkyDoom is the sky dome, textured
// from its own blended fog map.

#include "client/graphics/KvCharacterBase.h"
#include "client/graphics/KvFogMap.h"
#include "engine/scene/NiNode.h"

#include <string>

class NiAmbientLight;
class NiCuller;
class NiDirectionalLight;
class NiLight;

NI_DECLARE_HANDLE(KvSky);

class KvSky : public KvCharacterBase
{
    NI_DECLARE_CLASS(KvSky);

public:
    enum : uint32_t
    {
        SKY_LOADING = 0x1,
        SKY_REQUESTED = 0x10,
        SKY_POSTED = 0x100,
        SKY_READY = 0x10000,
        SKY_FAILED = 0x20000,
    };

    KvSky();
    ~KvSky() override;

    NiNode* GetRootNode() const override { return m_spRoot; }
    NiNode* GetRoot() const { return m_spRoot; }
    // A sky model is updated only by its layer.
    void Update(float, NiCamera*, bool) override {}

    virtual void Update(float fSkyTime, NiCamera* pkCamera);
    virtual bool PostLoad();
    virtual bool Load(const char* pcPath, bool bAsync);
    virtual void Cull(NiCamera* pkCamera, NiCuller& kCuller);

    uint32_t PollLoad();
    void FindSunNode(NiNode* pkNode);
    static NiLight* FindLight(NiNode* pkNode, bool bDirectional);
    NiLight* GetDirectionalLight() const;
    NiLight* GetAmbientLight() const;

    // The names the sky layers use.
    bool LoadSky(const char* pcPath, bool bAsync) { return Load(pcPath, bAsync); }
    void UpdateSky(float fSkyTime, NiCamera* pkCamera) { Update(fSkyTime, pkCamera); }
    bool AttachScene() { return PostLoad(); }
    NiLight* FindDirectionalLight() const { return GetDirectionalLight(); }
    NiLight* FindAmbientLight() const { return GetAmbientLight(); }

    uint32_t GetSkyFlags() const { return m_uiSkyFlags; }
    bool IsReady() const { return (m_uiSkyFlags & SKY_READY) != 0; }
    const std::string& GetName() const { return m_kName; }
    NiNode* GetScene() const { return m_spScene; }
    NiNode* GetSunNode() const { return m_pkSunNode; }

protected:
    uint32_t m_uiSkyFlags;
    NiNodePtr m_spRoot;
    NiNodePtr m_spScene;
    std::string m_kName;
    NiNode* m_pkSunNode;
};

NI_DECLARE_HANDLE(KvSkyDoom);

class KvSkyDoom : public KvSky
{
    NI_DECLARE_CLASS(KvSkyDoom);

public:
    KvSkyDoom();
    ~KvSkyDoom() override;

    bool PostLoad() override;
    bool Load(const char* pcPath, bool bAsync) override;

    KvFogMap& GetFogMap() { return m_kFogMap; }

private:
    KvFogMap m_kFogMap;
};
