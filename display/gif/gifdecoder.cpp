#include "display/gif/gifdecoder.h"

namespace gif {

namespace {

const int kMaxCodeWidth = 12;

// Codes are packed from the least significant bit of each byte upwards.
class CodeReader {
public:
    explicit CodeReader(SubBlocks& data) : m_data(data) {}

    // The next code of the given width, or -1 when the data ends first.
    int Fetch(int width)
    {
        while (m_bits < width) {
            int c = m_data.Next();
            if (c < 0)
                return -1;
            m_accumulator |= static_cast<uint32_t>(c) << m_bits;
            m_bits += 8;
        }
        int code = static_cast<int>(m_accumulator & ((1u << width) - 1));
        m_accumulator >>= width;
        m_bits -= width;
        return code;
    }

private:
    SubBlocks& m_data;
    uint32_t m_accumulator = 0;
    int m_bits = 0;
};

// Draws the string of a code, first byte first, and returns that first
// byte. Every entry's prefix is a lower code, so the walk ends at a root
// within the stack's size.
int DrawString(LzwTable& table, int code, int clearCode, PixelStore& out)
{
    size_t depth = 0;
    while (code >= clearCode && depth < table.stack.size()) {
        table.stack[depth++] = table.suffix[code];
        code = table.prefix[code];
    }
    int first = code & 0xFF;
    out.draw_lzw_pixel(first);
    while (depth > 0 && !out.Full())
        out.draw_lzw_pixel(table.stack[--depth]);
    return first;
}

}  // namespace

LzwTable create_lzw_table(int bits)
{
    size_t size = size_t(1) << bits;
    return LzwTable{std::vector<uint16_t>(size, 0), std::vector<uint8_t>(size, 0),
                    std::vector<uint8_t>(size, 0)};
}

DecodeResult DecodeImageData(LzwTable& table, SubBlocks& data, int minCodeSize, PixelStore& out)
{
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    const int tableSize = static_cast<int>(table.prefix.size());
    int width = minCodeSize + 1;
    int next = clearCode + 2;
    int previous = -1;
    int previousFirst = 0;
    CodeReader codes(data);

    auto add = [&](int first) {
        if (next >= tableSize)
            return;  // a full table is used as it stands until a clear code
        table.prefix[next] = static_cast<uint16_t>(previous);
        table.suffix[next] = static_cast<uint8_t>(first);
        ++next;
        if (next >= (1 << width) && width < kMaxCodeWidth)
            ++width;
    };

    while (!out.Full()) {
        int code = codes.Fetch(width);
        if (code < 0)
            return DecodeResult::DataEnded;
        if (code == clearCode) {
            width = minCodeSize + 1;
            next = clearCode + 2;
            previous = -1;
            continue;
        }
        if (code == endCode)
            return DecodeResult::Complete;
        if (previous < 0) {
            // The first code after a clear code (or of the stream) must be a
            // root: nothing else is defined yet.
            if (code > endCode)
                return DecodeResult::BadCode;
            out.draw_lzw_pixel(code & 0xFF);
            previous = code;
            previousFirst = code & 0xFF;
            continue;
        }
        int first;
        if (code < next) {
            first = DrawString(table, code, clearCode, out);
            add(first);
        } else if (code == next && next < tableSize) {
            // The string being defined by this very code: the previous
            // string plus its own first byte.
            add(previousFirst);
            first = DrawString(table, code, clearCode, out);
        } else {
            return DecodeResult::BadCode;
        }
        previous = code;
        previousFirst = first;
    }
    return DecodeResult::Complete;
}

}  // namespace gif
