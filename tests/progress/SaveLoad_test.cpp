/*
 * Checks the progress store against real files in a temporary folder. SaveFase merges a record
 * into the list in memory and rewrites the whole file, while Load reads the file and makes a new
 * list the store's own. That list is static state shared by the process, so the tests call
 * Reinicia whenever the next Load must show what is on disk and not what memory still holds.
 * Expected bytes come from the corpus files, and expected lists are compared in order, because a
 * saved level moves to the end.
 */
#include "progress/SaveLoad.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/services/DataFolder.h"
#include "progress/ArquivoProgresso.h"
#include "progress/BytesProgresso.h"
#include "progress/PastaTemporaria.h"
#include "progress/ProgressoEscritor.h"
#include "support/FileSizeLimit.h"

namespace {

// Copies the records out of their pointers, so that lists compare by content and order and not by
// which objects they hold. No entry may be null.
std::vector<ProgressoFase> valores(const ListaProgresso& l) {
  std::vector<ProgressoFase> v;
  for (const auto& r : l) v.push_back(*r);
  return v;
}

// The store outlives each test, so it is reset on both sides: once the folder is set, and again
// before the folder setting is withdrawn.
class SaveLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    astro::log::setConsole(false);
    astro::setDataFolder(pasta.caminho());
    SaveLoad::Reinicia();
  }
  void TearDown() override {
    SaveLoad::Reinicia();
    astro::setDataFolder("");
    astro::log::setConsole(true);
  }
  std::string arquivo() const { return pasta.arquivo("fases.gd"); }

  // Built before SetUp and destroyed after TearDown, so the folder exists for as long as the store
  // points to it.
  PastaTemporaria pasta;
  astro::LogCapture log;
};

}  // namespace

TEST_F(SaveLoadTest, pathIsTheDataFolderAndFasesGd) {
  EXPECT_EQ(SaveLoad::Caminho(), pasta.caminho() + "/fases.gd");
}

// The record is put in memory only and never saved. A missing file gives a null pointer, not an
// empty list, and does not clear what memory holds.
TEST_F(SaveLoadTest, loadWithoutAFileGivesNoListAndKeepsTheStoresList) {
  SaveLoad::savedGamesFases->adiciona(std::make_shared<ProgressoFase>(1, 1, 0, 1));
  const auto antes = SaveLoad::savedGamesFases;
  EXPECT_EQ(SaveLoad::Load(), nullptr);
  EXPECT_EQ(SaveLoad::savedGamesFases, antes);
  EXPECT_EQ(antes->size(), 1u);
}

TEST_F(SaveLoadTest, loadHandsOutTheStoresOwnListWhichLaterSavesEdit) {
  SaveLoad::SaveFase(ProgressoFase(1, 1, 0, 1));
  const auto velha = SaveLoad::savedGamesFases;
  const auto lida = SaveLoad::Load();
  ASSERT_NE(lida, nullptr);
  EXPECT_EQ(lida, SaveLoad::savedGamesFases);
  EXPECT_NE(lida, velha) << "each Load makes a new list";
  // Passed as a pointer, unlike the saves by value above, so that the check below can compare
  // identity.
  auto registro = std::make_shared<ProgressoFase>(2, 5, 3, 1);
  SaveLoad::SaveFase(registro);
  ASSERT_EQ(lida->size(), 2u);
  EXPECT_EQ((*lida)[1], registro) << "the caller's list holds the very record saved";
  EXPECT_EQ(velha->size(), 1u) << "a list replaced by Load is no longer the store's";
}

TEST_F(SaveLoadTest, everySaveRewritesTheWholeFileAsTheRuntimeWould) {
  const std::vector<ProgressoFase> registros = {{1, 3, 3, 1}, {2, 5, 4, 1}, {3, 4, 0, 1}, {4, 1, 0, 1}, {5, 1, 0, 1}};
  for (const ProgressoFase& p : registros) SaveLoad::SaveFase(p);
  EXPECT_EQ(PastaTemporaria::le(arquivo()), arquivoDoCorpus("mono-5.gd"));
  EXPECT_EQ(pasta.conteudo(), (std::vector<std::string>{"astronauta.lock", "fases.gd"})) << "no temporary file is left";

  // Without the reset, the values could come from the list still in memory.
  SaveLoad::Reinicia();
  const auto lida = SaveLoad::Load();
  ASSERT_NE(lida, nullptr);
  EXPECT_EQ(valores(*lida), registros);
  // Replacing a level removes its old record and appends the new one, so the order becomes 1, 3,
  // 4, 5, 2. The newest record wins even with fewer stars taken, here 1 in place of 4.
  SaveLoad::SaveFase(ProgressoFase(2, 5, 1, 1));
  EXPECT_EQ(valores(*SaveLoad::Load()),
            (std::vector<ProgressoFase>{{1, 3, 3, 1}, {3, 4, 0, 1}, {4, 1, 0, 1}, {5, 1, 0, 1}, {2, 5, 1, 1}}));
  EXPECT_TRUE(log.lines().empty()) << "the store logs nothing of its own";
}

