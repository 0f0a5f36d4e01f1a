// The flat GDI+ interface: C functions on opaque objects, each returning a Status. The wrapper
// classes forward to these; they are the real implementation.
#pragma once

#include "gdiplustypes.h"
#include "gdiplusimaging.h"
#include "objidl.h"

struct GpGraphics;
struct GpPen;
struct GpBrush;
struct GpPath;
struct GpImage;
// An alias, not a separate type: a bitmap goes into any image function without a cast and is
// released with GdipDisposeImage. The compiler therefore cannot object when some other image is
// passed where a bitmap is expected.
typedef GpImage GpBitmap;
struct GpImageAttributes;
struct GpMatrix;
struct GpFontFamily;
struct GpFont;
struct GpFontCollection;
struct GpStringFormat;
typedef GpFontCollection GpInstalledFontCollection;
// The five brush kinds are one type to the compiler, so handing a solid brush to a gradient
// function compiles. GdipGetBrushType tells the kind at run time, and GdipDeleteBrush and
// GdipCloneBrush take them all.
typedef GpBrush GpSolidFill;
typedef GpBrush GpHatch;
typedef GpBrush GpLineGradient;
typedef GpBrush GpTexture;
typedef GpBrush GpRadiashade;
struct GpPathIterator;
struct GpCustomLineCap;
// Unlike the brush kinds this is a struct of its own, unrelated to GpCustomLineCap as far as the
// compiler knows, so an arrow cap needs a cast before it can go to GdipSetPenCustomEndCap or
// GdipDeleteCustomLineCap.
struct GpAdjustableArrowCap;
struct GpRegion;
typedef Gdiplus::PathData GpPathData;

#define WINGDIPAPI

extern "C" {

using Gdiplus::ARGB;
using Gdiplus::REAL;
using Gdiplus::Status;
typedef Status GpStatus;

// Takes a size in bytes and returns null when the memory cannot be had. It and GdipFree report no
// status. The wrapper classes allocate themselves here through operator new in GdiplusBase.
void* WINGDIPAPI GdipAlloc(size_t size);
// The counterpart of GdipAlloc. Blocks from malloc or the global new must not be passed here, nor
// GdipAlloc blocks to free or the global delete.
void WINGDIPAPI GdipFree(void* ptr);

// Graphics.
GpStatus WINGDIPAPI GdipCreateFromHDC(HDC hdc, GpGraphics** graphics);
GpStatus WINGDIPAPI GdipCreateFromHWND(HWND hwnd, GpGraphics** graphics);
// Ends the graphics object but not the device context or window it was made from; those remain the
// caller's.
GpStatus WINGDIPAPI GdipDeleteGraphics(GpGraphics* graphics);
// Colours are ARGB with alpha in the top byte and no premultiplication: 0x80FF0000 is red at about
// half opacity.
GpStatus WINGDIPAPI GdipGraphicsClear(GpGraphics* graphics, ARGB color);
GpStatus WINGDIPAPI GdipSetSmoothingMode(GpGraphics* graphics, Gdiplus::SmoothingMode mode);
GpStatus WINGDIPAPI GdipGetSmoothingMode(GpGraphics* graphics, Gdiplus::SmoothingMode* mode);
GpStatus WINGDIPAPI GdipSetPixelOffsetMode(GpGraphics* graphics, Gdiplus::PixelOffsetMode mode);
GpStatus WINGDIPAPI GdipGetPixelOffsetMode(GpGraphics* graphics, Gdiplus::PixelOffsetMode* mode);

// Drawing outlines.
GpStatus WINGDIPAPI GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
// The integer form takes whole coordinates as they are, whereas a REAL, being a float, cannot hold
// every integer above 16777216.
GpStatus WINGDIPAPI GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2);
// The last two values are a size, not the opposite corner: x 10 with width 20 puts the right edge
// at 30.
GpStatus WINGDIPAPI GdipDrawRectangle(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height);
GpStatus WINGDIPAPI GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height);
// The ellipse is given by its bounding box: x 0, y 0, width 40, height 20 has its centre at (20,
// 10).
GpStatus WINGDIPAPI GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height);
GpStatus WINGDIPAPI GdipDrawEllipseI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height);
GpStatus WINGDIPAPI GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path);

// Filling.
GpStatus WINGDIPAPI GdipFillRectangle(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height);
GpStatus WINGDIPAPI GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
GpStatus WINGDIPAPI GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height);
GpStatus WINGDIPAPI GdipFillEllipseI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
// Open figures are filled as though a line joined their ends, while GdipDrawPath strokes them
// open. The path's own fill mode settles overlapping areas.
GpStatus WINGDIPAPI GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path);

// Pens.
GpStatus WINGDIPAPI GdipCreatePen1(ARGB color, REAL width, Gdiplus::Unit unit, GpPen** pen);
// Accepts a brush of any kind, so a line can be drawn with a gradient, hatch or texture.
// GdipCreatePen1 is the short way to a single colour.
GpStatus WINGDIPAPI GdipCreatePen2(GpBrush* brush, REAL width, Gdiplus::Unit unit, GpPen** pen);
GpStatus WINGDIPAPI GdipClonePen(GpPen* pen, GpPen** clone);
// Needed for clones as well as for created pens, since a clone is an object of its own.
GpStatus WINGDIPAPI GdipDeletePen(GpPen* pen);
GpStatus WINGDIPAPI GdipSetPenColor(GpPen* pen, ARGB color);
// A pen made from a gradient, hatch or texture brush has no single colour to report;
// GdipGetPenFillType tells which sort it is before asking.
GpStatus WINGDIPAPI GdipGetPenColor(GpPen* pen, ARGB* color);
GpStatus WINGDIPAPI GdipSetPenWidth(GpPen* pen, REAL width);
GpStatus WINGDIPAPI GdipGetPenWidth(GpPen* pen, REAL* width);
GpStatus WINGDIPAPI GdipSetPenDashStyle(GpPen* pen, Gdiplus::DashStyle dashStyle);
GpStatus WINGDIPAPI GdipGetPenDashStyle(GpPen* pen, Gdiplus::DashStyle* dashStyle);
// The entries alternate dash and gap and are multiples of the pen width: 3, 1 on a pen 2 wide
// gives dashes of 6 and gaps of 2. Setting an array switches the dash style to custom.
GpStatus WINGDIPAPI GdipSetPenDashArray(GpPen* pen, const REAL* dash, INT count);
// Call this before GdipGetPenDashArray to know how long the receiving array has to be.
GpStatus WINGDIPAPI GdipGetPenDashCount(GpPen* pen, INT* count);
GpStatus WINGDIPAPI GdipGetPenDashArray(GpPen* pen, REAL* dash, INT count);
GpStatus WINGDIPAPI GdipSetPenDashOffset(GpPen* pen, REAL offset);
GpStatus WINGDIPAPI GdipGetPenDashOffset(GpPen* pen, REAL* offset);
GpStatus WINGDIPAPI GdipSetPenDashCap197819(GpPen* pen, Gdiplus::DashCap dashCap);
GpStatus WINGDIPAPI GdipGetPenDashCap197819(GpPen* pen, Gdiplus::DashCap* dashCap);
GpStatus WINGDIPAPI GdipSetPenStartCap(GpPen* pen, Gdiplus::LineCap startCap);
GpStatus WINGDIPAPI GdipSetPenEndCap(GpPen* pen, Gdiplus::LineCap endCap);
// Sets start, end and dash caps in one call, with the same effect as the three separate setters.
GpStatus WINGDIPAPI GdipSetPenLineCap197819(GpPen* pen, Gdiplus::LineCap startCap, Gdiplus::LineCap endCap,
                                            Gdiplus::DashCap dashCap);
GpStatus WINGDIPAPI GdipGetPenStartCap(GpPen* pen, Gdiplus::LineCap* startCap);
GpStatus WINGDIPAPI GdipGetPenEndCap(GpPen* pen, Gdiplus::LineCap* endCap);
GpStatus WINGDIPAPI GdipSetPenLineJoin(GpPen* pen, Gdiplus::LineJoin lineJoin);
GpStatus WINGDIPAPI GdipGetPenLineJoin(GpPen* pen, Gdiplus::LineJoin* lineJoin);
// Limits how far a sharp corner may stick out, as a ratio of miter length to pen width: with limit
// 10 a pen 2 wide allows a miter of 20.
GpStatus WINGDIPAPI GdipSetPenMiterLimit(GpPen* pen, REAL miterLimit);
GpStatus WINGDIPAPI GdipGetPenMiterLimit(GpPen* pen, REAL* miterLimit);
// Decides where the stroke lies relative to the ideal line: centred on it, or inset within a
// closed shape.
GpStatus WINGDIPAPI GdipSetPenMode(GpPen* pen, Gdiplus::PenAlignment penMode);
GpStatus WINGDIPAPI GdipGetPenMode(GpPen* pen, Gdiplus::PenAlignment* penMode);

// Brushes.
GpStatus WINGDIPAPI GdipCreateSolidFill(ARGB color, GpSolidFill** brush);
GpStatus WINGDIPAPI GdipSetSolidFillColor(GpSolidFill* brush, ARGB color);
GpStatus WINGDIPAPI GdipGetSolidFillColor(GpSolidFill* brush, ARGB* color);
// The clone keeps the kind of the original and must be deleted separately.
GpStatus WINGDIPAPI GdipCloneBrush(GpBrush* brush, GpBrush** clone);
GpStatus WINGDIPAPI GdipDeleteBrush(GpBrush* brush);
// The run-time check to make before calling a function meant for one kind of brush.
GpStatus WINGDIPAPI GdipGetBrushType(GpBrush* brush, Gdiplus::BrushType* type);

// Hatch brushes.
GpStatus WINGDIPAPI GdipCreateHatchBrush(Gdiplus::HatchStyle hatchStyle, ARGB foreColor, ARGB backColor, GpHatch** brush);
// A hatch is read-only once created: style and colours have getters only.
GpStatus WINGDIPAPI GdipGetHatchStyle(GpHatch* brush, Gdiplus::HatchStyle* hatchStyle);
GpStatus WINGDIPAPI GdipGetHatchForegroundColor(GpHatch* brush, ARGB* foreColor);
GpStatus WINGDIPAPI GdipGetHatchBackgroundColor(GpHatch* brush, ARGB* backColor);

// Linear-gradient brushes.
GpStatus WINGDIPAPI GdipCreateLineBrush(const Gdiplus::PointF* point1, const Gdiplus::PointF* point2, ARGB color1,
                                        ARGB color2, Gdiplus::WrapMode wrapMode, GpLineGradient** lineGradient);
// The first colour belongs to point1 and the second to point2. The line between them gives both
// the direction and the length of one gradient run.
GpStatus WINGDIPAPI GdipCreateLineBrushI(const Gdiplus::Point* point1, const Gdiplus::Point* point2, ARGB color1,
                                         ARGB color2, Gdiplus::WrapMode wrapMode, GpLineGradient** lineGradient);
// The rectangle sets the extent and the mode the direction, horizontal, vertical or one of the two
// diagonals.
GpStatus WINGDIPAPI GdipCreateLineBrushFromRect(const Gdiplus::RectF* rect, ARGB color1, ARGB color2,
                                                Gdiplus::LinearGradientMode mode, Gdiplus::WrapMode wrapMode,
                                                GpLineGradient** lineGradient);
GpStatus WINGDIPAPI GdipCreateLineBrushFromRectI(const Gdiplus::Rect* rect, ARGB color1, ARGB color2,
                                                 Gdiplus::LinearGradientMode mode, Gdiplus::WrapMode wrapMode,
                                                 GpLineGradient** lineGradient);
// Takes any direction in degrees where the mode form offers four. Both colours still lie at the
// extremes of the rectangle along that direction.
GpStatus WINGDIPAPI GdipCreateLineBrushFromRectWithAngle(const Gdiplus::RectF* rect, ARGB color1, ARGB color2, REAL angle,
                                                         BOOL isAngleScalable, Gdiplus::WrapMode wrapMode,
                                                         GpLineGradient** lineGradient);
