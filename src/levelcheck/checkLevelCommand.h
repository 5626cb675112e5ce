// The "check-level" command of the astronauta binary: the level checker over map files.
#pragma once

#include <iostream>

/// `check-level FILE.tmj...`: checks every map against the level rules and prints one line per
/// finding, "MAP: WHERE: RULE: TEXT", on `out`, then "MAP: passes" for each clean map. Exit
/// code 0 when every map passes, 1 with findings, 2 without files or when the levels' plan
/// (levels/plano.json) cannot be read. argv[0] is "check-level".
int checkLevelCommand(int argc, char** argv, std::ostream& out = std::cout, std::ostream& err = std::cerr);
