#include "client/app/RvTaskMessage219.h"

RvTaskMessage219::RvTaskMessage219(const std::vector<Entry>& kEntries) : RvTaskMessage(219), m_kEntries(kEntries)
{
}
