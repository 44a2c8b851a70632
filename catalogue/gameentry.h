#pragma once

// One game of a category: the 18 values of its game-list entry, in file
// order. m_gamename is the game's identity everywhere (ROM and artwork file
// names, launch, positions, look-ups) and is compared exactly.

#include <string>

class BinReader;
class BinWriter;
class CMarkupSTL;

class GameEntry {
public:
    std::string m_gamename;
    std::string m_description;
    std::string m_manufacturer;
    std::string m_cloneof;
    std::string m_catinfo;
    int year = -1;
    std::string orientation;
    std::string screentype;
    int xsize = -1;
    int ysize = -1;
    std::string controls;
    int NOSP = -1;
    int MNOP = -1;
    std::string Gameplay;
    std::string ControlLayout;
    std::string DriverStatus;
    std::string Emulator;
    std::string RomParms;

    // Adds the 18 elements, in field order, inside the current entry element.
    void Save(CMarkupSTL* doc) const;
    // Reads them back, each searched forward from the previous one; a
    // missing element clears its field (0 or "", not the constructor's -1).
    void Load(CMarkupSTL* doc);
    void CopyFrom(const GameEntry& other);

    // The entry's record in the binary cache: the 18 values in the same
    // order. LoadBin is false when the file ends inside the record or a
    // text is longer than a cache holds; the fields read so far keep what
    // they read. FitsBin: whether every text is short enough for a cache.
    bool SaveBin(BinWriter* file) const;
    bool LoadBin(BinReader* file);
    bool FitsBin() const;
};
