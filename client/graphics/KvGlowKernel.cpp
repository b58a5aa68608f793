/*
 * Turns a kernel type into blur samples: Gaussian-shaped terms are looked up in a table, summed at
 * evenly spaced taps and written out as pairs of weight and texture offset. BuildSamples calls
 * BuildTerms, which loads the terms and calls ComputeWeights. The tap count and scale pass between
 * them as members, so a build of types 1-7 changes what a later type 0 build uses.
 */
#include "client/graphics/KvGlowKernel.h"

#include <cmath>

namespace {

struct KernelType
{
    KvGlowKernelTerm akTerms[2];
    // How many entries of akTerms count; the zero filler of one-term types is never copied.
    unsigned int uiTerms;
    int iTaps;
    float fScale;
};

// Types 1-7; type 0 keeps the tap count and scale the object holds.
const KernelType g_akKernelTypes[8] = {
    {{{0.18f, 0.0f, 0.06f}, {4.5f, 0.0f, 0.11f}}, 2, 0, 0.0f},
    {{{0.25f, 0.0f, 0.06f}, {3.0f, 0.0f, 0.15f}}, 2, 17, 1.6f},
    {{{0.5f, 0.0f, 0.55f}, {0, 0, 0}}, 1, 84, 0.379f},
    {{{0.18f, 0.0f, 0.24f}, {4.5f, 0.0f, 0.41f}}, 2, 44, 0.2f},
    {{{0.2f, 0.0f, 0.3f}, {4.5f, 0.0f, 0.11f}}, 2, 28, 0.33f},
    {{{0.11f, 0.0f, 0.1f}, {4.5f, 0.0f, 0.11f}}, 2, 21, 0.9f},
    {{{0.09f, 0.0f, 0.3f}, {0, 0, 0}}, 1, 28, 0.9f},
    {{{18.2f, 6.5f, 0.3f}, {18.2f, -6.5f, 0.3f}}, 2, 24, 1.0f},
};

KvGlowRecord Record(float fX, float fY, float fZ, float fW)
{
    return KvGlowRecord{{fX, fY, fZ, fW}};
}

} // namespace

void KvGlowKernel::BuildTerms(unsigned int uiType, std::vector<float>& kWeights)
{
    m_kTerms.clear();
    if (uiType < 8) {
        const KernelType& kType = g_akKernelTypes[uiType];
        m_kTerms.assign(kType.akTerms, kType.akTerms + kType.uiTerms);
        if (uiType > 0) {
            m_iTaps = kType.iTaps;
            m_fScale = kType.fScale;
        }
    }
    ComputeWeights(uiType, kWeights);
}

void KvGlowKernel::ComputeWeights(unsigned int uiType, std::vector<float>& kWeights) const
{
    kWeights.clear();
    // Before the shift, the taps lie on -1 to 1: 17 taps give a centre of 8, so tap 0 is at -1,
    // tap 8 at 0 and tap 16 at 1. A single tap gives centre 0, and the test below then keeps its
    // weight at 0 instead of dividing by zero.
    const float fCentre = static_cast<float>(m_iTaps - 1) * 0.5f;
    for (int i = 0; i < m_iTaps; ++i) {
        float fSum = 0.0f;
        if (fCentre > 0.0f) {
            for (const KvGlowKernelTerm& kTerm : m_kTerms) {
                float fX = (static_cast<float>(i) - fCentre + kTerm.m_fShift) / fCentre;
                fSum += kTerm.m_fAmplitude * std::exp(-kTerm.m_fFalloff * fX * fX);
            }
        }
        // Taps 0-2 keep their weight, 3-5 become 0, 6-8 keep theirs, and so on.
        if (uiType == 2 && i % 6 > 2)
            fSum = 0.0f;
        kWeights.push_back(fSum * m_fScale);
    }
}

void KvGlowKernel::BuildSamples(unsigned int uiType, std::vector<KvGlowRecord>& kWeights,
                                std::vector<KvGlowRecord>& kOffsets, int iDirection)
{
    kWeights.clear();
    kOffsets.clear();
    std::vector<float> kTap;
    BuildTerms(uiType, kTap);
    // Read after BuildTerms, which may have replaced the tap count. 17 taps run from -8 to 8, 24
    // from -12 to 11.
    const int iStart = -static_cast<int>(std::floor(static_cast<float>(m_iTaps) * 0.5f));
    const int iCount = static_cast<int>(kTap.size());
    auto fnU = [&](int j) { return m_fOriginU + static_cast<float>(iStart + j) / m_fSizeU; };
    auto fnV = [&](int j) { return m_fOriginV + static_cast<float>(iStart + j) / m_fSizeV; };
    for (int i = 0; i < iCount; ++i) {
        if (iDirection == BOTH) {
            for (int j = 0; j < iCount; ++j) {
                if (kTap[j] <= m_fMinWeight)
                    continue;
                kWeights.push_back(Record(kTap[j], kTap[j], kTap[j], kTap[j]));
                kOffsets.push_back(Record(fnU(j), fnV(i), 0.0f, 0.0f));
            }
            continue;
        }
        // Weight and offset are skipped together, so both lists keep matching indices.
        if (kTap[i] <= m_fMinWeight)
            continue;
        kWeights.push_back(Record(kTap[i], kTap[i], kTap[i], kTap[i]));
        kOffsets.push_back(iDirection == HORIZONTAL ? Record(fnU(i), 0.0f, 0.0f, 0.0f)
                                                    : Record(0.0f, fnV(i), 0.0f, 0.0f));
    }
}
