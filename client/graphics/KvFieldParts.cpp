/*
 * Lets a single node of the field model act as a character for the renderer. Draw distance comes
 * from the part's class bits and the owner's LOD distances, the bound comes from the node itself,
 * and a light part passes its final alpha on as dimmer. Mounting, at the end, works on two full
 * characters instead.
 */
#include "client/graphics/KvFieldParts.h"

#include "client/graphics/KvCharacter.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiPointLight.h"

NI_DEFINE_CLASS(KvFieldParts, KvCharacterBase)

KvFieldParts::KvFieldParts(NiAVObject* pkNode) : m_iPartFlags(0), m_pkNode(pkNode) {}

KvFieldParts::~KvFieldParts() = default;

void KvFieldParts::UpdateColor(float fTime)
{
    KvCharacterBase::UpdateColor(fTime);
    if (!(m_iPartFlags & PART_LIGHT))
        return;
    if (NiPointLight* pkLight = NiDynamicCast<NiPointLight>(m_pkNode)) {
        pkLight->SetDimmer(m_kFinalColor.a);
        pkLight->IncRevisionID();
    }
}

float KvFieldParts::GetDrawDistance() const
{
    const KvWorldRenderer* pkOwner = GetOwner();
    if (!pkOwner)
        return 0.0f;
    // Flags are only ever OR-ed in, so several class bits can be set; the shortest wins. 0x300
    // gives LOD distance 0.
    if (m_iPartFlags & PART_SHORT)
        return pkOwner->GetLodDistance(0);
    if (m_iPartFlags & PART_MIDDLE)
        return pkOwner->GetLodDistance(1);
    if (m_iPartFlags & PART_LONG)
        return pkOwner->GetLodDistance(2);
    return 0.0f;
}

NiNode* KvFieldParts::GetRootNode() const
{
    return NiDynamicCast<NiNode>(m_pkNode);
}

bool KvFieldParts::GetWorldBound(NiBoundSphere& kBound) const
{
    if (!m_pkNode)
        return false;
    kBound = m_pkNode->GetWorldBound();
    // A tiny bound is swapped for a 500-unit sphere around the node's position: radius 0.5 becomes
    // 500, radius 1 stays.
    if (kBound.m_fRadius < 1.0f) {
        kBound.m_kCenter = m_pkNode->GetWorldTranslate();
        kBound.m_fRadius = 500.0f;
    }
    return true;
}

bool MountCharacter(KvCharacter* pkRider, KvCharacter* pkMount)
{
    if (!pkRider || !pkMount || !pkRider->GetRootNode() || !pkMount->GetRootNode())
        return false;
    NiNode* pkSeat = NiDynamicCast<NiNode>(pkMount->GetRootNode()->GetObjectByName("h_e_ride"));
    if (!pkSeat)
        return false;
    // Nothing has been changed before this point, so a false return leaves both models as they
    // were.
    pkSeat->AttachChild(pkRider->GetRootNode());
    pkRider->SetMountModel(pkMount);
    pkMount->SetDrawOrder(50);
    return true;
}
