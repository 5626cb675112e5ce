/*
 * Checks decodificaProgresso on three kinds of input: files from the corpus, object graphs
 * assembled by hand from the pieces in BytesProgresso.h, and damaged copies of valid files.
 * Accepted input is compared by the field values of its records, with slots and version counter
 * where they matter, and corpus files also go back through codificaProgresso. Refused input must
 * come out as an ErroProgresso, whose text erroDe hands to the tests that check it.
 */
#include "progress/ProgressoLeitor.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "progress/BytesProgresso.h"
#include "progress/ErroProgresso.h"
#include "progress/ProgressoEscritor.h"

namespace {

// Passed to the reader as the file name and expected at the start of its messages; no file of this
// name is opened.
const std::string kNome = "teste/fases.gd";

// Copies the fields out, so comparisons ignore which object a slot holds.
std::vector<ProgressoFase> valores(const ListaProgresso& l) {
  std::vector<ProgressoFase> v;
  for (const auto& r : l) v.push_back(*r);
  return v;
}

// The reader's message for these bytes, or "" when they read.
std::string erroDe(const std::vector<std::uint8_t>& bytes) {
  // Only ErroProgresso is caught. An exception of another type leaves the helper and fails the
  // test that called it.
  try {
    decodificaProgresso(bytes, kNome);
  } catch (const ErroProgresso& e) {
    return e.what();
  }
  return "";
}

// The tests give kA object id 4 and kB id 5.
const ProgressoFase kA(1, 3, 3, 1);
const ProgressoFase kB(2, 5, 4, 1);

// A valid file of the two records kA and kB in 4 slots.
Bytes valido() {
  // Ids 1 to 3 are the list, the library and the array. Two references and a run of two nulls fill
  // the 4 slots, and kA comes before kB because kB takes its class from object 4.
  return cabecalho() + biblioteca() + lista(2, 2) + array(4, {4, 5}, "0D 02") + primeiro(4, kA) + seguinte(5, kB) +
         fim();
}

// What one corpus file must decode to. vagas is the length of the element array, which can be
// larger than the number of records, and versao is the list's stored change counter.
struct Corpus {
  const char* arquivo;
  std::vector<ProgressoFase> registros;
  std::int32_t vagas;
  std::int32_t versao;
};

}  // namespace

// Reading must keep everything the writer needs, slots and counter included, or the bytes could
// not come out the same.
TEST(ProgressoLeitor, readsFilesWrittenByMonoAndWritesThemBackUnchanged) {
  // The slots and counters are independent of the record count: mono-3.gd has three records but a
  // counter of 5, and mono-300-vagas.gd has one record in 300 slots. mono-repetidas.gd holds level
  // 3 twice, and both records must survive in order.
  const Corpus casos[] = {
      {"mono-vazia.gd", {}, 0, 0},
      {"mono-1.gd", {{1, 1, 0, 1}}, 4, 1},
      {"mono-3.gd", {{1, 1, 0, 1}, {3, 1, 0, 1}, {2, 9, 9, 1}}, 4, 5},
      {"mono-5.gd", {{1, 3, 3, 1}, {2, 5, 4, 1}, {3, 4, 0, 1}, {4, 1, 0, 1}, {5, 1, 0, 1}}, 8, 5},
      {"mono-repetidas.gd", {{3, 5, 5, 1}, {1, 1, 0, 1}, {3, 5, 2, 1}}, 4, 3},
      {"mono-300-vagas.gd", {{7, 2147483647, -2147483648, -1}}, 300, 1},
  };
  for (const Corpus& c : casos) {
    const std::vector<std::uint8_t> bytes = arquivoDoCorpus(c.arquivo);
    const auto l = decodificaProgresso(bytes, c.arquivo);
    ASSERT_NE(l, nullptr) << c.arquivo;
    EXPECT_EQ(valores(*l), c.registros) << c.arquivo;
    EXPECT_EQ(l->capacidade(), c.vagas) << c.arquivo;
    EXPECT_EQ(l->versao(), c.versao) << c.arquivo;
    // Compares the whole file, so this also checks the writer against bytes it did not produce.
    EXPECT_EQ(codificaProgresso(*l), bytes) << c.arquivo;
  }
  // Here only the count and the level numbers are checked, 1 to 14 in slot order.
  const auto catorze = decodificaProgresso(arquivoDoCorpus("mono-14.gd"), "mono-14.gd");
  ASSERT_EQ(catorze->size(), 14u);
  for (std::size_t i = 0; i < 14; ++i) EXPECT_EQ((*catorze)[i]->fase, static_cast<int>(i) + 1);
}

