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
                   "dialog cancel\n"
                   "dialog open /pictures/noextension\n"
                   "dialog open /pictures/trailing.\n"
                   "dialog open /pictures.d/plain\n"  // lpstrDefExt is added
                   "dialog open /pictures/kept.\n"    // a final dot keeps lpstrDefExt away
                   "dialog open /pictures/saved.txt\n"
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

// One test, as the script's answers come in order.
TEST(OpenFileDialog, ChosenPathTooLongForTheBufferCancelExtensionsAndSave) {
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
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_STRUCTSIZE));
    OPENFILENAMEW noBuffer = record(nullptr, 0);
    EXPECT_FALSE(GetOpenFileNameW(&noBuffer));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_INITIALIZATION));

    // nFileExtension as the record's documentation gives it: the offset of the extension after the
    // last dot of the file name; of the terminating zero when the name has no extension (and no
    // default extension is given); 0 when the name ends in a dot.
    struct {
        const char16_t* defaultExtension;
        const char16_t* path;
        WORD offset, extension;
    } cases[] = {
        {nullptr, u"/pictures/noextension", 10, 21},
        {nullptr, u"/pictures/trailing.", 10, 0},
        {u"pngx", u"/pictures.d/plain.png", 12, 18},  // the first three characters of lpstrDefExt
        {u"png", u"/pictures/kept.", 10, 0},
    };
    for (const auto& c : cases) {
        std::fill(std::begin(buffer), std::end(buffer), WCHAR(0));
        ofn = record(buffer, 260);
        ofn.lpstrDefExt = c.defaultExtension;
        ofn.nFileExtension = 0xFFFF;
        ASSERT_TRUE(GetOpenFileNameW(&ofn));
        EXPECT_EQ(std::u16string(buffer), std::u16string(c.path));
        EXPECT_EQ(ofn.nFileOffset, c.offset);
        EXPECT_EQ(ofn.nFileExtension, c.extension) << std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path));
    }

    // The save dialog fills the same record.
    WCHAR title[32] = {};
    ofn = record(buffer, 260);
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = 32;
    ofn.Flags = OFN_OVERWRITEPROMPT;
    ASSERT_TRUE(GetSaveFileNameW(&ofn));
    EXPECT_EQ(std::u16string(buffer), u"/pictures/saved.txt");
    EXPECT_EQ(std::u16string(title), u"saved.txt");
    EXPECT_EQ(ofn.nFileExtension, 16);
    EXPECT_FALSE(GetSaveFileNameW(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    std::remove(scriptPath.c_str());
}
