#pragma once

#include <string>

#include "Platform/Base/Bytes.h"
#include "Platform/Foundation/Result.h"

namespace platform::ui {

class View;

// Draws a view and everything in it to a PNG picture, as the screen would show it: backgrounds,
// rounded corners, borders, alpha, clipping, text, images and blurred backdrops. Lays the tree out
// first. For snapshots, tools and the demo; the SDK never links it.
class ViewRenderer {
 public:
  // `scale` pixels per point. Transparent where nothing is drawn.
  static Result<Bytes> renderPng(View& view, double scale = 1.0);
  static Result<void> writePng(View& view, const std::string& path, double scale = 1.0);
};

}  // namespace platform::ui
