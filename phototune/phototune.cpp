// Phototune: opens an image file, shows it at its pixel size in the top-left corner, and mirrors,
// turns and recolours it in memory from the menu.
#include "frame.h"
#include "resource.h"

using namespace Gdiplus;

const WCHAR programName[] = u"Phototune";
const int programMenuId = IDR_MAINMENU;

// The one image the program holds; every command changes it in place.
Image* currentImage = nullptr;

// Pairs of description and patterns, each ended by a zero; the literal's own zero ends the list.
static const WCHAR fileFilter[] = u"모든 그래픽 파일\0*.bmp;*.jpg;*.gif;*.png\0모든 파일(*.*)\0*.*\0";

void OpenImageFile() {
    WCHAR fileName[MAX_PATH] = {};
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(OPENFILENAMEW);
    ofn.hwndOwner = mainWindow;
    ofn.lpstrFilter = fileFilter;
    ofn.lpstrFile = fileName;
    ofn.nMaxFile = MAX_PATH;
    if (!GetOpenFileNameW(&ofn)) return;

    if (currentImage) delete currentImage;
    currentImage = new Image(fileName);
    InvalidateRect(mainWindow, nullptr, TRUE);
}

// The colour commands draw the image into itself through image attributes carrying one
// adjustment, one to one, so that every pixel is replaced by its adjusted value.
void ApplyThreshold(float threshold) {
    Graphics* graphics = Graphics::FromImage(currentImage);
    ImageAttributes attributes;
    UINT width = currentImage->GetWidth();
    UINT height = currentImage->GetHeight();
    attributes.SetThreshold(threshold, ColorAdjustTypeDefault);
    if (graphics)
        graphics->DrawImage(currentImage, Rect(0, 0, width, height), 0, 0, width, height, UnitPixel, &attributes,
                            nullptr, nullptr);
    delete graphics;
}

void ApplyGamma(float gamma) {
    Graphics* graphics = Graphics::FromImage(currentImage);
    ImageAttributes attributes;
    UINT width = currentImage->GetWidth();
    UINT height = currentImage->GetHeight();
    attributes.SetGamma(gamma, ColorAdjustTypeDefault);
    if (graphics)
        graphics->DrawImage(currentImage, Rect(0, 0, width, height), 0, 0, width, height, UnitPixel, &attributes,
                            nullptr, nullptr);
    delete graphics;
}

static void ApplyColorMatrix(const ColorMatrix& matrix) {
    Graphics* graphics = Graphics::FromImage(currentImage);
    ImageAttributes attributes;
    UINT width = currentImage->GetWidth();
    UINT height = currentImage->GetHeight();
    attributes.SetColorMatrix(&matrix, ColorMatrixFlagsDefault, ColorAdjustTypeBitmap);
    if (graphics)
        graphics->DrawImage(currentImage, Rect(0, 0, width, height), 0, 0, width, height, UnitPixel, &attributes,
                            nullptr, nullptr);
    delete graphics;
}

void ApplyBrightness(float step) {
    ColorMatrix matrix = {{
        {1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
        {0.0f, 0.0f, 1.0f, 0.0f, 0.0f},
        {0.0f, 0.0f, 0.0f, 1.0f, 0.0f},
        {step, step, step, 0.0f, 1.0f},
    }};
    ApplyColorMatrix(matrix);
}

void ApplyNegative() {
    ColorMatrix matrix = {{
        {-1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {0.0f, -1.0f, 0.0f, 0.0f, 0.0f},
        {0.0f, 0.0f, -1.0f, 0.0f, 0.0f},
        {0.0f, 0.0f, 0.0f, 1.0f, 0.0f},
        {1.0f, 1.0f, 1.0f, 0.0f, 1.0f},
    }};
    ApplyColorMatrix(matrix);
}

void ApplyGrayscale() {
    ColorMatrix matrix = {{
        {0.299f, 0.299f, 0.299f, 0.0f, 0.0f},
        {0.587f, 0.587f, 0.587f, 0.0f, 0.0f},
        {0.114f, 0.114f, 0.114f, 0.0f, 0.0f},
        {0.0f, 0.0f, 0.0f, 1.0f, 0.0f},
        {0.0f, 0.0f, 0.0f, 0.0f, 1.0f},
    }};
    ApplyColorMatrix(matrix);
}

// A menu command. Those that change the image do nothing until an image is held; a turn and the
// colour commands that change tones everywhere repaint with erasing, the others without.
static void OnCommand(HWND hwnd, UINT id) {
    if (id == ID_FILE_OPEN) {
        OpenImageFile();
        return;
    }
    if (!currentImage) return;
    BOOL erase = FALSE;
    switch (id) {
        case ID_IMAGE_FLIPX: currentImage->RotateFlip(RotateNoneFlipX); break;
        case ID_IMAGE_FLIPY: currentImage->RotateFlip(RotateNoneFlipY); break;
        case ID_IMAGE_ROTATELEFT: currentImage->RotateFlip(Rotate270FlipNone); erase = TRUE; break;
        case ID_IMAGE_ROTATERIGHT: currentImage->RotateFlip(Rotate90FlipNone); erase = TRUE; break;
        case ID_IMAGE_BRIGHTER: ApplyBrightness(0.1f); break;
        case ID_IMAGE_DARKER: ApplyBrightness(-0.1f); break;
        case ID_IMAGE_NEGATIVE: ApplyNegative(); break;
        case ID_IMAGE_GRAYSCALE: ApplyGrayscale(); break;
        case ID_IMAGE_ROTATE180: currentImage->RotateFlip(Rotate180FlipNone); erase = TRUE; break;
        case ID_IMAGE_GAMMA: ApplyGamma(0.5f); erase = TRUE; break;
        case ID_IMAGE_THRESHOLD: ApplyThreshold(0.5f); erase = TRUE; break;
        default: return;
    }
    InvalidateRect(hwnd, nullptr, erase);
}

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            OnCommand(hwnd, (UINT)wParam);
            return 0;
        case WM_DESTROY:
            if (currentImage) {
                delete currentImage;
                currentImage = nullptr;
            }
            return FrameWindowProc(hwnd, message, wParam, lParam);
        default:
            return FrameWindowProc(hwnd, message, wParam, lParam);
    }
}

void PaintWindow(HDC hdc) {
    Graphics graphics(hdc);
    if (currentImage) {
        UINT width = currentImage->GetWidth();
        UINT height = currentImage->GetHeight();
        graphics.DrawImage(currentImage, 0, 0, (INT)width, (INT)height);
    }
}
