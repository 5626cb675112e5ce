/*
 * Runs the translator over tables held in memory and checks the text it returns, the tables it
 * asks for and the lines it logs. The translator is shared by the whole process, so each test
 * first installs its own table source, which also forgets the earlier state, and gives the real
 * one back at the end. Except in the test whose source throws, `TabelasDeTeste` does both, so it
 * has to be declared before the translator is used. A `LogCapture` is opened just before the calls
 * whose log lines matter. Two lists of cases drive the broader tests, one for formatting and one
 * for malformed JSON.
 */
#include "i18n/I18n.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "TabelasDeTeste.h"

using Kovani::Argumentos;
using Kovani::I18n;
using Kovani::teste::TabelasDeTeste;

namespace {

// SO_ZERO lacks the "other" form on purpose, and TORTO has a closing brace with no opening one at
// index 8 and an unfinished marker at index 12, both counted from 0. In LITERAL, "{{{0}}}" with 7
// reads as "{{" for a brace, "{0}" for 7 and "}}" for a brace, giving "{7}".
const char* const kTabelaInglesa = R"({
  "JOGAR": "PLAY",
  "AGRADECIMENTOS_ESTRELAS{0}": { "zero": "zero {0}", "one": "one {0}", "other": "other {0}" },
  "SO_ZERO{0}": { "zero": "nenhuma" },
  "CHAVES": "a {0} b {{c}}",
  "LITERAL": "{{{0}}} e {{x}}",
  "DOIS": "{0} e {1}",
  "TORTO": "A {0} B } C {x"
})";

struct Caso {
  const char* chave;
  Argumentos argumentos;
  const char* esperado;
  const char* linhaDoLog;  ///< the one info line expected, or "" for none
};

// The first argument picks the count form without rounding: 0 takes "zero", 1 and -1 take "one",
// 0.4 and 57 take "other". True counts as 1, while a text that is no number, or no argument at
// all, takes "zero". Without arguments the text comes back untouched, double braces included. A
// missing form falls back to the key with its markers filled, so SO_ZERO{0} with 57 gives
// SO_ZERO57, but a missing key comes back as it is. A marker without its argument stays in place
// and is logged, while spare arguments are ignored.
const std::vector<Caso> kCasos = {
    {"JOGAR", {}, "PLAY", ""},
    {"NAO_EXISTE", {}, "NAO_EXISTE", "I18N CHAVE NÃO ENCONTRADA NAO_EXISTE"},
    {"FALTA{0}", {57}, "FALTA{0}", "I18N CHAVE NÃO ENCONTRADA FALTA{0}"},
    {"SO_ZERO{0}", {57}, "SO_ZERO57", "I18N FORMA other NÃO ENCONTRADA SO_ZERO{0}"},
    {"SO_ZERO{0}", {}, "nenhuma", ""},
    {"AGRADECIMENTOS_ESTRELAS{0}", {}, "zero {0}", ""},
    {"AGRADECIMENTOS_ESTRELAS{0}", {0}, "zero 0", ""},
    {"AGRADECIMENTOS_ESTRELAS{0}", {1}, "one 1", ""},
    {"AGRADECIMENTOS_ESTRELAS{0}", {-1}, "one -1", ""},
    {"AGRADECIMENTOS_ESTRELAS{0}", {2}, "other 2", ""},
    {"AGRADECIMENTOS_ESTRELAS{0}", {57}, "other 57", ""},
    {"AGRADECIMENTOS_ESTRELAS{0}", {0.0}, "zero 0", ""},
    {"AGRADECIMENTOS_ESTRELAS{0}", {-1.0}, "one -1", ""},
    {"AGRADECIMENTOS_ESTRELAS{0}", {0.4}, "other 0.4", ""},
    {"AGRADECIMENTOS_ESTRELAS{0}", {0.5}, "other 0.5", ""},
    {"AGRADECIMENTOS_ESTRELAS{0}", {0.6}, "other 0.6", ""},
    {"AGRADECIMENTOS_ESTRELAS{0}", {1.5}, "other 1.5", ""},
    {"AGRADECIMENTOS_ESTRELAS{0}", {2.5}, "other 2.5", ""},
    {"AGRADECIMENTOS_ESTRELAS{0}", {"muitas"}, "zero muitas", ""},
    {"AGRADECIMENTOS_ESTRELAS{0}", {true}, "one True", ""},
    {"AGRADECIMENTOS_ESTRELAS{0}", {false}, "zero False", ""},
    {"CHAVES", {}, "a {0} b {{c}}", ""},
    {"CHAVES", {"x"}, "a x b {c}", ""},
    {"LITERAL", {7}, "{7} e {x}", ""},
    {"DOIS", {1}, "1 e {1}", "I18N FORMATO DOIS: marcador {1} sem argumento"},
    {"DOIS", {1, "dois", 3}, "1 e dois", ""},
    {"TORTO",
     {3},
     "A 3 B } C {x",
     "I18N FORMATO TORTO: '}' sem '{' na posição 8; '{' sem marcador válido na posição 12"},
};

