// The bases of every wrapper class: its objects live on the GDI+ heap and record their last status.
#pragma once

#include <new>

#include "gdiplusflat.h"

namespace Gdiplus {

class GdiplusBase {
public:
    // Non-throwing: when the heap is exhausted, `new` yields a null pointer and constructs nothing.
    void* operator new(size_t size) noexcept { return GdipAlloc(size); }
    void* operator new[](size_t size) noexcept { return GdipAlloc(size); }
    void operator delete(void* ptr) { GdipFree(ptr); }
    void operator delete[](void* ptr) { GdipFree(ptr); }
};

// What every wrapper keeps besides its native object: the status of its last failed call, which
// GetLastStatus hands out once and then resets to Ok.
class GdiplusWrapper : public GdiplusBase {
public:
    Status GetLastStatus() const {
        Status s = lastResult;
        lastResult = Ok;
        return s;
    }

protected:
    Status SetStatus(Status s) const { return s == Ok ? s : (lastResult = s); }

    mutable Status lastResult = Ok;
};

}  // namespace Gdiplus
