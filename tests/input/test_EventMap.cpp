/*
 * Checks how an EventManager fills its Events from a map file or from the defaults, writes them
 * back, and looks them up. Text goes in through a path or a parsed document, and Describe flattens
 * the resulting events into short strings, so that a whole map is compared in one step; ReadBytes
 * does the same for the written files. Tests that need a clean manager build it from the empty map
 * and then load or create events themselves. Where matching is tried too, it runs on the global
 * input arrays, LastInputTime and curtimems, which must be reset before MatchEvents is called.
 */
#include "input/eventmanager.h"
#include "core/log.h"
#include "input/input.h"
#include "platform/markup/markupstl.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A manager built on this map starts with no events, so whatever a test later finds in Events came
// from its own calls. OLVANTI_TEST_DATA has to be set in the environment.
std::string EmptyMapPath()
{
    return std::string(std::getenv("OLVANTI_TEST_DATA")) + "/empty/inputs.evt";
}

// A file that is missing or can't be opened reads as an empty string, so a comparison with
// expected contents fails without an exception.
std::string ReadBytes(const std::string& path)
{
    // Binary mode keeps the "\r\n" line ends as they are on disk, which the byte comparisons rely
    // on.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh start directory of its own for each test, removed afterwards.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "olvanti-evt-XXXXXX").string();
        // mkdtemp replaces the six X's in the buffer it is given, so it needs a writable,
        // null-terminated copy, not the string's constant data.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        path_ = mkdtemp(name.data());
    }
    ~TempDir() { fs::remove_all(path_); }
    // Plain text joining: dir / "" gives the directory with a trailing slash, the form handed to
    // SetLogPath. As / binds tighter than +, dir / "sound.evt" + " (" appends to the finished
    // path.
    std::string operator/(const std::string& rest) const { return path_ + "/" + rest; }

private:
    std::string path_;
};

// One event as the file form spells it out, for comparing whole maps.
std::string Describe(const Event& event)
{
    // The form is "name action: type/code ... | op ...". One keyboard input 84 on action 1 named A
    // gives "A 1: 1/84 |"; an event with no name, action 0 and empty lists gives " 0: |", with the
    // leading space.
    std::string text = event.ActionName + " " + std::to_string(event.Action) + ":";
    for (const InputBlock& input : event.Inputs.InputCodes)
        text += " " + std::to_string(input.IOtype) + "/" + std::to_string(input.Code);
    text += " |";
    for (int op : event.Inputs.InputOpCodes)
        text += " " + std::to_string(op);
    return text;
}

// Keeps the order of Events, so comparing two results also checks the order, which decides the
// event that fires when two share an input.
std::vector<std::string> Describe(const EventManager& manager)
{
    std::vector<std::string> events;
    for (const Event& event : manager.Events)
        events.push_back(Describe(event));
    return events;
}

// Goes through LoadDoc directly, without a file, so the result shows just what the loader makes of
// the text and no default map can slip in.
std::vector<std::string> ParseMap(const std::string& text)
{
    EventManager manager(EmptyMapPath());
    CMarkupSTL doc;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // has to return one.
    EXPECT_TRUE(doc.SetDoc(text));
    manager.LoadDoc(doc);
    return Describe(manager);
}

