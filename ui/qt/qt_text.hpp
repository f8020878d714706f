#pragma once

#include <QString>
#include <string_view>

namespace druckfeder {

// The program's texts are UTF-8 everywhere but at the toolkit's edge.
inline QString qText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace druckfeder
