/*
 * Runs the progress command in-process and checks its exit code, its two output streams and what
 * it leaves on disk. Each test works in its own temporary folder, filled from corpus bytes or by
 * the command's own save, and passes argument lists through one helper that captures the result.
 * The exit codes told apart are 0 for success, 1 for a file that can't be read or written, and 2
 * for bad arguments.
 */
#include "progress/progressCommand.h"

#include <gtest/gtest.h>

#include <sstream>

#include "progress/BytesProgresso.h"
#include "progress/PastaTemporaria.h"

namespace {

struct Saida {
  int codigo;
  std::string out;
  std::string err;
};

// Takes the arguments by value because argv needs writable pointers into them; the command name
// goes in first, since a later insert could move the strings and leave those pointers dangling.
Saida roda(std::vector<std::string> args) {
  args.insert(args.begin(), "progress");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  std::ostringstream out, err;
  const int codigo = progressCommand(static_cast<int>(argv.size()), argv.data(), out, err);
  return {codigo, out.str(), err.str()};
}

const char* kUso =
    "usage: astronauta progress show FILE\n"
    "       astronauta progress save FILE FASE ESTRELAS PEGAS DESBLOQUEADA\n";

}  // namespace

TEST(progressCommand, showPrintsOneLinePerRecordInListOrder) {
  PastaTemporaria pasta;
  const std::string arquivo = pasta.arquivo("fases.gd");
  PastaTemporaria::escreve(arquivo, arquivoDoCorpus("mono-repetidas.gd"));
  const Saida s = roda({"show", arquivo});
  EXPECT_EQ(s.codigo, 0);
  // Level 3 appears twice: show neither merges nor sorts records.
  EXPECT_EQ(s.out, "3 5 5 1\n1 1 0 1\n3 5 2 1\n");
  EXPECT_EQ(s.err, "");
  PastaTemporaria::escreve(arquivo, arquivoDoCorpus("mono-300-vagas.gd"));
  EXPECT_EQ(roda({"show", arquivo}).out, "7 2147483647 -2147483648 -1\n");
}

TEST(progressCommand, saveCreatesOrEditsTheFileAsTheGameDoes) {
  PastaTemporaria pasta;
  const std::string arquivo = pasta.arquivo("fases.gd");
  EXPECT_EQ(roda({"save", arquivo, "1", "1", "0", "1"}).codigo, 0);
  EXPECT_EQ(roda({"save", arquivo, "2", "5", "4", "1"}).codigo, 0);
  const Saida s = roda({"save", arquivo, "1", "3", "-2147483648", "1"});
  EXPECT_EQ(s.codigo, 0);
  EXPECT_EQ(s.out + s.err, "");
  // Saving level 1 again replaces its record and moves it to the end, so level 2 now comes first.
  EXPECT_EQ(roda({"show", arquivo}).out, "2 5 4 1\n1 3 -2147483648 1\n");
}

TEST(progressCommand, anUnreadableFileIsReportedAndLeftAsItWas) {
  PastaTemporaria pasta;
  const std::string arquivo = pasta.arquivo("fases.gd");
  std::vector<std::uint8_t> ruim = arquivoDoCorpus("mono-5.gd");
  // Offset 0x1b5 is 437 and 0x63 is 99, the two decimal numbers in the expected message.
  ruim[0x1b5] = 0x63;  // a record type that does not exist
  PastaTemporaria::escreve(arquivo, ruim);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"show", arquivo}, std::vector<std::string>{"save", arquivo, "1", "1", "0", "1"}}) {
    const Saida s = roda(args);
    EXPECT_EQ(s.codigo, 1) << args[0];
    EXPECT_EQ(s.out, "") << args[0];
    EXPECT_EQ(s.err, arquivo + ": offset 437: unknown record type 99\n") << args[0];
    EXPECT_EQ(PastaTemporaria::le(arquivo), ruim) << args[0];
  }
  // The lock file stays behind in the folder, but no partial or temporary copy does.
  EXPECT_EQ(pasta.conteudo(), (std::vector<std::string>{"astronauta.lock", "fases.gd"}));
  const Saida faltando = roda({"show", pasta.arquivo("outro.gd")});
  EXPECT_EQ(faltando.codigo, 1);
  EXPECT_EQ(faltando.err, pasta.arquivo("outro.gd") + ": no such file\n");
  EXPECT_EQ(roda({"save", pasta.arquivo("sem/pasta.gd"), "1", "1", "0", "1"}).codigo, 1);
}

TEST(progressCommand, badArgumentsPrintTheUsage) {
  PastaTemporaria pasta;
  const std::string arquivo = pasta.arquivo("fases.gd");
  const std::vector<std::vector<std::string>> casos = {
      {},
      {"list", arquivo},
      {"show"},
      {"show", arquivo, "extra"},
      {"save", arquivo, "1", "1", "0"},
      {"save", arquivo, "1", "1", "0", "1", "9"},
  };
  for (const auto& args : casos) {
    const Saida s = roda(args);
    EXPECT_EQ(s.codigo, 2) << ::testing::PrintToString(args);
    EXPECT_EQ(s.err, kUso) << ::testing::PrintToString(args);
  }
  // The last integers are one past each end of the 32-bit range; -2147483648 itself is accepted by
  // the save test above.
  for (const char* numero : {"x", "", "1x", " 1", "+1", "2147483648", "-2147483649", "1.5"}) {
    const Saida s = roda({"save", arquivo, "1", numero, "0", "1"});
    EXPECT_EQ(s.codigo, 2) << numero;
    EXPECT_EQ(s.err,
              std::string("astronauta progress: ESTRELAS must be a 32-bit integer, not \"") + numero + "\"\n" + kUso);
  }
  // Not even the lock file appears, so arguments are refused before the folder is touched.
  EXPECT_EQ(pasta.conteudo(), std::vector<std::string>{}) << "nothing is written on bad arguments";
}