GpStatus WINGDIPAPI GdipCreateLineBrushFromRectWithAngleI(const Gdiplus::Rect* rect, ARGB color1, ARGB color2, REAL angle,
                                                          BOOL isAngleScalable, Gdiplus::WrapMode wrapMode,
                                                          GpLineGradient** lineGradient);
GpStatus WINGDIPAPI GdipSetLineColors(GpLineGradient* brush, ARGB color1, ARGB color2);
// Writes two ARGB values although no count appears in the signature, so the buffer needs two
// places.
GpStatus WINGDIPAPI GdipGetLineColors(GpLineGradient* brush, ARGB* colors);
GpStatus WINGDIPAPI GdipGetLineRect(GpLineGradient* brush, Gdiplus::RectF* rect);
GpStatus WINGDIPAPI GdipGetLineRectI(GpLineGradient* brush, Gdiplus::Rect* rect);
GpStatus WINGDIPAPI GdipSetLineWrapMode(GpLineGradient* brush, Gdiplus::WrapMode wrapMode);
GpStatus WINGDIPAPI GdipGetLineWrapMode(GpLineGradient* brush, Gdiplus::WrapMode* wrapMode);
GpStatus WINGDIPAPI GdipSetLineGammaCorrection(GpLineGradient* brush, BOOL useGammaCorrection);
GpStatus WINGDIPAPI GdipGetLineGammaCorrection(GpLineGradient* brush, BOOL* useGammaCorrection);

// Texture brushes.
GpStatus WINGDIPAPI GdipCreateTexture(GpImage* image, Gdiplus::WrapMode wrapMode, GpTexture** texture);
// Governs what is painted beyond the first copy of the image: plain tiling, tiling with alternate
// copies mirrored, or nothing.
GpStatus WINGDIPAPI GdipSetTextureWrapMode(GpTexture* brush, Gdiplus::WrapMode wrapMode);
GpStatus WINGDIPAPI GdipGetTextureWrapMode(GpTexture* brush, Gdiplus::WrapMode* wrapMode);

// Path-gradient brushes.
GpStatus WINGDIPAPI GdipCreateRadiashade(const Gdiplus::PointF* points, INT count, Gdiplus::WrapMode wrapMode,
                                         GpRadiashade** brush);
// The points are the corners of the boundary polygon, and count is the number of points, not of
// coordinates.
GpStatus WINGDIPAPI GdipCreateRadiashadeI(const Gdiplus::Point* points, INT count, Gdiplus::WrapMode wrapMode,
                                          GpRadiashade** brush);
GpStatus WINGDIPAPI GdipSetRadiashadeCenterColor(GpRadiashade* brush, ARGB color);
GpStatus WINGDIPAPI GdipGetRadiashadeCenterColor(GpRadiashade* brush, ARGB* color);
// The count goes both ways: the number of colours offered on entry, the number set on return. Keep
// the offered number in a separate variable if it is needed later, as
// RadiashadeBrush::SetSurroundColors does.
GpStatus WINGDIPAPI GdipSetRadiashadeSurroundColorsWithCount(GpRadiashade* brush, const ARGB* colors, INT* count);
// The buffer must have room for the number that GdipGetRadiashadeSurroundColorCount reports, and
// the number written comes back through count.
GpStatus WINGDIPAPI GdipGetRadiashadeSurroundColorsWithCount(GpRadiashade* brush, ARGB* colors, INT* count);
GpStatus WINGDIPAPI GdipGetRadiashadeSurroundColorCount(GpRadiashade* brush, INT* count);
// Also the upper limit for surround colours, one to a point; the wrapper asks for it before it
// allocates.
GpStatus WINGDIPAPI GdipGetRadiashadePointCount(GpRadiashade* brush, INT* count);
GpStatus WINGDIPAPI GdipSetRadiashadeCenterPoint(GpRadiashade* brush, const Gdiplus::PointF* point);
GpStatus WINGDIPAPI GdipSetRadiashadeCenterPointI(GpRadiashade* brush, const Gdiplus::Point* point);
GpStatus WINGDIPAPI GdipGetRadiashadeCenterPoint(GpRadiashade* brush, Gdiplus::PointF* point);
GpStatus WINGDIPAPI GdipGetRadiashadeCenterPointI(GpRadiashade* brush, Gdiplus::Point* point);
GpStatus WINGDIPAPI GdipSetRadiashadeWrapMode(GpRadiashade* brush, Gdiplus::WrapMode wrapMode);
GpStatus WINGDIPAPI GdipGetRadiashadeWrapMode(GpRadiashade* brush, Gdiplus::WrapMode* wrapMode);

// Images.
GpStatus WINGDIPAPI GdipLoadImageFromFile(const WCHAR* filename, GpImage** image);
// Releases images and bitmaps alike, whether loaded, created or cloned.
GpStatus WINGDIPAPI GdipDisposeImage(GpImage* image);
GpStatus WINGDIPAPI GdipGetImageWidth(GpImage* image, UINT* width);
GpStatus WINGDIPAPI GdipGetImageHeight(GpImage* image, UINT* height);
GpStatus WINGDIPAPI GdipGetImagePixelFormat(GpImage* image, Gdiplus::PixelFormat* format);
// Works on the image in place. A quarter turn swaps the dimensions, so 300 by 200 becomes 200 by
// 300 and sizes read earlier are out of date.
GpStatus WINGDIPAPI GdipImageRotateFlip(GpImage* image, Gdiplus::RotateFlipType rfType);
// Gives a graphics that draws into the image. It is a separate object and needs
// GdipDeleteGraphics, to be called before the image is disposed of.
GpStatus WINGDIPAPI GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics);
// The stride is the distance in bytes between rows and a multiple of 4: 5 pixels of 3 bytes take
// 15 bytes, so the stride is 16. When scan0 is given, the bitmap uses that memory directly and the
// caller must keep it alive as long as the bitmap; with null the bitmap has memory of its own.
GpStatus WINGDIPAPI GdipCreateBitmapFromScan0(INT width, INT height, INT stride, Gdiplus::PixelFormat format, BYTE* scan0,
                                              GpBitmap** bitmap);
// Coordinates run from 0 to width - 1 and height - 1. For whole areas GdipBitmapLockBits is the
// better choice, as it costs one call instead of one for each pixel.
GpStatus WINGDIPAPI GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* color);
GpStatus WINGDIPAPI GdipBitmapSetPixel(GpBitmap* bitmap, INT x, INT y, ARGB color);

// Drawing images.
GpStatus WINGDIPAPI GdipDrawImage(GpGraphics* graphics, GpImage* image, REAL x, REAL y);
// With no size given, the physical size of the image counts: 300 pixels stored at 150 dpi are 2
// inches and cover 192 pixels on a 96 dpi surface. Give a width and height, as in the next pair,
// to fix the size.
GpStatus WINGDIPAPI GdipDrawImageI(GpGraphics* graphics, GpImage* image, INT x, INT y);
GpStatus WINGDIPAPI GdipDrawImageRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL width, REAL height);
GpStatus WINGDIPAPI GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height);
// Maps the source rectangle onto the destination, so a source 50 wide drawn 100 wide is doubled.
// The source values are in srcUnit. The callback can stop a long drawing and receives callbackData
// unchanged.
GpStatus WINGDIPAPI GdipDrawImageRectRect(GpGraphics* graphics, GpImage* image, REAL dstx, REAL dsty, REAL dstwidth,
                                          REAL dstheight, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                                          Gdiplus::Unit srcUnit, const GpImageAttributes* imageAttributes,
                                          Gdiplus::DrawImageAbort callback, void* callbackData);
GpStatus WINGDIPAPI GdipDrawImageRectRectI(GpGraphics* graphics, GpImage* image, INT dstx, INT dsty, INT dstwidth,
                                           INT dstheight, INT srcx, INT srcy, INT srcwidth, INT srcheight,
                                           Gdiplus::Unit srcUnit, const GpImageAttributes* imageAttributes,
                                           Gdiplus::DrawImageAbort callback, void* callbackData);

// Image attributes: colour adjustments of drawn images.
GpStatus WINGDIPAPI GdipCreateImageAttributes(GpImageAttributes** imageattr);
GpStatus WINGDIPAPI GdipCloneImageAttributes(const GpImageAttributes* imageattr, GpImageAttributes** clone);
// Image attributes have a dispose call of their own; GdipDisposeImage is for images.
GpStatus WINGDIPAPI GdipDisposeImageAttributes(GpImageAttributes* imageattr);
// The type limits the adjustment to one category of drawing, and a FALSE enableFlag switches it
// off for that category. The gray matrix matters only when the flags ask for grays to be treated
// differently.
GpStatus WINGDIPAPI GdipSetImageAttributesColorMatrix(GpImageAttributes* imageattr, Gdiplus::ColorAdjustType type,
                                                      BOOL enableFlag, const Gdiplus::ColorMatrix* colorMatrix,
                                                      const Gdiplus::ColorMatrix* grayMatrix,
                                                      Gdiplus::ColorMatrixFlags flags);
// Reduces channels to two levels: values above the threshold, a fraction from 0 to 1, go to full
// and the rest to zero.
GpStatus WINGDIPAPI GdipSetImageAttributesThreshold(GpImageAttributes* imageattr, Gdiplus::ColorAdjustType type,
                                                    BOOL enableFlag, REAL threshold);
GpStatus WINGDIPAPI GdipSetImageAttributesGamma(GpImageAttributes* imageattr, Gdiplus::ColorAdjustType type,
                                                BOOL enableFlag, REAL gamma);
// The flag reads the other way round here: TRUE suspends the adjustments of the category, and
// FALSE brings them back without their having to be set again.
GpStatus WINGDIPAPI GdipSetImageAttributesNoOp(GpImageAttributes* imageattr, Gdiplus::ColorAdjustType type,
                                               BOOL enableFlag);

// Page transform and text rendering hint of a graphics.
GpStatus WINGDIPAPI GdipSetPageUnit(GpGraphics* graphics, Gdiplus::Unit unit);
GpStatus WINGDIPAPI GdipGetPageUnit(GpGraphics* graphics, Gdiplus::Unit* unit);
// Multiplies with the page unit. With inches at 96 dpi and a scale of 0.5, one page unit covers 48
// pixels.
GpStatus WINGDIPAPI GdipSetPageScale(GpGraphics* graphics, REAL scale);
GpStatus WINGDIPAPI GdipGetPageScale(GpGraphics* graphics, REAL* scale);
GpStatus WINGDIPAPI GdipSetTextRenderingHint(GpGraphics* graphics, Gdiplus::TextRenderingHint hint);
GpStatus WINGDIPAPI GdipGetTextRenderingHint(GpGraphics* graphics, Gdiplus::TextRenderingHint* hint);

// Cardinal splines through points.
GpStatus WINGDIPAPI GdipDrawCurve(GpGraphics* graphics, GpPen* pen, const Gdiplus::PointF* points, INT count);
// Takes no tension and so draws with the default of 0.5. The curve passes through all the points
// given.
GpStatus WINGDIPAPI GdipDrawCurveI(GpGraphics* graphics, GpPen* pen, const Gdiplus::Point* points, INT count);
// A tension of 0 gives straight segments; larger values bend the curve more.
GpStatus WINGDIPAPI GdipDrawCurve2(GpGraphics* graphics, GpPen* pen, const Gdiplus::PointF* points, INT count, REAL tension);
GpStatus WINGDIPAPI GdipDrawCurve2I(GpGraphics* graphics, GpPen* pen, const Gdiplus::Point* points, INT count, REAL tension);

