/*
 * Keeps one process-wide flag, off until set, behind a setter and getter.
 */
#include "client/app/ExtendedLighting.h"

namespace {

bool g_bExtendedLighting = false;

} // namespace

void SetExtendedLighting(bool bOn)
{
    g_bExtendedLighting = bOn;
}

bool IsExtendedLighting()
{
    return g_bExtendedLighting;
}
