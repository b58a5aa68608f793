#pragma once
// What the sample folder's shop records and the sample server's shop area agree on: the lucky bag and its contents,
// the gacha, the cash-point box, the COMP shop, cosmetics and the ticket exchange. The writer puts them into the
// folder's tables; the server sends the same ids.

#include "client/sample/SampleItemWorld.h"

#include <cstdint>

namespace sample_shop {

// The lucky bag as a shop product (ShopProductData: the bag item, one of it), the post box entry it waits in once
// bought, and what it opens into: the contents by their key, each item with its count.
constexpr int32_t LUCKY_BAG_PRODUCT = 101;
constexpr int32_t LUCKY_BAG_POST = 9101;
struct Content
{
    int16_t sKey;
    int32_t iItem;
    uint16_t usCount;
};
constexpr Content LUCKY_BAG_CONTENTS[] = {
    {0, SampleItemWorld::POTION, 3},
    {1, SampleItemWorld::ETHER, 2},
    {2, SampleItemWorld::CATALYST_STONE, 1},
};
constexpr int32_t LUCKY_BAG_ITEMS = static_cast<int32_t>(sizeof(LUCKY_BAG_CONTENTS) / sizeof(LUCKY_BAG_CONTENTS[0]));

// The player's cash points as the server starts with them (what the gacha and the boxes are paid with), and the
// revision of this area's catalogues.
constexpr int32_t START_CASH_POINTS = 1000;
constexpr int32_t CATALOGUE_REVISION = 1;

// The gacha (the keeper's counter SampleItemWorld::GACHA_SHOP): its one category, named as the client's text 27100
// names it, with the one draw, a product whose item number is the card set its cards are drawn from (the set the
// window sizes its cards by when it is built, so that they show) and whose price is in cash points; each draw gives
// the prize product.
constexpr const char* GACHA_CATEGORY = "ガチャ";
constexpr int32_t GACHA_PRODUCT = 102;
constexpr int32_t GACHA_CARD_SET = 798;
constexpr int32_t GACHA_PRICE = 100;
constexpr int32_t GACHA_PRIZE_PRODUCT = 103;
constexpr int32_t GACHA_PRIZE_ITEM = SampleItemWorld::CATALYST_STONE;
constexpr int32_t GACHA_PRIZE_COUNT = 2;

// The gacha's prize list (the COMP shop shows it): the catalogue's category named as the client's text 27003 names
// it, whose line is the draw; the prizes of the draw (CFortuneData of its product) by their products, each with its
// flag (1 a cash-point prize): the stone, the hair style ticket and the exchange ticket (a set: its bundles are listed
// after the prizes).
constexpr const char* GACHA_PRIZE_CATEGORY = "賞品一覧";
constexpr int32_t HAIR_PRIZE_PRODUCT = 107;
constexpr int32_t TICKET_PRIZE_PRODUCT = 108;
struct Prize
{
    int32_t iProduct;
    int32_t iItem;
    uint8_t ucFlag;
};
constexpr Prize GACHA_PRIZES[] = {
    {GACHA_PRIZE_PRODUCT, GACHA_PRIZE_ITEM, 0},
    {HAIR_PRIZE_PRODUCT, SampleItemWorld::HAIR_TICKET, 1},
    {TICKET_PRIZE_PRODUCT, SampleItemWorld::EXCHANGE_TICKET, 0},
};
// The draw the server refuses once steered to ("shop refuse"): the COMP shop's refusal.
constexpr int32_t COMP_DRAW_REFUSED = -5;

// The cash-point boxes (the keeper's counter SampleItemWorld::BOX_SHOP): one category, named as the client's text
// 27101 names it, with the two boxes' products (kinds 0 and 1), both at the first one's price in cash points; the
// box opens into its prize product, shown by the box's picture 7 (open).
constexpr const char* BOX_CATEGORY = "福箱";
constexpr int32_t BOX_PRODUCTS[2] = {104, 105};
constexpr int32_t BOX_PRICE = 300;
constexpr int32_t BOX_PRIZE_PRODUCT = 106;
constexpr int32_t BOX_PRIZE_ITEM = SampleItemWorld::ETHER;
constexpr int32_t BOX_PRIZE_COUNT = 5;
constexpr int8_t BOX_OPEN_PICTURE = 7;

// The COMP shop's list (its prize map): the counters it offers by their shops, each with its kind byte (0 buying,
// 1 gacha, 2 boxes), a tag (1 new) and its name (the folder's COMP shop names hold the same by shop); the COMP
// value the server names the list with.
constexpr int32_t COMP_VALUE = 7;
struct CompOffer
{
    int32_t iKey;
    const char* pcName;
    int32_t iTag;
    int8_t cKind;
    uint32_t uiShop;
};
constexpr CompOffer COMP_OFFERS[] = {
    {1, "運試しガチャ", 1, 1, static_cast<uint32_t>(SampleItemWorld::GACHA_SHOP)},
    {2, "福箱", 0, 2, static_cast<uint32_t>(SampleItemWorld::BOX_SHOP)},
    {3, "道具屋の品", 0, 0, static_cast<uint32_t>(SampleItemWorld::BUYING_SHOP)},
};

// The cosmetics counter (the keeper's counter SampleItemWorld::COSMETIC_SHOP): the appearance tickets change the
// player's hair style, hair colour, eye colour or face to the ticket's value. The hair styles and faces with a model
// of their own (Avatar/Hair/<name>.nif, Avatar/Face/<name>.nif, named by the style's or face's record in the folder's
// hair and face tables), each boxes skinned to the figure's head (the figure is built facing +x; a box is its centre
// across, its foot and its size) in one colour. Hair: the bare head of the first character's style (a box within the
// head, so nothing shows) and the short hair, a cap over the top, a fall down the back and a lock down either side;
// the hair's shapes take the hair colour as their tint (white: the model's own colour). Faces: the first
// character's (a box within the head) and the golden face, a shell over the head from the neck up to below the hair's cap. The other
// styles and faces name no model.
struct HeadBox
{
    float fX, fY, fZ, fWidth, fDepth, fHeight;
};
struct HeadModel
{
    uint8_t ucStyle;
    const char* pcName;
    int aiColour[3];
    HeadBox akBoxes[4];
};
constexpr HeadModel HAIR_MODELS[] = {
    {1, "M_01_Hair_A_001", {228, 188, 156}, {{0.0f, 0.0f, 170.0f, 30.0f, 30.0f, 28.0f}}},
    {SampleItemWorld::SHORT_HAIR_STYLE,
     "M_01_Hair_B_011",
     {180, 40, 150},
     {{0.0f, 0.0f, 197.0f, 40.0f, 40.0f, 10.0f},
      {-17.0f, 0.0f, 168.0f, 10.0f, 40.0f, 30.0f},
      {0.0f, -19.5f, 166.0f, 34.0f, 5.0f, 32.0f},
      {0.0f, 19.5f, 166.0f, 34.0f, 5.0f, 32.0f}}},
};
constexpr HeadModel FACE_MODELS[] = {
    {1, "M_01_Face_A_001", {228, 188, 156}, {{0.0f, 0.0f, 170.0f, 30.0f, 30.0f, 28.0f}}},
    {SampleItemWorld::GOLDEN_FACE, "M_01_Face_B_004", {240, 160, 30}, {{0.0f, 0.0f, 152.0f, 37.0f, 37.0f, 40.0f}}},
};

// The eyes of the first two characters' eye styles (Avatar/Eyes/<name>.nif, named by the style's record in the
// folder's eye table): two small pale boxes on the front of the face, below the hair's cap, on the point of the
// figure's head the eyes hang on (a box's place is from that point); their shapes take the eye colour as their tint
// (white: the model's own colour). The third style names no model.
constexpr HeadModel EYE_MODELS[] = {
    {1, "M_01_Eyes_A_001", {235, 235, 235}, {{1.0f, -7.0f, -2.0f, 2.0f, 6.0f, 4.0f}, {1.0f, 7.0f, -2.0f, 2.0f, 6.0f, 4.0f}}},
    {2, "W_01_Eyes_A_001", {235, 235, 235}, {{1.0f, -7.0f, -2.0f, 2.0f, 6.0f, 4.0f}, {1.0f, 7.0f, -2.0f, 2.0f, 6.0f, 4.0f}}},
};
// Where the eyes hang on the figure: a point of the head, seen from the head's bone (at rest 160 up), in front of
// the face's surface and about the middle of the head's height.
constexpr float EYES_FORWARD = 18.5f;
constexpr float EYES_ABOVE_HEAD_BONE = 20.0f;

// The exchange ticket's bundles (ExchangeData of the ticket): each a name and its items with their counts.
struct Bundle
{
    const char* pcName;
    Content akItems[2];
};
constexpr Bundle TICKET_BUNDLES[] = {
    {"回復セット", {{0, SampleItemWorld::POTION, 5}, {1, SampleItemWorld::ETHER, 3}}},
    {"鍛冶セット", {{0, SampleItemWorld::IRON_ORE, 10}, {1, SampleItemWorld::CATALYST_STONE, 2}}},
};
constexpr int32_t TICKET_BUNDLE_COUNT = static_cast<int32_t>(sizeof(TICKET_BUNDLES) / sizeof(TICKET_BUNDLES[0]));

} // namespace sample_shop