// Matrices.
GpStatus WINGDIPAPI GdipCreateMatrix(GpMatrix** matrix);
// A point maps to x * m11 + y * m21 + dx and x * m12 + y * m22 + dy. With 2, 0, 0, 3, 10, 20 the
// point (1, 1) goes to (12, 23).
GpStatus WINGDIPAPI GdipCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy, GpMatrix** matrix);
GpStatus WINGDIPAPI GdipCloneMatrix(GpMatrix* matrix, GpMatrix** clone);
GpStatus WINGDIPAPI GdipDeleteMatrix(GpMatrix* matrix);
GpStatus WINGDIPAPI GdipSetMatrixElements(GpMatrix* matrix, REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
// Writes six values in the order m11, m12, m21, m22, dx, dy, the order in which
// GdipSetMatrixElements takes them; there is no count to guard a shorter array.
GpStatus WINGDIPAPI GdipGetMatrixElements(const GpMatrix* matrix, REAL* elements);
// Stores the product in the first matrix. Prepend makes the other matrix act on points before the
// present one, append after it.
GpStatus WINGDIPAPI GdipMultiplyMatrix(GpMatrix* matrix, GpMatrix* other, Gdiplus::MatrixOrder order);
GpStatus WINGDIPAPI GdipTranslateMatrix(GpMatrix* matrix, REAL offsetX, REAL offsetY, Gdiplus::MatrixOrder order);
GpStatus WINGDIPAPI GdipScaleMatrix(GpMatrix* matrix, REAL scaleX, REAL scaleY, Gdiplus::MatrixOrder order);
// Angles are in degrees, not radians. Positive ones turn clockwise when y points down.
GpStatus WINGDIPAPI GdipRotateMatrix(GpMatrix* matrix, REAL angle, Gdiplus::MatrixOrder order);
// Replaces the matrix by its inverse. A matrix with determinant 0, such as a scale of 0 in x, has
// none; GdipIsMatrixInvertible tells beforehand.
GpStatus WINGDIPAPI GdipInvertMatrix(GpMatrix* matrix);
// Overwrites the points with the results, so keep a copy if the originals are still needed.
GpStatus WINGDIPAPI GdipTransformMatrixPoints(GpMatrix* matrix, Gdiplus::PointF* points, INT count);
GpStatus WINGDIPAPI GdipTransformMatrixPointsI(GpMatrix* matrix, Gdiplus::Point* points, INT count);
// Leaves out the translation, as suits directions and sizes. Under a pure shift by (10, 0) the
// point (1, 1) moves to (11, 1), but the vector (1, 1) stays as it is.
GpStatus WINGDIPAPI GdipVectorTransformMatrixPoints(GpMatrix* matrix, Gdiplus::PointF* points, INT count);
GpStatus WINGDIPAPI GdipVectorTransformMatrixPointsI(GpMatrix* matrix, Gdiplus::Point* points, INT count);

// Font families and collections.
GpStatus WINGDIPAPI GdipCreateFontFamilyFromName(const WCHAR* name, GpFontCollection* collection, GpFontFamily** family);
// Needs no name, so it can serve when GdipCreateFontFamilyFromName finds no family of the wanted
// name.
GpStatus WINGDIPAPI GdipGetGenericFontFamilySansSerif(GpFontFamily** family);
GpStatus WINGDIPAPI GdipCloneFontFamily(GpFontFamily* family, GpFontFamily** clone);
GpStatus WINGDIPAPI GdipDeleteFontFamily(GpFontFamily* family);
// The array bound in the parameter is not enforced, because C passes a plain pointer. The caller
// must supply LF_FACESIZE characters, the terminator included.
GpStatus WINGDIPAPI GdipGetFamilyName(const GpFontFamily* family, WCHAR name[LF_FACESIZE], LANGID language);
GpStatus WINGDIPAPI GdipIsStyleAvailable(const GpFontFamily* family, INT style, BOOL* available);
// This and the next three measure in the font's design units. To convert, multiply by the font
// size and divide by the em height: an ascent of 1854 with an em of 2048 at size 16 is about 14.5.
GpStatus WINGDIPAPI GdipGetEmHeight(const GpFontFamily* family, INT style, Gdiplus::UINT16* emHeight);
GpStatus WINGDIPAPI GdipGetCellAscent(const GpFontFamily* family, INT style, Gdiplus::UINT16* cellAscent);
GpStatus WINGDIPAPI GdipGetCellDescent(const GpFontFamily* family, INT style, Gdiplus::UINT16* cellDescent);
GpStatus WINGDIPAPI GdipGetLineSpacing(const GpFontFamily* family, INT style, Gdiplus::UINT16* lineSpacing);
GpStatus WINGDIPAPI GdipNewInstalledFontCollection(GpFontCollection** collection);
GpStatus WINGDIPAPI GdipGetFontCollectionFamilyCount(GpFontCollection* collection, INT* count);
// Here wanted is the capacity of the array and found the number of entries written.
// GdipGetFontCollectionFamilyCount tells how large to make it.
GpStatus WINGDIPAPI GdipGetFontCollectionFamilyList(GpFontCollection* collection, INT wanted, GpFontFamily** families, INT* found);

// Fonts.
GpStatus WINGDIPAPI GdipCreateFont(const GpFontFamily* family, REAL emSize, INT style, Gdiplus::Unit unit, GpFont** font);
GpStatus WINGDIPAPI GdipCloneFont(GpFont* font, GpFont** clone);
GpStatus WINGDIPAPI GdipDeleteFont(GpFont* font);
GpStatus WINGDIPAPI GdipGetFamily(GpFont* font, GpFontFamily** family);
GpStatus WINGDIPAPI GdipGetFontStyle(GpFont* font, INT* style);
// The number means nothing without GdipGetFontUnit: 12 may be points, pixels or millimetres.
GpStatus WINGDIPAPI GdipGetFontSize(GpFont* font, REAL* size);
GpStatus WINGDIPAPI GdipGetFontUnit(GpFont* font, Gdiplus::Unit* unit);
// Takes a graphics because a size in physical units depends on resolution: 12 points are 16 pixels
// at 96 dpi. GdipGetFontHeightGivenDPI does without one.
GpStatus WINGDIPAPI GdipGetFontHeight(const GpFont* font, const GpGraphics* graphics, REAL* height);

// String formats and drawing text.
GpStatus WINGDIPAPI GdipCreateStringFormat(INT formatAttributes, LANGID language, GpStringFormat** format);
GpStatus WINGDIPAPI GdipCloneStringFormat(const GpStringFormat* format, GpStringFormat** clone);
GpStatus WINGDIPAPI GdipDeleteStringFormat(GpStringFormat* format);
// Replaces the whole set of flags. To add one, read the present flags, combine them with the new
// one and write the result back.
GpStatus WINGDIPAPI GdipSetStringFormatFlags(GpStringFormat* format, INT flags);
GpStatus WINGDIPAPI GdipGetStringFormatFlags(const GpStringFormat* format, INT* flags);
// Aligns along the reading direction, so near means right in right-to-left text.
// GdipSetStringFormatLineAlign places the lines in the other direction.
GpStatus WINGDIPAPI GdipSetStringFormatAlign(GpStringFormat* format, Gdiplus::StringAlignment align);
GpStatus WINGDIPAPI GdipGetStringFormatAlign(const GpStringFormat* format, Gdiplus::StringAlignment* align);
GpStatus WINGDIPAPI GdipSetStringFormatLineAlign(GpStringFormat* format, Gdiplus::StringAlignment align);
GpStatus WINGDIPAPI GdipGetStringFormatLineAlign(const GpStringFormat* format, Gdiplus::StringAlignment* align);
// The length counts WCHAR units, not visible characters, and -1 stands for a terminated string.
// The rectangle gives the place and the wrapping width.
GpStatus WINGDIPAPI GdipTypeslate(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font,
                                  const Gdiplus::RectF* layoutRect, const GpStringFormat* format, const GpBrush* brush);
// When codepointsFitted comes out below the length of the text, the layout rectangle was too small
// for all of it. Measure with the same font and format that will draw the text, or the result does
// not apply.
GpStatus WINGDIPAPI GdipMeasureString(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font,
                                      const Gdiplus::RectF* layoutRect, const GpStringFormat* format,
                                      Gdiplus::RectF* boundingBox, INT* codepointsFitted, INT* linesFilled);

// Paths.
GpStatus WINGDIPAPI GdipCreatePath(Gdiplus::FillMode fillMode, GpPath** path);
GpStatus WINGDIPAPI GdipDeletePath(GpPath* path);
GpStatus WINGDIPAPI GdipGetPathFillMode(GpPath* path, Gdiplus::FillMode* fillMode);
// Decides what counts as inside where outlines overlap. For two nested rectangles drawn in the
// same direction, alternate leaves the inner one as a hole and winding fills both.
GpStatus WINGDIPAPI GdipSetPathFillMode(GpPath* path, Gdiplus::FillMode fillMode);
// When the current figure is open and not empty, its last point is first joined to (x1, y1), so
// consecutive calls build one connected outline.
GpStatus WINGDIPAPI GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2);
GpStatus WINGDIPAPI GdipAddPathLineI(GpPath* path, INT x1, INT y1, INT x2, INT y2);
// Adds a closed figure of its own, so it does not connect to the lines around it. Rectangles
// behave likewise.
GpStatus WINGDIPAPI GdipAddPathEllipse(GpPath* path, REAL x, REAL y, REAL width, REAL height);
GpStatus WINGDIPAPI GdipAddPathEllipseI(GpPath* path, INT x, INT y, INT width, INT height);
GpStatus WINGDIPAPI GdipAddPathRectangle(GpPath* path, REAL x, REAL y, REAL width, REAL height);
GpStatus WINGDIPAPI GdipAddPathRectangleI(GpPath* path, INT x, INT y, INT width, INT height);
// Begins a new figure and leaves the previous one open; GdipClosePathFigure joins its ends with a
// line first.
GpStatus WINGDIPAPI GdipStartPathFigure(GpPath* path);
GpStatus WINGDIPAPI GdipClosePathFigure(GpPath* path);
GpStatus WINGDIPAPI GdipGetPointCount(GpPath* path, INT* count);
// Use GdipGetPointCount for the size. Curves are returned as Bezier control points, so not all
// points need lie on the outline.
GpStatus WINGDIPAPI GdipGetPathPoints(GpPath* path, Gdiplus::PointF* points, INT count);
// One byte runs parallel to each point: 0 starts a figure, 1 ends a line, 3 belongs to a Bezier
// curve, and 0x80 is added where a figure closes. A closed triangle reads 0, 1, 0x81.
GpStatus WINGDIPAPI GdipGetPathTypes(GpPath* path, BYTE* types, INT count);
// Takes family, style and size separately instead of a font and needs no graphics. The glyph
// outlines become part of the path and can be filled, stroked or transformed like the rest of it.
GpStatus WINGDIPAPI GdipAddPathString(GpPath* path, const WCHAR* string, INT length, const GpFontFamily* family,
                                      INT style, REAL emSize, const Gdiplus::RectF* layoutRect,
                                      const GpStringFormat* format);
GpStatus WINGDIPAPI GdipAddPathStringI(GpPath* path, const WCHAR* string, INT length, const GpFontFamily* family,
                                       INT style, REAL emSize, const Gdiplus::Rect* layoutRect,
                                       const GpStringFormat* format);
GpStatus WINGDIPAPI GdipTransformPath(GpPath* path, GpMatrix* matrix);
// Replaces curves by short lines in place. The flatness is the greatest distance allowed between
// curve and line, so a smaller value gives more points. The matrix is applied before flattening.
GpStatus WINGDIPAPI GdipFlattenPath(GpPath* path, GpMatrix* matrix, REAL flatness);
// Turns the path into the outline of the area the pen would cover. The original centre line is
// lost, so clone the path first if it is needed again.
GpStatus WINGDIPAPI GdipWidenPath(GpPath* path, GpPen* pen, GpMatrix* matrix, REAL flatness);
// Moves the corners of the source rectangle to 3 or 4 given points. With 3 the fourth follows as
// the corner of a parallelogram.
GpStatus WINGDIPAPI GdipWarpPath(GpPath* path, GpMatrix* matrix, const Gdiplus::PointF* points, INT count, REAL srcx,
                                 REAL srcy, REAL srcwidth, REAL srcheight, Gdiplus::WarpMode warpMode, REAL flatness);
