// kelmora-brain: Kelmora's opponent for tournament managers, speaking the Gomocup protocol
// on standard input and output; `kelmora-brain bench` plays the bench games and prints their
// signature and time.
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "brain/BenchGames.h"
#include "brain/Brain.h"
#include "platform/Random.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "bench") return bench::Run();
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
        // The manager waits for every answer line: never leave one in the buffer.
        std::cout.flush();
        if (!bGoOn) break;
    }
    return 0;
}
