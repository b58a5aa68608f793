#pragma once
// The count of D3DX objects (buffers, constant tables) not yet released, for tests.

#include <cstddef>

namespace plat::d3dx9 {

void ObjectMade();
void ObjectGone();
size_t LiveObjectCount();

} // namespace plat::d3dx9
