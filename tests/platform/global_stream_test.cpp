// Global memory blocks (lock counts, sizes, reallocation of fixed and moveable blocks, stale
// handles) and the streams made on them by CreateStreamOnHGlobal (reads, writes, seeks, sizes,
// clones, copies, interface queries, who frees the block).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

ULARGE_INTEGER ularge(uint64_t v) {
    ULARGE_INTEGER u;
    u.QuadPart = v;
    return u;
}
LARGE_INTEGER large(int64_t v) {
    LARGE_INTEGER l;
    l.QuadPart = v;
    return l;
}

uint64_t position(IStream* s) {
    ULARGE_INTEGER at{};
    EXPECT_EQ(s->Seek(large(0), STREAM_SEEK_CUR, &at), S_OK);
    return at.QuadPart;
}
uint64_t streamSize(IStream* s) {
    STATSTG stat{};
    EXPECT_EQ(s->Stat(&stat, STATFLAG_NONAME), S_OK);
    return stat.cbSize.QuadPart;
}
std::string readAll(IStream* s) {
    EXPECT_EQ(s->Seek(large(0), STREAM_SEEK_SET, nullptr), S_OK);
    std::string out(size_t(streamSize(s)), '?');
    ULONG got = 0;
    EXPECT_EQ(s->Read(out.data(), ULONG(out.size()), &got), S_OK);
    EXPECT_EQ(got, out.size());
    return out;
}
void write(IStream* s, const std::string& text) {
    ULONG put = 0;
    ASSERT_EQ(s->Write(text.data(), ULONG(text.size()), &put), S_OK);
    ASSERT_EQ(put, text.size());
}
bool isLiveBlock(HGLOBAL h) { return GlobalFlags(h) != GMEM_INVALID_HANDLE; }

}  // namespace

TEST(GlobalMemory, MoveableBlocksCountLocksAndFixedBlocksAreTheirAddress) {
    HGLOBAL moveable = GlobalAlloc(GHND, 10);
    ASSERT_NE(moveable, nullptr);
    EXPECT_EQ(GlobalSize(moveable), 10u);
    EXPECT_EQ(GlobalFlags(moveable) & GMEM_LOCKCOUNT, 0u);
    auto* first = static_cast<unsigned char*>(GlobalLock(moveable));
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(first[i], 0) << "GHND zero-fills";
    EXPECT_NE(static_cast<void*>(first), moveable) << "a moveable handle is not the address";
    EXPECT_EQ(GlobalLock(moveable), first);
    EXPECT_EQ(GlobalFlags(moveable) & GMEM_LOCKCOUNT, 2u);
    EXPECT_EQ(GlobalHandle(first), moveable);
    EXPECT_TRUE(GlobalUnlock(moveable)) << "still locked once";
    SetLastError(1234);
    EXPECT_FALSE(GlobalUnlock(moveable));
    EXPECT_EQ(GetLastError(), DWORD(NO_ERROR)) << "unlocked now";
    EXPECT_FALSE(GlobalUnlock(moveable));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_LOCKED));
    EXPECT_EQ(GlobalFree(moveable), nullptr);

    HGLOBAL fixed = GlobalAlloc(GPTR, 6);
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(GlobalLock(fixed), fixed) << "a fixed block's handle is its address";
    EXPECT_EQ(GlobalFlags(fixed) & GMEM_LOCKCOUNT, 0u) << "fixed blocks count no locks";
    EXPECT_EQ(GlobalSize(fixed), 6u);
    EXPECT_EQ(GlobalFree(fixed), nullptr);

    // A moveable block of size 0 is discarded: it has a handle but no bytes.
    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GlobalLock(empty), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_DISCARDED));
    EXPECT_TRUE(GlobalFlags(empty) & GMEM_DISCARDED);
    EXPECT_EQ(GlobalFree(empty), nullptr);
}

