/*
 * Joins the challenge, account and password without separators before hashing, so 7, "ab" and "c"
 * are hashed as 7abc.
 */
#include "client/net/RvLoginDigest.h"

#include "client/app/RvSecretWipe.h"
#include "client/net/transport/qnt_sha1.h"

#include <cstdio>
#include <cstring>

bool RvMakeLoginDigest(int iChallenge, const char* pcAccountName, const char* pcPassword, char* pcOut, size_t stOutSize)
{
    // The 40 digits and their NUL need 41 bytes, so a size of 40 is refused.
    if (!pcOut || stOutSize <= 40)
        return false;
    char acText[256];
    snprintf(acText, sizeof(acText), "%d%s%s", iChallenge, pcAccountName ? pcAccountName : "",
             pcPassword ? pcPassword : "");
    // The terminated text, whatever the buffer held behind it.
    const int iResult =
        qnt_sha1_buffer_checksum(acText, static_cast<int>(strlen(acText)), pcOut, static_cast<int>(stOutSize));
    RvWipeSecret(acText, sizeof(acText));
    return iResult >= 0 && pcOut[0] != '\0';
}
