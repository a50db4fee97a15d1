// Draws VARNO's fifteen editor images and writes them as YIMG blocks into a C++ source
// (the product's build runs it), printing each image's size beside the
// reference size. Type 0 images are zlib-compressed BGRA pixels, type 1 a JPEG, type 2 a
// JPEG followed by a zlib alpha plane whose later film-strip frames hold their
// difference to the first frame (+128), as YBitmap::ReadYIMG expects.
#include "core/YException.h"
#include "data/YMemoryStream.h"
#include "data/YZlibStream.h"
#include "graphics/YBitmap.h"
#include "graphics/YIMGHeader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
constexpr int32_t JPEGQuality = 90;

struct RGB
{
    double red, green, blue;
};

constexpr RGB Panel{38, 40, 46};
constexpr RGB PanelLight{72, 76, 86};
constexpr RGB Accent{230, 140, 40};
constexpr RGB Lit{250, 210, 120};
constexpr RGB Ink{210, 214, 222};

RGB Mix(RGB a, RGB b, double t)
{
    return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t, a.blue + (b.blue - a.blue) * t};
}

// A shape as a signed distance in pixels (negative inside), for one pixel of edge smoothing.
using Shape = std::function<double(double x, double y)>;

Shape RoundedBox(double left, double top, double right, double bottom, double radius)
{
    return [=](double x, double y) {
        const double cx = (left + right) / 2, cy = (top + bottom) / 2;
        const double hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
        const double dx = std::max(std::abs(x - cx) - hx, 0.0), dy = std::max(std::abs(y - cy) - hy, 0.0);
        const double outside = std::hypot(dx, dy);
        const double inside = std::min(std::max(std::abs(x - cx) - hx, std::abs(y - cy) - hy), 0.0);
        return outside + inside - radius;
    };
}

Shape Disc(double cx, double cy, double radius)
{
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) - radius; };
}

