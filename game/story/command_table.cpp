#include "game/story/command_table.hpp"

#include <array>

namespace game {
namespace {

using K = ParameterKind;
using P = CommandParameter;

constexpr std::array<P, 2> kSetSystem = {
    {{"kind", K::SystemKind,
      "the banner's kind: relationships, warnings, messenger or announcements (its title)"},
     {"text", K::Text, "the banner's text; commas may follow"}}};
constexpr std::array<P, 6> kSetCharacter = {{
    {"character", K::Character, "the character's tag"},
    {"slot", K::Slot, "the stage slot: 1 left, 2 centre, 3 right"},
    {"facing", K::Facing, "left or right (carried, no effect on the picture)"},
    {"outfit", K::Outfit, "one of the character's outfits"},
    {"silhouette", K::Silhouette, "not used: leave it empty (two commas in a row)"},
    {"face", K::Face, "one of the outfit's faces"},
}};
constexpr std::array<P, 1> kRemoveCharacter = {
    {{"character", K::Character, "the tag of a character on the stage"}}};
constexpr std::array<P, 1> kSetBackground = {
    {{"background", K::Background, "the background's tag"}}};
constexpr std::array<P, 1> kSetChat = {
    {{"chat", K::Chat, "the chat to open: mirelaChat.<title code>"}}};
constexpr std::array<P, 2> kMessages = {
    {{"chat", K::Chat, "the chat the messages go to"},
     {"first message", K::Messages,
      "member: text; more message lines follow, one a line, up to a line holding )$"}}};
constexpr std::array<P, 3> kChatSendImage = {
    {{"chat", K::Chat, "the chat"},
     {"member", K::Member, "who sends the picture (a name of names.txt)"},
     {"picture", K::ChatPicture, "the chat picture's tag"}}};
constexpr std::array<P, 1> kSetBlog = {{{"title", K::Text, "the post's title"}}};
constexpr std::array<P, 1> kComments = {
    {{"first comment", K::Comments,
      "@member: text; more comments follow, one a line, up to a line holding )$"}}};
constexpr std::array<P, 1> kSetBlogTimer = {
    {{"seconds", K::Seconds, "how long the finished post waits in the queue, in real time"}}};
constexpr std::array<P, 2> kSetWalkTimer = {
    {{"route", K::Route, "the travel map's tag"},
     {"seconds", K::Seconds, "how long the journey takes, in real time"}}};
constexpr std::array<P, 2> kSetChoice = {
    {{"kind", K::ChoiceKind, "abonament_taxi, abonament_vip or abonament_blog"},
     {"text", K::Text, "the choice's text"}}};
constexpr std::array<P, 2> kSetGenericTimer = {
    {{"name", K::TimerName, "the timer's name"},
     {"seconds", K::Seconds, "how long the wait takes, in real time"}}};
constexpr std::array<P, 2> kSetCutscene = {
    {{"cutscene", K::Cutscene, "the cutscene's tag"},
     {"animation", K::Animation, "the animation word (the record's own animation is used)"}}};
constexpr std::array<P, 1> kSetEnding = {
    {{"ending", K::Ending, "the ending's id; the game ends there"}}};
constexpr std::array<P, 3> kStartSound = {
    {{"sound", K::Sound,
      "a track of the Sounds List by the last part of its path: music, or a short sound that takes "
      "the music's place"},
     {"loop", K::LoopType, "loop, or anything else to play it once"},
     {"volume", K::Volume, "0 to 100"}}};

using F = CommandInfo::Form;
constexpr std::array<CommandInfo, 19> kCommands = {{
    {CommandType::SetSystem, "SetSystem", kSetSystem, F::Parameters, "Shows an in-game banner.",
     "$SetSystem(relationships, Тая рада, что ты вернулась.)$"},
    {CommandType::SetInPerson,
     "SetInPerson",
     {},
     F::Parameters,
     "Back to the in-person scene (from a chat it adds a divider; from the blog it publishes the "
     "post when it is ready).",
     "$SetInPerson()$"},
    {CommandType::SetCharacter, "SetCharacter", kSetCharacter, F::Parameters,
     "Poses a character in a slot with an outfit and a face; again with another face changes the "
     "face.",
     "$SetCharacter(mirela, 2, left, casual, , smile)$"},
    {CommandType::RemoveCharacter, "RemoveCharacter", kRemoveCharacter, F::Parameters,
     "Takes a character off the stage.", "$RemoveCharacter(taya)$"},
    {CommandType::SetBackground, "SetBackground", kSetBackground, F::Parameters,
     "Changes the location's background.", "$SetBackground(bg_cafe)$"},
    {CommandType::SetChat, "SetChat", kSetChat, F::Parameters,
     "Opens a chat on the phone: the story goes on in the messenger until $SetInPerson()$.",
     "$SetChat(mirelaChat.taya)$"},
    {CommandType::SendMessages, "SendMessages", kMessages, F::Block,
     "Delivers new messages to a chat, one by one, each after a typing pause.",
     "$SendMessages(mirelaChat.taya, Тая: Ты где?\nТая: Я уже у моста.\n)$"},
    {CommandType::ChatSendImage, "ChatSendImage", kChatSendImage, F::Parameters,
     "A member sends a picture to a chat.", "$ChatSendImage(mirelaChat.taya, Тая, cup_photo)$"},
    {CommandType::AddOldMessages, "AddOldMessages", kMessages, F::Block,
     "Puts earlier messages into a chat's history at once: no typing pause, no notification.",
     "$AddOldMessages(mirelaChat.taya, Тая: С приездом!\nМирела: Спасибо!\n)$"},
    {CommandType::SetBlog, "SetBlog", kSetBlog, F::Parameters,
     "Opens the blog writer for a new post; the lines that follow are its paragraphs.",
     "$SetBlog(Лица Лиственска)$"},
    {CommandType::ClearBlog,
     "ClearBlog",
     {},
     F::Parameters,
     "Empties the post being written: the script then prints the whole post again, with the chosen "
     "phrase in it.",
     "$ClearBlog()$"},
    {CommandType::SendComments, "SendComments", kComments, F::Block,
     "Readers' comments for the current post; they arrive one by one once it is published.",
     "$SendComments(@anna_k: Какие лица!\n@gleb: Узнал свой двор.\n)$"},
    {CommandType::SetBlogTimer, "SetBlogTimer", kSetBlogTimer, F::Parameters,
     "Queues the finished post for a real-time delay before it is published.",
     "$SetBlogTimer(30)$"},
    {CommandType::SetWalkTimer, "SetWalkTimer", kSetWalkTimer, F::Parameters,
     "Starts a journey on a route map; it counts on while the game is closed.",
     "$SetWalkTimer(walk_to_bridge, 20)$"},
    {CommandType::SetChoice, "SetChoice", kSetChoice, F::Choice,
     "A special choice: written as a choice's whole text, it shows as a choice of that kind.",
     "* [$SetChoice(abonament_vip, Надеть синее платье)$]"},
    {CommandType::SetGenericTimer, "SetGenericTimer", kSetGenericTimer, F::Parameters,
     "A real-time wait that a rewarded advert can shorten.", "$SetGenericTimer(saturday, 30)$"},
    {CommandType::SetCutscene, "SetCutscene", kSetCutscene, F::Parameters,
     "Plays a full-screen cutscene.", "$SetCutscene(cut_night_tram, fade)$"},
    {CommandType::SetEnding, "SetEnding", kSetEnding, F::Parameters,
     "Shows an ending; no chapter opens after it, so it stands in the campaign's last chapter.",
     "$SetEnding(ending_faces)$"},
    {CommandType::StartSound, "StartSound", kStartSound, F::Parameters, "Plays music or a sound.",
     "$StartSound(main_theme, loop, 100)$"},
}};

}  // namespace

std::span<const CommandInfo> AllCommands() { return kCommands; }

const CommandInfo& InfoOf(CommandType type) {
  for (const auto& info : kCommands) {
    if (info.Type == type) return info;
  }
  return kCommands.front();
}

}  // namespace game
