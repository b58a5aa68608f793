#pragma once
// The model of a flying projectile: a character whose look is an effect on its root node,
// with an optional trail between two helper nodes on either side of its centre.

#include "client/graphics/KvCharacter.h"

NI_DECLARE_HANDLE(KvMagicball);

class KvMagicball : public KvCharacter
{
    NI_DECLARE_CLASS(KvMagicball);

public:
    KvMagicball();
    ~KvMagicball() override;

    bool Setup(const char* pcEffectFile, float fScale, bool bTrail, const char* pcTrailTexture, float fHalfWidth,
               const NiColorA& kTrailColor);
    bool SetEffect(const char* pcEffectFile, float fScale, bool bTrail, const char* pcTrailTexture, float fHalfWidth,
                   const NiColorA& kTrailColor)
    {
        return Setup(pcEffectFile, fScale, bTrail, pcTrailTexture, fHalfWidth, kTrailColor);
    }

    NiNode* GetTrailStartNode() const { return m_spTrailStart; }
    NiNode* GetTrailEndNode() const { return m_spTrailEnd; }

private:
    NiNodePtr m_spTrailStart;
    NiNodePtr m_spTrailEnd;
};
