#include "display/gif/gifencoder.h"

#include "display/gif/gifrows.h"

namespace gif {

namespace {

const int kClearCode = 256;
const int kEndCode = 257;
const int kLastEntry = 4094;
const int kMaxCodeWidth = 12;

// The bitmap's pixels in the order the file stores them.
class PixelSource {
public:
    PixelSource(BITMAP* image, bool interlaced) : m_image(image), m_rows(image->h, interlaced) {}

    // The next pixel's value, or -1 after the last.
    int gif_get_pixel()
    {
        if (m_rows.Done() || m_image->w <= 0)
            return -1;
        int value = m_image->line[m_rows.Row()][m_column];
        if (++m_column == m_image->w) {
            m_column = 0;
            m_rows.Advance();
        }
        return value;
    }

private:
    BITMAP* m_image;
    RowOrder m_rows;
    int m_column = 0;
};

// Packs codes from the least significant bit upwards into sub-blocks of
// 255 bytes.
class CodePacker {
public:
    explicit CodePacker(std::vector<uint8_t>* out) : m_out(out) {}

    void gif_write_code(int code, int width)
    {
        m_accumulator |= static_cast<uint32_t>(code) << m_bits;
        m_bits += width;
        while (m_bits >= 8) {
            Put(static_cast<uint8_t>(m_accumulator));
            m_accumulator >>= 8;
            m_bits -= 8;
        }
    }

    // The bits left as one more byte (a zero byte when none are left), then
    // the bytes still held as a last, shorter sub-block.
    void gif_flush_code()
    {
        Put(static_cast<uint8_t>(m_accumulator));
        m_accumulator = 0;
        m_bits = 0;
        if (!m_block.empty()) {
            m_out->push_back(static_cast<uint8_t>(m_block.size()));
            m_out->insert(m_out->end(), m_block.begin(), m_block.end());
            m_block.clear();
        }
    }

private:
    void Put(uint8_t byte)
    {
        m_block.push_back(byte);
        if (m_block.size() == 255) {
            m_out->push_back(255);
            m_out->insert(m_out->end(), m_block.begin(), m_block.end());
            m_block.clear();
        }
    }

    std::vector<uint8_t>* m_out;
    std::vector<uint8_t> m_block;
    uint32_t m_accumulator = 0;
    int m_bits = 0;
};

// The entries of the string table, keyed by their string's code and the
// pixel that extends it: an open-addressed hash at most half full.
class StringTable {
public:
    // The entry for the string plus the pixel, or 0 when there is none
    // (no entry can be code 0).
    int Find(int code, int pixel) const { return m_codes[Slot(Key(code, pixel))]; }

    void Add(int code, int pixel, int entry)
    {
        uint32_t key = Key(code, pixel);
        size_t slot = Slot(key);
        m_keys[slot] = key;
        m_codes[slot] = static_cast<uint16_t>(entry);
    }

private:
    static const int kSlotBits = 13;
    static const size_t kSlots = size_t(1) << kSlotBits;

    static uint32_t Key(int code, int pixel) { return (static_cast<uint32_t>(code) << 8) | static_cast<uint32_t>(pixel); }

    size_t Slot(uint32_t key) const
    {
        // The high bits of a multiplicative hash mix all bits of the key.
        size_t slot = static_cast<uint32_t>(key * 2654435761u) >> (32 - kSlotBits);
        while (m_codes[slot] != 0 && m_keys[slot] != key)
            slot = (slot + 1) & (kSlots - 1);
        return slot;
    }

    std::vector<uint32_t> m_keys = std::vector<uint32_t>(kSlots, 0);
    std::vector<uint16_t> m_codes = std::vector<uint16_t>(kSlots, 0);
};

// The width at which the reader takes its next code: it adds an entry for
// every code but the first, one code behind the writer, and widens once its
// newest entry reaches the largest value of the current width.
int ReaderWidth(int width, int readerNewest)
{
    while (width < kMaxCodeWidth && readerNewest >= (1 << width) - 1)
        ++width;
    return width;
}

}  // namespace

void EncodeImageData(BITMAP* image, bool interlaced, std::vector<uint8_t>* out)
{
    out->push_back(8);
    CodePacker packer(out);
    PixelSource pixels(image, interlaced);
    int width = 9;
    packer.gif_write_code(kClearCode, width);

    StringTable table;
    int newest = kEndCode;
    int current = pixels.gif_get_pixel();
    if (current >= 0) {
        for (int pixel = pixels.gif_get_pixel(); pixel >= 0; pixel = pixels.gif_get_pixel()) {
            int entry = table.Find(current, pixel);
            if (entry != 0) {
                current = entry;
                continue;
            }
            if (newest < kLastEntry) {
                table.Add(current, pixel, ++newest);
                if (newest > (1 << width) && width < kMaxCodeWidth)
                    ++width;
            }
            packer.gif_write_code(current, width);
            current = pixel;
        }
        // No entry is added for the last string, but the reader still adds
        // one for the code before it: the last code and the end code take
        // the widths the reader expects then.
        width = ReaderWidth(width, newest == kEndCode ? kEndCode : newest - 1);
        packer.gif_write_code(current, width);
        width = ReaderWidth(width, newest);
    }
    packer.gif_write_code(kEndCode, width);
    packer.gif_flush_code();
    out->push_back(0);
}

}  // namespace gif
