/*
 * Pairs each record type with a table class that takes its storage, loading hooks and constructors
 * from a base template. Records come either as plain blocks of a given byte count or as structures
 * that name their text, list and map members, so that the layout can report those members. Tables
 * built on RvTypedDataTable are indexed by the record's leading int32; the world and cut-scene
 * tables use the unindexed base instead. Records lie back to back in one array, so each size has
 * to match its schema exactly.
 */
#pragma once
// The typed tables of worlds, maps, NPCs, quests, events, warp points, spots, the partner AI
// and the cut-scene key lists.

#include "client/data/RvNestedType.h"
#include "client/data/RvPlainRecord.h"
#include "client/data/RvTextMember.h"
#include "client/data/RvTypedDataTable.h"

#include <cstddef>
#include <cstdint>

struct RvWorldDataRecord
{
    // Eight raw bytes that put the first list member at offset 8.
    unsigned char m_aucHead[8];
    RvCreateAreaIdTbl m_kAreaIds;
    RvChannelTbl m_kChannels;

    // RecordLayout takes the member slots from this list. It does not check that the list is
    // complete, so a member added to the record has to be added here too.
    RV_RECORD_MEMBERS(RV_MEMBER_SLOT(RvWorldDataRecord, m_kAreaIds), RV_MEMBER_SLOT(RvWorldDataRecord, m_kChannels))
};
// These checks stop the build when a field changes size or padding appears: 8 + 12 = 20, and 20 +
// 12 = 32.
static_assert(offsetof(RvWorldDataRecord, m_kAreaIds) == 8);
static_assert(offsetof(RvWorldDataRecord, m_kChannels) == 20);
static_assert(sizeof(RvWorldDataRecord) == 32);

class RvWorldDataTable : public RvUnindexedTable<RvWorldDataRecord>
{
public:
    using RvUnindexedTable<RvWorldDataRecord>::RvUnindexedTable;
};

// The number is the record size in bytes. A size that is 4 too large would put record 10 at an
// address 40 bytes too far, so it may change only together with the schema. The inherited
// RecordKey reads the id from the first four bytes.
typedef RvPlainRecord<1060> RvHNPCDataRecord;
class RvHNPCDataTable : public RvTypedDataTable<RvHNPCDataRecord>
{
public:
    using RvTypedDataTable<RvHNPCDataRecord>::RvTypedDataTable;
};

typedef RvPlainRecord<252> RvONPCDataRecord;
class RvONPCDataTable : public RvTypedDataTable<RvONPCDataRecord>
{
public:
    using RvTypedDataTable<RvONPCDataRecord>::RvTypedDataTable;
};

// The largest record here: a hundred of them take 1,883,600 bytes in a single allocation, so hand
// them around by pointer or reference.
typedef RvPlainRecord<18836> RvCMapDataRecord;
class RvCMapDataTable : public RvTypedDataTable<RvCMapDataRecord>
{
public:
    using RvTypedDataTable<RvCMapDataRecord>::RvTypedDataTable;
};

typedef RvPlainRecord<256> RvDynamicMapDataRecord;
class RvDynamicMapDataTable : public RvTypedDataTable<RvDynamicMapDataRecord>
{
public:
    using RvTypedDataTable<RvDynamicMapDataRecord>::RvTypedDataTable;
};

// Separate from RvCQuestDataRecord below, which has a different layout and holds the text members;
// the two are not interchangeable.
typedef RvPlainRecord<1296> RvQuestDataRecord;
class RvQuestDataTable : public RvTypedDataTable<RvQuestDataRecord>
{
public:
    using RvTypedDataTable<RvQuestDataRecord>::RvTypedDataTable;
};

