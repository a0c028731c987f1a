// The argument readers' forms that keep their results in the command state.

#include "commands/arguments.h"

#include <gtest/gtest.h>

#include "core/system.h"

namespace tvl::commands {
namespace {

TEST(NumberArgument, SetsArgumentMissingInTheCommandState) {
  System sys;
  EXPECT_EQ(NumberArgument(sys, "LLCO 12", 2), 0.0);
  EXPECT_TRUE(sys.commands.argument_missing);
  EXPECT_EQ(NumberArgument(sys, "LLCO 12", 1), 12.0);
  EXPECT_FALSE(sys.commands.argument_missing);
}

TEST(SplitWords, FillsTheCommandState) {
  System sys;
  SplitWords(sys, "HTA 51N 0E LON Home");
  EXPECT_EQ(sys.commands.words.Word(5), "Home");
  EXPECT_EQ(sys.commands.words.argument_text, "51N 0E LON Home");
}

}  // namespace
}  // namespace tvl::commands
