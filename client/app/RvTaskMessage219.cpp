#include "client/app/RvTaskMessage219.h"

#include <utility>

RvTaskMessage219::RvTaskMessage219(const std::vector<Entry>& kEntries) : RvTaskMessage(219), m_kEntries(kEntries)
{
}

RvTaskMessage219::RvTaskMessage219(std::vector<Entry>&& kEntries) : RvTaskMessage(219), m_kEntries(std::move(kEntries))
{
}
