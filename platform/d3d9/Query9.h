#pragma once
// A query. An occlusion query answers the pixel count the test gave (or computed from the
// draws between its BEGIN and END); an event query answers TRUE. After Issue(END), GetData
// answers S_FALSE as often as the query latency says, then the result.

#include "platform/d3d9/ComObject.h"

#include <cstdint>

namespace plat::d3d9 {

class Query9 final : public ComObject<IDirect3DQuery9>
{
public:
    Query9(Device9* device, D3DQUERYTYPE type);

    STDMETHODIMP GetDevice(IDirect3DDevice9** ppDevice) override;
    STDMETHODIMP_(D3DQUERYTYPE) GetType() override;
    STDMETHODIMP_(DWORD) GetDataSize() override;
    STDMETHODIMP Issue(DWORD dwIssueFlags) override;
    STDMETHODIMP GetData(void* pData, DWORD dwSize, DWORD dwGetDataFlags) override;

    bool Answers(REFIID iid) const override { return iid == IID_IDirect3DQuery9; }

private:
    enum class Phase
    {
        Fresh,    // never issued
        Building, // BEGIN issued
        Issued,   // END issued, answer pending or given
    };

    DWORD DataSize() const;

    D3DQUERYTYPE m_type;
    Phase m_phase = Phase::Fresh;
    uint64_t m_beginSequence = 0;
    UINT m_notReady = 0;
    DWORD m_result = 0;
};

} // namespace plat::d3d9
