// The "progress" command of the astronauta binary: shows or edits a progress file from the shell.
#pragma once

#include <iostream>
#include <string>
#include <string_view>

/// `progress show FILE`: prints one line per record, in list order, "fase estrelas
/// estrelasPegas desbloqueada" as decimal integers; exit code 0.
/// `progress save FILE FASE ESTRELAS PEGAS DESBLOQUEADA`: loads FILE when it exists, replaces
/// the record of FASE as the game does and rewrites the file; exit code 0.
/// A file that cannot be read (or, for show, is missing) or written: the reason on `err`, the
/// file left as it was, exit code 1. Bad arguments: the usage on `err`, exit code 2.
/// argv[0] is "progress".
int progressCommand(int argc, char** argv, std::ostream& out = std::cout, std::ostream& err = std::cerr);

/// The command's two usage lines, the first one opening with inicio ("usage: " or as many
/// blanks), the second indented to match.
std::string usoDoProgresso(std::string_view inicio);
