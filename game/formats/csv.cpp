#include "csv.h"

namespace vext {

namespace {

// A spreadsheet takes a cell that begins with one of these as a formula («=A1» shows as «Время»).
constexpr std::string_view kFormulaStarts = "=+-@\t";
constexpr char kTextMark = '\''; // what makes a spreadsheet take a cell as text

// Whether text needs the mark before it: it starts like a formula, or is itself marks before one
// (so that the reader, which takes one mark away, gives back exactly what was written).
bool needsTextMark(std::string_view text) {
    std::size_t marks = 0;
    while (marks < text.size() && text[marks] == kTextMark) ++marks;
    return marks < text.size() && kFormulaStarts.find(text[marks]) != std::string_view::npos;
}

} // namespace

std::string csvField(std::string_view text, char separator) {
    std::string field;
    bool quote = false;
    if (needsTextMark(text)) {
        field += kTextMark;
        quote = true;
    }
    for (char c : text) {
        if (c == '\r' || c == '\n') c = ' ';
        if (c == separator || c == '"') quote = true;
        field += c;
        if (c == '"') field += '"';
    }
    return quote ? '"' + field + '"' : field;
}

std::string csvText(const std::string& field) {
    if (!field.empty() && field[0] == kTextMark && needsTextMark(std::string_view(field).substr(1)))
        return field.substr(1);
    return field;
}

} // namespace vext
