// The open-file dialog in-process: the answers come from a script that stands in for the user.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

// The headless backend reads its script when it is first used, after this has run. Each process
// writes its own script, so test processes running side by side never share one.
const std::string scriptPath = "/tmp/suite-dialog-test-" + std::to_string(getpid()) + ".txt";
const bool scriptReady = [] {
    const char* path = scriptPath.c_str();
    if (std::FILE* f = std::fopen(path, "w")) {
        std::fputs("dialog open /pictures/sample image.png\n"  // fits
                   "dialog open /pictures/sample image.png\n"  // does not fit a 10-character buffer
                   "dialog cancel\n",
                   f);
        std::fclose(f);
    }
    setenv("WIN32_BACKEND", "headless", 1);
    setenv("WIN32_SCRIPT", path, 1);
    return true;
}();

OPENFILENAMEW record(WCHAR* buffer, DWORD size) {
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = u"Images\0*.bmp;*.jpg;*.png\0All files\0*.*\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = size;
    return ofn;
}

}  // namespace

TEST(OpenFileDialog, ChosenPathTooLongForTheBufferAndCancel) {
    ASSERT_TRUE(scriptReady);
    WCHAR buffer[260] = {};
    OPENFILENAMEW ofn = record(buffer, 260);
    ASSERT_TRUE(GetOpenFileNameW(&ofn));
    EXPECT_EQ(std::u16string(buffer), u"/pictures/sample image.png");
    EXPECT_EQ(ofn.nFileOffset, 10);
    EXPECT_EQ(CommDlgExtendedError(), 0u);

    WCHAR small[10] = {};
    ofn = record(small, 10);
    EXPECT_FALSE(GetOpenFileNameW(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(FNERR_BUFFERTOOSMALL));

    ofn = record(buffer, 260);
    EXPECT_FALSE(GetOpenFileNameW(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u) << "a cancel is no error";

    EXPECT_FALSE(GetOpenFileNameW(nullptr));
    OPENFILENAMEW noBuffer = record(nullptr, 0);
    EXPECT_FALSE(GetOpenFileNameW(&noBuffer));
    std::remove(scriptPath.c_str());
}
