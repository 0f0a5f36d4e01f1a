// The one interface between the rasterizer and whatever consumes coverage.
#pragma once

#include <cstdint>

namespace gfx {

// Receives coverage row by row, left to right within a row, rows top to
// bottom. Coverage 255 is full. The rasterizer never reports a zero span.
struct SpanSink {
    // Pixels x .. x+len-1 of row y all have coverage `coverage`.
    virtual void span(int y, int x, int len, uint8_t coverage) = 0;
    // Pixels x .. x+len-1 of row y have coverage[0 .. len-1].
    virtual void mask(int y, int x, int len, const uint8_t* coverage) = 0;

    // Full coverage of runs[i].x .. runs[i].x + runs[i].len - 1 in row
    // y0 + i, for count rows (a run of length 0 covers nothing): a whole
    // aliased shape in one call. By default, one span per run.
    struct Run {
        int x, len;
    };
    virtual void fullRows(int y0, int count, const Run* runs) {
        for (int i = 0; i < count; ++i)
            if (runs[i].len > 0) span(y0 + i, runs[i].x, runs[i].len, 255);
    }

    // The longest stretch of one coverage between two masks of a row that the sink would
    // rather take inside one longer mask (its pixels given that coverage) than as a span of its
    // own: a sink whose pixels come out the same either way, and for which a call costs more
    // than a few pixels, says so. 0 (the default): masks and spans exactly as the coverage runs.
    virtual int maskJoinGap() const { return 0; }

protected:
    ~SpanSink() = default;
};

}  // namespace gfx
