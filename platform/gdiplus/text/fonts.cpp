/*
 * Answers which font families are installed, and which file and face index serve a given style or
 * character, by putting patterns to fontconfig. A name first goes through findFamily, which tries
 * the installed fonts and then the alias file; the spelling it returns is what chooseFace expects.
 * The queries share one catalogue, whose construction loads the alias file, so it has to exist
 * before fontconfig matches anything. Family lists, generic names and fallback faces are worked
 * out on first use and then kept, so fonts installed later do not appear in them.
 */
#include "text/fonts.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

namespace gfx::text {

namespace {

// Gives up the owner's reference to a pattern. unique_ptr does not call it for null, so a match
// that found nothing needs no special care.
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// Destroying a set also releases its patterns. Strings read from them must be copied out before
// the set goes, which is why the functions below return std::string.
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

// The pointer belongs to `s` and holds only while `s` is alive and unchanged.
const FcChar8* u8(const std::string& s) { return reinterpret_cast<const FcChar8*>(s.c_str()); }

// A file that exists but cannot be read counts as absent, so the search for an alias file moves on
// to the next place.
bool fileExists(const std::string& path) { return !path.empty() && access(path.c_str(), R_OK) == 0; }

// Cuts the program's own path at its last slash: "/opt/app/bin/tool" gives "/opt/app/bin". Empty
// when the link cannot be read.
std::string executableDir() {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    // readlink writes no terminating zero, so the length has to come from its result.
    std::string path(buffer, size_t(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// fontconfig, started once; the alias file is loaded into the current configuration so that
// every match sees it, and also into a configuration of its own, which tells our aliases
// apart from the system's.
struct Catalogue {
    // Null when there is no alias file or it does not load; aliasedFamily then finds nothing.
    FcConfig* aliases = nullptr;
    // An empty optional records a name that was looked up and not found, so misses are not
    // searched again either.
    std::map<std::string, std::optional<std::string>> found;  // by lower-case name

    Catalogue() {
        FcInit();
        std::string file = aliasFilePath();
        if (!file.empty()) {
            FcConfigParseAndLoad(FcConfigGetCurrent(), u8(file), FcFalse);
            // A new configuration starts without the system's rules, so a substitution through it
            // applies only what the alias file says.
            aliases = FcConfigCreate();
            if (aliases && !FcConfigParseAndLoad(aliases, u8(file), FcFalse)) {
                FcConfigDestroy(aliases);
                aliases = nullptr;
            }
        }
    }
};

// Built on the first call. Functions that need only the loaded alias file call this and ignore the
// result.
Catalogue& catalogue() {
    static auto* c = new Catalogue();  // kept for the life of the process
    return *c;
}

// Folds ASCII letters only, whatever the locale. Other UTF-8 bytes pass unchanged, so names that
// differ in the case of an accented letter stay different keys.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// The spelling of `name` in the family list of an installed font, or nothing.
std::optional<std::string> exactFamily(const std::string& name) {
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, u8(name));
    // Only the family property is requested; the listed patterns carry nothing else.
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FontSetPtr fonts(FcFontList(nullptr, pattern.get(), objects));
    FcObjectSetDestroy(objects);
    if (!fonts) return std::nullopt;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        // One font may list several family names, for instance one per language, so each is
        // compared until one equals the name asked for.
        for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &family) == FcResultMatch; ++k)
            if (FcStrCmpIgnoreCase(family, u8(name)) == 0) return std::string(reinterpret_cast<char*>(family));
    }
    return std::nullopt;
}

// Lets the alias rules add families to a pattern holding `name`, then returns the first added
// family that is installed. If "Foo" is mapped to "Bar", the list holds both: "Foo" is passed
// over, and "Bar" comes back in the spelling its font uses.
std::optional<std::string> aliasedFamily(const std::string& name) {
    FcConfig* aliases = catalogue().aliases;
    if (!aliases) return std::nullopt;
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, u8(name));
    // The separate configuration matters here: the current one also holds the system's
    // substitutes, and an unknown name could then seem to be aliased.
    FcConfigSubstitute(aliases, pattern.get(), FcMatchPattern);
    FcChar8* family = nullptr;
    for (int k = 0; FcPatternGetString(pattern.get(), FC_FAMILY, k, &family) == FcResultMatch; ++k) {
        std::string candidate(reinterpret_cast<char*>(family));
        if (lower(candidate) == lower(name)) continue;
        if (auto installed = exactFamily(candidate)) return installed;
    }
    return std::nullopt;
}

