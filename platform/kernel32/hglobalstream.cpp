// Streams on global memory blocks (CreateStreamOnHGlobal), and task memory. A stream and its
// clones share one block and one size, each with its own position; the block is reached through
// its handle on every call (locked for the copy, unlocked after), so the stream never keeps an
// address the block's owner could invalidate.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_set>

namespace {

// What a stream and its clones share: the block, the size of the stream's data (the block may be
// larger, as it grows ahead of writes), and whether the last of them frees the block.
struct Shared {
    HGLOBAL block = nullptr;
    uint64_t size = 0;
    bool deleteOnRelease = false;
    std::mutex lock;

    ~Shared() {
        if (deleteOnRelease) GlobalFree(block);
    }
    // The bytes the stream can use now: its size, within what the block still holds.
    uint64_t available() { return std::min<uint64_t>(size, GlobalSize(block)); }
};

class HGlobalStream;

// The live streams, so GetHGlobalFromStream can tell ours from any other IStream.
std::mutex& registryLock() {
    static std::mutex m;
    return m;
}
std::unordered_set<const IStream*>& registry() {
    static auto* r = new std::unordered_set<const IStream*>();
    return *r;
}

class HGlobalStream final : public IStream {
public:
    explicit HGlobalStream(std::shared_ptr<Shared> shared, uint64_t position = 0)
        : shared_(std::move(shared)), position_(position) {
        std::lock_guard<std::mutex> hold(registryLock());
        registry().insert(this);
    }
    ~HGlobalStream() {
        std::lock_guard<std::mutex> hold(registryLock());
        registry().erase(this);
    }

    HGLOBAL block() const { return shared_->block; }

    STDMETHODIMP QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_ISequentialStream || riid == IID_IStream) {
            *object = static_cast<IStream*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // Reads what there is up to `cb` bytes: fewer at the end of the data, none past it (S_OK
    // either way, with the count read).
    STDMETHODIMP Read(void* pv, ULONG cb, ULONG* pcbRead) override {
        if (pcbRead) *pcbRead = 0;
        if (!pv) return STG_E_INVALIDPOINTER;
        std::lock_guard<std::mutex> hold(shared_->lock);
        const uint64_t end = shared_->available();
        const ULONG n = position_ >= end ? 0 : ULONG(std::min<uint64_t>(cb, end - position_));
        if (n > 0) {
            const auto* bytes = static_cast<const unsigned char*>(GlobalLock(shared_->block));
            if (!bytes) return STG_E_READFAULT;
            std::memcpy(pv, bytes + position_, n);
            GlobalUnlock(shared_->block);
            position_ += n;
        }
        if (pcbRead) *pcbRead = n;
        return S_OK;
    }

    // Writes at the position, growing the data (and the block) as needed; a gap left by a seek
    // past the end reads as zeros.
    STDMETHODIMP Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
        if (pcbWritten) *pcbWritten = 0;
        if (!pv) return STG_E_INVALIDPOINTER;
        if (cb == 0) return S_OK;
        std::lock_guard<std::mutex> hold(shared_->lock);
        const uint64_t end = position_ + cb;
        if (end > shared_->available()) {
            if (HRESULT hr = resize(end, true); FAILED(hr)) return hr;
        }
        auto* bytes = static_cast<unsigned char*>(GlobalLock(shared_->block));
        if (!bytes) return STG_E_WRITEFAULT;
        std::memcpy(bytes + position_, pv, cb);
        GlobalUnlock(shared_->block);
        position_ = end;
        if (pcbWritten) *pcbWritten = cb;
        return S_OK;
    }

    // Positions count from 0 to 2^63 - 1; a seek before the start is refused and leaves the
    // position as it was, one past the end is allowed (a write there extends the data).
    STDMETHODIMP Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override {
        std::lock_guard<std::mutex> hold(shared_->lock);
        int64_t base;
        switch (origin) {
            case STREAM_SEEK_SET: base = 0; break;
            case STREAM_SEEK_CUR: base = int64_t(position_); break;
            case STREAM_SEEK_END: base = int64_t(shared_->size); break;
            default: return STG_E_INVALIDFUNCTION;
        }
        int64_t target;
        if (__builtin_add_overflow(base, move.QuadPart, &target) || target < 0) return STG_E_INVALIDFUNCTION;
        position_ = uint64_t(target);
        if (newPosition) newPosition->QuadPart = position_;
        return S_OK;
    }

    STDMETHODIMP SetSize(ULARGE_INTEGER newSize) override {
        std::lock_guard<std::mutex> hold(shared_->lock);
        return resize(newSize.QuadPart, false);
    }

