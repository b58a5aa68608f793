#pragma once
// The enchantment and modification-slot lines of a trade-board item, as the entry and detail tasks hand them to
// their windows: for each enchantment id of 1 or more the name of the item its EnchantData record names and the
// record's text of that half; for each non-zero slot byte a counted line, 255 the caller's empty-slot text, any other
// byte the CModifiedEffectData record's name and text. A record the tables lack leaves its line empty (one log line).

#include "client/game/records/RvTradeBoardRecords.h"

#include <cstdint>

class RvGameInfoTask;

void FillTradeItemLines(const int16_t asEnchants[TRADE_ENCHANTMENTS], const uint8_t aucSlots[TRADE_SLOTS],
                        const char* pcEmptySlotText, const RvGameInfoTask& kGame, TradeItemLines& kLines);
