/*
 * Puts a handle around one StreamPlayer and the OggDecoder it is given; playing, buffers and
 * polling are the player's work, while this layer adds the null checks and the handle's lifetime.
 */
#include "platform/oggstream/oggstream.h"

#include "platform/audiostream/streamplayer.h"
#include "platform/oggstream/oggdecoder.h"

#include <memory>

struct OggStream {
    StreamPlayer player{std::make_unique<OggDecoder>()};
};

OggStream* alogg_create_oggstream(void* first_data, int data_length, int last_block)
{
    auto stream = std::make_unique<OggStream>();
    if (!stream->player.Create(first_data, data_length, last_block != 0))
        return nullptr;
    // From here the caller owns the stream and must end it with alogg_destroy_oggstream.
    return stream.release();
}

int alogg_play_oggstream(OggStream* stream, int buffer_length, int volume, int pan)
{
    return stream ? stream->player.Play(buffer_length, volume, pan) : -1;
}

void alogg_stop_oggstream(OggStream* stream)
{
    if (stream)
        stream->player.Stop();
}

void* alogg_get_oggstream_buffer(OggStream* stream)
{
    return stream ? stream->player.GetBuffer() : nullptr;
}

void alogg_free_oggstream_buffer(OggStream* stream, int bytes_used)
{
    if (stream)
        stream->player.FreeBuffer(bytes_used);
}

int alogg_oggstream_wants_headers(OggStream* stream)
{
    return stream && stream->player.HeadersPending() ? 1 : 0;
}

int alogg_poll_oggstream(OggStream* stream)
{
    return stream ? stream->player.Poll() : 1;
}

void alogg_destroy_oggstream(OggStream* stream)
{
    // Needs no null check, since deleting a null pointer does nothing; the player goes with the
    // stream.
    delete stream;
}
