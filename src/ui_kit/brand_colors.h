#pragma once

#include <QRgb>

// The brand's colours (ARGB), shared by the painters and the QML Theme.
namespace tovik::brand {

inline constexpr QRgb lightGold = 0xFFFFD79A;
inline constexpr QRgb gold = 0xFFE9A23B;
inline constexpr QRgb darkGold = 0xFF8A4E06;
inline constexpr QRgb playMark = 0xFF1A1206;
inline constexpr QRgb pageBase = 0xFF0A0806;
inline constexpr QRgb accent = 0xFFFFC46B;
// The glows use these at low alphas.
inline constexpr QRgb glowGold = 0x00FFB55A;
inline constexpr QRgb glowBrown = 0x007A3E12;
inline constexpr QRgb dockDivider = 0x1FFFFFFF;  // white at alpha 31

}  // namespace tovik::brand
