// Global memory blocks (GlobalAlloc and its family). Every live block is in a table keyed by its
// handle, so a stale or foreign handle is answered with ERROR_INVALID_HANDLE instead of being
// dereferenced. A fixed block's handle is the address of its bytes; a moveable block's handle is
// the address of its bookkeeping record, which stays put while the bytes move.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "core/error.h"

namespace {

struct Block {
    bool moveable = false;
    size_t size = 0;      // as asked for; GlobalSize reports it
    size_t capacity = 0;  // bytes allocated (a block shrunk in place keeps its allocation)
    unsigned char* data = nullptr;
    unsigned locks = 0;   // moveable blocks only
};

// Sizes no machine this runs on can give; refused before the allocator is asked, so that a
// wild size is an ordinary out-of-memory answer everywhere (sanitizer builds abort on them).
constexpr size_t kMaxBlock = size_t(1) << 40;

std::mutex& tableLock() {
    static std::mutex m;
    return m;
}
std::unordered_map<void*, Block*>& table() {
    static auto* t = new std::unordered_map<void*, Block*>();
    return *t;
}

Block* find(HGLOBAL handle) {
    auto it = table().find(handle);
    return it == table().end() ? nullptr : it->second;
}

void* handleOf(Block* b) { return b->moveable ? static_cast<void*>(b) : static_cast<void*>(b->data); }

// At least one byte, so that a fixed block of size 0 still has an address of its own.
unsigned char* allocateBytes(size_t size, bool zero) {
    const size_t n = size ? size : 1;
    return static_cast<unsigned char*>(zero ? std::calloc(n, 1) : std::malloc(n));
}

}  // namespace

extern "C" {

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes) {
    if (bytes > kMaxBlock) {
        win32::setLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto* b = new Block();
    b->moveable = (flags & GMEM_MOVEABLE) != 0;
    b->size = bytes;
    // A moveable block of size 0 is made discarded: it has a handle but no bytes.
    if (!(b->moveable && bytes == 0)) {
        b->data = allocateBytes(bytes, (flags & GMEM_ZEROINIT) != 0);
        if (!b->data) {
            delete b;
            win32::setLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        b->capacity = bytes ? bytes : 1;
    }
    std::lock_guard<std::mutex> hold(tableLock());
    table()[handleOf(b)] = b;
    return handleOf(b);
}

HGLOBAL WINAPI GlobalReAlloc(HGLOBAL handle, SIZE_T bytes, UINT flags) {
    std::lock_guard<std::mutex> hold(tableLock());
    Block* b = find(handle);
    if (!b) {
        win32::setLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (flags & GMEM_MODIFY) {
        // Only the attributes change: a fixed block asked to become moveable gets a moveable
        // handle (its bytes stay where they are).
        if ((flags & GMEM_MOVEABLE) && !b->moveable) {
            table().erase(handle);
            b->moveable = true;
            table()[handleOf(b)] = b;
        }
        return handleOf(b);
    }
    if (bytes > kMaxBlock) {
        win32::setLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // The bytes may move when the caller allows it, or for an unlocked moveable block: no one
    // holds their address then.
    const bool mayMove = (flags & GMEM_MOVEABLE) || (b->moveable && b->locks == 0);
    if (b->moveable && bytes == 0 && mayMove) {
        // Discarded: the handle stays, the bytes go.
        std::free(b->data);
        b->data = nullptr;
        b->size = b->capacity = 0;
        return handle;
    }
    const size_t oldSize = b->data ? b->size : 0;
    if (!b->data || bytes > b->capacity) {
        if (b->data && !mayMove) {
            win32::setLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        auto* grown = static_cast<unsigned char*>(std::realloc(b->data, bytes ? bytes : 1));
        if (!grown) {
            win32::setLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        if (!b->moveable) table().erase(handle);
        b->data = grown;
        b->capacity = bytes ? bytes : 1;
        if (!b->moveable) table()[handleOf(b)] = b;
    }
    if ((flags & GMEM_ZEROINIT) && bytes > oldSize) std::memset(b->data + oldSize, 0, bytes - oldSize);
    b->size = bytes;
    return handleOf(b);
}

// A block is freed even while locked, as on the platform. Null on success, the handle on failure.
HGLOBAL WINAPI GlobalFree(HGLOBAL handle) {
    if (!handle) return nullptr;
    std::lock_guard<std::mutex> hold(tableLock());
    Block* b = find(handle);
    if (!b) {
        win32::setLastError(ERROR_INVALID_HANDLE);
        return handle;
    }
    table().erase(handle);
    std::free(b->data);
    delete b;
    return nullptr;
}

LPVOID WINAPI GlobalLock(HGLOBAL handle) {
    std::lock_guard<std::mutex> hold(tableLock());
    Block* b = find(handle);
    if (!b) {
        win32::setLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (!b->moveable) return b->data;  // a fixed block is not counted
    if (!b->data) {
        win32::setLastError(ERROR_DISCARDED);
        return nullptr;
    }
    ++b->locks;
    return b->data;
}

// Nonzero while the block stays locked; zero with NO_ERROR once it is unlocked (and always for a
// fixed block), zero with ERROR_NOT_LOCKED when it was not locked.
BOOL WINAPI GlobalUnlock(HGLOBAL handle) {
    std::lock_guard<std::mutex> hold(tableLock());
    Block* b = find(handle);
    if (!b) {
        win32::setLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!b->moveable) {
        win32::setLastError(NO_ERROR);
        return FALSE;
    }
    if (b->locks == 0) {
        win32::setLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    if (--b->locks > 0) return TRUE;
    win32::setLastError(NO_ERROR);
    return FALSE;
}

SIZE_T WINAPI GlobalSize(HGLOBAL handle) {
    std::lock_guard<std::mutex> hold(tableLock());
    Block* b = find(handle);
    if (!b) {
        win32::setLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return b->data ? b->size : 0;
}

// The lock count in the low byte, and GMEM_DISCARDED for a moveable block without bytes.
UINT WINAPI GlobalFlags(HGLOBAL handle) {
    std::lock_guard<std::mutex> hold(tableLock());
    Block* b = find(handle);
    if (!b) {
        win32::setLastError(ERROR_INVALID_HANDLE);
        return GMEM_INVALID_HANDLE;
    }
    UINT flags = b->locks > GMEM_LOCKCOUNT ? GMEM_LOCKCOUNT : b->locks;
    if (b->moveable && !b->data) flags |= GMEM_DISCARDED;
    return flags;
}

// The handle of the block whose bytes start at `pointer` (what GlobalLock gave).
HGLOBAL WINAPI GlobalHandle(LPCVOID pointer) {
    std::lock_guard<std::mutex> hold(tableLock());
    if (pointer)
        for (const auto& [handle, b] : table())
            if (b->data == pointer) return handle;
    win32::setLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

}  // extern "C"
