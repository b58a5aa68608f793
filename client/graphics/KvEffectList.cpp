/*
 * Keeps one counted reference per entry, taken in Add and given back when Update drops a dead
 * effect or Clear empties the list. Update stores the frame time before it places the effects, and
 * StopById measures its fade from that time. Stopping an effect only marks it or moves its end
 * time, so the entry stays until a later Update finds it dead.
 */
#include "client/graphics/KvEffectList.h"

#include "client/graphics/KvExpandEffect.h"

KvEffectList::KvEffectList() : m_fTime(0.0f), m_kOwnerRotation(NiMatrix3::IDENTITY), m_bVisible(true) {}

KvEffectList::~KvEffectList()
{
    Clear();
}

bool KvEffectList::Add(KvExpandEffect* pkEffect)
{
    if (!pkEffect)
        return false;
    if (!m_bVisible)
        pkEffect->SetEffectFlags(KvExpandEffect::EFLAG_LIST_HIDDEN);
    // Duplicates are not filtered: an effect added twice has two entries and two references, and
    // is placed twice per Update.
    pkEffect->IncRefCount();
    m_kEffects.push_back(pkEffect);
    return true;
}

void KvEffectList::Update(float fTime)
{
    m_fTime = fTime;
    for (size_t i = 0; i < m_kEffects.size();) {
        KvExpandEffect* pkEffect = m_kEffects[i];
        if (pkEffect->TestEffectFlags(KvExpandEffect::EFLAG_DEAD)) {
            // The entry goes before the effect is released, and i stays put because the next
            // effect has moved into this slot.
            m_kEffects.erase(m_kEffects.begin() + static_cast<std::ptrdiff_t>(i));
            pkEffect->DetachFromScene();
            pkEffect->DecRefCount();
            continue;
        }
        pkEffect->UpdatePlacement(fTime, m_kOwnerRotation);
        ++i;
    }
}

void KvEffectList::SetVisible(bool bVisible)
{
    if (m_bVisible == bVisible)
        return;
    m_bVisible = bVisible;
    for (KvExpandEffect* pkEffect : m_kEffects) {
        if (bVisible)
            pkEffect->ClearEffectFlags(KvExpandEffect::EFLAG_LIST_HIDDEN);
        else
            pkEffect->SetEffectFlags(KvExpandEffect::EFLAG_LIST_HIDDEN);
    }
}

void KvEffectList::StopById(int iId, float fFadeSeconds)
{
    for (KvExpandEffect* pkEffect : m_kEffects) {
        if (pkEffect->GetId() != iId ||
            pkEffect->TestEffectFlags(KvExpandEffect::EFLAG_DEAD | KvExpandEffect::EFLAG_END_REACHED))
            continue;
        if (fFadeSeconds == 0.0f) {
            pkEffect->SetEffectFlags(KvExpandEffect::EFLAG_DEAD);
            pkEffect->SetVisible(false);
        } else {
            // A fade can only bring the end forward: at time 10 with a fade of 2, an end of 15 or
            // 0 (none set) becomes 12, while 11 stays.
            float fEnd = m_fTime + fFadeSeconds;
            if (pkEffect->GetEndTime() <= 0.0f || pkEffect->GetEndTime() > fEnd)
                pkEffect->SetEndTime(fEnd);
        }
    }
}

void KvEffectList::Clear()
{
    std::vector<KvExpandEffect*> kEffects;
    // After the swap the list is already empty while the effects are detached and released.
    kEffects.swap(m_kEffects);
    for (KvExpandEffect* pkEffect : kEffects) {
        pkEffect->DetachFromScene();
        pkEffect->DecRefCount();
    }
}
