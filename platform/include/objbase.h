// COM services a program uses without a COM runtime: task memory (what Stat's names are
// allocated with) and streams on global memory blocks.
#pragma once

#include "objidl.h"

extern "C" {

// Task memory: malloc-like blocks that interfaces hand to their callers.
LPVOID WINAPI CoTaskMemAlloc(SIZE_T cb);
LPVOID WINAPI CoTaskMemRealloc(LPVOID pv, SIZE_T cb);
void WINAPI CoTaskMemFree(LPVOID pv);

// A stream whose bytes live in a global memory block (GlobalAlloc). With a null block a new,
// empty moveable one is made. With fDeleteOnRelease the block is freed when the last stream on
// it (the stream and its clones) is released; otherwise it stays the caller's.
HRESULT WINAPI CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, LPSTREAM* ppstm);
// The block under a stream made by CreateStreamOnHGlobal. The block may be larger than the
// stream's data: Stat gives the stream's size.
HRESULT WINAPI GetHGlobalFromStream(LPSTREAM pstm, HGLOBAL* phglobal);

}  // extern "C"
