#pragma once

// Audio tracks of a CD played through the drive's own audio output.
//
// The drive is libcdio's default device, or the one named by the
// environment variable OLVANTI_CD_DEVICE (a host device path). A machine
// without a drive simply has no CD audio: cd_init fails and every other call
// does nothing or reports no track. No call waits for anything but the drive.

// Opens the drive: 0 on success, non-zero when there is none (or it cannot
// be opened). Calling it again while open does nothing and returns 0.
int cd_init();

// Closes the drive; whatever it is playing goes on until stopped.
void cd_exit();

// 1 when the disc's track is an audio track, 0 for a data track, -1 when
// there is no drive, the disc's track list cannot be read or the track is not
// on the disc. A changed disc is read afresh.
int cd_is_audio(int track);

// Plays the track from its start to its end: 0 when the drive started it,
// non-zero when the track is no audio track of the disc or the drive refused.
int cd_play(int track);

void cd_pause();

// Non-zero while the drive reports its play paused.
int cd_is_paused();

void cd_resume();

void cd_stop();
