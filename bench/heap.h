// How much the heap is used while something runs (see heap.cpp).
#pragma once

namespace bench::heap {

struct Counts {
    long allocations;  // blocks taken
    long peakBytes;    // the most the bytes in use rose above where they stood at start()
};

void start();
Counts stop();

}  // namespace bench::heap
