// Checks over the three tables the game ships: same keys, every key the screens need, every key
// the code uses, and texts that translate without a fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "chavesNoCodigo.h"
#include "i18n/I18n.h"
#include "platform/engine/Log.h"

using Kovani::I18n;
using Kovani::TabelaTraducao;
using Kovani::TextoContado;

namespace {

// Both assets/Locales and the src tree scanned for keys are reached from this folder, so
// ASTRO_TEST_DIR has to name a directory directly beside them. It must not end in a slash:
// parent_path() would then drop just the slash and stay inside the test directory.
const std::filesystem::path kRaiz = std::filesystem::path(ASTRO_TEST_DIR).parent_path();

// Reports problems with EXPECT because ASSERT needs a function returning void. After a failed open
// or parse it therefore carries on and still returns a table, and the caller's own checks may fail
// as well.
TabelaTraducao tabelaDoJogo(std::string_view code) {
  const auto caminho = kRaiz / "assets" / "Locales" / (std::string(code) + ".json");
  // Binary mode hands the parser the bytes as they are on disk, with no newline translation on
  // Windows.
  std::ifstream arquivo(caminho, std::ios::binary);
  EXPECT_TRUE(arquivo) << caminho;
  std::ostringstream texto;
  texto << arquivo.rdbuf();
  auto leitura = TabelaTraducao::le(texto.str(), caminho.string());
  // The streamed message is evaluated just when the check fails, so the error is never
  // dereferenced while it is empty.
  EXPECT_FALSE(leitura.erro) << *leitura.erro;
  // The table is a member of the local result, not a local itself, so a plain return would copy
  // it.
  return std::move(leitura.tabela);
}

std::map<std::string, TabelaTraducao> tabelasDoJogo() {
  std::map<std::string, TabelaTraducao> tabelas;
  for (auto code : I18n::locales) tabelas.emplace(std::string(code), tabelaDoJogo(code));
  return tabelas;
}

/// Keys whose callers find them elsewhere than in src/: the screens' labels and the achievement
/// texts of the games service screens.
std::vector<std::string> chavesDasTelas() {
  std::vector<std::string> chaves = {"JOGAR",
                                     "CONFIGURAÇÕES",
                                     "IDIOMA",
                                     "MÚSICA",
                                     "SOM",
                                     "VIBRAÇÃO",
                                     "CREDITOS",
                                     "SELECIONE A FASE",
                                     "VOCÊ MORREU",
                                     "SUCESSO",
                                     "PAUSADO",
                                     "PRÓXIMO",
                                     "RETOMAR",
                                     "REVIVER",
                                     "AGRADECIMENTOS_ESTRELAS{0}",
                                     "AGRADECIMENTOS_TEXTO",
                                     "TUTORIAL_1_1",
                                     "TUTORIAL_1_2",
                                     "TUTORIAL_1_3",
                                     "TUTORIAL_1_4",
                                     "CONQUISTAS",
                                     "RANKING"};
  for (const char* conquista : {"PRIMEIRA_FASE", "PLANTAS_NO_CAMINHO", "50_ESTRELAS", "100_ESTRELAS", "1K_ESTRELAS",
                                "COLECIONADOR", "CACADOR_DE_MONSTROS", "ALIEN_ATIRADOR", "LUGAR_ESCONDIDO",
                                "MONSTRO_VOADOR", "FIM_DE_JOGO", "TODAS_AS_ESTRELAS"}) {
    // Each name gives two keys: "50_ESTRELAS" becomes "CONQUISTA_50_ESTRELAS_NOME" and
    // "CONQUISTA_50_ESTRELAS_DESCRICAO". The std::string is needed because two C strings cannot be
    // joined with +.
    chaves.push_back(std::string("CONQUISTA_") + conquista + "_NOME");
    chaves.push_back(std::string("CONQUISTA_") + conquista + "_DESCRICAO");
  }
  return chaves;
}

TEST(tabelasDoJogo, theThreeTablesHoldTheSameKeysOfTheSameKind) {
  const auto tabelas = tabelasDoJogo();
  // English is the reference for the other tables; at() throws if I18n::locales has no "en-US".
  const auto& inglesa = tabelas.at("en-US");
  for (const auto& [code, tabela] : tabelas) {
    SCOPED_TRACE(code);
    EXPECT_EQ(tabela.chaves(), inglesa.chaves());
    for (const auto& chave : tabela.chaves()) {
      const auto* aqui = tabela.procura(chave);
      const auto* la = inglesa.procura(chave);
      // A key absent from one side is already reported by the comparison of the key lists, so here
      // it is skipped to avoid a null dereference. What is compared is the variant's index, that
      // is the kind of text, not its wording.
      if (aqui && la) {
        EXPECT_EQ(aqui->index(), la->index()) << chave << " is a count-dependent text in one table only";
      }
    }
  }
}

TEST(tabelasDoJogo, everyKeyOfTheScreensIsInEveryTable) {
  const auto tabelas = tabelasDoJogo();
  for (const auto& chave : chavesDasTelas()) {
    for (const auto& [code, tabela] : tabelas) EXPECT_TRUE(tabela.procura(chave)) << chave << " missing from " << code;
  }
}

TEST(tabelasDoJogo, everyKeyTheCodeUsesIsInEveryTable) {
  const auto tabelas = tabelasDoJogo();
  // A failure names the source file and line that use the key, so it can be traced to its call and
  // not just to the table.
  for (const auto& usada : Kovani::teste::chavesNoCodigo(kRaiz / "src")) {
    for (const auto& [code, tabela] : tabelas) {
      EXPECT_TRUE(tabela.procura(usada.chave))
          << usada.arquivo << ":" << usada.linha << ": \"" << usada.chave << "\" missing from " << code << ".json";
    }
  }
}

TEST(tabelasDoJogo, keyFinderSeesBothCallShapesAndNothingElse) {
  const auto achadas = Kovani::teste::chavesNoTexto(R"src(
    tJogar->text = i18n->translate("JOGAR", {});
    t = I18n::instance().translate(
        "AGRADECIMENTOS_ESTRELAS{0}" , {percentual});
    std::array<std::string, 4> textos{Kovani::chave("TUTORIAL_1_1")};
    // i18n->translate("EM_COMENTARIO", {});
    /* chave("EM_BLOCO") */
    log("translate(\"EM_TEXTO\"");
    auto r = R"(translate("EM_TEXTO_CRU")";
    char aspas = '"'; i18n->translate(textos[i], {}); retranslate("OUTRA_FUNCAO");
    chave("COM \"ASPAS\"");
  )src",
                                                    "exemplo.cpp");
  std::vector<std::pair<std::string, int>> chaves;
  for (const auto& a : achadas) chaves.emplace_back(a.chave, a.linha);
  const std::vector<std::pair<std::string, int>> esperadas = {
      {"JOGAR", 2}, {"AGRADECIMENTOS_ESTRELAS{0}", 4}, {"TUTORIAL_1_1", 5}, {"COM \"ASPAS\"", 11}};
  EXPECT_EQ(chaves, esperadas);
}

