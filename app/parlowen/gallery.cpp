/*
 * Builds one screen that shows the engine's widgets side by side: pictures, labels, buttons,
 * scrolling and layouts, and sprites. GalleryAssets writes two sample pictures into a temporary
 * folder and removes the folder when it is destroyed. BuildGallery creates the canvas root and
 * passes it to one builder per section, each placing its nodes at fixed coordinates. The picture
 * and sprite builders refer to the samples by file path. BuildSprites is given the scene instead
 * of the root and finds the root again by its name.
 */
#include "app/parlowen/gallery.hpp"

#include <SDL.h>
#include <fmt/format.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/parlowen/scene_builder.hpp"
#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/sdl/image_library.hpp"
#include "engine/sprites/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/opacity_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"

namespace parlowen {

namespace {

using engine::Color;
using engine::Rect;

// The 200 by 200 size is repeated wherever this picture is set, so the two have to change
// together. The ring stays inside the edge: radius 92 plus half the stroke of 10 reaches 97 of the
// 100 available.
constexpr const char* BadgeSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">
  <circle cx="100" cy="100" r="92" fill="#F4B942" stroke="#7A4B12" stroke-width="10"/>
  <path d="M100 38 L118 84 L166 86 L128 116 L142 162 L100 136 L58 162 L72 116 L34 86 L82 84 Z" fill="#FFFFFF"/>
</svg>
)";

// Draws four horizontal bands of 16 rows, which fill the 64 by 64 picture exactly. Nothing is
// returned: without a surface or the image library no file is written, and the caller is not told.
void WriteStripesPng(const std::filesystem::path& file) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  // Mapped through the surface's own format, because SDL_FillRect takes a pixel value in that
  // format rather than separate channels.
  const std::array<Uint32, 4> colours = {SDL_MapRGBA(surface->format, 0x2E, 0x86, 0xAB, 255),
                                         SDL_MapRGBA(surface->format, 0xF2, 0x64, 0x19, 255),
                                         SDL_MapRGBA(surface->format, 0x86, 0xBB, 0xD8, 255),
                                         SDL_MapRGBA(surface->format, 0x33, 0x33, 0x33, 255)};
  for (int band = 0; band < 4; ++band) {
    const SDL_Rect rect{0, band * 16, 64, 16};
    SDL_FillRect(surface, &rect, colours[static_cast<size_t>(band)]);
  }
  std::string error;
  if (const auto* image = engine::sdl::ImageLibrary::Get(error))
    image->SavePNG(surface, file.string().c_str());
  // Outside the condition above, so the surface is freed even when the image library could not be
  // had.
  SDL_FreeSurface(surface);
}

engine::Label& Caption(engine::Node& parent, const Rect& rect, const std::string& text,
                       float size = 30.0f) {
  engine::Node& node = PlacedNode(parent, "Caption", rect);
  auto& label = AddLabel(node, text, size, Color::FromBytes(200, 200, 210));
  label.SetItalic(true);
  return label;
}

