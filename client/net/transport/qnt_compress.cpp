#include "client/net/transport/qnt_compress.h"

#include "client/net/transport/qnt_memory.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

const unsigned char kQntCompressMagic1[4] = {'g', 'z', 'i', 'p'};
const unsigned char kQntCompressMagic2[4] = {'l', 'v', '6', 0};

struct qnt_compress_state
{
    bool ready;
    bool deflate_started;
    bool inflate_started;
    z_stream deflater;
    z_stream inflater;
    char* work; // container being built: work size + work size / 16
    int work_capacity;
    char* decompressed; // work size
    int work_size;
};

qnt_compress_state g_qnt_compress;

int g_qnt_compress_raw = 0;
int g_qnt_compress_container = 0;
int g_qnt_decompress_raw = 0;
int g_qnt_decompress_body = 0;

uint32_t qnt_compress_get_le(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

void qnt_compress_put_le(unsigned char* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(value >> (8 * i));
}

bool qnt_compress_magic_ok(const void* header)
{
    const auto* h = static_cast<const unsigned char*>(header);
    return std::memcmp(h, kQntCompressMagic1, 4) == 0 && std::memcmp(h + 12, kQntCompressMagic2, 4) == 0;
}

const char* qnt_compress_zlib_message(const z_stream& stream)
{
    return stream.msg ? stream.msg : "???";
}

bool qnt_compress_is_zlib_error(int result)
{
    return result == Z_STREAM_ERROR || result == Z_DATA_ERROR || result == Z_MEM_ERROR || result == Z_NEED_DICT ||
           result == Z_VERSION_ERROR;
}

} // namespace

int qnt_compress_init(int work_size)
{
    qnt_compress_state& state = g_qnt_compress;
    if (state.ready) {
        std::fprintf(stderr, "Warning: already initialized.\n");
        return 1;
    }
    std::memset(&state.deflater, 0, sizeof(state.deflater));
    std::memset(&state.inflater, 0, sizeof(state.inflater));
    if (deflateInit(&state.deflater, Z_DEFAULT_COMPRESSION) != Z_OK) {
        std::fprintf(stderr, "deflateInit: %s\n", qnt_compress_zlib_message(state.deflater));
        return 0;
    }
    state.deflate_started = true;
    if (inflateInit(&state.inflater) != Z_OK) {
        std::fprintf(stderr, "inflateInit: %s\n", qnt_compress_zlib_message(state.inflater));
        qnt_compress_end();
        return 0;
    }
    state.inflate_started = true;
    if (work_size < QNT_COMPRESS_MIN_WORK)
        work_size = QNT_COMPRESS_MIN_WORK;
    if (work_size > QNT_COMPRESS_MAX_WORK)
        work_size = QNT_COMPRESS_MAX_WORK;
    state.work_capacity = work_size + work_size / 16;
    state.work = static_cast<char*>(qnt_malloc(static_cast<size_t>(state.work_capacity)));
    state.decompressed = static_cast<char*>(qnt_malloc(static_cast<size_t>(work_size)));
    if (!state.work || !state.decompressed) {
        std::fprintf(stderr, "Fatal: memory error.\n");
        qnt_compress_end();
        return 0;
    }
    state.work_size = work_size;
    state.ready = true;
    return 1;
}

void qnt_compress_end(void)
{
    qnt_compress_state& state = g_qnt_compress;
    if (state.work)
        qnt_free(state.work);
    if (state.decompressed)
        qnt_free(state.decompressed);
    if (state.deflate_started)
        deflateEnd(&state.deflater);
    if (state.inflate_started)
        inflateEnd(&state.inflater);
    state = qnt_compress_state{};
}

int qnt_compress_is_ready(void)
{
    return g_qnt_compress.ready ? 1 : 0;
}

int qnt_compress_work_size(void)
{
    return g_qnt_compress.ready ? g_qnt_compress.work_size : 0;
}

