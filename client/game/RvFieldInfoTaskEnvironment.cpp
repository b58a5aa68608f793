// The zone's visual environment: sky layers and moon phases, day and night fog, glow and the
// lens flare, set from the zone's record at each zone change.

#include "client/app/TestDataPath.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/graphics/KvWorldClock.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/system/NiColor.h"
#include "engine/system/NiPoint3.h"

#include <string>

namespace {

constexpr float SKY_BLEND_SECONDS = 5.0f;
constexpr unsigned int SKY_LAYER_COUNT = 9;

// Indexed by layer number, so the order must agree with the layers in g_akSkySteps and with the
// moon's layer 3 in ApplySky.
const char* const g_apcSkyFolders[SKY_LAYER_COUNT] = {
    "Map/Zone/Sky/SkyDoom/", "Map/Zone/Sky/Star/",    "Map/Zone/Sky/Sun/",
    "Map/Zone/Sky/Moon/",    "Map/Zone/Sky/Always/",  "Map/Zone/Sky/Mist/",
    "Map/Zone/Sky/Cloud/",   "Map/Zone/Sky/Always2/", "Map/Zone/Sky/Light/",
};

const char* const g_apcMoonPhases[] = {
    "new_moon.nif",  "2_moon.nif",  "4_moon.nif",  "6_moon.nif",
    "full_moon.nif", "10_moon.nif", "12_moon.nif", "14_moon.nif",
};

// The sky layers a zone change sets, in order, with the record's name for each.
struct RvSkyStep
{
    int32_t m_iLayer;
    RvZoneField::SkyName m_eName;
};
// Layer numbers and record order differ, hence the pairs: SKY_ALWAYS is the record's name 3 but
// goes to layer 4. Layer 3, the moon, has no name in the record and no step here.
constexpr RvSkyStep g_akSkySteps[] = {
    {0, RvZoneField::SKY_DOME},   {1, RvZoneField::SKY_STARS},   {2, RvZoneField::SKY_SUN},
    {4, RvZoneField::SKY_ALWAYS}, {7, RvZoneField::SKY_ALWAYS2}, {5, RvZoneField::SKY_MIST},
    {6, RvZoneField::SKY_CLOUDS}, {8, RvZoneField::SKY_LIGHT},
};

} // namespace

// An empty name clears the layer with a blend, except layer 0, which cannot be cleared and gives
// false. A null name is refused.
bool RvFieldInfoTask::SetSkyLayer(int32_t iIndex, const char* pcName)
{
    // The range check must come before g_apcSkyFolders is indexed; 8 is its last entry.
    if (!pcName || iIndex < 0 || iIndex > 8 || !m_pkScene)
        return false;
    KvSkySet& kSky = m_pkScene->GetSkyLayerSet();
    const unsigned int uiIndex = static_cast<unsigned int>(iIndex);
    if (!*pcName)
        return iIndex != 0 && kSky.ClearLayer(uiIndex, SKY_BLEND_SECONDS);
    const std::string kName(pcName);
    const std::string kPath = MakeTestDataPath((g_apcSkyFolders[uiIndex] + kName).c_str());
    if (iIndex == 0) {
        // Layer 0 takes a texture where the others take a model, and it changes without the blend
        // time.
        kSky.SetDomeTexture(kPath.c_str(), 0, true);
        return true;
    }
    kSky.LoadLayerModel(kPath.c_str(), uiIndex, false);
    // The model is selected by its file name up to the first dot, "mist.nif" as "mist"; a name
    // without a dot is used whole. It has to be loaded first.
    kSky.SelectLayerModel(kName.substr(0, kName.find('.')).c_str(), uiIndex, SKY_BLEND_SECONDS);
    return true;
}

// Needs both the zone record and the scene, which are used unchecked.
void RvFieldInfoTask::ApplySky()
{
    const RvZoneDataRecord& kZone = *m_pkZoneData;
    // A zone without its own sky clears the listed layers but keeps the previous dome; the moon
    // layer is not touched.
    if (!kZone.Get<uint8_t>(RvZoneField::SKY_FLAG)) {
        for (const RvSkyStep& kStep : g_akSkySteps)
            if (kStep.m_iLayer != 0)
                SetSkyLayer(kStep.m_iLayer, "");
        return;
    }
    // The copy into a string ends the text with a null, which a string_view does not promise. An
    // empty name in the record clears its layer.
    for (const RvSkyStep& kStep : g_akSkySteps)
        SetSkyLayer(kStep.m_iLayer, std::string(RvZoneField::SkyNameOf(kZone, kStep.m_eName)).c_str());
    KvSkySet& kSky = m_pkScene->GetSkyLayerSet();
    // The phases are only loaded into layer 3; none is selected here.
    for (const char* pcPhase : g_apcMoonPhases) {
        const std::string kPath = MakeTestDataPath((std::string(g_apcSkyFolders[3]) + pcPhase).c_str());
        kSky.LoadLayerModel(kPath.c_str(), 3, false);
    }
}

