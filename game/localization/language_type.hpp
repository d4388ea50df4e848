/*
 * Names the languages a text can be given in.
 */
#pragma once

#include <cstdint>

namespace game {

enum class LanguageType : std::int32_t { Ru = 0, Eng = 1 };

}  // namespace game