// With a pen the box also takes in the stroke around the outline; without one it covers just the
// geometry.
GpStatus WINGDIPAPI GdipGetPathWorldBounds(GpPath* path, Gdiplus::RectF* bounds, const GpMatrix* matrix, const GpPen* pen);
GpStatus WINGDIPAPI GdipGetPathWorldBoundsI(GpPath* path, Gdiplus::Rect* bounds, const GpMatrix* matrix, const GpPen* pen);
// The answer arrives in result; the return value tells only whether the test could be made. Tests
// the filled interior, whereas the outline variants below test the stroke of a pen.
GpStatus WINGDIPAPI GdipIsVisiblePathPoint(GpPath* path, REAL x, REAL y, GpGraphics* graphics, BOOL* result);
GpStatus WINGDIPAPI GdipIsVisiblePathPointI(GpPath* path, INT x, INT y, GpGraphics* graphics, BOOL* result);
GpStatus WINGDIPAPI GdipIsOutlineVisiblePathPoint(GpPath* path, REAL x, REAL y, GpPen* pen, GpGraphics* graphics,
                                                  BOOL* result);
GpStatus WINGDIPAPI GdipIsOutlineVisiblePathPointI(GpPath* path, INT x, INT y, GpPen* pen, GpGraphics* graphics,
                                                   BOOL* result);

// Shapes: polylines, runs of rectangles, polygons, arcs, pies, Beziers and cardinal splines,
// drawn and filled.
GpStatus WINGDIPAPI GdipDrawLines(GpGraphics* graphics, GpPen* pen, const Gdiplus::PointF* points, INT count);
// A list of n points makes n - 1 segments. GdipDrawPolygon adds the one from the last point back
// to the first.
GpStatus WINGDIPAPI GdipDrawLinesI(GpGraphics* graphics, GpPen* pen, const Gdiplus::Point* points, INT count);
GpStatus WINGDIPAPI GdipDrawRectangles(GpGraphics* graphics, GpPen* pen, const Gdiplus::RectF* rects, INT count);
GpStatus WINGDIPAPI GdipDrawRectanglesI(GpGraphics* graphics, GpPen* pen, const Gdiplus::Rect* rects, INT count);
GpStatus WINGDIPAPI GdipDrawPolygon(GpGraphics* graphics, GpPen* pen, const Gdiplus::PointF* points, INT count);
GpStatus WINGDIPAPI GdipDrawPolygonI(GpGraphics* graphics, GpPen* pen, const Gdiplus::Point* points, INT count);
// The angles are degrees clockwise from the positive x axis. In the box 0, 0, 100, 100 a start of
// 0 and a sweep of 90 run from (100, 50) to (50, 100). A negative sweep goes the other way.
GpStatus WINGDIPAPI GdipDrawArc(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height,
                                REAL startAngle, REAL sweepAngle);
GpStatus WINGDIPAPI GdipDrawArcI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height,
                                 REAL startAngle, REAL sweepAngle);
// The arc of GdipDrawArc plus the two lines from its ends to the centre of the ellipse.
GpStatus WINGDIPAPI GdipDrawPie(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height,
                                REAL startAngle, REAL sweepAngle);
GpStatus WINGDIPAPI GdipDrawPieI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height,
                                 REAL startAngle, REAL sweepAngle);
// Points 1 and 4 are the ends. Points 2 and 3 pull the curve and in general do not lie on it.
GpStatus WINGDIPAPI GdipDrawBezier(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3,
                                   REAL y3, REAL x4, REAL y4);
GpStatus WINGDIPAPI GdipDrawBezierI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3,
                                    INT x4, INT y4);
// Successive curves share an end point, so the count must be 1 more than a multiple of 3: 4 points
// for one curve, 7 for two.
GpStatus WINGDIPAPI GdipDrawBeziers(GpGraphics* graphics, GpPen* pen, const Gdiplus::PointF* points, INT count);
GpStatus WINGDIPAPI GdipDrawBeziersI(GpGraphics* graphics, GpPen* pen, const Gdiplus::Point* points, INT count);
// Draws part of a spline. Of 5 points, offset 1 with 2 segments draws from index 1 to index 3, and
// the points outside still shape the ends. The offset plus the segments may not exceed count - 1.
GpStatus WINGDIPAPI GdipDrawCurve3(GpGraphics* graphics, GpPen* pen, const Gdiplus::PointF* points, INT count,
                                   INT offset, INT numberOfSegments, REAL tension);
GpStatus WINGDIPAPI GdipDrawCurve3I(GpGraphics* graphics, GpPen* pen, const Gdiplus::Point* points, INT count,
                                    INT offset, INT numberOfSegments, REAL tension);
// Joins the last point to the first with a curve as smooth as the rest, so n points make n
// segments.
GpStatus WINGDIPAPI GdipDrawClosedCurve(GpGraphics* graphics, GpPen* pen, const Gdiplus::PointF* points, INT count);
GpStatus WINGDIPAPI GdipDrawClosedCurveI(GpGraphics* graphics, GpPen* pen, const Gdiplus::Point* points, INT count);
GpStatus WINGDIPAPI GdipDrawClosedCurve2(GpGraphics* graphics, GpPen* pen, const Gdiplus::PointF* points, INT count,
                                         REAL tension);
GpStatus WINGDIPAPI GdipDrawClosedCurve2I(GpGraphics* graphics, GpPen* pen, const Gdiplus::Point* points, INT count,
                                          REAL tension);
GpStatus WINGDIPAPI GdipFillRectangles(GpGraphics* graphics, GpBrush* brush, const Gdiplus::RectF* rects, INT count);
GpStatus WINGDIPAPI GdipFillRectanglesI(GpGraphics* graphics, GpBrush* brush, const Gdiplus::Rect* rects, INT count);
// For a five-pointed star drawn in one stroke, alternate leaves the middle pentagon empty and
// winding fills it. GdipFillPolygon2 takes no mode and uses alternate.
GpStatus WINGDIPAPI GdipFillPolygon(GpGraphics* graphics, GpBrush* brush, const Gdiplus::PointF* points, INT count,
                                    Gdiplus::FillMode fillMode);
GpStatus WINGDIPAPI GdipFillPolygonI(GpGraphics* graphics, GpBrush* brush, const Gdiplus::Point* points, INT count,
                                     Gdiplus::FillMode fillMode);
GpStatus WINGDIPAPI GdipFillPolygon2(GpGraphics* graphics, GpBrush* brush, const Gdiplus::PointF* points, INT count);
GpStatus WINGDIPAPI GdipFillPolygon2I(GpGraphics* graphics, GpBrush* brush, const Gdiplus::Point* points, INT count);
GpStatus WINGDIPAPI GdipFillPie(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height,
                                REAL startAngle, REAL sweepAngle);
GpStatus WINGDIPAPI GdipFillPieI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height,
                                 REAL startAngle, REAL sweepAngle);
GpStatus WINGDIPAPI GdipFillClosedCurve(GpGraphics* graphics, GpBrush* brush, const Gdiplus::PointF* points, INT count);
GpStatus WINGDIPAPI GdipFillClosedCurveI(GpGraphics* graphics, GpBrush* brush, const Gdiplus::Point* points, INT count);
// The full form of GdipFillClosedCurve, which leaves tension and fill mode at their defaults.
GpStatus WINGDIPAPI GdipFillClosedCurve2(GpGraphics* graphics, GpBrush* brush, const Gdiplus::PointF* points, INT count,
                                         REAL tension, Gdiplus::FillMode fillMode);
GpStatus WINGDIPAPI GdipFillClosedCurve2I(GpGraphics* graphics, GpBrush* brush, const Gdiplus::Point* points, INT count,
                                          REAL tension, Gdiplus::FillMode fillMode);

// Building and editing paths.
GpStatus WINGDIPAPI GdipCreatePath2(const Gdiplus::PointF* points, const BYTE* types, INT count,
                                    Gdiplus::FillMode fillMode, GpPath** path);
// Uses the type bytes that GdipGetPathTypes delivers, so the points and types read from one path
// can rebuild it. Both arrays hold count entries.
GpStatus WINGDIPAPI GdipCreatePath2I(const Gdiplus::Point* points, const BYTE* types, INT count,
                                     Gdiplus::FillMode fillMode, GpPath** path);
GpStatus WINGDIPAPI GdipClonePath(GpPath* path, GpPath** clonePath);
// Empties the path for reuse without a new handle. The fill mode goes back to alternate as well,
// so set it again if winding was in use.
GpStatus WINGDIPAPI GdipResetPath(GpPath* path);
// Delivers points and types together into the arrays that the record points to. The caller
// provides them, sized from GdipGetPointCount.
GpStatus WINGDIPAPI GdipGetPathData(GpPath* path, GpPathData* pathData);
GpStatus WINGDIPAPI GdipGetPathPointsI(GpPath* path, Gdiplus::Point* points, INT count);
GpStatus WINGDIPAPI GdipGetPathLastPoint(GpPath* path, Gdiplus::PointF* lastPoint);
// Closes all open figures of the path, where GdipClosePathFigure closes just the current one.
GpStatus WINGDIPAPI GdipClosePathFigures(GpPath* path);
// Marks the current end of the path. Markers do not show when drawing; they divide the path into
// sections for GdipPathIterNextMarker.
GpStatus WINGDIPAPI GdipSetPathMarker(GpPath* path);
GpStatus WINGDIPAPI GdipClearPathMarkers(GpPath* path);
// Reverses the order of the points. The shape stays the same, but start and end swap and so does
// the direction that winding fill takes into account.
GpStatus WINGDIPAPI GdipReversePath(GpPath* path);
GpStatus WINGDIPAPI GdipAddPathLine2(GpPath* path, const Gdiplus::PointF* points, INT count);
GpStatus WINGDIPAPI GdipAddPathLine2I(GpPath* path, const Gdiplus::Point* points, INT count);
// Like a line, an arc is joined to an open figure by a straight segment from the last point to the
// start of the arc.
GpStatus WINGDIPAPI GdipAddPathArc(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                                   REAL sweepAngle);
GpStatus WINGDIPAPI GdipAddPathArcI(GpPath* path, INT x, INT y, INT width, INT height, REAL startAngle,
                                    REAL sweepAngle);
// Unlike the arc, a pie forms a closed figure of its own.
GpStatus WINGDIPAPI GdipAddPathPie(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                                   REAL sweepAngle);
GpStatus WINGDIPAPI GdipAddPathPieI(GpPath* path, INT x, INT y, INT width, INT height, REAL startAngle,
                                    REAL sweepAngle);
GpStatus WINGDIPAPI GdipAddPathBezier(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4,
                                      REAL y4);
GpStatus WINGDIPAPI GdipAddPathBezierI(GpPath* path, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4);
// The same count rule as for drawing: 1 more than a multiple of 3.
GpStatus WINGDIPAPI GdipAddPathBeziers(GpPath* path, const Gdiplus::PointF* points, INT count);
GpStatus WINGDIPAPI GdipAddPathBeziersI(GpPath* path, const Gdiplus::Point* points, INT count);
GpStatus WINGDIPAPI GdipAddPathCurve(GpPath* path, const Gdiplus::PointF* points, INT count);
GpStatus WINGDIPAPI GdipAddPathCurveI(GpPath* path, const Gdiplus::Point* points, INT count);
GpStatus WINGDIPAPI GdipAddPathCurve2(GpPath* path, const Gdiplus::PointF* points, INT count, REAL tension);
GpStatus WINGDIPAPI GdipAddPathCurve2I(GpPath* path, const Gdiplus::Point* points, INT count, REAL tension);
// Picks a stretch of the spline by offset and segment count, as in GdipDrawCurve3.
GpStatus WINGDIPAPI GdipAddPathCurve3(GpPath* path, const Gdiplus::PointF* points, INT count, INT offset,
                                      INT numberOfSegments, REAL tension);
