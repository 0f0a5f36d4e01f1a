// The fixture and the machinery of the misuse table (see flat_misuse_test.cpp): the objects each
// call is made with, the hostile values of each parameter type, and the check of one call. Tables
// of rows in other files register themselves with a RowTable.
#pragma once

#include <gtest/gtest.h>
#include <gdiplus.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "gdiplus_window.h"


using namespace Gdiplus;

namespace misuse {


// A declared flat function: its name and its parameter names, in order.
struct Declaration {
    std::string name;
    std::vector<std::string> params;
};

// The flat functions declared in our header, read from its text.
inline std::vector<Declaration> declaredFunctions() {
    const std::string path = SUITE_SOURCE_DIR + "/platform/include/gdiplusflat.h";
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = std::regex_replace(text.str(), std::regex("//[^\n]*"), "");
    const std::regex function(R"(WINGDIPAPI\s+(\w+)\s*\(([^;]*?)\)\s*;)");
    const std::regex lastWord(R"((\w+)\s*(\[[^\]]*\])?\s*$)");
    std::vector<Declaration> out;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), function); it != std::sregex_iterator(); ++it) {
        Declaration d{(*it)[1], {}};
        std::stringstream params((*it)[2].str());
        for (std::string p; std::getline(params, p, ',');) {
            std::smatch m;
            if (std::regex_search(p, m, lastWord) && p.find_first_not_of(" \t\n") != std::string::npos &&
                m[1] != "void")
                d.params.push_back(m[1]);
        }
        out.push_back(std::move(d));
    }
    return out;
}

// What a misuse is, for the expectations and the messages.
enum class Misuse { Null, Deleted, Foreign, WrongKind, BadEnum, NonFinite, Extreme, NegativeCount };

inline const char* name(Misuse m) {
    static const char* names[] = {"null", "deleted", "foreign", "wrong kind", "bad enumeration", "non-finite",
                                  "extreme number", "negative count"};
    return names[int(m)];
}

// The status a misuse must answer; Any accepts every status (the call only has to be defined),
// Skip leaves the misuse out (the value is legal there and the call would do real work).
constexpr int Any = -1, Skip = -2;

inline int defaultExpectation(Misuse m) { return m == Misuse::Extreme ? Any : InvalidParameter; }

struct Row;

class Fixture;

struct Row {
    const char* name;
    std::function<void(Fixture&)> run;
    // Per parameter name, misuses that answer something else than the default.
    std::map<std::string, std::map<Misuse, int>> except = {};
    // The status of the call with every argument valid.
    int validStatus = Ok;
};

// The objects of the calls. Every object is made fresh for one call and deleted after it.
class Fixture : public GdiplusWindowTest {
public:
    Fixture() : GdiplusWindowTest(32, 32) {}
    void TestBody() override {}
    using GdiplusWindowTest::SetUp;
    using GdiplusWindowTest::TearDown;
    using GdiplusWindowTest::hwnd;

    const Row* row = nullptr;
    std::map<std::string, std::vector<std::string>> declarations;
    int step = 0;          // which call of the row to make
    bool finished = false;  // set when `step` is past the row's last misuse
    int misuseCalls = 0;