TEST(GlobalMemory, ReallocationKeepsContentsAndMovesOnlyWhatMayMove) {
    // An unlocked moveable block grows under the same handle, its contents kept, the new bytes
    // zeroed when asked.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(h), "abcd", 4);
    GlobalUnlock(h);
    EXPECT_EQ(GlobalReAlloc(h, 100000, GMEM_ZEROINIT), h);
    EXPECT_EQ(GlobalSize(h), 100000u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(h));
    EXPECT_EQ(std::memcmp(bytes, "abcd", 4), 0);
    EXPECT_EQ(bytes[4], 0);
    EXPECT_EQ(bytes[99999], 0);
    // Locked, it may not move unless the caller allows it: growing fails, shrinking works.
    EXPECT_EQ(GlobalReAlloc(h, 10000000, 0), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_EQ(GlobalSize(h), 100000u) << "a failed reallocation leaves the block as it was";
    EXPECT_EQ(GlobalReAlloc(h, 3, 0), h);
    EXPECT_EQ(GlobalSize(h), 3u);
    EXPECT_EQ(GlobalLock(h), bytes) << "shrunk in place";
    GlobalUnlock(h);
    GlobalUnlock(h);
    // Reallocated to 0 with GMEM_MOVEABLE, an unlocked moveable block is discarded.
    EXPECT_EQ(GlobalReAlloc(h, 0, GMEM_MOVEABLE), h);
    EXPECT_TRUE(GlobalFlags(h) & GMEM_DISCARDED);
    EXPECT_EQ(GlobalReAlloc(h, 8, GMEM_ZEROINIT), h) << "and comes back when given a size";
    EXPECT_EQ(GlobalSize(h), 8u);
    EXPECT_EQ(GlobalFree(h), nullptr);

    // A fixed block moves only under GMEM_MOVEABLE, and then its handle (its address) changes.
    HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 4);
    std::memcpy(fixed, "wxyz", 4);
    EXPECT_EQ(GlobalReAlloc(fixed, 10000000, 0), nullptr);
    HGLOBAL moved = GlobalReAlloc(fixed, 10000000, GMEM_MOVEABLE);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(std::memcmp(moved, "wxyz", 4), 0);
    if (moved != fixed) {
        EXPECT_FALSE(isLiveBlock(fixed)) << "the old address is no longer a handle";
    }
    EXPECT_EQ(GlobalFree(moved), nullptr);
}

TEST(GlobalMemory, StaleForeignAndImpossibleRequestsAreRefused) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 8);
    ASSERT_EQ(GlobalFree(h), nullptr);
    int foreign = 0;
    for (HGLOBAL bad : {h, static_cast<HGLOBAL>(&foreign)}) {
        SetLastError(0);
        EXPECT_EQ(GlobalLock(bad), nullptr);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
        EXPECT_EQ(GlobalSize(bad), 0u);
        EXPECT_FALSE(GlobalUnlock(bad));
        EXPECT_EQ(GlobalReAlloc(bad, 4, GMEM_MOVEABLE), nullptr);
        EXPECT_EQ(GlobalFlags(bad), UINT(GMEM_INVALID_HANDLE));
        EXPECT_EQ(GlobalFree(bad), bad) << "GlobalFree answers the handle when it fails";
    }
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, SIZE_T(-1)), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_ENOUGH_MEMORY));
}

