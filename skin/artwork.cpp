/*
 * Finds the artwork file of a game for a kind such as snaps or flyers. ResolveFile turns the kind
 * into one of the emulator's directories, then tries the game's name and after it the name in
 * m_cloneof, each with the emulator's media extensions. The path is written only when a file
 * exists.
 */
#include "skin/artwork.h"

#include "catalogue/emulator.h"
#include "catalogue/gameentry.h"
#include "core/olvantife.h"
#include "foundation/dirmanager.h"
#include "foundation/fileutil.h"

namespace {

// The emulator's directory for an artwork kind given in capitals; none for
// a kind without one.
const std::string* KindDirectory(const Emulator& emulator, const std::string& kind)
{
    // Pairs a kind with a pointer to the Emulator member holding its directory, so a new kind
    // takes just one more row.
    struct Kind {
        const char* name;
        const std::string Emulator::*directory;
    };
    static const Kind kinds[] = {
        {"SNAPS", &Emulator::SnapsPath},
        {"TITLES", &Emulator::TitlesPath},
        {"MARQUEES", &Emulator::MarqueesPath},
        {"CABINETS", &Emulator::CabinetsPath},
        {"FLYERS", &Emulator::FlyersPath},
        {"CONTROLPANELS", &Emulator::ControlPanelsPath},
        {"BEZELS", &Emulator::BezelsPath},
        {"BOXARTS", &Emulator::BoxArtsPath},
        {"BOXART", &Emulator::BoxArtsPath},
        {"COVERS", &Emulator::CoversPath},
        {"OTHER1", &Emulator::Other1Path},
        {"OTHER2", &Emulator::Other2Path},
        {"OTHER3", &Emulator::Other3Path},
    };
    for (const Kind& k : kinds) {
        if (kind == k.name)
            return &(emulator.*k.directory);
    }
    return nullptr;
}

// The first file of that name with one of the media extensions, in their
// order.
bool FindWithExtensions(const Emulator& emulator, const std::string& stem, std::string* path)
{
    for (ListItem* node = emulator.MediaExtensions.head; node; node = node->next) {
        // The dot is added here, so the extensions in the list are expected without one.
        const std::string candidate = stem + "." + *static_cast<std::string*>(node->item);
        if (FileExists(candidate.c_str())) {
            *path = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace

bool ResolveFile(std::string kind, const GameEntry* game, std::string* path, Emulator* emulator)
{
    if (!emulator)
        emulator = OlvantiFE::Instance()->CurrentEmulator();
    if (!emulator || !game)
        return false;

    // The table is compared exactly and in capitals; kind is a copy, so the caller's string keeps
    // its case.
    ToUpper(&kind);
    const std::string* directory = KindDirectory(*emulator, kind);
    // An empty directory would leave just the separator in front of the name, so it counts as not
    // configured.
    if (!directory || directory->empty())
        return false;

    const std::string base = *directory + pathsep;
    if (FindWithExtensions(*emulator, base + game->m_gamename, path))
        return true;
    // Reached only after the game's own name has failed with every extension, so its own picture
    // wins even with a later extension.
    return !game->m_cloneof.empty() && FindWithExtensions(*emulator, base + game->m_cloneof, path);
}
