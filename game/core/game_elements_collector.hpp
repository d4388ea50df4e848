#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace game {

class CharactersContainer;

// Holds the authored characters container, loaded once at start-up and again on demand.
class GameElementsCollector {
 public:
  static constexpr std::string_view CharactersContainerPath =
      "Character System/Characters Container";
  // Reads the container at a resource path; null when there is none. Installed by the
  // characters' owner.
  using ContainerLoader = std::function<std::shared_ptr<const game::CharactersContainer>(
      std::string_view resourcePath)>;

  // Once per process: loads the container (keeps nothing and says nothing when it is missing).
  static void Initialize();
  static bool IsInitialized();
  // The container, loaded now if it is not yet; null, with one error line, when it is missing.
  static std::shared_ptr<const game::CharactersContainer> CharactersContainer();
  static void SetContainerLoader(ContainerLoader loader);

  static void ResetForTests();
};

}  // namespace game
