#pragma once
// The data-record values the shortcut bar reads of items and devils, by their offsets in the records. The
// layouts name none of them; each is chosen here once, on the bytes the other readers already use where they
// mean the same thing.

#include "client/data/RvCharacterTables.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvTextRecordFields.h"

#include <cstddef>
#include <cstdint>

namespace RvShortcutItemField {

// ItemData: the use type is the byte the bag and the held-item checks read as the item's kind (0 not used
// directly, equipment; 1 used through the item's skill; any other value a consumable stack).
constexpr size_t USE_TYPE = RvItemField::CATEGORY;
constexpr uint8_t USE_NONE = 0;
constexpr uint8_t USE_THROUGH_SKILL = 1;
// ItemData: the bar's item category is the sub-kind byte; category 14 items are placed by item id.
constexpr size_t CATEGORY = RvItemField::SUB_KIND;
constexpr uint8_t CATEGORY_BY_ID = 14;
constexpr size_t SKILL = RvItemField::LINKED_SKILL; // int32
// CItemData: uint16, the item's icon image id.
constexpr size_t ICON = RvTextField::CITEM_ICON;

} // namespace RvShortcutItemField

namespace RvShortcutDevilField {

// CModelData2 of the devil's model: int32, the icon image id, in the free bytes after the effect scale.
constexpr size_t ICON = 136;

static_assert(ICON >= RvCModelScaleField::EFFECT_SCALE + 4 && ICON + 4 <= offsetof(RvCModelDataRecord, m_kMotions));

} // namespace RvShortcutDevilField
