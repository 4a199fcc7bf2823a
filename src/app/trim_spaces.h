#pragma once

#include <string>
#include <string_view>

namespace tunebridge {

// `text` without the blanks at either end (only blanks, as the old string
// functions trimmed them: tabs and line breaks stay).
inline std::string TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

} // namespace tunebridge