// The default map exactly as the program writes it.
std::string ExpectedDefaultMap()
{
    struct Row {
        const char* name;
        int code;
        int key;  // -1: no input
    };
    // Listed in file order, which is not the order of the codes: codes 4 and 5 come before 3 and
    // 2. Other tests count on the positions, SELECT at index 2 and EXIT at index 3.
    const Row rows[] = {
        {"NEXT_GAME", 0, 85}, {"PREV_GAME", 1, 84}, {"SELECT", 4, 28},
        {"EXIT", 5, 59}, {"PREV_CATAGORY", 3, -1}, {"NEXT_CATAGORY", 2, -1},
        {"PAGEUP", 6, -1}, {"PAGEDOWN", 7, -1}, {"NEXT_EMULATOR", 8, -1},
        {"PREV_EMULATOR", 9, -1}, {"NEXT_SONG", 10, -1}, {"PREV_SONG", 11, -1},
        {"ADD_TO_FAVORITES", 12, -1}, {"NEXT_SCREEN", 13, -1}, {"PREV_SCREEN", 14, -1},
        {"EXIT_AND_SHUTDOWN", 15, -1},
    };
    // The 16 is written out by hand and has to agree with the number of rows above.
    std::string text = "<INPUT_EVENT_MAP>\r\n<Version>1.0</Version>\r\n<NumberEvents>16</NumberEvents>\r\n";
    for (const Row& row : rows) {
        text += "<InputEventDef>\r\n<InputCodes>\r\n";
        // An action without a key still gets both lists, each with a count of 0; the elements are
        // not left out.
        if (row.key < 0) {
            text += "<InputCodesCount>0</InputCodesCount>\r\n";
        } else {
            text += "<InputCodesCount>1</InputCodesCount>\r\n<InputCode_0>\r\n<IOtype>1</IOtype>\r\n<Code>"
                    + std::to_string(row.key) + "</Code>\r\n</InputCode_0>\r\n";
        }
        text += "</InputCodes>\r\n<InputOpCodes>\r\n<InputOpCodesCount>0</InputOpCodesCount>\r\n"
                "</InputOpCodes>\r\n</InputEventDef>\r\n";
        // Action and ActionName follow InputEventDef as siblings, not inside it, so a reader has
        // to pair them with the definition before them.
        text += "<Action>" + std::to_string(row.code) + "</Action>\r\n<ActionName>" + row.name
                + "</ActionName>\r\n";
    }
    return text + "</INPUT_EVENT_MAP>\r\n";
}

TEST(EventMap, MissingMapIsCreatedWithTheDefaultsAndWritten)
{
    TempDir start;
    // The folder has to exist first; without it the map can't be written, as the next test shows.
    fs::create_directory(start / "config");
    const std::string path = start / "config/inputs.evt";
    EventManager manager(path);

    EXPECT_EQ(ReadBytes(path), ExpectedDefaultMap());
    // The file and the events in memory are checked separately, since a correct file alone would
    // not prove that the manager holds the defaults in this run.
    EXPECT_EQ(Describe(manager), (std::vector<std::string>{
        "NEXT_GAME 0: 1/85 |", "PREV_GAME 1: 1/84 |", "SELECT 4: 1/28 |", "EXIT 5: 1/59 |",
        "PREV_CATAGORY 3: |", "NEXT_CATAGORY 2: |", "PAGEUP 6: |", "PAGEDOWN 7: |",
        "NEXT_EMULATOR 8: |", "PREV_EMULATOR 9: |", "NEXT_SONG 10: |", "PREV_SONG 11: |",
        "ADD_TO_FAVORITES 12: |", "NEXT_SCREEN 13: |", "PREV_SCREEN 14: |",
        "EXIT_AND_SHUTDOWN 15: |"}));
}

TEST(EventMap, DefaultsServeWhenTheMapCannotBeWritten)
{
    TempDir start;
    const std::string path = start / "config/inputs.evt";  // no config directory
    EventManager manager(path);
    // The failed write costs only the file: the 16 defaults are in memory all the same.
    EXPECT_EQ(manager.Events.size(), 16u);
    EXPECT_FALSE(fs::exists(path));

    // The next run, finding no file again, writes it.
    fs::create_directory(start / "config");
    EventManager nextRun(path);
    EXPECT_EQ(ReadBytes(path), ExpectedDefaultMap());
}

// The folder's listing is cached by the first look; a map put there later
// is the owner's all the same, read and never written over.
TEST(EventMap, MapMadeAfterItsFolderWasListedIsReadNotReplaced)
{
    TempDir dir;
    SetLogPath((dir / "").c_str());
    // first.evt doesn't exist, so this manager has to look in the folder, which gets its listing
    // cached before later.evt is made.
    EventManager first(dir / "first.evt");
    const std::string owners = ReadBytes(EmptyMapPath());
    // The unnamed stream is destroyed at the end of the statement, so the bytes are on disk before
    // the next manager opens the file.
    std::ofstream(dir / "later.evt", std::ios::binary) << owners;
    EventManager later(dir / "later.evt");
    // No events means the owner's empty map was read; falling back on the defaults would have
    // given 16.
    EXPECT_TRUE(later.Events.empty());
    EXPECT_EQ(ReadBytes(dir / "later.evt"), owners);
}

