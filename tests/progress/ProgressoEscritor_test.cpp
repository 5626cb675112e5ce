/*
 * Compares the output of codificaProgresso with bytes put together by hand from the pieces in
 * BytesProgresso.h. Two tests compare the whole output and one only its beginning, so a change in
 * record order, object ids or the way unused slots are written shows up as a difference.
 */
#include "progress/ProgressoEscritor.h"

#include <gtest/gtest.h>

#include "progress/BytesProgresso.h"

namespace {

struct Layout {
  int registros;       // added one by one to an empty list
  std::int32_t vagas;  // element array length expected
  const char* nulos;   // the records for the unused slots
};

// Level and stars differ from record to record, for example {2, 12, 2, 1} for k = 2, so swapped
// records or a swap of fase and estrelas would show.
ProgressoFase registro(int k) {
  return {k, 10 + k, k, 1};
}

}  // namespace

TEST(ProgressoEscritor, writesTheLayoutByteForByte) {
  const Layout casos[] = {
      {1, 4, "0D 03"},                // a run of 3 nulls with a one-byte count
      {2, 4, "0D 02"}, {3, 4, "0A"},  // one null
      {4, 4, ""},                     // a full array, no null record
      {5, 8, "0D 03"}, {9, 16, "0D 07"},
  };
  for (const Layout& c : casos) {
    ListaProgresso l;
    for (int k = 1; k <= c.registros; ++k) l.adiciona(std::make_shared<ProgressoFase>(registro(k)));

    // The second argument is the version counter, which equals the record count because each
    // record came from one add.
    Bytes esperado = cabecalho() + biblioteca() + lista(c.registros, c.registros);
    Bytes elementos;
    elementos.hex("07 03000000 00 01000000").i32(c.vagas).hex("04").str("ProgressoFase").hex("02000000");
    // Ids 1, 2 and 3 belong to the list, the library and the array, so record k has id 3 + k. The
    // references come before the records they name.
    for (int k = 1; k <= c.registros; ++k) elementos.hex("09").i32(3 + k);
    // Only the first record spells out the class; the later ones point to object 4 for it.
    esperado = esperado + elementos.hex(c.nulos) + primeiro(4, registro(1));
    for (int k = 2; k <= c.registros; ++k) esperado = esperado + seguinte(3 + k, registro(k));
    esperado = esperado + fim();

    EXPECT_EQ(codificaProgresso(l), esperado.v) << c.registros << " records";
  }
}

TEST(ProgressoEscritor, fileBeginsWithTheHeaderAndLibrary) {
  ListaProgresso l;
  l.adiciona(std::make_shared<ProgressoFase>(1, 1, 0, 1));
  const std::vector<std::uint8_t> bytes = codificaProgresso(l);
  const std::vector<std::uint8_t> inicio = Bytes{}
                                               .hex("00 01 00 00 00 FF FF FF FF 01 00 00 00 00 00 00 00")
                                               .hex("0C 02 00 00 00 46")
                                               .v;  // library 2, a name of 70 bytes
  ASSERT_GT(bytes.size(), inicio.size());
  EXPECT_TRUE(std::equal(inicio.begin(), inicio.end(), bytes.begin()));
}

TEST(ProgressoEscritor, unusedSlotsOfAListReadFromAFileTakeTheShortestNullRecord) {
  struct Caso {
    std::int32_t vagas;
    const char* nulos;
  };
  // One slot is used, so 300 slots leave 299 nulls, which is 0x12B and is written 2B 01 00 00.
  const Caso casos[] = {
      {256, "0D FF"},           // 255 nulls still fit a one-byte count
      {257, "0E 00 01 00 00"},  // 256 take a 32-bit count
      {300, "0E 2B 01 00 00"},
      {2147483647, "0E FE FF FF 7F"},
  };
  // Extreme and negative values must pass through as plain 32-bit fields.
  const ProgressoFase p(7, 2147483647, -2147483648, -1);
  for (const Caso& c : casos) {
    const ListaProgresso l({std::make_shared<ProgressoFase>(p)}, c.vagas, 42);
    const Bytes esperado =
        cabecalho() + biblioteca() + lista(1, 42) + array(c.vagas, {4}, c.nulos) + primeiro(4, p) + fim();
    EXPECT_EQ(codificaProgresso(l), esperado.v) << c.vagas << " slots";
  }
  // Without records the array is still written, with length 0, and no class description follows
  // it.
  const ListaProgresso vazia({}, 0, 3);
  EXPECT_EQ(codificaProgresso(vazia), (cabecalho() + biblioteca() + lista(0, 3) + array(0, {}) + fim()).v);
}
