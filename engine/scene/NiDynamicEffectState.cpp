/*
 * Sorts dynamic effects into lists of lights, projected lights and projected shadows, plus single
 * slots for an environment map and a fog map. AddEffect picks the place from the effect type and
 * then the texture type; RemoveEffect looks wherever the effect could be. The lists and slots hold
 * references, so an effect lives at least as long as it is filed here. Copies share the same
 * effects, and comparison goes by identity and order.
 */
#include "engine/scene/NiDynamicEffectState.h"

#include "engine/scene/NiLight.h"
#include "engine/scene/NiTextureEffect.h"

#include <new>

namespace {

// Handles are compared by the object they point at, position by position: lights A, B and B, A are
// not equal. The size check first also guarantees that kPosB is valid as long as kPosA is.
template <class T> bool ListsEqual(const NiList<T>& kA, const NiList<T>& kB)
{
    if (kA.GetSize() != kB.GetSize())
        return false;
    for (NiListPos kPosA = kA.GetHeadPos(), kPosB = kB.GetHeadPos(); kPosA;
         kPosA = kA.GetNextPos(kPosA), kPosB = kB.GetNextPos(kPosB)) {
        if (kA.Get(kPosA) != kB.Get(kPosB).Get())
            return false;
    }
    return true;
}

template <class T> bool CopyEffectList(NiList<T>& kDest, const NiList<T>& kSource)
{
    // The destination is emptied first, so copying a list onto itself would lose its contents;
    // operator= keeps that case out.
    kDest.RemoveAll();
    for (NiListPos kPos = kSource.GetHeadPos(); kPos; kPos = kSource.GetNextPos(kPos)) {
        if (!kDest.AddTail(kSource.Get(kPos)))
            return false;
    }
    return true;
}

template <class T, class U> bool AddOnce(NiList<T>& kList, U* pkEffect)
{
    T spEffect = pkEffect;
    // An effect already in the list counts as success and keeps its position.
    return kList.FindPos(spEffect) || kList.AddTail(spEffect);
}

} // namespace

NiDynamicEffectState::NiDynamicEffectState() = default;

NiDynamicEffectState::NiDynamicEffectState(const NiDynamicEffectState& kOther) : NiRefObject()
{
    // Like an object of the engine, a copy that cannot be had raises.
    if (!CopyFrom(kOther))
        throw std::bad_alloc();
}

NiDynamicEffectState::~NiDynamicEffectState() = default;

NiDynamicEffectState& NiDynamicEffectState::operator=(const NiDynamicEffectState& kOther)
{
    if (this != &kOther && !CopyFrom(kOther))
        throw std::bad_alloc();
    return *this;
}

// Stops at the first list that cannot be copied and does not undo what was done before. Both
// callers turn false into an exception.
bool NiDynamicEffectState::CopyFrom(const NiDynamicEffectState& kOther)
{
    m_spEnvMap = kOther.m_spEnvMap;
    m_spFogMap = kOther.m_spFogMap;
    return CopyEffectList(m_kLights, kOther.m_kLights) && CopyEffectList(m_kProjLights, kOther.m_kProjLights) &&
           CopyEffectList(m_kProjShadows, kOther.m_kProjShadows);
}

bool NiDynamicEffectState::AddEffect(NiDynamicEffect* pkEffect)
{
    if (!pkEffect)
        return false;
    if (pkEffect->GetEffectType() != NiDynamicEffect::TEXTURE_EFFECT) {
        // The effect type alone is not relied on: an effect that does not report itself as a
        // texture effect but is no light either is refused.
        NiLight* pkLight = NiDynamicCast<NiLight>(pkEffect);
        return pkLight && AddOnce(m_kLights, pkLight);
    }
    NiTextureEffect* pkTexture = NiDynamicCast<NiTextureEffect>(pkEffect);
    if (!pkTexture)
        return false;
    switch (pkTexture->GetTextureType()) {
    case NiTextureEffect::PROJECTED_LIGHT:
        return AddOnce(m_kProjLights, pkTexture);
    case NiTextureEffect::PROJECTED_SHADOW:
        return AddOnce(m_kProjShadows, pkTexture);
    case NiTextureEffect::ENVIRONMENT_MAP:
        m_spEnvMap = pkTexture;
        return true;
    case NiTextureEffect::FOG_MAP:
        m_spFogMap = pkTexture;
        return true;
    default:
        return false;
    }
}

void NiDynamicEffectState::RemoveEffect(NiDynamicEffect* pkEffect)
{
    if (!pkEffect)
        return;
    // The lists may hold the last reference, and the effect is still used after it has been taken
    // out of one of them.
    NiRefHandle<NiDynamicEffect> spHold = pkEffect;
    if (NiLight* pkLight = NiDynamicCast<NiLight>(pkEffect)) {
        m_kLights.Remove(NiLightPtr(pkLight));
        return;
    }
    NiTextureEffect* pkTexture = NiDynamicCast<NiTextureEffect>(pkEffect);
    if (!pkTexture)
        return;
    NiTextureEffectPtr spTexture = pkTexture;
    // The texture type is not consulted. Looking in each place also finds an effect whose type has
    // changed since it was filed.
    m_kProjLights.Remove(spTexture);
    m_kProjShadows.Remove(spTexture);
    if (m_spEnvMap == pkTexture)
        m_spEnvMap = nullptr;
    if (m_spFogMap == pkTexture)
        m_spFogMap = nullptr;
}

void NiDynamicEffectState::Reset()
{
    m_kLights.RemoveAll();
    m_kProjLights.RemoveAll();
    m_kProjShadows.RemoveAll();
    m_spEnvMap = nullptr;
    m_spFogMap = nullptr;
}

bool NiDynamicEffectState::IsEmpty() const
{
    return m_kLights.IsEmpty() && m_kProjLights.IsEmpty() && m_kProjShadows.IsEmpty() && !m_spEnvMap && !m_spFogMap;
}

bool NiDynamicEffectState::operator==(const NiDynamicEffectState& kOther) const
{
    return m_spEnvMap == kOther.m_spEnvMap && m_spFogMap == kOther.m_spFogMap &&
           ListsEqual(m_kLights, kOther.m_kLights) && ListsEqual(m_kProjLights, kOther.m_kProjLights) &&
           ListsEqual(m_kProjShadows, kOther.m_kProjShadows);
}
