// The Graphics object: drawing state and every drawing call.
#pragma once

#include <vector>

#include "gdiplusbrush.h"
#include "gdipluspen.h"
#include "gdiplusmatrix.h"
#include "gdiplustext.h"
#include "gdipluspath.h"
#include "gdiplusregion.h"
#include "gdiplusimage.h"
#include "gdiplusimageattributes.h"

namespace Gdiplus {

// Wraps one native GDI+ graphics handle and turns C++ calls into calls on the flat Gdip functions.
// A call takes the native pointer out of each wrapper object it gets, passes it on with
// nativeGraphics, and hands the resulting status to SetStatus. The convenience overloads unpack
// points and rectangles and forward to an overload that makes the flat call. Settings, world
// transform and clip live behind the handle, so they affect later drawing until changed or
// restored. The inline members of Font, Bitmap, GraphicsPath and Region at the end are defined
// here because they read nativeGraphics, which needs the complete class.
class Graphics : public GdiplusWrapper {
public:
    // Creation status goes straight into lastResult, as this is the first call on the object. The
    // device context stays the caller's: the destructor deletes only the graphics handle, so
    // destroy this object before releasing the context.
    Graphics(HDC hdc) { lastResult = GdipCreateFromHDC(hdc, &nativeGraphics); }
    // The second argument is accepted so that callers can pass it, but it has no effect: the
    // parameter is unnamed and the same flat function is called for TRUE and FALSE.
    Graphics(HWND hwnd, BOOL /*icm*/ = FALSE) { lastResult = GdipCreateFromHWND(hwnd, &nativeGraphics); }
    // The caller owns the returned object and must delete it. A failed creation is not reported by
    // the pointer; it shows in the new object's lastResult.
    static Graphics* FromHDC(HDC hdc) { return new Graphics(hdc); }
    // The icm value travels to the constructor and stops there, so both values give the same kind
    // of object. The caller deletes the result.
    static Graphics* FromHWND(HWND hwnd, BOOL icm = FALSE) { return new Graphics(hwnd, icm); }
    // Draws on the image itself; images with an indexed pixel format refuse it.
    Graphics(Image* image) { lastResult = GdipGetImageGraphicsContext(image ? image->nativeImage : nullptr, &nativeGraphics); }
    // The result is the caller's to delete, and it draws into the image's own pixels, so the image
    // has to outlive it.
    static Graphics* FromImage(Image* image) { return new Graphics(image); }
    ~Graphics() { GdipDeleteGraphics(nativeGraphics); }
    // Copying is deleted because the destructor deletes nativeGraphics: two objects holding the
    // same handle would delete it twice.
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;


    // Color is flattened to its packed ARGB value, which is what the flat interface takes. The
    // fill is limited to the current clip.
    Status Clear(const Color& color) { return SetStatus(GdipGraphicsClear(nativeGraphics, color.GetValue())); }
    Status SetSmoothingMode(SmoothingMode mode) { return SetStatus(GdipSetSmoothingMode(nativeGraphics, mode)); }
    SmoothingMode GetSmoothingMode() const {
        // Starts as the invalid mode, so a caller can tell a failed query from a real setting by
        // the return value alone.
        SmoothingMode mode = SmoothingModeInvalid;
        SetStatus(GdipGetSmoothingMode(nativeGraphics, &mode));
        return mode;
    }
    Status SetPixelOffsetMode(PixelOffsetMode mode) { return SetStatus(GdipSetPixelOffsetMode(nativeGraphics, mode)); }

    // The page unit decides what one unit of a coordinate means on the device, together with the
    // page scale. With UnitInch, scale 1 and a 96 dpi device, a width of 2 covers 192 pixels; with
    // scale 0.5 it covers 96.
    Status SetPageUnit(Unit unit) { return SetStatus(GdipSetPageUnit(nativeGraphics, unit)); }
    Unit GetPageUnit() const {
        // UnitDisplay is also a genuine unit, so after a failed query the return value looks like
        // a normal answer and only the status tells the difference.
        Unit unit = UnitDisplay;
        SetStatus(GdipGetPageUnit(nativeGraphics, &unit));
        return unit;
    }
    Status SetPageScale(REAL scale) { return SetStatus(GdipSetPageScale(nativeGraphics, scale)); }
    REAL GetPageScale() const {
        // Zero is not a usable page scale, so getting it back means the query did not succeed.
        REAL scale = 0;
        SetStatus(GdipGetPageScale(nativeGraphics, &scale));
        return scale;
    }
    Status SetTextRenderingHint(TextRenderingHint hint) { return SetStatus(GdipSetTextRenderingHint(nativeGraphics, hint)); }
    TextRenderingHint GetTextRenderingHint() const {
        // The preset is itself a valid hint, so a failure cannot be recognised from the returned
        // value.
        TextRenderingHint hint = TextRenderingHintSystemDefault;
        SetStatus(GdipGetTextRenderingHint(nativeGraphics, &hint));
        return hint;
    }

    // Without a tension argument GDI+ uses its default of 0.5. The curve passes through the given
    // points, unlike a Bezier, whose middle points only pull on it.
    Status DrawCurve(const Pen* pen, const PointF* points, INT count) {
        return SetStatus(GdipDrawCurve(nativeGraphics, NativePen(pen), points, count));
    }
    Status DrawCurve(const Pen* pen, const Point* points, INT count) {
        return SetStatus(GdipDrawCurveI(nativeGraphics, NativePen(pen), points, count));
    }
    // Tension 0 gives straight segments between the points and larger values give rounder bends. A
    // fourth argument is read as tension even if it is an integer; only calls with five or more
    // arguments reach the overloads that take an offset and a segment count.
    Status DrawCurve(const Pen* pen, const PointF* points, INT count, REAL tension) {
        return SetStatus(GdipDrawCurve2(nativeGraphics, NativePen(pen), points, count, tension));
    }
    Status DrawCurve(const Pen* pen, const Point* points, INT count, REAL tension) {
        return SetStatus(GdipDrawCurve2I(nativeGraphics, NativePen(pen), points, count, tension));
    }

