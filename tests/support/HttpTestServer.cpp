/*
 * Serves configured answers over loopback HTTP, or HTTPS, from a thread of its own, and records
 * the requests it gets. Run is a poll loop that owns the connections: it reads bytes, cuts
 * complete requests out of them and passes each to Answer, which looks up the route and queues the
 * response for later passes to send. Routes, recorded requests and the stop flag are shared with
 * the test's thread under m_lock. With TLS the session works on memory buffers, and the loop
 * carries the encrypted bytes to and from the socket.
 */
#include "tests/support/HttpTestServer.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace talveri::test {

// One connection, used only by the server's thread. It is copied into Run's list, so it has no
// destructor that closes anything: Run frees the session and the descriptor itself when it drops
// the client.
struct HttpTestServer::Client
{
    int fd = -1;
    int number = 0;
    std::string in;
    std::string out;
    bool closeWhenSent = false;
    bool silent = false; // stalled: nothing more is read or sent
    // What poll reported for this client, kept here because positions in the list shift when a
    // client is dropped.
    short revents = 0;
    // With TLS: the session over two memory buffers (what came in, what is to go), and the encrypted bytes
    // waiting for the socket (`out` holds the plain answer until the session takes it).
    SSL* tls = nullptr;
    std::string wire;
};

namespace {

// A certificate for the loopback server, signed by its own key.
bool MakeCertificate(SSL_CTX* context, const std::string& file)
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    bool ok = key && certificate;
    if (ok) {
        // The field counts from zero, so 2 means X.509 version 3, the version that allows the
        // extensions added below.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), static_cast<long>(::getpid()));
        // Valid from an hour ago until a day from now, which leaves room for a clock that is
        // slightly off.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer and subject are the same name, as a self-signed certificate requires.
        X509_set_issuer_name(certificate, name);
        X509V3_CTX v3;
        X509V3_set_ctx_nodb(&v3);
        X509V3_set_ctx(&v3, certificate, certificate, nullptr, nullptr, 0);
        // Clients match the address or name they connect to against the alternative names. CA:TRUE
        // lets a client load the written file as its own trusted root.
        for (const auto& [id, value] : {std::pair<int, const char*>{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                                        {NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &v3, id, value);
            ok = ok && extension && X509_add_ext(certificate, extension, -1);
            // X509_add_ext stores a copy, so the extension is freed whether or not it was added;
            // freeing null does nothing.
            X509_EXTENSION_free(extension);
        }
        // Signed only after all fields and extensions are in place, because the signature covers
        // them.
        ok = ok && X509_sign(certificate, key, EVP_sha256()) > 0 && SSL_CTX_use_certificate(context, certificate) == 1 &&
             SSL_CTX_use_PrivateKey(context, key) == 1;
        // Only the certificate goes into the file; the private key stays in the context.
        FILE* out = ok ? std::fopen(file.c_str(), "wb") : nullptr;
        ok = out && PEM_write_X509(out, certificate) == 1;
        if (out)
            std::fclose(out);
    }
    // The context holds its own references to certificate and key by now, so these can go on
    // success and failure alike.
    X509_free(certificate);
    EVP_PKEY_free(key);
    return ok;
}

// Moves what the session has to send onto the socket's queue.
void DrainTls(SSL* tls, std::string& wire)
{
    char buffer[4096];
    int got = 0;
    // An empty memory buffer gives a result of zero or less, which ends the loop. Handshake
    // replies come out here as well as answers, so this has to run after SSL_read and after
    // SSL_write.
    while ((got = BIO_read(SSL_get_wbio(tls), buffer, sizeof(buffer))) > 0)
        wire.append(buffer, static_cast<size_t>(got));
}

} // namespace

// Turns each three bytes into four digits of six bits. "Man" is 0x4D616E, which splits into 19,
// 22, 5 and 46 and gives "TWFu".
std::string Base64(const std::string& bytes)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts keep bytes from 0x80 up from being sign-extended, which would spoil the other
        // bits of the group.
        unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
        out += digits[v >> 18];
        out += digits[(v >> 12) & 63];
        out += digits[(v >> 6) & 63];
        out += digits[v & 63];
    }
    // One byte left over gives two digits and two signs of padding, "M" becoming "TQ=="; two bytes
    // give three digits and one, "Ma" becoming "TWE=". When the length divides by three, neither
    // branch runs.
    if (i + 1 == bytes.size()) {
        unsigned v = (unsigned char)bytes[i] << 16;
        out += digits[v >> 18];
        out += digits[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8;
        out += digits[v >> 18];
        out += digits[(v >> 12) & 63];
        out += digits[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

bool HttpTestServer::StartTls()
{
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    // Stored before the certificate is made, so the destructor frees the context even when that
    // step fails.
    m_tls = context;
    // Process id and port together keep servers that run side by side from sharing a file. The
    // port must therefore be known before this is called.
    m_certificateFile = "https-test-server-" + std::to_string(::getpid()) + "-" + std::to_string(m_port) + ".pem";
    return context && MakeCertificate(context, m_certificateFile);
}

HttpTestServer::HttpTestServer(Tls tls)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t size = sizeof(address);
    // The steps run in order and the first failure skips the rest. m_listener is then -1 and no
    // thread is started.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(m_listener, 16) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
        ::pipe(m_wake) != 0) {
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
        return;
    }
    m_port = ntohs(address.sin_port);
    if (tls == Tls::On && !StartTls()) {
        ::close(m_listener);
        m_listener = -1;
        return;
    }
    ::fcntl(m_listener, F_SETFL, O_NONBLOCK);
    // Started last, since the thread reads the listener, the pipe and the TLS context as soon as
    // it runs.
    m_thread = std::thread([this] { Run(); });
}

HttpTestServer::~HttpTestServer()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stop = true;
    }
    if (m_wake[1] >= 0) {
        // Ends the poll at once instead of after its timeout. The flag is set first, so the thread
        // finds it when it wakes.
        char c = 0;
        (void)!::write(m_wake[1], &c, 1);
    }
    // The thread has to be finished before the descriptors and the TLS context that it uses are
    // released below.
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
    for (int fd : m_wake)
        if (fd >= 0)
            ::close(fd);
    SSL_CTX_free(static_cast<SSL_CTX*>(m_tls));
    if (!m_certificateFile.empty())
        std::remove(m_certificateFile.c_str());
}

