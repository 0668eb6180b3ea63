#pragma once

// The game's version data, from the one place the build sets it.
namespace version {
inline constexpr int kMajor = PURROW_VERSION_MAJOR;
inline constexpr int kMinor = PURROW_VERSION_MINOR;
inline constexpr int kBug = PURROW_VERSION_PATCH;
inline constexpr int kNonRelease = PURROW_VERSION_TWEAK;
inline constexpr const char *kShortVersion = PURROW_SHORT_VERSION;
inline constexpr const char *kProductName = "Purrow Game";
inline constexpr const char *kInternalName = "Purrow";
} // namespace version
