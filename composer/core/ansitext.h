#pragma once

#include <QString>

#include <string_view>

namespace furloom {

// The built-in texts are 8-bit Latin-1: every byte is one character.
[[nodiscard]] inline QString fromLatin1(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace furloom
