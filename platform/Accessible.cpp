#include "platform/Accessible.h"

namespace platform {

bool AccButtonCentre(const std::vector<CAccItem>& items, int i, CPoint& centre) {
    if (i < 0 || i >= static_cast<int>(items.size()) || items[i].kind != CAccItem::Kind::Button ||
        items[i].rect.IsRectEmpty())
        return false;
    centre = items[i].rect.CenterPoint();
    return true;
}

std::string AccSpoken(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace platform
