/*
 * Builds a list of packed sample packets with fixed field values, one for each line of two tables.
 * A table line pairs a packet id with a small function that adds the fields in packing order;
 * RvPacketSamples gives each line a fresh packer, runs the function and stores the bytes with the
 * id and the lobby flag. The helpers ahead of each table add groups of fields that are shared by
 * packets or repeated inside one. The second table is appended by RvAddItemPacketSamples, which
 * RvPacketSamples calls after its own loop. The list is built on the first call and the same list
 * is returned afterwards. The order and types of the Add calls make up the packet, so a change to
 * a helper changes every packet that uses it.
 */
#include "tests/client/net/RvPacketSamples.h"

#include "client/net/packet/KvPacker.h"

#include <functional>

namespace kvnet_test {

namespace {

// One table line. The flag and the id together name the packet, and the function supplies its body
// when the samples are built, not when the table is initialised.
struct SampleLine
{
    // Part of the key, because the two servers reuse ids: 16, 18 and 20 are in the table once as
    // lobby lines and once as game server lines. Lobby 16 has a single Int of -2, while game
    // server 16 is a long unit record.
    bool m_bLobby;
    // Goes both to KvPacker::Init and into the finished sample, so the packed id and the stored id
    // come from one value.
    uint16_t m_usPacketId;
    // Receives a packer that is already initialised and only adds fields to it. It must hold
    // something callable even for a packet without fields, since calling an empty std::function
    // throws std::bad_function_call; packets 135, 138 and 350 therefore carry a lambda with an
    // empty body.
    std::function<void(KvPacker&)> m_kFill;
};

// Second zone value, zone id, x, y and direction.
void UnitPlacement(KvPacker& kPacker, bool bThird)
{
    // Zone value 2 goes ahead of the zone id 300. The signs of x and y differ, so swapping the two
    // or dropping the sign gives another position.
    kPacker.AddInt(2);
    kPacker.AddInt(300);
    kPacker.AddFloat(10.5f);
    kPacker.AddFloat(-20.25f);
    // The third coordinate sits between y and the direction, not at the end. With bThird the
    // floats are 10.5, -20.25, 7, 1.5, without it 10.5, -20.25, 1.5. Packet 19 is the only caller
    // that passes true.
    if (bThird)
        kPacker.AddFloat(7.0f);
    kPacker.AddFloat(1.5f);
}

// The 24 Shorts of the parameter pairs.
void ParamPairs(KvPacker& kPacker)
{
    // Gives 10, 11 and so on up to 33, so each Short is different and a shifted read shows up as a
    // wrong number.
    for (int i = 0; i < 24; ++i)
        kPacker.AddShort(static_cast<int16_t>(10 + i));
}

// Adds one effect as three fields: the id, an Int of 15000 and a UChar of 2. The number of effects
// is not written here; a caller adds it first, as packet 68 does with 2 ahead of ids 44 and 45.
// Groups with other values, as in packets 17 and 23, are written out by the caller.
void Effect(KvPacker& kPacker, uint32_t uiId)
{
    kPacker.AddUInt(uiId);
    kPacker.AddInt(15000);
    kPacker.AddUChar(2);
}

// Adds the 24 appearance fields that packets 15 and 22 have in common: eight UChars, one Char and
// fifteen UInts. No count is written, so the lengths are fixed and must be changed for both
// packets together.
void Looks(KvPacker& kPacker)
{
    // Values 1 to 8. The UInts further down run from 7000 to 7014, well clear of these, so the two
    // runs can't be mistaken for each other.
    for (int i = 0; i < 8; ++i)
        kPacker.AddUChar(static_cast<uint8_t>(1 + i));
    kPacker.AddChar(1);
    for (int i = 0; i < 15; ++i)
        kPacker.AddUInt(static_cast<uint32_t>(7000 + i));
}

// Adds iCount floats that rise by one from 0.5; a count of 3 gives 0.5, 1.5 and 2.5. Halves like
// these are exact in a float, so they can be compared without a tolerance. A count of zero adds
// nothing, and the count itself is not packed.
void Floats(KvPacker& kPacker, int iCount)
{
    for (int i = 0; i < iCount; ++i)
        kPacker.AddFloat(0.5f + static_cast<float>(i));
}

// Serves the packets whose whole body is a unit id and a run of floats. iCount is the only
// difference between them: packet 29 takes 7 and ends on 6.5, packet 31 takes 5 and ends on 4.5.
void UnitFloats(KvPacker& kPacker, int iCount)
{
    kPacker.AddInt(5100);
    Floats(kPacker, iCount);
}

// An item record in the enchanting packets' form (Char modifiers).
void ItemRecord(KvPacker& kPacker)
{
    // Needs more than 32 bits, so a reader that takes only an Int here loses part of the value and
    // misreads what follows.
    kPacker.AddLongLong(880000000001LL);
    kPacker.AddUInt(7001);
    kPacker.AddUShort(3);
    kPacker.AddUShort(1001);
    // The Char, UShort, Char, Short, Short run holds 5, 6, 7, 8, 9 in order, so a field read with
    // the wrong width upsets the sequence at once.
    kPacker.AddChar(5);
    kPacker.AddUShort(6);
    kPacker.AddChar(7);
    kPacker.AddShort(8);
    kPacker.AddShort(9);
    // Values 10 to 14 as Chars. ItemFields ends with five UChars of 20 to 24 instead, which keeps
    // the two item forms apart by value as well as by type.
    for (int i = 0; i < 5; ++i)
        kPacker.AddChar(static_cast<int8_t>(10 + i));
}

// Adds one character entry of the lobby list. Only the number and the name change between entries;
// the rest is constant, so two entries differ in just those two places. The name makes the entry's
// length vary, and the next entry starts wherever this one ends.
void LobbyCharacter(KvPacker& kPacker, int8_t cNumber, const char* pcName)
{
    kPacker.AddChar(cNumber);
    kPacker.AddChar(2);
    kPacker.AddString(pcName);
    kPacker.AddChar(3);
    kPacker.AddInt(4);
    kPacker.AddInt(5);
    kPacker.AddChar(6);
    kPacker.AddChar(7);
    // Values 10 to 18, followed by fifteen UInts from 100 to 114. Both lengths are fixed and no
    // count is written for either.
    for (int i = 0; i < 9; ++i)
        kPacker.AddUChar(static_cast<uint8_t>(10 + i));
    for (int i = 0; i < 15; ++i)
        kPacker.AddUInt(static_cast<uint32_t>(100 + i));
}


// The social, event, quest, search-list and clan samples: a few plain fields of the types given
// (i Int, u UInt, c Char, b UChar, s Short, w UShort, l LongLong, f Float, t a String).
void SampleFields(KvPacker& kPacker, const char* pcTypes)
{
    // Starts again at 1 on each call, so a caller that adds the same group twice gets two equal
    // groups. Packet 157 does this with "iciiii": both times Int 1, Char 2, then Ints 3 to 6.
    // Where the groups should differ, the caller adds its own field first, as packet 533 does with
    // 10 and 11.
    int iValue = 1;
    // The number moves on with every letter, not with every field that shows it, so a value equals
    // the letter's position in the string. The narrowing casts keep that value because the strings
    // are far shorter than the 127 a Char can hold.
    for (const char* pc = pcTypes; *pc; ++pc, ++iValue) {
        switch (*pc) {
        case 'i': kPacker.AddInt(iValue); break;
        case 'u': kPacker.AddUInt(static_cast<uint32_t>(iValue)); break;
        case 'c': kPacker.AddChar(static_cast<int8_t>(iValue)); break;
        case 'b': kPacker.AddUChar(static_cast<uint8_t>(iValue)); break;
        case 's': kPacker.AddShort(static_cast<int16_t>(iValue)); break;
        case 'w': kPacker.AddUShort(static_cast<uint16_t>(iValue)); break;
        case 'l': kPacker.AddLongLong(iValue); break;
        case 'f': kPacker.AddFloat(static_cast<float>(iValue)); break;
        // The text is constant but still uses up a number: "itti" packs Int 1, "text", "text", Int
        // 4.
        case 't': kPacker.AddString("text"); break;
        // A letter outside the list adds no field but still counts, so a mistyped "ixi" would pack
        // Int 1 and Int 3 without any error. Check new type strings against the letters above.
        default: break;
        }
    }
}

// Lines are grouped by subject, not sorted by id: 17 to 21 come long after 22. The samples keep
// this order, so look one up by flag and id rather than by position. The std::function members
// make this a table that is filled at program start, so RvPacketSamples should not be called from
// another file's static initialiser, which may run earlier.
const SampleLine g_akSampleLines[] = {
    // Lobby.
    {true, 2, [](KvPacker& k) { k.AddString("welcome"); }},
    {true, 4, [](KvPacker& k) { k.AddInt(123); }},
    {true, 6, [](KvPacker& k) { k.AddInt(0); }},
    {true, 8,
     [](KvPacker& k) {
         k.AddInt(9);
         k.AddString("10.0.0.1:5000");
     }},
    {true, 10,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddChar(2);
         k.AddChar(2);
         // The entries are numbered 0 and 1 and have names of different length, "Aki" and "Bo", so
         // the second one can only be found by reading the first one's string properly.
         LobbyCharacter(k, 0, "Aki");
         LobbyCharacter(k, 1, "Bo");
     }},
    {true, 12,
     [](KvPacker& k) {
         k.AddChar(1);
         k.AddChar(5);
         k.AddString("World");
         // Equals the number of channel groups that follow, each a name and two Chars. Adding a
         // group means raising this as well. Packet 100 uses the same group form after its own
         // leading 2.
         k.AddChar(2);
         k.AddString("ch1");
         k.AddChar(1);
         k.AddChar(3);
         k.AddString("ch2");
         k.AddChar(0);
         k.AddChar(4);
     }},
    {true, 14, [](KvPacker& k) { k.AddInt(0); }},
    {true, 16, [](KvPacker& k) { k.AddInt(-2); }},
    {true, 18,
     [](KvPacker& k) {
         // Int, Char, Int, Int with 1, 1, 2, 3: the Char in the middle moves the last two Ints off
         // a four-byte step, so reading the packet as plain Ints fails.
         k.AddInt(1);
         k.AddChar(1);
         k.AddInt(2);
         k.AddInt(3);
     }},
    {true, 20, [](KvPacker& k) { k.AddInt(4); }},
    // Game server: session, channel and chat.
    {false, 1, [](KvPacker& k) { k.AddInt(123); }},
    {false, 3, [](KvPacker& k) { k.AddInt(0); }},
    {false, 9,
     [](KvPacker& k) {
         // This packet has one Int more before the address than packet 102, which goes straight
         // from a single Int to the string.
         k.AddInt(14);
         k.AddInt(3);
         k.AddString("game2:7000");
     }},
    // Game server: full unit records, the devil list and the partner summon.
    {false, 15,
     [](KvPacker& k) {
         // The name is the second field, so each later offset depends on its length. Packet 16 has
         // no name and begins with an Int, a Char and a LongLong instead.
         k.AddInt(5010);
         k.AddString("Aki");
         k.AddUInt(12);
         k.AddUChar(1);
         // Comes after the UChar and ahead of the four Shorts. Packet 22 keeps the same UChar,
         // looks, four Shorts order, so the two can be compared side by side.
         Looks(k);
         k.AddShort(500);
         k.AddShort(200);
         k.AddShort(450);
         k.AddShort(150);
         k.AddInt(12345);
         k.AddInt(7);
         k.AddChar(20);
         // Negative on purpose of range: read as an unsigned Short, -300 would turn into 65236.
         k.AddShort(-300);
         ParamPairs(k);
         k.AddShort(3);
         k.AddShort(4);
         // One effect follows, so this is 1; the 2 after the effect goes with the ids 1001 and
         // 1002 in the same way. Keep each number equal to what comes after it.
         k.AddUInt(1);
         Effect(k, 801);
         k.AddUInt(2);
         k.AddUInt(1001);
         k.AddUInt(1002);
         // There are 38 fixed groups of an Int and two Chars with no count in front. The values
         // come from the index: group 12 holds 1200, 2, 0 and the last one, 37, holds 3700, 7, 1.
         // The remainders keep the Chars small while still changing from group to group.
         for (int i = 0; i < 38; ++i) {
             k.AddInt(100 * i);
             k.AddChar(static_cast<int8_t>(i % 10));
             k.AddChar(static_cast<int8_t>(i % 2));
         }
         for (int i = 0; i < 4; ++i)
             k.AddChar(1);
         k.AddLongLong(900000000001LL);
         k.AddLongLong(11);
         k.AddLongLong(12);
         // No third coordinate here; after the direction the packet goes on with a Char, another
         // zone id and two more floats, so an extra float would shift all of them.
         UnitPlacement(k, false);
         k.AddChar(1);
         k.AddInt(301);
         k.AddFloat(5.0f);
         k.AddFloat(6.0f);
         k.AddChar(12);
         k.AddChar(3);
     }},
    {false, 16,
     [](KvPacker& k) {
         k.AddInt(5011);
         k.AddChar(2);
         // The same LongLong as in packet 15, so the two samples refer to one value.
         k.AddLongLong(900000000001LL);
         k.AddInt(80);
         k.AddShort(300);
         k.AddShort(100);
         k.AddShort(290);
         k.AddShort(90);
         k.AddInt(5000);
         k.AddChar(15);
         k.AddShort(10);
         ParamPairs(k);
         // The list sizes in this packet are UInts, whereas packet 95 adds them with AddInt for
         // similar lists.
         k.AddUInt(1);
         Effect(k, 40);
         // Eight fixed places with no count. The fourth holds the largest UInt, the others 2000
         // plus their index, so the row reads 2000, 2001, 2002, 0xFFFFFFFF, 2004 up to 2007. A
         // reader has to take the marked place without dropping it, or the later ones move up.
         for (int i = 0; i < 8; ++i)
             k.AddUInt(i == 3 ? 0xFFFFFFFFu : static_cast<uint32_t>(2000 + i));
         // Two lists of one entry each, 1 then 2100 and 1 then 2200. The UInt 5000 after them
         // belongs to neither list.
         k.AddUInt(1);
         k.AddUInt(2100);
         k.AddUInt(1);
         k.AddUInt(2200);
         k.AddUInt(5000);
         k.AddLongLong(21);
         k.AddLongLong(22);
         UnitPlacement(k, false);
         k.AddChar(0);
         k.AddUShort(3);
         k.AddUChar(4);
         k.AddUShort(800);
     }},
    {false, 22,
     [](KvPacker& k) {
         // Id, name, UInt, then a second id of 5013. The second id is one higher than the first,
         // so using the wrong one of the pair is noticeable.
         k.AddInt(5012);
         k.AddString("Bo");
         k.AddUInt(13);
         k.AddInt(5013);
         k.AddUChar(2);
         Looks(k);
         k.AddShort(400);
         k.AddShort(100);
         k.AddShort(390);
         k.AddShort(95);
         k.AddChar(33);
         k.AddShort(5000);
         k.AddUInt(1);
         Effect(k, 41);
         k.AddLongLong(1);
         k.AddLongLong(2);
         UnitPlacement(k, false);
         k.AddChar(1);
         k.AddChar(11);
         k.AddString("Clan");
         // Eleven Chars from 0 to 10 close the packet, right after the clan name whose length sets
         // where they begin.
         for (int i = 0; i < 11; ++i)
             k.AddChar(static_cast<int8_t>(i));
     }},
    {false, 93,
     [](KvPacker& k) {
         k.AddChar(0);
         k.AddInt(0);
         k.AddInt(3600);
         // Matches the two passes of the loop below. A third slot in the loop needs a 3 here.
         k.AddInt(2);
         // The slot feeds the first three fields: slot 0 gives 0, 700, 80 and slot 1 gives 1, 701,
         // 81. The remaining fields are equal in both groups. The braced list holds ints, and each
         // is converted to int8_t so that it is packed as a Char.
         for (int8_t cSlot : {0, 1}) {
             k.AddChar(cSlot);
             k.AddLongLong(700 + cSlot);
             k.AddUInt(static_cast<uint32_t>(80 + cSlot));
             k.AddShort(100);
             k.AddShort(50);
             k.AddShort(90);
             k.AddShort(40);
             k.AddChar(10);
             // An inner list inside each slot group: one entry, the id 41. The group's length
             // therefore depends on this number.
             k.AddInt(1);
             k.AddUInt(41);
         }
         // Packed once, after the loop, so it is reached only when both groups were read with the
         // right length.
         k.AddUChar(8);
     }},
    {false, 95,
     [](KvPacker& k) {
         k.AddChar(1);
         k.AddChar(4);
         k.AddLongLong(704);
         k.AddUInt(84);
         k.AddShort(100);
         k.AddShort(50);
         k.AddShort(90);
         k.AddShort(40);
         k.AddInt(777);
         k.AddChar(10);
         ParamPairs(k);
         // Three lists in a row, each led by an Int: 2 with 2000 and 0xFFFFFFFF, 1 with 2100, 1
         // with 2200. Unlike packet 16, the first list is sized here and not fixed at eight
         // places, yet the largest UInt still counts as an entry.
         k.AddInt(2);
         k.AddUInt(2000);
         k.AddUInt(0xFFFFFFFFu);
         k.AddInt(1);
         k.AddUInt(2100);
         k.AddInt(1);
         k.AddUInt(2200);
         k.AddShort(5000);
         k.AddUShort(3);
         k.AddUChar(4);
         k.AddUShort(800);
     }},
    {false, 96, [](KvPacker& k) { k.AddLongLong(0x0000000500000007LL); }},
    // Game server: movement, zone change and unit states.
    {false, 29, [](KvPacker& k) { UnitFloats(k, 7); }},
    {false, 30, [](KvPacker& k) { UnitFloats(k, 6); }},
    {false, 31, [](KvPacker& k) { UnitFloats(k, 5); }},
    {false, 33, [](KvPacker& k) { UnitFloats(k, 5); }},
    {false, 34, [](KvPacker& k) { UnitFloats(k, 5); }},
    {false, 35,
     [](KvPacker& k) {
         // The zone id comes first and the 2 after it, the other way round from UnitPlacement, so
         // that helper can't be used here.
         k.AddInt(302);
         k.AddInt(2);
         Floats(k, 3);
         k.AddInt(9);
     }},
    {false, 37, [](KvPacker& k) { k.AddFloat(2.5f); }},
    {false, 110,
     [](KvPacker& k) {
         k.AddInt(5100);
         k.AddChar(4);
         k.AddInt(1);
         k.AddInt(2);
         k.AddInt(3);
     }},
    {false, 112, [](KvPacker& k) { UnitFloats(k, 3); }},
    // Game server: skills, battle and unit parameters.
    {false, 51,
     [](KvPacker& k) {
         k.AddInt(5100);
         k.AddUInt(3000);
         k.AddChar(1);
         // 100.5 stands apart from the 0.5 and 1.5 that Floats adds at the end, and the two UChars
         // between them shift the last floats off a four-byte step.
         k.AddFloat(100.5f);
         k.AddUChar(2);
         k.AddUChar(3);
         Floats(k, 2);
     }},
    {false, 52,
     [](KvPacker& k) {
         k.AddInt(5100);
         k.AddUInt(3000);
         k.AddChar(1);
         k.AddFloat(1.0f);
         k.AddUChar(2);
         k.AddFloat(3.0f);
         k.AddUChar(4);
     }},
    {false, 54,
     [](KvPacker& k) {
         k.AddInt(5100);
         k.AddUInt(3000);
         k.AddChar(1);
         k.AddInt(2);
         // Two floats here and five more after the UChar. Both runs start again at 0.5, so it is
         // their length and place, not their values, that tells them apart.
         Floats(k, 2);
         k.AddUInt(3);
         k.AddUInt(4);
         k.AddUChar(1);
         Floats(k, 5);
         k.AddUChar(0);
     }},
    {false, 55,
     [](KvPacker& k) {
         k.AddInt(5100);
         k.AddUInt(3000);
         k.AddChar(1);
         k.AddUChar(2);
         k.AddUChar(3);
     }},
    {false, 56,
     [](KvPacker& k) {
         k.AddInt(5100);
         k.AddUInt(3000);
         k.AddChar(1);
         k.AddUInt(1);
         // A negative Int followed directly by a unit id, which shows at once if the sign or the
         // order is lost.
         k.AddInt(-150);
         k.AddInt(5200);
         k.AddUChar(1);
         k.AddInt(2);
         k.AddUChar(3);
         k.AddUShort(4);
         k.AddUChar(5);
         k.AddInt(6);
         // Six floats, 0.5 to 5.5, inside the group. Whatever comes later depends on this exact
         // number, as no count is packed for them.
         Floats(k, 6);
         k.AddUChar(7);
         // Two UInts of 1 stand together before one effect and one bare id. Extending either part
         // means looking at both numbers and keeping the effect ahead of the id.
         k.AddUInt(1);
         k.AddUInt(1);
         Effect(k, 42);
         k.AddUInt(43);
     }},
    {false, 57,
     [](KvPacker& k) {
         k.AddInt(5100);
         k.AddUInt(3);
         k.AddChar(1);
     }},
    {false, 58,
     [](KvPacker& k) {
         k.AddInt(5100);
         k.AddUInt(3);
     }},
    {false, 59, [](KvPacker& k) { UnitFloats(k, 1); }},
    {false, 60, [](KvPacker& k) { UnitFloats(k, 1); }},
    {false, 62,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddInt(2);
     }},
    {false, 65,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddInt(2);
     }},
    {false, 67,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddInt(2);
         k.AddInt(3);
     }},
    {false, 68,
     [](KvPacker& k) {
         k.AddInt(5100);
         // Two effect groups follow, 44 and 45, each with 15000 and 2. Packet 69 carries the same
         // two ids but without the other effect fields.
         k.AddUInt(2);
         Effect(k, 44);
         Effect(k, 45);
     }},
    {false, 69,
     [](KvPacker& k) {
         k.AddInt(5100);
         // Two bare ids follow. Calling Effect here would add an Int and a UChar for each of them
         // and change the packet's form.
         k.AddUInt(2);
         k.AddUInt(44);
         k.AddUInt(45);
     }},
    {false, 70,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddInt(2);
         k.AddInt(3);
     }},
    {false, 71,
     [](KvPacker& k) {
         k.AddInt(5100);
         k.AddChar(1);
         k.AddChar(21);
         k.AddInt(20000);
         k.AddShort(520);
         k.AddShort(210);
         k.AddInt(2);
     }},
    {false, 72,
     [](KvPacker& k) {
         k.AddInt(5100);
         k.AddChar(21);
         k.AddInt(20000);
         // A run of 26 Shorts, 0 to 25. Packet 74 has the same run but without the Char and Int in
         // front; packets 75 and 76 have 20 and 22. None of these runs has a count, so the loop
         // limits are part of the packet's form.
         for (int i = 0; i < 26; ++i)
             k.AddShort(static_cast<int16_t>(i));
         k.AddUInt(2);
         k.AddUInt(1003);
         k.AddUInt(1004);
     }},
    {false, 74,
     [](KvPacker& k) {
         k.AddInt(5100);
         for (int i = 0; i < 26; ++i)
             k.AddShort(static_cast<int16_t>(i));
         k.AddInt(3);
     }},
    {false, 75,
     [](KvPacker& k) {
         k.AddInt(5100);
         k.AddUChar(1);
         k.AddLongLong(2);
         k.AddUInt(3);
         // Stops at 20 Shorts, 0 to 19. The UChar, LongLong and UInt ahead of them are not in
         // packets 72, 74 and 76.
         for (int i = 0; i < 20; ++i)
             k.AddShort(static_cast<int16_t>(i));
     }},
    {false, 76,
     [](KvPacker& k) {
         k.AddInt(5100);
         for (int i = 0; i < 22; ++i)
             k.AddShort(static_cast<int16_t>(i));
     }},
    {false, 77,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddInt(2);
         k.AddChar(3);
         k.AddInt(4);
         k.AddChar(5);
         k.AddInt(6);
     }},
    {false, 78,
     [](KvPacker& k) {
         k.AddInt(5100);
         k.AddChar(1);
         k.AddChar(20);
     }},
    {false, 80,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddChar(2);
         k.AddChar(1);
     }},
    {false, 82,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddUInt(2);
     }},
    {false, 83,
     [](KvPacker& k) {
         k.AddInt(5011);
         // Two pairs of a UInt and an Int follow: 1 with 10 and 2 with 20. The second value is ten
         // times the first, so a swapped pair is easy to see.
         k.AddInt(2);
         k.AddUInt(1);
         k.AddInt(10);
         k.AddUInt(2);
         k.AddInt(20);
     }},
    {false, 85,
     [](KvPacker& k) {
         k.AddInt(5011);
         k.AddChar(1);
         k.AddChar(2);
         k.AddUInt(3);
         k.AddChar(4);
         k.AddUInt(5);
     }},
    // Game server: clock sample, partner position and notices.
    {false, 244,
     [](KvPacker& k) {
         k.AddULong(1000);
         k.AddFloat(5000.5f);
     }},
    {false, 245,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddInt(2);
     }},
    {false, 249, [](KvPacker& k) { UnitFloats(k, 3); }},
    {false, 251, [](KvPacker& k) { UnitFloats(k, 1); }},
    {false, 255,
     [](KvPacker& k) {
         k.AddInt(5010);
         k.AddString("a text");
     }},
    {false, 257,
     [](KvPacker& k) {
         k.AddInt(5010);
         k.AddString("short");
     }},
    {false, 265,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddChar(2);
         k.AddChar(3);
         k.AddInt(4);
     }},
    {false, 294,
     [](KvPacker& k) {
         k.AddInt(5011);
         // Minus one as a Short; an unsigned read gives 65535.
         k.AddShort(-1);
     }},
    // Game server: timed dungeons and time limits.
    {false, 422,
     [](KvPacker& k) {
         k.AddChar(1);
         k.AddFloat(2.0f);
     }},
    {false, 423,
     [](KvPacker& k) {
         k.AddChar(3);
         k.AddFloat(100.0f);
         // Nine Ints from 0 to 8 with no count, then one Char. The first of them is zero, so the
         // run starts with four zero bytes.
         for (int i = 0; i < 9; ++i)
             k.AddInt(i);
         k.AddChar(1);
     }},
    {false, 424,
     [](KvPacker& k) {
         k.AddChar(3);
         // Two floats, 100 and 160, where packets 422 and 423 each have one. Neither can be left
         // out without turning the closing Char into part of a float.
         k.AddFloat(100.0f);
         k.AddFloat(160.0f);
         k.AddChar(0);
     }},
    {false, 425,
     [](KvPacker& k) {
         k.AddChar(1);
         k.AddChar(3);
         k.AddUShort(55);
         k.AddUInt(7001);
         k.AddUShort(2);
     }},
    {false, 453,
     [](KvPacker& k) {
         k.AddChar(0);
         k.AddChar(3);
         k.AddUShort(40);
         k.AddChar(2);
         k.AddUShort(100);
         // The largest UShort. It has to be read without a sign, since a signed Short turns it
         // into -1, and it must stay apart from the 100 before it.
         k.AddUShort(0xFFFF);
     }},
    {false, 455,
     [](KvPacker& k) {
         k.AddInt(5012);
         k.AddChar(0);
         k.AddChar(1);
         k.AddUShort(100);
     }},
    {false, 456, [](KvPacker& k) { k.AddString("notice"); }},
    {false, 503,
     [](KvPacker& k) {
         k.AddChar(2);
         k.AddFloat(50.0f);
         k.AddChar(1);
         k.AddChar(0);
     }},
    {false, 504,
     [](KvPacker& k) {
         k.AddChar(2);
         k.AddChar(1);
         k.AddChar(0);
     }},
    {false, 506,
     [](KvPacker& k) {
         k.AddChar(1);
         k.AddFloat(30.0f);
     }},
    // Game server: picking points and gathering.
    {false, 490,
     [](KvPacker& k) {
         k.AddInt(5300);
         k.AddUInt(2);
         k.AddUInt(300);
         Floats(k, 3);
         k.AddChar(1);
         k.AddUChar(2);
         k.AddUChar(3);
         k.AddUShort(4);
         // Equals the two keyed groups in the loop below, so both have to change together.
         k.AddChar(2);
         // The key is the only thing that changes: both groups go on with Int 2 and the floats
         // 0.5, 1.5 and 2.5.
         for (int8_t cKey : {0, 1}) {
             k.AddChar(cKey);
             k.AddInt(2);
             Floats(k, 3);
         }
     }},
    {false, 492,
     [](KvPacker& k) {
         k.AddInt(5300);
         k.AddChar(1);
         k.AddInt(0);
     }},
    {false, 494,
     [](KvPacker& k) {
         k.AddInt(5300);
         k.AddChar(1);
         k.AddChar(2);
         k.AddInt(-3);
     }},
    {false, 496,
     [](KvPacker& k) {
         k.AddInt(5300);
         k.AddChar(1);
         k.AddInt(1);
     }},
    {false, 498,
     [](KvPacker& k) {
         k.AddInt(5300);
         k.AddChar(1);
         k.AddInt(0);
         k.AddFloat(20.0f);
         // Two pairs of a UInt and a UShort: 7001 with 3, then the largest UInt with 0. The second
         // pair is packed in full, so the body has the same length whichever values the pairs
         // hold.
         k.AddUInt(7001);
         k.AddUShort(3);
         k.AddUInt(0xFFFFFFFFu);
         k.AddUShort(0);
     }},
    {false, 500,
     [](KvPacker& k) {
         k.AddInt(5300);
         k.AddChar(1);
         k.AddInt(0);
         k.AddChar(1);
         k.AddChar(0);
         k.AddChar(2);
     }},
    {false, 501,
     [](KvPacker& k) {
         k.AddInt(5300);
         k.AddChar(1);
         k.AddChar(0);
         k.AddInt(9);
     }},
    {false, 502,
     [](KvPacker& k) {
         k.AddInt(5300);
         k.AddChar(1);
         k.AddChar(3);
         k.AddInt(0);
         Floats(k, 3);
     }},
    // Game server: enchanting.
    {false, 427, [](KvPacker& k) { k.AddInt(0); }},
    {false, 428,
     [](KvPacker& k) {
         k.AddInt(3100);
         k.AddInt(5012);
     }},
    {false, 430, [](KvPacker& k) { k.AddInt(-1); }},
    {false, 432,
     [](KvPacker& k) {
         // A LongLong of -1 has all 64 bits set. Reading just half of it also gives -1, so it is
         // the 1 and 2 after it that reveal a wrong width.
         k.AddLongLong(-1);
         k.AddInt(1);
         k.AddInt(2);
         k.AddInt(0);
     }},
    {false, 433,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddInt(4);
         // The record comes last here, but first in packets 442 and 448, so its fields start at
         // different offsets in the samples.
         ItemRecord(k);
     }},
    {false, 435,
     [](KvPacker& k) {
         k.AddChar(1);
         k.AddInt(0);
     }},
    {false, 437, [](KvPacker& k) { k.AddInt(0); }},
    {false, 439, [](KvPacker& k) { k.AddInt(0); }},
    {false, 441,
     [](KvPacker& k) {
         k.AddLongLong(5);
         k.AddInt(6);
         k.AddUInt(7);
         k.AddInt(8);
     }},
    {false, 442,
     [](KvPacker& k) {
         ItemRecord(k);
         k.AddInt(1);
         k.AddUInt(2);
     }},
    {false, 444, [](KvPacker& k) { k.AddInt(0); }},
    {false, 445,
     [](KvPacker& k) {
         for (int i = 0; i < 4; ++i)
             k.AddInt(i);
     }},
    {false, 447,
     [](KvPacker& k) {
         k.AddLongLong(5);
         k.AddInt(6);
         // A Short among Ints. Packet 441 begins with the same LongLong 5 and Int 6 but goes on
         // with a UInt, so the two bodies part at this field.
         k.AddShort(7);
         k.AddInt(8);
         k.AddUInt(9);
         k.AddInt(10);
         k.AddInt(11);
     }},
    {false, 448,
     [](KvPacker& k) {
         ItemRecord(k);
         k.AddInt(2);
         k.AddShort(3);
         k.AddInt(4);
         k.AddUInt(5);
         k.AddInt(6);
     }},
    {false, 450, [](KvPacker& k) { k.AddInt(0); }},
    {false, 451,
     [](KvPacker& k) {
         for (int i = 0; i < 3; ++i)
             k.AddInt(i);
     }},
    // Game server: units placed without a full record, and removals.
    {false, 17,
     [](KvPacker& k) {
         k.AddInt(5001);
         k.AddInt(77);
         k.AddShort(300);
         k.AddShort(250);
         k.AddChar(12);
         UnitPlacement(k, false);
         // Two groups follow, 40 with 15000 and 3, then 801 with 0 and 1. They have the field
         // types of Effect, but that helper has its last two values fixed, so they are written
         // out.
         k.AddUInt(2);
         k.AddUInt(40);
         k.AddInt(15000);
         k.AddUChar(3);
         k.AddUInt(801);
         k.AddInt(0);
         k.AddUChar(1);
     }},
    {false, 18,
     [](KvPacker& k) {
         k.AddInt(5002);
         // A negative Int between two positive ones, directly after the unit id.
         k.AddInt(-4);
         k.AddInt(78);
         UnitPlacement(k, false);
     }},
    {false, 19,
     [](KvPacker& k) {
         k.AddInt(5003);
         k.AddInt(9);
         k.AddChar(1);
         // The one caller that asks for the third coordinate, so 7.0 comes between -20.25 and 1.5
         // and the packet has four floats in place of three.
         UnitPlacement(k, true);
     }},
    {false, 20,
     [](KvPacker& k) {
         k.AddInt(5004);
         k.AddUInt(1234);
         UnitPlacement(k, false);
     }},
    {false, 21,
     [](KvPacker& k) {
         k.AddInt(5005);
         k.AddUInt(4321);
         // 200 does not fit a signed Char: read that way it becomes -56. Packet 386 uses the same
         // value as its whole body.
         k.AddUChar(200);
         UnitPlacement(k, false);
     }},
    {false, 23,
     [](KvPacker& k) {
         k.AddInt(5007);
         k.AddInt(79);
         k.AddInt(5008);
         k.AddShort(90);
         k.AddShort(80);
         k.AddChar(7);
         // One group follows, 41 with 3000 and 2. The values differ from those of Effect, so it is
         // written out.
         k.AddUInt(1);
         k.AddUInt(41);
         k.AddInt(3000);
         k.AddUChar(2);
         k.AddLongLong(111);
         k.AddLongLong(222);
         UnitPlacement(k, false);
         k.AddChar(1);
         k.AddShort(60);
         k.AddShort(50);
         k.AddUShort(900);
     }},
    {false, 24, [](KvPacker& k) { k.AddInt(5001); }},
    {false, 26, [](KvPacker& k) { k.AddInt(5002); }},
    {false, 27,
     [](KvPacker& k) {
         k.AddInt(5003);
         k.AddInt(2);
     }},
    {false, 40,
     [](KvPacker& k) {
         k.AddUShort(41);
         k.AddString("Aki");
         k.AddString("hello");
     }},
    {false, 87, [](KvPacker& k) { k.AddULong(123456u); }},
    {false, 89,
     [](KvPacker& k) {
         k.AddInt(5006);
         k.AddFloat(3.5f);
         k.AddFloat(-4.0f);
         // Unlike 3.5 and -4.0, 3.14 has no exact float form. Compare it with 3.14f; a comparison
         // with the double 3.14 fails.
         k.AddFloat(3.14f);
     }},
    {false, 97,
     [](KvPacker& k) {
         k.AddInt(5004);
         k.AddInt(-1);
     }},
    {false, 100,
     [](KvPacker& k) {
         // Number of channel groups that follow, each a string and two Chars: "Channel 1", 1, 5
         // and "Channel 2", 0, 6. A further channel needs a higher number here.
         k.AddChar(2);
         k.AddString("Channel 1");
         k.AddChar(1);
         k.AddChar(5);
         k.AddString("Channel 2");
         k.AddChar(0);
         k.AddChar(6);
     }},
    {false, 102,
     [](KvPacker& k) {
         k.AddInt(4);
         k.AddString("game3:7001");
     }},
    {false, 115,
     [](KvPacker& k) {
         k.AddChar(2);
         k.AddChar(13);
         k.AddChar(45);
     }},
    // Game server: mail, event scenes, friends and party, quests, clan and the remaining notices.
    {false, 157, [](KvPacker& k) { k.AddInt(0); k.AddInt(2); for (int i = 0; i < 2; ++i) SampleFields(k, "iciiii"); }},
    {false, 159, [](KvPacker& k) { SampleFields(k, "ii"); }},
    {false, 161, [](KvPacker& k) { SampleFields(k, "i"); k.AddInt(0); SampleFields(k, "ctt"); }},
    {false, 163, [](KvPacker& k) { k.AddChar(3); k.AddInt(0); for (int i = 0; i < 16; ++i) SampleFields(k, "cl"); }},
    {false, 165, [](KvPacker& k) { SampleFields(k, "ci"); }},
    {false, 166, [](KvPacker& k) { SampleFields(k, "i"); }},
    {false, 167, [](KvPacker& k) { SampleFields(k, "iis"); }},
    {false, 172, [](KvPacker& k) { SampleFields(k, "ii"); k.AddInt(2); SampleFields(k, "iiii"); }},
    {false, 173, [](KvPacker& k) { SampleFields(k, "ic"); }},
    {false, 174, [](KvPacker& k) { SampleFields(k, "iii"); }},
    {false, 185, [](KvPacker& k) { const uint8_t aucFlags[4] = {1, 2, 3, 4}; k.AddVariable(aucFlags, 4); }},
    {false, 187, [](KvPacker& k) { SampleFields(k, ""); }},
    {false, 188, [](KvPacker& k) { SampleFields(k, "ib"); }},
    {false, 190, [](KvPacker& k) { SampleFields(k, "tbbbbctcc"); }},
    {false, 191, [](KvPacker& k) { SampleFields(k, "cci"); SampleFields(k, "tbbbbccict"); }},
    {false, 193, [](KvPacker& k) { SampleFields(k, "ti"); }},
    {false, 194, [](KvPacker& k) { SampleFields(k, "t"); }},
    {false, 197, [](KvPacker& k) { k.AddChar(1); SampleFields(k, "i"); SampleFields(k, "tbbbbccict"); }},
    {false, 199, [](KvPacker& k) { k.AddInt(88); k.AddChar(31); SampleFields(k, "cictbbbbc"); }},
    {false, 211, [](KvPacker& k) { SampleFields(k, "tw"); }},
    {false, 212, [](KvPacker& k) { SampleFields(k, "tu"); }},
    {false, 214, [](KvPacker& k) { SampleFields(k, "tw"); }},
    {false, 215, [](KvPacker& k) { SampleFields(k, "itcbwwww"); k.AddChar(2); SampleFields(k, "ii"); SampleFields(k, "iuwwibbbbc"); }},
    {false, 217, [](KvPacker& k) { SampleFields(k, "t"); }},
    {false, 219, [](KvPacker& k) { SampleFields(k, "w"); }},
    {false, 220, [](KvPacker& k) { SampleFields(k, "i"); }},
    {false, 222, [](KvPacker& k) { SampleFields(k, "w"); }},
    {false, 223, [](KvPacker& k) { SampleFields(k, ""); }},
    {false, 225, [](KvPacker& k) { SampleFields(k, "w"); }},
    {false, 226, [](KvPacker& k) { SampleFields(k, "i"); }},
    {false, 228, [](KvPacker& k) { SampleFields(k, "w"); }},
    {false, 229, [](KvPacker& k) { SampleFields(k, "b"); }},
    {false, 231, [](KvPacker& k) { SampleFields(k, "icwwww"); k.AddChar(2); SampleFields(k, "ii"); }},
    {false, 232, [](KvPacker& k) { SampleFields(k, "iiuww"); }},
    {false, 233, [](KvPacker& k) { SampleFields(k, "ii"); }},
    {false, 234, [](KvPacker& k) { SampleFields(k, "ibbbbc"); }},
    {false, 236, [](KvPacker& k) { SampleFields(k, "i"); }},
    {false, 262, [](KvPacker& k) { SampleFields(k, "iff"); }},
    {false, 269, [](KvPacker& k) { k.AddChar(2); for (int i = 0; i < 2; ++i) SampleFields(k, "sciiiiiiii"); }},
    {false, 270, [](KvPacker& k) { SampleFields(k, "t"); }},
    {false, 271, [](KvPacker& k) { SampleFields(k, "sc"); }},
    {false, 272, [](KvPacker& k) { SampleFields(k, "siiiiiiii"); }},
    {false, 273, [](KvPacker& k) { k.AddChar(2); SampleFields(k, "ss"); }},
    {false, 274, [](KvPacker& k) { k.AddChar(2); SampleFields(k, "ss"); }},
    {false, 295, [](KvPacker& k) { SampleFields(k, "ic"); }},
    {false, 311, [](KvPacker& k) { SampleFields(k, "ic"); }},
    {false, 313, [](KvPacker& k) { SampleFields(k, "ic"); }},
    {false, 314, [](KvPacker& k) { SampleFields(k, "i"); }},
    {false, 316, [](KvPacker& k) { SampleFields(k, "ic"); }},
    {false, 317, [](KvPacker& k) { SampleFields(k, "itti"); }},
    {false, 319, [](KvPacker& k) { SampleFields(k, "iitcuc"); }},
    {false, 321, [](KvPacker& k) { SampleFields(k, "icc"); }},
    {false, 323, [](KvPacker& k) { SampleFields(k, "ic"); }},
    {false, 324, [](KvPacker& k) { SampleFields(k, "ii"); }},
    {false, 326, [](KvPacker& k) { SampleFields(k, "ic"); }},
    {false, 327, [](KvPacker& k) { SampleFields(k, "ii"); }},
    {false, 329, [](KvPacker& k) { SampleFields(k, "ic"); }},
    {false, 330, [](KvPacker& k) { SampleFields(k, "ici"); }},
    {false, 332, [](KvPacker& k) { SampleFields(k, "ic"); }},
    {false, 333, [](KvPacker& k) { SampleFields(k, "ii"); }},
    {false, 335, [](KvPacker& k) { SampleFields(k, "itt"); }},
    {false, 337, [](KvPacker& k) { SampleFields(k, "itu"); k.AddChar(2); SampleFields(k, "iicbbbbbbbb"); const uint8_t aucData[3] = {1, 2, 3}; k.AddVariable(aucData, 3); }},
    {false, 339, [](KvPacker& k) { k.AddInt(70); k.AddChar(2); for (int i = 0; i < 2; ++i) SampleFields(k, "ittbcccciici"); }},
    {false, 341, [](KvPacker& k) { k.AddInt(70); k.AddInt(5); k.AddChar(63); SampleFields(k, "cuctic"); }},
    {false, 421, [](KvPacker& k) { SampleFields(k, "iw"); }},
    {false, 458, [](KvPacker& k) { k.AddString("name"); k.AddInt(0); SampleFields(k, "iic"); }},
    {false, 482, [](KvPacker& k) { SampleFields(k, "ic"); }},
    {false, 483, [](KvPacker& k) { SampleFields(k, "ibbbbbbbb"); }},
    {false, 484, [](KvPacker& k) { SampleFields(k, "ic"); }},
    {false, 485, [](KvPacker& k) { k.AddInt(70); k.AddChar(14); k.AddUChar(2); SampleFields(k, "bb"); k.AddUChar(1); SampleFields(k, "b"); SampleFields(k, "bbbbbbbbc"); }},
    {false, 489, [](KvPacker& k) { SampleFields(k, "iis"); k.AddChar(2); SampleFields(k, "ii"); }},
    {false, 507, [](KvPacker& k) { SampleFields(k, "ii"); }},
    {false, 522, [](KvPacker& k) { k.AddInt(9); k.AddUShort(0x4005); for (int i = 0; i < 2; ++i) SampleFields(k, "ssbbbbb"); }},
    {false, 523, [](KvPacker& k) { SampleFields(k, "ibuss"); }},
    {false, 529, [](KvPacker& k) { SampleFields(k, "lci"); }},
    {false, 533, [](KvPacker& k) { k.AddInt(4); for (int i = 0; i < 2; ++i) { k.AddInt(10 + i); SampleFields(k, "tcicicu"); } k.AddInt(-1); }},
    {false, 534, [](KvPacker& k) { k.AddUChar(0); k.AddUChar(2); SampleFields(k, "ii"); }},
    {false, 536, [](KvPacker& k) { SampleFields(k, "ib"); }},
    {false, 537, [](KvPacker& k) { SampleFields(k, "uiuu"); }},
    {false, 538, [](KvPacker& k) { SampleFields(k, "icu"); }},
    // Game server: the search lists.
    {false, 297, [](KvPacker& k) { k.AddInt(8); k.AddInt(0); for (int i = 0; i < 2; ++i) { k.AddInt(20 + i); SampleFields(k, "bbssucuuutwibbbbb"); } k.AddInt(-1); }},
    {false, 299, [](KvPacker& k) { k.AddInt(6); k.AddInt(0); k.AddInt(5); for (int i = 0; i < 2; ++i) { k.AddInt(20 + i); SampleFields(k, "btitb"); } k.AddInt(-1); k.AddInt(-1); }},
    {false, 301, [](KvPacker& k) { k.AddInt(8); k.AddInt(20); k.AddInt(0); SampleFields(k, "uuttisscwubbbbb"); }},
    {false, 303, [](KvPacker& k) { SampleFields(k, "iii"); }},
    {false, 305, [](KvPacker& k) { SampleFields(k, "iii"); }},
    {false, 307, [](KvPacker& k) { SampleFields(k, "iiii"); }},
    {false, 308, [](KvPacker& k) { SampleFields(k, "iii"); }},
    {false, 310, [](KvPacker& k) { SampleFields(k, "iiiii"); }},
};

} // namespace