// The writer produces a single layout, but the reader has to accept others that describe the same
// objects. Each form lists the records and slots it must give.
TEST(ProgressoLeitor, readsAnyValidFormOfTheGraph) {
  struct Forma {
    const char* caso;
    Bytes bytes;
    std::vector<ProgressoFase> registros;
    std::int32_t vagas;
  };
  // Goes into the graph below as object 6, after 4 and 5, although the first slot names it.
  const ProgressoFase c(3, 4, 0, 1);
  // kA with its fields in another order: desbloqueada, fase, estrelasPegas, estrelas.
  const Bytes outraOrdem = Bytes{}
                               .hex("05")
                               .i32(4)
                               .str("ProgressoFase")
                               .i32(4)
                               .str("desbloqueada")
                               .str("fase")
                               .str("estrelasPegas")
                               .str("estrelas")
                               .hex("00 00 00 00 08 08 08 08")
                               .i32(2)
                               .i32(1)
                               .i32(1)
                               .i32(3)
                               .i32(3);
  // The list and kA with untyped members, each value a typed primitive record.
  const Bytes listaSemTipos = Bytes{}
                                  .hex("02")
                                  .i32(1)
                                  .str(kTipoListaJogo)
                                  .i32(3)
                                  .str("_items")
                                  .str("_size")
                                  .str("_version")
                                  .hex("09")
                                  .i32(3)
                                  .hex("08 08")
                                  .i32(1)
                                  .hex("08 08")
                                  .i32(77);
  // With no member types in the class, the reader cannot know how wide a value is, so each value
  // brings its own type: 08 for a typed primitive, 08 again for Int32, then four bytes. The class
  // names library 2, which therefore has to be declared earlier in the file.
  const Bytes registroSemTipos = Bytes{}
                                     .hex("03")
                                     .i32(4)
                                     .str("ProgressoFase")
                                     .i32(4)
                                     .str("fase")
                                     .str("estrelas")
                                     .str("estrelasPegas")
                                     .str("desbloqueada")
                                     .i32(2)
                                     .hex("08 08")
                                     .i32(1)
                                     .hex("08 08")
                                     .i32(3)
                                     .hex("08 08")
                                     .i32(3)
                                     .hex("08 08")
                                     .i32(1);
  // Slots are matched to records by object id, not by position: references 6, 4, 5 give c, kA, kB
  // although c is written last. _size sets how many records the list has and the array's length
  // sets its slots, so _size 1 over 4 slots with two references yields only kA and 4 slots. In the
  // largest form one reference and a run of 2147483646 nulls fill 2147483647 slots, which the
  // reader must accept without storing each null.
  const std::vector<Forma> formas = {
      {"one null record per unused slot",
       cabecalho() + biblioteca() + lista(2) + array(5, {4, 5}, "0A 0A 0A") + primeiro(4, kA) + seguinte(5, kB) + fim(),
       {kA, kB},
       5},
      {"a 32-bit run of nulls for two slots",
       cabecalho() + biblioteca() + lista(2) + array(4, {4, 5}, "0E 02000000") + primeiro(4, kA) + seguinte(5, kB) +
           fim(),
       {kA, kB},
       4},
      {"records written inside the array",
       cabecalho() + biblioteca() + lista(2) + array(2, {}) + primeiro(4, kA) + seguinte(5, kB) + fim(),
       {kA, kB},
       2},
      {"records before the list, each with its own member types in another order",
       cabecalho() + biblioteca() + outraOrdem + primeiro(5, kB) + lista(2, -9) + array(2, {4, 5}) + fim(),
       {kA, kB},
       2},
      {"untyped members, a library declared late, extra objects",
       cabecalho() + listaSemTipos + biblioteca() + array(3, {4}, "0A") + registroSemTipos +
           Bytes{}.hex("06").i32(8).str("texto") + Bytes{}.hex("0F").i32(9).i32(3).hex("02 01 02 03") + fim(),
       {kA},
       3},
      {"slots past _size are not records of the list",
       cabecalho() + biblioteca() + lista(1) + array(4, {4, 5}, "0D 02") + primeiro(4, kA) + seguinte(5, kB) + fim(),
       {kA},
       4},
      {"a record read before the one that carries the metadata is found by id",
       cabecalho() + biblioteca() + lista(3) + array(4, {6, 4, 5}, "0A") + primeiro(4, kA) + seguinte(5, kB) +
           seguinte(6, c) + fim(),
       {c, kA, kB},
       4},
      {"the most slots the format allows cost nothing",
       cabecalho() + biblioteca() + lista(1) + array(2147483647, {4}, "0E FEFFFF7F") + primeiro(4, kA) + fim(),
       {kA},
       2147483647},
      {"an empty list", cabecalho() + biblioteca() + lista(0) + array(0, {}) + fim(), {}, 0},
  };
  for (const Forma& f : formas) {
    // Catching inside the loop names the refused form and lets the remaining ones run.
    try {
      const auto l = decodificaProgresso(f.bytes.v, kNome);
      ASSERT_NE(l, nullptr) << f.caso;
      EXPECT_EQ(valores(*l), f.registros) << f.caso;
      EXPECT_EQ(l->capacidade(), f.vagas) << f.caso;
    } catch (const ErroProgresso& e) {
      ADD_FAILURE() << f.caso << ": " << e.what();
    }
  }
}

