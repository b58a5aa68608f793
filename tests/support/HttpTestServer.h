#pragma once
// A small HTTP/1.1 server for tests, on 127.0.0.1 at a port the system chooses, run by one
// thread over every connection it has (keep-alive: one connection serves many requests).
// Each path answers as its route says; an unknown path answers 404. Every wait is bounded:
// the thread looks at its sockets every 20 ms and ends when the server is destroyed.
// Made with Tls::On it speaks https: its certificate (for 127.0.0.1 and localhost) is made
// when it starts, self-signed, and written to CertificateFile() for the client to trust.

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace talveri::test {

struct HttpTestRoute
{
    enum class Length
    {
        Right,  // Content-Length is the body's size
        Absent, // no Content-Length (the body ends with the connection, unless chunked)
        Given,  // Content-Length is `lengthValue`, whatever the body holds
    };
    int status = 200;
    std::string body;
    Length length = Length::Right;
    std::string lengthValue;
    bool chunked = false;           // the body in chunks of `chunkSize` bytes
    size_t chunkSize = 1000;
    size_t cutAfter = std::string::npos; // only this many body bytes are sent, then:
    bool stallAfterCut = false;     // the connection stays open and silent (else it is closed)
    bool closeWithoutAnswer = false; // the connection is closed as soon as the request is read
    std::string user, password;     // non-empty user: a Basic challenge until they come
    std::vector<std::string> headers; // further header lines of the answer ("Set-Cookie: a=1", "Location: /b")
};

struct HttpTestRequest
{
    std::string method;
    std::string path;
    std::string authorization; // the header's value, "" when none
    std::string contentType;   // the header's value, "" when none
    std::string cookie;        // the Cookie header's value, "" when none
    std::string body;          // the bytes its Content-Length gave
    int connection = 0;        // which connection carried it, numbered from 1
};

class HttpTestServer
{
public:
    enum class Tls
    {
        Off,
        On,
    };
    explicit HttpTestServer(Tls tls = Tls::Off);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    unsigned short Port() const { return m_port; }
    // With Tls::On: the PEM file of its certificate, in the working folder ("" when it is plain).
    const std::string& CertificateFile() const { return m_certificateFile; }
    bool Running() const { return m_listener >= 0; }

    void SetRoute(const std::string& path, const HttpTestRoute& route);
    void RemoveRoute(const std::string& path);
    std::vector<HttpTestRequest> Requests() const;
    void ClearRequests();

private:
    struct Client;
    void Run();
    void Answer(Client& client, const std::string& head, const std::string& body);

    bool StartTls();

    int m_listener = -1;
    void* m_tls = nullptr; // SSL_CTX, with Tls::On
    std::string m_certificateFile;
    unsigned short m_port = 0;
    int m_wake[2] = {-1, -1};
    mutable std::mutex m_lock;
    std::map<std::string, HttpTestRoute> m_routes;
    std::vector<HttpTestRequest> m_requests;
    int m_connections = 0;
    bool m_stop = false;
    std::thread m_thread;
};

// "user:password" in Base64, as a Basic Authorization header carries it after "Basic ".
std::string Base64(const std::string& bytes);

} // namespace talveri::test