// Shows the same two sample pictures plain, tinted and partly filled, with one cell per variant.
void BuildPictures(engine::Node& root, const GalleryAssets& assets) {
  Caption(root, {40, 150, 1000, 40}, "Картинки: PNG, SVG, оттенок, заливка тремя способами");
  engine::Node& row = PlacedNode(root, "Pictures", {40, 200, 1000, 170});
  auto& layout = row.AddComponent<engine::HorizontalLayout>();
  // Six cells of 150 and five gaps of 18 come to 990, which fits the row's 1000. A seventh cell
  // would need a smaller size or gap.
  layout.spacing = 18.0f;
  layout.childAlignment = engine::ChildAlignment::MiddleLeft;
  // The layout positions the cells but leaves their size alone, so they keep the 150 by 150 they
  // are created with. Their 0, 0 position is a placeholder the layout replaces.
  layout.controlChildWidth = false;
  layout.controlChildHeight = false;
  const auto cell = [&row](const char* name) -> engine::Node& {
    return PlacedNode(row, name, {0, 0, 150, 150});
  };
  AddImage(cell("Png"), Color::White()).SetPicture({assets.Png().string(), 64, 64});
  AddImage(cell("Svg"), Color::White()).SetPicture({assets.Svg().string(), 200, 200});
  auto& tinted = AddImage(cell("SvgTinted"), Color::FromBytes(120, 200, 255));
  tinted.SetPicture({assets.Svg().string(), 200, 200});
  // This cell has no picture and sets neither method nor origin, so it shows a plain colour filled
  // by the image's defaults.
  auto& bar = AddImage(cell("FillHorizontal"), Color::FromBytes(90, 200, 120));
  bar.SetType(engine::ImageType::Filled);
  bar.SetFillAmount(0.65f);
  auto& column = AddImage(cell("FillVertical"), Color::White());
  column.SetPicture({assets.Png().string(), 64, 64});
  column.SetType(engine::ImageType::Filled);
  column.SetFillMethod(engine::FillMethod::Vertical);
  column.SetFillOrigin(engine::FillOrigin::Bottom);
  // Half from the bottom leaves the lower two of the four stripes, which makes a wrong origin or
  // direction easy to see.
  column.SetFillAmount(0.5f);
  auto& pie = AddImage(cell("FillRadial"), Color::White());
  pie.SetPicture({assets.Svg().string(), 200, 200});
  pie.SetType(engine::ImageType::Filled);
  pie.SetFillMethod(engine::FillMethod::Radial360);
  // 0.7 of a full turn is 252 degrees.
  pie.SetFillAmount(0.7f);
}

// Puts the text features on one panel. Positions inside it are relative to the panel: 24 on each
// side of a width of 952 makes up its 1000.
void BuildLabels(engine::Node& root) {
  Caption(root, {40, 390, 1000, 40}, "Надписи: перенос, выравнивание, разметка, цвет по буквам");
  engine::Node& panel = PlacedNode(root, "Labels", {40, 440, 1000, 430});
  AddImage(panel, Color::FromBytes(44, 46, 58));
  auto& paragraph = AddLabel(PlacedNode(panel, "Paragraph", {24, 16, 952, 150}),
                             "Мирела открыла ноутбук и написала первую запись в блог: «Сегодня всё "
                             "начинается заново». Съешь же ещё этих мягких французских булок.",
                             36.0f, Color::White());
  paragraph.SetWrapping(true);
  AddLabel(PlacedNode(panel, "Rich", {24, 176, 952, 50}),
           "<b>Жирный</b>, <i>курсив</i>, <b><i>оба</i></b> и <color=#FF7AA2>розовый</color> "
           "<color=#7AD7FF>голубой</color>",
           36.0f, Color::White());
  // This label and the next two share one rectangle, so their texts sit on a single line and
  // differ by alignment alone. They must stay short enough not to run into each other.
  AddLabel(PlacedNode(panel, "Left", {24, 236, 952, 46}), "По левому краю", 34.0f,
           Color::FromBytes(255, 220, 150));
  AddLabel(PlacedNode(panel, "Centre", {24, 236, 952, 46}), "По центру", 34.0f,
           Color::FromBytes(255, 220, 150), engine::TextAlignment::Center);
  AddLabel(PlacedNode(panel, "Right", {24, 236, 952, 46}), "По правому", 34.0f,
           Color::FromBytes(255, 220, 150), engine::TextAlignment::Right);
  auto& rainbow = AddLabel(PlacedNode(panel, "PerCharacter", {24, 292, 952, 60}),
                           "Радуга по буквам: каждая своя", 44.0f, Color::White(),
                           engine::TextAlignment::Center);
  for (size_t i = 0; i < rainbow.CharacterCount(); ++i) {
    // Runs from 0 up to but not including 1, so the last letter does not repeat the first one's
    // hue. With no characters the loop is not entered and nothing is divided by zero.
    const float hue = static_cast<float>(i) / static_cast<float>(rainbow.CharacterCount());
    // The cosine is shifted and scaled into 0 to 255, so the rounded value fits a byte. The
    // offsets place the three channels about a third of a turn apart: at hue 0 they give 255, 66
    // and 66.
    const auto channel = [hue](float offset) {
      return static_cast<std::uint8_t>(
          std::lround(127.5f + 127.5f * std::cos(6.2831853f * (hue + offset))));
    };
    const engine::Color32 colour{channel(0.0f), channel(0.33f), channel(0.67f), 255};
    // Four equal corner colours keep each letter flat; different ones would give a gradient within
    // the letter.
    rainbow.SetVertexColors(i, {colour, colour, colour, colour});
  }
  auto& fading =
      AddLabel(PlacedNode(panel, "Typing", {24, 362, 952, 50}),
               "Печатает… буквы проявляются по одной", 36.0f, Color::FromBytes(180, 255, 180));
  // A still picture of letters appearing: opacity falls along the text and nothing here changes it
  // later. Four characters would get 255, 191, 128 and 64.
  for (size_t i = 0; i < fading.CharacterCount(); ++i) {
    const float shown = 1.0f - static_cast<float>(i) / static_cast<float>(fading.CharacterCount());
    fading.SetCharacterAlpha(i, static_cast<std::uint8_t>(std::lround(255.0f * shown)));
  }
}

