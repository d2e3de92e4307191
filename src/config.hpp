#pragma once
// The app's settings, read before anything else starts.

#include <string_view>

namespace tam::config {

inline constexpr std::string_view appName = "Tavo and Mip";
inline constexpr std::string_view binaryName = "tavo-and-mip";
inline constexpr std::string_view version = "2.6";
inline constexpr std::string_view packageId = "com.morvane.games.google.TavoAndMip";
inline constexpr std::string_view mode = "release";
inline constexpr std::string_view buildId = "desktop-2.6.0";

// The content area, laid out in landscape and letterboxed onto the screen.
inline constexpr float contentWidth = 800;
inline constexpr float contentHeight = 480;

// High-resolution ("-x2") pictures on devices at least this many pixels high.
inline constexpr int highResPixelHeight = 1027;

}  // namespace tam::config