GpStatus WINGDIPAPI GdipAddPathCurve3I(GpPath* path, const Gdiplus::Point* points, INT count, INT offset,
                                       INT numberOfSegments, REAL tension);
GpStatus WINGDIPAPI GdipAddPathClosedCurve(GpPath* path, const Gdiplus::PointF* points, INT count);
GpStatus WINGDIPAPI GdipAddPathClosedCurveI(GpPath* path, const Gdiplus::Point* points, INT count);
GpStatus WINGDIPAPI GdipAddPathClosedCurve2(GpPath* path, const Gdiplus::PointF* points, INT count, REAL tension);
GpStatus WINGDIPAPI GdipAddPathClosedCurve2I(GpPath* path, const Gdiplus::Point* points, INT count, REAL tension);
GpStatus WINGDIPAPI GdipAddPathRectangles(GpPath* path, const Gdiplus::RectF* rects, INT count);
GpStatus WINGDIPAPI GdipAddPathRectanglesI(GpPath* path, const Gdiplus::Rect* rects, INT count);
// Closes the figure by itself; GdipAddPathLine2 with the same points leaves it open.
GpStatus WINGDIPAPI GdipAddPathPolygon(GpPath* path, const Gdiplus::PointF* points, INT count);
GpStatus WINGDIPAPI GdipAddPathPolygonI(GpPath* path, const Gdiplus::Point* points, INT count);
// Appends a copy of the other path's points. With connect set, its first figure continues the last
// open figure of this path; closed figures cannot be joined, so it then starts separately.
GpStatus WINGDIPAPI GdipAddPathPath(GpPath* path, const GpPath* addingPath, BOOL connect);

// Path iterators.
GpStatus WINGDIPAPI GdipCreatePathIter(GpPathIterator** iterator, GpPath* path);
// Deletes the iterator alone; the path it was made from needs GdipDeletePath.
GpStatus WINGDIPAPI GdipDeletePathIter(GpPathIterator* iterator);
// Steps through the figures one call at a time. The end index is inclusive, so a first figure of 4
// points gives 0 and 3 with a result count of 4. A count of 0 means there are no more.
GpStatus WINGDIPAPI GdipPathIterNextSubpath(GpPathIterator* iterator, INT* resultCount, INT* startIndex,
                                            INT* endIndex, BOOL* isClosed);
// Delivers the next figure as a path of its own. The path argument must already exist and loses
// its earlier contents.
GpStatus WINGDIPAPI GdipPathIterNextSubpathPath(GpPathIterator* iterator, INT* resultCount, GpPath* path,
                                                BOOL* isClosed);
// Steps through runs of points of one type inside the current figure, so a call to
// GdipPathIterNextSubpath has to come first.
GpStatus WINGDIPAPI GdipPathIterNextPathType(GpPathIterator* iterator, INT* resultCount, BYTE* pathType,
                                             INT* startIndex, INT* endIndex);
// Moves from marker to marker instead of from figure to figure, with the index rules of the
// subpath call. A path without markers counts as a single section.
GpStatus WINGDIPAPI GdipPathIterNextMarker(GpPathIterator* iterator, INT* resultCount, INT* startIndex,
                                           INT* endIndex);
GpStatus WINGDIPAPI GdipPathIterNextMarkerPath(GpPathIterator* iterator, INT* resultCount, GpPath* path);
GpStatus WINGDIPAPI GdipPathIterGetCount(GpPathIterator* iterator, INT* count);
GpStatus WINGDIPAPI GdipPathIterGetSubpathCount(GpPathIterator* iterator, INT* count);
GpStatus WINGDIPAPI GdipPathIterHasCurve(GpPathIterator* iterator, BOOL* hasCurve);
// Sets the iterator back to the start, which is needed before a second pass.
GpStatus WINGDIPAPI GdipPathIterRewind(GpPathIterator* iterator);
GpStatus WINGDIPAPI GdipPathIterIsValid(GpPathIterator* iterator, BOOL* valid);
GpStatus WINGDIPAPI GdipPathIterEnumerate(GpPathIterator* iterator, INT* resultCount, Gdiplus::PointF* points,
                                          BYTE* types, INT count);
// Both indices are included: 2 to 5 copies four entries, and the arrays must have room for them.
GpStatus WINGDIPAPI GdipPathIterCopyData(GpPathIterator* iterator, INT* resultCount, Gdiplus::PointF* points,
                                         BYTE* types, INT startIndex, INT endIndex);

// More of the matrix interface.
GpStatus WINGDIPAPI GdipCreateMatrix3(const Gdiplus::RectF* rect, const Gdiplus::PointF* dstplg, GpMatrix** matrix);
// Finds the matrix that carries the rectangle's upper left, upper right and lower left corners to
// the three points. From 0, 0, 10, 10 to (0, 0), (20, 0), (0, 10) it doubles x and keeps y.
GpStatus WINGDIPAPI GdipCreateMatrix3I(const Gdiplus::Rect* rect, const Gdiplus::Point* dstplg, GpMatrix** matrix);
// Shifts x in proportion to y and y in proportion to x: a shearX of 0.5 alone moves (0, 10) to (5,
// 10).
GpStatus WINGDIPAPI GdipShearMatrix(GpMatrix* matrix, REAL shearX, REAL shearY, Gdiplus::MatrixOrder order);
// A matrix without an inverse is an ordinary FALSE in result, not an error status.
GpStatus WINGDIPAPI GdipIsMatrixInvertible(const GpMatrix* matrix, BOOL* result);
GpStatus WINGDIPAPI GdipIsMatrixIdentity(const GpMatrix* matrix, BOOL* result);
GpStatus WINGDIPAPI GdipIsMatrixEqual(const GpMatrix* matrix, const GpMatrix* matrix2, BOOL* result);

// More of the pen interface: its brush and kind, its unit, the transform of its nib, its stripes.
GpStatus WINGDIPAPI GdipGetPenFillType(GpPen* pen, Gdiplus::PenType* type);
GpStatus WINGDIPAPI GdipGetPenBrushFill(GpPen* pen, GpBrush** brush);
// Replaces what the stroke is painted with; width, caps, joins and dashes stay.
GpStatus WINGDIPAPI GdipSetPenBrushFill(GpPen* pen, GpBrush* brush);
GpStatus WINGDIPAPI GdipGetPenUnit(GpPen* pen, Gdiplus::Unit* unit);
GpStatus WINGDIPAPI GdipSetPenUnit(GpPen* pen, Gdiplus::Unit unit);
// Transforms the shape of the nib, not the line drawn. Scaling it by 4 in y makes horizontal
// strokes four times as thick and leaves vertical ones alone. The translation part has no effect
// on a nib.
GpStatus WINGDIPAPI GdipSetPenTransform(GpPen* pen, GpMatrix* matrix);
GpStatus WINGDIPAPI GdipGetPenTransform(GpPen* pen, GpMatrix* matrix);
GpStatus WINGDIPAPI GdipResetPenTransform(GpPen* pen);
GpStatus WINGDIPAPI GdipMultiplyPenTransform(GpPen* pen, GpMatrix* matrix, Gdiplus::MatrixOrder order);
GpStatus WINGDIPAPI GdipTranslatePenTransform(GpPen* pen, REAL dx, REAL dy, Gdiplus::MatrixOrder order);
GpStatus WINGDIPAPI GdipScalePenTransform(GpPen* pen, REAL sx, REAL sy, Gdiplus::MatrixOrder order);
GpStatus WINGDIPAPI GdipRotatePenTransform(GpPen* pen, REAL angle, Gdiplus::MatrixOrder order);
// Splits the stroke lengthwise into stripes. The entries rise from 0 to 1 across the width, in
// pairs of start and end: 0, 0.25, 0.75, 1 on a pen 8 wide gives two stripes of 2 with a gap of 4.
GpStatus WINGDIPAPI GdipSetPenCompoundArray(GpPen* pen, const REAL* dash, INT count);
GpStatus WINGDIPAPI GdipGetPenCompoundCount(GpPen* pen, INT* count);
GpStatus WINGDIPAPI GdipGetPenCompoundArray(GpPen* pen, REAL* dash, INT count);

// Custom line caps and adjustable arrow caps, and pens that end their lines with them.
GpStatus WINGDIPAPI GdipCreateCustomLineCap(GpPath* fillPath, GpPath* strokePath, Gdiplus::LineCap baseCap,
                                            REAL baseInset, GpCustomLineCap** customCap);
GpStatus WINGDIPAPI GdipDeleteCustomLineCap(GpCustomLineCap* customCap);
GpStatus WINGDIPAPI GdipCloneCustomLineCap(GpCustomLineCap* customCap, GpCustomLineCap** clonedCap);
// Tells an adjustable arrow from a general cap, to be asked before a cast to GpAdjustableArrowCap.
GpStatus WINGDIPAPI GdipGetCustomLineCapType(GpCustomLineCap* customCap, Gdiplus::CustomLineCapType* capType);
// These are the caps on the lines of the cap's own stroke path, not those of the pen that carries
// the cap.
GpStatus WINGDIPAPI GdipSetCustomLineCapStrokeCaps(GpCustomLineCap* customCap, Gdiplus::LineCap startCap,
                                                   Gdiplus::LineCap endCap);
GpStatus WINGDIPAPI GdipGetCustomLineCapStrokeCaps(GpCustomLineCap* customCap, Gdiplus::LineCap* startCap,
                                                   Gdiplus::LineCap* endCap);
GpStatus WINGDIPAPI GdipSetCustomLineCapStrokeJoin(GpCustomLineCap* customCap, Gdiplus::LineJoin lineJoin);
GpStatus WINGDIPAPI GdipGetCustomLineCapStrokeJoin(GpCustomLineCap* customCap, Gdiplus::LineJoin* lineJoin);
GpStatus WINGDIPAPI GdipSetCustomLineCapBaseCap(GpCustomLineCap* customCap, Gdiplus::LineCap baseCap);
GpStatus WINGDIPAPI GdipGetCustomLineCapBaseCap(GpCustomLineCap* customCap, Gdiplus::LineCap* baseCap);
GpStatus WINGDIPAPI GdipSetCustomLineCapBaseInset(GpCustomLineCap* customCap, REAL inset);
GpStatus WINGDIPAPI GdipGetCustomLineCapBaseInset(GpCustomLineCap* customCap, REAL* inset);
// The cap is sized relative to the pen: a scale of 2 on a pen 3 wide draws it as for a width of 6.
GpStatus WINGDIPAPI GdipSetCustomLineCapWidthScale(GpCustomLineCap* customCap, REAL widthScale);
GpStatus WINGDIPAPI GdipGetCustomLineCapWidthScale(GpCustomLineCap* customCap, REAL* widthScale);
// The height comes before the width, contrary to the usual order of sizes in this interface.
GpStatus WINGDIPAPI GdipCreateAdjustableArrowCap(REAL height, REAL width, BOOL isFilled, GpAdjustableArrowCap** cap);
GpStatus WINGDIPAPI GdipSetAdjustableArrowCapHeight(GpAdjustableArrowCap* cap, REAL height);
GpStatus WINGDIPAPI GdipGetAdjustableArrowCapHeight(GpAdjustableArrowCap* cap, REAL* height);
GpStatus WINGDIPAPI GdipSetAdjustableArrowCapWidth(GpAdjustableArrowCap* cap, REAL width);
GpStatus WINGDIPAPI GdipGetAdjustableArrowCapWidth(GpAdjustableArrowCap* cap, REAL* width);
// Moves the middle of the arrow's back edge towards the tip, which turns a triangle into a barbed
// head.
GpStatus WINGDIPAPI GdipSetAdjustableArrowCapMiddleInset(GpAdjustableArrowCap* cap, REAL middleInset);
GpStatus WINGDIPAPI GdipGetAdjustableArrowCapMiddleInset(GpAdjustableArrowCap* cap, REAL* middleInset);
GpStatus WINGDIPAPI GdipSetAdjustableArrowCapFillState(GpAdjustableArrowCap* cap, BOOL fillState);
GpStatus WINGDIPAPI GdipGetAdjustableArrowCapFillState(GpAdjustableArrowCap* cap, BOOL* fillState);
// Takes the general cap type; the pen's plain cap setters cover the built-in shapes.
GpStatus WINGDIPAPI GdipSetPenCustomStartCap(GpPen* pen, GpCustomLineCap* customCap);
GpStatus WINGDIPAPI GdipSetPenCustomEndCap(GpPen* pen, GpCustomLineCap* customCap);
GpStatus WINGDIPAPI GdipGetPenCustomStartCap(GpPen* pen, GpCustomLineCap** customCap);
GpStatus WINGDIPAPI GdipGetPenCustomEndCap(GpPen* pen, GpCustomLineCap** customCap);

