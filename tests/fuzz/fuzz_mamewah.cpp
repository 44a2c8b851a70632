// A MameWah layout from any bytes, imported into a new skin whose screens
// are then set up and drawn, as the skin target draws a skin file; the
// layout's directory holds a picture its elements may take.
#include "skin/skin.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/fuzz/skindraw.h"

#include <allegro.h>
#include <loadpng.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start({"layouts/fuzz.lay", "layouts/main.png"});
    BITMAP* picture = create_bitmap_ex(24, 8, 6);
    clear_to_color(picture, makecol24(40, 40, 200));
    save_png(fuzz::Host("layouts/main.png").c_str(), picture, nullptr);
    destroy_bitmap(picture);
    fuzz::StartSkinDrawing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Write("layouts/fuzz.lay", data, size);
    Skin skin;
    skin.ImportMamewah("layouts\\fuzz.lay");
    fuzz::BackToStart();
    fuzz::DrawEveryScreen(&skin);
    fuzz::BackToStart();
    return 0;
}