    // Copies up to `cb` bytes from this stream's position to `target`'s, through a buffer of its
    // own, so that a copy to a clone of this stream (or to this stream) reads what was there.
    STDMETHODIMP CopyTo(IStream* target, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead, ULARGE_INTEGER* pcbWritten) override {
        if (pcbRead) pcbRead->QuadPart = 0;
        if (pcbWritten) pcbWritten->QuadPart = 0;
        if (!target) return STG_E_INVALIDPOINTER;
        constexpr ULONG kChunk = 64 * 1024;
        std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[kChunk]);
        if (!buffer) return E_OUTOFMEMORY;
        uint64_t left = cb.QuadPart, read = 0, written = 0;
        HRESULT hr = S_OK;
        while (left > 0) {
            ULONG got = 0;
            hr = Read(buffer.get(), ULONG(std::min<uint64_t>(left, kChunk)), &got);
            if (FAILED(hr) || got == 0) break;
            read += got;
            left -= got;
            ULONG put = 0;
            hr = target->Write(buffer.get(), got, &put);
            written += std::min(put, got);
            if (FAILED(hr)) break;
            if (put < got) {
                hr = STG_E_MEDIUMFULL;
                break;
            }
        }
        if (pcbRead) pcbRead->QuadPart = read;
        if (pcbWritten) pcbWritten->QuadPart = written;
        return FAILED(hr) ? hr : S_OK;
    }

    // The block is the stream: there is nothing to commit or revert, and no region locking.
    STDMETHODIMP Commit(DWORD) override { return S_OK; }
    STDMETHODIMP Revert() override { return S_OK; }
    STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }

    // A stream on memory has no name and no times.
    STDMETHODIMP Stat(STATSTG* stat, DWORD flags) override {
        if (!stat) return STG_E_INVALIDPOINTER;
        if (flags & ~DWORD(STATFLAG_NONAME | STATFLAG_NOOPEN)) return STG_E_INVALIDFLAG;
        std::lock_guard<std::mutex> hold(shared_->lock);
        *stat = STATSTG{};
        stat->type = STGTY_STREAM;
        stat->cbSize.QuadPart = shared_->size;
        stat->grfMode = STGM_READWRITE;
        return S_OK;
    }

    // A second stream on the same data, at the same position, moving on its own.
    STDMETHODIMP Clone(IStream** clone) override {
        if (!clone) return STG_E_INVALIDPOINTER;
        std::lock_guard<std::mutex> hold(shared_->lock);
        *clone = new (std::nothrow) HGlobalStream(shared_, position_);
        return *clone ? S_OK : E_OUTOFMEMORY;
    }

private:
    // Sets the data's size. A block that must grow is reallocated (it may move unless someone
    // holds it locked); for writes it grows ahead by half again, so a long run of small writes
    // costs few reallocations. Bytes past the old end read as zeros: the block may hold old
    // contents there (from a shrink), and a seek past the end leaves a gap.
    HRESULT resize(uint64_t size, bool ahead) {
        const uint64_t held = GlobalSize(shared_->block);
        if (size > held) {
            const uint64_t want = ahead ? std::max(size, held + held / 2) : size;
            if (!GlobalReAlloc(shared_->block, SIZE_T(want), GMEM_ZEROINIT) &&
                (want == size || !GlobalReAlloc(shared_->block, SIZE_T(size), GMEM_ZEROINIT)))
                return STG_E_MEDIUMFULL;
        } else if (!ahead && size < held) {
            GlobalReAlloc(shared_->block, SIZE_T(size), 0);  // shrinks in place; a failure leaves it larger
        }
        const uint64_t stale = std::min(size, held);
        if (stale > shared_->size) {
            auto* bytes = static_cast<unsigned char*>(GlobalLock(shared_->block));
            if (!bytes) return STG_E_MEDIUMFULL;
            std::memset(bytes + shared_->size, 0, size_t(stale - shared_->size));
            GlobalUnlock(shared_->block);
        }
        shared_->size = size;
        return S_OK;
    }

    std::shared_ptr<Shared> shared_;
    uint64_t position_;
    std::atomic<ULONG> references_{1};
};

}  // namespace

extern "C" {

HRESULT WINAPI CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, LPSTREAM* stream) {
    if (!stream) return E_INVALIDARG;
    *stream = nullptr;
    auto shared = std::make_shared<Shared>();
    if (block) {
        // Only a live block: GlobalFlags answers GMEM_INVALID_HANDLE for anything else.
        if (GlobalFlags(block) == GMEM_INVALID_HANDLE) return E_INVALIDARG;
        shared->size = GlobalSize(block);
    } else {
        block = GlobalAlloc(GMEM_MOVEABLE | GMEM_NODISCARD, 0);
        if (!block) return E_OUTOFMEMORY;
    }
    shared->block = block;
    shared->deleteOnRelease = deleteOnRelease != FALSE;
    *stream = new (std::nothrow) HGlobalStream(std::move(shared));
    return *stream ? S_OK : E_OUTOFMEMORY;
}

HRESULT WINAPI GetHGlobalFromStream(LPSTREAM stream, HGLOBAL* block) {
    if (!block) return E_INVALIDARG;
    *block = nullptr;
    {
        std::lock_guard<std::mutex> hold(registryLock());
        if (!stream || !registry().count(stream)) return E_INVALIDARG;
    }
    *block = static_cast<HGlobalStream*>(stream)->block();
    return S_OK;
}

LPVOID WINAPI CoTaskMemAlloc(SIZE_T cb) { return std::malloc(cb ? cb : 1); }
LPVOID WINAPI CoTaskMemRealloc(LPVOID pv, SIZE_T cb) { return std::realloc(pv, cb ? cb : 1); }
void WINAPI CoTaskMemFree(LPVOID pv) { std::free(pv); }

}  // extern "C"
