// Skin::ImportMamewah and the block readers of SkinScreen: a layout file
// read line by line into the default screens of a new skin.
//
// The layout, 551 lines in four sections:
//   1-2      design width and height
//   3        the background colour, as the texts' colours are written
//   4        the background picture's file name
//   5-7      not used
//   8-293    22 blocks of 13 lines for the main screen (kMainSection)
//   294-300  head of the second section, not used
//   301-352  4 blocks, 357-395 3 blocks after a head of 4 lines, and
//   396-551  12 blocks: elements the default screens do not have, so
//            they are read and dropped
// A text block: shown, 2 unused lines, colour, font, bold, italic, size,
// alignment (0 left, 1 right, 2 centred), x, y, width, height.
// An image block: shown, 8 unused lines, x, y, width, height.
// Truth values are the whole line "True" in any case; numbers are the
// line's leading decimal number.
#include "skin/mamewahimport.h"

#include "core/log.h"
#include "display/imageheader.h"
#include "foundation/dirmanager.h"
#include "foundation/fileutil.h"
#include "platform/hostfs/hostfs.h"
#include "platform/hostfs/readgate.h"
#include "skin/skin.h"
#include "skin/skinscreen.h"
#include "skin/uigamelist.h"
#include "skin/uiimage.h"
#include "skin/uitext.h"
#include "skin/widgetmath.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <set>

List mamewahimages;
std::string mamewahbasepath;
MamewahBackground mamewahbackground;

