#pragma once

// The import of another front end's layout file into a skin (the layout
// format and the import itself are in mamewahimport.cpp; the entry point
// is Skin::ImportMamewah). A layout is a text file of one value per line:
// the design size, then fixed blocks of 13 lines for the texts, the game
// list and the artwork images of the main screen.

#include "foundation/listitem.h"

#include <cstdio>
#include <string>

// The names in the layout file's directory while an import runs, in
// listing order; empty between imports.
extern List mamewahimages;
// The layout file's directory, ending in its separator ("\" or "/"); kept
// after the import, as the image file names are built on it.
extern std::string mamewahbasepath;

// How the last import found the main screen's background: the file name
// the layout gives for it ("" when it gives none) and whether a picture
// was found beside the layout, by that name or by "MAIN" in its name.
struct MamewahBackground {
    std::string named;
    bool found = false;
};
extern MamewahBackground mamewahbackground;

// One line of the file without its line end (LF or CR LF), of any
// length; false, with line empty, once the file has no more lines.
bool myfgets(std::string* line, FILE* file);
