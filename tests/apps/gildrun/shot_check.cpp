// Looks at a screenshot of a run: it must show a drawn scene (not blank, not black), something
// drawn over the background in the lower middle of the screen where the road passes under the
// runner, and some pixels of the runner's colours there.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace {

struct Rgb {
    float r, g, b;
};

// The runner's shirts as lit flat colours: the wealth looks (Broke, Decent, Wealthy,
// Billionnaire) and the newer gameplay's first look, the one its runs start in.
constexpr std::array<Rgb, 5> kRunnerLooks = {{
    {0.62f, 0.55f, 0.50f},
    {0.35f, 0.55f, 0.85f},
    {0.55f, 0.30f, 0.75f},
    {0.95f, 0.78f, 0.20f},
    {0.15f, 0.70f, 0.65f},
}};

float Distance(Rgb a, Rgb b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

// The look's colour under some light: the pixel is the look's colour times a brightness.
bool LooksLikeRunner(Rgb p) {
    for (const Rgb& c : kRunnerLooks) {
        const float k = (p.r * c.r + p.g * c.g + p.b * c.b) / (c.r * c.r + c.g * c.g + c.b * c.b);
        if (k < 0.35f || k > 1.5f) continue;
        if (Distance(p, {c.r * k, c.g * k, c.b * k}) < 0.04f) return true;
    }
    return false;
}

int Fail(const char* why) {
    std::fprintf(stderr, "shot_check: %s\n", why);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: shot_check FILE.png\n");
        return 2;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(argv[1], &w, &h, &channels, 3),
                                                   stbi_image_free);
    if (!data || w < 30 || h < 30) return Fail("the file is not a readable picture");
    const auto at = [&](int x, int y) {
        const stbi_uc* p = data.get() + (static_cast<std::size_t>(y) * w + x) * 3;
        return Rgb{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    };

    // Blank or black: hardly any distinct colours, or most pixels near black.
    std::map<int, int> colours;
    long dark = 0;
    Rgb background{0, 0, 0};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgb p = at(x, y);
            ++colours[(static_cast<int>(p.r * 15) << 8) | (static_cast<int>(p.g * 15) << 4) |
                      static_cast<int>(p.b * 15)];
            if (p.r + p.g + p.b < 0.1f) ++dark;
        }
    }
    if (colours.size() < 8) return Fail("the picture is blank (fewer than 8 colours)");
    if (dark * 10 > static_cast<long>(w) * h * 9) return Fail("the picture is black");
    background = at(w / 2, 0);  // the sky at the top of the screen

    // The lower middle third, where road and runner stand.
    long covered = 0;
    long runner = 0;
    long total = 0;
    for (int y = h / 2; y < h * 4 / 5; ++y) {
        for (int x = w / 3; x < w * 2 / 3; ++x) {
            const Rgb p = at(x, y);
            ++total;
            if (Distance(p, background) > 0.08f) ++covered;
            if (LooksLikeRunner(p)) ++runner;
        }
    }
    std::printf(
        "shot_check: %dx%d, %zu colours, %.1f%% of the lower middle drawn over, %.2f%% "
        "runner-coloured\n",
        w, h, colours.size(), 100.0 * covered / total, 100.0 * runner / total);
    if (covered * 10 < total) return Fail("nothing is drawn in the lower middle of the screen");
    if (runner * 200 < total) return Fail("no runner-coloured pixels in the lower middle");
    return 0;
}
