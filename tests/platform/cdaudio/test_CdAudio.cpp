#include "platform/cdaudio/cdaudio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <unistd.h>

namespace {

// Every call the music player makes, on whatever drive state there is:
// none of them may fail loudly, and none may report an audio track.
void ExpectNoAudio()
{
    for (int track : {-1, 0, 1, 2, 99, 100, 255, 256, 1000})
        EXPECT_EQ(cd_is_audio(track), -1) << "track " << track;
    EXPECT_NE(cd_play(1), 0);
    EXPECT_NE(cd_play(0), 0);
    cd_pause();
    EXPECT_EQ(cd_is_paused(), 0);
    cd_resume();
    cd_stop();
}

class CdAudioTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        cd_exit();
        unsetenv("OLVANTI_CD_DEVICE");
    }
};

TEST_F(CdAudioTest, WithoutADriveInitFailsAndEveryCallIsSafe)
{
    setenv("OLVANTI_CD_DEVICE", "/no/such/cdrom", 1);
    EXPECT_NE(cd_init(), 0);
    ExpectNoAudio();
    cd_exit();
    cd_exit();
}

TEST_F(CdAudioTest, CallsBeforeInitAreSafe)
{
    ExpectNoAudio();
}

// A device that opens but holds no readable disc, as a drive without one.
TEST_F(CdAudioTest, ADeviceWithoutADiscHasNoTracks)
{
    if (access("/dev/null", R_OK) != 0)
        GTEST_SKIP() << "no /dev/null";
    setenv("OLVANTI_CD_DEVICE", "/dev/null", 1);
    if (cd_init() != 0)
        GTEST_SKIP() << "libcdio refuses /dev/null as a device here";
    EXPECT_EQ(cd_init(), 0) << "a second init keeps the open drive";
    ExpectNoAudio();
}

}  // namespace