    // The other Typeslate and DrawString overloads end up here. Font, format and brush may each be
    // null in the wrapper sense: a null object becomes a null native pointer instead of being
    // dereferenced, and the flat function decides what that means.
    Status Typeslate(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                     const StringFormat* stringFormat, const Brush* brush) {
        return SetStatus(GdipTypeslate(nativeGraphics, string, length, font ? font->nativeFont : nullptr, &layoutRect,
                                       stringFormat ? stringFormat->nativeFormat : nullptr, NativeBrush(brush)));
    }
    Status Typeslate(const WCHAR* string, INT length, const Font* font, const PointF& origin, const Brush* brush) {
        // The origin becomes a rectangle with zero width and height. Passing a RectF selects the
        // rectangle overload, so this does not call itself; the nullptr stands for the absent
        // format.
        return Typeslate(string, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, brush);
    }
    Status Typeslate(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                     const StringFormat* stringFormat, const Brush* brush) {
        return Typeslate(string, length, font, RectF(origin.X, origin.Y, 0, 0), stringFormat, brush);
    }
    // The same calls under the interface's documented name.
    Status DrawString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                      const StringFormat* stringFormat, const Brush* brush) {
        // Nothing is added on the way, so a change made to Typeslate changes DrawString as well.
        return Typeslate(string, length, font, layoutRect, stringFormat, brush);
    }
    Status DrawString(const WCHAR* string, INT length, const Font* font, const PointF& origin, const Brush* brush) {
        return Typeslate(string, length, font, origin, brush);
    }
    Status DrawString(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                      const StringFormat* stringFormat, const Brush* brush) {
        return Typeslate(string, length, font, origin, stringFormat, brush);
    }
    // Measures without drawing, using this object's current text settings, so set the rendering
    // hint and units before measuring. The two trailing counters are optional outputs and default
    // to null. A length of -1 tells GDI+ that the string is null-terminated.
    Status MeasureString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                         const StringFormat* stringFormat, RectF* boundingBox, INT* codepointsFitted = nullptr,
                         INT* linesFilled = nullptr) const {
        return SetStatus(GdipMeasureString(nativeGraphics, string, length, font ? font->nativeFont : nullptr, &layoutRect,
                                           stringFormat ? stringFormat->nativeFormat : nullptr, boundingBox,
                                           codepointsFitted, linesFilled));
    }
    Status MeasureString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                         RectF* boundingBox) const {
        return MeasureString(string, length, font, layoutRect, nullptr, boundingBox);
    }
    Status MeasureString(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                         const StringFormat* stringFormat, RectF* boundingBox) const {
        // A layout rectangle with zero width and height sets no limit in GDI+, so the text is
        // measured without wrapping at an edge, with the box placed relative to origin.
        return MeasureString(string, length, font, RectF(origin.X, origin.Y, 0, 0), stringFormat, boundingBox);
    }
    Status MeasureString(const WCHAR* string, INT length, const Font* font, const PointF& origin, RectF* boundingBox) const {
        return MeasureString(string, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, boundingBox);
    }
    // The size the text takes in a layout rectangle of the given size at the origin.
    Status MeasureString(const WCHAR* string, INT length, const Font* font, const SizeF& layoutRectSize,
                         const StringFormat* stringFormat, SizeF* size, INT* codepointsFitted = nullptr,
                         INT* linesFilled = nullptr) const {
        // This has to be checked here: the call below gets the address of the local box, so GDI+
        // never sees that the caller's own pointer is null.
        if (!size) return SetStatus(InvalidParameter);
        RectF box;
        // The inner overload has already passed the status through SetStatus, so it is only kept
        // and returned here. The two counters go straight through and are written by the flat
        // call, not by this method.
        Status s = MeasureString(string, length, font, RectF(0, 0, layoutRectSize.Width, layoutRectSize.Height),
                                 stringFormat, &box, codepointsFitted, linesFilled);
        // Only the extent is copied and the position of the box is dropped. On failure *size keeps
        // what the caller had in it.
        if (s == Ok) size->Width = box.Width, size->Height = box.Height;
        return s;
    }
    // Positions are given by the caller and no layout is done. In GDI+ the flags decide how the
    // input is read: without the cmap lookup option the UINT16 values are glyph indices, not
    // characters, and with the realized advance option only the first position is used. The matrix
    // is optional.
    Status DrawDriverString(const UINT16* text, INT length, const Font* font, const Brush* brush, const PointF* positions,
                            INT flags, const Matrix* matrix) {
        return SetStatus(GdipDrawDriverString(nativeGraphics, text, length, font ? font->nativeFont : nullptr,
                                              NativeBrush(brush), positions, flags, matrix ? matrix->nativeMatrix : nullptr));
    }
    // Takes the same text, positions, flags and matrix as DrawDriverString; pass identical values
    // to both, or the box will not match what is drawn.
    Status MeasureDriverString(const UINT16* text, INT length, const Font* font, const PointF* positions, INT flags,
                               const Matrix* matrix, RectF* boundingBox) const {
        return SetStatus(GdipMeasureDriverString(nativeGraphics, text, length, font ? font->nativeFont : nullptr,
                                                 positions, flags, matrix ? matrix->nativeMatrix : nullptr, boundingBox));
    }

    // The integer and REAL forms are separate overloads that lead to separate flat functions. A
    // call that mixes INT and REAL coordinates, or passes double literals, is ambiguous and does
    // not compile, so cast the arguments to one type.
    Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2) {
        return SetStatus(GdipDrawLineI(nativeGraphics, NativePen(pen), x1, y1, x2, y2));
    }
    Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
        return SetStatus(GdipDrawLine(nativeGraphics, NativePen(pen), x1, y1, x2, y2));
    }
    // The coordinate type of the points picks the overload: Point members are integers and reach
    // GdipDrawLineI, PointF members reach GdipDrawLine.
    Status DrawLine(const Pen* pen, const Point& a, const Point& b) { return DrawLine(pen, a.X, a.Y, b.X, b.Y); }
    Status DrawLine(const Pen* pen, const PointF& a, const PointF& b) { return DrawLine(pen, a.X, a.Y, b.X, b.Y); }
    // The outline is centred on the rectangle's edges, so the right and bottom edges lie at x +
    // width and y + height. With a one-pixel pen and default settings, 0, 0, 10, 10 touches
    // columns 0 to 10, which is one more than FillRectangle covers.
    Status DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height) {
        return SetStatus(GdipDrawRectangleI(nativeGraphics, NativePen(pen), x, y, width, height));
    }
    Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height) {
        return SetStatus(GdipDrawRectangle(nativeGraphics, NativePen(pen), x, y, width, height));
    }
    Status DrawRectangle(const Pen* pen, const Rect& r) { return DrawRectangle(pen, r.X, r.Y, r.Width, r.Height); }
    Status DrawRectangle(const Pen* pen, const RectF& r) { return DrawRectangle(pen, r.X, r.Y, r.Width, r.Height); }
    // The four numbers describe the bounding rectangle, not a centre and radii: a circle of radius
    // 5 around (20, 20) is 15, 15, 10, 10.
    Status DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height) {
        return SetStatus(GdipDrawEllipseI(nativeGraphics, NativePen(pen), x, y, width, height));
    }
    Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height) {
        return SetStatus(GdipDrawEllipse(nativeGraphics, NativePen(pen), x, y, width, height));
    }
    Status DrawEllipse(const Pen* pen, const Rect& r) { return DrawEllipse(pen, r.X, r.Y, r.Width, r.Height); }
    Status DrawEllipse(const Pen* pen, const RectF& r) { return DrawEllipse(pen, r.X, r.Y, r.Width, r.Height); }

    // Strokes the figures of the path as they are; an open figure stays open, whereas FillPath
    // treats it as closed.
    Status DrawPath(const Pen* pen, const GraphicsPath* path) {
        return SetStatus(GdipDrawPath(nativeGraphics, NativePen(pen), path ? path->nativePath : nullptr));
    }

    // The right and bottom edges are exclusive with default settings: 0, 0, 10, 10 fills columns
    // and rows 0 to 9, so adjacent rectangles can share an edge coordinate without overlapping.
    Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height) {
        return SetStatus(GdipFillRectangleI(nativeGraphics, NativeBrush(brush), x, y, width, height));
    }
    Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
        return SetStatus(GdipFillRectangle(nativeGraphics, NativeBrush(brush), x, y, width, height));
    }
    Status FillRectangle(const Brush* brush, const Rect& r) { return FillRectangle(brush, r.X, r.Y, r.Width, r.Height); }
    Status FillRectangle(const Brush* brush, const RectF& r) { return FillRectangle(brush, r.X, r.Y, r.Width, r.Height); }
    Status FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height) {
        return SetStatus(GdipFillEllipseI(nativeGraphics, NativeBrush(brush), x, y, width, height));
    }
    Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
        return SetStatus(GdipFillEllipse(nativeGraphics, NativeBrush(brush), x, y, width, height));
    }
    Status FillEllipse(const Brush* brush, const Rect& r) { return FillEllipse(brush, r.X, r.Y, r.Width, r.Height); }
    Status FillEllipse(const Brush* brush, const RectF& r) { return FillEllipse(brush, r.X, r.Y, r.Width, r.Height); }
    // What counts as inside is decided by the fill mode stored in the path, which is why there is
    // no such parameter here.
    Status FillPath(const Brush* brush, const GraphicsPath* path) {
        return SetStatus(GdipFillPath(nativeGraphics, NativeBrush(brush), path ? path->nativePath : nullptr));
    }

    // With no size given, GDI+ draws at the image's physical size, which depends on both
    // resolutions. An image 300 pixels wide at 300 dpi covers 96 pixels on a 96 dpi device. Use an
    // overload with width and height where an exact size matters.
    Status DrawImage(Image* image, INT x, INT y) { return SetStatus(GdipDrawImageI(nativeGraphics, NativeImage(image), x, y)); }
    Status DrawImage(Image* image, REAL x, REAL y) { return SetStatus(GdipDrawImage(nativeGraphics, NativeImage(image), x, y)); }
    // The image is stretched to the given size, so its stored resolution no longer matters and its
    // proportions are kept only if the caller computes them.
    Status DrawImage(Image* image, INT x, INT y, INT width, INT height) {
        return SetStatus(GdipDrawImageRectI(nativeGraphics, NativeImage(image), x, y, width, height));
    }
    Status DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height) {
        return SetStatus(GdipDrawImageRect(nativeGraphics, NativeImage(image), x, y, width, height));
    }
    Status DrawImage(Image* image, const Rect& r) { return DrawImage(image, r.X, r.Y, r.Width, r.Height); }
    Status DrawImage(Image* image, const RectF& r) { return DrawImage(image, r.X, r.Y, r.Width, r.Height); }
    // Copies the source rectangle, measured in srcUnit, onto destRect and scales it to fit. A
    // source of 50 by 50 onto a destination of 100 by 100 doubles it. A null imageAttributes means
    // no colour adjustment. GDI+ hands callbackData unchanged to the callback, which can stop the
    // drawing by returning TRUE.
    Status DrawImage(Image* image, const Rect& destRect, INT srcx, INT srcy, INT srcwidth, INT srcheight, Unit srcUnit,
                     const ImageAttributes* imageAttributes = nullptr, DrawImageAbort callback = nullptr,
                     void* callbackData = nullptr) {
        return SetStatus(GdipDrawImageRectRectI(nativeGraphics, NativeImage(image), destRect.X, destRect.Y,
                                                destRect.Width, destRect.Height, srcx, srcy, srcwidth, srcheight, srcUnit,
                                                imageAttributes ? imageAttributes->nativeImageAttr : nullptr, callback,
                                                callbackData));
    }
    Status DrawImage(Image* image, const RectF& destRect, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                     Unit srcUnit, const ImageAttributes* imageAttributes = nullptr, DrawImageAbort callback = nullptr,
                     void* callbackData = nullptr) {
        return SetStatus(GdipDrawImageRectRect(nativeGraphics, NativeImage(image), destRect.X, destRect.Y,
                                               destRect.Width, destRect.Height, srcx, srcy, srcwidth, srcheight, srcUnit,
                                               imageAttributes ? imageAttributes->nativeImageAttr : nullptr, callback,
                                               callbackData));
    }

    // Shapes beyond single lines, rectangles and ellipses.
    Status DrawLines(const Pen* pen, const PointF* points, INT count) {
        return SetStatus(GdipDrawLines(nativeGraphics, NativePen(pen), points, count));
    }
    Status DrawLines(const Pen* pen, const Point* points, INT count) {
        return SetStatus(GdipDrawLinesI(nativeGraphics, NativePen(pen), points, count));
    }
    // The count is the number of rectangles, and the array needs to hold at least that many.
    Status DrawRectangles(const Pen* pen, const RectF* rects, INT count) {
        return SetStatus(GdipDrawRectangles(nativeGraphics, NativePen(pen), rects, count));
    }
    Status DrawRectangles(const Pen* pen, const Rect* rects, INT count) {
        return SetStatus(GdipDrawRectanglesI(nativeGraphics, NativePen(pen), rects, count));
    }
    // GDI+ adds the closing side itself, so the first point need not be repeated at the end.
    Status DrawPolygon(const Pen* pen, const PointF* points, INT count) {
        return SetStatus(GdipDrawPolygon(nativeGraphics, NativePen(pen), points, count));
    }
    Status DrawPolygon(const Pen* pen, const Point* points, INT count) {
        return SetStatus(GdipDrawPolygonI(nativeGraphics, NativePen(pen), points, count));
    }
    // Angles are in degrees, measured clockwise from the positive x axis of the ellipse that fits
    // the rectangle. Start 0 with sweep 90 runs from the rightmost point to the lowest one; a
    // negative sweep goes the other way.
    Status DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle) {
        return SetStatus(GdipDrawArc(nativeGraphics, NativePen(pen), x, y, width, height, startAngle, sweepAngle));
    }
    Status DrawArc(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle) {
        return SetStatus(GdipDrawArcI(nativeGraphics, NativePen(pen), x, y, width, height, startAngle, sweepAngle));
    }
    // Only the rectangle is unpacked; its members' type selects the REAL or INT form, while the
    // angles are REAL in both.
    Status DrawArc(const Pen* pen, const RectF& r, REAL startAngle, REAL sweepAngle) {
        return DrawArc(pen, r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
    }
    Status DrawArc(const Pen* pen, const Rect& r, REAL startAngle, REAL sweepAngle) {
        return DrawArc(pen, r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
    }
    // Uses the same angles as DrawArc, but also draws the two lines from the ends of the arc to
    // the centre of the ellipse.
    Status DrawPie(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle) {
        return SetStatus(GdipDrawPie(nativeGraphics, NativePen(pen), x, y, width, height, startAngle, sweepAngle));
    }
    Status DrawPie(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle) {
        return SetStatus(GdipDrawPieI(nativeGraphics, NativePen(pen), x, y, width, height, startAngle, sweepAngle));
    }
    Status DrawPie(const Pen* pen, const RectF& r, REAL startAngle, REAL sweepAngle) {
        return DrawPie(pen, r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
    }
    Status DrawPie(const Pen* pen, const Rect& r, REAL startAngle, REAL sweepAngle) {
        return DrawPie(pen, r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
    }
    // The first and last points are the ends of the curve; the second and third are control points
    // that shape it without normally lying on it.
    Status DrawBezier(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4) {
        return SetStatus(GdipDrawBezier(nativeGraphics, NativePen(pen), x1, y1, x2, y2, x3, y3, x4, y4));
    }
    Status DrawBezier(const Pen* pen, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4) {
        return SetStatus(GdipDrawBezierI(nativeGraphics, NativePen(pen), x1, y1, x2, y2, x3, y3, x4, y4));
    }
    Status DrawBezier(const Pen* pen, const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4) {
        return DrawBezier(pen, p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, p4.X, p4.Y);
    }
    Status DrawBezier(const Pen* pen, const Point& p1, const Point& p2, const Point& p3, const Point& p4) {
        return DrawBezier(pen, p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, p4.X, p4.Y);
    }
    // Splines are chained, each starting where the previous one ended, so count has to be 3n + 1.
    // Seven points give two splines: points 0 to 3 and points 3 to 6.
    Status DrawBeziers(const Pen* pen, const PointF* points, INT count) {
        return SetStatus(GdipDrawBeziers(nativeGraphics, NativePen(pen), points, count));
    }
    Status DrawBeziers(const Pen* pen, const Point* points, INT count) {
        return SetStatus(GdipDrawBeziersI(nativeGraphics, NativePen(pen), points, count));
    }
    // The curve through all the points, of which the segments from point `offset` are drawn.
    Status DrawCurve(const Pen* pen, const PointF* points, INT count, INT offset, INT numberOfSegments,
                     REAL tension = 0.5f) {
        return SetStatus(GdipDrawCurve3(nativeGraphics, NativePen(pen), points, count, offset, numberOfSegments, tension));
    }
    Status DrawCurve(const Pen* pen, const Point* points, INT count, INT offset, INT numberOfSegments,
                     REAL tension = 0.5f) {
        return SetStatus(GdipDrawCurve3I(nativeGraphics, NativePen(pen), points, count, offset, numberOfSegments, tension));
    }
    // Continues the curve from the last point back to the first, so the start point should not be
    // repeated.
    Status DrawClosedCurve(const Pen* pen, const PointF* points, INT count) {
        return SetStatus(GdipDrawClosedCurve(nativeGraphics, NativePen(pen), points, count));
    }
    Status DrawClosedCurve(const Pen* pen, const Point* points, INT count) {
        return SetStatus(GdipDrawClosedCurveI(nativeGraphics, NativePen(pen), points, count));
    }
    Status DrawClosedCurve(const Pen* pen, const PointF* points, INT count, REAL tension) {
        return SetStatus(GdipDrawClosedCurve2(nativeGraphics, NativePen(pen), points, count, tension));
    }
    Status DrawClosedCurve(const Pen* pen, const Point* points, INT count, REAL tension) {
        return SetStatus(GdipDrawClosedCurve2I(nativeGraphics, NativePen(pen), points, count, tension));
    }
    Status FillRectangles(const Brush* brush, const RectF* rects, INT count) {
        return SetStatus(GdipFillRectangles(nativeGraphics, NativeBrush(brush), rects, count));
    }
    Status FillRectangles(const Brush* brush, const Rect* rects, INT count) {
        return SetStatus(GdipFillRectanglesI(nativeGraphics, NativeBrush(brush), rects, count));
    }
    // Uses the alternate rule when no mode is given: an area enclosed an even number of times
    // stays empty. For a five-pointed star drawn in one stroke the middle is left out; passing
    // FillModeWinding fills it.
    Status FillPolygon(const Brush* brush, const PointF* points, INT count) {
        return FillPolygon(brush, points, count, FillModeAlternate);
    }
    Status FillPolygon(const Brush* brush, const Point* points, INT count) {
        return FillPolygon(brush, points, count, FillModeAlternate);
    }
    Status FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode fillMode) {
        return SetStatus(GdipFillPolygon(nativeGraphics, NativeBrush(brush), points, count, fillMode));
    }
    Status FillPolygon(const Brush* brush, const Point* points, INT count, FillMode fillMode) {
        return SetStatus(GdipFillPolygonI(nativeGraphics, NativeBrush(brush), points, count, fillMode));
    }
    // The filled area is bounded by the arc and the two radii, with the same angle convention as
    // DrawArc.
    Status FillPie(const Brush* brush, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle) {
        return SetStatus(GdipFillPie(nativeGraphics, NativeBrush(brush), x, y, width, height, startAngle, sweepAngle));
    }
    Status FillPie(const Brush* brush, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle) {
        return SetStatus(GdipFillPieI(nativeGraphics, NativeBrush(brush), x, y, width, height, startAngle, sweepAngle));
    }
    Status FillPie(const Brush* brush, const RectF& r, REAL startAngle, REAL sweepAngle) {
        return FillPie(brush, r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
    }
    Status FillPie(const Brush* brush, const Rect& r, REAL startAngle, REAL sweepAngle) {
        return FillPie(brush, r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
    }
    Status FillClosedCurve(const Brush* brush, const PointF* points, INT count) {
        return SetStatus(GdipFillClosedCurve(nativeGraphics, NativeBrush(brush), points, count));
    }
    Status FillClosedCurve(const Brush* brush, const Point* points, INT count) {
        return SetStatus(GdipFillClosedCurveI(nativeGraphics, NativeBrush(brush), points, count));
    }
    // The mode comes before the tension here, but the flat function takes the tension first, so
    // the last two arguments are swapped in the call. Keep that in mind when editing either one.
    Status FillClosedCurve(const Brush* brush, const PointF* points, INT count, FillMode fillMode,
                           REAL tension = 0.5f) {
        return SetStatus(GdipFillClosedCurve2(nativeGraphics, NativeBrush(brush), points, count, tension, fillMode));
    }
    Status FillClosedCurve(const Brush* brush, const Point* points, INT count, FillMode fillMode,
                           REAL tension = 0.5f) {
        return SetStatus(GdipFillClosedCurve2I(nativeGraphics, NativeBrush(brush), points, count, tension, fillMode));
    }

    // The world transform, saved states and containers, quality settings.
    Status SetTransform(const Matrix* matrix) {
        return SetStatus(GdipSetWorldTransform(nativeGraphics, matrix ? matrix->nativeMatrix : nullptr));
    }
    // The result is written into the native matrix that the given object already holds, so the
    // caller has to supply a constructed Matrix; none is created here.
    Status GetTransform(Matrix* matrix) const {
        return SetStatus(GdipGetWorldTransform(nativeGraphics, matrix ? matrix->nativeMatrix : nullptr));
    }
    Status ResetTransform() { return SetStatus(GdipResetWorldTransform(nativeGraphics)); }
    // The order decides which transform meets a point first: with prepend the new one is applied
    // before the existing one, with append after it.
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipMultiplyWorldTransform(nativeGraphics, matrix ? matrix->nativeMatrix : nullptr, order));
    }
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipTranslateWorldTransform(nativeGraphics, dx, dy, order));
    }
    // Prepending is the default, so the call made last acts first. After TranslateTransform(10, 0)
    // and ScaleTransform(2, 2), the point (1, 1) is scaled to (2, 2) and then moved to (12, 2).
    // With MatrixOrderAppend on the scale it becomes (11, 1) and then (22, 2).
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipScaleWorldTransform(nativeGraphics, sx, sy, order));
    }
    // The angle is in degrees and turns about the origin of the coordinate system. To turn about
    // another point, combine it with translations to and from that point.
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipRotateWorldTransform(nativeGraphics, angle, order));
    }
    // Converts the points in place, so the input coordinates are overwritten; keep a copy if they
    // are still needed. The destination space comes before the source space.
    Status TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, PointF* points, INT count) const {
        return SetStatus(GdipTransformPoints(nativeGraphics, destSpace, srcSpace, points, count));
    }
    Status TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, Point* points, INT count) const {
        return SetStatus(GdipTransformPointsI(nativeGraphics, destSpace, srcSpace, points, count));
    }
    // Pushes the current settings, transform and clip and returns a token for Restore. States
    // nest: after saving A and then B, restoring A also discards B, so B's token is no longer
    // usable.
    GraphicsState Save() const {
        // Zero is returned if the save fails, so check the status before relying on the token.
        GraphicsState state = 0;
        SetStatus(GdipSaveGraphics(nativeGraphics, &state));
        return state;
    }
    Status Restore(GraphicsState state) { return SetStatus(GdipRestoreGraphics(nativeGraphics, state)); }
    // Opens a nested state whose extra transform maps srcrect, measured in unit, onto dstrect. A
    // source of 0, 0, 100, 100 and a destination of 0, 0, 200, 200 draws the contents at double
    // size. The token belongs with EndContainer, not Restore.
    GraphicsContainer BeginContainer(const RectF& dstrect, const RectF& srcrect, Unit unit) {
        GraphicsContainer state = 0;
        SetStatus(GdipBeginContainer(nativeGraphics, &dstrect, &srcrect, unit, &state));
        return state;
    }
    GraphicsContainer BeginContainer(const Rect& dstrect, const Rect& srcrect, Unit unit) {
        GraphicsContainer state = 0;
        SetStatus(GdipBeginContainerI(nativeGraphics, &dstrect, &srcrect, unit, &state));
        return state;
    }
    // Starts a container without an additional mapping. Inside it the world transform begins as
    // identity, but the outer transform still applies on top, so drawing does not jump back to
    // device coordinates.
    GraphicsContainer BeginContainer() {
        GraphicsContainer state = 0;
        SetStatus(GdipBeginContainer2(nativeGraphics, &state));
        return state;
    }
    // Brings back the state held when the container was opened, dropping transform, clip and
    // quality changes made inside it.
    Status EndContainer(GraphicsContainer state) { return SetStatus(GdipEndContainer(nativeGraphics, state)); }
    PixelOffsetMode GetPixelOffsetMode() const {
        PixelOffsetMode mode = PixelOffsetModeInvalid;
        SetStatus(GdipGetPixelOffsetMode(nativeGraphics, &mode));
        return mode;
    }
    Status SetCompositingMode(CompositingMode mode) { return SetStatus(GdipSetCompositingMode(nativeGraphics, mode)); }
    CompositingMode GetCompositingMode() const {
        // Source-over is a real mode, so after a failure the result reads as ordinary blending and
        // only the status shows otherwise.
        CompositingMode mode = CompositingModeSourceOver;
        SetStatus(GdipGetCompositingMode(nativeGraphics, &mode));
        return mode;
    }
    Status SetCompositingQuality(CompositingQuality quality) {
        return SetStatus(GdipSetCompositingQuality(nativeGraphics, quality));
    }
    CompositingQuality GetCompositingQuality() const {
        CompositingQuality quality = CompositingQualityInvalid;
        SetStatus(GdipGetCompositingQuality(nativeGraphics, &quality));
        return quality;
    }
    Status SetInterpolationMode(InterpolationMode mode) {
        return SetStatus(GdipSetInterpolationMode(nativeGraphics, mode));
    }
    InterpolationMode GetInterpolationMode() const {
        InterpolationMode mode = InterpolationModeInvalid;
        SetStatus(GdipGetInterpolationMode(nativeGraphics, &mode));
        return mode;
    }
    Status SetTextContrast(UINT contrast) { return SetStatus(GdipSetTextContrast(nativeGraphics, contrast)); }
    UINT GetTextContrast() const {
        UINT contrast = 0;
        SetStatus(GdipGetTextContrast(nativeGraphics, &contrast));
        return contrast;
    }
    // GDI+ uses this origin to align hatch patterns and dithering. Moving it along with scrolled
    // contents keeps a hatch from showing seams.
    Status SetRenderingOrigin(INT x, INT y) { return SetStatus(GdipSetRenderingOrigin(nativeGraphics, x, y)); }
    Status GetRenderingOrigin(INT* x, INT* y) const { return SetStatus(GdipGetRenderingOrigin(nativeGraphics, x, y)); }
    REAL GetDpiX() const {
        // A failed query yields 0, so check the value before dividing by it.
        REAL dpi = 0;
        SetStatus(GdipGetDpiX(nativeGraphics, &dpi));
        return dpi;
    }
    REAL GetDpiY() const {
        REAL dpi = 0;
        SetStatus(GdipGetDpiY(nativeGraphics, &dpi));
        return dpi;
    }
    // Returns nothing, so a failure is visible only through the recorded status. The default
    // intention starts pending work without waiting for it; FlushIntentionSync waits until it is
    // done.
    void Flush(FlushIntention intention = FlushIntentionFlush) { SetStatus(GdipFlush(nativeGraphics, intention)); }
    Status GetNearestColor(Color* color) const {
        // The colour is dereferenced below before any flat call is made, so null has to be turned
        // away here.
        if (!color) return SetStatus(InvalidParameter);
        // The one variable is both input and output: it carries the wanted colour in and the
        // nearest available colour out. The caller's object is changed only on success.
        ARGB argb = color->GetValue();
        Status s = SetStatus(GdipGetNearestColor(nativeGraphics, &argb));
        if (s == Ok) color->SetValue(argb);
        return s;
    }

    // The clip.
    Status SetClip(const Graphics* g, CombineMode combineMode = CombineModeReplace) {
        return SetStatus(GdipSetClipGraphics(nativeGraphics, g ? g->nativeGraphics : nullptr, combineMode));
    }
    // With the default mode the previous clip is lost; the other modes combine the rectangle with
    // it. The rectangle is in world coordinates, so the transform in force at the time of the call
    // counts.
    Status SetClip(const RectF& rect, CombineMode combineMode = CombineModeReplace) {
        return SetStatus(GdipSetClipRect(nativeGraphics, rect.X, rect.Y, rect.Width, rect.Height, combineMode));
    }
    Status SetClip(const Rect& rect, CombineMode combineMode = CombineModeReplace) {
        return SetStatus(GdipSetClipRectI(nativeGraphics, rect.X, rect.Y, rect.Width, rect.Height, combineMode));
    }
    Status SetClip(const GraphicsPath* path, CombineMode combineMode = CombineModeReplace) {
        return SetStatus(GdipSetClipPath(nativeGraphics, path ? path->nativePath : nullptr, combineMode));
    }
    Status SetClip(const Region* region, CombineMode combineMode = CombineModeReplace) {
        return SetStatus(GdipSetClipRegion(nativeGraphics, NativeRegion(region), combineMode));
    }
    // Can only shrink the clip: 0, 0, 100, 100 intersected with 50, 50, 100, 100 leaves 50, 50,
    // 50, 50.
    Status IntersectClip(const RectF& rect) { return SetClip(rect, CombineModeIntersect); }
    Status IntersectClip(const Rect& rect) { return SetClip(rect, CombineModeIntersect); }
    Status IntersectClip(const Region* region) { return SetClip(region, CombineModeIntersect); }
    // Removes the rectangle from the present clip, so a part that was already outside makes no
    // difference.
    Status ExcludeClip(const RectF& rect) { return SetClip(rect, CombineModeExclude); }
    Status ExcludeClip(const Rect& rect) { return SetClip(rect, CombineModeExclude); }
    Status ExcludeClip(const Region* region) { return SetClip(region, CombineModeExclude); }
    // Makes the clip infinite again, which also drops a clip set by a caller. Use Save and Restore
    // to put back the earlier one instead.
    Status ResetClip() { return SetStatus(GdipResetClip(nativeGraphics)); }
    Status TranslateClip(REAL dx, REAL dy) { return SetStatus(GdipTranslateClip(nativeGraphics, dx, dy)); }
    Status TranslateClip(INT dx, INT dy) { return SetStatus(GdipTranslateClipI(nativeGraphics, dx, dy)); }
    // Fills the native region already held by the given object, replacing its contents, so the
    // caller must pass a constructed Region.
    Status GetClip(Region* region) const { return SetStatus(GdipGetClip(nativeGraphics, NativeRegion(region))); }
    Status GetClipBounds(RectF* rect) const { return SetStatus(GdipGetClipBounds(nativeGraphics, rect)); }
    Status GetClipBounds(Rect* rect) const { return SetStatus(GdipGetClipBoundsI(nativeGraphics, rect)); }
    // Differs from GetClipBounds by also taking into account the limits of the drawing surface.
    // With no clip set, this still gives a finite area, where GetClipBounds describes an infinite
    // one.
    Status GetVisibleClipBounds(RectF* rect) const { return SetStatus(GdipGetVisibleClipBounds(nativeGraphics, rect)); }
    Status GetVisibleClipBounds(Rect* rect) const { return SetStatus(GdipGetVisibleClipBoundsI(nativeGraphics, rect)); }
    BOOL IsClipEmpty() const {
        // FALSE is also the answer when the query fails, so here a failure reads as "not empty".
        // Code that skips drawing on an empty clip will then draw rather than skip.
        BOOL result = FALSE;
        SetStatus(GdipIsClipEmpty(nativeGraphics, &result));
        return result;
    }
    BOOL IsVisibleClipEmpty() const {
        BOOL result = FALSE;
        SetStatus(GdipIsVisibleClipEmpty(nativeGraphics, &result));
        return result;
    }
    // Tests against the visible clip, the same area that GetVisibleClipBounds encloses, not
    // against anything already drawn.
    BOOL IsVisible(INT x, INT y) const {
        BOOL result = FALSE;
        SetStatus(GdipIsVisiblePointI(nativeGraphics, x, y, &result));
        return result;
    }
    BOOL IsVisible(const Point& point) const { return IsVisible(point.X, point.Y); }
    // TRUE as soon as some part of the rectangle meets the visible clip; it does not have to lie
    // wholly inside. This makes it suited to skipping items that cannot show.
    BOOL IsVisible(INT x, INT y, INT width, INT height) const {
        BOOL result = FALSE;
        SetStatus(GdipIsVisibleRectI(nativeGraphics, x, y, width, height, &result));
        return result;
    }
    BOOL IsVisible(const Rect& rect) const { return IsVisible(rect.X, rect.Y, rect.Width, rect.Height); }
    BOOL IsVisible(REAL x, REAL y) const {
        BOOL result = FALSE;
        SetStatus(GdipIsVisiblePoint(nativeGraphics, x, y, &result));
        return result;
    }
    BOOL IsVisible(const PointF& point) const { return IsVisible(point.X, point.Y); }
    BOOL IsVisible(REAL x, REAL y, REAL width, REAL height) const {
        BOOL result = FALSE;
        SetStatus(GdipIsVisibleRect(nativeGraphics, x, y, width, height, &result));
        return result;
    }
    BOOL IsVisible(const RectF& rect) const { return IsVisible(rect.X, rect.Y, rect.Width, rect.Height); }
    Status FillRegion(const Brush* brush, const Region* region) {
        return SetStatus(GdipFillRegion(nativeGraphics, NativeBrush(brush), NativeRegion(region)));
    }
    // Each region of the array becomes the area of one character range of the format.
    Status MeasureCharacterRanges(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                                  const StringFormat* stringFormat, INT regionCount, Region* regions) const {
        // A negative count would turn into a huge size_t in the vector's size, so it is refused
        // first. A null array is accepted only together with a count of zero.
        if (regionCount < 0 || (regionCount > 0 && !regions)) return SetStatus(InvalidParameter);
        // The flat function wants a contiguous array of native pointers, while the caller's array
        // consists of wrapper objects, so the pointers are gathered here. They are only borrowed:
        // each Region keeps its handle and sees the result in it, and the vector frees nothing but
        // its own storage.
        std::vector<GpRegion*> native(size_t(regionCount), nullptr);
        for (INT i = 0; i < regionCount; ++i) native[size_t(i)] = regions[i].nativeRegion;
        // The ranges have to be set on the format beforehand, and regionCount should match their
        // number, as GDI+ fills one region per range.
        return SetStatus(GdipMeasureCharacterRanges(nativeGraphics, string, length, font ? font->nativeFont : nullptr,
                                                    layoutRect, stringFormat ? stringFormat->nativeFormat : nullptr,
                                                    regionCount, native.data()));
    }

    // Images drawn every way.
    Status DrawImage(Image* image, const Point& point) { return DrawImage(image, point.X, point.Y); }
    Status DrawImage(Image* image, const PointF& point) { return DrawImage(image, point.X, point.Y); }
    // The image's top-left, top-right and bottom-left corners onto three points.
    Status DrawImage(Image* image, const Point* destPoints, INT count) {
        return SetStatus(GdipDrawImagePointsI(nativeGraphics, NativeImage(image), destPoints, count));
    }
    Status DrawImage(Image* image, const PointF* destPoints, INT count) {
        return SetStatus(GdipDrawImagePoints(nativeGraphics, NativeImage(image), destPoints, count));
    }
    // Draws a part of the image with its top-left corner at x, y. There is no destination size, so
    // nothing is fitted; the overloads with destRect do that.
    Status DrawImage(Image* image, INT x, INT y, INT srcx, INT srcy, INT srcwidth, INT srcheight, Unit srcUnit) {
        return SetStatus(
            GdipDrawImagePointRectI(nativeGraphics, NativeImage(image), x, y, srcx, srcy, srcwidth, srcheight, srcUnit));
    }
    Status DrawImage(Image* image, REAL x, REAL y, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight, Unit srcUnit) {
        return SetStatus(
            GdipDrawImagePointRect(nativeGraphics, NativeImage(image), x, y, srcx, srcy, srcwidth, srcheight, srcUnit));
    }
    // Combines the three-corner mapping with a source rectangle, so a part of the image can be
    // cropped and skewed in one call. Attributes and callback work as in the destRect overloads.
    Status DrawImage(Image* image, const Point* destPoints, INT count, INT srcx, INT srcy, INT srcwidth, INT srcheight,
                     Unit srcUnit, const ImageAttributes* imageAttributes = nullptr, DrawImageAbort callback = nullptr,
                     void* callbackData = nullptr) {
        return SetStatus(GdipDrawImagePointsRectI(nativeGraphics, NativeImage(image), destPoints, count, srcx, srcy,
                                                  srcwidth, srcheight, srcUnit,
                                                  imageAttributes ? imageAttributes->nativeImageAttr : nullptr, callback,
                                                  callbackData));
    }
    Status DrawImage(Image* image, const PointF* destPoints, INT count, REAL srcx, REAL srcy, REAL srcwidth,
                     REAL srcheight, Unit srcUnit, const ImageAttributes* imageAttributes = nullptr,
                     DrawImageAbort callback = nullptr, void* callbackData = nullptr) {
        return SetStatus(GdipDrawImagePointsRect(nativeGraphics, NativeImage(image), destPoints, count, srcx, srcy,
                                                 srcwidth, srcheight, srcUnit,
                                                 imageAttributes ? imageAttributes->nativeImageAttr : nullptr, callback,
                                                 callbackData));
    }

