// The game's command line, read before any window or display is opened.
#pragma once

// Prints the help or the version, or moves into the data folder the options name.
// Returns the exit code when the program must end at once, or -1 to go on and open the window.
int HandleCommandLine(int argc, char** argv);