namespace {

enum class BlockRules { Text, GameList, Image };

struct Block {
    const char* element;
    BlockRules rules;
    int art;  // number of the art file that may take the block; -1 none
};

// Names of elements no default screen has, so their blocks are dropped.
const char kDropped[] = "NONE";

const Block kMainSection[] = {
    {"EMULATOR_IMAGE", BlockRules::Image, -1},
    {"CATAGORY_TEXT", BlockRules::Text, -1},
    {"EMULATOR_TEXT", BlockRules::Text, -1},
    {"GAME_GAMELIST", BlockRules::GameList, -1},
    {"GAME_INDEX", BlockRules::Text, -1},
    {"SNAPS", BlockRules::Image, 1},
    {"TITLES", BlockRules::Image, 2},
    {"MARQUEES", BlockRules::Image, 3},
    {"CABINETS", BlockRules::Image, 4},
    {"FLYERS", BlockRules::Image, 5},
    {"CONTROLPANELS", BlockRules::Image, 6},
    {"BOXART", BlockRules::Image, 7},
    {"COVERS", BlockRules::Image, 8},
    {"OTHER1", BlockRules::Image, 9},
    {"OTHER2", BlockRules::Image, 10},
    {"GAME_DESCRIPTION", BlockRules::Text, -1},
    {"GAME_NAME", BlockRules::Text, -1},
    {"GAME_YEAR", BlockRules::Text, -1},
    {"GAME_SCREENTYPE", BlockRules::Text, -1},
    {"GAME_CONTROLS", BlockRules::Text, -1},
    {kDropped, BlockRules::Text, -1},
    {"GAME_CATINFO", BlockRules::Text, -1},
};

// The sections after the first: a head of unused lines, then text blocks
// for elements that are dropped.
struct LaterSection {
    int headLines;
    int blocks;
};
const LaterSection kLaterSections[] = {{7, 4}, {4, 3}, {0, 12}};

constexpr int kBlockLines = 13;

// What the import of one layout has told the log, so that a font name used
// by many texts is reported once.
struct ImportNotes {
    std::string layout;
    std::set<std::string> fontNames;
};
ImportNotes s_notes;

std::string NextLine(FILE* file)
{
    std::string line;
    myfgets(&line, file);
    return line;
}

void SkipLines(FILE* file, int count)
{
    for (int i = 0; i < count; ++i)
        NextLine(file);
}

// The leading decimal number, as the C library's atoi reads it on a 32-bit
// system; false when the line starts with none.
bool LeadingNumber(const std::string& line, int32_t* value)
{
    const char* start = line.c_str();
    char* end = nullptr;
    const long long parsed = std::strtoll(start, &end, 10);
    if (end == start)
        return false;
    if (parsed > std::numeric_limits<int32_t>::max())
        *value = std::numeric_limits<int32_t>::max();
    else if (parsed < std::numeric_limits<int32_t>::min())
        *value = std::numeric_limits<int32_t>::min();
    else
        *value = static_cast<int32_t>(parsed);
    return true;
}

int32_t Number(const std::string& line)
{
    int32_t value = 0;
    LeadingNumber(line, &value);
    return value;
}

bool IsTrue(const std::string& line)
{
    return MatchString(line.c_str(), "True");
}

// Sums as the 32-bit fields have always held them: a width past the range
// wraps instead of overflowing.
int32_t Add32(int32_t a, int32_t b)
{
    return Wrap32(static_cast<long long>(a) + b);
}

// The layout's alignment codes in the element's terms; a code the format
// does not know draws as the default, from the left.
int32_t AlignmentOf(int32_t code)
{
    enum : int32_t { kLeft = 0, kCentred = 1, kRight = 2 };
    switch (code) {
    case 1:
        return kRight;
    case 2:
        return kCentred;
    default:
        return kLeft;
    }
}

// Layouts name their fonts as the other front end's system knew them
// ("Arial"), where a skin needs a font file: such a text keeps the font it
// has, and the name is told once.
bool IsFontFile(const std::string& font)
{
    if (HasExtension(font))
        return true;
    if (s_notes.fontNames.insert(font).second)
        Log("layout %s names the font \"%s\", not a font file: the skin's own font is kept",
            s_notes.layout.c_str(), font.c_str());
    return false;
}

void ReadShown(UIObject* target, FILE* file)
{
    if (IsTrue(NextLine(file)) && target)
        target->Visible = true;
}

// The last four lines of every block: x, y, width and height.
void ReadPlace(UIObject* target, FILE* file)
{
    const int32_t x = Number(NextLine(file));
    const int32_t y = Number(NextLine(file));
    const int32_t width = Number(NextLine(file));
    const int32_t height = Number(NextLine(file));
    if (!target)
        return;
    target->Rect.left = x;
    target->Rect.top = y;
    target->Rect.right = Add32(x, width);
    target->Rect.bottom = Add32(y, height);
}

// A text block into target, or read and dropped without one.
void ReadTextBlock(UIText* target, FILE* file)
{
    if (target)
        target->Dirty = true;  // its font is made again before it is drawn
    ReadShown(target, file);
    SkipLines(file, 2);
    const int32_t colour = Number(NextLine(file));
    // The font file is kept whole, also past the 63 characters that older
    // skins allowed, so a long path still names its font.
    const std::string font = NextLine(file);
    const bool bold = IsTrue(NextLine(file));
    const bool italic = IsTrue(NextLine(file));
    const int32_t size = Number(NextLine(file));
    const int32_t alignment = AlignmentOf(Number(NextLine(file)));
    if (target) {
        target->TXTColor = colour;
        if (IsFontFile(font))
            target->Fontname = font;
        target->Boldness = bold ? 800 : 500;
        if (italic)
            target->Italic = true;
        target->Size = size;
        target->Alignment = alignment;
    }
    ReadPlace(target, file);
}

void ReadImageBlock(UIObject* target, FILE* file)
{
    if (target)
        target->Dirty = true;
    ReadShown(target, file);
    SkipLines(file, 8);
    ReadPlace(target, file);
}

void ReadMainSection(Skin* skin, FILE* file)
{
    SkinScreen* main = skin->Find("Main");
    for (const Block& block : kMainSection) {
        if (!main) {
            SkipLines(file, kBlockLines);
            continue;
        }
        switch (block.rules) {
        case BlockRules::Text:
            main->ParseMamewahText(block.element, file);
            break;
        case BlockRules::GameList:
            main->ParseMamewahGameList(block.element, file);
            break;
        case BlockRules::Image:
            main->ParseMamewahImage(block.element, file, block.art);
            break;
        }
    }
}

void ReadLaterSection(Skin* skin, FILE* file, const LaterSection& section)
{
    SkipLines(file, section.headLines);
    SkinScreen* main = skin->Find("Main");
    for (int i = 0; i < section.blocks; ++i) {
        if (main)
            main->ParseMamewahText(kDropped, file);
        else
            SkipLines(file, kBlockLines);
    }
}

// The first picture of the layout's directory whose name passes the test,
// upper-cased in the list as the names are tested; none when no name does.
// Only files the image loaders read count: the layout itself ("main.lay")
// or a "REMAIN.TXT" lies among them too.
template <typename Test>
const std::string* FirstImage(Test test)
{
    for (ListItem* node = mamewahimages.head; node; node = node->next) {
        std::string* name = static_cast<std::string*>(node->item);
        if (!name)
            continue;
        ToUpper(name);
        if (IsImageFileName(*name) && test(*name))
            return name;
    }
    return nullptr;
}

const std::string* FirstImageWith(const std::string& text)
{
    return FirstImage([&text](const std::string& name) { return name.find(text) != std::string::npos; });
}

// The picture the layout names, by its file name alone (a layout made on
// another machine names it with that machine's path), when it lies beside
// the layout; otherwise the first whose name holds "MAIN".
const std::string* BackgroundImage(const std::string& named)
{
    std::string wanted = named.substr(named.find_last_of("\\/") + 1);
    ToUpper(&wanted);
    if (!wanted.empty()) {
        if (const std::string* found = FirstImage([&wanted](const std::string& name) { return name == wanted; }))
            return found;
    }
    return FirstImageWith("MAIN");
}

}  // namespace