// Linear gradients: blends, preset colours, blend shapes, transforms.
GpStatus WINGDIPAPI GdipSetLineBlend(GpLineGradient* brush, const REAL* blend, const REAL* positions, INT count);
GpStatus WINGDIPAPI GdipGetLineBlendCount(GpLineGradient* brush, INT* count);
GpStatus WINGDIPAPI GdipGetLineBlend(GpLineGradient* brush, REAL* blend, REAL* positions, INT count);
// Replaces the two end colours by a list with positions. Both arrays hold count entries, and the
// positions begin with 0 and end with 1.
GpStatus WINGDIPAPI GdipSetLinePresetBlend(GpLineGradient* brush, const ARGB* blend, const REAL* positions, INT count);
GpStatus WINGDIPAPI GdipGetLinePresetBlendCount(GpLineGradient* brush, INT* count);
// The count must agree with the two arrays; the wrapper passes a scratch array of exactly count
// colours.
GpStatus WINGDIPAPI GdipGetLinePresetBlend(GpLineGradient* brush, ARGB* blend, REAL* positions, INT count);
// Follows a bell curve around the focus, where GdipSetLineLinearBlend changes evenly on both sides
// of it.
GpStatus WINGDIPAPI GdipSetLineSigmaBlend(GpLineGradient* brush, REAL focus, REAL scale);
GpStatus WINGDIPAPI GdipSetLineLinearBlend(GpLineGradient* brush, REAL focus, REAL scale);
GpStatus WINGDIPAPI GdipSetLineTransform(GpLineGradient* brush, const GpMatrix* matrix);
// Copies the transform into a matrix the caller has already created; no new handle is made.
GpStatus WINGDIPAPI GdipGetLineTransform(GpLineGradient* brush, GpMatrix* matrix);
GpStatus WINGDIPAPI GdipResetLineTransform(GpLineGradient* brush);
GpStatus WINGDIPAPI GdipMultiplyLineTransform(GpLineGradient* brush, const GpMatrix* matrix, Gdiplus::MatrixOrder order);
GpStatus WINGDIPAPI GdipTranslateLineTransform(GpLineGradient* brush, REAL dx, REAL dy, Gdiplus::MatrixOrder order);
GpStatus WINGDIPAPI GdipScaleLineTransform(GpLineGradient* brush, REAL sx, REAL sy, Gdiplus::MatrixOrder order);
GpStatus WINGDIPAPI GdipRotateLineTransform(GpLineGradient* brush, REAL angle, Gdiplus::MatrixOrder order);

// Path gradients: the tile rectangle and the brush transform.
GpStatus WINGDIPAPI GdipGetRadiashadeRect(GpRadiashade* brush, Gdiplus::RectF* rect);
GpStatus WINGDIPAPI GdipGetRadiashadeRectI(GpRadiashade* brush, Gdiplus::Rect* rect);
GpStatus WINGDIPAPI GdipSetRadiashadeTransform(GpRadiashade* brush, GpMatrix* matrix);
GpStatus WINGDIPAPI GdipGetRadiashadeTransform(GpRadiashade* brush, GpMatrix* matrix);
GpStatus WINGDIPAPI GdipResetRadiashadeTransform(GpRadiashade* brush);
GpStatus WINGDIPAPI GdipMultiplyRadiashadeTransform(GpRadiashade* brush, GpMatrix* matrix, Gdiplus::MatrixOrder order);
GpStatus WINGDIPAPI GdipTranslateRadiashadeTransform(GpRadiashade* brush, REAL dx, REAL dy, Gdiplus::MatrixOrder order);
GpStatus WINGDIPAPI GdipScaleRadiashadeTransform(GpRadiashade* brush, REAL sx, REAL sy, Gdiplus::MatrixOrder order);
GpStatus WINGDIPAPI GdipRotateRadiashadeTransform(GpRadiashade* brush, REAL angle, Gdiplus::MatrixOrder order);

// Graphics state: the world transform, saved states and containers, quality settings.
GpStatus WINGDIPAPI GdipSetWorldTransform(GpGraphics* graphics, GpMatrix* matrix);
// Fills an existing matrix. Changing that matrix later does not move the graphics; it has to be
// set again.
GpStatus WINGDIPAPI GdipGetWorldTransform(GpGraphics* graphics, GpMatrix* matrix);
GpStatus WINGDIPAPI GdipResetWorldTransform(GpGraphics* graphics);
GpStatus WINGDIPAPI GdipMultiplyWorldTransform(GpGraphics* graphics, const GpMatrix* matrix, Gdiplus::MatrixOrder order);
// With prepend the shift is measured in the present, already scaled or rotated units; with append
// it is in page units.
GpStatus WINGDIPAPI GdipTranslateWorldTransform(GpGraphics* graphics, REAL dx, REAL dy, Gdiplus::MatrixOrder order);
GpStatus WINGDIPAPI GdipScaleWorldTransform(GpGraphics* graphics, REAL sx, REAL sy, Gdiplus::MatrixOrder order);
GpStatus WINGDIPAPI GdipRotateWorldTransform(GpGraphics* graphics, REAL angle, Gdiplus::MatrixOrder order);
// The destination space comes before the source space. The points are converted in place and
// depend on the world and page transforms in force at the time.
GpStatus WINGDIPAPI GdipTransformPoints(GpGraphics* graphics, Gdiplus::CoordinateSpace destSpace,
                                        Gdiplus::CoordinateSpace srcSpace, Gdiplus::PointF* points, INT count);
GpStatus WINGDIPAPI GdipTransformPointsI(GpGraphics* graphics, Gdiplus::CoordinateSpace destSpace,
                                         Gdiplus::CoordinateSpace srcSpace, Gdiplus::Point* points, INT count);
GpStatus WINGDIPAPI GdipSaveGraphics(GpGraphics* graphics, Gdiplus::GraphicsState* state);
// Takes the value that GdipSaveGraphics wrote. Going back to an outer state also drops those saved
// after it, so their values cannot be used any more.
GpStatus WINGDIPAPI GdipRestoreGraphics(GpGraphics* graphics, Gdiplus::GraphicsState state);
// Opens a nested state whose coordinates map the source rectangle onto the destination: source 0,
// 0, 100, 100 onto a destination 200 wide doubles x. Settings made inside end with
// GdipEndContainer.
GpStatus WINGDIPAPI GdipBeginContainer(GpGraphics* graphics, const Gdiplus::RectF* dstrect,
                                       const Gdiplus::RectF* srcrect, Gdiplus::Unit unit,
                                       Gdiplus::GraphicsContainer* state);
GpStatus WINGDIPAPI GdipBeginContainerI(GpGraphics* graphics, const Gdiplus::Rect* dstrect, const Gdiplus::Rect* srcrect,
                                        Gdiplus::Unit unit, Gdiplus::GraphicsContainer* state);
// Opens a container without any additional mapping.
GpStatus WINGDIPAPI GdipBeginContainer2(GpGraphics* graphics, Gdiplus::GraphicsContainer* state);
GpStatus WINGDIPAPI GdipEndContainer(GpGraphics* graphics, Gdiplus::GraphicsContainer state);
// Source-over blends by alpha; source-copy stores the new pixel, alpha included, so a
// half-transparent fill replaces what was there.
GpStatus WINGDIPAPI GdipSetCompositingMode(GpGraphics* graphics, Gdiplus::CompositingMode mode);
GpStatus WINGDIPAPI GdipGetCompositingMode(GpGraphics* graphics, Gdiplus::CompositingMode* mode);
GpStatus WINGDIPAPI GdipSetCompositingQuality(GpGraphics* graphics, Gdiplus::CompositingQuality quality);
GpStatus WINGDIPAPI GdipGetCompositingQuality(GpGraphics* graphics, Gdiplus::CompositingQuality* quality);
// Selects how pixels are computed when images are scaled or turned, trading speed against
// smoothness.
GpStatus WINGDIPAPI GdipSetInterpolationMode(GpGraphics* graphics, Gdiplus::InterpolationMode mode);
GpStatus WINGDIPAPI GdipGetInterpolationMode(GpGraphics* graphics, Gdiplus::InterpolationMode* mode);
GpStatus WINGDIPAPI GdipSetTextContrast(GpGraphics* graphics, UINT contrast);
GpStatus WINGDIPAPI GdipGetTextContrast(GpGraphics* graphics, UINT* contrast);
// Sets the origin from which hatch patterns and dithering are laid out, so that areas drawn
// separately line up.
GpStatus WINGDIPAPI GdipSetRenderingOrigin(GpGraphics* graphics, INT x, INT y);
GpStatus WINGDIPAPI GdipGetRenderingOrigin(GpGraphics* graphics, INT* x, INT* y);
GpStatus WINGDIPAPI GdipGetDpiX(GpGraphics* graphics, REAL* dpi);
GpStatus WINGDIPAPI GdipGetDpiY(GpGraphics* graphics, REAL* dpi);
GpStatus WINGDIPAPI GdipFlush(GpGraphics* graphics, Gdiplus::FlushIntention intention);
// The same variable carries the wanted colour in and the nearest one the surface can show out.
GpStatus WINGDIPAPI GdipGetNearestColor(GpGraphics* graphics, ARGB* argb);
GpStatus WINGDIPAPI GdipSetTextureTransform(GpTexture* brush, const GpMatrix* matrix);
GpStatus WINGDIPAPI GdipGetTextureTransform(GpTexture* brush, GpMatrix* matrix);
GpStatus WINGDIPAPI GdipResetTextureTransform(GpTexture* brush);
// The order has the meaning it has for GdipMultiplyMatrix, here for the placing of the texture.
GpStatus WINGDIPAPI GdipMultiplyTextureTransform(GpTexture* brush, const GpMatrix* matrix, Gdiplus::MatrixOrder order);
GpStatus WINGDIPAPI GdipTranslateTextureTransform(GpTexture* brush, REAL dx, REAL dy, Gdiplus::MatrixOrder order);
GpStatus WINGDIPAPI GdipScaleTextureTransform(GpTexture* brush, REAL sx, REAL sy, Gdiplus::MatrixOrder order);
GpStatus WINGDIPAPI GdipRotateTextureTransform(GpTexture* brush, REAL angle, Gdiplus::MatrixOrder order);