TEST(EventMap, WrittenMapReadsBackToTheSameEventsAndBytes)
{
    TempDir dir;
    EventManager written(EmptyMapPath());
    written.CreateEvents();
    // Index 3 is EXIT in the default order. This reference and the one below are finished with
    // before the next emplace_back, which may move the elements.
    Event& exit = written.Events[3];
    exit.Inputs.InputCodes = {{IO_KEYBOARD, KEY_ESC}, {IO_JOYSTICK, 12}, {IO_JOYSTICK, 13}, {IO_MOUSE, 6}};
    exit.Inputs.InputOpCodes = {OP_OR, OP_AND, OP_OR};
    Event& odd = written.Events.emplace_back();
    // Holds characters that have a meaning in markup, so saving must escape them and loading must
    // turn them back.
    odd.ActionName = "a<b&c>d";
    odd.Action = static_cast<EventCodes>(99);
    // Values outside the known types and codes, and three op codes where two inputs need one. The
    // round trip has to keep them as numbers and not drop or correct them.
    odd.Inputs.InputCodes = {{7, -3}, {IO_KEYBOARD, 300}};
    odd.Inputs.InputOpCodes = {5, OP_AND, OP_OR};
    written.Events.emplace_back();  // no name, no inputs
    written.SaveXML(dir / "first.evt");

    EventManager read(EmptyMapPath());
    read.LoadXML(dir / "first.evt");
    EXPECT_EQ(Describe(read), Describe(written));
    read.SaveXML(dir / "second.evt");
    // Saving what was loaded must give the same bytes, so repeated loading and saving doesn't let
    // a file drift.
    EXPECT_EQ(ReadBytes(dir / "second.evt"), ReadBytes(dir / "first.evt"));
}

// A damaged map leaves the owner's file alone and the cabinet on the
// default map, with a line in the log saying which file and why.
TEST(EventMap, UnreadableMapRunsOnTheDefaultsAndLeavesTheFileAlone)
{
    TempDir dir;
    SetLogPath((dir / "").c_str());
    const std::string path = dir / "inputs.evt";
    // The root element is never closed. The text is 39 bytes long, so the parser gives up at byte
    // 39 counted from 0, which is column 40 counted from 1, the figures expected in the log below.
    const std::string garbage = "<INPUT_EVENT_MAP><Version>1.0</Version>";
    std::ofstream(path, std::ios::binary) << garbage;
    // Written before the directory is first looked at, which its cache
    // then remembers.
    const std::string soundMap = "<SOUND_MAP><NumberSounds>0</NumberSounds></SOUND_MAP>";
    std::ofstream(dir / "sound.evt", std::ios::binary) << soundMap;

    EventManager manager(path);
    // fresh.evt doesn't exist, so this manager gets the default map and serves as the yardstick
    // for the two that fail to read theirs.
    EventManager defaults(dir / "fresh.evt");
    EXPECT_EQ(Describe(manager), Describe(defaults));
    EXPECT_EQ(ReadBytes(path), garbage);
    // Searched for inside the log, as other lines may stand around it; the whole log is printed
    // when the search fails.
    EXPECT_NE(ReadBytes(dir / "olvanti.log")
                  .find("Event map " + path + " (" + path + ") could not be read: not well formed: the end of the text inside "
                        "the element \"INPUT_EVENT_MAP\" at line 1, column 40 (byte 39). The default map serves "
                        "this run; the file is left as it is.\n"),
              std::string::npos)
        << ReadBytes(dir / "olvanti.log");

    // Another kind of file under the map's name is no map either; a map
    // of no events is the owner's and stays as it is.
    EventManager other(dir / "sound.evt");
    // This text is well formed, so it is the missing INPUT_EVENT_MAP root that turns it down, with
    // its own reason in the log.
    EXPECT_EQ(Describe(other), Describe(defaults));
    EXPECT_EQ(ReadBytes(dir / "sound.evt"), soundMap);
    EXPECT_NE(ReadBytes(dir / "olvanti.log").find("Event map " + dir / "sound.evt" + " (" + dir / "sound.evt" + ") could not be read: it holds "
                                                   "no INPUT_EVENT_MAP. The default map serves this run"),
              std::string::npos);
    EXPECT_TRUE(EventManager(EmptyMapPath()).Events.empty());

    // The defaults have to work, not just be listed. The input arrays are global, so they are
    // cleared first; then KEY_DOWN is set by hand, and 1000 ms since the last input is past the
    // delay of 125.
    ClearInputState();
    KeyState[KEY_DOWN] = 1;
    LastInputTime = 0;
    curtimems.store(1000);
    manager.MatchEvents(125);
    EXPECT_EQ(manager.LastEvent, NEXT_GAME);
}

