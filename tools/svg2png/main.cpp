// Draws an SVG file into a square PNG of the given size: the desktop icon at install time.
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/render/PixelImage.h"
#include "platform/render/SvgImage.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: svg2png INPUT.svg PIXELS OUTPUT.png\n";
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size <= 0 || size > 4096) {
        std::cerr << "svg2png: size '" << argv[2] << "' is not a number of pixels from 1 to 4096\n";
        return 2;
    }
    std::string error;
    const auto svg = wm::SvgImage::Load(argv[1], &error);
    if (!svg) {
        std::cerr << "svg2png: " << error << "\n";
        return 1;
    }
    wm::PixelImage pixels;
    if (!svg->Rasterise(size, size, pixels) || !pixels.SavePng(argv[3])) return 1;
    return 0;
}
