#pragma once
// What the sample folder's shop records and the sample server's shop area agree on: the lucky bag and its contents,
// the gacha, the cash-point box, the COMP shop, cosmetics and the ticket exchange. The writer puts them into the
// folder's tables; the server sends the same ids.

#include "client/sample/SampleItemWorld.h"

#include <cstdint>

namespace sample_shop {

} // namespace sample_shop
