#pragma once
// The CryptoAPI hash functions the updater uses: a context of the default provider, MD5 and
// SHA-1 hash objects, their digest size and value. The digests come from OpenSSL.
//
// Handles are the layer's own: a context is released with CryptReleaseContext, a hash with
// CryptDestroyHash. A hash whose value was read takes no more data (NTE_BAD_HASH_STATE).

#include <windows.h>

typedef ULONG_PTR HCRYPTPROV;
typedef ULONG_PTR HCRYPTHASH;
typedef ULONG_PTR HCRYPTKEY;
typedef unsigned int ALG_ID;

#define PROV_RSA_FULL 1

#define CRYPT_VERIFYCONTEXT 0xF0000000u
#define CRYPT_NEWKEYSET 0x00000008u

#define CALG_MD5 0x00008003u
#define CALG_SHA1 0x00008004u

#define HP_ALGID 0x0001
#define HP_HASHVAL 0x0002
#define HP_HASHSIZE 0x0004

#define NTE_BAD_HASH ((HRESULT)0x80090002L)
#define NTE_BAD_LEN ((HRESULT)0x80090004L)
#define NTE_BAD_ALGID ((HRESULT)0x80090008L)
#define NTE_BAD_FLAGS ((HRESULT)0x80090009L)
#define NTE_BAD_TYPE ((HRESULT)0x8009000AL)
#define NTE_BAD_UID ((HRESULT)0x80090001L)
#define NTE_BAD_HASH_STATE ((HRESULT)0x8009000CL)
#define NTE_BAD_KEYSET ((HRESULT)0x80090016L)
#define NTE_FAIL ((HRESULT)0x80090020L)

// A context of the default provider: the container and the provider must be null, the type
// PROV_RSA_FULL, the flags 0, CRYPT_VERIFYCONTEXT or CRYPT_NEWKEYSET.
BOOL CryptAcquireContextA(HCRYPTPROV* phProv, LPCSTR szContainer, LPCSTR szProvider, DWORD dwProvType, DWORD dwFlags);
BOOL CryptReleaseContext(HCRYPTPROV hProv, DWORD dwFlags);

// An MD5 or SHA-1 hash object; no key, no flags (NTE_BAD_ALGID for another algorithm).
BOOL CryptCreateHash(HCRYPTPROV hProv, ALG_ID Algid, HCRYPTKEY hKey, DWORD dwFlags, HCRYPTHASH* phHash);
BOOL CryptHashData(HCRYPTHASH hHash, const BYTE* pbData, DWORD dwDataLen, DWORD dwFlags);
// HP_HASHSIZE: a DWORD; HP_HASHVAL: the digest (finishing the hash); HP_ALGID: the algorithm.
// With a null pbData only *pdwDataLen is set; a buffer too small gives ERROR_MORE_DATA and the
// size needed.
BOOL CryptGetHashParam(HCRYPTHASH hHash, DWORD dwParam, BYTE* pbData, DWORD* pdwDataLen, DWORD dwFlags);
BOOL CryptDestroyHash(HCRYPTHASH hHash);

#define CryptAcquireContext CryptAcquireContextA