void BuildButtons(engine::Node& root) {
  Caption(root, {40, 890, 1000, 40}, "Кнопки (нажмите) и группы прозрачности");
  auto& counter = AddLabel(PlacedNode(root, "Counter", {560, 950, 480, 110}), "Нажато: 0", 40.0f,
                           Color::White());
  counter.SetVerticalAlignment(engine::VerticalAlignment::Middle);
  auto& press =
      AddButton(root, "PressButton", {40, 950, 240, 110}, "Нажми", Color::FromBytes(60, 130, 220));
  auto& reset =
      AddButton(root, "ResetButton", {300, 950, 240, 110}, "Сброс", Color::FromBytes(200, 80, 80));
  // Shared by the two listeners, which run long after this function has returned; a plain local
  // would be gone by then. Pressing three times and then resetting takes it from 3 to 0 for both
  // buttons.
  auto count = std::make_shared<int>(0);
  // The label is captured by reference, so it has to live as long as the buttons can be pressed.
  // It hangs under the same root as they do.
  press.onClick.AddListener(
      [count, &counter] { counter.SetText(fmt::format("Нажато: {}", ++*count)); });
  reset.onClick.AddListener([count, &counter] {
    *count = 0;
    counter.SetText("Нажато: 0");
  });
  auto& inert =
      AddButton(root, "InertButton", {40, 1080, 240, 90}, "Выкл.", Color::FromBytes(120, 120, 120));
  inert.SetInteractable(false);

  const float alphas[] = {1.0f, 0.6f, 0.25f};
  for (int i = 0; i < 3; ++i) {
    // Groups start at 300, 550 and 800. Each is 230 wide, which leaves gaps of 20 and ends the
    // last one at 1030.
    engine::Node& group =
        PlacedNode(root, fmt::format("Group{}", i), {300.0f + 250.0f * i, 1080, 230, 90});
    // The alpha is set on the node that carries the image and is the text's parent, so background
    // and text fade together, though neither colour is changed.
    group.AddComponent<engine::OpacityGroup>().SetAlpha(alphas[i]);
    AddImage(group, Color::FromBytes(240, 170, 60));
    engine::Node& text = StretchedNode(group, "Text");
    auto& label = AddLabel(text, fmt::format("α = {:.2f}", alphas[i]), 36.0f, Color::Black(),
                           engine::TextAlignment::Center);
    label.SetVerticalAlignment(engine::VerticalAlignment::Middle);
  }
}