    GpGraphics* graphics() {
        GpGraphics* g = nullptr;
        EXPECT_EQ(GdipCreateFromHWND(hwnd, &g), Ok);
        return own(g);
    }
    GpPen* pen() {
        GpPen* p = nullptr;
        EXPECT_EQ(GdipCreatePen1(0xFF000000, 1, UnitWorld, &p), Ok);
        return own(p);
    }
    GpBrush* solid() {
        GpBrush* b = nullptr;
        EXPECT_EQ(GdipCreateSolidFill(0xFF0000FF, &b), Ok);
        return own(b);
    }
    GpBrush* hatch() {
        GpBrush* b = nullptr;
        EXPECT_EQ(GdipCreateHatchBrush(HatchStyleCross, 0xFF000000, 0xFFFFFFFF, &b), Ok);
        return own(b);
    }
    GpBrush* line() {
        GpBrush* b = nullptr;
        PointF a(0, 0), z(10, 10);
        EXPECT_EQ(GdipCreateLineBrush(&a, &z, 0xFF000000, 0xFFFFFFFF, WrapModeTile, &b), Ok);
        return own(b);
    }
    GpBrush* texture() {
        GpBrush* b = nullptr;
        EXPECT_EQ(GdipCreateTexture(bitmap(), WrapModeTile, &b), Ok);
        return own(b);
    }
    GpBrush* radiashade() {
        GpBrush* b = nullptr;
        EXPECT_EQ(GdipCreateRadiashade(triangle, 3, WrapModeClamp, &b), Ok);
        return own(b);
    }
    GpPath* path() {
        GpPath* p = nullptr;
        EXPECT_EQ(GdipCreatePath(FillModeAlternate, &p), Ok);
        EXPECT_EQ(GdipAddPathRectangle(p, 2, 2, 10, 8), Ok);
        return own(p);
    }
    GpImage* bitmap(PixelFormat format = PixelFormat32bppARGB) {
        GpBitmap* b = nullptr;
        EXPECT_EQ(GdipCreateBitmapFromScan0(4, 4, 0, format, nullptr, &b), Ok);
        return own(b);
    }
    GpImageAttributes* attributes() {
        GpImageAttributes* a = nullptr;
        EXPECT_EQ(GdipCreateImageAttributes(&a), Ok);
        return own(a);
    }
    GpMatrix* matrix() {
        GpMatrix* m = nullptr;
        EXPECT_EQ(GdipCreateMatrix2(2, 0, 0, 2, 1, 1, &m), Ok);
        return own(m);
    }
    GpFontFamily* family() {
        GpFontFamily *generic = nullptr, *f = nullptr;
        EXPECT_EQ(GdipGetGenericFontFamilySansSerif(&generic), Ok);
        EXPECT_EQ(GdipCloneFontFamily(generic, &f), Ok);
        return own(f);
    }
    GpFont* font() {
        GpFont* f = nullptr;
        EXPECT_EQ(GdipCreateFont(family(), 12, FontStyleRegular, UnitPixel, &f), Ok);
        return own(f);
    }
    GpPathIterator* iterator() {
        GpPathIterator* i = nullptr;
        EXPECT_EQ(GdipCreatePathIter(&i, path()), Ok);
        return own(i);
    }
    GpCustomLineCap* customCap() {
        GpCustomLineCap* c = nullptr;
        EXPECT_EQ(GdipCreateCustomLineCap(nullptr, path(), LineCapFlat, 0, &c), Ok);
        return own(c);
    }
    GpAdjustableArrowCap* arrowCap() {
        GpAdjustableArrowCap* c = nullptr;
        EXPECT_EQ(GdipCreateAdjustableArrowCap(4, 3, TRUE, &c), Ok);
        return own(c);
    }
    GpRegion* region() {
        GpRegion* r = nullptr;
        EXPECT_EQ(GdipCreateRegionRect(&rectRegion, &r), Ok);
        EXPECT_EQ(GdipCombineRegionPath(r, path(), CombineModeUnion), Ok);
        return own(r);
    }
    GpFontCollection* collection() {
        GpFontCollection* c = nullptr;
        EXPECT_EQ(GdipNewInstalledFontCollection(&c), Ok);
        return c;  // the installed collection belongs to GDI+
    }
    GpStringFormat* format() {
        GpStringFormat* f = nullptr;
        EXPECT_EQ(GdipCreateStringFormat(0, 0, &f), Ok);
        return own(f);
    }

