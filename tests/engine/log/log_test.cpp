/*
 * Tests the logger by reading back what its sinks received, either through a capturing sink or
 * from a file on disk. Entries go in through the static Log calls, which pass them to the sinks
 * registered at that moment, or straight into one sink's Write. The list of sinks is shared
 * between tests, so a test that adds a sink by hand also removes it before ending.
 */
#include "engine/log/log.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/log/capture_sink.hpp"
#include "engine/log/file_sink.hpp"

namespace engine {
namespace {

TEST(LogTest, CaptureSinkSeesEntriesOnlyWhileRegistered) {
  Log::Information("before");
  // Holds the sink beyond the capture's scope, so the last check can show that it got nothing
  // after being unregistered.
  std::shared_ptr<CaptureSink> kept;
  {
    ScopedLogCapture capture;
    kept = capture.sink;
    Log::Information("hello information");
    Log::Warning("careful");
    Log::Error("broken thing");
    Log::Error("another broken thing");
    EXPECT_TRUE(capture->Contains("broken"));
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "careful"));
    EXPECT_FALSE(capture->Contains(LogLevel::Error, "careful"));
    EXPECT_FALSE(capture->Contains("before"));
    EXPECT_EQ(capture->Count(LogLevel::Information), 1u);
    EXPECT_EQ(capture->Count(LogLevel::Warning), 1u);
    EXPECT_EQ(capture->Count(LogLevel::Error), 2u);
    EXPECT_EQ(capture->CountContaining("broken thing"), 2u);
    ASSERT_EQ(capture->Entries().size(), 4u);
    EXPECT_EQ(capture->Entries()[0].Text, "hello information");
    capture->Clear();
    EXPECT_TRUE(capture->Entries().empty());
  }
  Log::Error("after removal");
  EXPECT_FALSE(kept->Contains("after removal"));
}

TEST(LogTest, SinkMayLogFromInsideWrite) {
  // A sink that reacts to an entry by logging must not deadlock.
  struct Echo : LogSink {
    int depth = 0;
    void Write(const LogEntry& entry) override {
      // The count goes up before the level is looked at, so the nested Write for the echo entry
      // sees 1 and stays quiet, and each call lowers it once on the way out.
      if (depth++ == 0 && entry.Level == LogLevel::Error) Log::Information("echo");
      --depth;
    }
  };
  auto echo = std::make_shared<Echo>();
  ScopedLogCapture capture;
  Log::AddSink(echo);
  Log::Error("trigger");
  Log::RemoveSink(echo);
  EXPECT_TRUE(capture->Contains(LogLevel::Information, "echo"));
}

TEST(LogTest, FileSinkAppendsTimestampedLinesPrivately) {
  // The process id keeps parallel runs apart, and the missing nested folder leaves the sink to
  // create its own parents.
  const auto folder = std::filesystem::temp_directory_path() /
                      ("parlowen-log-test-" + std::to_string(::getpid())) / "nested";
  std::filesystem::remove_all(folder.parent_path());
  const auto path = folder / "parlowen.log";
  {
    auto sink = std::make_shared<FileSink>(path);
    ASSERT_TRUE(sink->IsOpen());
    Log::AddSink(sink);
    Log::Warning("first line");
    Log::Error("second line");
    Log::RemoveSink(sink);
  }
  {
    // A second sink on the same path must append; truncating would leave one line instead of
    // three.
    auto sink = std::make_shared<FileSink>(path);
    sink->Write({LogLevel::Information, "third line"});
  }
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  const std::regex shape(
      R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\] \[(info|warning|error)\] .*)");
  for (const auto& line : lines) EXPECT_TRUE(std::regex_match(line, shape)) << line;
  EXPECT_NE(lines[0].find("[warning] first line"), std::string::npos);
  EXPECT_NE(lines[1].find("[error] second line"), std::string::npos);
  EXPECT_NE(lines[2].find("[info] third line"), std::string::npos);
  const auto permissions = std::filesystem::status(path).permissions();
  // The nine access bits must be exactly 0600, so neither group nor others can read the log.
  EXPECT_EQ(permissions & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::filesystem::remove_all(folder.parent_path());
}

TEST(LogTest, ALineNamesTheLevelThenTheCategoryWhenThereIsOne) {
  EXPECT_EQ(FormatLevelCategoryAndText({LogLevel::Warning, "plain"}), "[warning] plain");
  EXPECT_EQ(FormatLevelCategoryAndText({LogLevel::Error, "the file is damaged", LogCategory::Save}),
            "[error] [save] the file is damaged");
  // An empty text still keeps the space after the category.
  EXPECT_EQ(FormatLevelCategoryAndText({LogLevel::Information, "", LogCategory::Story}),
            "[info] [story] ");
}

TEST(LogTest, FileSinkOnUnopenablePathIsInert) {
  // /proc/version is a regular file, so no folder can be made beneath it, even by the superuser.
  FileSink sink("/proc/version/cannot/be/here.log");
  EXPECT_FALSE(sink.IsOpen());
  sink.Write({LogLevel::Error, "goes nowhere"});
}

}  // namespace
}  // namespace engine
