// The base of every wrapper class: its objects live on the GDI+ heap.
#pragma once

#include <new>

#include "gdiplusflat.h"

namespace Gdiplus {

class GdiplusBase {
public:
    void* operator new(size_t size) { return GdipAlloc(size); }
    void* operator new[](size_t size) { return GdipAlloc(size); }
    void operator delete(void* ptr) { GdipFree(ptr); }
    void operator delete[](void* ptr) { GdipFree(ptr); }
};

}  // namespace Gdiplus
