#pragma once

// The order in which a GIF image's rows are stored: top to bottom, or the
// four interlaced passes (every eighth row from 0, every eighth from 4,
// every fourth from 2, every second from 1), passes without rows skipped.
// The reader and the writer walk the rows in the same order.

namespace gif {

class RowOrder {
public:
    RowOrder(int height, bool interlaced) : m_height(height), m_interlaced(interlaced) {}

    bool Done() const { return m_row >= m_height; }
    int Row() const { return m_row; }

    void Advance()
    {
        if (!m_interlaced) {
            ++m_row;
            return;
        }
        static const int kStart[] = {0, 4, 2, 1};
        static const int kStep[] = {8, 8, 4, 2};
        m_row += kStep[m_pass];
        while (m_row >= m_height && m_pass < 3) {
            ++m_pass;
            m_row = kStart[m_pass];
        }
    }

private:
    int m_height;
    bool m_interlaced;
    int m_pass = 0;
    int m_row = 0;
};

}  // namespace gif