protected:
    // These helpers let an optional object be passed straight into a flat call: null stays null.
    // The result is a non-const pointer even for a const wrapper, because constness covers the
    // wrapper's own members and not the native object behind them.
    static GpPen* NativePen(const Pen* pen) { return pen ? pen->nativePen : nullptr; }
    static GpBrush* NativeBrush(const Brush* brush) { return brush ? brush->nativeBrush : nullptr; }
    static GpImage* NativeImage(const Image* image) { return image ? image->nativeImage : nullptr; }
    static GpRegion* NativeRegion(const Region* region) { return region ? region->nativeRegion : nullptr; }

    // Owned by this object and deleted in the destructor. It starts as null so that it has a
    // defined value if creation fails without writing a handle.
    GpGraphics* nativeGraphics = nullptr;

    // These classes read nativeGraphics in the inline members below, where a Graphics is a
    // parameter of one of their own methods.
    friend class Font;
    friend class GraphicsPath;
    friend class Region;
    friend class Bitmap;
};

// The height in a LOGFONTW is in device units, so the result depends on the resolution and
// transform of the Graphics passed in.
inline Status Font::GetLogFontW(const Graphics* graphics, LOGFONTW* logfont) const {
    return SetStatus(GdipGetLogFontW(nativeFont, graphics ? graphics->nativeGraphics : nullptr, logfont));
}

