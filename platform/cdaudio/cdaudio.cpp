#include "platform/cdaudio/cdaudio.h"

// cdio.h first: audio.h uses its types without including it.
#include <cdio/cdio.h>
#include <cdio/audio.h>
#include <cdio/logging.h>
#include <cdio/mmc.h>

#include <cstdlib>

namespace {

CdIo_t* g_drive = nullptr;

// Null means libcdio's default device.
const char* DeviceName()
{
    const char* named = std::getenv("OLVANTI_CD_DEVICE");
    return named && *named ? named : nullptr;
}

CdIo_t* OpenDrive()
{
    // libcdio reports a missing drive on stderr; for a front end that is the
    // usual case, not a fault, so it stays quiet.
    cdio_loglevel_default = CDIO_LOG_ASSERT;
    return cdio_open(DeviceName(), DRIVER_DEVICE);
}

// The open drive, reopened when its disc has changed: libcdio keeps the
// first track list it read for as long as the drive stays open.
CdIo_t* Drive()
{
    if (g_drive && cdio_get_media_changed(g_drive) == 1) {
        cdio_destroy(g_drive);
        g_drive = OpenDrive();
    }
    return g_drive;
}

bool IsOnDisc(CdIo_t* drive, int track)
{
    const track_t first = cdio_get_first_track_num(drive);
    const track_t count = cdio_get_num_tracks(drive);
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK)
        return false;
    return track >= first && track < first + count;
}

}  // namespace

int cd_init()
{
    if (!g_drive)
        g_drive = OpenDrive();
    return g_drive ? 0 : -1;
}

void cd_exit()
{
    if (g_drive)
        cdio_destroy(g_drive);
    g_drive = nullptr;
}

int cd_is_audio(int track)
{
    CdIo_t* drive = Drive();
    if (!drive || !IsOnDisc(drive, track))
        return -1;
    switch (cdio_get_track_format(drive, static_cast<track_t>(track))) {
    case TRACK_FORMAT_AUDIO:
        return 1;
    case TRACK_FORMAT_ERROR:
        return -1;
    default:
        return 0;
    }
}

int cd_play(int track)
{
    if (cd_is_audio(track) != 1)
        return -1;
    // The track ends where the next one starts; after the last comes the
    // lead-out, which libcdio gives as the track after it.
    msf_t start, end;
    if (!cdio_get_track_msf(g_drive, static_cast<track_t>(track), &start) ||
        !cdio_get_track_msf(g_drive, static_cast<track_t>(track + 1), &end))
        return -1;
    return cdio_audio_play_msf(g_drive, &start, &end) == DRIVER_OP_SUCCESS ? 0 : -1;
}

void cd_pause()
{
    if (g_drive)
        cdio_audio_pause(g_drive);
}

int cd_is_paused()
{
    cdio_subchannel_t status;
    if (!g_drive || cdio_audio_read_subchannel(g_drive, &status) != DRIVER_OP_SUCCESS)
        return 0;
    return status.audio_status == CDIO_MMC_READ_SUB_ST_PAUSED;
}

void cd_resume()
{
    if (g_drive)
        cdio_audio_resume(g_drive);
}

void cd_stop()
{
    if (g_drive)
        cdio_audio_stop(g_drive);
}
