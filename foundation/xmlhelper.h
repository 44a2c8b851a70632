#pragma once

// The value convention of every XML file of the front end: each value is an
// element of its own whose text is the value, a record is an element holding
// its values, and a string list is an element holding "ListCount" and one
// element per item, named after the list with the index appended
// (Emulators0, Emulators1, ...).
//
// Writers add their element after the current one and make it current, so
// consecutive calls write in call order. Readers search forward from the
// current element; a found element becomes current. A missing element leaves
// the position unchanged, returns false and clears the target (0, false or
// ""): callers that want another default test the result.
//
// Numbers are 32-bit as the files have always held them: "%d" on writing,
// the C library's atoi of a 32-bit system on reading (leading blanks, a
// sign, the digits up to the first other character; beyond the range the
// nearest limit).

#include <string>
#include <string_view>

class CMarkupSTL;
class List;

bool SaveXMLString(CMarkupSTL* doc, std::string_view name, const std::string& value);
bool SaveXMLVar(CMarkupSTL* doc, std::string_view name, int value);
bool SaveXMLLongVar(CMarkupSTL* doc, std::string_view name, long value);
bool SaveXMLChar(CMarkupSTL* doc, std::string_view name, unsigned char value);
// "True" or "False".
bool SaveXMLBool(CMarkupSTL* doc, std::string_view name, bool value);
// The list element, its "ListCount" and one element per std::string* item.
bool SaveXMLStringList(CMarkupSTL* doc, std::string_view name, const List* list);

bool LoadXMLString(CMarkupSTL* doc, std::string_view name, std::string* value);
bool LoadXMLVar(CMarkupSTL* doc, std::string_view name, int* value);
bool LoadXMLLongVar(CMarkupSTL* doc, std::string_view name, long* value);
// The low 8 bits of the number.
bool LoadXMLChar(CMarkupSTL* doc, std::string_view name, unsigned char* value);
// True exactly for the text "True".
bool LoadXMLBool(CMarkupSTL* doc, std::string_view name, bool* value);
// Appends a new std::string per item to `list` (the caller frees them with
// DelStrList). Every item present is read; a missing one reads as "" (at
// most kMaxMissingItems of them, numberedelements.h). The list ends with
// the last item element present, whatever "ListCount" claims. False, with
// nothing appended and the position unchanged, when the list element is
// missing.
bool LoadXMLStringList(CMarkupSTL* doc, std::string_view name, List* list);
