/*
 * Searches for a game's file under the current emulator's directories and extensions, building one
 * candidate path at a time. With directories A and B and extensions "zip" and "7z", the order is A
 * zip, A 7z, B zip, B 7z.
 */
#include "catalogue/romlookup.h"

#include "catalogue/emulator.h"
#include "catalogue/gameentry.h"
#include "core/olvantife.h"
#include "foundation/dirmanager.h"
#include "foundation/fileutil.h"

bool RomFileExists(const std::string& name, std::string* path, std::string* ext)
{
    Emulator* emu = OlvantiFE::Instance()->CurrentEmulator();
    if (emu) {
        for (ListItem* p = emu->RomPaths.head; p; p = p->next) {
            const std::string& dir = *static_cast<std::string*>(p->item);
            for (ListItem* e = emu->RomExtensions.head; e; e = e->next) {
                const std::string& extension = *static_cast<std::string*>(e->item);
                // Nothing is trimmed: a directory listed with a trailing
                // separator gives two, as the stored definitions expect.
                std::string candidate = dir + pathsep + name;
                // An empty extension in the list tries the name alone, without a trailing dot.
                if (!extension.empty())
                    candidate += "." + extension;
                if (FileExists(candidate.c_str())) {
                    *path = dir;
                    *ext = extension;
                    return true;
                }
            }
        }
    }
    // Also reached when there is no current emulator; clearing keeps a result of an earlier search
    // from passing as this one's.
    path->clear();
    ext->clear();
    return false;
}

bool RomFileExists(const GameEntry* entry, std::string* path, std::string* ext)
{
    return RomFileExists(entry->m_gamename, path, ext);
}