void HttpTestServer::SetRoute(const std::string& path, const HttpTestRoute& route)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Replaces an earlier route for the path. A request that Answer has already looked up keeps
    // the copy it took.
    m_routes[path] = route;
}

void HttpTestServer::RemoveRoute(const std::string& path)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_routes.erase(path);
}

std::vector<HttpTestRequest> HttpTestServer::Requests() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Returns a copy, so the caller can go through it while the server records more.
    return m_requests;
}

void HttpTestServer::ClearRequests()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_requests.clear();
}

namespace {

// The value of a header line of the name (with its colon), "" when the line is another's.
std::string HeaderValue(const std::string& line, const char* name)
{
    const size_t length = std::strlen(name);
    // Header names compare without regard to case: "content-length: 12" gives "12" for
    // "Content-Length:". A header with an empty value looks the same as another line.
    if (strncasecmp(line.c_str(), name, length) != 0)
        return std::string();
    size_t value = length;
    while (value < line.size() && line[value] == ' ')
        ++value;
    return line.substr(value);
}

// The Content-Length of a request's head, 0 when it has none.
size_t BodyLength(const std::string& head)
{
    // Starts at the first line break, so the request line is skipped. The head comes without its
    // closing blank line, so the last header has no break behind it and runs to the end: in "GET /
    // HTTP/1.1\r\nContent-Length: 5" the break is at 14 and the rest yields 5.
    for (size_t at = head.find("\r\n"); at != std::string::npos; at = head.find("\r\n", at + 2)) {
        const size_t next = head.find("\r\n", at + 2);
        const std::string value =
            HeaderValue(head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2),
                        "Content-Length:");
        if (!value.empty())
            return static_cast<size_t>(std::strtoul(value.c_str(), nullptr, 10));
    }
    return 0;
}

} // namespace

