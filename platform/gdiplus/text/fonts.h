// The installed font families, as fontconfig knows them, plus the aliases of our alias file.
//
// A family name is installed when fontconfig has a font whose family list holds that name
// (case-insensitively), or when the alias file maps the name to an installed family. Nothing here
// touches FreeType: the catalogue only names families and the files of their faces.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gfx::text {

// One face of a font file.
struct FaceFile {
    std::string path;
    int index = 0;
    friend bool operator==(const FaceFile&, const FaceFile&) = default;
};

// The face chosen for a family and style, and what must be synthesised because the family
// has no such face.
struct FaceChoice {
    FaceFile file;
    bool syntheticBold = false;
    bool syntheticItalic = false;
};

// The name under which fontconfig knows the installed family `name` (UTF-8), following our
// aliases; nothing when no such family is installed.
std::optional<std::string> findFamily(std::string_view name);

// The families that stand for the generic sans-serif, serif and monospace families, as
// fontconfig maps those names; empty when it maps them to nothing.
const std::string& sansSerifFamily();
const std::string& serifFamily();
const std::string& monospaceFamily();

// Every installed family once, by its English name where it has one, sorted.
const std::vector<std::string>& installedFamilies();

// The best face of an installed family for the style; nothing when the family has no face.
std::optional<FaceChoice> chooseFace(const std::string& family, bool bold, bool italic);

// Faces to take characters from that a font lacks, best first: the sans-serif faces, preferring
// those for Korean. The answer is computed once.
struct FallbackFace {
    FaceFile file;
    const void* charset = nullptr;  // the face's FcCharSet, kept for the life of the process
};
const std::vector<FallbackFace>& fallbackFaces();
// The first fallback face that has the character, or null.
const FaceFile* fallbackFor(char32_t c);

// Where the alias file is read from: the environment variable GDIPLUS_FONT_ALIASES when it is
// set (empty means no aliases), else fonts/aliases.conf beside the executable, else the copy in
// the source tree. Exposed for the tests.
std::string aliasFilePath();

}  // namespace gfx::text
