/*
 * Reads a GIF from memory in the order the format lays it out, so the calls must follow it:
 * ReadHeader once, then NextImage and ReadImage in turn. They share one byte reader, whose
 * position carries over from call to call. The caller's palette is shared too: each image starts
 * from the global colours kept in m_global and may lay its own table over them. Fault records the
 * first problem met, and pixels decoded before it can still be returned.
 */
#include "display/gif/gifstream.h"

namespace gif {

namespace {

const int kImageSeparator = 0x2C;
const int kExtensionIntroducer = 0x21;
const int kTrailer = 0x3B;
const int kGraphicControlLabel = 0xF9;

// A colour table's size from the low three bits of its flags.
int TableSize(int flags)
{
    // The three bits hold an exponent less one: 0 gives 2 colours, 7 gives 256, so a table never
    // exceeds a 256-entry palette.
    return 1 << ((flags & 7) + 1);
}

void ReadGraphicControl(SubBlocks& block, ControlInfo* control)
{
    int packed = block.Next();
    int delayLow = block.Next();
    int delayHigh = block.Next();
    int transparent = block.Next();
    // A negative value marks a byte the block did not have. Without the flags nothing is stored
    // and the defaults stay.
    if (packed < 0)
        return;
    // Disposal sits in bits 2 to 4 and the transparency flag in bit 0: 0x09 means disposal 2 with
    // a transparent colour.
    control->disposal = (packed >> 2) & 7;
    // Low byte first: 0x2C then 0x01 is 300, three seconds.
    if (delayLow >= 0 && delayHigh >= 0)
        control->delay = delayLow | (delayHigh << 8);
    control->transparency = (packed & 1) != 0 && transparent >= 0;
    control->transparent = control->transparency ? transparent : 0;
}

}  // namespace

const char* Describe(Status status)
{
    switch (status) {
    case Status::Ok:
        return "read";
    case Status::NotGif:
        return "not a GIF file";
    case Status::NoImage:
        return "no image in the file";
    case Status::BadSize:
        return "image size refused";
    case Status::NoMemory:
        return "no memory for the image";
    case Status::BadCodeSize:
        return "bad LZW code size";
    case Status::DataEnded:
        return "image data ends early";
    case Status::BadCode:
        return "bad LZW code in the image data";
    }
    return "";
}

GifStream::GifStream(const uint8_t* data, size_t size, RGB* palette)
    : m_in(data, size), m_palette(palette), m_table(create_lzw_table(12))
{
}

void GifStream::Fault(Status status)
{
    // Later faults often follow from the first, so they do not replace it.
    if (m_status == Status::Ok)
        m_status = status;
}

void GifStream::ReadColourTable(int count, RGB* table)
{
    for (int i = 0; i < count; ++i) {
        int r = m_in.Get();
        int g = m_in.Get();
        int b = m_in.Get();
        // Testing the last component is enough, since input that ended at r or g has no b either.
        // The entry is then left untouched.
        if (b < 0)
            return;  // cut off inside the table: the image data is gone too
        table[i].r = static_cast<unsigned char>(r >> 2);
        table[i].g = static_cast<unsigned char>(g >> 2);
        table[i].b = static_cast<unsigned char>(b >> 2);
    }
}

bool GifStream::ReadHeader()
{
    // All six bytes are consumed, but only "GIF" is compared, so the version does not matter.
    int signature[6];
    for (int& c : signature)
        c = m_in.Get();
    if (signature[0] != 'G' || signature[1] != 'I' || signature[2] != 'F') {
        Fault(Status::NotGif);
        return false;
    }
    m_screen.width = m_in.Word();
    m_screen.height = m_in.Word();
    m_screen.flags = m_in.Get();
    m_screen.background = m_in.Get();
    m_in.Get();  // pixel aspect ratio: square pixels are assumed
    if (m_screen.flags < 0 || m_screen.background < 0) {
        m_screen = ScreenInfo();
        return true;  // no image descriptor can follow
    }
    if (m_screen.flags & 0x80) {
        m_screen.hasGlobalTable = true;
        m_screen.globalColours = TableSize(m_screen.flags);
        ReadColourTable(m_screen.globalColours, m_global);
        // The whole declared table is copied; entries missing from a table cut short are black, as
        // m_global starts zeroed.
        for (int i = 0; i < m_screen.globalColours; ++i)
            m_palette[i] = m_global[i];
    }
    return true;
}

bool GifStream::NextImage(ControlInfo* control, ImageInfo* image)
{
    *control = ControlInfo();
    for (;;) {
        int c = m_in.Get();
        if (c < 0 || c == kTrailer)
            return false;
        if (c == kImageSeparator) {
            image->left = m_in.Word();
            image->top = m_in.Word();
            image->width = m_in.Word();
            image->height = m_in.Word();
            image->flags = m_in.Get();
            if (image->flags < 0)
                return false;  // the data ends inside the descriptor
            image->interlaced = (image->flags & 0x40) != 0;
            return true;
        }
        if (c == kExtensionIntroducer) {
            int label = m_in.Get();
            if (label < 0)
                return false;
            SubBlocks block(m_in);
            if (label == kGraphicControlLabel)
                ReadGraphicControl(block, control);
            // Moves past whatever was not read, for unknown extensions the entire content, so that
            // the loop resumes at the next block.
            block.SkipRest();
        }
        // Any other byte between blocks is skipped.
    }
}

BITMAP* GifStream::ReadImage(const ImageInfo& image, const ControlInfo& control)
{
    // The global colours again: an earlier image's local table or its
    // transparency exchange may have changed them.
    for (int i = 0; i < m_screen.globalColours; ++i)
        m_palette[i] = m_global[i];
    if (image.flags & 0x80)
        ReadColourTable(TableSize(image.flags), m_palette);

    // Widened before multiplying: 65535 by 65535 does not fit in a 32-bit int.
    int64_t pixels = int64_t(image.width) * image.height;
    if (pixels <= 0 || pixels > kMaxImagePixels) {
        Fault(Status::BadSize);
        return nullptr;
    }
    BITMAP* bitmap = create_bitmap_ex(8, image.width, image.height);
    if (!bitmap) {
        Fault(Status::NoMemory);
        return nullptr;
    }
    // Pixels the data never reaches stay at index 0, which is also where the transparent colour
    // ends up.
    clear_bitmap(bitmap);

    int transparent = control.transparency ? control.transparent : 0;
    // Index 0 is given up to the transparent colour, so its own colour moves to the slot this
    // frees. A transparent index of 0 needs no exchange.
    if (transparent != 0)
        m_palette[transparent] = m_palette[0];

    int minCodeSize = m_in.Get();
    if (minCodeSize < 0) {
        Fault(Status::DataEnded);
        return bitmap;
    }
    // Codes start one bit wider than this size, so 11 is the most that the 12-bit table can serve.
    if (minCodeSize < 1 || minCodeSize > 11) {
        Fault(Status::BadCodeSize);
        destroy_bitmap(bitmap);
        return nullptr;
    }
    SubBlocks data(m_in);
    PixelStore store(bitmap, image.interlaced, transparent);
    DecodeResult result = DecodeImageData(m_table, data, minCodeSize, store);
    // A bad code is reported ahead of the missing pixels it causes.
    if (result == DecodeResult::BadCode)
        Fault(Status::BadCode);
    else if (!store.Full())
        Fault(Status::DataEnded);
    // Leaves the reader after the image data, even if decoding stopped early, so the next
    // NextImage call starts at a block.
    data.SkipRest();
    return bitmap;
}

}  // namespace gif