TEST(I18n, translateFollowsTheTableTheCountRuleAndThePlaceholders) {
  TabelasDeTeste tabelas({{"en-US", kTabelaInglesa}});
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(std::string(caso.chave) + " with " + std::to_string(caso.argumentos.size()) +
                 " argument(s), expecting " + caso.esperado);
    // A new capture for each case keeps its lines apart from the others. The first one also spans
    // the loading of the table, which must log nothing at these levels.
    astro::LogCapture capture;
    EXPECT_EQ(I18n::instance().translate(caso.chave, caso.argumentos), caso.esperado);
    // An empty text stands for no line at all, so it must become an empty list and not a list
    // holding one empty string.
    const std::vector<std::string> esperadas = std::string_view(caso.linhaDoLog).empty()
                                                   ? std::vector<std::string>{}
                                                   : std::vector<std::string>{caso.linhaDoLog};
    EXPECT_EQ(capture.texts(astro::LogLevel::Info), esperadas);
    EXPECT_TRUE(capture.texts(astro::LogLevel::Error).empty());
  }
}

TEST(I18n, argumentsAreWrittenInPlainForm) {
  // One argument of each kind: an integer too large for 32 bits, a fraction, a double large enough
  // for exponent form, a string and an unsigned number.
  TabelasDeTeste tabelas({{"en-US", R"({"T": "{0}|{1}|{2}|{3}|{4}"})"}});
  EXPECT_EQ(I18n::Instance().translate("T", {-9000000000LL, 2.5, 1e20, std::string("texto"), 7u}),
            "-9000000000|2.5|1e+20|texto|7");
}

TEST(I18n, firstTranslationLoadsEnglishAndEachLanguageChangeLoadsAtOnce) {
  TabelasDeTeste tabelas({{"en-US", R"({"JOGAR": "PLAY", "SOM": "SOUND"})"},
                          {"pt-BR", R"({"SOM": "SOM"})"},
                          {"es-ES", R"({"JOGAR": "JUGAR"})"}});
  // Asking for the language must not load anything; the first request comes with the first
  // translation.
  EXPECT_EQ(I18n::locale(), "en-US");
  EXPECT_TRUE(tabelas.pedidos.empty());

  EXPECT_EQ(I18n::instance().translate("JOGAR", {}), "PLAY");
  EXPECT_EQ(I18n::instance().translate("SOM", {}), "SOUND");
  // Two translations, one request: the table is kept after loading.
  EXPECT_EQ(tabelas.pedidos, std::vector<std::string>{"Locales/en-US"});

  // The new table replaces the old one whole. JOGAR, which English had, now shows as its key, so
  // there is no fallback to the earlier language.
  I18n::setLocale("pt-BR");
  EXPECT_EQ(tabelas.pedidos.back(), "Locales/pt-BR");
  EXPECT_EQ(I18n::instance().translate("JOGAR", {}), "JOGAR");  // the pt-BR table lacks it
  EXPECT_EQ(I18n::instance().translate("SOM", {}), "SOM");

  I18n::setLocale("es-ES");
  EXPECT_EQ(I18n::locale(), "es-ES");
  EXPECT_EQ(I18n::instance().translate("JOGAR", {}), "JUGAR");
  EXPECT_EQ(tabelas.pedidos.size(), 3u);
}

TEST(I18n, languageSetBeforeTheFirstTranslationIsTheOnlyOneLoaded) {
  TabelasDeTeste tabelas({{"en-US", R"({"JOGAR": "PLAY"})"}, {"pt-BR", R"({"JOGAR": "JOGAR!"})"}});
  // Nothing has been translated yet, so the default English table must never be asked for.
  I18n::setLocale("pt-BR");
  EXPECT_EQ(I18n::instance().translate("JOGAR", {}), "JOGAR!");
  EXPECT_EQ(tabelas.pedidos, std::vector<std::string>{"Locales/pt-BR"});
}

TEST(I18n, unsupportedLanguageIsRecordedAndLoggedButKeepsTheTableInUse) {
  // A French table is served on purpose: the refusal then comes from the translator's own choice
  // of languages and not from a table that could not be found.
  TabelasDeTeste tabelas({{"es-ES", R"({"JOGAR": "JUGAR"})"}, {"fr-FR", R"({"JOGAR": "JOUER"})"}});
  I18n::setLocale("es-ES");
  astro::LogCapture capture;
  I18n::setLocale("fr-FR");
  EXPECT_EQ(I18n::locale(), "fr-FR");
  EXPECT_EQ(capture.texts(astro::LogLevel::Error), std::vector<std::string>{"I18N IDIOMA NÃO SUPORTADO fr-FR"});
  EXPECT_EQ(I18n::instance().translate("JOGAR", {}), "JUGAR");
  EXPECT_EQ(tabelas.pedidos, std::vector<std::string>{"Locales/es-ES"});
}

