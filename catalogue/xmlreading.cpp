/*
 * Enters and leaves a document's elements in pairs, so that after each read the cursor is back on
 * the level it came from.
 */
#include "catalogue/xmlreading.h"

RootLevel::RootLevel(CMarkupSTL* doc, const char* rootName)
    : m_level(doc), m_entered(doc->FindElem(rootName) && doc->IntoElem())
{
    if (!m_entered)
        m_level = &m_empty;
}

void RootLevel::Leave()
{
    if (m_entered)
        m_level->OutOfElem();
    // Makes a second call harmless.
    m_entered = false;
}

void ForEachNumberedElement(CMarkupSTL* doc, const char* prefix, long count,
                            const std::function<void(CMarkupSTL*)>& read)
{
    ReadNumberedElements(doc, prefix, count, [&](int) {
        if (doc->IntoElem()) {
            read(doc);
            doc->OutOfElem();
        }
    });
}