const char* qnt_compress(const void* raw, int n, int* container_length)
{
    qnt_compress_state& state = g_qnt_compress;
    if (!state.ready || !raw || n <= 0 || n > state.work_size)
        return nullptr;
    auto* header = reinterpret_cast<unsigned char*>(state.work);
    std::memcpy(header, kQntCompressMagic1, 4);
    qnt_compress_put_le(header + 4, static_cast<uint32_t>(n));
    std::memcpy(header + 12, kQntCompressMagic2, 4);

    deflateReset(&state.deflater);
    state.deflater.next_in = static_cast<Bytef*>(const_cast<void*>(raw));
    state.deflater.avail_in = static_cast<uInt>(n);
    state.deflater.next_out = header + QNT_COMPRESS_HEADER;
    state.deflater.avail_out = static_cast<uInt>(state.work_capacity - QNT_COMPRESS_HEADER);
    int result = deflate(&state.deflater, Z_FINISH);
    if (result != Z_STREAM_END && qnt_compress_is_zlib_error(result)) {
        std::fprintf(stderr, "deflate: %s\n", qnt_compress_zlib_message(state.deflater));
        return nullptr;
    }
    // A stream that did not end ran out of room: the bytes do not compress, so they are stored.
    long body = result == Z_STREAM_END ? static_cast<long>(state.deflater.total_out) : static_cast<long>(n);
    int length = 0;
    if (body + QNT_COMPRESS_HEADER >= n) {
        std::memcpy(header + QNT_COMPRESS_HEADER, raw, static_cast<size_t>(n));
        body = n;
    } else {
        length = static_cast<int>(body) + QNT_COMPRESS_HEADER;
    }
    qnt_compress_put_le(header + 8, static_cast<uint32_t>(body));
    if (container_length)
        *container_length = length;
    return state.work;
}

const char* qnt_decompress(const void* container, int length, int* raw_length)
{
    qnt_compress_state& state = g_qnt_compress;
    if (raw_length)
        *raw_length = 0;
    if (!state.ready || !container || length < QNT_COMPRESS_HEADER || !qnt_compress_magic_ok(container))
        return nullptr;
    const auto* header = static_cast<const unsigned char*>(container);
    uint32_t raw = qnt_compress_get_le(header + 4);
    uint32_t body = qnt_compress_get_le(header + 8);
    if (body != static_cast<uint32_t>(length - QNT_COMPRESS_HEADER))
        return nullptr;
    if (raw == 0 || raw > static_cast<uint32_t>(state.work_size))
        return nullptr;
    if (body == raw) {
        std::memcpy(state.decompressed, header + QNT_COMPRESS_HEADER, raw);
    } else {
        inflateReset(&state.inflater);
        state.inflater.next_in = const_cast<Bytef*>(header + QNT_COMPRESS_HEADER);
        state.inflater.avail_in = body;
        state.inflater.next_out = reinterpret_cast<Bytef*>(state.decompressed);
        state.inflater.avail_out = raw;
        int result = inflate(&state.inflater, Z_FINISH);
        if (result != Z_STREAM_END) {
            if (qnt_compress_is_zlib_error(result))
                std::fprintf(stderr, "inflate: %s %d\n", qnt_compress_zlib_message(state.inflater), result);
            return nullptr;
        }
        if (state.inflater.total_out != raw)
            return nullptr;
    }
    if (raw_length)
        *raw_length = static_cast<int>(raw);
    return state.decompressed;
}

unsigned qnt_compress_body_length(const void* header)
{
    if (!header || !qnt_compress_magic_ok(header))
        return 0;
    return qnt_compress_get_le(static_cast<const unsigned char*>(header) + 8);
}

unsigned qnt_compress_raw_length(const void* header)
{
    if (!header || !qnt_compress_magic_ok(header))
        return 0;
    return qnt_compress_get_le(static_cast<const unsigned char*>(header) + 4);
}

void qnt_reset_compress_stat(void)
{
    g_qnt_compress_raw = g_qnt_compress_container = 0;
    g_qnt_decompress_raw = g_qnt_decompress_body = 0;
}

void qnt_get_compress_stat(int* raw, int* container)
{
    if (raw)
        *raw = g_qnt_compress_raw;
    if (container)
        *container = g_qnt_compress_container;
}

void qnt_get_decompress_stat(int* raw, int* body)
{
    if (raw)
        *raw = g_qnt_decompress_raw;
    if (body)
        *body = g_qnt_decompress_body;
}

void qnt_set_compress_stat(int raw, int container)
{
    g_qnt_compress_raw = raw;
    g_qnt_compress_container = container;
}

void qnt_set_decompress_stat(int raw, int body)
{
    g_qnt_decompress_raw = raw;
    g_qnt_decompress_body = body;
}