// A thick line from (x0, y0) to (x1, y1) with round ends.
Shape Stroke(double x0, double y0, double x1, double y1, double halfWidth)
{
    return [=](double x, double y) {
        const double vx = x1 - x0, vy = y1 - y0;
        const double t = std::clamp(((x - x0) * vx + (y - y0) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
        return std::hypot(x - x0 - t * vx, y - y0 - t * vy) - halfWidth;
    };
}

// Straight-alpha drawing on one frame of a bitmap (rows top .. top + height - 1).
class Frame
{
public:
    Frame(YBitmap& bitmap, int32_t top, int32_t height) : bitmap(bitmap), top(top), height(height) {}

    int32_t Width() const { return bitmap.GetWidth(); }
    int32_t Height() const { return height; }

    // Composites the colour over the frame where the shape covers it.
    void Paint(const Shape& shape, RGB colour, double opacity = 1.0)
    {
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < Width(); ++x)
            {
                const double cover = std::clamp(0.5 - shape(x + 0.5, y + 0.5), 0.0, 1.0) * opacity;
                if (cover > 0)
                    Blend(bitmap.GetPixels()[size_t(top + y) * Width() + x], colour, cover);
            }
    }

    // A vertical gradient over the whole frame, opaque.
    void Gradient(RGB upper, RGB lower)
    {
        for (int32_t y = 0; y < height; ++y)
        {
            const RGB c = Mix(upper, lower, double(y) / std::max(height - 1, 1));
            for (int32_t x = 0; x < Width(); ++x)
                bitmap.GetPixels()[size_t(top + y) * Width() + x] =
                    YColor::FromRGBA(uint8_t(c.red), uint8_t(c.green), uint8_t(c.blue));
        }
    }

private:
    static void Blend(YColor& pixel, RGB colour, double cover)
    {
        const double below = pixel.GetAlpha() / 255.0;
        const double out = cover + below * (1 - cover);
        auto channel = [&](double source, uint8_t target) {
            return uint8_t(std::lround((source * cover + target * below * (1 - cover)) / out));
        };
        pixel = YColor::FromRGBA(channel(colour.red, pixel.GetRed()), channel(colour.green, pixel.GetGreen()),
                                 channel(colour.blue, pixel.GetBlue()), uint8_t(std::lround(out * 255)));
    }

    YBitmap& bitmap;
    int32_t top;
    int32_t height;
};

// A push button or switch state: a rounded plate, lit in the "on" states, with a mark.
void DrawButton(Frame& frame, int32_t state, int32_t states)
{
    const double w = frame.Width(), h = frame.Height();
    const bool on = state > 0;
    frame.Paint(RoundedBox(1, 1, w - 1, h - 1, std::min(w, h) / 5), on ? Mix(PanelLight, Accent, 0.35) : PanelLight);
    frame.Paint(RoundedBox(3, 3, w - 3, h - 3, std::min(w, h) / 6), on ? Mix(Panel, Accent, 0.25) : Panel);
    // The mark: a row of dots, as many lit as the state number (at least one shown).
    const int32_t dots = std::max(states - 1, 1);
    const double radius = std::min(h / 10, w / (3.0 * dots + 1));
    for (int32_t i = 0; i < dots; ++i)
    {
        const double cx = w / 2 + (i - (dots - 1) / 2.0) * radius * 3;
        frame.Paint(Disc(cx, h / 2, radius), i < state ? Lit : Ink, i < state ? 1.0 : 0.35);
    }
}

void DrawLED(Frame& frame, int32_t state, int32_t)
{
    const double w = frame.Width(), h = frame.Height(), r = std::min(w, h) / 2 - 2;
    frame.Paint(Disc(w / 2, h / 2, r), PanelLight);
    frame.Paint(Disc(w / 2, h / 2, r - 3), state ? RGB{235, 60, 40} : RGB{70, 24, 20});
    if (state)
        frame.Paint(Disc(w / 2 - r / 3, h / 2 - r / 3, r / 4), {255, 200, 190}, 0.6);
}

// A knob turned from -135 to +135 degrees over the film strip, on a transparent ground.
void DrawKnob(Frame& frame, int32_t state, int32_t states)
{
    const double size = frame.Width(), c = size / 2, r = size / 2 - 4;
    const double angle = (-135.0 + 270.0 * state / std::max(states - 1, 1)) * std::numbers::pi / 180.0;
    frame.Paint(Disc(c, c, r), Mix(Panel, Accent, 0.15 + 0.6 * state / std::max(states - 1, 1)));
    frame.Paint(Disc(c, c, r * 0.8), PanelLight);
    frame.Paint(Disc(c, c, r * 0.74), Panel);
    frame.Paint(Stroke(c + std::sin(angle) * r * 0.2, c - std::cos(angle) * r * 0.2, c + std::sin(angle) * r * 0.68,
                       c - std::cos(angle) * r * 0.68, size / 40),
                Lit);
}

// The editor's background: a dark panel with a header bar and three knob wells.
void DrawBackground(Frame& frame, int32_t, int32_t)
{
    const double w = frame.Width();
    frame.Gradient(Mix(Panel, PanelLight, 0.4), Mix(Panel, RGB{0, 0, 0}, 0.3));
    frame.Paint(RoundedBox(0, 0, w, 46, 0), Mix(Panel, RGB{0, 0, 0}, 0.4));
    frame.Paint(RoundedBox(0, 44, w, 48, 0), Accent);
    for (const double cx : {282.0, 920.0, 601.0})
    {
        const double cy = cx == 601.0 ? 718.0 : 462.0;
        frame.Paint(Disc(cx, cy, 150), Mix(Panel, RGB{0, 0, 0}, 0.35));
        frame.Paint(Disc(cx, cy, 146), Mix(Panel, PanelLight, 0.2));
    }
}

using Painter = void (*)(Frame&, int32_t state, int32_t states);

struct ImageLayout
{
    const char* name;
    int32_t width, height, frameHeight, type;
    int32_t states; // frames stacked vertically in the artwork
    int32_t referenceBytes;
    Painter painter;
};

// The images of the product description, in its table's order.
const ImageLayout Images[] = {
    {"A", 40, 80, 0, 0, 2, 1328, DrawButton},
    {"B", 40, 80, 0, 0, 2, 1254, DrawButton},
    {"copy", 78, 80, 0, 0, 2, 2343, DrawButton},
    {"DITYPE", 175, 298, 0, 2, 2, 6602, DrawButton},
    {"KNOBINT", 246, 12546, 246, 2, 51, 693102, DrawKnob},
    {"KNOBIO", 204, 10404, 204, 2, 51, 509381, DrawKnob},
    {"L", 40, 80, 0, 0, 2, 981, DrawButton},
    {"LED", 74, 148, 0, 0, 2, 23333, DrawLED},
    {"oversampling", 154, 160, 0, 0, 4, 5863, DrawButton},
    {"plugin", 1200, 1280, 0, 1, 1, 283589, DrawBackground},
    {"R", 40, 80, 0, 0, 2, 968, DrawButton},
    {"redo", 40, 80, 0, 0, 2, 1571, DrawButton},
    {"SWITCH", 160, 320, 0, 2, 2, 14144, DrawButton},
    {"SWITCHRECMIX", 120, 240, 0, 0, 2, 32217, DrawButton},
    {"undo", 40, 80, 0, 0, 2, 1583, DrawButton},
};

std::vector<uint8_t> Deflate(const void* data, int64_t size)
{
    YMemoryStream packed;
    YZlibStream zlib;
    zlib.Open(&packed, true, 100);
    zlib.Write(data, size);
    zlib.Finish();
    zlib.Close();
    return std::vector<uint8_t>(packed.GetData(), packed.GetData() + packed.GetSize());
}

// The alpha bytes in pixel order, later frames as differences to the first (+128).
std::vector<uint8_t> AlphaPlane(const YBitmap& bitmap, int32_t frameHeight)
{
    const int64_t total = int64_t(bitmap.GetWidth()) * bitmap.GetHeight();
    const int64_t frame = int64_t(frameHeight) * bitmap.GetWidth();
    std::vector<uint8_t> alpha(static_cast<size_t>(total));
    for (int64_t i = 0; i < total; ++i)
    {
        alpha[size_t(i)] = bitmap.GetPixels()[i].GetAlpha();
        if (frameHeight > 0 && i >= frame)
            alpha[size_t(i)] = uint8_t(alpha[size_t(i)] - bitmap.GetPixels()[i % frame].GetAlpha() + 128);
    }
    return alpha;
}

std::vector<uint8_t> EncodeYIMG(const ImageLayout& image, const YBitmap& bitmap)
{
    YIMGHeader header;
    header.width = image.width;
    header.height = image.height;
    header.frameHeight = image.frameHeight;
    header.type = image.type;
    std::vector<uint8_t> body;
    if (image.type == YIMGHeader::ZlibPixels)
        body = Deflate(bitmap.GetPixels(), int64_t(image.width) * image.height * 4);
    else
    {
        YMemoryStream jpeg;
        bitmap.WriteJPEG(jpeg, JPEGQuality);
        body.assign(jpeg.GetData(), jpeg.GetData() + jpeg.GetSize());
        if (image.type == YIMGHeader::JPEGWithAlpha)
        {
            const std::vector<uint8_t> alpha = AlphaPlane(bitmap, image.frameHeight);
            const std::vector<uint8_t> packedAlpha = Deflate(alpha.data(), int64_t(alpha.size()));
            header.size1 = int32_t(body.size());
            header.size2 = int32_t(packedAlpha.size());
            body.insert(body.end(), packedAlpha.begin(), packedAlpha.end());
        }
    }
    std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(&header),
                               reinterpret_cast<const uint8_t*>(&header) + YIMGHeader::Size);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

YBitmap Draw(const ImageLayout& image)
{
    YBitmap bitmap(image.width, image.height);
    bitmap.Fill(YColor::FromRGBA(0, 0, 0, 0));
    const int32_t frameHeight = image.height / image.states;
    for (int32_t state = 0; state < image.states; ++state)
    {
        Frame frame(bitmap, state * frameHeight, state == image.states - 1 ? image.height - state * frameHeight : frameHeight);
        image.painter(frame, state, image.states);
    }
    return bitmap;
}

std::string ArrayName(const ImageLayout& image)
{
    return std::string("VARNOImage_") + image.name;
}

void WriteArray(std::ostream& out, const std::string& name, const std::vector<uint8_t>& bytes)
{
    out << "const unsigned char " << name << "[] = {";
    for (size_t i = 0; i < bytes.size(); ++i)
        out << (i % 20 == 0 ? "\n    " : " ") << int(bytes[i]) << ",";
    out << "\n};\n\n";
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: varno-images <output.cpp>\n");
        return 2;
    }
    try
    {
        std::ofstream out(argv[1], std::ios::binary);
        out << "// Generated at build time by tools/varno-images; do not edit.\n\n"
               "#include \"VARNOEmbeddedData.h\"\n\nnamespace\n{\n";
        std::vector<size_t> sizes;
        for (const ImageLayout& image : Images)
        {
            const std::vector<uint8_t> bytes = EncodeYIMG(image, Draw(image));
            WriteArray(out, ArrayName(image), bytes);
            sizes.push_back(bytes.size());
            std::printf("image %-13s %5d x %5d, frame height %3d, type %d: %7zu bytes (reference %7d)\n", image.name,
                        image.width, image.height, image.frameHeight, image.type, bytes.size(), image.referenceBytes);
        }
        out << "} // namespace\n\nextern const VARNOEmbeddedImage VARNOImages[] = {\n";
        for (size_t i = 0; i < std::size(Images); ++i)
            out << "    {\"" << Images[i].name << "\", " << ArrayName(Images[i]) << ", " << sizes[i] << "},\n";
        out << "};\nextern const int VARNOImageCount = " << std::size(Images) << ";\n";
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[1]);
        return 0;
    }
    catch (const YException& error)
    {
        std::fprintf(stderr, "varno-images: %s\n", error.GetMessage().ToUtf8().c_str());
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "varno-images: %s\n", error.what());
    }
    return 1;
}