bool myfgets(std::string* line, FILE* file)
{
    line->clear();
    if (!file)
        return false;
    int c = 0;
    bool any = false;
    while ((c = std::fgetc(file)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        line->push_back(static_cast<char>(c));
    }
    // Layouts come from DOS: a line ends in CR LF.
    if (!line->empty() && line->back() == '\r')
        line->pop_back();
    return any;
}

void SkinScreen::ParseMamewahText(const std::string& name, FILE* file)
{
    ReadTextBlock(dynamic_cast<UIText*>(Find(name)), file);
}

void SkinScreen::ParseMamewahGameList(const std::string& name, FILE* file)
{
    ReadTextBlock(dynamic_cast<UIGameList*>(Find(name)), file);
}

void SkinScreen::ParseMamewahImage(const std::string& name, FILE* file, int art)
{
    UIObject* target = Find(name);
    if (art != -1) {
        // An art file beside the layout takes the block in a new image of
        // its own; the default element keeps its place, hidden.
        const std::string tag = "ART" + std::to_string(art);
        if (const std::string* found = FirstImageWith(tag)) {
            UIImage* image = new UIImage;
            Elements.Add(image);
            image->FixedFileName = mamewahbasepath + *found;
            image->SetName(tag);
            // Shown only when its block says so, as the element it stands
            // for would be.
            image->Visible = false;
            target = image;
        }
    }
    ReadImageBlock(target, file);
}

int Skin::ImportMamewah(std::string file)
{
    // The layout's directory ends in either separator: a path written with
    // "/" keeps its background and art.
    const size_t separator = file.find_last_of("\\/");
    mamewahbasepath = separator == std::string::npos ? std::string() : file.substr(0, separator + 1);
    s_notes = ImportNotes{file, {}};
    mamewahbackground = MamewahBackground{};
    std::optional<int32_t> colour;
    hostfs::ReadableFile gate(file, hostfs::FileKind::Setting);
    FILE* layout = gate.TakeStream();
    if (!layout)
        Log("could not read the MameWah layout %s (%s): %s", file.c_str(), gate.HostPath().c_str(),
            gate.Reason().c_str());
    // A layout named without a directory lies in the current one.
    DirManager::Instance()->GetDirStringList(
        mamewahbasepath.empty() ? "." : mamewahbasepath.c_str(), &mamewahimages);
    if (!mamewahbasepath.empty())
        hostfs::ChangeDir(mamewahbasepath);

    if (layout) {
        // A size line without a number keeps the default design size
        // rather than making a skin zero pixels wide.
        LeadingNumber(NextLine(layout), &XRes);
        LeadingNumber(NextLine(layout), &YRes);
        int32_t number = 0;
        if (LeadingNumber(NextLine(layout), &number))
            colour = number;
        mamewahbackground.named = NextLine(layout);
        CreateNew();
        SkipLines(layout, 3);
        ReadMainSection(this, layout);
        for (const LaterSection& section : kLaterSections)
            ReadLaterSection(this, layout, section);
        std::fclose(layout);
    }

    if (SkinScreen* main = Find("Main")) {
        // Shown wherever the background picture does not cover the screen,
        // or everywhere when there is none.
        main->BackColor = colour;
        UIImage* background = dynamic_cast<UIImage*>(main->Find(std::string("BACKGROUND")));
        if (background) {
            if (const std::string* found = BackgroundImage(mamewahbackground.named)) {
                background->FixedFileName = mamewahbasepath + *found;
                mamewahbackground.found = true;
            }
        }
    }
    GotoScreen("Main");
    DelStrList(mamewahimages);
    return 0;
}