TEST(HGlobalStream, WritesReadsAndSeeksAsAFileWould) {
    IStream* s = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &s), S_OK);
    EXPECT_EQ(streamSize(s), 0u);
    write(s, "hello world");
    EXPECT_EQ(position(s), 11u);
    EXPECT_EQ(streamSize(s), 11u);

    // Seeks: from the start, from here, from the end; before the start is refused and moves
    // nothing; past the end is allowed.
    struct { int64_t move; DWORD origin; HRESULT hr; uint64_t at; } seeks[] = {
        {6, STREAM_SEEK_SET, S_OK, 6},   {-2, STREAM_SEEK_CUR, S_OK, 4},
        {-3, STREAM_SEEK_END, S_OK, 8},  {-9, STREAM_SEEK_CUR, STG_E_INVALIDFUNCTION, 8},
        {-1, STREAM_SEEK_SET, STG_E_INVALIDFUNCTION, 8}, {INT64_MIN, STREAM_SEEK_END, STG_E_INVALIDFUNCTION, 8},
        {0, 3, STG_E_INVALIDFUNCTION, 8}, {5, STREAM_SEEK_END, S_OK, 16},
    };
    for (auto& c : seeks) {
        ULARGE_INTEGER at = ularge(12345);
        EXPECT_EQ(s->Seek(large(c.move), c.origin, &at), c.hr) << c.move << " from " << c.origin;
        if (c.hr == S_OK) {
            EXPECT_EQ(at.QuadPart, c.at);
        }
        EXPECT_EQ(position(s), c.at) << c.move << " from " << c.origin;
    }
    // Past the end: a read reads nothing, a write leaves a gap of zeros.
    char buffer[8];
    ULONG got = 99;
    EXPECT_EQ(s->Read(buffer, sizeof buffer, &got), S_OK);
    EXPECT_EQ(got, 0u);
    write(s, "!");
    EXPECT_EQ(readAll(s), std::string("hello world\0\0\0\0\0!", 17));

    // A read at the end of the data reads what is left.
    s->Seek(large(-3), STREAM_SEEK_END, nullptr);
    EXPECT_EQ(s->Read(buffer, sizeof buffer, &got), S_OK);
    EXPECT_EQ(got, 3u);

    // SetSize leaves the position; regrown bytes are zeros, not what was there.
    EXPECT_EQ(s->SetSize(ularge(5)), S_OK);
    EXPECT_EQ(position(s), 17u);
    EXPECT_EQ(s->SetSize(ularge(8)), S_OK);
    EXPECT_EQ(readAll(s), std::string("hello\0\0\0", 8));
    EXPECT_EQ(s->SetSize(ularge(uint64_t(1) << 50)), STG_E_MEDIUMFULL);
    EXPECT_EQ(streamSize(s), 8u) << "a size that cannot be had changes nothing";

    // Pointers the calls need.
    EXPECT_EQ(s->Read(nullptr, 1, &got), STG_E_INVALIDPOINTER);
    EXPECT_EQ(s->Write(nullptr, 1, &got), STG_E_INVALIDPOINTER);
    EXPECT_EQ(s->Stat(nullptr, STATFLAG_DEFAULT), STG_E_INVALIDPOINTER);
    EXPECT_EQ(s->Clone(nullptr), STG_E_INVALIDPOINTER);
    EXPECT_EQ(s->CopyTo(nullptr, ularge(1), nullptr, nullptr), STG_E_INVALIDPOINTER);

    STATSTG stat{};
    EXPECT_EQ(s->Stat(&stat, STATFLAG_DEFAULT), S_OK);
    EXPECT_EQ(stat.type, DWORD(STGTY_STREAM));
    EXPECT_EQ(stat.pwcsName, nullptr) << "a memory stream has no name";
    EXPECT_EQ(s->Commit(STGC_DEFAULT), S_OK);
    EXPECT_EQ(s->Revert(), S_OK);
    EXPECT_EQ(s->LockRegion(ularge(0), ularge(1), LOCK_WRITE), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(s->Release(), 0u);
}

