// The base of every wrapper class: its objects live on the GDI+ heap.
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

}  // namespace Gdiplus
