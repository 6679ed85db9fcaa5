// frame_compare A.png B.png [X Y ...]: compares two screenshots of one size
// the way the desktop tests do (see DesktopTestSupport) and prints, as one
// line each, "differing SHARE mean MEAN largest N" and "pixel X Y R G B" of
// B at every X Y given. Exit code 0 when the frames agree, 1 when they do
// not, 2 when a file cannot be read.
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/desktop/DesktopTestSupport.h"

namespace {

std::vector<uint8_t> load(const char* file, int& width, int& height) {
    int channels = 0;
    unsigned char* data = stbi_load(file, &width, &height, &channels, 4);
    if (!data) return {};
    std::vector<uint8_t> pixels(data, data + std::size_t(width) * height * 4);
    stbi_image_free(data);
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: frame_compare A.png B.png [X Y ...]\n");
        return 2;
    }
    int widthA = 0, heightA = 0, widthB = 0, heightB = 0;
    std::vector<uint8_t> a = load(argv[1], widthA, heightA), b = load(argv[2], widthB, heightB);
    if (a.empty() || b.empty()) {
        std::fprintf(stderr, "frame_compare: cannot read %s\n", a.empty() ? argv[1] : argv[2]);
        return 2;
    }
    if (widthA != widthB || heightA != heightB) {
        std::printf("sizes differ: %dx%d against %dx%d\n", widthA, heightA, widthB, heightB);
        return 1;
    }
    desktoptest::FrameDifference difference =
        desktoptest::compareFrames(a, b, widthA, heightA, desktoptest::kFrameThreshold);
    std::printf("differing %.6f mean %.4f largest %d %s\n", difference.differingShare, difference.meanDifference,
                difference.largest, difference.where.c_str());
    for (int i = 3; i + 1 < argc; i += 2) {
        int x = std::atoi(argv[i]), y = std::atoi(argv[i + 1]);
        if (x < 0 || y < 0 || x >= widthB || y >= heightB) continue;
        const uint8_t* p = &b[(std::size_t(y) * widthB + x) * 4];
        std::printf("pixel %d %d %d %d %d\n", x, y, p[0], p[1], p[2]);
    }
    return desktoptest::framesAgree(difference) ? 0 : 1;
}