// An event of the file form with the given inputs ("type/code" pairs), op
// codes and counts; a count of -1 writes the count the lists give.
std::string EventText(const std::vector<std::pair<int, int>>& inputs, const std::vector<int>& ops,
                      int action, const std::string& name, int codesCount = -1, int opsCount = -1)
{
    // The counts are written apart from the lists so that they can lie: two inputs with codesCount
    // 9 give a count of 9 and only InputCode_0 and InputCode_1. A count of 0 is written as 0,
    // since only a negative one is replaced by the real size.
    std::string text = "<InputEventDef><InputCodes><InputCodesCount>"
                       + std::to_string(codesCount < 0 ? int(inputs.size()) : codesCount)
                       + "</InputCodesCount>";
    for (size_t i = 0; i < inputs.size(); ++i) {
        const std::string tag = "InputCode_" + std::to_string(i);
        text += "<" + tag + "><IOtype>" + std::to_string(inputs[i].first) + "</IOtype><Code>"
                + std::to_string(inputs[i].second) + "</Code></" + tag + ">";
    }
    text += "</InputCodes><InputOpCodes><InputOpCodesCount>"
            + std::to_string(opsCount < 0 ? int(ops.size()) : opsCount) + "</InputOpCodesCount>";
    for (size_t i = 0; i < ops.size(); ++i) {
        const std::string tag = "InputOpCode_" + std::to_string(i);
        text += "<" + tag + "><Inputop>" + std::to_string(ops[i]) + "</Inputop></" + tag + ">";
    }
    return text + "</InputOpCodes></InputEventDef><Action>" + std::to_string(action)
           + "</Action><ActionName>" + name + "</ActionName>";
}

// numberEvents is text and not a number so that a case can leave the element empty.
std::string MapText(const std::string& numberEvents, const std::string& events)
{
    return "<INPUT_EVENT_MAP><Version>1.0</Version><NumberEvents>" + numberEvents + "</NumberEvents>"
           + events + "</INPUT_EVENT_MAP>";
}

