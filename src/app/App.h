#pragma once

namespace wm {

// Parses the command line, boots the game and runs it; returns the process exit code.
int RunApp(int argc, char** argv);

}  // namespace wm
