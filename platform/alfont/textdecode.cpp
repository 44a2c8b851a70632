#include "platform/alfont/textdecode.h"

namespace alfont {

namespace {

// The well-formed UTF-8 lead bytes, what each carries and the smallest code
// its sequence may encode (anything below would be an overlong form).
struct SequenceForm {
    unsigned char firstLead, lastLead;
    int continuations;
    unsigned char leadBits;
    uint32_t least;
};

constexpr SequenceForm kForms[] = {
    {0xC2, 0xDF, 1, 0x1F, 0x80},
    {0xE0, 0xEF, 2, 0x0F, 0x800},
    {0xF0, 0xF4, 3, 0x07, 0x10000},
};

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code of the sequence at p, or 0 when p holds none; *length its bytes.
uint32_t DecodeSequence(const unsigned char* p, int* length)
{
    for (const SequenceForm& form : kForms) {
        if (p[0] < form.firstLead || p[0] > form.lastLead)
            continue;
        uint32_t code = p[0] & form.leadBits;
        // Each byte is tested before the next is read, so a NUL ends the
        // sequence and the string is never read past its end.
        for (int i = 1; i <= form.continuations; ++i) {
            if (!IsContinuation(p[i]))
                return 0;
            code = (code << 6) | (p[i] & 0x3F);
        }
        if (code < form.least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return 0;
        *length = 1 + form.continuations;
        return code;
    }
    return 0;
}

}  // namespace

uint32_t NextCharacter(const unsigned char** text)
{
    int length = 0;
    const uint32_t code = DecodeSequence(*text, &length);
    if (code == 0) {
        const uint32_t latin1 = **text;
        ++*text;
        return latin1;
    }
    *text += length;
    return code;
}

}  // namespace alfont
