// The verbs of a replay line ("mouse", "touch", "key", ...): each one a small reader that takes
// the words after the verb and fills in one action, or says in one phrase what it expected.
// Replay::parse reads the frame number and the verb, then hands the line to the verb's reader.
#pragma once

#include <optional>
#include <sstream>
#include <string>

#include "engine/Replay.h"

namespace engine {

// The rest of one replay line, after its frame number and verb.
class ReplayWords {
public:
    explicit ReplayWords(std::istringstream& words) : words_(words) {}

    // The next word; empty at the end of the line.
    std::string next();
    // The next word, unless the line ends there or a comment starts.
    std::optional<std::string> optional();
    // The rest of the line as it stands (typed text, a file name), one leading blank dropped.
    std::string rest();
    // Reads "X Y" as a point on or near a screen. On a fault, `pointFault` holds the reason
    // when the numbers were there but lie off every screen.
    bool point(Vec2& p);
    // True when nothing but a comment follows.
    bool ends();
    const std::string& pointFault() const { return pointFault_; }

private:
    std::istringstream& words_;
    std::string pointFault_;
};

// The phrase that names what went wrong, or nothing when the action was read.
using ReplayFault = std::optional<std::string>;
using ReplayVerbReader = ReplayFault (*)(ReplayWords& words, ReplayAction& action);

// The reader of a verb, or null for a verb no replay knows.
ReplayVerbReader replayVerb(const std::string& verb);

bool parseReplayInt(const std::string& s, int& out);

}  // namespace engine
