#pragma once

// The compressed bytes of a stream that is fed from its file a chunk at a
// time: what the file has handed over so far and the decoder has not read
// yet, and whether the last chunk is in.

#include <cstddef>
#include <vector>

class ChunkInput {
public:
    void Append(const unsigned char* data, size_t size);
    // The last chunk is in: what remains is all there will ever be.
    void Finish() { m_complete = true; }
    bool Complete() const { return m_complete; }
    size_t Available() const { return m_bytes.size() - m_read; }
    // Moves up to max bytes into dst; the number moved.
    size_t Read(unsigned char* dst, size_t max);

    // While kept, bytes already read stay, so that a decoder whose headers
    // run past what has come so far can read them again from the start
    // (Rewind) once more has been appended.
    void Keep(bool keep) { m_keep = keep; }
    void Rewind() { m_read = 0; }
    // Every byte held, read or not.
    size_t Held() const { return m_bytes.size(); }

private:
    std::vector<unsigned char> m_bytes;
    size_t m_read = 0;
    bool m_complete = false;
    bool m_keep = false;
};
