#pragma once
// The argument readers of the command handlers: the shared readers of base/words.h under
// the command language's names, and the forms that keep their results in the command state
// (`argument missing`, the word table) for the handlers that follow.

#include <string_view>

#include "base/words.h"

namespace tvl {
struct System;
}

namespace tvl::commands {

using base::AngleValue;
using base::NumberArgument;
using base::ParseReal;
using base::RoundHalfEven;
using base::SplitWords;
using base::WordTable;

// The n-th numeric argument of `line`, setting `argument missing` of the command state.
double NumberArgument(System& sys, std::string_view line, int n);
// Splits `line` into the word table of the command state.
void SplitWords(System& sys, std::string_view line);

}  // namespace tvl::commands
