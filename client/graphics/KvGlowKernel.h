#pragma once
// The sample weights and texture offsets of the glow's separable blur: a sum of Gaussian-shaped
// terms evaluated at a number of taps, given as four-float records ready for shader constants.

#include <vector>

struct KvGlowKernelTerm
{
    float m_fFalloff;
    float m_fShift;
    float m_fAmplitude;
};

struct KvGlowRecord
{
    float m_afValue[4];
};

class KvGlowKernel
{
public:
    enum Direction
    {
        HORIZONTAL = 0,
        VERTICAL = 1,
        BOTH = 2
    };

    // Replaces the terms by those of the kernel type; types 1-7 also set the tap count and
    // scale. Then the weights.
    void BuildTerms(unsigned int uiType, std::vector<float>& kWeights);
    // n weights from the current terms (tap counts of at least 2 are meaningful).
    void ComputeWeights(unsigned int uiType, std::vector<float>& kWeights) const;
    // One weight and one offset record per tap whose weight is above the minimum.
    void BuildSamples(unsigned int uiType, std::vector<KvGlowRecord>& kWeights, std::vector<KvGlowRecord>& kOffsets,
                      int iDirection);

    float m_fOriginU = 0.0f;
    float m_fOriginV = 0.0f;
    float m_fSizeU = 1.0f;
    float m_fSizeV = 1.0f;
    float m_fMinWeight = 0.01f;
    float m_fScale = 1.0f;
    int m_iTaps = 0;
    std::vector<KvGlowKernelTerm> m_kTerms;
};
