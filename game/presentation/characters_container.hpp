#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/presentation/character_records.hpp"

namespace engine {
class Node;
}

namespace game {

class CharacterSettings;

// Every character template (a node outside the scene carrying a CharacterSettings), in lookup
// order. Placed characters are copies of these.
class CharactersContainer {
 public:
  CharactersContainer() = default;
  CharactersContainer(const CharactersContainer&) = delete;
  CharactersContainer& operator=(const CharactersContainer&) = delete;
  CharactersContainer(CharactersContainer&&) = default;
  CharactersContainer& operator=(CharactersContainer&&) = default;
  ~CharactersContainer();

  // The templates' settings, in lookup order.
  std::vector<const CharacterSettings*> charactersList() const;
  void Add(std::unique_ptr<engine::Node> characterTemplate);

  // The container record at `resourcePath` ("charactersList": resource paths of character
  // records); null when the container itself is missing. A character record that is missing
  // or damaged is reported and left out.
  static std::shared_ptr<const CharactersContainer> Load(std::string_view resourcePath);

 private:
  std::vector<std::unique_ptr<engine::Node>> templates;
};

// A character template built from its record: the body renderer on the root node, the face
// and the swap face on the children "Face" and "Face Swap", all on the record's sorting layer.
std::unique_ptr<engine::Node> BuildCharacterTemplate(const CharacterRecord& record);

// Makes the start-up load the characters container through CharactersContainer::Load.
void InstallCharactersContainerLoader();

}  // namespace game
