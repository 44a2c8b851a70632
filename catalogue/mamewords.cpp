#include "catalogue/mamewords.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

bool MameTurnedSideways(const std::string& rotate)
{
    return rotate == "90" || rotate == "270";
}

std::string MameOrientation(const std::string& rotate)
{
    return MameTurnedSideways(rotate) ? "vertical" : "horizontal";
}

std::string MameControlWord(const std::string& type, const std::string& ways)
{
    if (type == "only_buttons")
        return std::string();
    // Ways are "4", "8", "vertical2" or "3 (half4)": the leading number
    // counts, a vertical stick is marked in front.
    std::string digits;
    bool vertical = false;
    size_t i = 0;
    if (ways.compare(0, 8, "vertical") == 0) {
        vertical = true;
        i = 8;
    }
    for (; i < ways.size() && IsDigit(ways[i]); ++i)
        digits += ways[i];
    if (digits.empty())
        return type;
    return (vertical ? "v" : "") + type + digits + "way";
}