// Counterpart of the missing file: a file that holds a list of no records gives a list, not null.
TEST_F(SaveLoadTest, emptyFileListReadsAsAnEmptyList) {
  PastaTemporaria::escreve(arquivo(), arquivoDoCorpus("mono-vazia.gd"));
  const auto lida = SaveLoad::Load();
  ASSERT_NE(lida, nullptr);
  EXPECT_TRUE(lida->empty());
}

TEST_F(SaveLoadTest, starSumsComeFromTheStoresList) {
  PastaTemporaria::escreve(arquivo(), arquivoDoCorpus("mono-14.gd"));
  SaveLoad::Load();
  EXPECT_EQ(SaveLoad::SomaEstrelas(), 77);
  EXPECT_EQ(SaveLoad::SomaEstrelasPegas(), 57);
  // Two records at the Int32 maximum bring the sum to 57 + 4294967294 = 4294967351, which fits
  // only if the total is kept in 64 bits.
  SaveLoad::SaveFase(ProgressoFase(15, 2147483647, 2147483647, 1));
  SaveLoad::SaveFase(ProgressoFase(16, 2147483647, 2147483647, 1));
  EXPECT_EQ(SaveLoad::SomaEstrelasPegas(), 57 + 2LL * 2147483647);
}

TEST_F(SaveLoadTest, anUnreadableFileFailsLoadAndIsLeftAlone) {
  std::vector<std::uint8_t> ruim = arquivoDoCorpus("mono-5.gd");
  // Cutting the last 30 bytes leaves a valid beginning, so reading fails partway and the error can
  // name an offset.
  ruim.resize(ruim.size() - 30);
  PastaTemporaria::escreve(arquivo(), ruim);
  SaveLoad::savedGamesFases->adiciona(std::make_shared<ProgressoFase>(9, 1, 0, 1));
  const auto antes = SaveLoad::savedGamesFases;
  try {
    SaveLoad::Load();
    ADD_FAILURE() << "Load read a truncated file";
  } catch (const ErroProgresso& e) {
    EXPECT_EQ(std::string(e.what()).rfind(arquivo() + ": offset ", 0), 0u) << e.what();
  }
  // A failed Load must not replace the list: the same object is still there with its record. Nor
  // does Load move or change the bad file; that is left to the next save.
  EXPECT_EQ(SaveLoad::savedGamesFases, antes);
  EXPECT_EQ(valores(*antes), (std::vector<ProgressoFase>{{9, 1, 0, 1}}));
  EXPECT_EQ(PastaTemporaria::le(arquivo()), ruim);

  std::filesystem::remove(arquivo());
  std::filesystem::create_directory(arquivo());
  EXPECT_THROW(SaveLoad::Load(), ErroProgresso) << "a folder in the file's place";
}

TEST_F(SaveLoadTest, savingOverAFileThisRunCouldNotReadMovesItAsideFirst) {
  const std::vector<std::uint8_t> lixo = {'n', 'a', 'o', ' ', 'e', ' ', 'u', 'm', ' ', 's', 'a', 'v', 'e'};
  PastaTemporaria::escreve(arquivo(), lixo);
  // Number 1 is taken, so the new file must go to number 2 and leave the older one untouched.
  PastaTemporaria::escreve(arquivo() + ".ilegivel-1", {'x'});  // left by an earlier run
  EXPECT_THROW(SaveLoad::Load(), ErroProgresso);

  // The save moves the unread file away before writing, so the player's bytes are kept.
  SaveLoad::SaveFase(ProgressoFase(1, 1, 0, 1));
  EXPECT_EQ(PastaTemporaria::le(arquivo() + ".ilegivel-2"), lixo);
  EXPECT_EQ(PastaTemporaria::le(arquivo() + ".ilegivel-1"), std::vector<std::uint8_t>{'x'});
  EXPECT_EQ(log.texts(astro::LogLevel::Error),
            std::vector<std::string>{"PROGRESSO ILEGÍVEL MOVIDO " + arquivo() + " -> " + arquivo() + ".ilegivel-2"});
  EXPECT_EQ(valores(*SaveLoad::Load()), (std::vector<ProgressoFase>{{1, 1, 0, 1}}));

  // The Load just above succeeded, so this save has no reason to move anything, and the log stays
  // at one line.
  SaveLoad::SaveFase(ProgressoFase(2, 1, 0, 1));
  EXPECT_EQ(pasta.conteudo(),
            (std::vector<std::string>{"astronauta.lock", "fases.gd", "fases.gd.ilegivel-1", "fases.gd.ilegivel-2"}))
      << "a file read in this run is simply replaced";
  EXPECT_EQ(log.lines().size(), 1u);
}