// Returns the full list, first the lines of g_akSampleLines and then the item lines, both in table
// order. The reference is to a list that lives until the program ends and isn't changed once
// filled, so callers may keep references to its elements. The filling is a separate step after the
// static is constructed, so let the first call finish before other threads ask for the list.
const std::vector<RvPacketSample>& RvPacketSamples()
{
    static std::vector<RvPacketSample> s_kSamples;
    // Makes the filling happen once; without it, each call would append both tables again and
    // return every packet several times.
    if (s_kSamples.empty()) {
        for (const SampleLine& kLine : g_akSampleLines) {
            // A new packer for each line, so no field of the previous packet can carry over.
            KvPacker kPacker;
            // Has to come before the fill, as the functions in the table only add fields and none
            // of them sets the id.
            kPacker.Init(kLine.m_usPacketId, "");
            kLine.m_kFill(kPacker);
            // Taken after the fill, so that the size covers all fields. The bytes are copied
            // because the packer is gone at the end of the pass, and the explicit size keeps zero
            // bytes, at which a string built from the pointer alone would stop.
            s_kSamples.push_back(
                RvPacketSample{kLine.m_bLobby, kLine.m_usPacketId,
                               std::string(reinterpret_cast<const char*>(kPacker.GetBuffer()), kPacker.GetSize())});
        }
        // Appends to the same list, so the item samples follow the ones above. It stays inside the
        // check, otherwise they would be added again on each call.
        RvAddItemPacketSamples(s_kSamples);
    }
    return s_kSamples;
}

} // namespace kvnet_test