// The base starts with no native image and an Ok status, and both are settled in the body. The
// target supplies the resolution for the new bitmap; its drawn contents are not copied.
inline Bitmap::Bitmap(INT width, INT height, Graphics* target) : Image(nullptr, Ok) {
    GpBitmap* bitmap = nullptr;
    lastResult = GdipCreateBitmapFromGraphics(width, height, target ? target->nativeGraphics : nullptr, &bitmap);
    // Runs whether or not creation succeeded. After a failure that wrote no handle the image stays
    // null, and lastResult carries the reason.
    SetNativeImage(bitmap);
}

// The line spacing depends on the Graphics it is measured for, so use the one that will draw the
// text. A result of 0 means failure and should not be used as a row step.
inline REAL Font::GetHeight(const Graphics* graphics) const {
    REAL height = 0;
    SetStatus(GdipGetFontHeight(nativeFont, graphics ? graphics->nativeGraphics : nullptr, &height));
    return height;
}

// Tests the interior of the path as FillPath would fill it, using the path's own fill mode. The
// Graphics is optional and supplies the transform for the test. FALSE covers both a miss and a
// failed call.
inline BOOL GraphicsPath::IsVisible(REAL x, REAL y, const Graphics* graphics) const {
    BOOL result = FALSE;
    SetStatus(GdipIsVisiblePathPoint(nativePath, x, y, graphics ? graphics->nativeGraphics : nullptr, &result));
    return result;
}

