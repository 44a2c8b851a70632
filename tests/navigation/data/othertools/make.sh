#!/usr/bin/env bash
# Writes the favourites files of this folder the way other tools write
# them: Python's two XML writers (ElementTree, minidom) and xmllint's
# formatter. Each holds the entry "cafe" titled "Café" in its own encoding.
# The files are kept as written; run this again only to remake them.
#   tests/navigation/data/othertools/make.sh
set -euo pipefail
cd "$(dirname "$0")"

python3 - <<'PY'
import xml.dom.minidom
import xml.etree.ElementTree as ET

def header(root, count):
    for tag, text in [("Catagory_Name", "Favoris"), ("Catagory_Image", None),
                      ("Number_Of_Entries", str(count)), ("Version", "2")]:
        ET.SubElement(root, tag).text = text

def entry(parent, name, title):
    e = ET.SubElement(parent, "Entry")
    ET.SubElement(e, "m_gamename").text = name
    ET.SubElement(e, "m_description").text = title
    return e

# ElementTree, declared Latin-1, all on one line.
root = ET.Element("GameList")
header(root, 1)
entry(root, "cafe", "Café")
ET.ElementTree(root).write("etree-latin1.xml", encoding="ISO-8859-1", xml_declaration=True)

# ElementTree, UTF-8, indented with LF line ends, a comment between entries.
root = ET.Element("GameList")
header(root, 2)
entry(root, "cafe", "Café")
root.append(ET.Comment(" the owner's second pick "))
entry(root, "kiosk", "Kiosk & Co")
tree = ET.ElementTree(root)
ET.indent(tree, space="    ")
tree.write("etree-utf8-indented.xml", encoding="UTF-8", xml_declaration=True)

# ElementTree, declared windows-1252 (a character set beside Latin-1).
root = ET.Element("GameList")
header(root, 1)
entry(root, "cafe", "Café")
ET.ElementTree(root).write("etree-cp1252.xml", encoding="windows-1252", xml_declaration=True)

# minidom, a declaration naming no encoding (so UTF-8), a comment before
# the root, a CDATA title, pretty-printed with tabs.
doc = xml.dom.minidom.Document()
doc.appendChild(doc.createComment(" favourites kept by hand "))
root = doc.createElement("GameList")
doc.appendChild(root)
for tag, text in [("Catagory_Name", "Favoris"), ("Catagory_Image", ""), ("Number_Of_Entries", "1"),
                  ("Version", "2")]:
    e = doc.createElement(tag)
    if text:
        e.appendChild(doc.createTextNode(text))
    root.appendChild(e)
e = doc.createElement("Entry")
root.appendChild(e)
name = doc.createElement("m_gamename")
name.appendChild(doc.createTextNode("cafe"))
e.appendChild(name)
title = doc.createElement("m_description")
title.appendChild(doc.createCDATASection("Café <Deluxe>"))
e.appendChild(title)
with open("minidom-pretty.xml", "w", encoding="utf-8") as out:
    out.write(doc.toprettyxml(indent="\t"))
PY

# xmllint's formatter, asked for Latin-1, over a file in the written form
# with a comment and a processing instruction after the root.
printf '<GameList>\r\n<Catagory_Name>Favoris</Catagory_Name>\r\n<Catagory_Image/>\r\n<Number_Of_Entries>1</Number_Of_Entries>\r\n<Version>2</Version>\r\n<Entry>\r\n<m_gamename>cafe</m_gamename>\r\n<m_description>Caf&#233;</m_description>\r\n</Entry>\r\n</GameList>\r\n<!-- exported -->\r\n<?editor saved?>\r\n' |
  xmllint --format --encode ISO-8859-1 - >xmllint-latin1.xml