// An id, ten texts and two gaps: 4 + 10 * 28 + 4 + 12 = 300 bytes.
struct RvCQuestDataRecord
{
    int32_t m_iId;
    RvTextMember m_kText0;
    // Keeps text 1 at offset 36, which is 4 + 28 + 4.
    unsigned char m_aucGap0[4];
    RvTextMember m_kText1;
    // Keeps text 2 at offset 76, which is 36 + 28 + 12. From there on the texts follow each other
    // without gaps.
    unsigned char m_aucGap1[12];
    RvTextMember m_kText2;
    RvTextMember m_kText3;
    RvTextMember m_kText4;
    RvTextMember m_kText5;
    RvTextMember m_kText6;
    RvTextMember m_kText7;
    RvTextMember m_kText8;
    RvTextMember m_kText9;

    // Text 0-9, or null.
    const RvTextMember* GetText(int32_t i) const;

    // GetText has its own array of the same ten members, so a change to the texts has to be made
    // in both places.
    RV_RECORD_MEMBERS(RV_MEMBER_SLOT(RvCQuestDataRecord, m_kText0), RV_MEMBER_SLOT(RvCQuestDataRecord, m_kText1),
                      RV_MEMBER_SLOT(RvCQuestDataRecord, m_kText2), RV_MEMBER_SLOT(RvCQuestDataRecord, m_kText3),
                      RV_MEMBER_SLOT(RvCQuestDataRecord, m_kText4), RV_MEMBER_SLOT(RvCQuestDataRecord, m_kText5),
                      RV_MEMBER_SLOT(RvCQuestDataRecord, m_kText6), RV_MEMBER_SLOT(RvCQuestDataRecord, m_kText7),
                      RV_MEMBER_SLOT(RvCQuestDataRecord, m_kText8), RV_MEMBER_SLOT(RvCQuestDataRecord, m_kText9))
};
static_assert(offsetof(RvCQuestDataRecord, m_kText0) == 4);
static_assert(offsetof(RvCQuestDataRecord, m_kText1) == 36);
static_assert(offsetof(RvCQuestDataRecord, m_kText2) == 76);
// Six more texts lie between this one and the last: 104 + 6 * 28 = 272.
static_assert(offsetof(RvCQuestDataRecord, m_kText3) == 104);
static_assert(offsetof(RvCQuestDataRecord, m_kText9) == 272);
static_assert(sizeof(RvCQuestDataRecord) == 300);

class RvCQuestDataTable : public RvTypedDataTable<RvCQuestDataRecord>
{
public:
    using RvTypedDataTable<RvCQuestDataRecord>::RvTypedDataTable;
};

// The record stays 16 bytes however many messages its map holds: 4 for the id and 12 for the map
// member.
struct RvCEventMessageDataRecord
{
    int32_t m_iId;
    RvEventMsgMap m_kMessages;

    RV_RECORD_MEMBERS(RV_MEMBER_SLOT(RvCEventMessageDataRecord, m_kMessages))
};
static_assert(offsetof(RvCEventMessageDataRecord, m_kMessages) == 4);
static_assert(sizeof(RvCEventMessageDataRecord) == 16);

class RvCEventMessageDataTable : public RvTypedDataTable<RvCEventMessageDataRecord>
{
public:
    using RvTypedDataTable<RvCEventMessageDataRecord>::RvTypedDataTable;
};

typedef RvPlainRecord<220> RvWarpPointDataRecord;
class RvWarpPointDataTable : public RvTypedDataTable<RvWarpPointDataRecord>
{
public:
    using RvTypedDataTable<RvWarpPointDataRecord>::RvTypedDataTable;
};

typedef RvPlainRecord<24> RvBazaarClerkNPCDataRecord;
class RvBazaarClerkNPCDataTable : public RvTypedDataTable<RvBazaarClerkNPCDataRecord>
{
public:
    using RvTypedDataTable<RvBazaarClerkNPCDataRecord>::RvTypedDataTable;
};

typedef RvPlainRecord<7164> RvCTimeAttackDataRecord;
class RvCTimeAttackDataTable : public RvTypedDataTable<RvCTimeAttackDataRecord>
{
public:
    using RvTypedDataTable<RvCTimeAttackDataRecord>::RvTypedDataTable;
};

