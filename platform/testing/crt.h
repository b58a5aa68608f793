#pragma once
// Steering of the layer's C run time for tests.

namespace plat::testing {

// Every thread's rand goes on from this seed at its next call, as if each thread had called
// srand(seed); threads started later begin there too. A test that drives code running on
// another thread steers its random numbers this way.
void SetRandSeed(unsigned int seed);

// Back to the sequence a process starts with: seed 1 on every thread.
void ResetRand();

} // namespace plat::testing