// A pattern without a file leaves the path empty, which callers take as no usable face. The index
// selects a face within a collection and stays 0 when absent.
FaceFile fileOf(FcPattern* font) {
    FaceFile f;
    FcChar8* path = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch) f.path = reinterpret_cast<char*>(path);
    FcPatternGetInteger(font, FC_INDEX, 0, &f.index);
    return f;
}

}  // namespace

// fontconfig keeps the configuration that FcInit loads until FcFini, and FcFini cannot run safely
// at exit while another user in the process (the desktop toolkit's font database) may still hold
// fontconfig objects. Its allocations are therefore left to the end of the process, and the leak
// checker of sanitised builds is told so. (The hook is only read by that checker.)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

std::string aliasFilePath() {
    // A path from the environment is taken without looking at the file; the Catalogue constructor
    // copes with one that does not load.
    if (const char* env = std::getenv("GDIPLUS_FONT_ALIASES")) return env;
    std::string besideProgram = executableDir() + "/fonts/aliases.conf";
    if (fileExists(besideProgram)) return besideProgram;
#ifdef GDIPLUS_FONT_ALIAS_SOURCE
    if (fileExists(GDIPLUS_FONT_ALIAS_SOURCE)) return GDIPLUS_FONT_ALIAS_SOURCE;
#endif
    return {};
}

std::optional<std::string> findFamily(std::string_view name) {
    // fontconfig takes zero-terminated strings, so a name with an embedded zero would be looked up
    // as only its first part.
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    Catalogue& c = catalogue();
    std::string key = lower(name);
    auto it = c.found.find(key);
    if (it != c.found.end()) return it->second;
    std::string n(name);
    // Installed fonts come first, so an alias cannot hide a real family of the same name.
    std::optional<std::string> result = exactFamily(n);
    if (!result) result = aliasedFamily(n);
    c.found.emplace(key, result);
    return result;
}

namespace {

// The family fontconfig answers for a generic name ("sans-serif", "serif", "monospace"); empty
// when it answers none.
std::string genericFamily(const char* generic) {
    // Called for its effect: the alias file must be in the current configuration before the match.
    catalogue();
    PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(generic)));
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    // Fills in properties the rules left unset. It follows the configuration's rules and precedes
    // the match, the order fontconfig expects.
    FcDefaultSubstitute(pattern.get());
    FcResult result;
    PatternPtr font(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* name = nullptr;
    if (font && FcPatternGetString(font.get(), FC_FAMILY, 0, &name) == FcResultMatch)
        return std::string(reinterpret_cast<char*>(name));
    return std::string();
}

}  // namespace

const std::string& sansSerifFamily() {
    // Allocated and not freed, so the reference stays good even during exit. An empty answer is
    // kept as well.
    static const std::string* family = new std::string(genericFamily("sans-serif"));
    return *family;
}

const std::string& serifFamily() {
    static const std::string* family = new std::string(genericFamily("serif"));
    return *family;
}

const std::string& monospaceFamily() {
    static const std::string* family = new std::string(genericFamily("monospace"));
    return *family;
}

