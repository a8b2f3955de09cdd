// Random mutations of a valid document for robustness tests: characters
// replaced, inserted and deleted, slices repeated, with markup characters
// sprinkled in. Works on byte and on wide text alike.
#pragma once

#include <random>
#include <string>

namespace zt_test {

template <typename Text>
Text Mutated(Text text, const Text& markup, std::mt19937& random)
{
    std::uniform_int_distribution<std::size_t> edits(1, 8);
    for (std::size_t n = edits(random); n > 0; --n) {
        const std::size_t at = text.empty() ? 0 : random() % text.size();
        const auto mark = markup[random() % markup.size()];
        switch (random() % 4) {
        case 0:
            if (!text.empty())
                text[at] = mark;
            break;
        case 1:
            text.insert(at, 1, mark);
            break;
        case 2:
            text.erase(at, random() % 8);
            break;
        default:
            text.insert(at, text.substr(at, random() % 40));
            break;
        }
    }
    return text;
}

}  // namespace zt_test
