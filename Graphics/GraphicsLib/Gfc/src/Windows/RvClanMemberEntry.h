#pragma once
// One clan member as the clan window shows it: the clan task fills it from the member record, every text copied
// whole with its terminating NUL (longer texts are cut between characters).

#include <cstddef>
#include <cstdint>

struct RvClanMemberEntry
{
    static constexpr size_t NAME_SIZE = 192;
    static constexpr size_t COMMENT_SIZE = 768;

    int32_t memberId = 0;
    int32_t reserved = 0;
    char name[NAME_SIZE] = {};
    char zoneName[NAME_SIZE] = {};
    char channelName[NAME_SIZE] = {};
    char comment[COMMENT_SIZE] = {};
    uint32_t statusClass = 0; // 0 in game, 1, 2 other online states, 3 offline
    uint32_t rank = 0;        // 0 member, 1 rank 1, 2 master
    char clanZoneName[NAME_SIZE] = {};
    int32_t contributionStep = 0;
    int32_t contributionPoints = 0;

    // Copies at most size - 1 bytes, never splitting a UTF-8 sequence; the rest of the field is zero.
    static void CopyText(char* pcField, size_t stSize, const char* pcText);
    // 0 (most active) .. 4 from the contribution step and points.
    int ActivityLevel() const;
};