const std::vector<std::string>& installedFamilies() {
    static const std::vector<std::string>* families = [] {
        catalogue();
        auto* list = new std::vector<std::string>();
        PatternPtr pattern(FcPatternCreate());
        FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, nullptr);
        FontSetPtr fonts(FcFontList(nullptr, pattern.get(), objects));
        FcObjectSetDestroy(objects);
        for (int i = 0; fonts && i < fonts->nfont; ++i) {
            FcPattern* font = fonts->fonts[i];
            FcChar8* name = nullptr;
            if (FcPatternGetString(font, FC_FAMILY, 0, &name) != FcResultMatch) continue;
            // The English name where the font gives one.
            FcChar8* lang = nullptr;
            // The language list runs parallel to the family list: with languages "ko", "en", the
            // match at k = 1 selects family name 1. Without an English entry the first name
            // stands.
            for (int k = 0; FcPatternGetString(font, FC_FAMILYLANG, k, &lang) == FcResultMatch; ++k) {
                if (FcStrCmpIgnoreCase(lang, reinterpret_cast<const FcChar8*>("en")) == 0) {
                    FcPatternGetString(font, FC_FAMILY, k, &name);
                    break;
                }
            }
            list->emplace_back(reinterpret_cast<char*>(name));
        }
        // Names that differ only in case must end up adjacent for std::unique to merge them. The
        // byte comparison on ties fixes which one survives: "SANS" sorts before "Sans" and is
        // kept.
        std::sort(list->begin(), list->end(), [](const std::string& a, const std::string& b) {
            std::string la = lower(a), lb = lower(b);
            return la != lb ? la < lb : a < b;
        });
        list->erase(std::unique(list->begin(), list->end(),
                                [](const std::string& a, const std::string& b) { return lower(a) == lower(b); }),
                    list->end());
        return list;
    }();
    return *families;
}

// `family` should be a spelling from findFamily: an alias name is not in the chosen font's own
// list and would be refused below.
std::optional<FaceChoice> chooseFace(const std::string& family, bool bold, bool italic) {
    catalogue();
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, u8(family));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern.get(), FC_WIDTH, FC_WIDTH_NORMAL);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    // The best font itself, as the sort gives it: a match would report the style asked for when
    // the system's configuration synthesises it, and we synthesise it ourselves.
    FcResult result;
    FontSetPtr sorted(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    if (!sorted || sorted->nfont == 0) return std::nullopt;
    FcPattern* font = sorted->fonts[0];
    // The match must be of the family asked for, not a substitute.
    bool sameFamily = false;
    FcChar8* name = nullptr;
    for (int k = 0; FcPatternGetString(font, FC_FAMILY, k, &name) == FcResultMatch; ++k)
        if (FcStrCmpIgnoreCase(name, u8(family)) == 0) sameFamily = true;
    if (!sameFamily) return std::nullopt;
    FaceChoice choice;
    choice.file = fileOf(font);
    if (choice.file.path.empty()) return std::nullopt;
    // These stand when the font states no weight or slant.
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    // A demi-bold face already passes for bold; a medium one is emboldened. Likewise an oblique
    // face passes for italic, and only a roman one is slanted.
    choice.syntheticBold = bold && weight < FC_WEIGHT_DEMIBOLD;
    choice.syntheticItalic = italic && slant == FC_SLANT_ROMAN;
    return choice;
}

const std::vector<FallbackFace>& fallbackFaces() {
    static const std::vector<FallbackFace>* faces = [] {
        catalogue();
        auto* list = new std::vector<FallbackFace>();
        PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ko")));
        FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
        FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result;
        // Trimming is on here, unlike in chooseFace: fonts that add no characters to those before
        // them are dropped, which shortens the walk in fallbackFor.
        FontSetPtr fonts(FcFontSort(nullptr, pattern.get(), FcTrue, nullptr, &result));
        for (int i = 0; fonts && i < fonts->nfont; ++i) {
            FcCharSet* charset = nullptr;
            if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch) continue;
            // The charset belongs to a pattern that goes away with `fonts`; the copy holds a
            // reference of its own and keeps it valid in the list.
            FallbackFace face{fileOf(fonts->fonts[i]), FcCharSetCopy(charset)};
            if (!face.file.path.empty()) list->push_back(face);
        }
        return list;
    }();
    return *faces;
}

// Walks the list in order of preference. The pointer leads into a list that is never freed or
// changed, so callers may keep it.
const FaceFile* fallbackFor(char32_t c) {
    for (const FallbackFace& face : fallbackFaces())
        if (FcCharSetHasChar(static_cast<const FcCharSet*>(face.charset), FcChar32(c))) return &face.file;
    return nullptr;
}

}  // namespace gfx::text
