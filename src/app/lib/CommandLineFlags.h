// The table of the game's command-line flags: each flag's name, the names of the values it
// takes, its line of help, and the small handler that checks those values and stores them in
// the options. Adding a flag is adding an entry here (and its field to Options); the parser,
// the --help text and the unknown-flag error all read the table.
#pragma once

#include <span>
#include <string>

#include "app/lib/CommandLine.h"

namespace app {

struct Flag {
    const char* name;    // "--data-dir"; the first entry of a name also answers to `alias`
    const char* values;  // "DIR", "SLOT FILE" or "" for a switch: how many words follow the flag
    const char* help;    // --help's text, "\n" between its lines
    // Checks and stores the flag's values; on a fault says why in `error` and returns false.
    bool (*apply)(Options& options, std::span<const std::string> values, std::string& error);
    const char* alias = nullptr;
};

std::span<const Flag> commandLineFlags();

// How many values a flag takes: the words of its `values`.
int valueCount(const Flag& flag);

}  // namespace app