// Builds the scrolling list on the left, then a small column and row beside it. The list takes its
// height from its contents, while the column and row have fixed frames.
void BuildList(engine::Node& root) {
  Caption(root, {40, 1190, 600, 40}, "Прокрутка: длинный список");
  engine::Node& view = PlacedNode(root, "ScrollView", {40, 1240, 600, 640});
  AddImage(view, Color::FromBytes(36, 38, 48));
  // Cuts the content off at the view's frame; without it the rows beyond the 640 would be drawn
  // over the rest of the screen.
  view.AddComponent<engine::RectMask>();
  auto& scroll = view.AddComponent<engine::ScrollView>();
  engine::Node& content = view.CreateChild("Content");
  auto& contentTransform = engine::EnsureRectTransform(content);
  // The anchors span the view's width at its edge y = 0, and the pivot lies on that same edge. A
  // size delta of 0 keeps the width equal to the view's, and the list grows away from that edge as
  // its height is set.
  contentTransform.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  contentTransform.SetPivot({0.5f, 0.0f});
  contentTransform.SetSizeDelta({0.0f, 0.0f});
  auto& column = content.AddComponent<engine::VerticalLayout>();
  column.padding = {16, 16, 16, 16};
  column.spacing = 12.0f;
  column.controlChildWidth = true;
  column.controlChildHeight = true;
  column.childForceExpandWidth = true;
  // The layout works out the height the rows need and the fitter applies it to the node. Without
  // the fitter the content would keep the height of 0 given above and there would be nothing to
  // scroll.
  content.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::FitMode::PreferredSize;
  // The scroll view moves the node named here, so this has to be the content and not the view
  // itself.
  scroll.content = &contentTransform;
  // The gaps alone, 39 of 12, take 468 of the view's 640, so forty rows are sure to overflow it.
  // Counting from 1 makes the printed number match the node's name.
  for (int i = 1; i <= 40; ++i) {
    engine::Node& item = content.CreateChild(fmt::format("Item{}", i));
    engine::EnsureRectTransform(item);
    AddImage(item, i % 2 ? Color::FromBytes(58, 62, 80) : Color::FromBytes(70, 74, 96));
    // Each row has a layout of its own, so its height follows its text: a message that wraps makes
    // a taller row, and the outer column moves the later rows accordingly.
    auto& layout = item.AddComponent<engine::VerticalLayout>();
    layout.padding = {20, 20, 12, 12};
    layout.controlChildWidth = true;
    layout.controlChildHeight = true;
    layout.childForceExpandWidth = true;
    engine::Node& text = item.CreateChild("Text");
    engine::EnsureRectTransform(text);
    // Every third row gets the long text, so wrapped and single-line rows are mixed: 3, 6 and so
    // on up to 39, thirteen in all.
    const std::string body =
        i % 3 == 0
            ? "Длинное сообщение, которое не помещается в одну строку и переносится на следующую."
            : "Короткое сообщение.";
    AddLabel(text, fmt::format("<b>№{}</b> {}", i, body), 32.0f, Color::White());
  }

  // A column and a row laid out by the layouts, beside the list.
  Caption(root, {660, 1190, 380, 40}, "Колонка и ряд");
  engine::Node& stack = PlacedNode(root, "Column", {660, 1240, 380, 300});
  AddImage(stack, Color::FromBytes(36, 38, 48));
  auto& stackLayout = stack.AddComponent<engine::VerticalLayout>();
  stackLayout.padding = {12, 12, 12, 12};
  stackLayout.spacing = 10.0f;
  stackLayout.childForceExpandWidth = true;
  for (const char* word : {"Первый", "Второй — подлиннее", "Третий"}) {
    engine::Node& entry = stack.CreateChild(word);
    engine::EnsureRectTransform(entry);
    AddImage(entry, Color::FromBytes(90, 110, 160));
    engine::Node& text = StretchedNode(entry, "Text");
    AddLabel(text, word, 32.0f, Color::White(), engine::TextAlignment::Center)
        .SetVerticalAlignment(engine::VerticalAlignment::Middle);
    // The text is stretched to the entry and the entry has no layout of its own, so the height is
    // stated here. Three entries of 70, two gaps of 10 and 12 of padding at both ends need 254 of
    // the 300.
    entry.AddComponent<engine::LayoutElement>().preferredHeight = 70.0f;
  }
  engine::Node& line = PlacedNode(root, "Row", {660, 1560, 380, 110});
  auto& lineLayout = line.AddComponent<engine::HorizontalLayout>();
  lineLayout.spacing = 10.0f;
  // The cells state no size, so the expansion shares out the row: 380 less two gaps of 10 leaves
  // 120 for each of the three.
  lineLayout.childForceExpandWidth = true;
  lineLayout.childForceExpandHeight = true;
  for (const Color& colour : {Color::FromBytes(230, 90, 110), Color::FromBytes(90, 200, 120),
                              Color::FromBytes(60, 130, 220)}) {
    engine::Node& cell = line.CreateChild("Cell");
    engine::EnsureRectTransform(cell);
    AddImage(cell, colour);
  }
}

