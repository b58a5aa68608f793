/*
 * Answers Direct3D queries from the test's options and from the device's record of draws, not from
 * a GPU. Each call opens a CallScope, which can stop it with a result of its own and whose
 * sequence number dates it. Issue moves the query from BEGIN to END and settles the answer at END;
 * GetData then counts down the latency and copies that answer out. The phase, the BEGIN sequence
 * and the remaining latency are the state these two share.
 */
#include "platform/d3d9/Query9.h"

#include "platform/d3d9/CallScope.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/World.h"

#include <cstring>

namespace plat::d3d9 {

using testing::d3d9::Method;

Query9::Query9(Device9* device, D3DQUERYTYPE type) : ComObject(ObjectKind::Query, device), m_type(type)
{
}

// The size that GetData demands of a caller's buffer. Types without a case give 0, so for them a
// buffer is accepted only with size 0 and nothing is written to it.
DWORD Query9::DataSize() const
{
    switch (m_type) {
    case D3DQUERYTYPE_OCCLUSION:
    case D3DQUERYTYPE_EVENT:
    case D3DQUERYTYPE_TIMESTAMPDISJOINT:
        return sizeof(DWORD);
    case D3DQUERYTYPE_TIMESTAMP:
    case D3DQUERYTYPE_TIMESTAMPFREQ:
        return sizeof(uint64_t);
    default:
        return 0;
    }
}

HRESULT Query9::GetDevice(IDirect3DDevice9** ppDevice)
{
    CallScope call(Method::GetDevice, this, {Word(ppDevice)});
    if (!ppDevice)
        return call.Refuse("null out-pointer");
    *ppDevice = nullptr;
    if (call.Stopped())
        return call.Result();
    *ppDevice = Device()->HandOut();
    return call.Return(D3D_OK);
}

D3DQUERYTYPE Query9::GetType()
{
    CallScope call(Method::GetType, this, {});
    call.Stopped();
    return call.ReturnValue(m_type);
}

DWORD Query9::GetDataSize()
{
    CallScope call(Method::GetDataSize, this, {});
    if (call.Stopped())
        return 0;
    return call.ReturnValue(DataSize());
}

HRESULT Query9::Issue(DWORD dwIssueFlags)
{
    CallScope call(Method::Issue, this, {dwIssueFlags});
    if (call.Stopped())
        return call.Result();
    // Compared for equality rather than tested as bits, so both flags together are refused, as is
    // 0.
    bool begin = dwIssueFlags == D3DISSUE_BEGIN;
    bool end = dwIssueFlags == D3DISSUE_END;
    if (!begin && !end)
        return call.Refuse("Issue takes D3DISSUE_BEGIN or D3DISSUE_END");
    if (begin && m_type != D3DQUERYTYPE_OCCLUSION && m_type != D3DQUERYTYPE_TIMESTAMPDISJOINT &&
        m_type != D3DQUERYTYPE_VERTEXSTATS)
        return call.Refuse("this query type has no D3DISSUE_BEGIN");
    World& world = World::Instance();
    if (begin) {
        m_phase = Phase::Building;
        // The start of the range of draws that END hands to the occlusion callback.
        m_beginSequence = call.Sequence();
        return call.Return(D3D_OK);
    }
    // END without BEGIN measures nothing.
    uint64_t from = m_phase == Phase::Building ? m_beginSequence : call.Sequence();
    m_phase = Phase::Issued;
    // Latency and result are both fixed at END. Options changed afterwards affect the next Issue,
    // not this answer.
    m_notReady = world.Options().queryLatency;
    m_result = 0;
    if (m_type == D3DQUERYTYPE_OCCLUSION) {
        if (world.Options().occlusionCallback)
            m_result = world.Options().occlusionCallback(Device()->DrawsBetween(from, call.Sequence()));
        else
            m_result = world.Options().occlusionPixels;
    } else if (m_type == D3DQUERYTYPE_EVENT) {
        m_result = TRUE;
    }
    return call.Return(D3D_OK);
}

HRESULT Query9::GetData(void* pData, DWORD dwSize, DWORD dwGetDataFlags)
{
    CallScope call(Method::GetData, this, {Word(pData), dwSize, dwGetDataFlags});
    if (call.Stopped())
        return call.Result();
    if (dwGetDataFlags & ~static_cast<DWORD>(D3DGETDATA_FLUSH))
        return call.Refuse("unknown GetData flags");
    if (pData && dwSize != DataSize())
        return call.Refuse("the data size does not match the query type");
    if (!pData && dwSize != 0)
        return call.Refuse("a size without a buffer");
    // Comes before the countdown, so polls made while the device is lost use up no latency.
    if (Device()->IsLost())
        return call.Return(D3DERR_DEVICELOST);
    if (m_phase == Phase::Building && call.Reject("GetData on a query between BEGIN and END"))
        return call.Result();
    // A poll with a null buffer counts as well. With a latency of 2, the first two polls give
    // S_FALSE and the third gives S_OK.
    if (m_phase == Phase::Issued && m_notReady > 0) {
        --m_notReady;
        return call.Return(S_FALSE);
    }
    if (pData && dwSize > 0) {
        // m_result has 4 bytes. For an 8-byte timestamp the first 4 are copied and the others stay
        // zero from the memset.
        std::memset(pData, 0, dwSize);
        std::memcpy(pData, &m_result, dwSize < sizeof(m_result) ? dwSize : sizeof(m_result));
    }
    return call.Return(S_OK);
}

} // namespace plat::d3d9
