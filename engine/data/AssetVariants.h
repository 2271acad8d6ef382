#pragma once
// Choosing the asset package's density variant for a screen.

#include <string>

namespace ze {

/// Sets `FileUtils`' search roots to the asset package at `root` for a
/// screen of `density` device pixels a point, and returns the content scale
/// chosen (texels a point of the variant's pictures).
///
/// The package has a 1x variant (`root` itself, every file) and a 2x one
/// beside it (`root` + "-2x", the pictures the screens show, drawn at two
/// texels a point). The nearest variant at or above the density is chosen
/// (the largest for denser screens); its root goes first, scaled, and the
/// 1x package after it, so a file the variant lacks comes from 1x. A
/// density of 1 or less, or a missing variant folder (with a trace line),
/// gives the 1x package alone and scale 1.
float useAssetPackage(const std::string& root, float density);

} // namespace ze
