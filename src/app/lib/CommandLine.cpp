/*
 * Turns the argument strings into an Options and builds the help and version texts. Parsing and
 * help walk the same flag table, so a new row there is both accepted and listed, while the
 * synopsis at the top of the help is written by hand. Parsing has two stages: each flag checks and
 * stores its own values in the order given, then the combinations are judged once all are known,
 * so those checks don't depend on the order of the flags.
 */
#include "app/lib/CommandLine.h"

#include <algorithm>
#include <cstring>

#include "app/lib/CommandLineFlags.h"
#include "engine/platform/EchoedInput.h"

namespace app {

std::string usage() {
    std::string text =
        "usage: tilegarden [--data-dir DIR] [--scene N] [--headless] [--size WxH] [--frames N]\n"
        "                  [--frame-time S] [--replay FILE] [--screenshot FILE] [--log FILE]\n"
        "                  [--sound-log FILE] [--seed N] [--ads-game-id ID] [--check-level FILE]\n"
        "                  [--help] [--version]\n"
        "       tilegarden [--data-dir DIR] --export-level SLOT FILE\n"
        "       tilegarden [--data-dir DIR] --import-level FILE SLOT [--force]\n"
        "       tilegarden --render-level FILE OUT.png [--cell-pixels N]\n"
        "       tilegarden ... [--host] [--port N] [--join-code CODE] [--join ADDRESS[:PORT]]\n"
        "                  [--player-name NAME] [--discovery-address ADDR]\n"
        "\n";
    // Each flag with its values, then its help in a column of its own; a flag too long for the
    // first column has its help start on the next line.
    constexpr std::size_t column = 22;
    const std::string indent(column, ' ');
    for (const Flag& flag : commandLineFlags()) {
        std::string head = std::string("  ") + flag.name;
        if (*flag.values) head += std::string(" ") + flag.values;
        text += head;
        // A head of at most 20 characters shares the line with its help and leaves a gap of two
        // spaces or more: "  --data-dir DIR" has 16, so 6 spaces follow.
        if (head.size() + 2 <= column) {
            text += std::string(column - head.size(), ' ');
        } else {
            text += "\n" + indent;
        }
        for (const char* c = flag.help; *c; ++c) {
            text += *c;
            // Help of several lines stays in its column, since each newline inside it is followed
            // by the indent.
            if (*c == '\n') text += indent;
        }
        text += '\n';
    }
    return text;
}

std::string versionLine() { return std::string(programName) + " " + TG_VERSION + "\n"; }

std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options o;
    const auto table = commandLineFlags();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        const auto flag = std::find_if(table.begin(), table.end(),
                                       [&](const Flag& f) { return name == f.name || (f.alias && name == f.alias); });
        if (flag == table.end()) {
            error = "unknown flag '" + engine::echoed(name) + "'";
            return std::nullopt;
        }
        const std::size_t count = static_cast<std::size_t>(valueCount(*flag));
        // The subtraction can't wrap, as i is below args.size(). With only "--export-level 3"
        // given, 2 - 0 - 1 leaves 1 argument where 2 are needed.
        if (args.size() - i - 1 < count) {
            error = name + " expects a value";
            return std::nullopt;
        }
        if (!flag->apply(o, std::span<const std::string>(args).subspan(i + 1, count), error)) return std::nullopt;
        // Steps over the values, so they are never looked up as flags, even when they start with
        // dashes.
        i += count;
    }
    // What the flags mean together.
    const int verbs =
        !o.checkLevel.empty() + o.exportSlot.has_value() + o.importSlot.has_value() + !o.renderFile.empty();
    // The slots are counted by has_value, not by number, because slot 0 is a valid one.
    if (verbs > 1) {
        error = "--check-level, --export-level, --import-level and --render-level go one at a time";
        return std::nullopt;
    }
    if (o.force && !o.importSlot) {
        error = "--force goes only with --import-level";
        return std::nullopt;
    }
    // A window plays the player's own input; a replay that silently did nothing would look
    // like a run that passed.
    if (!o.replay.empty() && !o.headless) {
        error = "--replay plays only in a headless run: add --headless";
        return std::nullopt;
    }
    const Options::Together& t = o.together;
    if (t.host && !t.join.empty()) {
        error = "--host and --join go one at a time: a game is hosted or joined";
        return std::nullopt;
    }
    // Single player levels have the odd build indices: 3 is the level of slot 1 and passes, while
    // 4 is its two-player level and is refused, as is the menu at 0.
    if (t.host && (o.scene < 1 || o.scene % 2 == 0)) {
        error = "--host hosts a single player's level: add --scene 2s + 1 for save slot s";
        return std::nullopt;
    }
    if (!t.join.empty() && t.joinCode.empty()) {
        error = "--join needs the host's --join-code";
        return std::nullopt;
    }
    if (t.port && *t.port == 0 && !t.host) {
        error = "--port 0 (any free port) goes only with --host";
        return std::nullopt;
    }
    if (t.any() && (!o.checkLevel.empty() || o.exportSlot || o.importSlot || !o.renderFile.empty())) {
        error =
            "--host and --join start a game: they go with no --check-level, --export-level, --import-level or "
            "--render-level";
        return std::nullopt;
    }
    // Works because cellPixels stays unset until the flag is given; runApp fills in the default
    // later.
    if (o.cellPixels && o.renderFile.empty()) {
        error = "--cell-pixels goes only with --render-level";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
