/*
 * One table of fields drives an entry's ways in and out: XML and binary, written and read by loops
 * over the same rows. Save and Load go by element name, while SaveBin and LoadBin handle bare
 * values, so there the row order is the whole format. FitsBin is asked of every entry before a
 * cache is begun, so that SaveBin meets no text too long to be read back.
 */
#include "catalogue/gameentry.h"

#include "catalogue/binfields.h"
#include "foundation/xmlhelper.h"
#include "platform/markup/markupstl.h"

namespace {

// The entry's fields in file order, each with the element that holds it;
// the binary cache stores them in the same order.
// Exactly one of the two member pointers is set. The names are built once:
// a large list reads them hundreds of thousands of times.
struct EntryField {
    std::string element;
    std::string GameEntry::*text;
    int GameEntry::*number;
};

// Adding, removing or moving a row changes the cache record. A cache carries no version, so one
// whose stamp is still current would be read by the new layout. The smallest record size in
// gamelistcache.cpp counts these rows by kind, 13 texts and 5 numbers, and must follow.
const EntryField kFields[] = {
    {"m_gamename", &GameEntry::m_gamename, nullptr},
    {"m_description", &GameEntry::m_description, nullptr},
    {"m_manufacturer", &GameEntry::m_manufacturer, nullptr},
    {"m_cloneof", &GameEntry::m_cloneof, nullptr},
    {"m_catinfo", &GameEntry::m_catinfo, nullptr},
    {"year", nullptr, &GameEntry::year},
    {"orientation", &GameEntry::orientation, nullptr},
    {"screentype", &GameEntry::screentype, nullptr},
    {"xsize", nullptr, &GameEntry::xsize},
    {"ysize", nullptr, &GameEntry::ysize},
    {"controls", &GameEntry::controls, nullptr},
    {"NOSP", nullptr, &GameEntry::NOSP},
    {"MNOP", nullptr, &GameEntry::MNOP},
    {"Gameplay", &GameEntry::Gameplay, nullptr},
    {"ControlLayout", &GameEntry::ControlLayout, nullptr},
    {"DriverStatus", &GameEntry::DriverStatus, nullptr},
    {"Emulator", &GameEntry::Emulator, nullptr},
    {"RomParms", &GameEntry::RomParms, nullptr},
};

}  // namespace

void GameEntry::Save(CMarkupSTL* doc) const
{
    for (const EntryField& field : kFields) {
        if (field.text)
            SaveXMLString(doc, field.element, this->*field.text);
        else
            SaveXMLVar(doc, field.element, this->*field.number);
    }
}

void GameEntry::Load(CMarkupSTL* doc)
{
    for (const EntryField& field : kFields) {
        if (field.text)
            LoadXMLString(doc, field.element, &(this->*field.text));
        else
            LoadXMLVar(doc, field.element, &(this->*field.number));
    }
}

bool GameEntry::SaveBin(BinWriter* file) const
{
    for (const EntryField& field : kFields) {
        if (field.text)
            SaveBinString(this->*field.text, file);
        else
            SaveBinInt(this->*field.number, file);
    }
    return true;
}

bool GameEntry::FitsBin() const
{
    for (const EntryField& field : kFields) {
        if (field.text && !BinTextFits(this->*field.text))
            return false;
    }
    return true;
}

bool GameEntry::LoadBin(BinReader* file)
{
    for (const EntryField& field : kFields) {
        bool read = field.text ? LoadBinString(&(this->*field.text), file)
                               : LoadBinInt(&(this->*field.number), file);
        // The entry is already in the list when this fails, so the caller's Release frees the
        // half-filled one.
        if (!read)
            return false;
    }
    return true;
}

void GameEntry::CopyFrom(const GameEntry& other)
{
    *this = other;
}
