// kelmora-brain's command handler: the input is a manager's session, split into lines as the
// engine reads them. Every answer must be one printable line, every stone on the board once.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCommon.h"
#include "brain/Brain.h"
#include "platform/Random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Srand(1);
    CBrain brain;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> answers;
    // The opponent's move takes milliseconds: a bounded session keeps the runs many.
    for (int n = 0; n < 64 && !rest.empty(); ++n) {
        const size_t nl = rest.find('\n');
        const std::string_view line = rest.substr(0, nl);
        rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
        answers.clear();
        const bool bGoOn = brain.Handle(line, answers);
        for (const std::string& a : answers) {
            fuzz::Require(!a.empty());
            fuzz::Require(std::none_of(a.begin(), a.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }));
        }
        if (brain.Started()) {
            const auto& h = brain.History();
            fuzz::Require(static_cast<int>(h.size()) <= brain.Size() * brain.Size());
            for (size_t i = 0; i < h.size(); ++i) {
                fuzz::Require(brain.Game().OnBoard(h[i].x, h[i].y));
                fuzz::Require(brain.Game().Cell(h[i].x, h[i].y).HasBall());
                for (size_t j = 0; j < i; ++j) fuzz::Require(h[j].x != h[i].x || h[j].y != h[i].y);
            }
        }
        if (!bGoOn) break;
    }
    return 0;
}
