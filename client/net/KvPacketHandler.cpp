/*
 * Starts both bases without an owner, which KvNetwork sets as their friend.
 */
#include "client/net/KvPacketHandler.h"

KvPacketHandler::KvPacketHandler() : m_pkOwner(nullptr), m_usPacketId(0)
{
}

KvPacketHandler::~KvPacketHandler() = default;

KvRawListener::KvRawListener() : m_pkOwner(nullptr)
{
}

KvRawListener::~KvRawListener() = default;
