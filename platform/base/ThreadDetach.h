#pragma once
// What the layer's areas keep for each thread (a library's thread state) and give back when the
// thread ends. The layer's threads run these handlers on the ending thread itself, after its
// procedure and before its handle is signalled, as the platform tells its libraries of a thread's
// end: so a process that ends once it has waited for its threads leaves no thread's state behind.

namespace plat {

// Adds a handler; one added before is not added again.
void AddThreadDetachHandler(void (*handler)());
// Runs every handler on the calling thread, in the order they were added.
void RunThreadDetachHandlers();

} // namespace plat
