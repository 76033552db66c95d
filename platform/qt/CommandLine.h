// The game's command line, read before any window or display is opened.
#pragma once

#include <string>

// Prints the help or the version, or moves into the data folder the options name.
// Returns the exit code when the program must end at once, or -1 to go on and open the window.
int HandleCommandLine(int argc, char** argv);
// The same; with --export-games the folder to write the games into comes back in exportDir
// (absolute, as it was named before the move into the data folder), and no window opens.
int HandleCommandLine(int argc, char** argv, std::string& exportDir);

// The data folder of the desktop menu's starts: $XDG_DATA_HOME/kelmora (~/.local/share/kelmora).
std::string UserDataFolder();
