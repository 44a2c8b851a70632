// The sound map file. Its elements, in the order readers rely on:
//
//   SoundMap
//     PlayListFileName
//     PlayMp3              True or False
//     Random               True or False
//     SoundMapEvents
//       NumberEvents
//       Entry_0 .. { SoundFile, EventCode }
//
// NumberEvents says how many entries to read, but a damaged file may claim
// more than it holds: reading stops at the first entry that is missing.
#include "sound/soundmanager.h"

#include "foundation/savefile.h"
#include "foundation/xmlhelper.h"
#include "platform/markup/markupstl.h"
#include "sound/soundfilecheck.h"

#include <string>

namespace {

std::string EntryName(int index)
{
    return "Entry_" + std::to_string(index);
}

}  // namespace

void SoundManager::Load(const std::string& path)
{
    ChangeToStartDir();
    CMarkupSTL doc;
    if (!doc.Load(path)) {
        // A missing sound map is the quiet way to keep the one in force; one
        // that is there but cannot be used is worth a line.
        if (!path.empty() && !doc.FileMissing())
            ReportSoundFile("sound map", path, doc.GetError());
        return;
    }

    SoundMapFileName = path;
    Release();

    // Missing elements read as "", False or 0, also when the root is not
    // the expected one.
    bool inMap = doc.FindElem("SoundMap") && doc.IntoElem();
    LoadXMLString(&doc, "PlayListFileName", &PlayListFileName);
    LoadXMLBool(&doc, "PlayMp3", &PlayMp3);
    LoadXMLBool(&doc, "Random", &Random);

    if (inMap && doc.FindElem("SoundMapEvents") && doc.IntoElem()) {
        int count = 0;
        LoadXMLVar(&doc, "NumberEvents", &count);
        for (int i = 0; i < count && doc.FindElem(EntryName(i)); ++i) {
            doc.IntoElem();
            auto* entry = new soundentry{0, ""};
            LoadXMLString(&doc, "SoundFile", &entry->SoundFile);
            LoadXMLVar(&doc, "EventCode", &entry->EventCode);
            Entries.Add(entry);
            doc.OutOfElem();
        }
        doc.OutOfElem();
    }
    if (inMap)
        doc.OutOfElem();

    // A copy: reading the playlist sets PlayListFileName from its argument.
    LoadMP3PlayList(std::string(PlayListFileName));
}

void SoundManager::Save(const std::string& path)
{
    ChangeToStartDir();
    CMarkupSTL doc;
    doc.AddElem("SoundMap");
    doc.IntoElem();
    SaveXMLString(&doc, "PlayListFileName", PlayListFileName);
    SaveXMLBool(&doc, "PlayMp3", PlayMp3);
    SaveXMLBool(&doc, "Random", Random);

    doc.AddElem("SoundMapEvents");
    doc.IntoElem();
    SaveXMLVar(&doc, "NumberEvents", Entries.Count());
    int index = 0;
    for (ListItem* node = Entries.head; node; node = node->next, ++index) {
        const auto* entry = static_cast<const soundentry*>(node->item);
        doc.AddElem(EntryName(index));
        doc.IntoElem();
        SaveXMLString(&doc, "SoundFile", entry->SoundFile);
        SaveXMLVar(&doc, "EventCode", entry->EventCode);
        doc.OutOfElem();
    }
    doc.OutOfElem();
    doc.OutOfElem();
    SaveOrLog(path, doc);
}