inline BOOL GraphicsPath::IsVisible(INT x, INT y, const Graphics* graphics) const {
    BOOL result = FALSE;
    SetStatus(GdipIsVisiblePathPointI(nativePath, x, y, graphics ? graphics->nativeGraphics : nullptr, &result));
    return result;
}

// Tests the stroke instead of the interior, so the pen's width matters: a horizontal line at y =
// 10 with a pen 4 wide is hit from about y = 8 to 12. Useful for picking thin lines, for which
// IsVisible finds no interior.
inline BOOL GraphicsPath::IsOutlineVisible(REAL x, REAL y, const Pen* pen, const Graphics* graphics) const {
    BOOL result = FALSE;
    SetStatus(GdipIsOutlineVisiblePathPoint(nativePath, x, y, pen ? pen->nativePen : nullptr,
                                            graphics ? graphics->nativeGraphics : nullptr, &result));
    return result;
}

inline BOOL GraphicsPath::IsOutlineVisible(INT x, INT y, const Pen* pen, const Graphics* graphics) const {
    BOOL result = FALSE;
    SetStatus(GdipIsOutlineVisiblePathPointI(nativePath, x, y, pen ? pen->nativePen : nullptr,
                                             graphics ? graphics->nativeGraphics : nullptr, &result));
    return result;
}