// Three sprites on the layers "1", "2" and "3", overlapping at the bottom right; the first is
// created last to show that layers, not creation order, decide what is in front. The row of
// cells above covers a corner of them: sprites are behind the interface.
void BuildSprites(engine::Scene& scene, const GalleryAssets& assets) {
  // Index 0 is taken to mean that the layer "3" is not set up yet. In the list given here it
  // stands at index 3, behind "Default" at 0, so once that list is in place the call is skipped.
  if (engine::SortingLayers::IndexOf("3") == 0)
    engine::SortingLayers::SetNames({"Default", "1", "2", "3"});
  // The result is used without a check, so the canvas root must already exist under exactly this
  // name; BuildGallery creates it first.
  Caption(*scene.FindByName("Gallery"), {660, 1680, 380, 40}, "Спрайты: слои 1, 2, 3");
  // A node of its own beside the canvas root, which keeps the sprites out of the interface's tree.
  // It is not moved here, so the children's local positions read as scene positions.
  engine::Node& stage = scene.CreateNode("Stage");
  struct Placement {
    const char* layer;
    float x;
    Color colour;
  };
  const Placement placements[] = {{"3", 930, Color::FromBytes(255, 140, 140)},
                                  {"2", 850, Color::FromBytes(140, 255, 160)},
                                  {"1", 770, Color::FromBytes(140, 170, 255)}};
  for (const auto& placement : placements) {
    engine::Node& node = stage.CreateChild(std::string("Sprite") + placement.layer);
    node.SetLocalPosition({placement.x, 1805});
    auto& sprite = node.AddComponent<engine::SpriteRenderer>();
    sprite.SetPicture({assets.Svg().string(), 200, 200});
    sprite.SetColor(placement.colour);
    sprite.SetSortingLayer(placement.layer);
  }
}

}  // namespace

GalleryAssets::GalleryAssets() {
  // mkdtemp replaces the six X characters in place, so the path has to be a writable string and
  // not a constant.
  std::string pattern =
      (std::filesystem::temp_directory_path() / "parlowen-gallery-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    engine::Log::Warning("The gallery's pictures could not be written; it shows colours only");
    return;
  }
  // Set only once the folder exists. After a failure it stays empty, which the destructor reads as
  // nothing to remove.
  folder_ = pattern;
  // The temporary stream closes at the end of the statement, so the file is written out before the
  // constructor goes on.
  std::ofstream(Svg()) << BadgeSvg;
  WriteStripesPng(Png());
}

GalleryAssets::~GalleryAssets() {
  if (folder_.empty()) return;
  std::error_code ignored;
  // The error_code form reports a failed removal instead of throwing, which a destructor must not
  // do. Leftover files are accepted.
  std::filesystem::remove_all(folder_, ignored);
}

void BuildGallery(engine::Scene& scene, const GalleryAssets& assets) {
  // The root comes before the sections because they hang their nodes under it, and BuildSprites
  // looks it up by this name. Renaming it here means renaming it there.
  engine::Node& root = CreateCanvasRoot(scene, "Gallery");
  auto& title = AddLabel(PlacedNode(root, "Title", {40, 40, 1000, 90}), "Галерея виджетов", 64.0f,
                         Color::White(), engine::TextAlignment::Center);
  title.SetBold(true);
  BuildPictures(root, assets);
  BuildLabels(root);
  BuildButtons(root);
  BuildList(root);
  BuildSprites(scene, assets);
}

}  // namespace parlowen
