/*
 * The constructor hangs two named nodes on the character's root, and Setup later moves them apart
 * and passes the same names to AddTrail, so the names must change together.
 */
#include "client/graphics/KvMagicball.h"

NI_DEFINE_CLASS(KvMagicball, KvCharacter)

KvMagicball::KvMagicball()
{
    m_spTrailStart = new NiNode(0);
    m_spTrailStart->SetName("magicball_helper_s");
    m_spTrailEnd = new NiNode(0);
    m_spTrailEnd->SetName("magicball_helper_e");
    m_spRoot->AttachChild(m_spTrailStart, false);
    m_spRoot->AttachChild(m_spTrailEnd, false);
    m_uiFlags |= FLAG_ALWAYS_UPDATE;
}

KvMagicball::~KvMagicball()
{
    m_spTrailStart = nullptr;
    m_spTrailEnd = nullptr;
}

bool KvMagicball::Setup(const char* pcEffectFile, float fScale, bool bTrail, const char* pcTrailTexture,
                        float fHalfWidth, const NiColorA& kTrailColor)
{
    if (bTrail && pcTrailTexture)
        SetTrailTexture(pcTrailTexture, false);
    AttachEffect(0, pcEffectFile, "KvCharacterRoot", fScale, 0.0f, 0, true);
    if (!bTrail)
        return true;
    // A half width of 10 puts the helpers at x = 10 and x = -10. The root is updated next so that
    // their world positions are current before AddTrail is called.
    m_spTrailStart->SetTranslate(fHalfWidth, 0.0f, 0.0f);
    m_spTrailEnd->SetTranslate(-fHalfWidth, 0.0f, 0.0f);
    m_spRoot->Update(0.0f, true);
    m_spRoot->UpdateModelBound();
    AddTrail("magicball_helper_s", "magicball_helper_e", 0.0f, 0.0f, 0.0f, 0.5f, kTrailColor, 200, 3000.0f, 1.0f,
             50.0f);
    return true;
}
