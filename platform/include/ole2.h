// Object linking and embedding: here the COM base services and the stream interfaces.
#pragma once

#include "objbase.h"
