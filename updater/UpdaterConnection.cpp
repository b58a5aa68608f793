#include "updater/UpdaterConnection.h"

#include <cstdlib>
#include <cstring>

UpdaterConnection& GetUpdaterConnection()
{
    static UpdaterConnection s_kConnection;
    return s_kConnection;
}

void CloseUpdaterRequest()
{
    UpdaterConnection& kConnection = GetUpdaterConnection();
    if (kConnection.m_hRequest)
        InternetCloseHandle(kConnection.m_hRequest);
    kConnection.m_hRequest = nullptr;
}

void CloseUpdaterConnection()
{
    CloseUpdaterRequest();
    UpdaterConnection& kConnection = GetUpdaterConnection();
    if (kConnection.m_hConnection)
        InternetCloseHandle(kConnection.m_hConnection);
    if (kConnection.m_hSession)
        InternetCloseHandle(kConnection.m_hSession);
    kConnection.m_hConnection = nullptr;
    kConnection.m_hSession = nullptr;
}

bool SendUpdaterRequest(const std::string& kObject)
{
    CloseUpdaterRequest();
    UpdaterConnection& kConnection = GetUpdaterConnection();
    kConnection.m_hRequest =
        HttpOpenRequestA(kConnection.m_hConnection, "GET", kObject.c_str(), nullptr, nullptr, nullptr, 0, 0);
    return kConnection.m_hRequest && HttpSendRequestA(kConnection.m_hRequest, nullptr, 0, nullptr, 0);
}

long QueryStatusCode(size_t stBuffer)
{
    std::vector<char> kText(stBuffer, '\0');
    DWORD dwLength = static_cast<DWORD>(stBuffer);
    if (!HttpQueryInfoA(GetUpdaterConnection().m_hRequest, HTTP_QUERY_STATUS_CODE, kText.data(), &dwLength, nullptr))
        return 0;
    return std::atol(kText.data());
}

bool QueryContentLength(uint64_t ullLimit, uint64_t& ullLength)
{
    char acText[32] = {};
    DWORD dwLength = sizeof(acText);
    if (!HttpQueryInfoA(GetUpdaterConnection().m_hRequest, HTTP_QUERY_CONTENT_LENGTH, acText, &dwLength, nullptr))
        return false;
    if (!acText[0])
        return false;
    uint64_t ullValue = 0;
    for (const char* pc = acText; *pc; ++pc) {
        if (*pc < '0' || *pc > '9')
            return false; // a sign, a blank or anything else
        ullValue = ullValue * 10u + static_cast<uint64_t>(*pc - '0');
        if (ullValue > ullLimit)
            return false;
    }
    ullLength = ullValue;
    return true;
}

BodyResult ReceiveBody(uint64_t ullLength, std::vector<unsigned char>& kOut, uint64_t& ullReceived,
                       const std::function<void(uint64_t)>& fnProgress)
{
    HINTERNET hRequest = GetUpdaterConnection().m_hRequest;
    kOut.assign(static_cast<size_t>(ullLength), 0);
    ullReceived = 0;
    std::vector<unsigned char> kBlock;
    for (;;) {
        DWORD dwAvailable = 0;
        if (!InternetQueryDataAvailable(hRequest, &dwAvailable, 0, 0))
            return BodyResult::ReadFailed;
        if (dwAvailable == 0)
            break;
        kBlock.resize(dwAvailable);
        DWORD dwRead = 0;
        if (!InternetReadFile(hRequest, kBlock.data(), dwAvailable, &dwRead))
            return BodyResult::ReadFailed;
        if (dwRead == 0)
            break;
        if (dwRead > ullLength - ullReceived)
            return BodyResult::TooLong; // nothing goes past the buffer
        std::memcpy(kOut.data() + ullReceived, kBlock.data(), dwRead);
        ullReceived += dwRead;
        if (fnProgress)
            fnProgress(ullReceived);
    }
    return ullReceived == ullLength ? BodyResult::Complete : BodyResult::Short;
}
