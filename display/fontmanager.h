#pragma once

// TrueType fonts, loaded once per file and style and shared, and the text
// drawing of the skin elements: cut from its end to fit the rectangle,
// aligned left, centred or right, or turned by quarter turns.

#include "display/ovrect.h"
#include "foundation/listitem.h"
#include "foundation/singleton.h"
#include "platform/alfont/alfont.h"

#include <cstdint>
#include <set>
#include <string>

// One loaded font. Boldness, italic and underline only tell cache entries
// apart; the drawn text looks the same.
struct FontEntry {
    ALFONT_FONT* Font = nullptr;
    std::string FontFile;  // as the caller gave it, also when the fallback stands behind it
    int32_t Size = 0;
    int32_t Boldness = 0;
    bool Italic = false;
    bool Underline = false;

    // Fonts stay loaded across child programs.
    void Pause() {}
    void Resume() {}
    // Gives the font back to the text layer; the entry stays.
    void Stop();
};

class FontManager : public Singleton<FontManager> {
public:
    FontManager() = default;
    ~FontManager();

    // The shared font for these five values. A file that does not exist is
    // replaced by fonts\slicker.ttf in the start directory; null when not
    // even that loads, or when the file is there but is no font (a pipe, a
    // device, far too large, damaged), which is said once.
    FontEntry* CreateFont(const char* file, int size, int boldness, bool italic, bool underline);
    // Exact (case-sensitive) file name and equal style values.
    FontEntry* Find(const char* file, int size, int boldness, bool italic, bool underline);

    // Draws text into the back buffer, cut from its end to fit. Alignment 0
    // left, 1 centred, 2 right (any other value draws at the buffer's
    // corner); orientation 0, 90, 180 or 270 degrees clockwise (any other
    // draws nothing). Colour 0x00BBGGRR. Returns 1.
    int DrawText(FontEntry* entry, OVRect& rect, const char* text, unsigned long alignment,
                 int colour, int orientation);
    // The same with the cut already made: fit is alfont_text_fit of the
    // text in the entry's font and the rectangle's TextRoom, kept by a
    // caller that draws one text every frame (FittedText).
    int DrawFitted(FontEntry* entry, OVRect& rect, const char* text, const alfont::TextFit& fit,
                   unsigned long alignment, int colour, int orientation);
    // The pixels a text has in the rectangle: its width, or its height for
    // a text turned by a quarter.
    static int TextRoom(const OVRect& rect, int orientation);

    void Pause();
    void Resume();
    // At shutdown: every font destroyed, the entries kept.
    void Stop();

private:
    List m_fonts;
    // Missing fonts already said: elements ask for them at every rebuild.
    std::set<std::string> m_reportedMissing;
};