TEST(I18n, missingTableIsReportedOnceAndShowsEveryKey) {
  TabelasDeTeste tabelas({{"en-US", R"({"JOGAR": "PLAY"})"}});
  // Loads English first, so that a failed change that kept the old table would show PLAY below
  // instead of the key.
  EXPECT_EQ(I18n::instance().translate("JOGAR", {}), "PLAY");
  astro::LogCapture capture;
  I18n::setLocale("pt-BR");
  // Setting the same language again must not repeat the error; the list expected below holds a
  // single line.
  I18n::setLocale("pt-BR");
  EXPECT_EQ(I18n::instance().translate("JOGAR", {}), "JOGAR");
  EXPECT_EQ(capture.texts(astro::LogLevel::Error),
            std::vector<std::string>{"ERRO TABELA DE TRADUÇÃO Locales/pt-BR: arquivo não encontrado"});
}

TEST(I18n, tableThatCannotBeReadIsReportedAndShowsEveryKey) {
  // This test needs a source that throws, so it sets up the translator and the console by itself
  // and undoes both at the end. The checks between are EXPECT, since a failing ASSERT would return
  // before that clean-up.
  astro::log::setConsole(false);
  I18n::reset(
      [](std::string_view) -> std::optional<astro::TextResource> { throw std::runtime_error("disco ilegível"); });
  astro::LogCapture capture;
  EXPECT_EQ(I18n::instance().translate("JOGAR", {}), "JOGAR");
  EXPECT_EQ(capture.texts(astro::LogLevel::Error),
            std::vector<std::string>{"ERRO TABELA DE TRADUÇÃO Locales/en-US: disco ilegível"});
  I18n::reset();
  astro::log::setConsole(true);
}

// The JSON is a `std::string` because one case is put together at run time.
struct TabelaQuebrada {
  const char* descricao;
  std::string json;
  const char* lugar;  ///< "linha L, coluna C" expected in the error
};

// Lines and columns count from 1, and columns count characters, not bytes: in the AÇÃO case the 5
// is at column 11 although two letters before it take two bytes each. For text cut short the place
// is just past the last character. In the deeply nested case column 22 is the sixteenth bracket,
// so reading stops there and does not descend through all 100,000.
const std::vector<TabelaQuebrada> kQuebradas = {
    {"missing comma", "{\n  \"A\": \"x\"\n  \"B\": \"y\"\n}", "linha 3, coluna 5"},
    {"trailing comma", "{\n  \"A\": \"x\",\n}", "linha 3, coluna 1"},
    {"cut short", "{\n  \"A\": \"x", "linha 2, coluna 10"},
    {"bad UTF-8", "{\"A\": \"\xff\"}", "linha 1, coluna 8"},
    {"top level is a list", "\n  [\"A\"]", "linha 2, coluna 3"},
    {"value is a number", "{\n  \"A\": \"x\",\n  \"AÇÃO\": 5\n}", "linha 3, coluna 11"},
    {"unknown count form", "{\"N{0}\": {\"zero\": \"a\",\n \"few\": \"b\"}, \"A\": \"x\"}", "linha 2, coluna 9"},
    {"count form not a text", "{\"N{0}\": {\"one\": [1]}, \"A\": \"x\"}", "linha 1, coluna 18"},
    {"nested 100,000 deep", "{\"A\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
     "linha 1, coluna 22"},
    {"a number past a double", "{\n  \"A\": \"x\",\n  \"B\": 1e400\n}", "linha 3, coluna 8"},
};

TEST(I18n, brokenTableIsReportedOnceWithItsPlaceAndActsEmpty) {
  for (const auto& quebrada : kQuebradas) {
    SCOPED_TRACE(quebrada.descricao);
    // Built anew in each round, which resets the translator so that no case sees the table or the
    // errors of another.
    TabelasDeTeste tabelas({{"pt-BR", quebrada.json}});
    astro::LogCapture capture;
    I18n::setLocale("pt-BR");
    I18n::setLocale("pt-BR");
    // Several of these tables hold a good "A" before the broken spot, yet the key comes back:
    // entries read before the error are dropped too.
    EXPECT_EQ(I18n::instance().translate("A", {}), "A");
    const auto erros = capture.texts(astro::LogLevel::Error);
    ASSERT_EQ(erros.size(), 1u);
    // Here the error names the file path given with the resource, whereas a table that was not
    // found is named by the resource asked for.
    const std::string inicio =
        std::string("ERRO TABELA DE TRADUÇÃO assets/Locales/pt-BR.json ") + quebrada.lugar + ": ";
    EXPECT_TRUE(erros[0].starts_with(inicio)) << erros[0];
    EXPECT_GT(erros[0].size(), inicio.size()) << "the error says what is wrong";
  }
}

}  // namespace
