// A row of colours a paint keeps because its rows repeat: computed once by the paint's own
// fetch, so handing it out again gives exactly the colours a fetch would.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace gfx {

class KeptRow {
public:
    // The colours of pixels x .. x+len-1: those kept when the kept row starts at x and is long
    // enough, else `fetch(x, n, out)` writes them anew (n at least len) and they are kept. A
    // fetch's colours depend on where its run starts (the stepping starts there), so a row is
    // only reused from the same start.
    template <typename Fetch>
    const uint32_t* get(int x, int len, Fetch fetch) {
        if (x != x_ || size_t(len) > pixels_.size()) {
            pixels_.resize(std::max(size_t(len), pixels_.size()));
            fetch(x, int(pixels_.size()), pixels_.data());
            x_ = x;
        }
        return pixels_.data();
    }

private:
    int x_ = 0;
    std::vector<uint32_t> pixels_;
};

}  // namespace gfx
