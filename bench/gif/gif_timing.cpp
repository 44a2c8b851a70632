// The first frame of a GIF file through the front end's reader (load_gif)
// beside giflib decoding the same image into a bitmap of the same kind:
// over a set of real GIFs (the file listing them is the argument), on each
// of them, and on large generated animations. Both sides read the file
// from the page cache and make an 8-bit bitmap with the image's colours.
//   target: no slower than giflib, on the whole set, on every real GIF, on
//   a large animation.
#include "bench/support/pairedrounds.h"
#include "bench/support/results.h"
#include "display/gif/sgif.h"

#include <allegro.h>
#include <gif_lib.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 21;
// A file is judged by the best of this many reads on each side, so that a
// moment of the busy machine does not count against either.
constexpr int kTriesPerFile = 31;

void SkipExtension(GifFileType* gif, bool* ok)
{
    int code;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) != GIF_OK) {
        *ok = false;
        return;
    }
    while (block)
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) {
            *ok = false;
            return;
        }
}

// giflib's first image into an 8-bit bitmap, its colours into pal.
BITMAP* GiflibFirstFrame(const char* path, RGB* pal)
{
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path, &error);
    if (!gif)
        return nullptr;
    BITMAP* bitmap = nullptr;
    GifRecordType type;
    bool ok = true;
    while (ok && !bitmap && DGifGetRecordType(gif, &type) == GIF_OK && type != TERMINATE_RECORD_TYPE) {
        if (type == EXTENSION_RECORD_TYPE) {
            SkipExtension(gif, &ok);
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) != GIF_OK)
            break;
        const GifImageDesc& image = gif->Image;
        if (image.Width <= 0 || image.Height <= 0)
            break;
        bitmap = create_bitmap_ex(8, image.Width, image.Height);
        const ColorMapObject* map = image.ColorMap ? image.ColorMap : gif->SColorMap;
        for (int i = 0; map && i < map->ColorCount && i < PAL_SIZE; ++i)
            pal[i] = {static_cast<unsigned char>(map->Colors[i].Red >> 2),
                      static_cast<unsigned char>(map->Colors[i].Green >> 2),
                      static_cast<unsigned char>(map->Colors[i].Blue >> 2), 0};
        static const int kStart[] = {0, 4, 2, 1};
        static const int kStep[] = {8, 8, 4, 2};
        for (int pass = 0; pass < (image.Interlace ? 4 : 1); ++pass)
            for (int y = image.Interlace ? kStart[pass] : 0; y < image.Height; y += image.Interlace ? kStep[pass] : 1)
                if (DGifGetLine(gif, bitmap->line[y], image.Width) != GIF_OK)
                    pass = 4, y = image.Height;  // the rows so far are kept, as the front end keeps them
    }
    DGifCloseFile(gif, &error);
    return bitmap;
}

BITMAP* OursFirstFrame(const char* path, RGB* pal)
{
    return load_gif(path, pal);
}

using Reader = BITMAP* (*)(const char*, RGB*);

double TimeRead(Reader read, const std::string& path)
{
    PALETTE pal;
    BITMAP* bitmap = nullptr;
    const double seconds = benchsupport::SecondsOf([&] { bitmap = read(path.c_str(), pal); });
    destroy_bitmap(bitmap);
    return seconds;
}

// The best time of each side on one file, the two taking turns, so that a
// slow moment of the machine falls on both.
std::pair<double, double> BestOfEach(const std::string& path)
{
    double ours = 1e9, theirs = 1e9;
    for (int i = 0; i < kTriesPerFile; ++i) {
        theirs = std::min(theirs, TimeRead(GiflibFirstFrame, path));
        ours = std::min(ours, TimeRead(OursFirstFrame, path));
    }
    return {ours, theirs};
}

// An animation of `frames` images of width by height, each a different
// field of colours with fine detail, so that it compresses about as badly
// as photographs do: a large file.
bool WriteAnimation(const std::string& path, int width, int height, int frames)
{
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (!gif)
        return false;
    GifColorType colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = {static_cast<GifByteType>(i), static_cast<GifByteType>(255 - i),
                      static_cast<GifByteType>((i * 7) & 255)};
    ColorMapObject* map = GifMakeMapObject(256, colours);
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
    std::vector<GifByteType> row(width);
    unsigned seed = 12345;
    for (int f = 0; ok && f < frames; ++f) {
        const GifByteType control[4] = {0, 10, 0, 0};  // no disposal, 0.1 s
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK
             && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
        for (int y = 0; ok && y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                seed = seed * 1103515245u + 12345u;
                row[x] = static_cast<GifByteType>(((x + y + f * 16) / 4 + (seed >> 28)) & 255);
            }
            ok = EGifPutLine(gif, row.data(), width) == GIF_OK;
        }
    }
    GifFreeMapObject(map);
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