TEST(tabelasDoJogo, everyTextTranslatesWithoutAFault) {
  astro::log::setConsole(false);
  for (auto code : I18n::locales) {
    SCOPED_TRACE(std::string(code));
    I18n::reset();
    // A new capture for each locale, made before setLocale, so that messages logged while the
    // locale is being set count too and lines of one locale are not blamed on another.
    astro::LogCapture capture;
    I18n::setLocale(code);
    auto& i18n = I18n::instance();
    for (const auto& chave : chavesDasTelas()) {
      // Every key is tried both without an argument and with one, whatever its kind, and neither
      // call may give an empty text or log a line.
      EXPECT_FALSE(i18n.translate(chave, {}).empty()) << chave;
      EXPECT_FALSE(i18n.translate(chave, {57}).empty()) << chave;
    }
    EXPECT_TRUE(capture.lines().empty()) << capture.lines().front().text;
  }
  I18n::reset();
  astro::log::setConsole(true);
}

TEST(tabelasDoJogo, thanksStarsTextHasEveryFormAndShowsThePercentage) {
  for (const auto& [code, tabela] : tabelasDoJogo()) {
    SCOPED_TRACE(code);
    const auto* entrada = tabela.procura("AGRADECIMENTOS_ESTRELAS{0}");
    ASSERT_TRUE(entrada);
    const auto* contado = std::get_if<TextoContado>(entrada);
    ASSERT_TRUE(contado) << "must be a count-dependent text";
    // These have to be fatal checks, since the lines below dereference the forms.
    ASSERT_TRUE(contado->zero && contado->one && contado->other);
    EXPECT_NE(contado->one->find("{0}"), std::string::npos);
    EXPECT_NE(contado->other->find("{0}"), std::string::npos);
    I18n::reset();
    I18n::setLocale(code);
    EXPECT_NE(I18n::instance().translate("AGRADECIMENTOS_ESTRELAS{0}", {57}).find("57"), std::string::npos);
  }
  I18n::reset();
}

}  // namespace
