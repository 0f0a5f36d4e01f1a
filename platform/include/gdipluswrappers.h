// The wrapper classes: each call forwards to the flat interface and records the status in the
// object, where GetLastStatus finds it. A wrapper whose creation failed holds a null object and
// every drawing call on it fails without drawing.
#pragma once

#include "gdiplusimage.h"
#include "gdiplusimageattributes.h"
#include "gdiplusbrush.h"
#include "gdipluspen.h"
#include "gdipluspath.h"
#include "gdipluslinecaps.h"
#include "gdiplusgraphics.h"