TEST(EventMap, CountsNeverReachPastTheElementsPresent)
{
    const std::string a = EventText({{1, 84}}, {}, 1, "A");
    const std::string b = EventText({{1, 85}}, {}, 0, "B");
    const std::string c = EventText({{1, 28}}, {}, 4, "C");
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> events;
    };
    // A count is an upper limit, not a promise: 9 claimed inputs with two present give two. A gap
    // before a present element is kept, so InputCode_0 and InputCode_2 with a count of 3 give a
    // blank input of -1/0 between them, and a missing op code reads as 0. The search only runs
    // forward: with the order 1, 0, 2, finding 0 passes over 1, which then comes out blank, while
    // 2 is still found.
    const Case cases[] = {
        {"more events claimed", MapText("5", a + b), {"A 1: 1/84 |", "B 0: 1/85 |"}},
        {"absurd event count", MapText("2000000000", a), {"A 1: 1/84 |"}},
        {"fewer events claimed", MapText("1", a + b + c), {"A 1: 1/84 |"}},
        {"negative event count", MapText("-3", a), {}},
        {"no event count", MapText("", a), {}},
        {"more inputs claimed",
         MapText("1", EventText({{1, 1}, {0, 5}}, {1}, 4, "S", 9)), {"S 4: 1/1 0/5 | 1"}},
        {"absurd op count",
         MapText("1", EventText({{1, 1}, {0, 5}}, {1}, 4, "S", -1, 1000000000)), {"S 4: 1/1 0/5 | 1"}},
        {"fewer inputs claimed",
         MapText("1", EventText({{1, 1}, {0, 5}}, {0}, 4, "S", 1, 0)), {"S 4: 1/1 |"}},
        {"input element missing",
         MapText("1", "<InputEventDef><InputCodes><InputCodesCount>3</InputCodesCount>"
                      "<InputCode_0><IOtype>1</IOtype><Code>2</Code></InputCode_0>"
                      "<InputCode_2><IOtype>1</IOtype><Code>3</Code></InputCode_2>"
                      "</InputCodes></InputEventDef><Action>7</Action><ActionName>P</ActionName>"),
         {"P 7: 1/2 -1/0 1/3 |"}},
        {"op code element missing",
         MapText("1", "<InputEventDef><InputCodes><InputCodesCount>0</InputCodesCount></InputCodes>"
                      "<InputOpCodes><InputOpCodesCount>3</InputOpCodesCount>"
                      "<InputOpCode_0><Inputop>1</Inputop></InputOpCode_0>"
                      "<InputOpCode_2><Inputop>1</Inputop></InputOpCode_2>"
                      "</InputOpCodes></InputEventDef><Action>7</Action><ActionName>P</ActionName>"),
         {"P 7: | 1 0 1"}},
        {"inputs out of order",
         MapText("1", "<InputEventDef><InputCodes><InputCodesCount>3</InputCodesCount>"
                      "<InputCode_1><IOtype>1</IOtype><Code>5</Code></InputCode_1>"
                      "<InputCode_0><IOtype>1</IOtype><Code>4</Code></InputCode_0>"
                      "<InputCode_2><IOtype>1</IOtype><Code>6</Code></InputCode_2>"
                      "</InputCodes></InputEventDef><Action>7</Action><ActionName>P</ActionName>"),
         {"P 7: 1/4 -1/0 1/6 |"}},
        {"chain without lists", MapText("1", "<InputEventDef/><Action>5</Action><ActionName>E</ActionName>"),
         {"E 5: |"}},
        {"no action and no name", MapText("1", "<InputEventDef/>"), {" 0: |"}},
        {"other root", "<SOUND_MAP><NumberEvents>1</NumberEvents>" + a + "</SOUND_MAP>", {}},
    };
    // The loop's c hides the string c above, whose text the cases have already taken in.
    for (const Case& c : cases)
        EXPECT_EQ(ParseMap(c.text), c.events) << c.what;
}

TEST(EventMap, OpCodesOneThenZeroReadAsAndThenOr)
{
    const std::vector<std::string> events =
        ParseMap(MapText("1", EventText({{1, KEY_A}, {1, KEY_B}, {1, KEY_C}}, {1, 0}, 6, "PAGEUP")));
    // The codes must stay in file order, 1 before 0. The chain test for "A AND B OR C" uses the
    // same list and shows that it means (A AND B) OR C.
    ASSERT_EQ(events, (std::vector<std::string>{"PAGEUP 6: 1/1 1/2 1/3 | 1 0"}));
}

TEST(EventMap, FindGivesTheFirstEventOfThatExactName)
{
    EventManager manager(EmptyMapPath());
    manager.CreateEvents();
    Event& second = manager.Events.emplace_back();
    second.ActionName = "SELECT";
    // Comparing addresses tells the two SELECT events apart; their names alone could not. The
    // first stands at index 2 and the added one at the end.
    EXPECT_EQ(manager.Find("SELECT"), &manager.Events[2]);
    // Neither case nor a trailing space is forgiven, and a name that isn't there gives a null
    // pointer, which callers have to check for.
    EXPECT_EQ(manager.Find("select"), nullptr);
    EXPECT_EQ(manager.Find("SELECT "), nullptr);
    EXPECT_EQ(manager.Find("NO_SUCH_EVENT"), nullptr);
}

