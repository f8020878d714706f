/*
 * Converts between the text of a part file and a PartDocument. Reading is strict: readPart takes
 * the text line by line, leaves the lines between header and end to readVariable, and stops at the
 * first fault with a Failure. Writing produces the same layout but checks nothing, so names, units
 * and values must already be ones that the reader accepts.
 */
#include "cad/standin/part_format.hpp"

#include <array>
#include <charconv>
#include <cstddef>
#include <optional>

#include "cad/standin/number_text.hpp"
#include "spring/failure.hpp"

namespace druckfeder {

namespace {

[[noreturn]] void malformed(std::string_view why) {
  throw Failure("not a part file: " + std::string(why));
}

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    // The smallest code point that needs this many bytes; anything below it is an overlong form.
    unsigned int lowest = 0;
    unsigned int code = 0;
    if (lead < 0x80) {
      ++at;
      continue;
    } else if ((lead & 0xE0U) == 0xC0U) {
      length = 2;
      lowest = 0x80;
      code = lead & 0x1FU;
    } else if ((lead & 0xF0U) == 0xE0U) {
      length = 3;
      lowest = 0x800;
      code = lead & 0x0FU;
    } else if ((lead & 0xF8U) == 0xF0U) {
      length = 4;
      lowest = 0x10000;
      code = lead & 0x07U;
    } else {
      return false;
    }
    // Checked before the following bytes are read, so a sequence cut off at the end of the text is
    // not read past it.
    if (text.size() - at < length) {
      return false;
    }
    for (std::size_t next = 1; next < length; ++next) {
      const auto byte = static_cast<unsigned char>(text[at + next]);
      if ((byte & 0xC0U) != 0x80U) {
        return false;
      }
      code = (code << 6U) | (byte & 0x3FU);
    }
    // The bytes C0 AF decode to 0x2F, which is below 0x80 and so refused as overlong.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    at += length;
  }
  return true;
}

bool isName(std::string_view name) {
  if (name.empty() || !isUtf8(name)) {
    return false;
  }
  // Bytes of multi-byte characters are 0x80 or above and pass, so "Länge" is a name. Blanks and
  // "=" are kept out so that a name cannot blur the " = " that follows it.
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F || c == '=') {
      return false;
    }
  }
  return true;
}

double readNumber(std::string_view text) {
  const std::optional<double> value = readFiniteNumber(text);
  if (!value) {
    malformed("a value is no number");
  }
  return *value;
}

PartVariable readVariable(std::string_view line) {
  static constexpr std::string_view equals = " = ";
  // "L = 12.5 mm" splits at 1 into the name "L" and the rest "12.5 mm"; the blank at 4 then parts
  // the number from the unit.
  const std::size_t split = line.find(equals);
  if (split == std::string_view::npos) {
    malformed("a line has no \" = \"");
  }
  PartVariable variable;
  const std::string_view name = line.substr(0, split);
  if (!isName(name)) {
    malformed("a variable name is empty or not plain UTF-8");
  }
  variable.name = std::string(name);
  std::string_view rest = line.substr(split + equals.size());
  const std::size_t blank = rest.find(' ');
  if (blank != std::string_view::npos) {
    // A trailing blank fails here too, since the unit after it is empty rather than "mm".
    if (rest.substr(blank + 1) != "mm") {
      malformed("a unit other than mm");
    }
    variable.unit = "mm";
    rest = rest.substr(0, blank);
  }
  variable.value = readNumber(rest);
  return variable;
}

}  // namespace

// Names are compared byte for byte. The pointer leads into the vector, so a change through it
// changes the document, and adding or removing variables can invalidate it.
PartVariable* PartDocument::find(std::string_view name) {
  for (PartVariable& variable : variables) {
    if (variable.name == name) {
      return &variable;
    }
  }
  return nullptr;
}

PartDocument readPart(std::string_view text) {
  PartDocument document;
  bool first = true;
  bool ended = false;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    // The end line needs its newline as well.
    if (newline == std::string_view::npos) {
      malformed("the last line is cut off");
    }
    const std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline + 1);
    // Even an empty line after the end line is refused.
    if (ended) {
      malformed("text after the end line");
    }
    if (first) {
      if (line != partFormatHeader) {
        malformed("no format line");
      }
      first = false;
    } else if (line == "end") {
      // The whole line is compared, so "end = 3" is still a variable.
      ended = true;
    } else {
      PartVariable variable = readVariable(line);
      if (document.find(variable.name) != nullptr) {
        malformed("a variable appears twice");
      }
      document.variables.push_back(std::move(variable));
    }
  }
  // Empty text also ends up here, as the loop never runs.
  if (!ended) {
    malformed("no end line");
  }
  return document;
}

std::string writePart(const PartDocument& document) {
  std::string text(partFormatHeader);
  text += '\n';
  for (const PartVariable& variable : document.variables) {
    // Without a format or precision, std::to_chars writes the shortest text that reads back to the
    // same double, whatever the locale; that fits well within 64 characters.
    std::array<char, 64> number{};
    const auto written =
        std::to_chars(number.data(), number.data() + number.size(), variable.value);
    text += variable.name;
    text += " = ";
    text.append(number.data(), written.ptr);
    if (!variable.unit.empty()) {
      text += ' ';
      text += variable.unit;
    }
    text += '\n';
  }
  text += "end\n";
  return text;
}

}  // namespace druckfeder
