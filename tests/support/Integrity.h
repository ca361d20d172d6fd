#pragma once

#include "support/Sheet.h"

/// Whether every link of the document leads to a living feature of it, and every connection is listed on both sides.
testing::AssertionResult HasSoundLinks(const Sheet& sheet);