typedef RvPlainRecord<48> RvSpotDataRecord;
class RvSpotDataTable : public RvTypedDataTable<RvSpotDataRecord>
{
public:
    using RvTypedDataTable<RvSpotDataRecord>::RvTypedDataTable;
};

typedef RvPlainRecord<40> RvAIDataRecord;
class RvAIDataTable : public RvTypedDataTable<RvAIDataRecord>
{
public:
    using RvTypedDataTable<RvAIDataRecord>::RvTypedDataTable;
};

typedef RvPlainRecord<1460> RvActionLogicDataRecord;
class RvActionLogicDataTable : public RvTypedDataTable<RvActionLogicDataRecord>
{
public:
    using RvTypedDataTable<RvActionLogicDataRecord>::RvTypedDataTable;
};

// This record has no leading id. It begins with the characters of the model file, so a key read
// from its first four bytes would be a piece of text.
struct RvCPolygonMovieDataRecord
{
    char m_acModelFile[36];
    uint8_t m_aucColour[3];
    // Fills the byte between the three colour bytes and the float, which starts at 36 + 3 + 1 =
    // 40.
    uint8_t m_ucPad;
    float m_fValue;
    unsigned char m_aucBody[16];
    RvPMCameraKeyTbl m_kCameraKeys;
    RvPMMsgKeyTbl m_kMessageKeys;
    RvPMBGMKeyTbl m_kMusicKeys;
    RvPMSEKeyTbl m_kSoundKeys;
    RvPMEffectKeyTbl m_kEffectKeys;
    RvPMFadeKeyTbl m_kFadeKeys;
    RvPMGouraudKeyTbl m_kGouraudKeys;
    RvPMFogKeyTbl m_kFogKeys;
    RvPMScalingHelperTbl m_kScalingKeys;
    RvPMAttachCharacterTbl m_kAttachKeys;

    // One slot for each of the ten key lists, in the order of their offsets.
    RV_RECORD_MEMBERS(RV_MEMBER_SLOT(RvCPolygonMovieDataRecord, m_kCameraKeys),
                      RV_MEMBER_SLOT(RvCPolygonMovieDataRecord, m_kMessageKeys),
                      RV_MEMBER_SLOT(RvCPolygonMovieDataRecord, m_kMusicKeys),
                      RV_MEMBER_SLOT(RvCPolygonMovieDataRecord, m_kSoundKeys),
                      RV_MEMBER_SLOT(RvCPolygonMovieDataRecord, m_kEffectKeys),
                      RV_MEMBER_SLOT(RvCPolygonMovieDataRecord, m_kFadeKeys),
                      RV_MEMBER_SLOT(RvCPolygonMovieDataRecord, m_kGouraudKeys),
                      RV_MEMBER_SLOT(RvCPolygonMovieDataRecord, m_kFogKeys),
                      RV_MEMBER_SLOT(RvCPolygonMovieDataRecord, m_kScalingKeys),
                      RV_MEMBER_SLOT(RvCPolygonMovieDataRecord, m_kAttachKeys))
};
// The ten lists start at 60 and take 12 bytes each, so the last is at 60 + 9 * 12 = 168 and the
// record ends at 180.
static_assert(offsetof(RvCPolygonMovieDataRecord, m_aucColour) == 36);
static_assert(offsetof(RvCPolygonMovieDataRecord, m_fValue) == 40);
static_assert(offsetof(RvCPolygonMovieDataRecord, m_kCameraKeys) == 60);
static_assert(offsetof(RvCPolygonMovieDataRecord, m_kAttachKeys) == 168);
static_assert(sizeof(RvCPolygonMovieDataRecord) == 180);

// The cut-scene loader reads the first record; there is no lookup by id.
class RvCPolygonMovieDataTable : public RvUnindexedTable<RvCPolygonMovieDataRecord>
{
public:
    using RvUnindexedTable<RvCPolygonMovieDataRecord>::RvUnindexedTable;
};
