#pragma once

/// The names under which rules know diagram objects.
namespace OrvVocabulary {

inline constexpr const char* kTypePackage = "VandrelPackage";
inline constexpr const char* kSymbolType = "OrvSymbol";
inline constexpr const char* kPortType = "OrvPort";
inline constexpr const char* kRouteType = "OrvRoute";

} // namespace OrvVocabulary
