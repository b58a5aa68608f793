#include "client/app/TextureLodBias.h"

#include <atomic>
#include <cstring>

namespace {

std::atomic<uint32_t> g_uiLodBiasBits{0};
std::atomic<bool> g_bLodBiasPending{false};

} // namespace

void SetTextureLodBias(int32_t iBiasBits)
{
    g_uiLodBiasBits.store(static_cast<uint32_t>(iBiasBits));
    g_bLodBiasPending.store(true);
}

void SetTextureLodBias(float fBias)
{
    int32_t iBits;
    memcpy(&iBits, &fBias, sizeof(iBits));
    SetTextureLodBias(iBits);
}

void SetLoadScreenMode(int iValue)
{
    SetTextureLodBias(static_cast<int32_t>(iValue));
}

float GetTextureLodBias()
{
    uint32_t uiBits = g_uiLodBiasBits.load();
    float fBias;
    memcpy(&fBias, &uiBits, sizeof(fBias));
    return fBias;
}

bool IsTextureLodBiasPending()
{
    return g_bLodBiasPending.load();
}

bool TakeTextureLodBias(float& fBias)
{
    if (!g_bLodBiasPending.exchange(false))
        return false;
    fBias = GetTextureLodBias();
    return true;
}
