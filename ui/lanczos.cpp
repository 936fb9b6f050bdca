#include "ui/lanczos.h"

#include <QColorSpace>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace pelorix {

namespace {

constexpr double LOBES = 3.0;
constexpr int CHANNELS = 4; // R, G, B, A, in that order in memory
constexpr int ALPHA = 3;

// Weights are applied in fixed point with this many fraction bits, as Pillow applies them, so
// that the results agree with Pillow's exactly rather than only within rounding.
constexpr int PRECISION_BITS = 22;
constexpr std::int64_t HALF = std::int64_t{1} << (PRECISION_BITS - 1);

double sinc(double x) {
    if (x == 0.0) {
        return 1.0;
    }
    x *= std::numbers::pi;
    return std::sin(x) / x;
}

double lanczos(double x) {
    return -LOBES <= x && x < LOBES ? sinc(x) * sinc(x / LOBES) : 0.0;
}

// The input pixels that one output pixel is made of: `weights.size()` of them from `first` on.
struct Taps {
    int first = 0;
    std::vector<std::int32_t> weights;
};

std::vector<Taps> taps_for(int in_size, int out_size) {
    const double scale = static_cast<double>(in_size) / out_size;
    const double widening = std::max(scale, 1.0); // shrinking: every input pixel must count
    const double support = LOBES * widening;

    std::vector<Taps> all(static_cast<std::size_t>(out_size));
    std::vector<double> weights;
    for (int out = 0; out < out_size; ++out) {
        // Pixel i spans [i, i + 1) of its line; the window of input pixels is rounded to whole
        // ones.
        const double centre = (out + 0.5) * scale;
        const int first = std::max(0, static_cast<int>(centre - support + 0.5));
        const int end = std::min(in_size, static_cast<int>(centre + support + 0.5));

        weights.clear();
        double total = 0.0;
        // Multiplied by the inverse, as Pillow does, so that the weights agree to the bit.
        const double narrowing = 1.0 / widening;
        for (int in = first; in < end; ++in) {
            weights.push_back(lanczos((in - centre + 0.5) * narrowing));
            total += weights.back();
        }

        Taps& taps = all[static_cast<std::size_t>(out)];
        taps.first = first;
        for (const double weight : weights) {
            const double normalised = total != 0.0 ? weight / total : weight;
            taps.weights.push_back(
                static_cast<std::int32_t>(std::lround(normalised * (1 << PRECISION_BITS))));
        }
    }
    return all;
}

std::uint8_t clamp_to_byte(std::int64_t sum) {
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(sum >> PRECISION_BITS, 0, 255));
}

// Four channels per pixel, rows packed without padding.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> data;

    Pixels(int w, int h) : width(w), height(h), data(static_cast<std::size_t>(w) * h * CHANNELS) {}
    std::size_t offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * width + x) * CHANNELS;
    }
    std::uint8_t* at(int x, int y) { return data.data() + offset(x, y); }
    const std::uint8_t* at(int x, int y) const { return data.data() + offset(x, y); }
};

// One pass along rows (`along_rows`) or along columns, from `in` to an image of `out_size`
// pixels in that direction.
Pixels resample(const Pixels& in, int out_size, bool along_rows) {
    Pixels out = along_rows ? Pixels(out_size, in.height) : Pixels(in.width, out_size);
    const std::vector<Taps> all = taps_for(along_rows ? in.width : in.height, out_size);
    const int lines = along_rows ? in.height : in.width;
    for (int line = 0; line < lines; ++line) {
        for (int pos = 0; pos < out_size; ++pos) {
            const Taps& taps = all[static_cast<std::size_t>(pos)];
            std::int64_t sums[CHANNELS] = {HALF, HALF, HALF, HALF};
            for (std::size_t k = 0; k < taps.weights.size(); ++k) {
                const int src = taps.first + static_cast<int>(k);
                const std::uint8_t* pixel = along_rows ? in.at(src, line) : in.at(line, src);
                for (int c = 0; c < CHANNELS; ++c) {
                    sums[c] += std::int64_t{pixel[c]} * taps.weights[k];
                }
            }
            std::uint8_t* target = along_rows ? out.at(pos, line) : out.at(line, pos);
            for (int c = 0; c < CHANNELS; ++c) {
                target[c] = clamp_to_byte(sums[c]);
            }
        }
    }
    return out;
}

// colour * alpha / 255, rounded.
std::uint8_t premultiply(unsigned colour, unsigned alpha) {
    const unsigned product = colour * alpha + 128;
    return static_cast<std::uint8_t>(((product >> 8) + product) >> 8);
}

// The inverse, truncating as Pillow does. Without alpha there is no colour to recover, and
// opaque pixels need none.
std::uint8_t unpremultiply(unsigned colour, unsigned alpha) {
    if (alpha == 0 || alpha == 255) {
        return static_cast<std::uint8_t>(colour);
    }
    return static_cast<std::uint8_t>(std::min(255u, 255 * colour / alpha));
}

} // namespace

QImage lanczos_scale(const QImage& image, QSize size) {
    if (image.isNull() || size.width() < 1 || size.height() < 1) {
        return {};
    }
    const QImage source = image.convertToFormat(QImage::Format_RGBA8888);
    if (source.size() == size) {
        return source; // premultiplying and back would cost translucent pixels some precision
    }
    QImage result(size, QImage::Format_RGBA8888); // first: Qt refuses sizes it cannot hold
    if (source.isNull() || result.isNull()) {
        return {};
    }
    result.setColorSpace(source.colorSpace());

    Pixels premultiplied(source.width(), source.height());
    for (int y = 0; y < source.height(); ++y) {
        const std::uint8_t* line = source.constScanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            const std::uint8_t* pixel = line + static_cast<std::ptrdiff_t>(x) * CHANNELS;
            std::uint8_t* target = premultiplied.at(x, y);
            for (int c = 0; c < ALPHA; ++c) {
                target[c] = premultiply(pixel[c], pixel[ALPHA]);
            }
            target[ALPHA] = pixel[ALPHA];
        }
    }

    const Pixels across = resample(premultiplied, size.width(), true);
    const Pixels scaled = resample(across, size.height(), false);

    for (int y = 0; y < scaled.height; ++y) {
        std::uint8_t* line = result.scanLine(y);
        for (int x = 0; x < scaled.width; ++x) {
            const std::uint8_t* pixel = scaled.at(x, y);
            std::uint8_t* target = line + static_cast<std::ptrdiff_t>(x) * CHANNELS;
            for (int c = 0; c < ALPHA; ++c) {
                target[c] = unpremultiply(pixel[c], pixel[ALPHA]);
            }
            target[ALPHA] = pixel[ALPHA];
        }
    }
    return result;
}

} // namespace pelorix
