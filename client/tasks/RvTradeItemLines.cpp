/*
 * Turns the raw enchantment ids and slot bytes of a trade item into display text by looking each
 * up in the game tables. Both loops write a line at the index of its source, so skipped entries
 * leave gaps and the lines do not close up. The lines are written into kLines without clearing it
 * first, so it must arrive empty.
 */
#include "client/tasks/RvTradeItemLines.h"

#include "client/data/RvGameInfoTask.h"
#include "client/data/RvPlainRecord.h"
#include "client/game/RvTextRecordFields.h"
#include "engine/system/NiLog.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int TRADE_LINES_LOG = 12;
// Byte offset, inside the enchantment record, of the int32 item id passed to GetCItemData.
constexpr size_t TRADE_LINES_ENCHANT_ITEM = 8;
constexpr uint8_t TRADE_LINES_SLOT_EMPTY = 255;

// Fixed-size texts of a data record, which need not end inside their field.
std::string TradeLineRecordText(const void* pvRecord, size_t stRecordSize, size_t stOffset, size_t stFieldSize)
{
    // Keeps the subtraction below from wrapping round, as both sizes are unsigned.
    if (stOffset >= stRecordSize)
        return std::string();
    const char* pcField = static_cast<const char*>(pvRecord) + stOffset;
    const size_t stMax = std::min(stFieldSize, stRecordSize - stOffset);
    // Stops at the first zero byte or at the limit: a 32-byte field at offset 90 of a 100-byte
    // record yields at most 10 bytes.
    return std::string(pcField, strnlen(pcField, stMax));
}

} // namespace

void FillTradeItemLines(const int16_t asEnchants[TRADE_ENCHANTMENTS], const uint8_t aucSlots[TRADE_SLOTS],
                        const char* pcEmptySlotText, const RvGameInfoTask& kGame, TradeItemLines& kLines)
{
    for (int i = 0; i < TRADE_ENCHANTMENTS; ++i) {
        if (asEnchants[i] < 1)
            continue;
        const RvEnchantDataRecord* pkEnchant = kGame.GetEnchantData(asEnchants[i]);
        if (!pkEnchant) {
            NiLogMessage(TRADE_LINES_LOG, "TradeItemLines> enchantment %d is not in the tables\n", asEnchants[i]);
            continue;
        }
        if (const RvCItemDataRecord* pkItem =
                kGame.GetCItemData(RvRecordValue<int32_t>(*pkEnchant, TRADE_LINES_ENCHANT_ITEM)))
            TradeText(kLines.m_enchantNames[i], pkItem->TextAt(RvTextField::CITEM_NAME));
        // The text's length is the distance between two neighbouring offsets of the same half, so
        // it follows the record layout.
        const std::string kText =
            TradeLineRecordText(pkEnchant, sizeof(*pkEnchant), RvEnchantField::HALF[i] + RvEnchantField::HALF_EFFECT,
                                RvEnchantField::HALF_EQUIP_MASK - RvEnchantField::HALF_EFFECT);
        TradeText(kLines.m_enchantTexts[i], kText.c_str());
    }
    for (int s = 0; s < TRADE_SLOTS; ++s) {
        const uint8_t ucSlot = aucSlots[s];
        if (ucSlot == 0)
            continue;
        // Counted before the lookup, so a slot whose record is absent still counts: bytes 0, 255,
        // 7 add 2.
        ++kLines.m_slotCount;
        if (ucSlot == TRADE_LINES_SLOT_EMPTY) {
            TradeText(kLines.m_slotNames[s], pcEmptySlotText);
            continue;
        }
        const RvCModifiedEffectDataRecord* pkEffect = kGame.GetCModifiedEffectData(ucSlot);
        if (!pkEffect) {
            NiLogMessage(TRADE_LINES_LOG, "TradeItemLines> modified effect %d is not in the tables\n", ucSlot);
            continue;
        }
        TradeText(kLines.m_slotNames[s],
                  TradeLineRecordText(pkEffect, sizeof(*pkEffect), RvModificationField::EFFECT_NAME,
                                      RvModificationField::EFFECT_TEXT - RvModificationField::EFFECT_NAME)
                      .c_str());
        TradeText(kLines.m_slotTexts[s], TradeLineRecordText(pkEffect, sizeof(*pkEffect),
                                                             RvModificationField::EFFECT_TEXT, TRADE_LINE_TEXT_BYTES)
                                             .c_str());
    }
}