TEST(HGlobalStream, StreamsOnACallersBlockAndWhoFreesIt) {
    // A stream on a block holds the block's bytes; writes show in the block.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 5);
    std::memcpy(GlobalLock(h), "12345", 5);
    GlobalUnlock(h);
    IStream* s = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(h, FALSE, &s), S_OK);
    EXPECT_EQ(readAll(s), "12345");
    s->Seek(large(3), STREAM_SEEK_SET, nullptr);
    write(s, "abcdef");
    HGLOBAL under = nullptr;
    EXPECT_EQ(GetHGlobalFromStream(s, &under), S_OK);
    EXPECT_EQ(under, h) << "a moveable block keeps its handle as it grows";
    EXPECT_GE(GlobalSize(h), 9u);
    EXPECT_EQ(std::memcmp(GlobalLock(h), "123abcdef", 9), 0);
    GlobalUnlock(h);
    EXPECT_EQ(s->Release(), 0u);
    EXPECT_TRUE(isLiveBlock(h)) << "not the stream's to free";

    // With fDeleteOnRelease the block goes with the last stream on it, clones included.
    ASSERT_EQ(CreateStreamOnHGlobal(h, TRUE, &s), S_OK);
    IStream* clone = nullptr;
    ASSERT_EQ(s->Clone(&clone), S_OK);
    EXPECT_EQ(s->Release(), 0u);
    EXPECT_TRUE(isLiveBlock(h));
    EXPECT_EQ(clone->Release(), 0u);
    EXPECT_FALSE(isLiveBlock(h));

    // A fixed block cannot grow behind its owner's address: the write that needs it fails.
    HGLOBAL fixed = GlobalAlloc(GPTR, 4);
    ASSERT_EQ(CreateStreamOnHGlobal(fixed, TRUE, &s), S_OK);
    write(s, "four");
    ULONG put = 7;
    EXPECT_EQ(s->Write("!", 1, &put), STG_E_MEDIUMFULL);
    EXPECT_EQ(put, 0u);
    EXPECT_EQ(readAll(s), "four");
    s->Release();

    // Arguments the functions refuse.
    int foreign = 0;
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, nullptr), E_INVALIDARG);
    EXPECT_EQ(CreateStreamOnHGlobal(static_cast<HGLOBAL>(&foreign), TRUE, &s), E_INVALIDARG);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(GetHGlobalFromStream(nullptr, &under), E_INVALIDARG);
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &s), S_OK);
    EXPECT_EQ(GetHGlobalFromStream(s, nullptr), E_INVALIDARG);
    EXPECT_EQ(GetHGlobalFromStream(reinterpret_cast<IStream*>(&foreign), &under), E_INVALIDARG);
    EXPECT_EQ(under, nullptr);
    s->Release();
}

TEST(HGlobalStream, ClonesShareTheDataWithPositionsOfTheirOwnAndCopiesGoThroughWrite) {
    IStream* s = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &s), S_OK);
    write(s, "abcdefgh");
    s->Seek(large(2), STREAM_SEEK_SET, nullptr);
    IStream* clone = nullptr;
    ASSERT_EQ(s->Clone(&clone), S_OK);
    EXPECT_EQ(position(clone), 2u) << "a clone starts where its stream is";
    write(clone, "XY");
    EXPECT_EQ(position(s), 2u);
    EXPECT_EQ(readAll(s), "abXYefgh") << "and writes into the same data";

    // CopyTo: from this position, at most cb bytes, into the other stream at its position.
    IStream* target = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &target), S_OK);
    write(target, ">");
    s->Seek(large(3), STREAM_SEEK_SET, nullptr);
    ULARGE_INTEGER read{}, written{};
    EXPECT_EQ(s->CopyTo(target, ularge(4), &read, &written), S_OK);
    EXPECT_EQ(read.QuadPart, 4u);
    EXPECT_EQ(written.QuadPart, 4u);
    EXPECT_EQ(position(s), 7u);
    EXPECT_EQ(readAll(target), ">Yefg");
    s->Seek(large(6), STREAM_SEEK_SET, nullptr);
    EXPECT_EQ(s->CopyTo(target, ularge(1000), &read, &written), S_OK);
    EXPECT_EQ(read.QuadPart, 2u) << "no more than there is";

    // A stream copied into a clone of itself reads what was there before the copy began.
    clone->Seek(large(0), STREAM_SEEK_END, nullptr);
    s->Seek(large(0), STREAM_SEEK_SET, nullptr);
    EXPECT_EQ(s->CopyTo(clone, ularge(8), &read, &written), S_OK);
    EXPECT_EQ(readAll(s), "abXYefghabXYefgh");

    // The stream answers for its own interfaces only, and counts references.
    void* object = nullptr;
    EXPECT_EQ(s->QueryInterface(IID_ISequentialStream, &object), S_OK);
    EXPECT_EQ(object, static_cast<void*>(s));
    EXPECT_EQ(s->QueryInterface(IID_IUnknown, &object), S_OK);
    EXPECT_EQ(s->QueryInterface(IID_NULL, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(s->QueryInterface(IID_IStream, nullptr), E_POINTER);
    EXPECT_EQ(s->Release(), 2u);
    EXPECT_EQ(s->Release(), 1u);
    EXPECT_EQ(s->Release(), 0u);
    clone->Release();
    target->Release();
}