// A region does not carry a transform or resolution of its own, so the bounds are worked out for
// the given Graphics and can differ from one to another.
inline Status Region::GetBounds(RectF* rect, const Graphics* g) const {
    return SetStatus(GdipGetRegionBounds(nativeRegion, g ? g->nativeGraphics : nullptr, rect));
}

inline Status Region::GetBounds(Rect* rect, const Graphics* g) const {
    return SetStatus(GdipGetRegionBoundsI(nativeRegion, g ? g->nativeGraphics : nullptr, rect));
}

// FALSE also results from a failed call, so it proves that the region has an area only if the
// status is Ok.
inline BOOL Region::IsEmpty(const Graphics* g) const {
    BOOL result = FALSE;
    SetStatus(GdipIsEmptyRegion(nativeRegion, g ? g->nativeGraphics : nullptr, &result));
    return result;
}

inline BOOL Region::IsInfinite(const Graphics* g) const {
    BOOL result = FALSE;
    SetStatus(GdipIsInfiniteRegion(nativeRegion, g ? g->nativeGraphics : nullptr, &result));
    return result;
}

// Compares the areas covered under the transform of g, not how the regions were built: two regions
// assembled from different rectangles are equal if they cover the same area.
inline BOOL Region::Equals(const Region* region, const Graphics* g) const {
    BOOL result = FALSE;
    SetStatus(GdipIsEqualRegion(nativeRegion, region ? region->nativeRegion : nullptr, g ? g->nativeGraphics : nullptr,
                                &result));
    return result;
}