// Returns the new path, or an empty string when there was nothing to move. After the move, Load
// finds no file and gives null, and the next save neither moves nor logs again.
TEST_F(SaveLoadTest, moveArquivoIlegivelIsAnOperationOfItsOwn) {
  EXPECT_EQ(SaveLoad::MoveArquivoIlegivel(), "") << "no file, nothing to move";
  EXPECT_TRUE(log.lines().empty());
  PastaTemporaria::escreve(arquivo(), {1, 2, 3});
  EXPECT_THROW(SaveLoad::Load(), ErroProgresso);
  EXPECT_EQ(SaveLoad::MoveArquivoIlegivel(), arquivo() + ".ilegivel-1");
  EXPECT_EQ(SaveLoad::Load(), nullptr);
  SaveLoad::SaveFase(ProgressoFase(1, 1, 0, 1));
  EXPECT_EQ(pasta.conteudo(), (std::vector<std::string>{"astronauta.lock", "fases.gd", "fases.gd.ilegivel-1"}));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SaveLoadTest, aFailedWriteRaisesKeepsTheOldFileAndTheNewRecordInMemory) {
  SaveLoad::SaveFase(ProgressoFase(1, 1, 0, 1));
  const std::vector<std::uint8_t> antes = PastaTemporaria::le(arquivo());
  {
    // The serialisation header and library record alone take 17 + 76 = 93 bytes, so no save fits
    // in 64. The limit lasts only to the end of this block, which lets the later saves through.
    const astro::test::FileSizeLimit limite(64);
    try {
      SaveLoad::SaveFase(ProgressoFase(2, 3, 3, 1));
      ADD_FAILURE() << "SaveFase reported a failed write as done";
    } catch (const ErroProgresso& e) {
      EXPECT_NE(std::string(e.what()).find(arquivo()), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(PastaTemporaria::le(arquivo()), antes);
  EXPECT_EQ(pasta.conteudo(), (std::vector<std::string>{"astronauta.lock", "fases.gd"}))
      << "the temporary file is removed";
  // The record enters the list before the write is tried, so a failure on disk does not lose it.
  EXPECT_EQ(valores(*SaveLoad::savedGamesFases), (std::vector<ProgressoFase>{{1, 1, 0, 1}, {2, 3, 3, 1}}));
  // Load adds to the file's records those that only memory has, here level 2, without writing
  // anything itself.
  EXPECT_EQ(valores(*SaveLoad::Load()), (std::vector<ProgressoFase>{{1, 1, 0, 1}, {2, 3, 3, 1}}))
      << "the old file read back does not take the win out of memory";
  EXPECT_EQ(PastaTemporaria::le(arquivo()), antes);

  // The next save, on a freed disk, writes the win that failed too.
  SaveLoad::SaveFase(ProgressoFase(3, 1, 0, 1));
  // Drops the list in memory, so that all three records must come from the file.
  SaveLoad::Reinicia();
  EXPECT_EQ(valores(*SaveLoad::Load()), (std::vector<ProgressoFase>{{1, 1, 0, 1}, {2, 3, 3, 1}, {3, 1, 0, 1}}));

  // A data folder that cannot exist: its parent is a file.
  PastaTemporaria::escreve(pasta.arquivo("arquivo"), {1});
  astro::setDataFolder(pasta.arquivo("arquivo") + "/dados");
  EXPECT_THROW(SaveLoad::SaveFase(ProgressoFase(4, 1, 0, 1)), ErroProgresso);
  // The three earlier records and the one whose save just failed.
  EXPECT_EQ(SaveLoad::savedGamesFases->size(), 4u);
}

// What another copy of the game saves between this copy's Load and its save is kept: that copy's
// records and unlocks survive, this copy's record of its own level is the one written last.
TEST_F(SaveLoadTest, aSaveKeepsWhatAnotherCopySavedSinceThisCopyReadTheFile) {
  SaveLoad::SaveFase(ProgressoFase(1, 1, 0, 1));
  SaveLoad::SaveFase(ProgressoFase(2, 1, 0, 1));
  // This is the store's own list, so the merge made by later saves shows through it.
  const auto minha = SaveLoad::Load();  // this copy starts level 1 with this list

  // The other copy wins level 2 with 8 stars and unlocks level 3.
  ListaProgresso outra = *minha;
  outra.substitui(std::make_shared<ProgressoFase>(2, 8, 8, 1));
  outra.substitui(std::make_shared<ProgressoFase>(3, 1, 0, 1));
  // Written straight to the file, past SaveLoad, so the store in this process knows nothing of it.
  gravaArquivoProgresso(arquivo(), outra);

  // Memory has levels 1 and 2 with one star each; the file has 2 with eight, and 3. For other
  // levels the file's record wins, and level 1, being saved now, goes last.
  SaveLoad::SaveFase(ProgressoFase(1, 5, 4, 1));
  // LiberaFase gives false when the level already has a record, so an unlock cannot overwrite a
  // win.
  EXPECT_FALSE(SaveLoad::LiberaFase(2)) << "level 2 has a record: the other copy's win is not taken back";
  EXPECT_FALSE(SaveLoad::LiberaFase(3));
  const std::vector<ProgressoFase> esperada = {{2, 8, 8, 1}, {3, 1, 0, 1}, {1, 5, 4, 1}};
  EXPECT_EQ(valores(*minha), esperada) << "the list this copy keeps is the one merged and written";
  SaveLoad::Reinicia();
  EXPECT_EQ(valores(*SaveLoad::Load()), esperada);

  // A file put back to an older list does not take back an unlock this copy knows of.
  ListaProgresso velha;
  velha.adiciona(std::make_shared<ProgressoFase>(1, 1, 0, 1));
  gravaArquivoProgresso(arquivo(), velha);
  EXPECT_TRUE(SaveLoad::LiberaFase(4));
  // The file's records come first, then those only memory has (2 and 3), then the new unlock.
  // Level 1 is in both, so it takes the file's values.
  EXPECT_EQ(valores(*SaveLoad::Load()),
            (std::vector<ProgressoFase>{{1, 1, 0, 1}, {2, 8, 8, 1}, {3, 1, 0, 1}, {4, 1, 0, 1}}));
}

// Copies of the game saving at once, each its own level over and over from the list it read at
// its start: the lock makes every re-read and write one step, so no copy's record is lost.
TEST_F(SaveLoadTest, copiesSavingAtOnceLoseNoRecord) {
  constexpr int kCopias = 4;
  constexpr int kSaves = 25;
  SaveLoad::SaveFase(ProgressoFase(1, 1, 0, 1));
  std::vector<pid_t> filhos;
  for (int copia = 0; copia < kCopias; ++copia) {
    // Each child inherits the data folder setting and so saves to the same file, under a level of
    // its own from 10 to 13.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int falhas = 0;
      SaveLoad::Load();
      for (int i = 1; i <= kSaves; ++i) {
        try {
          SaveLoad::SaveFase(ProgressoFase(10 + copia, i, i, 1));
        } catch (const ErroProgresso&) {
          ++falhas;
        }
      }
      ::_exit(falhas == 0 ? 0 : 1);
    }
    filhos.push_back(pid);
  }
  for (const pid_t pid : filhos) {
    int estado = 0;
    // Every child must have ended before the file is read; otherwise the last saves could be
    // missing.
    ASSERT_EQ(::waitpid(pid, &estado, 0), pid);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "a save failed in copy " << pid;
  }
  // The parent's list knows only level 1, so the children's records have to come from disk.
  SaveLoad::Reinicia();
  const auto lida = SaveLoad::Load();
  ASSERT_NE(lida, nullptr);
  EXPECT_EQ(lida->size(), 1u + kCopias);
  for (int copia = 0; copia < kCopias; ++copia) {
    const auto registro = lida->procura(10 + copia);
    ASSERT_NE(registro, nullptr) << "copy " << copia << "'s level is gone";
    // The last of the 25 saves is the one that must remain, with 25 in both star fields.
    EXPECT_EQ(*registro, ProgressoFase(10 + copia, kSaves, kSaves, 1));
  }
}
