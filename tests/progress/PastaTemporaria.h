// A fresh temporary folder for one test, removed with everything in it when the test ends.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The folder lives as long as this object. Keep one per test: a second one in the same test and
// process would get the same path and clear the first.
class PastaTemporaria {
 public:
  PastaTemporaria() {
    // Null when no test is running, hence the fallback name below.
    const auto* teste = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps apart runs of the same test in parallel processes.
    caminho_ = std::filesystem::temp_directory_path() /
               ("astro-" + std::string(teste ? teste->name() : "teste") + "-" + std::to_string(::getpid()));
    // An earlier process with the same id may have ended before its destructor ran, so leftovers
    // go first.
    std::filesystem::remove_all(caminho_);
    std::filesystem::create_directories(caminho_);
  }
  ~PastaTemporaria() {
    // With an error code a failed removal is ignored instead of throwing from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(caminho_, ec);
  }
  // A copy would remove the folder while the other object still uses it.
  PastaTemporaria(const PastaTemporaria&) = delete;
  PastaTemporaria& operator=(const PastaTemporaria&) = delete;

  std::string caminho() const { return caminho_.string(); }
  std::string arquivo(const std::string& nome) const { return (caminho_ / nome).string(); }

  /// Names of the entries in the folder, sorted.
  std::vector<std::string> conteudo() const {
    std::vector<std::string> nomes;
    for (const auto& e : std::filesystem::directory_iterator(caminho_)) nomes.push_back(e.path().filename().string());
    // directory_iterator gives no fixed order, so tests could not compare the names otherwise.
    std::sort(nomes.begin(), nomes.end());
    return nomes;
  }

  // A file that cannot be opened gives an empty vector, the same as an empty file.
  static std::vector<std::uint8_t> le(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
  // Replaces whatever the file held before.
  static void escreve(const std::string& caminho, const std::vector<std::uint8_t>& bytes) {
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path caminho_;
};
