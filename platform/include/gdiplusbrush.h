// Brushes: the Brush base and each kind of brush.
#pragma once

#include "gdiplusbase.h"

namespace Gdiplus {

class Graphics;
class Pen;

class Brush : public GdiplusBase {
public:
    virtual ~Brush() { GdipDeleteBrush(nativeBrush); }
    Status GetLastStatus() const {
        Status s = lastResult;
        lastResult = Ok;
        return s;
    }
    BrushType GetType() const {
        BrushType type = BrushTypeSolidColor;
        SetStatus(GdipGetBrushType(nativeBrush, &type));
        return type;
    }
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;

protected:
    Brush() = default;
    Status SetStatus(Status s) const { return s == Ok ? s : (lastResult = s); }
    void SetNativeBrush(GpBrush* brush) { nativeBrush = brush; }

    GpBrush* nativeBrush = nullptr;
    mutable Status lastResult = Ok;

    friend class Graphics;
    friend class Pen;
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(const Color& color) {
        GpSolidFill* brush = nullptr;
        lastResult = GdipCreateSolidFill(color.GetValue(), &brush);
        SetNativeBrush(brush);
    }
    Status GetColor(Color* color) const {
        if (!color) return SetStatus(InvalidParameter);
        ARGB argb = 0;
        Status s = SetStatus(GdipGetSolidFillColor(nativeBrush, &argb));
        if (s == Ok) color->SetValue(argb);
        return s;
    }
    Status SetColor(const Color& color) { return SetStatus(GdipSetSolidFillColor(nativeBrush, color.GetValue())); }
};

class HatchBrush : public Brush {
public:
    HatchBrush(HatchStyle hatchStyle, const Color& foreColor, const Color& backColor = Color()) {
        GpHatch* brush = nullptr;
        lastResult = GdipCreateHatchBrush(hatchStyle, foreColor.GetValue(), backColor.GetValue(), &brush);
        SetNativeBrush(brush);
    }
    HatchStyle GetHatchStyle() const {
        HatchStyle style = HatchStyleHorizontal;
        SetStatus(GdipGetHatchStyle(nativeBrush, &style));
        return style;
    }
    Status GetForegroundColor(Color* color) const {
        if (!color) return SetStatus(InvalidParameter);
        ARGB argb = 0;
        Status s = SetStatus(GdipGetHatchForegroundColor(nativeBrush, &argb));
        if (s == Ok) color->SetValue(argb);
        return s;
    }
    Status GetBackgroundColor(Color* color) const {
        if (!color) return SetStatus(InvalidParameter);
        ARGB argb = 0;
        Status s = SetStatus(GdipGetHatchBackgroundColor(nativeBrush, &argb));
        if (s == Ok) color->SetValue(argb);
        return s;
    }
};

}  // namespace Gdiplus
