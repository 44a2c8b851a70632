#pragma once

// A compressed song played through an Allegro audio stream while its file is
// still being read: the owner hands over the file a chunk at a time whenever
// the player asks for one, and polls the player once per frame, which is when
// the sound is decoded and passed on. Nothing runs in the background.
//
// The MP3 and Ogg Vorbis stream layers are this player with their own
// decoder; their calls map one to one onto the operations below.

#include "platform/audiostream/chunkinput.h"
#include "platform/audiostream/decodedblocks.h"
#include "platform/audiostream/streamdecoder.h"

#include <cstddef>
#include <memory>
#include <vector>

struct AUDIOSTREAM;

class StreamPlayer {
public:
    // Headers longer than this (a picture, a comment) are taken for damage:
    // the whole of them has to be held until they are read.
    static constexpr size_t kMaxHeaderBytes = 64u << 20;

    explicit StreamPlayer(std::unique_ptr<StreamDecoder> decoder);
    ~StreamPlayer();
    StreamPlayer(const StreamPlayer&) = delete;
    StreamPlayer& operator=(const StreamPlayer&) = delete;

    // Takes the first chunk of the file; its length is the length of every
    // chunk asked for later. lastBlock: the chunk is the whole rest of the
    // file. False when the data is empty or the decoder does not recognise
    // it as a stream of its format. Headers longer than the chunk (cover
    // art) leave the stream waiting for them: see HeadersPending.
    bool Create(const void* data, int length, bool lastBlock);
    // True while the stream's headers are not all in: GetBuffer lends a
    // buffer for every next chunk, and Play refuses, until they are. Once
    // they turn out to be no stream of the format after all, or the file
    // ends first, Poll reports the stream as unplayable.
    bool HeadersPending() const { return m_headersPending; }

    // Starts the sound, or continues it after Stop. bufferLength is the
    // number of bytes of decoded sound (16-bit stereo) the audio stream
    // keeps queued, in two halves; volume and pan run from 0 to 255. 0 on
    // success, non-zero when the sound system refused the stream or the
    // song is over.
    int Play(int bufferLength, int volume, int pan);
    // Halts the sound where it is; Play continues from there.
    void Stop();

    // A buffer of the chunk length for the next chunk of the file, or null
    // when no data is needed now (or the last chunk is in).
    void* GetBuffer();
    // Hands the buffer back: -1 for a full chunk with more to come, any
    // other count for the last chunk of the file, of that many bytes.
    void FreeBuffer(int bytes);

    // Decodes and queues what the audio stream has room for. 0 while the
    // song plays (or is stopped, or was never started), non-zero once its
    // last sound has been heard, or when it cannot be played at all.
    int Poll();

private:
    bool OpenDecoder();
    void AppendLast(int bytes);
    void HeadersArrived();
    void Feed();
    bool PlayedOut() const;
    void CloseAudio();

    std::unique_ptr<StreamDecoder> m_decoder;
    bool m_created = false;
    bool m_headersPending = false;
    ChunkInput m_input;
    std::vector<unsigned char> m_chunk;  // lent out by GetBuffer
    bool m_chunkLent = false;
    std::unique_ptr<DecodedBlocks> m_blocks;
    AUDIOSTREAM* m_audio = nullptr;
    bool m_stopped = false;
    bool m_refused = false;
    bool m_undecodable = false;  // headers that never came whole
    bool m_ended = false;
    // Where the last block with sound lies in the audio stream's sample
    // (-1 before there was one), how much sound it holds, and how many
    // blocks of silence went in after it.
    int m_lastOffset = -1;
    int m_lastFrames = 0;
    int m_blocksAfterLast = 0;
};