std::vector<std::string> ReadList(const char* listFile)
{
    std::vector<std::string> paths;
    std::ifstream in(listFile);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            paths.push_back(line);
    return paths;
}

// Files both readers take, with images of the same size: the others are
// not a comparison.
std::vector<std::string> Comparable(const std::vector<std::string>& paths)
{
    std::vector<std::string> kept;
    for (const std::string& path : paths) {
        PALETTE pal;
        BITMAP* ours = OursFirstFrame(path.c_str(), pal);
        BITMAP* theirs = GiflibFirstFrame(path.c_str(), pal);
        if (ours && theirs && ours->w == theirs->w && ours->h == theirs->h)
            kept.push_back(path);
        else
            std::printf("left out (%s): %s\n", ours || theirs ? "read by one side only" : "read by neither",
                        path.c_str());
        destroy_bitmap(ours);
        destroy_bitmap(theirs);
    }
    return kept;
}

void JudgeRealFiles(const std::vector<std::string>& files)
{
    using benchsupport::Format;
    const std::string whole = "real GIFs, first frame, whole set: ours vs giflib";
    const std::string each = "real GIFs, first frame, slowest file: ours vs giflib";
    if (files.empty()) {
        benchsupport::Skipped(whole, "at most 1.00x", "no real GIF found");
        benchsupport::Skipped(each, "at most 1.00x", "no real GIF found");
        return;
    }
    const auto all = [&files](Reader read) {
        return [&files, read] {
            double total = 0;
            for (const std::string& path : files)
                total += TimeRead(read, path);
            return total;
        };
    };
    const benchsupport::PairedRatio set = benchsupport::PairedRounds(kRounds, all(GiflibFirstFrame), all(OursFirstFrame));
    benchsupport::Result(whole + Format(" (%zu files)", files.size()),
                         Format("%.2f ms vs %.2f ms: %.2fx (%.2f-%.2f)", set.measured * 1e3, set.baseline * 1e3,
                                set.median, set.lowest, set.highest),
                         "at most 1.00x", set.median <= 1.0);

    double worst = 0;
    std::string worstPath;
    int slower = 0;
    for (const std::string& path : files) {
        const auto [ours, theirs] = BestOfEach(path);
        const double ratio = ours / theirs;
        slower += ratio > 1.0;
        if (ratio > worst) {
            worst = ratio;
            worstPath = path;
        }
    }
    benchsupport::Result(each, Format("%.2fx (%s; %d of %zu files slower)", worst, worstPath.c_str(), slower, files.size()),
                         "at most 1.00x", worst <= 1.0);
}

void JudgeAnimation(const std::string& dir, int width, int height, int frames)
{
    using benchsupport::Format;
    const std::string path = dir + "/" + Format("anim-%dx%d-%d.gif", width, height, frames);
    const std::string measure = Format("generated animation %dx%d, %d frames, first frame: ours vs giflib", width,
                                       height, frames);
    if (!WriteAnimation(path, width, height, frames)) {
        benchsupport::Skipped(measure, "at most 1.00x", "could not write the animation");
        return;
    }
    const double megabytes = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
    const benchsupport::PairedRatio paired = benchsupport::PairedRounds(
        kRounds, [&] { return TimeRead(GiflibFirstFrame, path); }, [&] { return TimeRead(OursFirstFrame, path); });
    benchsupport::Result(Format("%s (%.1f MB)", measure.c_str(), megabytes),
                         Format("%.3f ms vs %.3f ms: %.2fx", paired.measured * 1e3, paired.baseline * 1e3,
                                paired.median),
                         "at most 1.00x", paired.median <= 1.0);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: gif_timing <file listing GIF paths>\n");
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 1;
    std::string pattern = (fs::temp_directory_path() / "olvanti-bench-gif.XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return 1;

    JudgeRealFiles(Comparable(ReadList(argv[1])));
    JudgeAnimation(pattern, 640, 480, 18);
    JudgeAnimation(pattern, 1024, 768, 8);
    fs::remove_all(pattern);
    return 0;
}