// Both references name object 4, which is in the file once.
TEST(ProgressoLeitor, twoSlotsNamingOneObjectShareOneRecord) {
  const Bytes b = cabecalho() + biblioteca() + lista(2) + array(2, {4, 4}) + primeiro(4, kA) + fim();
  const auto l = decodificaProgresso(b.v, kNome);
  ASSERT_EQ(l->size(), 2u);
  // Compares pointers, so two separate records with equal fields would not pass.
  EXPECT_EQ((*l)[0], (*l)[1]);
  EXPECT_EQ(*(*l)[0], kA);
}

// Each case has one short piece of the message it must cause, which ties the refusal to the
// intended reason and not just to some failure.
TEST(ProgressoLeitor, refusesBadContentNamingTheFileAndOffset) {
  struct Ruim {
    const char* caso;
    Bytes bytes;
    const char* mensagem;
  };
  // Header and library, which most cases need in place before the reader can reach the part under
  // test.
  const Bytes inicio = cabecalho() + biblioteca();
  const Bytes registros = primeiro(4, kA) + seguinte(5, kB);
  // A class "N" whose one member holds any object, nested 40 deep.
  Bytes fundo = Bytes{}.hex("05").i32(10).str("N").i32(1).str("n").hex("02").i32(2);
  // The one member of each object begins the next object, all of them taking their class from
  // object 10.
  for (int i = 0; i < 40; ++i) fundo.hex("01").i32(11 + i).i32(10);
  // A null fills the innermost member, so the chain is complete and it is the depth that the
  // reader has to refuse.
  fundo.hex("0A");
  // Some counts are easier to follow worked out. The five length bytes FF FF FF FF 0F carry seven
  // bits each and give 2^32 - 1, above the Int32 range. The array of 2^32 slots has two dimensions
  // of 65536. The run of 4 nulls is one too many because a reference already fills the first of 4
  // slots. The Int64 estrelas is type 09 and takes two of the 32-bit values that follow, 1 and 0,
  // so the remaining fields still line up and only the type is wrong.
  const std::vector<Ruim> casos = {
      {"no header", Bytes{}.hex("0C 02000000 00"), "does not begin with a serialisation header"},
      {"another format version", cabecalho(1, 2, 0) + fim(), "unsupported format version 2.0"},
      {"an unknown record type", inicio + Bytes{}.hex("20"), "unknown record type 32"},
      {"a remote call record", inicio + Bytes{}.hex("15 00"), "unknown record type 21"},
      {"a reference on its own", inicio + Bytes{}.hex("09 04000000"), "record type 9 cannot stand on its own"},
      {"a string longer than the file", cabecalho() + Bytes{}.hex("0C 02000000 7F 41 42"),
       "larger than the rest of the file"},
      {"a string length of six bytes", cabecalho() + Bytes{}.hex("0C 02000000 FF FF FF FF FF 01"),
       "longer than five bytes"},
      {"a string length past 2^31", cabecalho() + Bytes{}.hex("0C 02000000 FF FF FF FF 0F"), "out of range"},
      {"a huge member count", inicio + Bytes{}.hex("05 04000000").str("ProgressoFase").hex("FFFFFF7F 00"),
       "member count 2147483647 is larger"},
      {"a negative member count", inicio + Bytes{}.hex("05 04000000").str("ProgressoFase").hex("FFFFFFFF"),
       "member count is negative"},
      {"an unknown member type", inicio + Bytes{}.hex("05 04000000").str("X").i32(1).str("a").hex("09"),
       "unknown member type 9"},
      {"an unknown primitive type", inicio + Bytes{}.hex("05 04000000").str("X").i32(1).str("a").hex("00 11"),
       "unknown primitive type 17"},
      {"an undeclared library", inicio + Bytes{}.hex("05 04000000").str("X").i32(0).i32(7), "names library 7"},
      {"a library declared twice", inicio + biblioteca(), "library id 2 is declared twice"},
      {"metadata from a missing class", inicio + lista(1) + array(1, {4}) + seguinte(4, kA, 9) + fim(),
       "class object read before it"},
      {"an object id used twice", inicio + lista(2) + array(2, {4, 5}) + primeiro(4, kA) + seguinte(4, kB) + fim(),
       "object id 4 is used twice"},
      {"a run of nulls past the end", inicio + lista(1) + array(4, {4}, "0D 04") + primeiro(4, kA) + fim(),
       "run of 4 nulls passes the end"},
      {"a run of no nulls", inicio + lista(1) + array(4, {4}, "0D 00") + primeiro(4, kA) + fim(), "a run of 0 nulls"},
      // Two billion slots in a few hundred bytes: refused before a slot is reserved for them.
      {"a _size of 2^31-1 over a run of nulls",
       inicio + lista(2147483647) + array(2147483647, {4}, "0E FEFFFF7F") + primeiro(4, kA) + fim(),
       "slot 1 of the list is null"},
      {"a run of nulls in a member",
       inicio + Bytes{}.hex("05 04000000").str("X").i32(1).str("a").hex("02").i32(2).hex("0D 02"),
       "run of nulls outside an array"},
      {"the end inside a member",
       inicio + Bytes{}.hex("05 04000000").str("X").i32(1).str("a").hex("02").i32(2).hex("0B"),
       "record type 11 where a value belongs"},
      {"an array of 2^32 slots", inicio + Bytes{}.hex("07 03000000 02 02000000 00000100 00000100 00 08"),
       "more than 2147483647 slots"},
      {"nesting without end", inicio + fundo + fim(), "nested too deeply"},
      {"a primitive array longer than the file", inicio + Bytes{}.hex("0F 03000000 FFFFFF7F 09"),
       "file ends inside an array of 2147483647"},
      {"the end record missing", inicio + lista(2) + array(4, {4, 5}, "0D 02") + registros,
       "the end record is missing"},
      {"a null among the first _size slots", inicio + lista(2) + array(4, {4}, "0D 03") + primeiro(4, kA) + fim(),
       "slot 1 of the list is null"},
      {"_size larger than the slots", inicio + lista(5) + array(4, {4, 5}, "0D 02") + registros + fim(),
       "_size 5 is greater than its 4 slots"},
      {"a negative _size", inicio + lista(-1) + array(4, {4, 5}, "0D 02") + registros + fim(),
       "_size is negative (-1)"},
      {"a reference to a missing object", inicio + lista(2) + array(4, {4, 9}, "0D 02") + registros + fim(),
       "reference to object 9, which is not in the file"},
      {"a slot naming the list itself", inicio + lista(1) + array(1, {1}) + fim(),
       "slot 0 of the list is not a ProgressoFase but an object of class System.Collections"},
      {"a slot naming the array itself", inicio + lista(1) + array(1, {3}) + fim(),
       "slot 0 of the list is not a ProgressoFase but an array"},
      {"a slot holding a plain value", inicio + lista(1) + array(1, {}, "08 08 01000000") + fim(),
       "slot 0 of the list holds a plain value"},
      {"_items naming the list itself", inicio + lista(0, 0, 1) + fim(),
       "_items is not a one-dimensional array of objects but an object"},
      {"_items that is null",
       inicio +
           Bytes{}.hex("04 01000000").str(kTipoListaJogo).i32(2).str("_items").str("_size").hex("02 00 08 0A").i32(0) +
           fim(),
       "no _items array"},
      {"a root that is a record", cabecalho(4) + biblioteca() + lista(1) + array(1, {4}) + primeiro(4, kA) + fim(),
       "the root is not a list of ProgressoFase but an object of class ProgressoFase"},
      {"a root that is a string", cabecalho(1) + Bytes{}.hex("06 01000000").str("oi") + fim(),
       "not a list of ProgressoFase but a string"},
      {"a list of another type",
       inicio + lista(0, 0, 3, 1, "System.Collections.Generic.List`1[[System.Int32, mscorlib]]") + array(0, {}) + fim(),
       "not a list of ProgressoFase"},
      {"a missing root", cabecalho(42) + fim(), "the root object 42 is not in the file"},
      {"a record of another class",
       inicio + lista(1) + array(1, {4}) + Bytes{}.hex("05 04000000").str("Outra").i32(0).i32(2) + fim(),
       "not a ProgressoFase but an object of class Outra"},
      {"a record without desbloqueada",
       inicio + lista(1) + array(1, {4}) +
           Bytes{}
               .hex("05 04000000")
               .str("ProgressoFase")
               .i32(3)
               .str("fase")
               .str("estrelas")
               .str("estrelasPegas")
               .hex("00 00 00 08 08 08")
               .i32(2)
               .i32(1)
               .i32(1)
               .i32(1) +
           fim(),
       "has no Int32 field desbloqueada"},
      {"a record whose estrelas is an Int64",
       inicio + lista(1) + array(1, {4}) +
           Bytes{}
               .hex("05 04000000")
               .str("ProgressoFase")
               .i32(4)
               .str("fase")
               .str("estrelas")
               .str("estrelasPegas")
               .str("desbloqueada")
               .hex("00 00 00 00 08 09 08 08")
               .i32(2)
               .i32(1)
               .i32(1)
               .i32(0)
               .i32(0)
               .i32(1) +
           fim(),
       "has no Int32 field estrelas"},
  };
  // The message must be the name, an offset in digits and some text, all on one line since the dot
  // does not match a line break.
  const std::regex forma("^teste/fases\\.gd: offset [0-9]+: .+");
  for (const Ruim& c : casos) {
    const std::string erro = erroDe(c.bytes.v);
    // Input that was read gives an empty message, which does not match the pattern, so a case that
    // is wrongly accepted fails here.
    EXPECT_TRUE(std::regex_match(erro, forma)) << c.caso << ": [" << erro << "]";
    EXPECT_NE(erro.find(c.mensagem), std::string::npos) << c.caso << ": [" << erro << "]";
  }
}

