#include "catalogue/mameimport.h"

#include "catalogue/gameentry.h"
#include "catalogue/gamelist.h"
#include "catalogue/mamewords.h"
#include "core/log.h"
#include "platform/markup/markupstream.h"

#include <climits>
#include <cstdlib>
#include <vector>

// The import of the list of games that MAME writes about itself: one entry
// per "game" element of the "mame" document ("machine" in the lists of
// today's MAME), with the values the skins show. Each game's values are
// searched forward in the order MAME writes them (description, year,
// manufacturer, screen, controls), so a value out of that order is not
// found, as with every reader of the front end.
//
// Today's full list is hundreds of MB of which the import takes a few
// values per game: it is read as a stream, each game's values kept only
// until the game's end, so that the import needs little more memory than
// the list it fills.

namespace {

// atoi as a 32-bit C library gives it: the leading decimal number, 0 for
// none, the nearest limit for one out of range (never a wrapped value).
int LeadingNumber(const std::string& text)
{
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

enum class Part { Description, Year, Manufacturer, Screen, Input };

// A child element of a game that holds a value the import takes, with its
// place among all the game's children.
struct Child {
    Part part;
    int position;
    std::string text;  // description, year, manufacturer; a screen's type
    std::string orientation;
    std::string width, height;
    std::string controls;
};

class MameListReader : public MarkupHandler {
public:
    explicit MameListReader(GameList* list) : m_list(list) {}

    const std::string& RootName() const { return m_root; }

    void StartElement(int depth, std::string_view name, const MarkupTag& tag) override
    {
        if (depth == 1) {
            m_root = name;
        } else if (depth == 2) {
            StartGame(name, tag);
        } else if (m_game && depth == 3) {
            StartChild(name, tag);
        } else if (m_game && depth == 4 && m_input >= 0 && name == "control" && !m_controlSeen) {
            // Today's lists: the first control of the first player.
            m_controlSeen = true;
            Child& input = m_children[static_cast<size_t>(m_input)];
            if (input.controls.empty())
                input.controls = MameControlWord(tag.Attribute("type"), tag.Attribute("ways"));
        }
    }

    void EndElement(int depth, std::string_view, std::string_view value) override
    {
        if (!m_game)
            return;
        if (depth == 3) {
            if (m_valueOf >= 0)
                m_children[static_cast<size_t>(m_valueOf)].text = value;
            m_valueOf = m_input = -1;
        } else if (depth == 2) {
            FinishGame();
            m_game = nullptr;
        }
    }

private:
    void StartGame(std::string_view name, const MarkupTag& tag)
    {
        m_game = nullptr;
        if (m_root != "mame" || (name != "game" && name != "machine"))
            return;
        // Devices (chips, slot cards) are machines of today's lists too,
        // but none can be started as a game.
        if (tag.Attribute("isdevice") == "yes")
            return;
        m_game = new GameEntry;
        m_list->Games.Add(m_game);
        tag.Attribute("name", &m_game->m_gamename);
        tag.Attribute("cloneof", &m_game->m_cloneof);
        m_children.clear();
        m_position = 0;
    }

    void StartChild(std::string_view name, const MarkupTag& tag)
    {
        const int position = m_position++;
        const auto add = [&](Part part) -> Child& {
            m_children.push_back(Child{part, position, {}, {}, {}, {}, {}});
            return m_children.back();
        };
        if (name == "description") {
            add(Part::Description);
        } else if (name == "year") {
            add(Part::Year);
        } else if (name == "manufacturer") {
            add(Part::Manufacturer);
        } else if (name == "video") {
            Child& screen = add(Part::Screen);
            tag.Attribute("screen", &screen.text);
            tag.Attribute("orientation", &screen.orientation);
            tag.Attribute("width", &screen.width);
            tag.Attribute("height", &screen.height);
            return;
        } else if (name == "display") {
            // Today's lists: the type, and the rotation in degrees. Their
            // size is the screen's before it is turned, where the older
            // "video" gave it as seen: a vertical game's is turned back, so
            // that both forms give the entry the same size.
            Child& screen = add(Part::Screen);
            tag.Attribute("type", &screen.text);
            const std::string rotate = tag.Attribute("rotate");
            screen.orientation = MameOrientation(rotate);
            const bool turned = MameTurnedSideways(rotate);
            tag.Attribute(turned ? "height" : "width", &screen.width);
            tag.Attribute(turned ? "width" : "height", &screen.height);
            return;
        } else if (name == "input") {
            tag.Attribute("control", &add(Part::Input).controls);
            m_input = static_cast<int>(m_children.size()) - 1;
            m_controlSeen = false;
            return;
        } else {
            return;
        }
        m_valueOf = static_cast<int>(m_children.size()) - 1;
    }

    // The first child of that part after the one found before, which then
    // becomes the one found; none leaves the position where it was.
    const Child* FindForward(Part part, int* position) const
    {
        for (const Child& child : m_children) {
            if (child.position > *position && child.part == part) {
                *position = child.position;
                return &child;
            }
        }
        return nullptr;
    }

    void FinishGame()
    {
        int position = -1;
        if (const Child* child = FindForward(Part::Description, &position))
            m_game->m_description = child->text;
        const Child* year = FindForward(Part::Year, &position);
        m_game->year = year ? LeadingNumber(year->text) : 0;
        if (const Child* child = FindForward(Part::Manufacturer, &position))
            m_game->m_manufacturer = child->text;
        if (const Child* screen = FindForward(Part::Screen, &position)) {
            m_game->screentype = screen->text;
            m_game->orientation = screen->orientation;
            m_game->xsize = LeadingNumber(screen->width);
            m_game->ysize = LeadingNumber(screen->height);
        }
        if (const Child* input = FindForward(Part::Input, &position))
            m_game->controls = input->controls;
    }

    GameList* m_list;
    std::string m_root;
    GameEntry* m_game = nullptr;  // the game being read; none outside one
    std::vector<Child> m_children;
    int m_position = 0;
    int m_valueOf = -1;  // the child whose text the element's end gives
    int m_input = -1;    // the input being read
    bool m_controlSeen = false;
};

}  // namespace

bool ImportMameList(const std::string& path, GameList* list, std::string* reason)
{
    list->Release();
    MameListReader reader(list);
    MarkupStream stream;
    const MarkupStream::Result result = stream.Read(path, &reader);
    if (result != MarkupStream::Result::Read) {
        list->Release();
        *reason = result == MarkupStream::Result::Unreadable
                      ? "it cannot be read: " + stream.Reason()
                      : "it is not a well-formed XML document (at line " + std::to_string(stream.ErrorLine()) + ")";
        return false;
    }
    if (reader.RootName() != "mame") {
        *reason = "its root element is \"" + reader.RootName() + "\", not \"mame\"";
        return false;
    }
    if (list->Games.Count() == 0) {
        *reason = "it holds no \"game\" nor \"machine\" element";
        return false;
    }
    return true;
}

bool GameList::ParseMameXML(const std::string& path)
{
    std::string reason;
    if (ImportMameList(path, this, &reason))
        return true;
    Log("could not import the MAME list %s: %s", path.c_str(), reason.c_str());
    return false;
}