    // An object of the kind given, deleted before the call.
    template <typename T>
    T* deleted() {
        T* object = fresh<T>();
        destroy(object);
        return object;
    }
    // Live objects of another kind than `valid` (for a function that works on one kind of
    // brush, brushes of the other kinds as well).
    template <typename T>
    std::vector<T*> otherKinds(T* valid) {
        std::vector<T*> out;
        if constexpr (!std::is_same_v<T, GpMatrix>) out.push_back(reinterpret_cast<T*>(matrix()));
        else out.push_back(reinterpret_cast<T*>(pen()));
        if constexpr (std::is_same_v<T, GpBrush>) {
            static const std::regex kindSpecific("^Gdip(Get|Set)(Hatch|Line[A-Z]|Texture|Radiashade|SolidFill)");
            BrushType kind;
            if (std::regex_search(row->name, kindSpecific) && GdipGetBrushType(valid, &kind) == Ok)
                for (GpBrush* b : {solid(), hatch(), line(), texture(), radiashade()}) {
                    BrushType other;
                    if (GdipGetBrushType(b, &other) == Ok && other != kind) out.push_back(b);
                }
        }
        return out;
    }
    // Storage for an object a call returns, filled beforehand with a non-null value so that a
    // failed creation is seen to leave null there.
    template <typename T>
    T** out() {
        slots.push_back(sentinel);
        return reinterpret_cast<T**>(&slots.back());
    }

    // Deletes what the last call made and what was made for it.
    void cleanUp() {
        for (void* s : slots)
            if (s && s != sentinel) made.push_back(s);
        slots.clear();
        // Deleting through every delete call: only the one of the object's kind accepts it.
        for (auto it = made.rbegin(); it != made.rend(); ++it) deleteAny(*it);
        made.clear();
    }

    template <typename... P, typename... A>
    void check(Status (*fn)(P...), A... valid);

    inline static void* const sentinel = reinterpret_cast<void*>(uintptr_t(0x10));

    inline static const PointF triangle[3] = {PointF(0, 0), PointF(20, 0), PointF(10, 20)};
    inline static const RectF rectRegion{4, 4, 12, 10};

private:
    template <typename T>
    T* own(T* object) {
        if (object) made.push_back(object);
        return object;
    }
    template <typename T>
    T* fresh() {
        if constexpr (std::is_same_v<T, GpGraphics>) return graphics();
        else if constexpr (std::is_same_v<T, GpPen>) return pen();
        else if constexpr (std::is_same_v<T, GpBrush>) return solid();
        else if constexpr (std::is_same_v<T, GpPath>) return path();
        else if constexpr (std::is_same_v<T, GpImage>) return bitmap();
        else if constexpr (std::is_same_v<T, GpImageAttributes>) return attributes();
        else if constexpr (std::is_same_v<T, GpMatrix>) return matrix();
        else if constexpr (std::is_same_v<T, GpFontFamily>) return family();
        else if constexpr (std::is_same_v<T, GpFont>) return font();
        else if constexpr (std::is_same_v<T, GpStringFormat>) return format();
        else if constexpr (std::is_same_v<T, GpPathIterator>) return iterator();
        else if constexpr (std::is_same_v<T, GpCustomLineCap>) return customCap();
        else if constexpr (std::is_same_v<T, GpAdjustableArrowCap>) return arrowCap();
        else if constexpr (std::is_same_v<T, GpRegion>) return region();
        else return nullptr;  // collections are never deleted
    }
    static void destroy(void* object) { deleteAny(object); }
    static void deleteAny(void* o) {
        GdipDeleteGraphics(static_cast<GpGraphics*>(o));
        GdipDeletePen(static_cast<GpPen*>(o));
        GdipDeleteBrush(static_cast<GpBrush*>(o));
        GdipDeletePath(static_cast<GpPath*>(o));
        GdipDisposeImage(static_cast<GpImage*>(o));
        GdipDisposeImageAttributes(static_cast<GpImageAttributes*>(o));
        GdipDeleteMatrix(static_cast<GpMatrix*>(o));
        GdipDeleteFontFamily(static_cast<GpFontFamily*>(o));
        GdipDeleteFont(static_cast<GpFont*>(o));
        GdipDeleteStringFormat(static_cast<GpStringFormat*>(o));
        GdipDeletePathIter(static_cast<GpPathIterator*>(o));
        GdipDeleteCustomLineCap(static_cast<GpCustomLineCap*>(o));
        GdipDeleteRegion(static_cast<GpRegion*>(o));
    }

    std::deque<void*> slots;
    std::vector<void*> made;
};

