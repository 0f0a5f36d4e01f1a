// The flat GDI+ interface: C functions on opaque objects, each returning a Status. The wrapper
// classes forward to these; they are the real implementation.
#pragma once

#include "gdiplustypes.h"

struct GpGraphics;
struct GpPen;
struct GpBrush;
struct GpPath;
typedef GpBrush GpSolidFill;
typedef GpBrush GpHatch;
typedef GpBrush GpLineGradient;
typedef GpBrush GpTexture;
typedef GpBrush GpRadiashade;

#define WINGDIPAPI

extern "C" {

using Gdiplus::ARGB;
using Gdiplus::REAL;
using Gdiplus::Status;
typedef Status GpStatus;

void* WINGDIPAPI GdipAlloc(size_t size);
void WINGDIPAPI GdipFree(void* ptr);

// Graphics.
GpStatus WINGDIPAPI GdipCreateFromHDC(HDC hdc, GpGraphics** graphics);
GpStatus WINGDIPAPI GdipCreateFromHWND(HWND hwnd, GpGraphics** graphics);
GpStatus WINGDIPAPI GdipDeleteGraphics(GpGraphics* graphics);
GpStatus WINGDIPAPI GdipGraphicsClear(GpGraphics* graphics, ARGB color);
GpStatus WINGDIPAPI GdipSetSmoothingMode(GpGraphics* graphics, Gdiplus::SmoothingMode mode);
GpStatus WINGDIPAPI GdipGetSmoothingMode(GpGraphics* graphics, Gdiplus::SmoothingMode* mode);
GpStatus WINGDIPAPI GdipSetPixelOffsetMode(GpGraphics* graphics, Gdiplus::PixelOffsetMode mode);
GpStatus WINGDIPAPI GdipGetPixelOffsetMode(GpGraphics* graphics, Gdiplus::PixelOffsetMode* mode);

// Drawing outlines.
GpStatus WINGDIPAPI GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
GpStatus WINGDIPAPI GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2);
GpStatus WINGDIPAPI GdipDrawRectangle(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height);
GpStatus WINGDIPAPI GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height);
GpStatus WINGDIPAPI GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height);
GpStatus WINGDIPAPI GdipDrawEllipseI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height);
GpStatus WINGDIPAPI GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path);

// Filling.
GpStatus WINGDIPAPI GdipFillRectangle(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height);
GpStatus WINGDIPAPI GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
GpStatus WINGDIPAPI GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height);
GpStatus WINGDIPAPI GdipFillEllipseI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
GpStatus WINGDIPAPI GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path);

// Pens.
GpStatus WINGDIPAPI GdipCreatePen1(ARGB color, REAL width, Gdiplus::Unit unit, GpPen** pen);
GpStatus WINGDIPAPI GdipCreatePen2(GpBrush* brush, REAL width, Gdiplus::Unit unit, GpPen** pen);
GpStatus WINGDIPAPI GdipClonePen(GpPen* pen, GpPen** clone);
GpStatus WINGDIPAPI GdipDeletePen(GpPen* pen);
GpStatus WINGDIPAPI GdipSetPenColor(GpPen* pen, ARGB color);
GpStatus WINGDIPAPI GdipGetPenColor(GpPen* pen, ARGB* color);
GpStatus WINGDIPAPI GdipSetPenWidth(GpPen* pen, REAL width);
GpStatus WINGDIPAPI GdipGetPenWidth(GpPen* pen, REAL* width);

// Brushes.
GpStatus WINGDIPAPI GdipCreateSolidFill(ARGB color, GpSolidFill** brush);
GpStatus WINGDIPAPI GdipSetSolidFillColor(GpSolidFill* brush, ARGB color);
GpStatus WINGDIPAPI GdipGetSolidFillColor(GpSolidFill* brush, ARGB* color);
GpStatus WINGDIPAPI GdipCloneBrush(GpBrush* brush, GpBrush** clone);
GpStatus WINGDIPAPI GdipDeleteBrush(GpBrush* brush);
GpStatus WINGDIPAPI GdipGetBrushType(GpBrush* brush, Gdiplus::BrushType* type);

// Hatch brushes.
GpStatus WINGDIPAPI GdipCreateHatchBrush(Gdiplus::HatchStyle hatchStyle, ARGB foreColor, ARGB backColor, GpHatch** brush);
GpStatus WINGDIPAPI GdipGetHatchStyle(GpHatch* brush, Gdiplus::HatchStyle* hatchStyle);
GpStatus WINGDIPAPI GdipGetHatchForegroundColor(GpHatch* brush, ARGB* foreColor);
GpStatus WINGDIPAPI GdipGetHatchBackgroundColor(GpHatch* brush, ARGB* backColor);

// Paths.
GpStatus WINGDIPAPI GdipCreatePath(Gdiplus::FillMode fillMode, GpPath** path);
GpStatus WINGDIPAPI GdipDeletePath(GpPath* path);
GpStatus WINGDIPAPI GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2);
GpStatus WINGDIPAPI GdipAddPathLineI(GpPath* path, INT x1, INT y1, INT x2, INT y2);
GpStatus WINGDIPAPI GdipAddPathEllipse(GpPath* path, REAL x, REAL y, REAL width, REAL height);
GpStatus WINGDIPAPI GdipAddPathRectangle(GpPath* path, REAL x, REAL y, REAL width, REAL height);
GpStatus WINGDIPAPI GdipStartPathFigure(GpPath* path);
GpStatus WINGDIPAPI GdipClosePathFigure(GpPath* path);
GpStatus WINGDIPAPI GdipGetPointCount(GpPath* path, INT* count);

}  // extern "C"
