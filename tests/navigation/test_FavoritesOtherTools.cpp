// ADD_TO_FAVORITES on favourites files other tools wrote (Python's
// ElementTree and minidom, xmllint's formatter, pugixml): each is still a
// file a standard XML reader accepts afterwards, with the title the game
// has, and everything it held stays byte for byte but the count.
// xmllint and pugixml are the referees.
#include "catalogue/favorites.h"

#include "catalogue/gameentry.h"
#include "catalogue/gamelist.h"
#include "tests/navigation/navigationfixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A favourites file as pugixml writes one: a byte-order mark, a
// declaration, comments and an instruction around the root, a CDATA
// title, tabs and LF line ends.
std::string WrittenByPugixml()
{
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_comment).set_value(" made by hand ");
    pugi::xml_node root = doc.append_child("GameList");
    root.append_child("Catagory_Name").text() = "Favoris";
    root.append_child("Catagory_Image");
    root.append_child("Number_Of_Entries").text() = "1";
    root.append_child("Version").text() = "2";
    pugi::xml_node entry = root.append_child("Entry");
    entry.append_child("m_gamename").text() = "cafe";
    entry.append_child("m_description").append_child(pugi::node_cdata).set_value("Caf\xC3\xA9 <Deluxe>");
    root.append_child(pugi::node_comment).set_value(" more to come ");
    doc.append_child(pugi::node_pi).set_name("editor");
    std::ostringstream out;
    doc.save(out, "\t", pugi::format_default | pugi::format_write_bom, pugi::encoding_utf8);
    return out.str();
}

struct OtherToolsFile {
    std::string made;
    std::string text;
};

std::vector<OtherToolsFile> OtherToolsFiles()
{
    std::vector<OtherToolsFile> files;
    for (const char* name : {"etree-latin1.xml", "etree-utf8-indented.xml", "etree-cp1252.xml", "minidom-pretty.xml",
                             "xmllint-latin1.xml"})
        files.push_back({name, ReadHostBytes(std::string(std::getenv("OLVANTI_TEST_DATA")) + "/othertools/" + name)});
    files.push_back({"pugixml", WrittenByPugixml()});
    return files;
}

class FavoritesOtherTools : public NavigationCatalogue {
protected:
    // Adds alpha's current game, g1, under the title.
    bool Add(const std::string& title)
    {
        GameList* list = CurrentList(*alpha());
        GameEntry game;
        game.CopyFrom(*static_cast<GameEntry*>(list->CurGame->item));
        game.m_description = title;
        return AddToFavorites(*alpha()->FindFavorites(), game);
    }
    std::string Host() const { return dir.path() + "/lists/favorite.xml"; }
};

// The text with the entry of g1 taken out, and with it the line end put
// before it when `withLineEnd`, and the count put back.
std::string WithoutTheNewEntry(std::string text, const std::string& oldCount, bool withLineEnd)
{
    size_t begin = text.find("<Entry>\r\n<m_gamename>g1</m_gamename>");
    if (begin == std::string::npos)
        return text;
    const size_t end = text.find("</Entry>\r\n", begin) + std::string("</Entry>\r\n").size();
    if (withLineEnd && begin >= 2)
        begin -= 2;
    text.erase(begin, end - begin);
    return std::regex_replace(text, std::regex("<Number_Of_Entries>[0-9]+</Number_Of_Entries>"),
                              "<Number_Of_Entries>" + oldCount + "</Number_Of_Entries>");
}

TEST_F(FavoritesOtherTools, EveryFileStaysValidWithTheTitleAndAllItHeld)
{
    const struct {
        const char* what;
        std::string bytes;
        std::string utf8;  // the title as a reader decodes it
    } titles[] = {
        {"a title from a UTF-8 list", "Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC"},
        {"a title from a Latin-1 list", "Cr\xE8me", "Cr\xC3\xA8me"},
    };
    for (const OtherToolsFile& file : OtherToolsFiles()) {
        for (const auto& title : titles) {
            SCOPED_TRACE(file.made + ", " + title.what);
            dir.Write("lists/favorite.xml", file.text);
            ASSERT_EQ(std::system(("xmllint --noout " + Host()).c_str()), 0) << "the fixture is no valid XML";
            std::smatch count;
            ASSERT_TRUE(std::regex_search(file.text, count, std::regex("<Number_Of_Entries>([0-9]+)<")));

            ASSERT_TRUE(Add(title.bytes));
            const std::string after = dir.Read("lists/favorite.xml");
            EXPECT_EQ(std::system(("xmllint --noout " + Host()).c_str()), 0) << after;
            pugi::xml_document referee;
            ASSERT_TRUE(referee.load_file(Host().c_str(), pugi::parse_default | pugi::parse_declaration));
            pugi::xml_node last;
            for (pugi::xml_node entry : referee.child("GameList").children("Entry"))
                last = entry;
            EXPECT_STREQ(last.child_value("m_gamename"), "g1");
            EXPECT_EQ(std::string(last.child_value("m_description")), title.utf8);
            EXPECT_EQ(referee.child("GameList").child("Number_Of_Entries").text().as_int(),
                      std::stoi(count[1]) + 1);

            EXPECT_TRUE(WithoutTheNewEntry(after, count[1], false) == file.text ||
                        WithoutTheNewEntry(after, count[1], true) == file.text)
                << after;
            GameList list;
            ASSERT_TRUE(list.Load(FavoritesFile()));
            EXPECT_EQ(GameNames(list).back(), "g1");
        }
    }
}

}  // namespace
