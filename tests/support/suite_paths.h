// Where the tests find the source tree, the built programs and the font alias file. The paths are
// compiled into one generated source file (suite_paths.cpp in the build tree) instead of being
// given to every test file on its command line: a clone at another path then finds every other
// test object in the compiler cache. Force-included into every test source.
#pragma once

#include <string>

namespace suite {

const std::string& sourceDir();
const std::string& binDir();
const std::string& fontAliases();

}  // namespace suite

#define SUITE_SOURCE_DIR (::suite::sourceDir())
#define SUITE_BIN_DIR (::suite::binDir())
#define SUITE_FONT_ALIASES (::suite::fontAliases())
