// kelmora-brain: Kelmora's opponent for tournament managers, speaking the Gomocup protocol
// on standard input and output; `kelmora-brain bench` plays the bench games and prints their
// signature and time; `kelmora-brain review FILE.psq` prints the review of a recorded game.
#include <cstring>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "brain/BenchGames.h"
#include "brain/Brain.h"
#include "platform/Random.h"
#ifdef KELMORA_REVIEW
#include "brain/review/ReviewCommand.h"
#endif

namespace {

const char kUsage[] =
    "Usage: kelmora-brain [-h | --help | -v | --version | -s | --stats | bench]\n"
#ifdef KELMORA_REVIEW
    "       kelmora-brain review FILE.psq [--ms N] [--second]\n"
#endif
    "Kelmora's opponent as a Gomocup engine: with no option it reads the protocol's commands\n"
    "on standard input and answers each on one line on standard output. It plays freestyle\n"
    "(rule 0: five or more in a row wins), exactly five (rule 1) and renju (rule 4).\n"
    "\n"
    "  -h, --help      print this help and exit\n"
    "  -v, --version   print the version and exit\n"
    "  -s, --stats     after each move of the search, print its depth, nodes and time on\n"
    "                  standard error\n"
    "  bench           play the bench games, print their signature and the time taken\n"
#ifdef KELMORA_REVIEW
    "  review FILE.psq review the recorded game for its first side: one line a mark, the\n"
    "                  ball's number from 1, missed-win, win-given or unknown (not proved\n"
    "                  either way within the budget), then the winning line; --ms N gives\n"
    "                  the review about N ms (8000 unless told), --second reviews the\n"
    "                  second side's balls\n"
#endif
    ;

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "bench") return bench::Run();
#ifdef KELMORA_REVIEW
    if (argc >= 2 && std::string(argv[1]) == "review")
        return review::Run(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
#endif
    const bool bStats = argc == 2 && (!std::strcmp(argv[1], "-s") || !std::strcmp(argv[1], "--stats"));
    if (argc > 1 && !bStats) {
        const bool bHelp = !std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "--help");
        const bool bVersion = !std::strcmp(argv[1], "-v") || !std::strcmp(argv[1], "--version");
        if (argc == 2 && bHelp) return std::cout << kUsage, 0;
        if (argc == 2 && bVersion) return std::cout << "kelmora-brain " KELMORA_VERSION "\n", 0;
        std::cerr << "kelmora-brain: unknown argument '" << argv[bHelp || bVersion ? 2 : 1] << "'\n\n" << kUsage;
        return 2;
    }
    // One seed per run, as the game takes it; "INFO seed S" fixes it for a reproducible match.
    platform::Srand(static_cast<uint32_t>(std::time(nullptr)));
    std::ios::sync_with_stdio(false);
    CBrain brain;
    std::string line;
    std::vector<std::string> answers;
    while (std::getline(std::cin, line)) {
        answers.clear();
        const bool bGoOn = brain.Handle(line, answers);
        for (const std::string& a : answers) std::cout << a << '\n';
        if (bStats && brain.LastSearch().nNodes) {
            const search::Result& r = brain.LastSearch();
            std::cerr << "depth " << r.nDepth << " nodes " << r.nNodes << " time_us " << r.nElapsedUs << " score "
                      << r.nScore << (r.bForcedWin ? " forced" : "") << (r.bOnlyMove ? " only" : "") << '\n';
            brain.ClearLastSearch();
        }
        // The manager waits for every answer line: never leave one in the buffer.
        std::cout.flush();
        if (!bGoOn) break;
    }
    return 0;
}
