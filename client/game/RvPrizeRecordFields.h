#pragma once
// The prize tables of the COMP shop and the exchange tickets.
//
// ExchangeData (2604 bytes, keyed by the ticket's or set's item id): ten bundles after the id, each a name and
// eight pairs of id and count. An empty name marks a bundle that is not offered, an id of 0 an empty pair.

#include "client/data/RvItemTables.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace RvExchangeField {

constexpr int OPTIONS = 10;
constexpr int PAIRS = 8;
constexpr size_t FIRST_OPTION = 4;
constexpr size_t NAME_BYTES = 196;
constexpr size_t OPTION_BYTES = NAME_BYTES + PAIRS * 8;

constexpr size_t OptionName(int iOption)
{
    return FIRST_OPTION + static_cast<size_t>(iOption) * OPTION_BYTES;
}
constexpr size_t PairId(int iOption, int iPair)
{
    return OptionName(iOption) + NAME_BYTES + iPair * 8;
}
constexpr size_t PairCount(int iOption, int iPair)
{
    return PairId(iOption, iPair) + 4;
}

static_assert(FIRST_OPTION + OPTIONS * OPTION_BYTES == sizeof(RvExchangeDataRecord));

// The bundle's name, up to its NUL inside its field.
inline std::string_view ReadOptionName(const RvExchangeDataRecord& kRecord, int iOption)
{
    const std::string_view kText = kRecord.TextAt(OptionName(iOption));
    return kText.substr(0, std::min(kText.size(), NAME_BYTES - 1));
}

} // namespace RvExchangeField

// CFortuneData (12 bytes, several records per product id): the prizes of a COMP shop product. No layout names the
// fields after the key: the prize id and the flag byte take the next aligned places (to be checked against data).
namespace RvFortuneField {

constexpr size_t PRODUCT = 0; // uint16, the key
constexpr size_t PRIZE = 4;   // int32, the prize's product id
constexpr size_t FLAG = 8;    // uint8, 1: a cash-point prize

static_assert(FLAG < sizeof(RvCFortuneDataRecord));

} // namespace RvFortuneField