// Records one complete request and queues its answer in client.out without sending. What happens
// to the connection afterwards is left to Run through closeWhenSent and silent.
void HttpTestServer::Answer(Client& client, const std::string& head, const std::string& body)
{
    HttpTestRequest request;
    request.connection = client.number;
    request.body = body;
    const size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    // For "GET /a HTTP/1.1" the blanks are at 3 and 6, giving the method "GET" and the path "/a".
    // Without a second blank the path runs to the end of the line, as substr clamps the length.
    const size_t blank1 = first.find(' ');
    const size_t blank2 = first.find(' ', blank1 + 1);
    request.method = first.substr(0, blank1);
    request.path = blank1 == std::string::npos ? "" : first.substr(blank1 + 1, blank2 - blank1 - 1);
    size_t at = lineEnd;
    while (at != std::string::npos && at + 2 < head.size()) {
        const size_t next = head.find("\r\n", at + 2);
        const std::string line = head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
        if (strncasecmp(line.c_str(), "Authorization:", 14) == 0) {
            size_t value = 14;
            while (value < line.size() && line[value] == ' ')
                ++value;
            request.authorization = line.substr(value);
        }
        if (strncasecmp(line.c_str(), "Content-Type:", 13) == 0)
            request.contentType = HeaderValue(line, "Content-Type:");
        if (strncasecmp(line.c_str(), "Cookie:", 7) == 0)
            request.cookie = HeaderValue(line, "Cookie:");
        at = next;
    }
    HttpTestRoute route;
    bool known = false;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Recorded before any answer is queued, so a test that has received the answer also finds
        // the request. Requests that end in 404, 401 or a bare close are recorded too.
        m_requests.push_back(request);
        auto found = m_routes.find(request.path);
        if (found != m_routes.end()) {
            // Copied under the lock, so that SetRoute or RemoveRoute can run while the answer is
            // being built.
            route = found->second;
            known = true;
        }
    }
    if (!known) {
        route = HttpTestRoute();
        route.status = 404;
        route.body = "not here";
    }
    if (route.closeWithoutAnswer) {
        // Queues nothing, so Run closes the connection once answers to earlier requests on it have
        // gone out.
        client.closeWhenSent = true;
        return;
    }
    // The whole header value must match: user "u" with password "p" needs "Basic dTpw". The
    // refusal leaves the connection open, so the client can try again on it with credentials.
    if (!route.user.empty() && request.authorization != "Basic " + Base64(route.user + ":" + route.password)) {
        const std::string challenge = "credentials needed";
        client.out += "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"updates\"\r\nContent-Length: " +
                      std::to_string(challenge.size()) + "\r\n\r\n" + challenge;
        return;
    }
    std::string response = "HTTP/1.1 " + std::to_string(route.status) + (route.status == 200 ? " OK" : " Status") + "\r\n";
    if (route.chunked)
        response += "Transfer-Encoding: chunked\r\n";
    else if (route.length == HttpTestRoute::Length::Right)
        response += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
    else if (route.length == HttpTestRoute::Length::Given)
        response += "Content-Length: " + route.lengthValue + "\r\n";
    // With neither a length nor chunks the client can tell the end of the body only by the close,
    // which is requested at the end of this method.
    if (route.length == HttpTestRoute::Length::Absent && !route.chunked)
        response += "Connection: close\r\n";
    for (const std::string& line : route.headers)
        response += line + "\r\n";
    response += "\r\n";
    std::string answer = route.body;
    if (route.chunked) {
        std::string chunks;
        // chunkSize must be above zero for the loop to advance. A body of 10 bytes with chunkSize
        // 4 goes out as 4, 4 and 2 bytes, followed by the closing chunk of size 0.
        for (size_t i = 0; i < answer.size(); i += route.chunkSize) {
            const std::string piece = answer.substr(i, route.chunkSize);
            char size[32];
            // Chunk sizes are hexadecimal: 26 bytes are announced as "1a".
            std::snprintf(size, sizeof(size), "%zx\r\n", piece.size());
            chunks += size + piece + "\r\n";
        }
        chunks += "0\r\n\r\n";
        answer = chunks;
    }
    // Counts bytes of the body as sent, chunk framing included; the headers go out whole. A
    // Content-Length taken from the body still names its full size, so the client notices that
    // bytes are missing. A cut at or past the end has no effect.
    if (route.cutAfter != std::string::npos && route.cutAfter < answer.size()) {
        answer.resize(route.cutAfter);
        client.out += response + answer;
        // A stalled client still gets what is queued, and then the connection stays open in
        // silence; otherwise it is closed once the queue is empty.
        if (route.stallAfterCut)
            client.silent = true;
        else
            client.closeWhenSent = true;
        return;
    }
    client.out += response + answer;
    if (route.length == HttpTestRoute::Length::Absent && !route.chunked)
        client.closeWhenSent = true;
}

