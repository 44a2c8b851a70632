#pragma once

// Letter case as the system folds it: A to Z and a to z only. Bytes from
// 0x80 up are never folded, whatever the host's locale says, so that name
// keys, comparisons and upper-casing agree with each other.

inline char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
