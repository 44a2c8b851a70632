#pragma once

// Shared pieces of the GIF tests: a fixture that restores the library's
// colour settings and the module's options, a private temporary folder,
// and the pixels of a bitmap as plain numbers.

#include "display/gif/sgif.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace giftest {

using Bytes = std::vector<uint8_t>;

class GifTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_depth = get_color_depth();
        m_conversion = get_color_conversion();
        gif_a_settings = 0;
        set_color_depth(8);
        char pattern[] = "/tmp/olvanti_gif_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }

    void TearDown() override
    {
        set_color_depth(m_depth);
        set_color_conversion(m_conversion);
        gif_a_settings = 0;
        std::string command = "rm -rf '" + m_dir + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

public:
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::string path = Path(name);
        FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        if (file) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        return path;
    }

    std::vector<uint8_t> Read(const std::string& path) const
    {
        std::vector<uint8_t> bytes;
        FILE* file = std::fopen(path.c_str(), "rb");
        if (!file)
            return bytes;
        int c;
        while ((c = std::fgetc(file)) != EOF)
            bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(file);
        return bytes;
    }

private:
    int m_depth = 8;
    int m_conversion = 0;
    std::string m_dir;
};

// The pixel values of a bitmap, row by row.
inline std::vector<int> Pixels(BITMAP* bmp)
{
    std::vector<int> values;
    for (int y = 0; y < bmp->h; ++y)
        for (int x = 0; x < bmp->w; ++x)
            values.push_back(getpixel(bmp, x, y));
    return values;
}

// A deterministic 8-bit test pattern: values below `colours`, as noisy as
// the seed makes them.
inline BITMAP* Pattern(int width, int height, int colours, uint32_t seed)
{
    BITMAP* bmp = create_bitmap_ex(8, width, height);
    uint32_t state = seed;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1103515245u + 12345u;
            putpixel(bmp, x, y, static_cast<int>((state >> 16) % static_cast<uint32_t>(colours)));
        }
    return bmp;
}

// A palette whose entries all differ.
inline void DistinctPalette(PALETTE pal)
{
    for (int i = 0; i < PAL_SIZE; ++i) {
        pal[i].r = static_cast<unsigned char>(i & 63);
        pal[i].g = static_cast<unsigned char>((i >> 2) & 63);
        pal[i].b = static_cast<unsigned char>(63 - (i >> 2));
        pal[i].filler = 0;
    }
}

}  // namespace giftest
