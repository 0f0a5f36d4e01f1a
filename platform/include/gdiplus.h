// GDI+: start-up, the flat interface and the wrapper classes in namespace Gdiplus.
#pragma once

#include "windows.h"
#include "gdiplustypes.h"
#include "gdiplusinit.h"
#include "gdiplusflat.h"
#include "gdiplusbase.h"
#include "gdipluswrappers.h"
#include "gdiplusregion.h"
#include "gdiplusnames.h"
