// A skin file from any bytes, its screens set up for a game and every one
// drawn into a memory back buffer; a picture the elements may name lies in
// the start directory as "art.png" and as the game's snap.
#include "skin/skin.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/fuzz/skindraw.h"

#include <allegro.h>
#include <loadpng.h>

namespace {

void WritePicture(const char* relative)
{
    fuzz::Write(relative, std::string());
    BITMAP* picture = create_bitmap_ex(24, 8, 6);
    clear_to_color(picture, makecol24(200, 40, 40));
    save_png(fuzz::Host(relative).c_str(), picture, nullptr);
    destroy_bitmap(picture);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start({"skins/fuzz.skn"});
    WritePicture("art.png");
    WritePicture("art/art.png");
    fuzz::StartSkinDrawing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Write("skins/fuzz.skn", data, size);
    Skin skin;
    if (skin.Load("skins\\fuzz.skn"))
        fuzz::DrawEveryScreen(&skin);
    fuzz::BackToStart();
    return 0;
}