// Regions, and the clip of a graphics.
GpStatus WINGDIPAPI GdipCreateRegion(GpRegion** region);
GpStatus WINGDIPAPI GdipCreateRegionRect(const Gdiplus::RectF* rect, GpRegion** region);
GpStatus WINGDIPAPI GdipCreateRegionRectI(const Gdiplus::Rect* rect, GpRegion** region);
GpStatus WINGDIPAPI GdipCreateRegionPath(GpPath* path, GpRegion** region);
// Rebuilds a region from the bytes that GdipGetRegionData delivered; size is their number.
GpStatus WINGDIPAPI GdipCreateRegionRgnData(const BYTE* regionData, INT size, GpRegion** region);
GpStatus WINGDIPAPI GdipCloneRegion(GpRegion* region, GpRegion** cloneRegion);
GpStatus WINGDIPAPI GdipDeleteRegion(GpRegion* region);
// An infinite region covers the whole plane, an empty one nothing. A region from GdipCreateRegion
// starts out infinite, so a union with it changes nothing; call GdipSetEmpty before collecting
// areas.
GpStatus WINGDIPAPI GdipSetInfinite(GpRegion* region);
GpStatus WINGDIPAPI GdipSetEmpty(GpRegion* region);
// The region is the left operand and takes the result. For a region spanning 0 to 10 and a
// rectangle 5 to 15 across, intersect leaves 5 to 10, exclude 0 to 5 and complement 10 to 15.
GpStatus WINGDIPAPI GdipCombineRegionRect(GpRegion* region, const Gdiplus::RectF* rect, Gdiplus::CombineMode combineMode);
GpStatus WINGDIPAPI GdipCombineRegionRectI(GpRegion* region, const Gdiplus::Rect* rect, Gdiplus::CombineMode combineMode);
GpStatus WINGDIPAPI GdipCombineRegionPath(GpRegion* region, GpPath* path, Gdiplus::CombineMode combineMode);
// The result goes into the first region, and the second keeps its shape.
GpStatus WINGDIPAPI GdipCombineRegionRegion(GpRegion* region, GpRegion* region2, Gdiplus::CombineMode combineMode);
GpStatus WINGDIPAPI GdipTranslateRegion(GpRegion* region, REAL dx, REAL dy);
GpStatus WINGDIPAPI GdipTranslateRegionI(GpRegion* region, INT dx, INT dy);
GpStatus WINGDIPAPI GdipTransformRegion(GpRegion* region, GpMatrix* matrix);
// The graphics supplies the transform and resolution under which the bounds are worked out.
GpStatus WINGDIPAPI GdipGetRegionBounds(GpRegion* region, GpGraphics* graphics, Gdiplus::RectF* rect);
GpStatus WINGDIPAPI GdipGetRegionBoundsI(GpRegion* region, GpGraphics* graphics, Gdiplus::Rect* rect);
GpStatus WINGDIPAPI GdipGetRegionDataSize(GpRegion* region, UINT* bufferSize);
// Pass a buffer of the size GdipGetRegionDataSize gives; the bytes really written are reported in
// sizeFilled.
GpStatus WINGDIPAPI GdipGetRegionData(GpRegion* region, BYTE* buffer, UINT bufferSize, UINT* sizeFilled);
GpStatus WINGDIPAPI GdipIsEmptyRegion(GpRegion* region, GpGraphics* graphics, BOOL* result);
GpStatus WINGDIPAPI GdipIsInfiniteRegion(GpRegion* region, GpGraphics* graphics, BOOL* result);
GpStatus WINGDIPAPI GdipIsEqualRegion(GpRegion* region, GpRegion* region2, GpGraphics* graphics, BOOL* result);
GpStatus WINGDIPAPI GdipIsVisibleRegionPoint(GpRegion* region, REAL x, REAL y, GpGraphics* graphics, BOOL* result);
GpStatus WINGDIPAPI GdipIsVisibleRegionPointI(GpRegion* region, INT x, INT y, GpGraphics* graphics, BOOL* result);
GpStatus WINGDIPAPI GdipIsVisibleRegionRect(GpRegion* region, REAL x, REAL y, REAL width, REAL height,
                                            GpGraphics* graphics, BOOL* result);
GpStatus WINGDIPAPI GdipIsVisibleRegionRectI(GpRegion* region, INT x, INT y, INT width, INT height,
                                             GpGraphics* graphics, BOOL* result);
// The number of rectangles depends on the matrix, so use the same matrix here and in the call that
// fetches them.
GpStatus WINGDIPAPI GdipGetRegionScansCount(GpRegion* region, UINT* count, GpMatrix* matrix);
// The array must have the room the count call asked for. Note that count is an INT here but a UINT
// there.
GpStatus WINGDIPAPI GdipGetRegionScans(GpRegion* region, Gdiplus::RectF* rects, INT* count, GpMatrix* matrix);
GpStatus WINGDIPAPI GdipGetRegionScansI(GpRegion* region, Gdiplus::Rect* rects, INT* count, GpMatrix* matrix);
GpStatus WINGDIPAPI GdipFillRegion(GpGraphics* graphics, GpBrush* brush, GpRegion* region);
// Combines with the clip of another graphics, not with its drawing.
GpStatus WINGDIPAPI GdipSetClipGraphics(GpGraphics* graphics, GpGraphics* srcgraphics, Gdiplus::CombineMode combineMode);
GpStatus WINGDIPAPI GdipSetClipRect(GpGraphics* graphics, REAL x, REAL y, REAL width, REAL height,
                                    Gdiplus::CombineMode combineMode);
GpStatus WINGDIPAPI GdipSetClipRectI(GpGraphics* graphics, INT x, INT y, INT width, INT height,
                                     Gdiplus::CombineMode combineMode);
GpStatus WINGDIPAPI GdipSetClipPath(GpGraphics* graphics, GpPath* path, Gdiplus::CombineMode combineMode);
GpStatus WINGDIPAPI GdipSetClipRegion(GpGraphics* graphics, GpRegion* region, Gdiplus::CombineMode combineMode);
// Removes the limit altogether, making the clip infinite.
GpStatus WINGDIPAPI GdipResetClip(GpGraphics* graphics);
GpStatus WINGDIPAPI GdipTranslateClip(GpGraphics* graphics, REAL dx, REAL dy);
GpStatus WINGDIPAPI GdipTranslateClipI(GpGraphics* graphics, INT dx, INT dy);
// Copies the clip into an existing region, so later changes to that region leave the graphics
// alone until it is set again.
GpStatus WINGDIPAPI GdipGetClip(GpGraphics* graphics, GpRegion* region);
GpStatus WINGDIPAPI GdipGetClipBounds(GpGraphics* graphics, Gdiplus::RectF* rect);
GpStatus WINGDIPAPI GdipGetClipBoundsI(GpGraphics* graphics, Gdiplus::Rect* rect);
// The clip cut down to the drawing surface: a clip of 500 by 500 from the origin on a surface of
// 300 by 200 gives 300 by 200, while GdipGetClipBounds reports the full 500.
GpStatus WINGDIPAPI GdipGetVisibleClipBounds(GpGraphics* graphics, Gdiplus::RectF* rect);
GpStatus WINGDIPAPI GdipGetVisibleClipBoundsI(GpGraphics* graphics, Gdiplus::Rect* rect);
GpStatus WINGDIPAPI GdipIsClipEmpty(GpGraphics* graphics, BOOL* result);
GpStatus WINGDIPAPI GdipIsVisibleClipEmpty(GpGraphics* graphics, BOOL* result);
GpStatus WINGDIPAPI GdipIsVisiblePoint(GpGraphics* graphics, REAL x, REAL y, BOOL* result);
GpStatus WINGDIPAPI GdipIsVisiblePointI(GpGraphics* graphics, INT x, INT y, BOOL* result);
// TRUE as soon as some part of the rectangle is visible, not just when all of it is.
GpStatus WINGDIPAPI GdipIsVisibleRect(GpGraphics* graphics, REAL x, REAL y, REAL width, REAL height, BOOL* result);
GpStatus WINGDIPAPI GdipIsVisibleRectI(GpGraphics* graphics, INT x, INT y, INT width, INT height, BOOL* result);

// Images: drawn every way, bitmaps in every format, locked bits, encoders and saving.
GpStatus WINGDIPAPI GdipDrawImagePointRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL srcx, REAL srcy,
                                           REAL srcwidth, REAL srcheight, Gdiplus::Unit srcUnit);
GpStatus WINGDIPAPI GdipDrawImagePointRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT srcx, INT srcy,
                                            INT srcwidth, INT srcheight, Gdiplus::Unit srcUnit);
// Three points give the places of the upper left, upper right and lower left corners, so the image
// can be turned, sheared or mirrored; the fourth corner follows from them.
GpStatus WINGDIPAPI GdipDrawImagePoints(GpGraphics* graphics, GpImage* image, const Gdiplus::PointF* dstpoints, INT count);
GpStatus WINGDIPAPI GdipDrawImagePointsI(GpGraphics* graphics, GpImage* image, const Gdiplus::Point* dstpoints, INT count);
GpStatus WINGDIPAPI GdipDrawImagePointsRect(GpGraphics* graphics, GpImage* image, const Gdiplus::PointF* points, INT count,
                                            REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight, Gdiplus::Unit srcUnit,
                                            const GpImageAttributes* imageAttributes, Gdiplus::DrawImageAbort callback,
                                            void* callbackData);
GpStatus WINGDIPAPI GdipDrawImagePointsRectI(GpGraphics* graphics, GpImage* image, const Gdiplus::Point* points, INT count,
                                             INT srcx, INT srcy, INT srcwidth, INT srcheight, Gdiplus::Unit srcUnit,
                                             const GpImageAttributes* imageAttributes, Gdiplus::DrawImageAbort callback,
                                             void* callbackData);
GpStatus WINGDIPAPI GdipCreateBitmapFromFile(const WCHAR* filename, GpBitmap** bitmap);
// The graphics lends its resolution to the bitmap; its picture is not copied.
GpStatus WINGDIPAPI GdipCreateBitmapFromGraphics(INT width, INT height, GpGraphics* target, GpBitmap** bitmap);
GpStatus WINGDIPAPI GdipCreateBitmapFromHBITMAP(HBITMAP hbm, HPALETTE hpal, GpBitmap** bitmap);
// The background shows through where the bitmap is transparent. The handle returned belongs to the
// caller, who frees it with DeleteObject.
GpStatus WINGDIPAPI GdipCreateHBITMAPFromBitmap(GpBitmap* bitmap, HBITMAP* hbmReturn, ARGB background);
// Gives direct access to the pixels in the format asked for. Row y starts at Scan0 + y * Stride,
// and Stride may be negative or larger than the visible row, so do not compute it from the width.
GpStatus WINGDIPAPI GdipBitmapLockBits(GpBitmap* bitmap, const Gdiplus::Rect* rect, UINT flags, Gdiplus::PixelFormat format,
                                       Gdiplus::BitmapData* lockedBitmapData);
// Must follow each lock with the same record; written pixels are certain to be in the bitmap only
// after this call, and Scan0 is no longer valid.
GpStatus WINGDIPAPI GdipBitmapUnlockBits(GpBitmap* bitmap, Gdiplus::BitmapData* lockedBitmapData);
// Changes the stated dots per inch and no pixels, which alters the size at which GdipDrawImage
// shows the bitmap.
GpStatus WINGDIPAPI GdipBitmapSetResolution(GpBitmap* bitmap, REAL xdpi, REAL ydpi);
GpStatus WINGDIPAPI GdipGetImageHorizontalResolution(GpImage* image, REAL* resolution);
GpStatus WINGDIPAPI GdipGetImageVerticalResolution(GpImage* image, REAL* resolution);
GpStatus WINGDIPAPI GdipCloneBitmapArea(REAL x, REAL y, REAL width, REAL height, Gdiplus::PixelFormat format,
                                        GpBitmap* srcBitmap, GpBitmap** dstBitmap);
GpStatus WINGDIPAPI GdipCloneBitmapAreaI(INT x, INT y, INT width, INT height, Gdiplus::PixelFormat format,
                                         GpBitmap* srcBitmap, GpBitmap** dstBitmap);
GpStatus WINGDIPAPI GdipCloneImage(GpImage* image, GpImage** cloneImage);
// The size is in bytes, not colours: a palette of 256 entries takes 8 bytes of header and 1024 of
// colours, 1032 in all.
GpStatus WINGDIPAPI GdipGetImagePaletteSize(GpImage* image, INT* size);
GpStatus WINGDIPAPI GdipGetImagePalette(GpImage* image, Gdiplus::ColorPalette* palette, INT size);
GpStatus WINGDIPAPI GdipSetImagePalette(GpImage* image, const Gdiplus::ColorPalette* palette);
GpStatus WINGDIPAPI GdipGetImageThumbnail(GpImage* image, UINT thumbWidth, UINT thumbHeight, GpImage** thumbImage,
                                          Gdiplus::GetThumbnailImageAbort callback, void* callbackData);
