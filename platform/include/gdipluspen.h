// Pens.
#pragma once

#include "gdiplusbrush.h"

namespace Gdiplus {

class Pen : public GdiplusBase {
public:
    Pen(const Color& color, REAL width = 1.0f) { lastResult = GdipCreatePen1(color.GetValue(), width, UnitWorld, &nativePen); }
    Pen(const Brush* brush, REAL width = 1.0f) {
        lastResult = GdipCreatePen2(brush ? brush->nativeBrush : nullptr, width, UnitWorld, &nativePen);
    }
    ~Pen() { GdipDeletePen(nativePen); }
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

    Status SetColor(const Color& color) { return SetStatus(GdipSetPenColor(nativePen, color.GetValue())); }
    Status GetColor(Color* color) const {
        if (!color) return SetStatus(InvalidParameter);
        ARGB argb = 0;
        Status s = SetStatus(GdipGetPenColor(nativePen, &argb));
        if (s == Ok) color->SetValue(argb);
        return s;
    }
    Status SetWidth(REAL width) { return SetStatus(GdipSetPenWidth(nativePen, width)); }
    REAL GetWidth() const {
        REAL width = 0;
        SetStatus(GdipGetPenWidth(nativePen, &width));
        return width;
    }
    Status GetLastStatus() const {
        Status s = lastResult;
        lastResult = Ok;
        return s;
    }

protected:
    Status SetStatus(Status s) const { return s == Ok ? s : (lastResult = s); }

    GpPen* nativePen = nullptr;
    mutable Status lastResult = Ok;

    friend class Graphics;
};

}  // namespace Gdiplus
