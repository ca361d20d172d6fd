#pragma once

/// Marks what the platform and the host export. All other symbols are hidden.
#define ZEM_EXPORT __attribute__((visibility("default")))

/// Marks what libVandrel exports.
#define VANDREL_EXPORT ZEM_EXPORT
