// Pseudo-translation for layout tests: a text made about 40 % longer, with
// accented letters in place of plain ones, so that a screen that still fits
// it fits a long real translation too, and a text the table forgot (still
// plain) stands out. Placeholders ("{}", "%d", "%s") and line breaks stay as
// they are, so formatting still works.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string pseudoText(std::string_view text);

}  // namespace engine