// Items, trade, shops, chests, bank, bazaar, stalls, character notices, crafting and fusion.
namespace kvnet_test {

namespace {

// The rest of an item record from its item id on (UChar modifiers).
void ItemFields(KvPacker& kPacker, uint32_t uiItemId)
{
    // Leaves out the LongLong that ItemRecord starts with, because bazaar and stall entries have
    // an Int between that LongLong and the item id. Callers add what comes before, then call this.
    // Just the item id varies, so it is the field that tells two records apart.
    kPacker.AddUInt(uiItemId);
    kPacker.AddUShort(3);
    kPacker.AddUShort(2500);
    kPacker.AddChar(5);
    kPacker.AddUShort(6);
    kPacker.AddChar(7);
    kPacker.AddShort(8);
    kPacker.AddShort(9);
    // Five fixed UChars, 20 to 24, in the place where ItemRecord has Chars.
    for (int i = 0; i < 5; ++i)
        kPacker.AddUChar(static_cast<uint8_t>(20 + i));
}

// Adds one list entry whose LongLong and item id are both derived from the slot. Slot 4 gives 4,
// 770000000004 and 7104, so a record read against the wrong slot is visible in each of the three
// fields.
void ListRecord(KvPacker& kPacker, uint16_t usSlot)
{
    kPacker.AddUShort(usSlot);
    kPacker.AddLongLong(770000000000LL + usSlot);
    ItemFields(kPacker, 7100u + usSlot);
}

// Adds one bazaar entry with a Char slot, and with an Int between the LongLong and the item
// fields. Slot 3 gives 3, 660000000003, 1500 and item id 7203. Slots are expected to be zero or
// higher, since the cast to unsigned would make a negative one lower the item id.
void BazaarRecord(KvPacker& kPacker, int8_t cSlot)
{
    kPacker.AddChar(cSlot);
    kPacker.AddLongLong(660000000000LL + cSlot);
    kPacker.AddInt(1500);
    ItemFields(kPacker, 7200u + static_cast<uint32_t>(cSlot));
}

// Adds one stall entry, with a Char and a float more than BazaarRecord ahead of the LongLong. Slot
// 5 gives 5, 1, 30.5, 550000000005, 900 and item id 7305. The base numbers differ from those of
// the list and bazaar helpers, so a value shows which helper packed it.
void StallItem(KvPacker& kPacker, int8_t cSlot)
{
    kPacker.AddChar(cSlot);
    kPacker.AddChar(1);
    kPacker.AddFloat(30.5f);
    kPacker.AddLongLong(550000000000LL + cSlot);
    kPacker.AddInt(900);
    ItemFields(kPacker, 7300u + static_cast<uint32_t>(cSlot));
}

// Adds the values as Ints in the order given, without packing how many there are. Packet 259
// passes ten: 0, 2 and then two groups of four, 3600, 1, 2, 3 and 7200, 4, 5, 6. A field of
// another type ends the run and needs its own Add call.
void Ints(KvPacker& kPacker, std::initializer_list<int32_t> kValues)
{
    for (int32_t iValue : kValues)
        kPacker.AddInt(iValue);
}

// Adds one devil entry with iSkills skill ids. The number goes in as a Char ahead of the ids, so
// it has to be from 0 to 127: 3 packs Char 3 and the ids 1000, 1001, 1002, while 0 packs Char 0
// and no ids. The entry's length changes with it.
void FusionDevil(KvPacker& kPacker, int iSkills)
{
    kPacker.AddLongLong(440000000001LL);
    kPacker.AddUInt(301);
    kPacker.AddChar(2);
    kPacker.AddUShort(77);
    kPacker.AddChar(static_cast<int8_t>(iSkills));
    for (int i = 0; i < iSkills; ++i)
        kPacker.AddUInt(static_cast<uint32_t>(1000 + i));
}

// Same form as g_akSampleLines and likewise not sorted by id: 122 comes before 121. Each line here
// has the lobby flag off, so these are game server packets throughout.
const SampleLine g_akItemSampleLines[] = {
    {false, 117,
     [](KvPacker& k) {
         k.AddChar(0);
         k.AddLongLong(0);
         k.AddInt(0);
         k.AddUShort(40);
         k.AddInt(50);
         // Two records follow, in slots 1 and 4. The gap means that the slot has to be taken from
         // the record and can't be worked out from its position in the list.
         k.AddInt(2);
         ListRecord(k, 1);
         ListRecord(k, 4);
     }},
    {false, 122,
     [](KvPacker& k) {
         k.AddChar(2);
         k.AddLongLong(3);
         // Counts both entries below, the full record and the short one.
         k.AddUInt(2);
         ListRecord(k, 5);
         // The second entry is just slot 6 and a LongLong of 0, without item fields. A reader that
         // expects them after the zero runs past the end of the packet.
         k.AddUShort(6);
         k.AddLongLong(0);
     }},
    {false, 121, [](KvPacker& k) { Ints(k, {1, 2}); }},
    {false, 124,
     [](KvPacker& k) {
         // Fifteen LongLongs, 100 to 114, with no count ahead of them.
         for (int i = 0; i < 15; ++i)
             k.AddLongLong(100 + i);
     }},
    {false, 126, [](KvPacker& k) { k.AddInt(-1); }},
    {false, 127, [](KvPacker& k) { k.AddInt(5020); }},
    {false, 129, [](KvPacker& k) { k.AddInt(0); }},
    {false, 131,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddLongLong(2);
         k.AddInt(3);
         k.AddUInt(4);
     }},
    {false, 132,
     [](KvPacker& k) {
         k.AddInt(2);
         k.AddLongLong(880000000002LL);
         // Follows a LongLong added by the caller, which together with it makes a whole item
         // record with UChar modifiers.
         ItemFields(k, 7400);
         k.AddUInt(9);
     }},
    {false, 134, [](KvPacker& k) { k.AddInt(0); }},
    {false, 135, [](KvPacker&) {}},
    {false, 137, [](KvPacker& k) { k.AddInt(0); }},
    {false, 138, [](KvPacker&) {}},
    {false, 140, [](KvPacker& k) { k.AddInt(1); }},
    {false, 141,
     [](KvPacker& k) {
         Ints(k, {5010, 6001});
         k.AddFloat(2.5f);
         // Eight fixed pairs of an id and a number. In the fourth pair the id is the largest UInt,
         // but the UShort still goes in as 4, so the pairs keep one length: 7502 with 3,
         // 0xFFFFFFFF with 4, 7504 with 5.
         for (int i = 0; i < 8; ++i) {
             k.AddUInt(i == 3 ? 0xFFFFFFFFu : static_cast<uint32_t>(7500 + i));
             k.AddUShort(static_cast<uint16_t>(i + 1));
         }
     }},
    {false, 143,
     [](KvPacker& k) {
         Ints(k, {5010, 6001});
         k.AddChar(0);
         k.AddChar(2);
         k.AddChar(1);
         k.AddChar(4);
         k.AddChar(3);
         k.AddChar(6);
     }},
    {false, 145, [](KvPacker& k) { Ints(k, {100, 0}); }},
    {false, 147,
     [](KvPacker& k) {
         k.AddInt(12);
         k.AddInt(0);
     }},
    {false, 149,
     [](KvPacker& k) {
         Ints(k, {1, 2, 0});
         k.AddChar(4);
         k.AddInt(5);
     }},
    {false, 151,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddLongLong(2);
         k.AddInt(3);
     }},
    {false, 152,
     [](KvPacker& k) {
         k.AddChar(1);
         k.AddInt(2);
         k.AddChar(0);
         k.AddLongLong(330000000001LL);
         k.AddUInt(205);
         // The four Shorts 100, 50, 120, 60 are listed as int16_t so that they match AddShort
         // without a cast.
         for (int16_t sValue : {100, 50, 120, 60})
             k.AddShort(sValue);
         k.AddChar(12);
         k.AddInt(1);
         k.AddUInt(801);
         k.AddChar(1);
         k.AddLongLong(-1);
     }},
    {false, 153, [](KvPacker& k) { Ints(k, {1, 2}); }},
    {false, 240,
     [](KvPacker& k) {
         k.AddInt(0);
         k.AddUInt(305);
     }},
    {false, 242,
     [](KvPacker& k) {
         k.AddUInt(206);
         k.AddShort(150);
         k.AddShort(70);
         k.AddChar(9);
         // Shorts 0 to 23. ParamPairs adds the same number of them but from 10 to 33, so the
         // values show which of the two packed the run.
         for (int i = 0; i < 24; ++i)
             k.AddShort(static_cast<int16_t>(i));
         // Two UInts follow, 4001 and the largest one. The latter is counted as an entry like any
         // other.
         k.AddInt(2);
         k.AddUInt(4001);
         k.AddUInt(0xFFFFFFFFu);
         k.AddUChar(3);
     }},
    {false, 247,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddLongLong(2);
         k.AddUShort(3);
         k.AddChar(4);
         k.AddInt(5);
     }},
    {false, 253,
     [](KvPacker& k) {
         Ints(k, {5010, 6001});
         k.AddChar(0);
     }},
    {false, 259, [](KvPacker& k) { Ints(k, {0, 2, 3600, 1, 2, 3, 7200, 4, 5, 6}); }},
    {false, 261,
     [](KvPacker& k) {
         k.AddChar(1);
         k.AddLongLong(2);
         Ints(k, {3, 4});
     }},
    {false, 264,
     [](KvPacker& k) {
         Ints(k, {5010, 6001});
         k.AddChar(-1);
     }},
    {false, 276, [](KvPacker& k) { Ints(k, {1, 2}); }},
    {false, 278, [](KvPacker& k) { k.AddInt(3); }},
    {false, 280,
     [](KvPacker& k) {
         k.AddInt(0);
         k.AddString("stall");
         // Matches the two records for slots 0 and 3. As in packet 117, the slots have a gap, so
         // position and slot are not the same.
         k.AddInt(2);
         BazaarRecord(k, 0);
         BazaarRecord(k, 3);
     }},
    {false, 282,
     [](KvPacker& k) {
         k.AddChar(1);
         k.AddLongLong(2);
         Ints(k, {3, 4});
     }},
    {false, 284,
     [](KvPacker& k) {
         k.AddChar(1);
         k.AddLongLong(2);
         k.AddChar(3);
         k.AddInt(4);
     }},
    {false, 286,
     [](KvPacker& k) {
         k.AddChar(1);
         k.AddLongLong(2);
         Ints(k, {3, 4});
     }},
    {false, 288,
     [](KvPacker& k) {
         k.AddChar(1);
         k.AddLongLong(2);
         k.AddInt(3);
         k.AddChar(4);
         k.AddInt(5);
     }},
    {false, 289,
     [](KvPacker& k) {
         k.AddChar(1);
         k.AddChar(2);
         k.AddFloat(3.5f);
         k.AddLongLong(660000000009LL);
         k.AddInt(1200);
         // The item fields are in the middle here, with a string after them, so one wrong width
         // inside them spoils the start of "detail".
         ItemFields(k, 7600);
         k.AddString("detail");
     }},
    {false, 291,
     [](KvPacker& k) {
         k.AddChar(1);
         Ints(k, {2, 3});
     }},
    {false, 293,
     [](KvPacker& k) {
         k.AddChar(1);
         k.AddLongLong(2);
         k.AddChar(3);
         k.AddLongLong(4);
         k.AddInt(5);
     }},
    {false, 352, [](KvPacker& k) { Ints(k, {1, 2, 0}); }},
    {false, 354, [](KvPacker& k) { k.AddInt(7); }},
    {false, 355, [](KvPacker& k) { k.AddChar(-3); }},
    {false, 357,
     [](KvPacker& k) {
         k.AddLongLong(99);
         Ints(k, {0, 1, 2, 3});
     }},
    {false, 359,
     [](KvPacker& k) {
         k.AddInt(0);
         k.AddString("My stall");
         k.AddChar(2);
         for (uint32_t uiValue : {10u, 11u, 12u, 13u})
             k.AddUInt(uiValue);
         k.AddShort(14);
         k.AddInt(15);
         k.AddString("owner");
         // Two stall entries follow, for slots 0 and 5, and the Int 16 comes after them. That last
         // value is reached only if both entries were read in full.
         k.AddInt(2);
         StallItem(k, 0);
         StallItem(k, 5);
         k.AddInt(16);
     }},
    {false, 387,
     [](KvPacker& k) {
         k.AddInt(5030);
         k.AddUInt(2);
         k.AddUInt(300);
         k.AddFloat(1.0f);
         k.AddFloat(2.0f);
         k.AddFloat(3.0f);
         // One group follows: UInt 40, Ints 41 and 42 and the string "key".
         k.AddInt(1);
         k.AddUInt(40);
         Ints(k, {41, 42});
         k.AddString("key");
     }},
    {false, 389,
     [](KvPacker& k) {
         Ints(k, {1, 2, 3, 0});
         k.AddString("note");
     }},
    {false, 396, [](KvPacker& k) { k.AddInt(4); }},
    {false, 344,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddUInt(2);
         k.AddInt(3);
     }},
    {false, 346, [](KvPacker& k) { k.AddInt(1); }},
    {false, 349, [](KvPacker& k) { k.AddInt(2); }},
    {false, 350, [](KvPacker&) {}},
    {false, 361,
     [](KvPacker& k) {
         k.AddInt(5010);
         k.AddString("Title");
     }},
    {false, 364,
     [](KvPacker& k) {
         k.AddUChar(1);
         k.AddInt(2);
         k.AddUInt(3);
         k.AddInt(4);
         k.AddFloat(5.5f);
         k.AddUInt(6);
         k.AddUInt(7);
     }},
    {false, 368,
     [](KvPacker& k) {
         k.AddInt(5010);
         // Shorts 100 to 125, the same length as the run in packets 72 and 74 but with a higher
         // start, followed by an Int.
         for (int i = 0; i < 26; ++i)
             k.AddShort(static_cast<int16_t>(100 + i));
         k.AddInt(27);
     }},
    {false, 369,
     [](KvPacker& k) {
         k.AddChar(1);
         k.AddChar(2);
         k.AddString("message");
     }},
    {false, 383,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddUInt(2);
         k.AddUInt(3);
         k.AddUChar(1);
         // This has the field types of Effect, but 500 replaces its fixed 15000, so the group is
         // written out.
         k.AddUInt(801);
         k.AddInt(500);
         k.AddUChar(2);
     }},
    {false, 384,
     [](KvPacker& k) {
         k.AddChar(1);
         k.AddInt(2);
         k.AddInt(1);
         k.AddShort(-1);
         k.AddUInt(7700);
         k.AddUShort(4);
     }},
    {false, 386, [](KvPacker& k) { k.AddUChar(200); }},
    {false, 391,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddUInt(2);
         // The 2 just above matches the ids 3001 and 3002, which are the last fields of the
         // packet.
         k.AddUInt(3001);
         k.AddUInt(3002);
     }},
    {false, 397, [](KvPacker& k) { Ints(k, {5010, 5011}); }},
    {false, 400,
     [](KvPacker& k) {
         k.AddString("notice");
         k.AddUShort(1);
     }},
    {false, 401,
     [](KvPacker& k) {
         k.AddString("notice");
         k.AddUInt(2);
     }},
    {false, 403,
     [](KvPacker& k) {
         k.AddString("notice");
         k.AddUShort(3);
     }},
    {false, 405,
     [](KvPacker& k) {
         k.AddChar(-1);
         k.AddChar(2);
     }},
    {false, 406,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddChar(-2);
     }},
    {false, 408,
     [](KvPacker& k) {
         // The array ends with the lambda and the packer's buffer is read only after that, so the
         // bytes have to be in the packer by the time this returns. The size passed on must stay
         // equal to the array's length.
         const uint8_t aucBytes[4] = {1, 2, 3, 4};
         k.AddVariable(aucBytes, 4);
     }},
    {false, 410,
     [](KvPacker& k) {
         k.AddInt(1);
         for (uint32_t i = 0; i < 8; ++i)
             k.AddUInt(10 + i);
     }},
    {false, 412,
     [](KvPacker& k) {
         k.AddChar(0);
         const uint8_t aucBytes[3] = {9, 8, 7};
         // Three bytes after a Char, falling from 9 to 7, so reversed bytes can be told from the
         // right order.
         k.AddVariable(aucBytes, 3);
     }},
    {false, 413,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddUInt(2);
     }},
    {false, 414,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddInt(1);
         k.AddUChar(2);
         k.AddUInt(3);
         k.AddUChar(4);
         k.AddUChar(5);
     }},
    {false, 416,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddLongLong(2);
         k.AddUInt(3);
         k.AddUChar(4);
         k.AddUChar(5);
     }},
    {false, 419,
     [](KvPacker& k) {
         k.AddInt(0);
         // Nine UChars, 1 to 9. Packet 420 has the same run, and only the Int in front differs: 0
         // here, 4 there.
         for (int i = 1; i <= 9; ++i)
             k.AddUChar(static_cast<uint8_t>(i));
     }},
    {false, 420,
     [](KvPacker& k) {
         k.AddInt(4);
         for (int i = 1; i <= 9; ++i)
             k.AddUChar(static_cast<uint8_t>(i));
     }},
    {false, 509,
     [](KvPacker& k) {
         k.AddLongLong(1);
         k.AddLongLong(2);
         k.AddInt(0);
         k.AddUShort(3);
         // Two pairs of a UInt and an Int follow, 7800 with 1 and 7801 with 2.
         k.AddInt(2);
         k.AddUInt(7800);
         k.AddInt(1);
         k.AddUInt(7801);
         k.AddInt(2);
     }},
    {false, 511,
     [](KvPacker& k) {
         // UInts and LongLongs take turns with the values 1 to 5, so a field read with the wrong
         // width breaks the rising sequence right there.
         k.AddUInt(1);
         k.AddLongLong(2);
         k.AddUInt(3);
         k.AddLongLong(4);
         k.AddUInt(5);
         k.AddInt(0);
         k.AddUInt(6);
         k.AddShort(7500);
     }},
    {false, 513, [](KvPacker& k) { k.AddInt(0); }},
    {false, 514, [](KvPacker& k) { Ints(k, {5010, 1, 0}); }},
    {false, 516,
     [](KvPacker& k) {
         // LongLongs 1 to 4 in a fixed run, then an Int of 2.
         for (int i = 0; i < 4; ++i)
             k.AddLongLong(i + 1);
         k.AddInt(2);
     }},
    {false, 518,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddUInt(7900);
         k.AddInt(5);
     }},
    {false, 519,
     [](KvPacker& k) {
         k.AddUInt(1);
         k.AddUInt(7900);
         k.AddInt(6);
     }},
    {false, 525,
     [](KvPacker& k) {
         k.AddUInt(7900);
         Ints(k, {1, 0, 3});
     }},
    {false, 527,
     [](KvPacker& k) {
         k.AddLongLong(12);
         Ints(k, {1, 2});
     }},
    {false, 459, [](KvPacker& k) { k.AddInt(5010); }},
    {false, 460, [](KvPacker& k) { k.AddInt(5011); }},
    {false, 462, [](KvPacker& k) { k.AddChar(1); }},
    {false, 463,
     [](KvPacker& k) {
         Ints(k, {5010, 1});
         // Two entries follow. They hold three skills and one skill, so the second can be found
         // only by using the first one's skill number. Their LongLong and id are the same, which
         // leaves the skills as the difference.
         k.AddChar(2);
         FusionDevil(k, 3);
         FusionDevil(k, 1);
     }},
    {false, 465,
     [](KvPacker& k) {
         k.AddChar(0);
         // Three fixed groups of an Int and a Char: 10 with 0, 11 with 1, 12 with 2. The Char 0
         // ahead of the loop is not their number.
         for (int i = 0; i < 3; ++i) {
             k.AddInt(10 + i);
             k.AddChar(static_cast<int8_t>(i));
         }
     }},
    {false, 466,
     [](KvPacker& k) {
         // Also three fixed groups, but with the Char first and a LongLong added, so the loop of
         // packet 465 can't be shared. The second group is 1, 11, 101.
         for (int i = 0; i < 3; ++i) {
             k.AddChar(static_cast<int8_t>(i));
             k.AddInt(10 + i);
             k.AddLongLong(100 + i);
         }
         k.AddUInt(9);
     }},
    {false, 468,
     [](KvPacker& k) {
         k.AddChar(1);
         k.AddLongLong(2);
         k.AddInt(3);
         k.AddChar(4);
     }},
    {false, 469,
     [](KvPacker& k) {
         k.AddInt(5010);
         k.AddChar(0);
         k.AddLongLong(220000000001LL);
         ItemFields(k, 8000);
     }},
    {false, 471, [](KvPacker& k) { k.AddChar(1); }},
    {false, 472,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddChar(2);
     }},
    {false, 474, [](KvPacker& k) { k.AddChar(1); }},
    {false, 475,
     [](KvPacker& k) {
         k.AddInt(1);
         k.AddChar(2);
     }},
    {false, 476,
     [](KvPacker& k) {
         k.AddChar(0);
         k.AddUInt(1);
         k.AddUInt(2);
     }},
    {false, 477,
     [](KvPacker& k) {
         k.AddInt(5010);
         k.AddLongLong(440000000009LL);
         k.AddUInt(310);
         k.AddChar(1);
         k.AddUShort(2);
         // The number of skill ids that follow, 1001 and 1002. The fields from the LongLong to
         // here have the types and order of FusionDevil, but with values of their own.
         k.AddChar(2);
         k.AddUInt(1001);
         k.AddUInt(1002);
         // Three groups with no count ahead of them. The first repeats the 5010 that opens the
         // packet, with 440000000001; the last is 5012 with 440000000003.
         for (int i = 0; i < 3; ++i) {
             k.AddInt(5010 + i);
             k.AddLongLong(440000000001LL + i);
         }
     }},
    {false, 479, [](KvPacker& k) { k.AddInt(5012); }},
    {false, 480, [](KvPacker& k) { k.AddChar(0); }},
    {false, 487,
     [](KvPacker& k) {
         // Two pairs of a LongLong and a UShort follow. The LongLongs differ only in their last
         // digit, so the UShorts 5 and 6 help to tell the pairs apart.
         k.AddChar(2);
         k.AddLongLong(440000000001LL);
         k.AddUShort(5);
         k.AddLongLong(440000000002LL);
         k.AddUShort(6);
     }},
    {false, 488, [](KvPacker& k) { k.AddUInt(7); }},
};

} // namespace

// Appends a sample for each item line to the caller's list and leaves what is already there alone.
// It neither clears the list nor looks for duplicates, so a second call with the same list adds
// the lines twice. RvPacketSamples calls it once, while filling its own list.
void RvAddItemPacketSamples(std::vector<RvPacketSample>& kSamples)
{
    for (const SampleLine& kLine : g_akItemSampleLines) {
        // As in RvPacketSamples, the packer is made anew for each line, then initialised, filled
        // and copied out in that order. A change to how samples are stored has to be made in both
        // loops.
        KvPacker kPacker;
        kPacker.Init(kLine.m_usPacketId, "");
        kLine.m_kFill(kPacker);
        kSamples.push_back(
            RvPacketSample{kLine.m_bLobby, kLine.m_usPacketId,
                           std::string(reinterpret_cast<const char*>(kPacker.GetBuffer()), kPacker.GetSize())});
    }
}

} // namespace kvnet_test
