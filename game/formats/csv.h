#pragma once
// A cell of the CSV files a spreadsheet opens, the round histories and the class's table: quoted as
// CSV needs, and a text that a spreadsheet would take for a formula kept as text.
#include <string>
#include <string_view>

namespace vext {

// text as one field between separators: quoted when it holds the separator or a quote (doubled
// inside), a line break made a space (a record never spans lines). A text that starts like a formula
// (=, +, -, @ or a tab; «=A1» would show as another cell's value, or run) gets an apostrophe before
// it, which makes the spreadsheet show it as text.
std::string csvField(std::string_view text, char separator);
// A field's text as csvField was given it: the apostrophe it put there taken away again.
std::string csvText(const std::string& field);

} // namespace vext
