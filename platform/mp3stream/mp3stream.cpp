/*
 * Ties a StreamPlayer and its Mp3Decoder to one handle: create builds the pair, destroy ends it,
 * and the calls between forward to the player or, given a null handle, do nothing or return a
 * fixed answer.
 */
#include "platform/mp3stream/mp3stream.h"

#include "platform/audiostream/streamplayer.h"
#include "platform/mp3stream/mp3decoder.h"

#include <memory>

struct Mp3Stream {
    StreamPlayer player{std::make_unique<Mp3Decoder>()};
};

Mp3Stream* almp3_create_mp3stream(void* first_data, int data_length, int last_block)
{
    auto stream = std::make_unique<Mp3Stream>();
    // On failure the unique_ptr destroys the stream, so a null result leaves the caller nothing to
    // clean up.
    if (!stream->player.Create(first_data, data_length, last_block != 0))
        return nullptr;
    return stream.release();
}

int almp3_play_mp3stream(Mp3Stream* stream, int buffer_length, int volume, int pan)
{
    return stream ? stream->player.Play(buffer_length, volume, pan) : -1;
}

void almp3_stop_mp3stream(Mp3Stream* stream)
{
    if (stream)
        stream->player.Stop();
}

void* almp3_get_mp3stream_buffer(Mp3Stream* stream)
{
    return stream ? stream->player.GetBuffer() : nullptr;
}

void almp3_free_mp3stream_buffer(Mp3Stream* stream, int bytes_used)
{
    if (stream)
        stream->player.FreeBuffer(bytes_used);
}

int almp3_mp3stream_wants_headers(Mp3Stream* stream)
{
    return stream && stream->player.HeadersPending() ? 1 : 0;
}

int almp3_poll_mp3stream(Mp3Stream* stream)
{
    // Null answers 1 rather than 0, so a loop that polls until the song is over ends at once.
    return stream ? stream->player.Poll() : 1;
}

void almp3_destroy_mp3stream(Mp3Stream* stream)
{
    delete stream;
}