bool RvFieldInfoTask::ApplyFog(float fBlendSeconds)
{
    if (!m_pkZoneData || !m_pkScene)
        return false;
    const RvZoneDataRecord& kZone = *m_pkZoneData;
    KvFog& kFog = m_pkScene->GetFog();
    // The flag of the first setting decides for day and night alike.
    if (!kZone.Get<uint8_t>(RvZoneField::FOG)) {
        kFog.SetEnabled(false);
        return true;
    }
    kFog.SetEnabled(true);
    // Day reads the setting at offset 364, night the one at 376. Daytime includes both ends,
    // minute 360 and minute 1080.
    const size_t stSetting = RvZoneField::FOG + (IsDaytime(GetTimeOfDay()) ? 0 : RvZoneField::FOG_SIZE);
    // Bytes are divided by 256, so 128 gives 0.5 and 255 stays just below 1.
    const NiPoint3 kColour(kZone.Get<uint8_t>(stSetting + 1) / 256.0f, kZone.Get<uint8_t>(stSetting + 2) / 256.0f,
                           kZone.Get<uint8_t>(stSetting + 3) / 256.0f);
    // The record's distances are scaled by 100: a start of 50 becomes 5000.
    kFog.SetFog(&kColour, kZone.Get<float>(stSetting + 4) * 100.0f, kZone.Get<float>(stSetting + 8) * 100.0f,
                fBlendSeconds);
    return true;
}

void RvFieldInfoTask::ApplyGlow()
{
    const RvZoneDataRecord& kZone = *m_pkZoneData;
    KvGlowEffect& kGlow = m_pkScene->GetGlow();
    if (!kZone.Get<uint8_t>(RvZoneField::GLOW_FLAG)) {
        kGlow.Disable();
        return;
    }
    kGlow.Enable();
    kGlow.SetGlowBlur(KvGlowEffect::TapCountOf(kZone.Get<float>(RvZoneField::GLOW_TAPS), "RvFieldInfoTask::ApplyGlow"),
                      kZone.Get<float>(RvZoneField::GLOW_DEVIATION));
    kGlow.SetGrayScaleCoefficient(kZone.Get<float>(RvZoneField::GLOW_COEFFICIENT),
                                  kZone.Get<float>(RvZoneField::GLOW_COEFFICIENT + 4),
                                  kZone.Get<float>(RvZoneField::GLOW_COEFFICIENT + 8), 0.0f);
    // Only the fourth value comes from the record, here and in the next call; the first three stay
    // 0.
    kGlow.SetGrayScaleUnder(0.0f, 0.0f, 0.0f, kZone.Get<float>(RvZoneField::GLOW_UNDER));
    kGlow.SetGrayScaleOver(0.0f, 0.0f, 0.0f, kZone.Get<float>(RvZoneField::GLOW_OVER));
    m_pkScene->SetGlowBlend(kZone.Get<float>(RvZoneField::GLOW_BLEND));
}

void RvFieldInfoTask::ApplyLensFlare()
{
    const RvZoneDataRecord& kZone = *m_pkZoneData;
    // A zone without its own flare leaves the flare as the previous zone set it.
    if (!kZone.Get<uint8_t>(RvZoneField::FLARE_FLAG))
        return;
    m_pkScene->SetLensFlareIntensity(kZone.Get<float>(RvZoneField::FLARE_INTENSITY));
    KvLensFlare& kFlare = m_pkScene->GetLensFlare();
    for (int i = 0; i < RvZoneField::FLARE_LAYER_COUNT; ++i) {
        KvLensFlareSlot& kSlot = kFlare.GetSlot(static_cast<unsigned int>(i));
        // Slots not in use are passed over, so a record can change a flare layer but not create
        // one.
        if (!kSlot.m_bUsed)
            continue;
        // Layer 2 starts at 728 + 2 * 20 = 768; its flag is there and its four floats begin at
        // 772.
        const size_t stLayer = RvZoneField::FLARE_LAYERS + static_cast<size_t>(i) * RvZoneField::FLARE_LAYER_SIZE;
        if (!kZone.Get<uint8_t>(stLayer)) {
            // A disabled layer is only hidden and keeps its earlier values.
            kSlot.m_bShown = false;
            continue;
        }
        kSlot.m_bShown = true;
        kSlot.m_fPosition = kZone.Get<float>(stLayer + 4);
        kSlot.m_fSize = kZone.Get<float>(stLayer + 8);
        kSlot.m_fMinScale = kZone.Get<float>(stLayer + 12);
        kSlot.m_fAlpha = kZone.Get<float>(stLayer + 16);
    }
}