void HttpTestServer::Run()
{
    std::vector<Client> clients;
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_stop)
                break;
        }
        std::vector<pollfd> fds;
        // Slot 0 is the listener, slot 1 the wake pipe, and the clients follow in list order,
        // hence the i + 2 below.
        fds.push_back({m_listener, POLLIN, 0});
        fds.push_back({m_wake[0], POLLIN, 0});
        for (const Client& client : clients) {
            // A stalled client with nothing queued asks for no events; poll still reports its
            // hang-ups and errors.
            short events = client.silent && client.out.empty() ? 0 : POLLIN;
            // Asked for only while something is waiting. A socket with room to send is writable
            // nearly all the time, and poll would return at once on every pass.
            if (!client.out.empty() || !client.wire.empty())
                events |= POLLOUT;
            fds.push_back({client.fd, events, 0});
        }
        ::poll(fds.data(), fds.size(), 20);
        // Copied before a new client is added or an old one erased, while the positions still
        // match. A client accepted in this pass starts with 0 and is served from the next one.
        for (size_t i = 0; i < clients.size(); ++i)
            clients[i].revents = fds[i + 2].revents;
        if (fds[0].revents & POLLIN) {
            int fd = ::accept(m_listener, nullptr, nullptr);
            if (fd >= 0) {
                ::fcntl(fd, F_SETFL, O_NONBLOCK);
                Client client;
                client.fd = fd;
                if (m_tls) {
                    client.tls = SSL_new(static_cast<SSL_CTX*>(m_tls));
                    // The session takes over both buffers, so SSL_free releases them with it.
                    SSL_set_bio(client.tls, BIO_new(BIO_s_mem()), BIO_new(BIO_s_mem()));
                    SSL_set_accept_state(client.tls);
                }
                {
                    std::lock_guard<std::mutex> guard(m_lock);
                    client.number = ++m_connections;
                }
                clients.push_back(client);
            }
        }
        for (size_t i = 0; i < clients.size(); ++i) {
            Client& client = clients[i];
            const short revents = client.revents;
            client.revents = 0;
            bool drop = false;
            if ((revents & POLLIN) && !client.silent) {
                char buffer[4096];
                ssize_t got = ::recv(client.fd, buffer, sizeof(buffer), 0);
                // poll reported the socket readable, so 0 here is the peer's end of stream and a
                // negative result counts as a lost connection.
                if (got <= 0)
                    drop = true;
                else if (!client.tls)
                    client.in.append(buffer, static_cast<size_t>(got));
                else {
                    BIO_write(SSL_get_rbio(client.tls), buffer, static_cast<int>(got));
                    int plain = 0;
                    // SSL_read also carries the handshake forward, so this loop may run without
                    // giving any plain bytes. It ends when the session needs more input, which the
                    // error check below tells apart from a real failure.
                    while ((plain = SSL_read(client.tls, buffer, sizeof(buffer))) > 0)
                        client.in.append(buffer, static_cast<size_t>(plain));
                    const int error = SSL_get_error(client.tls, plain);
                    if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
                        drop = true; // a failed handshake or a closed session
                    DrainTls(client.tls, client.wire);
                }
                size_t end;
                // One read can bring several requests, and they are answered in order. An answer
                // that closes or stalls the connection stops the loop, and requests behind it stay
                // unanswered.
                while (!drop && !client.silent && !client.closeWhenSent &&
                       (end = client.in.find("\r\n\r\n")) != std::string::npos) {
                    const std::string head = client.in.substr(0, end);
                    const size_t length = BodyLength(head);
                    // Nothing has been removed yet, so the same head is found and parsed again
                    // when more bytes arrive.
                    if (client.in.size() < end + 4 + length)
                        break; // the body is still coming
                    const std::string body = client.in.substr(end + 4, length);
                    client.in.erase(0, end + 4 + length);
                    Answer(client, head, body);
                }
            } else if (revents & (POLLHUP | POLLERR))
                drop = true;
            // The plain answer waits until the handshake is done. The session writes into a memory
            // buffer that grows, so a successful SSL_write has taken the whole answer and out can
            // be cleared.
            if (!drop && client.tls && !client.out.empty() && SSL_is_init_finished(client.tls)) {
                if (SSL_write(client.tls, client.out.data(), static_cast<int>(client.out.size())) > 0)
                    client.out.clear();
                DrainTls(client.tls, client.wire);
            }
            // What goes on the socket: the encrypted bytes with TLS, the plain answer without.
            std::string& pending = client.tls ? client.wire : client.out;
            if (!drop && !pending.empty() && (revents & POLLOUT)) {
                // MSG_NOSIGNAL turns a vanished peer into an error; SIGPIPE would by default end
                // the whole test program. A partial send removes only what went out, and the rest
                // waits for the next POLLOUT.
                ssize_t sent = ::send(client.fd, pending.data(), pending.size(), MSG_NOSIGNAL);
                if (sent < 0)
                    drop = true;
                else
                    pending.erase(0, static_cast<size_t>(sent));
            }
            // Both queues must be empty: an answer may still be plain in out or already encrypted
            // in wire.
            if (!drop && client.out.empty() && client.wire.empty() && client.closeWhenSent)
                drop = true;
            if (drop) {
                SSL_free(client.tls);
                ::close(client.fd);
                clients.erase(clients.begin() + static_cast<long>(i));
                // The next client has moved into this position. At position 0 the unsigned index
                // wraps around, and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    // Connections still open when the server stops are closed without sending what they have
    // queued.
    for (Client& client : clients) {
        SSL_free(client.tls);
        ::close(client.fd);
    }
}

} // namespace talveri::test
