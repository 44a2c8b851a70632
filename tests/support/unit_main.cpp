// Entry point of every unit test: Allegro without a system driver gives
// memory bitmaps and image loaders, but no timer, display or input, so the
// tests run on any machine, with or without X.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 1;
    return RUN_ALL_TESTS();
}