// The other refusal cases accept any number as the offset; these two fix it exactly.
TEST(ProgressoLeitor, offsetsPointAtTheFault) {
  const Bytes antes = cabecalho() + biblioteca() + lista(2);
  const Bytes b = antes + array(4, {4}, "0D 03") + primeiro(4, kA) + fim();
  // The offset is where the array record begins, right after the list, and not where the run of
  // nulls stands inside it.
  EXPECT_EQ(erroDe(b.v), kNome + ": offset " + std::to_string(antes.size()) + ": slot 1 of the list is null");
  const Bytes truncado = cabecalho() + Bytes{}.hex("0C 02000000");
  // The header takes 17 bytes and the library's type byte and id another 5, so the missing length
  // byte would be at offset 22.
  EXPECT_EQ(erroDe(truncado.v), kNome + ": offset 22: the file ends inside a library name (1 bytes needed, 0 left)");
}

// Cuts each file at every length from 0 up to one byte short, so an empty file and one that lacks
// just its last byte are both covered.
TEST(ProgressoLeitor, everyTruncationOfAValidFileIsRefused) {
  std::vector<std::vector<std::uint8_t>> arquivos = {valido().v, arquivoDoCorpus("mono-14.gd"),
                                                     arquivoDoCorpus("mono-vazia.gd"),
                                                     arquivoDoCorpus("mono-300-vagas.gd")};
  for (const auto& arquivo : arquivos) {
    // The whole file must read first; otherwise the refusals below would prove nothing about the
    // cut.
    ASSERT_EQ(erroDe(arquivo), "");
    for (std::size_t n = 0; n < arquivo.size(); ++n) {
      const std::vector<std::uint8_t> parte(arquivo.begin(), arquivo.begin() + static_cast<std::ptrdiff_t>(n));
      const std::string erro = erroDe(parte);
      // Searching backwards from position 0 can only match at the very start. An empty message,
      // meaning the shortened file was read, fails as well.
      ASSERT_EQ(erro.rfind(kNome + ": offset ", 0), 0u) << n << " of " << arquivo.size() << " bytes: [" << erro << "]";
    }
  }
}

// Puts five different values in turn at each position of a valid file, one changed byte at a time.
// Either outcome is accepted, but an exception other than ErroProgresso fails the test.
TEST(ProgressoLeitor, everyChangedByteIsReadOrRefusedCleanly) {
  const std::vector<std::uint8_t> original = arquivoDoCorpus("mono-5.gd");
  int recusados = 0;
  for (std::size_t i = 0; i < original.size(); ++i) {
    // 0x7F and 0x80 lie on either side of the top bit, which in a string length means that another
    // byte follows.
    for (std::uint8_t valor : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
      std::vector<std::uint8_t> b = original;
      // The byte already has this value, so the copy would be the unchanged file.
      if (b[i] == valor) continue;
      b[i] = valor;
      try {
        const auto l = decodificaProgresso(b, kNome);
        // Whatever was accepted must survive being written and read again. Records are compared
        // and not bytes, because the changed file may be a form that the writer does not produce.
        EXPECT_EQ(valores(*decodificaProgresso(codificaProgresso(*l), kNome)), valores(*l)) << "byte " << i;
      } catch (const ErroProgresso&) {
        ++recusados;
      }
    }
  }
  // Guards against a loop that passes because no change was ever refused.
  EXPECT_GT(recusados, 0);
}
