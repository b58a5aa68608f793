/*
 * Holds one global page pointer, which Install overwrites without deleting the page it replaces.
 */
#include "client/app/RvInGameWebPage.h"

namespace {

RvInGameWebPage* g_pkInGameWebPage = nullptr;

} // namespace

RvInGameWebPage* RvInGameWebPage::Get()
{
    return g_pkInGameWebPage;
}

void RvInGameWebPage::Install(RvInGameWebPage* pkPage)
{
    g_pkInGameWebPage = pkPage;
}