template <typename T>
constexpr bool isObject = std::is_same_v<T, GpGraphics> || std::is_same_v<T, GpPen> || std::is_same_v<T, GpBrush> ||
                          std::is_same_v<T, GpPath> || std::is_same_v<T, GpImage> ||
                          std::is_same_v<T, GpImageAttributes> || std::is_same_v<T, GpMatrix> ||
                          std::is_same_v<T, GpFontFamily> || std::is_same_v<T, GpFont> ||
                          std::is_same_v<T, GpFontCollection> || std::is_same_v<T, GpStringFormat> ||
                          std::is_same_v<T, GpPathIterator> || std::is_same_v<T, GpCustomLineCap> ||
                          std::is_same_v<T, GpAdjustableArrowCap> || std::is_same_v<T, GpRegion>;

// The hostile values for one parameter of type T.
template <typename T>
std::vector<std::pair<Misuse, T>> misuses(Fixture& f, const std::string& param, T valid) {
    std::vector<std::pair<Misuse, T>> out;
    if constexpr (std::is_pointer_v<T>) {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
        if constexpr (std::is_function_v<Pointee>) {
            out.push_back({Misuse::Null, nullptr});
        } else if constexpr (isObject<Pointee>) {
            static int foreign[16];
            out.push_back({Misuse::Null, nullptr});
            out.push_back({Misuse::Foreign, reinterpret_cast<T>(foreign)});
            for (Pointee* o : f.otherKinds<Pointee>(const_cast<Pointee*>(valid))) out.push_back({Misuse::WrongKind, o});
            // Made last, so that no object made after it takes its address.
            if constexpr (!std::is_same_v<Pointee, GpFontCollection>)
                out.push_back({Misuse::Deleted, f.deleted<Pointee>()});
        } else {
            out.push_back({Misuse::Null, nullptr});
        }
    } else if constexpr (std::is_enum_v<T>) {
        for (INT v : {-1000, -2, 1000, INT_MIN, INT_MAX}) out.push_back({Misuse::BadEnum, T(v)});
    } else if constexpr (std::is_floating_point_v<T>) {
        for (T v : {T(NAN), T(INFINITY), T(-INFINITY)}) out.push_back({Misuse::NonFinite, v});
        for (T v : {T(FLT_MAX), T(-FLT_MAX), T(1e-40f), T(-1e-40f)}) out.push_back({Misuse::Extreme, v});
    } else if constexpr (std::is_same_v<T, INT>) {
        if (param == "count" || param == "length") {
            for (INT v : {-2, INT_MIN}) out.push_back({Misuse::NegativeCount, v});
        } else {
            for (INT v : {INT_MIN, INT_MAX, -1}) out.push_back({Misuse::Extreme, v});
        }
    }
    return out;
}

template <typename T>
std::string show(T v) {
    std::ostringstream s;
    if constexpr (std::is_pointer_v<T>) s << reinterpret_cast<const void*>(v);
    else if constexpr (std::is_enum_v<T>) s << INT(v);
    else s << v;
    return s.str();
}

// The status a row expects for a misuse of one parameter (or Skip).
inline int expectation(const Row& row, const std::string& param, Misuse misuse) {
    if (auto p = row.except.find(param); p != row.except.end())
        if (auto m = p->second.find(misuse); m != p->second.end()) return m->second;
    return defaultExpectation(misuse);
}

// Checks the status of one misuse call, and that the objects it would have returned are null
// when it failed. Kept out of the templates, so each function's row adds little code.
inline void judge(const std::string& what, Status status, int expected, const std::vector<void**>& outs) {
    if (expected != Any) {
        EXPECT_EQ(int(status), expected) << what;
    }
    if (status != Ok) {
        for (void** o : outs) EXPECT_EQ(*o, nullptr) << what << ": a failed call leaves a non-null object";
    }
}

// An argument that is storage from Fixture::out(), still holding its filler.
template <typename U>
void collectOut(U, void*, std::vector<void**>&) {}
template <typename U>
void collectOut(U** a, void* sentinel, std::vector<void**>& outs) {
    if (a && *reinterpret_cast<void**>(a) == sentinel) outs.push_back(reinterpret_cast<void**>(a));
}

