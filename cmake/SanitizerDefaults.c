/* The sanitizers' defaults for every program of a checked build; ASAN_OPTIONS in the environment comes after them
 * and wins.
 *
 * intercept_tls_get_addr=0: the address checker keeps a record of each thread's dynamic thread-local blocks, and
 * finds a block's bounds in the 16 bytes before it, as older C libraries laid them out. This C library takes the
 * block from malloc, so those bytes are the allocator's own header: a block that starts 16 bytes into a page hands
 * the leak check a range that starts at a small number, and its tracer dies there at the program's exit ("Tracer
 * caught signal 11", a failed run whose checks all passed). Mesa's and LLVM's threads take several such blocks a
 * run. The leak check needs no such record: what the dynamic loader allocates is a root of its own, so whatever a
 * dynamic thread-local holds stays reachable, and every leak is still reported. */
const char* __asan_default_options(void);

const char* __asan_default_options(void)
{
    return "intercept_tls_get_addr=0";
}
