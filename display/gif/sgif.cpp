#include "display/gif/sgif.h"

#include "core/log.h"
#include "display/gif/gifanim.h"
#include "display/gif/gifbytes.h"
#include "display/gif/gifconvert.h"
#include "display/gif/gifstream.h"
#include "platform/hostfs/fileview.h"
#include "platform/hostfs/readgate.h"

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

int32_t gif_a_settings = 0;

namespace {

// The first image of a GIF at the load depth. Without a caller's palette a
// black one takes the colours and is dropped.
BITMAP* ReadStill(const uint8_t* data, size_t size, RGB* pal, gif::Status* status)
{
    PALETTE temporary = {};
    RGB* palette = pal ? pal : temporary;
    // The stream writes colours straight into this palette, so a caller's palette may already be
    // changed when loading fails later on.
    gif::GifStream stream(data, size, palette);
    gif::ControlInfo control;
    gif::ImageInfo image;
    if (!stream.ReadHeader()) {
        *status = gif::Status::NotGif;
        return nullptr;
    }
    if (!stream.NextImage(&control, &image)) {
        *status = gif::Status::NoImage;
        return nullptr;
    }
    // A bitmap can come back together with a fault, when the data ended early or held a bad code.
    // Callers must therefore test the bitmap, not the status, to learn whether there is an image.
    BITMAP* bitmap = stream.ReadImage(image, control);
    *status = stream.status();
    if (!bitmap)
        return nullptr;
    bitmap = gif::ToLoadDepth(bitmap, palette, control.transparency);
    if (!bitmap)
        *status = gif::Status::NoMemory;
    return bitmap;
}

using Reading = hostfs::FileView::Reading;

// The file's bytes in memory. A reader that stops early (a still image,
// the first frames of an animation) only pays for the part it reached: the
// first image of a large animation costs what that image does. The file is
// first opened through the read gate, so that a pipe, a device or a file
// of gigabytes is refused unread; its view is then made of that very file.
class GifFile {
public:
    GifFile(const char* filename, Reading reading) : m_view(filename ? filename : "", reading)
    {
        const hostfs::ReadableFile& file = m_view.File();
        if (m_view.IsOpen() || file.FailedBefore())
            return;
        if (file.Missing())
            Log("could not open GIF %s", filename ? filename : "");
        else
            Log("GIF %s (%s) not loaded: %s", filename, file.HostPath().c_str(), file.Reason().c_str());
    }
    bool IsOpen() const { return m_view.IsOpen(); }
    const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(m_view.Data()); }
    size_t Size() const { return m_view.Size(); }
    const std::string& HostPath() const { return m_view.File().HostPath(); }

    // True, after saying so, when another program cut the file short while
    // it was read: what was decoded holds zeros where the file was lost.
    bool CutShortWhileRead(const char* filename)
    {
        if (!m_view.CutShort())
            return false;
        Log("GIF %s (%s) not loaded: it was cut short while read", filename, HostPath().c_str());
        m_view.MarkFailed();
        return true;
    }

private:
    // Owns the bytes behind Data(), so that pointer must not be used after this object is gone.
    hostfs::FileView m_view;
};

}  // namespace

void init_gif()
{
    register_bitmap_file_type("gif", load_gif, save_gif);
}

BITMAP* load_gif(const char* filename, RGB* pal)
{
    GifFile file(filename, Reading::AsFarAsNeeded);
    if (!file.IsOpen())
        return nullptr;
    gif::Status status;
    BITMAP* bitmap = ReadStill(file.Data(), file.Size(), pal, &status);
    if (bitmap && file.CutShortWhileRead(filename)) {
        destroy_bitmap(bitmap);
        return nullptr;
    }
    // A picture whose data ends early or holds a bad code is shown as far
    // as it could be read.
    if (status != gif::Status::Ok)
        Log(bitmap ? "GIF %s (%s) is damaged, shown as far as it could be read: %s" : "GIF %s (%s) not loaded: %s",
            filename, file.HostPath().c_str(), gif::Describe(status));
    return bitmap;
}

BITMAP* load_gif_memory(const void* data, size_t size, RGB* pal)
{
    gif::Status status;
    // The status is dropped: a caller loading from memory only learns whether there is a bitmap.
    return ReadStill(static_cast<const uint8_t*>(data), size, pal, &status);
}

animation* load_gif_animated(const char* filename)
{
    GifFile file(filename, Reading::Whole);
    if (!file.IsOpen())
        return nullptr;
    animation* anim = gif::ReadAnimation(file.Data(), file.Size());
    if (anim && file.CutShortWhileRead(filename)) {
        free_gifa(anim);
        return nullptr;
    }
    return anim;
}

animation* load_gif_animated_memory(const void* data, size_t size)
{
    return gif::ReadAnimation(static_cast<const uint8_t*>(data), size);
}

BITMAP* load_gif_animated_frame(const char* filename, RGB* pal, int n)
{
    if (n <= 0)
        return nullptr;
    GifFile file(filename, Reading::AsFarAsNeeded);
    if (!file.IsOpen())
        return nullptr;
    // Only the newest frame is kept while reading up to the n-th.
    std::unique_ptr<gif_frame> last;
    int count = 0;
    animation screen = {};
    gif::create_gif_a(file.Data(), file.Size(), &screen, [&](std::unique_ptr<gif_frame> frame) {
        if (last)
            destroy_bitmap(last->bitmap);
        last = std::move(frame);
        return ++count < n;
    });
    if (!last)
        return nullptr;
    if (file.CutShortWhileRead(filename)) {
        destroy_bitmap(last->bitmap);
        return nullptr;
    }
    if (pal)
        std::memcpy(pal, last->palette, sizeof(PALETTE));
    return last->bitmap;
}

int load_gif_animated_call(const char* filename, const std::function<void(gif_frame& frame)>& callback)
{
    GifFile file(filename, Reading::Whole);
    if (!file.IsOpen())
        return -1;
    animation screen = {};
    bool isGif = gif::create_gif_a(file.Data(), file.Size(), &screen, [&](std::unique_ptr<gif_frame> frame) {
        if (callback)
            callback(*frame);
        else
            destroy_bitmap(frame->bitmap);
        return true;
    });
    return isGif ? 0 : -1;
}

void* load_gif_datafile(PACKFILE* file, long size)
{
    if (!file || size <= 0)
        return nullptr;
    std::vector<uint8_t> data = gif::ReadPackFile(file, size);
    // Held by a smart pointer until the bitmap is known to exist, so the failing return frees the
    // record.
    std::unique_ptr<gif_image> record(new gif_image());
    gif::Status status;
    record->bitmap = ReadStill(data.data(), data.size(), record->palette, &status);
    if (!record->bitmap)
        return nullptr;
    return record.release();
}

void* load_gif_anim_datafile(PACKFILE* file, long size)
{
    if (!file || size <= 0)
        return nullptr;
    std::vector<uint8_t> data = gif::ReadPackFile(file, size);
    return gif::ReadAnimation(data.data(), data.size());
}

void destroy_gif_datafile(void* record)
{
    gif_image* image = static_cast<gif_image*>(record);
    if (!image)
        return;
    if (image->bitmap)
        destroy_bitmap(image->bitmap);
    // Matches the new in load_gif_datafile; the palette is part of the record and goes with it.
    delete image;
}
