#pragma once
// The sky of a scene: nine layers of sky models, each showing one model at a time and
// cross-fading to the next, animated on the sky clock; the moon picked from the moon phase;
// the layers drawn behind the world with their own accumulator; and the scene's lights (the
// pair every model is lit with, blended from the "Light" layer, and the pair that mirrors the
// zone field's lights).

#include "client/graphics/KvAccumulator.h"
#include "client/graphics/KvSky.h"
#include "engine/scene/NiAmbientLight.h"
#include "engine/scene/NiCuller.h"
#include "engine/scene/NiDirectionalLight.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiVisibleArray.h"

#include <vector>

class KvSkyLayerSet;
class NiCamera;

class KvSkyLayer : public NiMemObject
{
public:
    KvSkyLayer();
    ~KvSkyLayer();
    KvSkyLayer(const KvSkyLayer&) = delete;
    KvSkyLayer& operator=(const KvSkyLayer&) = delete;

    void Clear();
    KvSky* FindModel(const char* pcName) const;
    KvSky* GetFirstModel() const { return m_kModels.empty() ? nullptr : m_kModels.front(); }
    KvSky* LoadModel(const char* pcPath, bool bBackground);
    bool SetModel(const char* pcName, float fSeconds);
    void Update(NiCamera* pkCamera, float fNow, float fSkyTime, KvSkyLayerSet& kSet);
    void BlendLights(float fCurrentWeight, float fNextWeight, KvSkyLayerSet& kSet);
    bool HasScene() const;
    void Cull(NiCamera* pkCamera, NiCuller& kCuller);
    // The names of the sky set that calls them.
    bool HasModel() const { return HasScene(); }

    int m_iIndex;
    bool m_bDome;
    std::vector<KvSky*> m_kModels;
    KvSky* m_pkCurrent;
    KvSky* m_pkNext;
    float m_fDuration;
    KvSky* m_pkPending;
    float m_fPendingDuration;
    bool m_bPending;
    bool m_bFading;
    float m_fWeight;
    float m_fElapsed;
    float m_fLastTime;
};

class KvSkyLayerSet : public NiMemObject
{
public:
    static constexpr unsigned int LAYER_COUNT = 9;
    static constexpr unsigned int DOME_LAYER = 0;
    static constexpr unsigned int SUN_LAYER = 2;
    static constexpr unsigned int MOON_LAYER = 3;
    static constexpr unsigned int LIGHT_LAYER = 8;
    static constexpr int NO_MOON = 999;

    KvSkyLayerSet();
    ~KvSkyLayerSet();
    KvSkyLayerSet(const KvSkyLayerSet&) = delete;
    KvSkyLayerSet& operator=(const KvSkyLayerSet&) = delete;

    // The sky clock of a time of day: 0 at noon, 24 at midnight, just under 48 before noon.
    static float SkyTimeOf(float fMinutes);
    // The moon picture (0-7) of a moon phase (0-15), and its model name.
    static int MoonPictureOf(int iPhase);
    static const char* MoonPictureName(int iPicture);

    bool Update(NiCamera* pkCamera, float fTime);
    unsigned int DrawLayer(NiCamera* pkCamera, int iIndex);
    bool UpdateFogMaps(float fTime);
    bool HasModel(unsigned int uiIndex) const;
    void CopyFieldDirectionalLight(NiLight* pkLight);
    void CopyFieldAmbientLight(NiLight* pkLight);
    bool SetDomeFogMap(const char* pcPath, unsigned int uiIndex, bool bMakeCurrent);
    bool BlendDomeFogMap(const char* pcName, unsigned int uiIndex, float fSeconds);

    void ClearLayers();
    bool LoadLayerModel(const char* pcPath, unsigned int uiIndex, bool bBackground);
    bool SetLayerModel(const char* pcName, unsigned int uiIndex, float fSeconds);
    bool ClearLayerModel(unsigned int uiIndex, float fSeconds);
    // The names the world renderer's scene code uses.
    void Clear() { ClearLayers(); }
    bool AddLayerModel(const char* pcPath, unsigned int uiIndex, bool bAsync)
    {
        return LoadLayerModel(pcPath, uiIndex, bAsync);
    }
    bool LayerHasScene(unsigned int uiIndex) const { return HasModel(uiIndex); }
    // The names the field information task uses.
    bool SelectLayerModel(const char* pcName, unsigned int uiIndex, float fSeconds)
    {
        return SetLayerModel(pcName, uiIndex, fSeconds);
    }
    bool ClearLayer(unsigned int uiIndex, float fSeconds) { return ClearLayerModel(uiIndex, fSeconds); }
    bool SetDomeTexture(const char* pcPath, unsigned int uiIndex, bool bMakeCurrent)
    {
        return SetDomeFogMap(pcPath, uiIndex, bMakeCurrent);
    }

    KvSkyLayer& GetLayer(unsigned int uiIndex) { return m_akLayers[uiIndex < LAYER_COUNT ? uiIndex : 0]; }
    KvAccumulator* GetAccumulator() const { return m_spAccumulator; }
    NiDirectionalLight* GetDirectionalLight() { return m_spDirectional; }
    NiAmbientLight* GetAmbientLight() { return m_spAmbient; }
    NiDirectionalLight* GetFieldDirectionalLight() { return m_spFieldDirectional; }
    NiAmbientLight* GetFieldAmbientLight() { return m_spFieldAmbient; }
    const NiPoint3& GetSunPosition() const { return m_kSunPosition; }
    void SetSunPosition(const NiPoint3& kPosition) { m_kSunPosition = kPosition; }
    int GetLastMoonPicture() const { return m_iLastMoonPicture; }
    float GetSkyTime() const { return m_fSkyTime; }

private:
    KvSkyLayer m_akLayers[LAYER_COUNT];
    NiVisibleArray m_kVisible;
    NiCuller m_kCuller;
    KvAccumulatorPtr m_spAccumulator;
    int m_iLastMoonPicture;
    NiDirectionalLightPtr m_spDirectional;
    NiAmbientLightPtr m_spAmbient;
    NiDirectionalLightPtr m_spFieldDirectional;
    NiAmbientLightPtr m_spFieldAmbient;
    NiPoint3 m_kSunPosition;
    float m_fSkyTime;
};

// The name the model classes use for the sky of a scene.
typedef KvSkyLayerSet KvSkyRenderer;
// The name the field information task uses for it.
typedef KvSkyLayerSet KvSkySet;
