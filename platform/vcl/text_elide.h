#pragma once

// Shortening texts to a width in a canvas's font, as labels and grid cells show overlong texts.

#include <string>

class TCanvas;

// The end cut off and replaced by an ellipsis.
std::string ElideEnd(const TCanvas& canvas, const std::string& text, int width);
// A file path: the file name kept, the folders shortened in the middle.
std::string ElidePath(const TCanvas& canvas, const std::string& text, int width);
