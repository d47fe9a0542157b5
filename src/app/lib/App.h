// Runs the game from its command line: returns the process exit status.
#pragma once

#include <string>
#include <vector>

namespace app {

int runApp(const std::vector<std::string>& args);

}  // namespace app
