#pragma once
// One well-formed packet for every id the lobby and game sessions register: the robustness
// tests cut and bend them, and the fuzz target's seeds are written from them. Each packet
// family adds its ids here.

#include <cstdint>
#include <string>
#include <vector>

namespace kvnet_test {

struct RvPacketSample
{
    bool m_bLobby;
    uint16_t m_usPacketId;
    std::string m_kRecord;
};

const std::vector<RvPacketSample>& RvPacketSamples();

// The samples of the item, trade, shop, bazaar, character notice, crafting and fusion packets.
void RvAddItemPacketSamples(std::vector<RvPacketSample>& kSamples);

} // namespace kvnet_test
