#pragma once

#include <string>

/// Compares a text with the record at `path` line by line, and fails with the first few lines that differ. With
/// RECORD_GEOMETRY=1 in the environment it writes the record instead, for a change that is meant to alter it.
void CheckWithRecord(const std::string& text, const std::string& path);
