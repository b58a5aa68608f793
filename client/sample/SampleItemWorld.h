#pragma once
// The items and shops of the sample zone, as both the sample folder's tables and the sample server's item area
// know them: the item records, the icons they name, the bag the player starts with and the shops' catalogues.

#include <cstddef>
#include <cstdint>

namespace SampleItemWorld {

// The item categories of ItemData: equipment, things used through their skill, and the rest (money, materials).
constexpr uint8_t EQUIPMENT = 0;
constexpr uint8_t CONSUMABLE = 1;
constexpr uint8_t OTHER = 2;

// The flag word's bits the client tests: offered on boards, put on sale in a bazaar, sold to shops, kept in
// storage, repaired.
constexpr uint32_t OFFERABLE = 0x1;
constexpr uint32_t BAZAAR_GOODS = 0x2;
constexpr uint32_t SELLABLE = 0x0C;
constexpr uint32_t STORABLE = 0x10;
constexpr uint32_t REPAIRABLE = 0x88;
// Equipment whose first enchant slot is open (an enchanting's first half may go on it), and whose second is.
constexpr uint32_t ENCHANTABLE = 0x100;
constexpr uint32_t SECOND_ENCHANTABLE = 0x200;

// The money the client counts in the bag, and the second amount.
constexpr int32_t MONEY = 799;
constexpr int32_t SECOND_MONEY = 800;

constexpr int32_t SHORT_SWORD = 1001;
constexpr int32_t LEATHER_ARMOUR = 1002;
// A sword whose first enchant slot is open, and the stone that enchants it (through the enchanting skill).
constexpr int32_t BRONZE_SWORD = 1003;
constexpr int32_t FIRE_STONE = 42201;
// An armour whose second enchant slot is open, and the stone that enchants it (through the armour's enchanting).
constexpr int32_t BRONZE_MAIL = 1004;
constexpr int32_t WARD_STONE = 42202;
constexpr int32_t POTION = 2001;
constexpr int32_t ETHER = 2002;
constexpr int32_t IRON_ORE = 3001;
// The first of the crafting catalysts the recipes' rates know.
constexpr int32_t CATALYST_STONE = 42009;
// Reconstruction's stone (used through the reconstruction skill) and the shard that puts an effect into a slot.
constexpr int32_t RECONSTRUCT_STONE = 42005;
constexpr int32_t RECONSTRUCT_SKILL = 5790;
constexpr int32_t POWER_SHARD = 42101;
// The catalyst a reconstruction may use (the modification catalysts' record names it).
constexpr int32_t RECONSTRUCT_CATALYST = 42010;
// Resolution's tool (the first of the client's resolution tools, used through the resolution skill).
constexpr int32_t RESOLVE_TOOL = 42001;
constexpr int32_t RESOLVE_SKILL = 5791;
// The powder that gives an item its lost maximum durability back (used through the repair skill).
constexpr int32_t REPAIR_POWDER = 42301;
constexpr int32_t MAX_DURABILITY_SKILL = 5793;
// A bank ticket of the first kind (the client counts 907 and 901 as that kind): it rents a storage box for
// TICKET_DAYS more days.
constexpr int32_t BANK_TICKET = 901;
constexpr int32_t TICKET_DAYS = 30;
// A devil bank ticket of the first kind (910): the devil bank stays open 30 days longer.
constexpr int32_t DEVIL_BANK_TICKET = 910;
// A lucky bag: bought at the cash-point counter, it waits in the post box and opens into several items when taken
// (its contents are the shop area's, SampleShopWorld.h).
constexpr int32_t LUCKY_BAG = 5101;
// An exchange ticket: used through its skill, it is traded in for one of its bundles (SampleShopWorld.h).
constexpr int32_t EXCHANGE_TICKET = 5201;
constexpr int32_t EXCHANGE_SKILL = 6401;
constexpr uint8_t EXCHANGE_TICKET_KIND = 67;
// A hair style ticket: an appearance item (worn in the hair's slot 16) that the cosmetics counter applies; its
// appearance value is the hair style it gives (SampleShopWorld.h).
constexpr int32_t HAIR_TICKET = 5301;
constexpr int8_t HAIR_CLASS = 16;
// The hair style's kind: among the kinds a shop lets the player try on.
constexpr uint8_t HAIR_TYPE = 37;
constexpr uint8_t SHORT_HAIR_STYLE = 11;
// The other appearance tickets of the cosmetics counter, each worn in its own appearance slot with its kind: a hair
// colour (its value a colour of the palette: blue), an eye colour (green) and a face (the face record it gives).
constexpr int32_t HAIR_COLOUR_TICKET = 5302;
constexpr int8_t HAIR_COLOUR_CLASS = 22;
constexpr uint8_t HAIR_COLOUR_TYPE = 39;
constexpr uint8_t BLUE_HAIR_COLOUR = 113;
constexpr int32_t EYE_COLOUR_TICKET = 5303;
constexpr int8_t EYE_COLOUR_CLASS = 23;
constexpr uint8_t EYE_COLOUR_TYPE = 40;
constexpr uint8_t GREEN_EYE_COLOUR = 117;
constexpr int32_t FACE_TICKET = 5304;
constexpr int8_t FACE_CLASS = 17;
constexpr uint8_t FACE_TYPE = 38;
constexpr uint8_t GOLDEN_FACE = 4;

// The skill a potion is used through, and the one every equipment change goes through.
constexpr int32_t POTION_SKILL = 6101;
// A contract with the compendium: an item that binds a devil's compendium record (the cait sith's: the record's id
// is the devil's), used through its skill (of the registration's function) while that devil is out, registers it.
constexpr int32_t DEVIL_CONTRACT = 5501;
constexpr int32_t CONTRACT_SKILL = 6501;
constexpr int32_t CONTRACT_BOOK_RECORD = 102;
constexpr int32_t EQUIP_SKILL = 5716;

// The equipment slots the sword and the armour are worn in (the weapon's is 13).
constexpr int8_t BODY_SLOT = 3;
constexpr int8_t WEAPON_SLOT = 13;

struct Item
{
    int32_t iId;
    const char* pcName;
    const char* pcIcon; // the item icon's name: Interface/tga/icon_<name>.tga and shop_<name>.dds
    uint16_t usIconId;
    uint8_t ucCategory;
    uint8_t ucType;     // the equipment type, and the kind the shop window names
    int8_t cEquipClass; // the equipment slot the item is worn in; -1 none
    uint16_t usMaxStack;
    uint16_t usMaxDurability;
    int32_t iBuyingPrice;
    int32_t iSellingPrice;
    int32_t iRepairBase;
    uint32_t uiFlags;
    int32_t iLinkedSkill;
    const char* pcDescription;
    uint16_t usEquipModel;     // the CEquipModelData record that dresses the figure; 0 none
    uint8_t ucBoardCategory;   // the trade board's category (1-29); 0 only under "any"
    int32_t iContractBook = 0; // the DevilBookData record a contract binds; 0 none
};

constexpr Item ITEMS[] = {
    {MONEY, "銀貨", "coin", 310, OTHER, 90, -1, 65535, 0, 0, 0, 0, 0, 0, "取引に使う銀の硬貨。", 0, 0},
    {SECOND_MONEY, "金貨", "gold", 311, OTHER, 90, -1, 65535, 0, 0, 0, 0, 0, 0, "珍しい金の硬貨。", 0, 0},
    {SHORT_SWORD, "ショートソード", "sword", 301, EQUIPMENT, 1, WEAPON_SLOT, 1, 50, 1200, 600, 2,
     OFFERABLE | BAZAAR_GOODS | SELLABLE | STORABLE | REPAIRABLE, 0, "扱いやすい片手剣。", 1, 1},
    {LEATHER_ARMOUR, "レザーアーマー", "armour", 302, EQUIPMENT, 10, BODY_SLOT, 1, 40, 900, 450, 2,
     OFFERABLE | BAZAAR_GOODS | SELLABLE | STORABLE | REPAIRABLE, 0, "なめし革の軽い鎧。", 2, 2},
    {POTION, "回復薬", "potion", 303, CONSUMABLE, 60, -1, 20, 0, 50, 25, 0, OFFERABLE | BAZAAR_GOODS | SELLABLE | STORABLE,
     POTION_SKILL, "HPを50回復する薬。", 0, 3},
    {ETHER, "魔法の水", "ether", 304, CONSUMABLE, 60, -1, 20, 0, 80, 40, 0, OFFERABLE | BAZAAR_GOODS | SELLABLE | STORABLE, 0,
     "MPを30回復する水。", 0, 3},
    {IRON_ORE, "鉄鉱石", "ore", 305, OTHER, 70, -1, 50, 0, 30, 15, 0, OFFERABLE | BAZAAR_GOODS | SELLABLE | STORABLE, 0,
     "鍛冶に使う鉄の鉱石。", 0, 4},
    {CATALYST_STONE, "触媒石", "catalyst", 307, OTHER, 70, -1, 20, 0, 200, 100, 0, OFFERABLE | BAZAAR_GOODS | SELLABLE | STORABLE, 0,
     "製作の成功率を上げる石。", 0, 4},
    {RECONSTRUCT_STONE, "再構成の石", "stone", 308, CONSUMABLE, 60, -1, 20, 0, 300, 150, 0,
     OFFERABLE | SELLABLE | STORABLE, RECONSTRUCT_SKILL, "装備品の改造スロットを作り直す石。", 0, 15},
    {POWER_SHARD, "力の欠片", "shard", 309, OTHER, 70, -1, 20, 0, 100, 50, 0, OFFERABLE | SELLABLE | STORABLE, 0,
     "改造スロットに攻撃力を込める欠片。", 0, 15},
    {RESOLVE_TOOL, "分解の槌", "hammer", 313, CONSUMABLE, 60, -1, 20, 0, 300, 150, 0, OFFERABLE | SELLABLE | STORABLE,
     RESOLVE_SKILL, "装備品を素材に分解する槌。", 0, 15},
    {REPAIR_POWDER, "修復の粉", "powder", 314, CONSUMABLE, 60, -1, 20, 0, 200, 100, 0, OFFERABLE | SELLABLE | STORABLE,
     MAX_DURABILITY_SKILL, "装備品の最大耐久度を元に戻す粉。", 0, 15},
    {BANK_TICKET, "倉庫契約券", "ticket", 306, OTHER, 80, -1, 50, 0, 500, 0, 0, OFFERABLE | STORABLE, 0,
     "倉庫の契約を30日延ばす券。", 0, 5},
    {DEVIL_BANK_TICKET, "仲魔預かり券", "devilticket", 308, OTHER, 80, -1, 50, 0, 500, 0, 0, OFFERABLE | STORABLE, 0,
     "仲魔預かり所の契約を30日延ばす券。", 0, 5},
    {LUCKY_BAG, "福袋", "luckybag", 312, OTHER, 85, -1, 1, 0, 0, 0, 0, STORABLE, 0,
     "何が入っているかは開けてのお楽しみ。", 0, 0},
    {EXCHANGE_TICKET, "引換券", "exticket", 319, CONSUMABLE, 80, -1, 10, 0, 0, 0, 0, STORABLE, EXCHANGE_SKILL,
     "好きな品物ひと組と引き換えられる券。", 0, 5},
    {BRONZE_SWORD, "ブロンズソード", "bronze", 315, EQUIPMENT, 1, WEAPON_SLOT, 1, 45, 1000, 500, 2,
     OFFERABLE | SELLABLE | STORABLE | REPAIRABLE | ENCHANTABLE, 0, "青銅の片手剣。エンチャントできる。", 0, 15},
    {RECONSTRUCT_CATALYST, "改造の触媒", "modcatalyst", 317, OTHER, 70, -1, 20, 0, 200, 100, 0,
     OFFERABLE | SELLABLE | STORABLE, 0, "再構成のときに使う触媒。", 0, 15},
    {FIRE_STONE, "炎の魔石", "firestone", 316, OTHER, 70, -1, 20, 0, 400, 200, 0, OFFERABLE | SELLABLE | STORABLE, 0,
     "武器に炎の力を込める魔石。", 0, 15},
    {BRONZE_MAIL, "ブロンズメイル", "bronzemail", 324, EQUIPMENT, 10, BODY_SLOT, 1, 45, 1100, 550, 2,
     OFFERABLE | SELLABLE | STORABLE | REPAIRABLE | SECOND_ENCHANTABLE, 0, "青銅の鎧。エンチャントできる。", 0, 15},
    {WARD_STONE, "守りの魔石", "wardstone", 325, OTHER, 70, -1, 20, 0, 400, 200, 0, OFFERABLE | SELLABLE | STORABLE, 0,
     "防具に守りの力を込める魔石。", 0, 15},
    {HAIR_TICKET, "ショートヘア", "hairticket", 318, OTHER, HAIR_TYPE, HAIR_CLASS, 1, 0, 0, 0, 0, STORABLE, 0,
     "髪型をすっきりしたショートヘアに変える。", 0, 0},
    {HAIR_COLOUR_TICKET, "ブルーヘアカラー", "haircolour", 321, OTHER, HAIR_COLOUR_TYPE, HAIR_COLOUR_CLASS, 1, 0, 0, 0, 0,
     STORABLE, 0, "髪の色を深い青に染める。", 0, 0},
    {EYE_COLOUR_TICKET, "グリーンアイ", "eyecolour", 322, OTHER, EYE_COLOUR_TYPE, EYE_COLOUR_CLASS, 1, 0, 0, 0, 0,
     STORABLE, 0, "瞳の色を緑に変える。", 0, 0},
    {FACE_TICKET, "ゴールドフェイス", "faceticket", 323, OTHER, FACE_TYPE, FACE_CLASS, 1, 0, 0, 0, 0, STORABLE, 0,
     "顔を金色に輝く顔に変える。", 0, 0},
    {DEVIL_CONTRACT, "契約の書", "contract", 320, CONSUMABLE, 80, -1, 10, 0, 0, 0, 0, STORABLE, CONTRACT_SKILL,
     "共に歩む仲魔を悪魔全書に書き留める書。", 0, 5, CONTRACT_BOOK_RECORD},
};

// What worn equipment looks like: the figure's points it hangs on (nodes of the characters' bone model), and the
// part models an equipment record names (Avatar/<part>/<name>.nif; the part is the name's third word), each boxes
// around its point in one colour.
struct WornPoint
{
    const char* pcNode;
    float fX, fY, fZ;
};
constexpr WornPoint WORN_POINTS[] = {{"HR", 12.0f, -40.0f, 78.0f}, {"HExtraB", 20.0f, 0.0f, 112.0f}};

struct Box
{
    float fX, fY, fZ, fWidth, fDepth, fHeight;
};
struct WornModel
{
    uint16_t usRecord; // the CEquipModelData id
    int iEntry;        // the record's entry (the avatar part) the model fills
    const char* pcFolder;
    const char* pcBaseName;
    int aiColour[3];
    Box akBoxes[3];
};
constexpr WornModel WORN_MODELS[] = {
    // A blade held upright, with its guard and grip.
    {1,
     24,
     "Avatar/R/",
     "M_01_R_sword",
     {200, 210, 225},
     {{0, 0, 10, 6, 10, 110}, {0, 0, 0, 10, 30, 6}, {0, 0, -16, 8, 8, 16}}},
    // A breastplate over the tunic's front and shoulders.
    {2,
     19,
     "Avatar/ExtraB/",
     "M_01_ExtraB_armour",
     {120, 80, 40},
     {{0, 0, -40, 8, 64, 70}, {-20, 0, 22, 40, 70, 10}, {0, 0, 0, 0, 0, 0}}},
};

inline const Item* FindItem(int32_t iId)
{
    for (const Item& kItem : ITEMS)
        if (kItem.iId == iId)
            return &kItem;
    return nullptr;
}

// The appearance value of an item (ItemData's display value): the hair style, colour, eye colour or face an
// appearance ticket gives; 0 for the rest.
inline int16_t AppearanceValueOf(int32_t iItem)
{
    switch (iItem) {
    case HAIR_TICKET:
        return SHORT_HAIR_STYLE;
    case HAIR_COLOUR_TICKET:
        return BLUE_HAIR_COLOUR;
    case EYE_COLOUR_TICKET:
        return GREEN_EYE_COLOUR;
    case FACE_TICKET:
        return GOLDEN_FACE;
    default:
        return 0;
    }
}

// The item kinds' names (the shop window's kind label).
struct Kind
{
    uint8_t ucKind;
    const char* pcName;
};
constexpr Kind KINDS[] = {{1, "剣"}, {10, "鎧"}, {60, "薬"}, {70, "素材"}, {80, "券"}, {85, "袋"}, {90, "貨幣"}, {HAIR_TYPE, "髪型"},
                         {FACE_TYPE, "顔"},       {HAIR_COLOUR_TYPE, "髪色"}, {EYE_COLOUR_TYPE, "瞳の色"}};

// The bag the player starts with: slot, object id, item, count, durability (thousandths) and its maximum (whole
// units). Object ids are the server's own numbers; the sword starts worn down, for the repair shop.
struct Held
{
    int32_t iSlot;
    int64_t llObjectId;
    int32_t iItem;
    uint16_t usCount;
    uint16_t usDurability;
    int8_t cMaxDurability;
};
constexpr Held START_BAG[] = {
    {0, 50001, POTION, 5, 0, 0},     {3, 50002, SHORT_SWORD, 1, 30000, 50}, {4, 50003, LEATHER_ARMOUR, 1, 40000, 40},
    {10, 50004, IRON_ORE, 12, 0, 0}, {49, 50005, MONEY, 5000, 0, 0},
};

// The shop keeper: a human NPC (his hNPCData record, drawn with the NPC figure of model record 3) who stands ahead
// of the player's start, to its right, facing back; the shops' and the storage's scenes are his.
constexpr int32_t KEEPER_UNIT = 2002;
constexpr int32_t KEEPER_NPC = 11;
constexpr int32_t KEEPER_MODEL = 3;
constexpr const char* KEEPER_NAME = "道具屋ハンス";
constexpr float KEEPER_AHEAD = 260.0f;
constexpr float KEEPER_RIGHT = 70.0f;

// The direct trade's other side: the other player the field area puts into the zone (its unit 3001, ミナト), who
// offers one ether of his own.
constexpr int32_t TRADE_PARTNER_UNIT = 3001;
constexpr int64_t TRADE_PARTNER_OBJECT = 70001;
constexpr int32_t TRADE_PARTNER_ITEM = ETHER;

// The key items the player holds (the player's key-item flags, which the server keeps for every area): the
// crafting licence (the flag crafting tests), the storage key, and one the list never shows.
struct KeyItem
{
    uint8_t ucNumber;
    uint16_t usSort;
    const char* pcName;
    const char* pcDescription;
    bool bHidden;
};
constexpr KeyItem KEY_ITEMS[] = {
    {239, 1, "製作許可証", "アイテム製作と素材タンクを使える証。", false},
    {12, 2, "倉庫の鍵", "道具屋ハンスの倉庫を開ける鍵。", false},
    {13, 3, "古い手紙", "まだ読めない手紙。", true},
};

// The buying shop the keeper opens, and its one category's products.
constexpr int32_t BUYING_SHOP = 1;
constexpr int32_t SELLING_SHOP = 2;
constexpr int32_t REPAIR_SHOP = 3;
// The keeper's counters of the shop area (SampleShopArea.cpp): the gacha and the cash-point boxes.
constexpr int32_t GACHA_SHOP = 4;
constexpr int32_t BOX_SHOP = 5;
constexpr int32_t COSMETIC_SHOP = 6;
constexpr int32_t SHOP_REVISION = 1;
constexpr const char* SHOP_CATEGORY = "道具";
constexpr const char* SHOP_KEEPER_GREETING = "いらっしゃい！ゆっくり見ていってくれ。";
struct Product
{
    int32_t iId;
    int32_t iItem;
    int32_t iCount;
    int32_t iPrice; // 0: the item's buying price
};
constexpr Product PRODUCTS[] = {
    {1, POTION, 1, 0},
    {2, ETHER, 1, 0},
    {3, SHORT_SWORD, 1, 0},
};

inline const Product* FindProduct(int32_t iId)
{
    for (const Product& kProduct : PRODUCTS)
        if (kProduct.iId == iId)
            return &kProduct;
    return nullptr;
}

// The trade board: its categories' names (1-29, the client's texts 10171-10199), the eleven trade ways an offer
// names (10500-10510), and the offers other players have posted on the sell board (kind 0) and the buy board
// (kind 1), newest last. Twelve sell offers fill one page of ten and two on the next.
constexpr const char* BOARD_CATEGORIES[29] = {
    "武器",   "防具",     "薬品",   "素材",   "チケット", "装飾品", "盾",     "頭防具", "腕防具", "脚防具",
    "足防具", "アクセサリ", "弾薬",   "食料",   "魔石",     "宝石",   "鉱石",   "木材",   "布",     "革",
    "骨",     "羽",       "書物",   "地図",   "鍵",       "箱",     "楽器",   "家具",   "その他",
};
constexpr const char* TRADE_WAYS[11] = {
    "直接取引", "バザー",   "郵便",     "交渉可",   "即決",     "まとめ売り",
    "ばら売り", "物々交換", "値下げ可", "早い者勝ち", "要相談",
};
struct BoardOffer
{
    int32_t iId;
    int iBoard; // 0 the sell board, 1 the buy board
    int32_t iItem;
    const char* pcPoster;
    uint32_t uiPrice;
    uint32_t uiCharacter; // the poster's contact character
    uint32_t uiWay;       // index into TRADE_WAYS
    int32_t iPostedAt;    // seconds since 1970
    uint16_t usDurability; // thousandths
    const char* pcComment;
};
constexpr int32_t BOARD_POSTED_AT = 1798794000; // 2027-01-01 09:00 UTC
// The messages written to the offers' posters are numbered from here; the one the other player writes to the
// player's newest sell offer.
constexpr int32_t FIRST_BOARD_MESSAGE = 5001;
constexpr const char* BOARD_REPLY_WRITER = "ミナト";
constexpr const char* BOARD_REPLY_TEXT = "その回復薬を買いたいです。";
constexpr BoardOffer BOARD_OFFERS[] = {
    {101, 0, IRON_ORE, "ソウタ", 25, 1, 0, BOARD_POSTED_AT, 0, "鉱石を少しずつ売ります。"},
    {102, 0, POTION, "ハルカ", 40, 1, 3, BOARD_POSTED_AT + 60, 0, "回復薬、相談に乗ります。"},
    {103, 0, ETHER, "ミナト", 70, 1, 4, BOARD_POSTED_AT + 120, 0, "魔法の水です。"},
    {104, 0, SHORT_SWORD, "ソウタ", 900, 1, 0, BOARD_POSTED_AT + 180, 45000, "少し使った剣です。"},
    {105, 0, POTION, "ユイ", 45, 1, 5, BOARD_POSTED_AT + 240, 0, "まとめて買ってください。"},
    {106, 0, LEATHER_ARMOUR, "カイト", 700, 1, 0, BOARD_POSTED_AT + 300, 38000, "軽くて丈夫な鎧。"},
    {107, 0, CATALYST_STONE, "リン", 180, 1, 9, BOARD_POSTED_AT + 360, 0, "早い者勝ち！"},
    {108, 0, IRON_ORE, "カイト", 28, 1, 6, BOARD_POSTED_AT + 420, 0, "一つからどうぞ。"},
    {109, 0, BANK_TICKET, "ハルカ", 450, 1, 4, BOARD_POSTED_AT + 480, 0, "倉庫の券です。"},
    {110, 0, ETHER, "ユイ", 75, 1, 8, BOARD_POSTED_AT + 540, 0, "値下げも考えます。"},
    {111, 0, POTION, "ミナト", 48, 1, 1, BOARD_POSTED_AT + 600, 0, "バザーにも出しています。"},
    {112, 0, SHORT_SWORD, "リン", 1000, 1, 10, BOARD_POSTED_AT + 660, 50000, "新品の剣です。"},
    {201, 1, IRON_ORE, "カイト", 20, 1, 3, BOARD_POSTED_AT + 30, 0, "鉱石を集めています。"},
    {202, 1, POTION, "リン", 35, 1, 0, BOARD_POSTED_AT + 90, 0, "回復薬を買います。"},
};

// The bazaar: a market (its unit stands ahead of the player, to its left) with a stall of another player's, open
// (state 1) with its clerk (the BazaarClerkNPCData record and its three lines of CMessageData_Bazaar) and its goods by stall slot: object ids of the seller's, the price of the whole entry.
constexpr int32_t MARKET_UNIT = 4001;
constexpr float MARKET_AHEAD = 260.0f;
constexpr float MARKET_LEFT = 90.0f;
constexpr int32_t STALL_ID = 1;
constexpr int32_t STALL_OPEN = 1;
constexpr int32_t STALL_CLERK = 1;
constexpr int32_t CLERK_GREETING = 1;
constexpr int32_t CLERK_THANKS = 2;
constexpr int32_t CLERK_BAG_FULL = 3;
constexpr const char* STALL_TITLE = "ハルカの露店";
// The free stall beside it, which the player rents: its terms (open this long, for this fee), and the clerk the
// player's bazaar has (a devil clerk: its hNPCData record of model kind 2, drawn as the sample's sprite devil).
constexpr int32_t OWN_STALL_ID = 2;
constexpr int32_t BAZAAR_SECONDS = 3 * 3600;
constexpr int32_t BAZAAR_FEE = 100;
constexpr int32_t CLERK_NPC = 12;
// The clerk's figure: its CModelData1 record (the bazaar's clerks are drawn from that table), which names the
// battle world's sprite devil model.
constexpr int32_t CLERK_MODEL = 12;
constexpr const char* CLERK_NAME = "店員スー";
// The stalls' places in the plain zone (its spot table's bazaar spots, by stall id): ahead of the start, where the
// market comes in, both facing back to it; the stall counter every stall of the zone stands on (the zone's
// "Map/Zone/Gimmick/bz_<zone>" model).
struct StallSpot
{
    int32_t iStall;
    float fX, fY, fAngle;
};
constexpr const char* BAZAAR_SPOT_FILE = "sample_spots.bin";
constexpr uint8_t BAZAAR_SPOT_KIND = 8;
constexpr StallSpot STALL_SPOTS[] = {{STALL_ID, 360.0f, 190.0f, 3.14159265f}, {OWN_STALL_ID, 360.0f, 40.0f, 3.14159265f}};
constexpr WornModel STALL_MODEL = {
    0, 0, "Map/Zone/Gimmick/", "bz_1", {150, 110, 70}, {{-40, 0, 0, 40, 90, 45}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}};
// Who buys the player's goods, and the fee the bazaar takes of a sale (percent).
constexpr const char* BAZAAR_BUYER = "ミナト";
constexpr int32_t BAZAAR_FEE_RATE = 5;
// The object id of the first item the server puts into the bag (those after it count up).
constexpr int64_t FIRST_GIVEN_OBJECT = 60001;
// The item icon of a sold entry (the client's own number for it).
constexpr uint16_t SOLD_ICON = 8005;
// The item icon of a present in the post whose sender and item are not known yet (the client's own number for it).
constexpr uint16_t UNKNOWN_PRESENT_ICON = 8006;
struct StallGoods
{
    int8_t cSlot;
    int64_t llObjectId;
    int32_t iItem;
    uint16_t usCount;
    int32_t iPrice;
};
constexpr StallGoods STALL_GOODS[] = {
    {0, 80001, ETHER, 2, 150},
    {1, 80002, CATALYST_STONE, 1, 180},
    {2, 80003, IRON_ORE, 5, 120},
};

} // namespace SampleItemWorld
