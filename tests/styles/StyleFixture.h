#pragma once

// A tiny style resource library made in test code: a "ystyle" document (a data tree the
// test fills) and 32-bit TGA images generated from colour functions, written in the stream
// form of YResourceLibrary so that styles load it as they load a style file.

#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"
#include "data/YResourceLibrary.h"
#include "data/YStreamUtilities.h"
#include "data/YVariant.h"
#include "graphics/YBitmap.h"
#include "graphics/YColor.h"
#include "styles/YStyleElementContext.h"
#include "styles/YStyleResources.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/ImageFixtures.h"

class StyleFixture
{
public:
    using PixelFunction = std::function<YColor(int32_t x, int32_t y)>;

    StyleFixture() { document.SetName(YString("ystyle")); }

    // A "fonts" element whose eight fonts all name the face, as a style that loads its
    // resources needs (tests provide the face, as StyleFonts does for DejaVu Sans).
    void AddFonts(const char* face = "DejaVu Sans")
    {
        YDataNode& fonts = *document.GetOrAddSubItem(YString("fonts"));
        for (const char* name : {"normal", "bold", "italic", "small", "large1", "large2", "large3", "large4"})
            fonts.GetOrAddSubItem(YString(name))
                ->GetOrAddSubItem(YString("face"))
                ->SetAttribute(YHashedString("name"), YVariant(YString::FromUtf8(face)));
    }

    // The style document: add elements ("button", "knob", ...) and attributes to it.
    YDataNode& Document() { return document; }

    // An element child of the document (made when missing).
    YDataNode& Element(const char* name) { return *document.GetOrAddSubItem(YString(name)); }

    // Sets attributes on a node from name/value text pairs.
    static YDataNode& Set(YDataNode& node, const std::vector<std::pair<const char*, const char*>>& attributes)
    {
        for (const auto& [key, value] : attributes)
            node.SetAttribute(YHashedString(key), YVariant(YString::FromUtf8(value)));
        return node;
    }

    // Adds an "image" child with the id and attributes to a state (or element) node.
    static YDataNode& AddImage(YDataNode& state, const char* id,
                               const std::vector<std::pair<const char*, const char*>>& attributes = {})
    {
        YDataNode& image = *state.AddSubItem(YString("image"));
        image.SetAttribute(YHashedString("id"), YVariant(YString::FromUtf8(id)));
        return Set(image, attributes);
    }

    // A 32-bit TGA resource of the size whose pixels the function gives (rows top down).
    void AddBitmap(const std::string& name, int32_t width, int32_t height, const PixelFunction& pixel)
    {
        std::string body;
        body.reserve(size_t(width) * size_t(height) * 4);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
            {
                const YColor c = pixel(x, y);
                body += char(c.GetBlue());
                body += char(c.GetGreen());
                body += char(c.GetRed());
                body += char(c.GetAlpha());
            }
        TGAShape shape;
        shape.width = uint16_t(width);
        shape.height = uint16_t(height);
        AddResource(name, MakeTGA(shape, body));
    }

    // A plain colour bitmap.
    void AddSolidBitmap(const std::string& name, int32_t width, int32_t height, YColor colour)
    {
        AddBitmap(name, width, height, [colour](int32_t, int32_t) { return colour; });
    }

    // Any bytes under the name, stored plain or zlib-compressed by the library.
    void AddResource(const std::string& name, const std::string& bytes, bool compress = false)
    {
        resources.push_back({name, compress ? ZlibCompress(bytes) : bytes, compress});
    }

    // The library in its stream form.
    std::vector<uint8_t> Build() const
    {
        YDataNode index;
        index.Assign(document);
        index.RemoveSubItemsNamed(YString("resources"));
        YDataNode* list = index.AddSubItem(YString("resources"));
        std::string data;
        for (const Resource& resource : resources)
        {
            YDataNode* item = list->AddSubItem(YString("resource"));
            item->SetAttribute(YHashedString("id"), YVariant(YString::FromUtf8(resource.name.c_str())));
            item->SetAttribute(YHashedString("offset"), YVariant(int32_t(data.size())));
            item->SetAttribute(YHashedString("size"), YVariant(int32_t(resource.bytes.size())));
            if (resource.compressed)
                item->SetAttribute(YHashedString("compressed"), YVariant(int32_t(1)));
            data += resource.bytes;
        }
        YMemoryStream tree;
        index.WriteYBX(tree, true);
        YMemoryStream out;
        WriteUInt32LE(out, 0);
        WriteUInt32LE(out, uint32_t(tree.GetSize()));
        WriteUInt32LE(out, uint32_t(data.size()));
        out.Write(tree.GetData(), tree.GetSize());
        out.Write(data.data(), int64_t(data.size()));
        const uint8_t* bytes = static_cast<const uint8_t*>(out.GetData());
        return std::vector<uint8_t>(bytes, bytes + out.GetSize());
    }

    // A loaded library of the fixture (what AttachResourceLibrary takes).
    std::unique_ptr<YResourceLibrary> MakeLibrary() const
    {
        const std::vector<uint8_t> image = Build();
        auto library = std::make_unique<YResourceLibrary>();
        YMemoryStream stream;
        stream.AttachBuffer(image.data(), int64_t(image.size()));
        library->Load(stream);
        return library;
    }

    // A loading context over a library of the fixture at the zoom (lengths rounded to the
    // nearest pixel unless the zoom is within 0.01 of 1), with the main colours given.
    static YStyleElementContext MakeContext(YResourceLibrary& library, double zoom = 1.0)
    {
        YStyleElementContext context;
        context.zoom = zoom;
        const auto scale = [zoom](int32_t value) {
            return std::fabs(zoom - 1.0) < 0.01 ? value : int32_t(std::lrint(value * zoom));
        };
        context.scaleX = scale;
        context.scaleY = scale;
        context.library = &library;
        context.loadBitmap = [&library](YBitmap& bitmap, const YString& name) {
            YStyleResources::ReadStyleBitmap(library, bitmap, name);
        };
        return context;
    }

private:
    struct Resource
    {
        std::string name;
        std::string bytes;
        bool compressed;
    };

    YDataNode document;
    std::vector<Resource> resources;
};
