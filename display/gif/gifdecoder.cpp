#include "display/gif/gifdecoder.h"

namespace gif {

namespace {

const int kMaxCodeWidth = 12;

// Codes are packed from the least significant bit of each byte upwards.
// The bytes are taken a sub-block at a time, in place.
class CodeReader {
public:
    explicit CodeReader(SubBlocks& data) : m_data(data) {}

    // The next code of the given width, or -1 when the data ends first.
    int Fetch(int width)
    {
        while (m_bits < width) {
            if (m_next == m_end) {
                const uint8_t* run = nullptr;
                const size_t count = m_data.NextRun(&run);
                if (count == 0)
                    return -1;
                m_next = run;
                m_end = run + count;
            }
            m_accumulator |= static_cast<uint32_t>(*m_next++) << m_bits;
            m_bits += 8;
        }
        int code = static_cast<int>(m_accumulator & ((1u << width) - 1));
        m_accumulator >>= width;
        m_bits -= width;
        return code;
    }

private:
    SubBlocks& m_data;
    const uint8_t* m_next = nullptr;
    const uint8_t* m_end = nullptr;
    uint32_t m_accumulator = 0;
    int m_bits = 0;
};

// The table's arrays as plain pointers held in the decoder's own frame:
// it stores bytes all the time, and a byte may alias anything, so the
// pointers kept in the table would be read again after every one.
struct TableView {
    uint16_t* prefix;
    uint8_t* suffix;
    uint16_t* length;
    uint8_t* stack;
};

// Draws the string of a code and returns its first byte. The string is
// spelled from its last byte backwards into its place in the stack, then
// drawn in one run. Every entry's prefix is a lower code and its length one
// more than its prefix's, so the walk ends at a root at the stack's start;
// the walk is bounded by the length all the same.
int DrawString(const TableView& table, int code, int clearCode, PixelStore& out)
{
    if (code < clearCode) {
        out.draw_lzw_pixel(code);
        return code & 0xFF;
    }
    const size_t length = table.length[code];
    size_t position = length;
    while (code >= clearCode && position > 1) {
        table.stack[--position] = table.suffix[code];
        code = table.prefix[code];
    }
    const int first = code & 0xFF;
    table.stack[--position] = static_cast<uint8_t>(first);
    out.DrawRun(table.stack + position, length - position);
    return first;
}

}  // namespace

LzwTable create_lzw_table(int bits)
{
    const size_t size = size_t(1) << bits;
    return LzwTable{size, std::unique_ptr<uint16_t[]>(new uint16_t[size]), std::unique_ptr<uint8_t[]>(new uint8_t[size]),
                    std::unique_ptr<uint16_t[]>(new uint16_t[size]), std::unique_ptr<uint8_t[]>(new uint8_t[size])};
}

DecodeResult DecodeImageData(LzwTable& table, SubBlocks& data, int minCodeSize, PixelStore& out)
{
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    const int tableSize = static_cast<int>(table.size);
    const TableView view{table.prefix.get(), table.suffix.get(), table.length.get(), table.stack.get()};
    int width = minCodeSize + 1;
    int next = clearCode + 2;
    int previous = -1;
    int previousFirst = 0;
    CodeReader codes(data);

    auto add = [&](int first) {
        if (next >= tableSize)
            return;  // a full table is used as it stands until a clear code
        view.prefix[next] = static_cast<uint16_t>(previous);
        view.suffix[next] = static_cast<uint8_t>(first);
        view.length[next] = static_cast<uint16_t>((previous < clearCode ? 1 : view.length[previous]) + 1);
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
            first = DrawString(view, code, clearCode, out);
            add(first);
        } else if (code == next && next < tableSize) {
            // The string being defined by this very code: the previous
            // string plus its own first byte.
            add(previousFirst);
            first = DrawString(view, code, clearCode, out);
        } else {
            return DecodeResult::BadCode;
        }
        previous = code;
        previousFirst = first;
    }
    return DecodeResult::Complete;
}

}  // namespace gif