// A point test that depends on g for its transform; a failed call gives the same FALSE as a point
// outside.
inline BOOL Region::IsVisible(REAL x, REAL y, const Graphics* g) const {
    BOOL result = FALSE;
    SetStatus(GdipIsVisibleRegionPoint(nativeRegion, x, y, g ? g->nativeGraphics : nullptr, &result));
    return result;
}

inline BOOL Region::IsVisible(INT x, INT y, const Graphics* g) const {
    BOOL result = FALSE;
    SetStatus(GdipIsVisibleRegionPointI(nativeRegion, x, y, g ? g->nativeGraphics : nullptr, &result));
    return result;
}

// Asks for an overlap, not containment: for a region of 0, 0, 10, 10 the rectangle 5, 5, 20, 20
// gives TRUE although most of it lies outside.
inline BOOL Region::IsVisible(REAL x, REAL y, REAL width, REAL height, const Graphics* g) const {
    BOOL result = FALSE;
    SetStatus(GdipIsVisibleRegionRect(nativeRegion, x, y, width, height, g ? g->nativeGraphics : nullptr, &result));
    return result;
}

inline BOOL Region::IsVisible(INT x, INT y, INT width, INT height, const Graphics* g) const {
    BOOL result = FALSE;
    SetStatus(GdipIsVisibleRegionRectI(nativeRegion, x, y, width, height, g ? g->nativeGraphics : nullptr, &result));
    return result;
}

}  // namespace Gdiplus