TEST(EventMap, ReleaseEmptiesTheMapAndKeepsLastEvent)
{
    EventManager manager(EmptyMapPath());
    manager.CreateEvents();
    manager.LastEvent = NEXT_GAME;
    manager.Release();
    EXPECT_TRUE(manager.Events.empty());
    // Release drops the events but not the last code reported, so that code can still be read
    // afterwards.
    EXPECT_EQ(manager.LastEvent, NEXT_GAME);
}

TEST(EventMap, DemoMapBindsEveryActionAndIsInTheWrittenForm)
{
    const std::string demo = std::string(OLVANTI_DEMO_DIR) + "/config/inputs.evt";
    EventManager manager(EmptyMapPath());
    manager.LoadXML(demo);
    // A change to the demo map has to be repeated here. An entry such as "1/32 0/13 0/9 | 0 1"
    // reads as key 32 OR (joystick byte 13 AND byte 9).
    EXPECT_EQ(Describe(manager), (std::vector<std::string>{
        "NEXT_GAME 0: 1/85 0/1 | 0",
        "PREV_GAME 1: 1/84 0/0 | 0",
        "SELECT 4: 1/67 1/28 1/117 0/4 | 0 0 0",
        "EXIT 5: 1/59 0/12 | 0",
        "PREV_CATAGORY 3: 1/82 0/2 | 0",
        "NEXT_CATAGORY 2: 1/83 0/3 | 0",
        "PAGEUP 6: 1/80 1/119 0/5 | 0 0",
        "PAGEDOWN 7: 1/81 1/75 0/6 | 0 0",
        "NEXT_EMULATOR 8: 1/115 0/7 | 0",
        "PREV_EMULATOR 9: 1/26 0/8 | 0",
        "NEXT_SONG 10: 1/32 0/13 0/9 | 0 1",
        "PREV_SONG 11: 1/33 0/13 0/10 | 0 1",
        "ADD_TO_FAVORITES 12: 1/22 0/11 | 0",
        "NEXT_SCREEN 13: 1/24 0/9 | 0",
        "PREV_SCREEN 14: 1/3 0/10 | 0",
        "EXIT_AND_SHUTDOWN 15: 1/58 |",
    }));

    TempDir dir;
    manager.SaveXML(dir / "inputs.evt");
    // Written to a temporary folder, so the demo file itself is never touched; equal bytes show
    // that it is in the form SaveXML produces.
    EXPECT_EQ(ReadBytes(dir / "inputs.evt"), ReadBytes(demo));

    // Button 10 is the joystick's shift: with button 6 it changes the song,
    // button 6 alone changes the screen.
    struct Case {
        // Indexes into JoyState. A joystick's buttons start at its byte 4, so button 6 is byte 9
        // and button 10 is byte 13.
        std::vector<int> joyBytes;
        int action;
    };
    // Bytes 13 and 9 satisfy both NEXT_SONG and NEXT_SCREEN. NEXT_SONG stands earlier in the map,
    // and its firing clears the bytes and restarts the delay, so NEXT_SCREEN stays quiet. Putting
    // the screen events first would break the shift.
    const Case cases[] = {{{9}, NEXT_SCREEN}, {{13, 9}, NEXT_SONG}, {{13, 10}, PREV_SONG},
                          {{10}, PREV_SCREEN}, {{13}, -1}};
    for (const Case& c : cases) {
        ClearInputState();
        for (int byte : c.joyBytes)
            JoyState[byte] = 1;
        LastInputTime = 0;
        curtimems.store(1000);
        // Set back to no event, or a case in which nothing fires would show the code of the case
        // before.
        manager.LastEvent = -1;
        manager.MatchEvents(125);
        EXPECT_EQ(manager.LastEvent, c.action) << c.joyBytes.size();
    }
}

}  // namespace