GpStatus WINGDIPAPI GdipGetImageDimension(GpImage* image, REAL* width, REAL* height);
GpStatus WINGDIPAPI GdipGetImageBounds(GpImage* image, Gdiplus::RectF* srcRect, Gdiplus::Unit* srcUnit);
GpStatus WINGDIPAPI GdipGetImageType(GpImage* image, Gdiplus::ImageType* type);
GpStatus WINGDIPAPI GdipGetImageFlags(GpImage* image, UINT* flags);
GpStatus WINGDIPAPI GdipGetImageRawFormat(GpImage* image, GUID* format);
// The size in bytes is more than the count times the record size, because the strings the records
// point to lie in the same block. Allocate size bytes and pass both numbers to
// GdipGetImageEncoders.
GpStatus WINGDIPAPI GdipGetImageEncodersSize(UINT* numEncoders, UINT* size);
GpStatus WINGDIPAPI GdipGetImageEncoders(UINT numEncoders, UINT size, Gdiplus::ImageCodecInfo* encoders);
GpStatus WINGDIPAPI GdipGetImageDecodersSize(UINT* numDecoders, UINT* size);
GpStatus WINGDIPAPI GdipGetImageDecoders(UINT numDecoders, UINT size, Gdiplus::ImageCodecInfo* decoders);
GpStatus WINGDIPAPI GdipGetEncoderParameterListSize(GpImage* image, const CLSID* clsidEncoder, UINT* size);
GpStatus WINGDIPAPI GdipGetEncoderParameterList(GpImage* image, const CLSID* clsidEncoder, UINT size,
                                                Gdiplus::EncoderParameters* buffer);
// The encoder is named by the class id from its ImageCodecInfo record, and it decides the file
// format; the extension of the filename does not.
GpStatus WINGDIPAPI GdipSaveImageToFile(GpImage* image, const WCHAR* filename, const CLSID* clsidEncoder,
                                        const Gdiplus::EncoderParameters* encoderParams);
// Reads the image from a stream instead of a file; the ICM variants also apply embedded colour
// correction.
GpStatus WINGDIPAPI GdipLoadImageFromStream(IStream* stream, GpImage** image);
GpStatus WINGDIPAPI GdipLoadImageFromStreamICM(IStream* stream, GpImage** image);
GpStatus WINGDIPAPI GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap);
GpStatus WINGDIPAPI GdipCreateBitmapFromStreamICM(IStream* stream, GpBitmap** bitmap);
GpStatus WINGDIPAPI GdipSaveImageToStream(GpImage* image, IStream* stream, const CLSID* clsidEncoder,
                                          const Gdiplus::EncoderParameters* encoderParams);

// Path gradients from paths, focus scales and blends; image attribute options; outlines.
GpStatus WINGDIPAPI GdipCreateRadiashadeFromPath(const GpPath* path, GpRadiashade** brush);
// Writes the boundary into an existing path of the caller.
GpStatus WINGDIPAPI GdipGetRadiashadePath(GpRadiashade* brush, GpPath* path);
GpStatus WINGDIPAPI GdipSetRadiashadePath(GpRadiashade* brush, GpPath* path);
GpStatus WINGDIPAPI GdipSetRadiashadeFocusScales(GpRadiashade* brush, REAL xScale, REAL yScale);
GpStatus WINGDIPAPI GdipGetRadiashadeFocusScales(GpRadiashade* brush, REAL* xScale, REAL* yScale);
GpStatus WINGDIPAPI GdipSetRadiashadeBlend(GpRadiashade* brush, const REAL* blend, const REAL* positions, INT count);
GpStatus WINGDIPAPI GdipGetRadiashadeBlendCount(GpRadiashade* brush, INT* count);
GpStatus WINGDIPAPI GdipGetRadiashadeBlend(GpRadiashade* brush, REAL* blend, REAL* positions, INT count);
// As with linear gradients the arrays run parallel, but position 0 is at the boundary and 1 at the
// centre.
GpStatus WINGDIPAPI GdipSetRadiashadePresetBlend(GpRadiashade* brush, const ARGB* blend, const REAL* positions,
                                                 INT count);
GpStatus WINGDIPAPI GdipGetRadiashadePresetBlendCount(GpRadiashade* brush, INT* count);
GpStatus WINGDIPAPI GdipGetRadiashadePresetBlend(GpRadiashade* brush, ARGB* blend, REAL* positions, INT count);
GpStatus WINGDIPAPI GdipSetRadiashadeSigmaBlend(GpRadiashade* brush, REAL focus, REAL scale);
GpStatus WINGDIPAPI GdipSetRadiashadeLinearBlend(GpRadiashade* brush, REAL focus, REAL scale);
GpStatus WINGDIPAPI GdipSetRadiashadeGammaCorrection(GpRadiashade* brush, BOOL useGammaCorrection);
GpStatus WINGDIPAPI GdipGetRadiashadeGammaCorrection(GpRadiashade* brush, BOOL* useGammaCorrection);
// Makes pixels transparent when each of their red, green and blue values lies within the two
// limits. The limits apply channel by channel: 0x101010 to 0x202020 takes in 0x181818 but not
// 0x183018.
GpStatus WINGDIPAPI GdipSetImageAttributesColorKeys(GpImageAttributes* imageattr, Gdiplus::ColorAdjustType type,
                                                    BOOL enableFlag, ARGB colorLow, ARGB colorHigh);
// The map size counts old and new colour pairs, not bytes. Only exact matches of an old colour are
// replaced.
GpStatus WINGDIPAPI GdipSetImageAttributesRemapTable(GpImageAttributes* imageattr, Gdiplus::ColorAdjustType type,
                                                     BOOL enableFlag, UINT mapSize, const Gdiplus::ColorMap* map);
GpStatus WINGDIPAPI GdipSetImageAttributesOutputChannel(GpImageAttributes* imageattr, Gdiplus::ColorAdjustType type,
                                                        BOOL enableFlag, Gdiplus::ColorChannelFlags channelFlags);
// Decides what is drawn when the source rectangle reaches beyond the image; the colour fills that
// area in clamp mode.
GpStatus WINGDIPAPI GdipSetImageAttributesWrapMode(GpImageAttributes* imageattr, Gdiplus::WrapMode wrap, ARGB argb,
                                                   BOOL clamp);
GpStatus WINGDIPAPI GdipWindingModeOutline(GpPath* path, GpMatrix* matrix, REAL flatness);

// Text: formats, trimming, tab stops, families, private collections, driver strings.
struct GpRegion;
// Declared ahead so that the logical font can be named by pointer; callers that fill one in need
// its full definition.
struct LOGFONTW;
GpStatus WINGDIPAPI GdipGetGenericFontFamilySerif(GpFontFamily** family);
GpStatus WINGDIPAPI GdipGetGenericFontFamilyMonospace(GpFontFamily** family);
GpStatus WINGDIPAPI GdipNewPrivateFontCollection(GpFontCollection** collection);
// Takes the address of the handle, unlike the other delete calls of this interface, which take the
// handle.
GpStatus WINGDIPAPI GdipDeletePrivateFontCollection(GpFontCollection** collection);
GpStatus WINGDIPAPI GdipPrivateAddFontFile(GpFontCollection* collection, const WCHAR* filename);
// The length is in bytes. Fonts added this way are found by passing the collection to
// GdipCreateFontFamilyFromName, not among the installed ones.
GpStatus WINGDIPAPI GdipPrivateAddMemoryFont(GpFontCollection* collection, const void* memory, INT length);
GpStatus WINGDIPAPI GdipCreateFontFromLogfontW(HDC hdc, const LOGFONTW* logfont, GpFont** font);
// Uses the font currently selected into the device context, so select it before the call.
GpStatus WINGDIPAPI GdipCreateFontFromDC(HDC hdc, GpFont** font);
GpStatus WINGDIPAPI GdipGetLogFontW(GpFont* font, GpGraphics* graphics, LOGFONTW* logfont);
GpStatus WINGDIPAPI GdipGetFontHeightGivenDPI(const GpFont* font, REAL dpi, REAL* height);
GpStatus WINGDIPAPI GdipStringFormatGetGenericDefault(GpStringFormat** format);
// The typographic format measures without the extra margin the default one adds at the ends, so it
// suits text set piece by piece.
GpStatus WINGDIPAPI GdipStringFormatGetGenericTypographic(GpStringFormat** format);
GpStatus WINGDIPAPI GdipSetStringFormatTrimming(GpStringFormat* format, Gdiplus::StringTrimming trimming);
GpStatus WINGDIPAPI GdipGetStringFormatTrimming(const GpStringFormat* format, Gdiplus::StringTrimming* trimming);
// Controls the ampersand: when shown, "&File" appears as File with F underlined; when hidden, the
// ampersand goes without an underline; otherwise it is drawn as a character.
GpStatus WINGDIPAPI GdipSetStringFormatHotkeyPrefix(GpStringFormat* format, INT hotkeyPrefix);
GpStatus WINGDIPAPI GdipGetStringFormatHotkeyPrefix(const GpStringFormat* format, INT* hotkeyPrefix);
// The stops are distances from one to the next: 150, 100, 100 puts them at 150, 250 and 350. The
// getter takes count before the offset, in a different order from this call.
GpStatus WINGDIPAPI GdipSetStringFormatTabStops(GpStringFormat* format, REAL firstTabOffset, INT count, const REAL* tabStops);
GpStatus WINGDIPAPI GdipGetStringFormatTabStops(const GpStringFormat* format, INT count, REAL* firstTabOffset, REAL* tabStops);
GpStatus WINGDIPAPI GdipGetStringFormatTabStopCount(const GpStringFormat* format, INT* count);
GpStatus WINGDIPAPI GdipSetStringFormatDigitSubstitution(GpStringFormat* format, LANGID language,
                                                         Gdiplus::StringDigitSubstitute substitute);
GpStatus WINGDIPAPI GdipGetStringFormatDigitSubstitution(const GpStringFormat* format, LANGID* language,
                                                         Gdiplus::StringDigitSubstitute* substitute);
// Registers the character ranges that GdipMeasureCharacterRanges later measures; the ranges belong
// to the format, not to a string.
GpStatus WINGDIPAPI GdipSetStringFormatMeasurableCharacterRanges(GpStringFormat* format, INT rangeCount,
                                                                 const Gdiplus::CharacterRange* ranges);
GpStatus WINGDIPAPI GdipGetStringFormatMeasurableCharacterRangeCount(const GpStringFormat* format, INT* count);
// Fills one region for each range set in the format. The regions must exist beforehand, and
// regionCount may not be smaller than the number of ranges.
GpStatus WINGDIPAPI GdipMeasureCharacterRanges(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font,
                                               const Gdiplus::RectF& layoutRect, const GpStringFormat* format,
                                               INT regionCount, GpRegion** regions);
// Draws without wrapping or alignment. The flags decide whether text holds characters or glyph
// indices and whether positions gives a place for each glyph or just the start.
GpStatus WINGDIPAPI GdipDrawDriverString(GpGraphics* graphics, const Gdiplus::UINT16* text, INT length, const GpFont* font,
                                         const GpBrush* brush, const Gdiplus::PointF* positions, INT flags,
                                         const GpMatrix* matrix);
// Pass the same flags, positions and matrix as for drawing, or the box will not fit the text
// drawn.
GpStatus WINGDIPAPI GdipMeasureDriverString(GpGraphics* graphics, const Gdiplus::UINT16* text, INT length,
                                            const GpFont* font, const Gdiplus::PointF* positions, INT flags,
                                            const GpMatrix* matrix, Gdiplus::RectF* boundingBox);

}  // extern "C"
