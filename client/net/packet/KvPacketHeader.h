#pragma once
// The packet header and the limits every packet keeps. All integers are little-endian.
//
//   plain: u16 total size, u16 packet id                                  (4 bytes)
//   typed: u16 total size, u16 0xFFEE, u16 packet id                      (6 bytes)
//   named: u16 total size, u16 0xFFEF, u16 packet id, name and its NUL    (7 + name length)
//
// The total size counts the whole packet, header included. A receiver tells the mode from
// bytes 2-3, so 0xFFEE and 0xFFEF cannot be plain packet ids.

#include <cstddef>
#include <cstdint>

struct KvPacketHeader
{
    uint16_t usTotalSize;
    uint16_t usMarker; // the packet id of a plain packet, else the mode value
    uint16_t usPacketId;

    static constexpr int MODE_PLAIN = 0;
    static constexpr int MODE_TYPED = 0xFFEE;
    static constexpr int MODE_NAMED = 0xFFEF;

    static constexpr int PLAIN_LENGTH = 4;
    static constexpr int TAGGED_LENGTH = 6;

    // The largest packet; one record of the transport carries one packet.
    static constexpr int MAX_PACKET_SIZE = 0x7FFE;
    // The writer's shared buffer.
    static constexpr size_t BUFFER_SIZE = 32768;

    // Names read from packets (the packet's and the fields') keep at most this many
    // characters.
    static constexpr size_t MAX_NAME_LENGTH = 63;
};

// The process-wide packet mode under which new packers write (0 at start). Only 0, 0xFFEE
// and 0xFFEF are taken; any other value is refused (false) and the mode stays.
bool KvSetGlobalPacketMode(int iMode);
int KvGetGlobalPacketMode();
