/*
 * Logs an info and an error message while a capture is active and the console is off, then checks
 * that text, trailing space and level survive.
 */
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

TEST(Log, captureKeepsMessagesExactWithTheirLevel) {
  astro::LogCapture capture;
  astro::log::setConsole(false);
  astro::log::info("PLAYER PEGOU ");
  astro::log::error("ERRO AO POSTAR CONQ falhou");
  ASSERT_EQ(capture.lines().size(), 2u);
  EXPECT_EQ(capture.lines()[0], (astro::LogLine{astro::LogLevel::Info, "PLAYER PEGOU "}));
  EXPECT_EQ(capture.texts(astro::LogLevel::Error), std::vector<std::string>{"ERRO AO POSTAR CONQ falhou"});
  astro::log::setConsole(true);
}
