#pragma once
// The global operator new of a test program that links tests_support_failing_allocations: counted allocations,
// of which one chosen can be made to fail (std::bad_alloc, or null for the nothrow forms).

// The n-th allocation from now fails (0: the next one); -1 switches the failure off.
void FailAllocationAfter(long lCount);
// Whether the armed failure is still to come.
bool AllocationFailurePending();
