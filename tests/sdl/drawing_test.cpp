// Lines and pictures drawn offscreen, checked by the regions they cover.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/sdl/frontend.hpp"
#include "engine/sdl/image_library.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_line.hpp"

namespace engine {
namespace {

struct Pixel {
  Uint8 r, g, b;
};

class DrawnPicture {
 public:
  explicit DrawnPicture(const std::filesystem::path& file) {
    std::string error;
    const sdl::ImageLibrary* image = sdl::ImageLibrary::Get(error);
    SDL_Surface* loaded = image ? image->Load(file.string().c_str()) : nullptr;
    if (!loaded) return;
    surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
  }
  ~DrawnPicture() { SDL_FreeSurface(surface_); }
  DrawnPicture(const DrawnPicture&) = delete;
  DrawnPicture& operator=(const DrawnPicture&) = delete;

  bool Loaded() const { return surface_ != nullptr; }
  Pixel At(int x, int y) const {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) +
                                                      y * surface_->pitch);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(row[x], surface_->format, &r, &g, &b);
    return {r, g, b};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

class Drawing : public testing::Test {
 protected:
  void SetUp() override {
    auto created = sdl::Frontend::Create({});
    ASSERT_TRUE(created) << created.Error();
    frontend = *std::move(created);
    root = &frontend->GetScene().CreateNode("UI");
    root->AddComponent<Canvas>();
    EnsureRectTransform(*root);
  }
  void TearDown() override { std::filesystem::remove(file); }

  std::unique_ptr<DrawnPicture> Draw() {
    for (int i = 0; i < 2; ++i) frontend->Frame();
    std::string error;
    EXPECT_TRUE(frontend->Screenshot(file, error)) << error;
    return std::make_unique<DrawnPicture>(file);
  }

  std::unique_ptr<sdl::Frontend> frontend;
  Node* root = nullptr;
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("parlowen-drawing-test-" + std::to_string(getpid()) + ".png");
};

TEST_F(Drawing, ALineIsABandOfItsWidthsInItsGradientAlongTheCorners) {
  Node& map = root->CreateChild("Map");
  EnsureRectTransform(map).Stretch();
  auto& line = map.AddComponent<UiLine>();
  // Right along y = 400, then down x = 800: 40 wide, then 80 at the far end; red to blue.
  line.SetPoints({{200, 400}, {800, 400}, {800, 1400}});
  line.SetWidths({40, 40, 80});
  line.SetGradient({{0.0f, Color::FromBytes(255, 0, 0)}, {1.0f, Color::FromBytes(0, 0, 255)}});
  line.SetSubdivisionLength(50);
  const auto drawnPicture = Draw();
  const DrawnPicture& picture = *drawnPicture;
  ASSERT_TRUE(picture.Loaded()) << SDL_GetError();

  const Pixel background = picture.At(20, 20);
  const auto drawn = [&](int x, int y) {
    const Pixel p = picture.At(x, y);
    return p.r != background.r || p.g != background.g || p.b != background.b;
  };
  // Across the first leg: drawn within half the width, not beyond.
  EXPECT_TRUE(drawn(400, 400));
  EXPECT_TRUE(drawn(400, 385));
  EXPECT_TRUE(drawn(400, 415));
  EXPECT_FALSE(drawn(400, 360));
  EXPECT_FALSE(drawn(400, 440));
  // Round at the start, mitred at the corner, wider towards the end.
  EXPECT_TRUE(drawn(185, 400));
  EXPECT_FALSE(drawn(170, 400));
  EXPECT_TRUE(drawn(815, 385));
  EXPECT_TRUE(drawn(830, 1300));
  EXPECT_FALSE(drawn(835, 500));
  EXPECT_FALSE(drawn(500, 900));  // nothing inside the bend
  // Red at the start, blue at the end, a mix at the corner (over a third of the way).
  const Pixel start = picture.At(215, 400);
  const Pixel corner = picture.At(800, 410);
  const Pixel end = picture.At(800, 1380);
  EXPECT_GT(start.r, 200);
  EXPECT_LT(start.b, 60);
  EXPECT_GT(end.b, 200);
  EXPECT_LT(end.r, 60);
  EXPECT_GT(corner.r, 80);
  EXPECT_GT(corner.b, 40);
}

TEST_F(Drawing, ACroppedPictureFillsItsRectangleWithoutBeingSqueezed) {
  // A square picture: a green band at the top, white in the middle, black at the bottom.
  const std::filesystem::path svg = std::filesystem::temp_directory_path() /
                                    ("parlowen-drawing-test-" + std::to_string(getpid()) + ".svg");
  std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">)"
                     << R"(<rect x="0" y="0" width="200" height="200" fill="#ffffff"/>)"
                     << R"(<rect x="0" y="0" width="200" height="40" fill="#00ff00"/>)"
                     << R"(<rect x="0" y="160" width="200" height="40" fill="#000000"/>)"
                     << "</svg>\n";
  const auto place = [&](const char* name, Rect rect, bool crop) {
    Node& node = root->CreateChild(name);
    auto& transform = EnsureRectTransform(node);
    transform.SetAnchors({0, 0}, {0, 0});
    transform.SetPivot({0, 0});
    transform.SetAnchoredPosition({rect.x, rect.y});
    transform.SetSizeDelta({rect.width, rect.height});
    auto& image = node.AddComponent<Image>();
    image.SetPicture({svg.string(), 200, 200});
    image.SetCropToFill(crop);
  };
  // A wide card, 800 x 200 (four times as wide as tall), at the top; the same stretched below.
  place("Cropped", {100, 100, 800, 200}, true);
  place("Stretched", {100, 600, 800, 200}, false);
  const auto drawnPicture = Draw();
  std::filesystem::remove(svg);
  const DrawnPicture& picture = *drawnPicture;
  ASSERT_TRUE(picture.Loaded()) << SDL_GetError();
  const auto white = [&](int x, int y) {
    const Pixel p = picture.At(x, y);
    return p.r > 240 && p.g > 240 && p.b > 240;
  };
  // Covering at the card's width shows the middle quarter of the picture: white edge to edge.
  for (int y : {104, 200, 296})
    for (int x : {104, 500, 896}) EXPECT_TRUE(white(x, y)) << x << ", " << y;
  // Squeezed, the bands show at the top and the bottom.
  EXPECT_FALSE(white(500, 604));
  EXPECT_FALSE(white(500, 796));
  EXPECT_TRUE(white(500, 700));
}

}  // namespace
}  // namespace engine
