// A stand-alone copy of the "progress" command for the cross-checks with the runtime's own
// serialiser: progress_tool progress show FILE | progress save FILE F E P D.
// (Named .cc so that the unit-test binary, which takes every .cpp under tests/, leaves it out.)
#include "progress/progressCommand.h"

int main(int argc, char** argv) {
  if (argc < 2) return progressCommand(1, argv);
  return progressCommand(argc - 1, argv + 1);
}
