/*
 * Exercises the in-memory list of level records: replacing, identity, slot growth, star sums and
 * refused input. cria turns plain values into a list and valores copies them back out, so the
 * replacement cases compare field by field and in order. The identity test works on the shared
 * pointers themselves, because there two equal records must count as different.
 */
#include "progress/ListaProgresso.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

namespace {

// Each value gets an object of its own and goes in through adiciona, so slots and counter end up
// as they would for a list grown from empty.
ListaProgresso cria(const std::vector<ProgressoFase>& registros) {
  ListaProgresso l;
  for (const ProgressoFase& p : registros) l.adiciona(std::make_shared<ProgressoFase>(p));
  return l;
}

// Copies the records out, so that comparing two results compares fields and not pointers.
std::vector<ProgressoFase> valores(const ListaProgresso& l) {
  std::vector<ProgressoFase> v;
  for (const auto& r : l) v.push_back(*r);
  return v;
}

// One replacement: antes is the list before, novo goes in through substitui, and depois is the
// whole list expected afterwards, order included.
struct Substituicao {
  const char* caso;
  std::vector<ProgressoFase> antes;
  ProgressoFase novo;
  std::vector<ProgressoFase> depois;
};

}  // namespace

TEST(ListaProgresso, substituiRemovesTheFirstRecordOfTheLevelAndAppends) {
  const std::vector<Substituicao> casos = {
      {"a level that has a record moves to the end, the length stays",
       {{1, 3, 3, 1}, {2, 5, 1, 1}, {3, 4, 0, 1}},
       {1, 3, 2, 1},
       {{2, 5, 1, 1}, {3, 4, 0, 1}, {1, 3, 2, 1}}},
      {"fewer stars replace more", {{2, 5, 5, 1}}, {2, 5, 1, 1}, {{2, 5, 1, 1}}},
      {"a new level is appended", {{1, 1, 0, 1}}, {2, 1, 0, 1}, {{1, 1, 0, 1}, {2, 1, 0, 1}}},
      {"into an empty list", {}, {1, 1, 0, 1}, {{1, 1, 0, 1}}},
      {"of two records of one level only the first goes",
       {{3, 5, 5, 1}, {1, 1, 0, 1}, {3, 5, 2, 1}},
       {3, 9, 9, 1},
       {{1, 1, 0, 1}, {3, 5, 2, 1}, {3, 9, 9, 1}}},
  };
  for (const Substituicao& c : casos) {
    ListaProgresso l = cria(c.antes);
    l.substitui(std::make_shared<ProgressoFase>(c.novo));
    EXPECT_EQ(valores(l), c.depois) << c.caso;
  }
}

// The list holds the caller's own objects: procura returns the same pointer that was added, and
// null for a level without a record.
TEST(ListaProgresso, recordsAreSharedAndRemovedByIdentity) {
  ListaProgresso l;
  auto a = std::make_shared<ProgressoFase>(1, 1, 0, 1);
  auto igual = std::make_shared<ProgressoFase>(1, 1, 0, 1);
  l.adiciona(a);
  EXPECT_EQ(l.procura(1), a);
  EXPECT_EQ(l.procura(2), nullptr);
  EXPECT_FALSE(l.remove(igual)) << "an equal record that is another object is not in the list";
  auto novo = std::make_shared<ProgressoFase>(1, 4, 4, 1);
  // Replacing swaps the pointer in the list and does not write into the old record, so code that
  // still holds a sees its old values.
  l.substitui(novo);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0], novo);
  EXPECT_EQ(*a, ProgressoFase(1, 1, 0, 1)) << "the replaced record itself is left as it was";
}

TEST(ListaProgresso, slotsGrowLikeTheRuntimesListAndTheCounterCountsChanges) {
  // records added from empty -> slots
  const std::vector<std::pair<int, int>> casos = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {14, 16}};
  // The first add makes 4 slots and a full list doubles: the fifth record leads to 8 and the ninth
  // to 16. Each add raises the counter by one, so it equals n.
  for (auto [n, vagas] : casos) {
    ListaProgresso l;
    for (int i = 0; i < n; ++i) l.adiciona(std::make_shared<ProgressoFase>(i + 1, 1, 0, 1));
    EXPECT_EQ(l.capacidade(), vagas) << n << " records";
    EXPECT_EQ(l.versao(), n);
  }
  // One record in 300 slots with the counter at -1. The remove and the add bring it to -1 + 2 = 1,
  // and the slots neither shrink nor grow.
  ListaProgresso lida({std::make_shared<ProgressoFase>(7, 1, 0, 1)}, 300, -1);
  lida.substitui(std::make_shared<ProgressoFase>(7, 2, 2, 1));
  EXPECT_EQ(lida.capacidade(), 300) << "a list read from a file keeps its slots";
  EXPECT_EQ(lida.versao(), 1) << "a remove and an add";
  // The single slot is taken, so the add doubles the slots to 2 while the counter steps past its
  // largest value.
  ListaProgresso cheia({std::make_shared<ProgressoFase>(1, 1, 0, 1)}, 1, std::numeric_limits<std::int32_t>::max());
  cheia.adiciona(std::make_shared<ProgressoFase>(2, 1, 0, 1));
  EXPECT_EQ(cheia.capacidade(), 2);
  EXPECT_EQ(cheia.versao(), std::numeric_limits<std::int32_t>::min()) << "the counter wraps";
}

TEST(ListaProgresso, starSumsDoNotOverflowWhateverTheFields) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // Two records at the Int32 maximum already add up to 4294967294, so the sums have to be kept in
  // 64 bits.
  const ListaProgresso l = cria({{1, kMax, kMax, 1}, {2, kMax, kMax, 1}, {3, 5, 2, 1}});
  EXPECT_EQ(l.somaEstrelas(), 2LL * kMax + 5);
  EXPECT_EQ(l.somaEstrelasPegas(), 2LL * kMax + 2);
  EXPECT_EQ(cria({{1, kMin, kMin, 1}, {2, kMin, -1, 1}}).somaEstrelas(), 2LL * kMin);
  EXPECT_EQ(ListaProgresso().somaEstrelasPegas(), 0);
}

TEST(ListaProgresso, refusesNullRecordsAndTooFewSlots) {
  ListaProgresso l;
  EXPECT_THROW(l.adiciona(nullptr), std::invalid_argument);
  EXPECT_THROW(l.substitui(nullptr), std::invalid_argument);
  // A refused null leaves nothing behind in the list.
  EXPECT_TRUE(l.empty());
  EXPECT_THROW(ListaProgresso({nullptr}, 4, 0), std::invalid_argument);
  // One record cannot fit in 0 slots; the constructor refuses that rather than enlarging the
  // array.
  EXPECT_THROW(ListaProgresso({std::make_shared<ProgressoFase>()}, 0, 0), std::invalid_argument);
}