template <typename... P, typename... A>
void Fixture::check(Status (*fn)(P...), A... validArgs) {
    static_assert(sizeof...(P) == sizeof...(A), "one valid argument per parameter");
    const std::vector<std::string>& names = declarations[row->name];
    if (names.size() != sizeof...(P)) {
        ADD_FAILURE() << row->name << ": the row and the header disagree on the parameters";
        finished = true;
        return;
    }
    using Args = std::tuple<P...>;
    Args args{P(validArgs)...};

    // The call number `step` of this row: 0 with every argument valid, then one per misuse.
    int first = 0;
    if (step == first++) {
        judge(std::string(row->name) + " with valid arguments", std::apply(fn, args), row->validStatus, {});
        return;
    }
    bool done = false;
    auto each = [&]<size_t I>(std::integral_constant<size_t, I>) {
        if (done) return;
        using T = std::tuple_element_t<I, Args>;
        const std::string& param = names[I];
        const auto values = misuses<T>(*this, param, std::get<I>(args));
        if (step >= first + int(values.size())) {
            first += int(values.size());
            return;
        }
        done = true;
        const auto& [misuse, value] = values[size_t(step - first)];
        const int expected = expectation(*row, param, misuse);
        if (expected == Skip) return;
        std::get<I>(args) = value;
        std::vector<void**> outs;
        std::apply([&](auto... a) { (collectOut(a, sentinel, outs), ...); }, args);
        const std::string what = std::string(row->name) + "(" + param + " = " + name(misuse) + " " + show(value) + ")";
        const Status status = std::apply(fn, args);
        ++misuseCalls;
        judge(what, status, expected, outs);
    };
    [&]<size_t... I>(std::index_sequence<I...>) { (each(std::integral_constant<size_t, I>{}), ...); }(
        std::index_sequence_for<P...>{});
    if (!done) finished = true;
}

using F = Fixture;
using M = Misuse;


// Valid inputs the rows share.
inline PointF pointsF[8] = {PointF(1, 1), PointF(20, 2), PointF(25, 20), PointF(4, 22),
                     PointF(1, 1), PointF(20, 2), PointF(25, 20), PointF(4, 22)};
inline Point pointsI[8] = {Point(1, 1), Point(20, 2), Point(25, 20), Point(4, 22),
                    Point(1, 1), Point(20, 2), Point(25, 20), Point(4, 22)};
inline const PointF quad[4] = {PointF(0, 0), PointF(30, 0), PointF(2, 28), PointF(26, 30)};
inline const RectF rectF(1, 2, 20, 10);
inline const RectF rectsF[2] = {RectF(1, 2, 20, 10), RectF(5, 6, 7, 8)};
inline const Rect rectsI[2] = {Rect(1, 2, 20, 10), Rect(5, 6, 7, 8)};
inline const BYTE types4[4] = {PathPointTypeStart, PathPointTypeLine, PathPointTypeLine, PathPointTypeLine | PathPointTypeCloseSubpath};
inline const REAL compound[4] = {0, 0.25f, 0.75f, 1};
inline const REAL factors3[3] = {0, 0.4f, 1};
inline const REAL positions3[3] = {0, 0.5f, 1};
inline const Rect rectI(1, 2, 20, 10);
inline const REAL dashes[2] = {2, 1};
inline const ARGB colors3[3] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
inline const ColorMatrix identity = {{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}}};
inline const WCHAR* const text = u"Ab\xD800z";  // with an unpaired surrogate

// Scratch outputs: what the getters write into.
template <typename T>
T* scratch() {
    static T value[64];
    return value;
}

// Parameters where a null pointer is part of the contract.
inline const std::map<M, int> nullable = {{M::Null, Skip}};
// Coordinates where a huge or tiny finite value draws what fits.
inline const std::map<M, int> anyNumber = {{M::Extreme, Any}};

// A table of rows kept in another file, added to the main table by a static RowTable.
using RowMaker = std::vector<Row> (*)();
inline std::vector<RowMaker>& rowMakers() {
    static std::vector<RowMaker> makers;
    return makers;
}
struct RowTable {
    explicit RowTable(RowMaker make) { rowMakers().push_back(make); }
};

}  // namespace misuse
