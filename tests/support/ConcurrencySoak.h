// Two games on one data folder and imports into it, killed with kill -9 at random moments:
// the real binary, headless, for a set time. Each game plays a slot's level (painting, with an
// autosave every few frames and a save when it quits) or browses the menu; a third process
// imports levels into the same slots one after another. A killer picks a running process at
// random intervals and ends it with SIGKILL, mid-save or not.
//
// Afterwards every file must be whole and agree with the others:
//  - every slot file and every backup is a level the game's reader calls sound and that ends
//    with the entry every level of the soak ends with (a wall in the world's last cell): a
//    file cut short, even at an entry boundary, lacks it;
//  - the names cache and the preferences are JSON of the game's form;
//  - after one more start of the menu (which believes the slot files and mends the cache),
//    the cache names what each slot file holds, and no temporary is left in the folder.
// A run that ends by itself must end as the game promises: 0, or 2 for a slot another game
// holds; 1 only when it says another game held its slot, never "could not be updated".
//
//   ConcurrencySoakOptions o;
//   o.binary = TG_BINARY;
//   o.seconds = 30;
//   ConcurrencySoakReport r = runConcurrencySoak(o, std::cout);
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

struct ConcurrencySoakOptions {
    std::string binary;
    std::uint64_t seed = 1;
    double seconds = 30;
    std::string dataDir;  // empty: a fresh temporary directory, removed afterwards unless a fault
    // Mean time between two kills, in seconds.
    double meanSecondsBetweenKills = 0.25;
};

struct ConcurrencySoakReport {
    int runs = 0;          // processes started: games, menus and imports
    int kills = 0;         // of them, ended by the soak's kill -9
    int refusedHeld = 0;   // games and imports that found their slot open in another game
    int cacheMended = 0;   // slots the last menu found the cache wrong about (a kill between files)
    int filesChecked = 0;  // slot files and backups checked whole
    std::vector<std::string> faults;
    bool ok() const { return faults.empty(); }
};

ConcurrencySoakReport runConcurrencySoak(const ConcurrencySoakOptions& options, std::ostream& out);

}  // namespace testing_support
