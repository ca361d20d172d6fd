#pragma once

#include <string>

/// Text in UTF-8.
using ZemUnicodeString = std::string;

/// Narrow text, such as the name of a class.
using ZemString = std::string;
