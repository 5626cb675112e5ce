// The harness itself: a test never runs in the player's own data folder.
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/services/DataFolder.h"

namespace {

// Points TMPDIR somewhere for the life of the object.
class TmpdirApontado {
 public:
  explicit TmpdirApontado(const std::string& para) {
    if (const char* v = std::getenv("TMPDIR")) antes_ = v;
    ::setenv("TMPDIR", para.c_str(), 1);
  }
  ~TmpdirApontado() {
    if (antes_) {
      ::setenv("TMPDIR", antes_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }

 private:
  std::optional<std::string> antes_;
};

}  // namespace

TEST(GameFixture, aTestWhoseTemporaryFolderCannotBeMadeFailsInsteadOfUsingThePlayersFolder) {
  {
    TmpdirApontado semPasta("/nonexistent/astronauta-no-such-folder");
    EXPECT_THROW(astro::test::TestGame game, std::runtime_error);
  }
  astro::test::TestGame game;
  EXPECT_EQ(astro::dataFolder(), game.dataDir().string()) << "a test's data go to its own folder";
}
