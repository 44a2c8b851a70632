#pragma once

// Ogg Vorbis songs played through an Allegro audio stream while their file
// is read a chunk at a time: the owner creates the stream from the file's
// first chunk, starts it, and every frame refills it when it asks for data
// and polls it. The protocol is StreamPlayer's (platform/audiostream); every
// call accepts a null stream and then does nothing.

struct OggStream;

// A stream from the file's first chunk (its length is the length of every
// later chunk); last_block non-zero when the chunk is the whole file. Null
// when the data is no Ogg Vorbis stream.
OggStream* alogg_create_oggstream(void* first_data, int data_length, int last_block);
// Starts playing, or continues after a stop. buffer_length: bytes of sound
// kept queued; volume and pan 0 to 255. 0 on success.
int alogg_play_oggstream(OggStream* stream, int buffer_length, int volume, int pan);
void alogg_stop_oggstream(OggStream* stream);
// A buffer of the chunk length to fill with the next chunk of the file, or
// null when the stream needs no data now.
void* alogg_get_oggstream_buffer(OggStream* stream);
// Hands the buffer back: -1 for a full chunk with more to come, otherwise
// the number of bytes of the file's last chunk (0 at the end of the file).
void alogg_free_oggstream_buffer(OggStream* stream, int bytes_used);
// Non-zero while the stream's headers run on past the chunks handed over
// so far (cover art, long comments): the stream then lends a buffer for
// each next chunk and cannot play until they are in. Should they never come
// whole, the poll reports the stream ended.
int alogg_oggstream_wants_headers(OggStream* stream);
// 0 while the song plays, non-zero once it has ended (or cannot play).
int alogg_poll_oggstream(OggStream* stream);
void alogg_destroy_oggstream(OggStream* stream);
