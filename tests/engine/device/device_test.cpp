/*
 * Checks the device layer against real files, real child processes and a simulated clock. Tests
 * work in temporary folders and with environment variables replaced for a scope, then read back
 * what was written: JSON lines, mode bits, or the arguments that recording tools received. The
 * advert tests take their seconds from a headless driver, so a five-second advert needs no
 * waiting. Platform holds process-wide backends, so the tests that install others put the test
 * ones back before they end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/device/analytics.hpp"
#include "engine/device/device_info.hpp"
#include "engine/device/local_notifications.hpp"
#include "engine/device/paths.hpp"
#include "engine/device/platform.hpp"
#include "engine/device/process.hpp"
#include "engine/device/test_backends.hpp"
#include "engine/files/atomic_file.hpp"
#include "engine/headless/headless_driver.hpp"
#include "engine/log/capture_sink.hpp"
#include "engine/time/manual_clock.hpp"
#include "tests/engine/support/temp_folder.hpp"

namespace engine {
namespace {

// Sets an environment variable for a scope.
class ScopedEnvironment {
 public:
  // A null value removes the variable for the scope, which is how tests play a machine that lacks
  // it.
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv runs, because that call may overwrite or move the
    // string getenv returned.
    if (const char* old = std::getenv(name)) previous_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  // Scopes end in reverse order, so two of them on the same variable would unwind correctly. A
  // variable that was not there is removed again rather than left set to an empty string.
  ~ScopedEnvironment() {
    if (previous_)
      ::setenv(name_, previous_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the scope; the tests pass string literals.
  const char* name_;
  // Without a value the variable was unset before, which is not the same as set but empty.
  std::optional<std::string> previous_;
};

// Every line is parsed as a document of its own, and parse throws on a blank or half-written one,
// which fails the calling test. The ordered type keeps keys in file order, so a test can check
// that order too. A missing file gives an empty list.
std::vector<nlohmann::ordered_json> JsonLines(const std::filesystem::path& path) {
  std::vector<nlohmann::ordered_json> lines;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);)
    lines.push_back(nlohmann::ordered_json::parse(line));
  return lines;
}

TEST(DeviceTest, DataAndLogFoldersFollowTheBaseDirectories) {
  {
    // An absolute base is taken as it is and the game's folder is appended to it.
    ScopedEnvironment data("XDG_DATA_HOME", "/data/home");
    ScopedEnvironment state("XDG_STATE_HOME", "/state/home");
    EXPECT_EQ(DefaultDataDirectory(), "/data/home/parlowen");
    EXPECT_EQ(DefaultLogDirectory(), "/state/home/parlowen");
  }
  ScopedEnvironment home("HOME", "/home/player");
  // A relative base counts as unset, so the data folder falls back to the one below HOME, just as
  // the log folder does for a variable that is not there at all.
  ScopedEnvironment data("XDG_DATA_HOME", "relative/is/ignored");
  ScopedEnvironment state("XDG_STATE_HOME", nullptr);
  EXPECT_EQ(DefaultDataDirectory(), "/home/player/.local/share/parlowen");
  EXPECT_EQ(DefaultLogDirectory(), "/home/player/.local/state/parlowen");
}

TEST(DeviceTest, DeviceIdIsMadeOnceAndKept) {
  testing::TempFolder folder;
  // Each DesktopDeviceInfo is a temporary that is gone after its line, so the equal id below has
  // to come from the folder and not from the object.
  const std::string first = DesktopDeviceInfo(folder.Path()).DeviceId();
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(DesktopDeviceInfo(folder.Path()).DeviceId(), first);
  struct stat info {};
  ASSERT_EQ(::stat((folder / "device_id").c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  testing::TempFolder other;
  // A second folder gets an id of its own, so the id is tied to the data folder and not to the
  // machine.
  EXPECT_NE(DesktopDeviceInfo(other.Path()).DeviceId(), first);
  EXPECT_EQ(DesktopDeviceInfo(folder.Path()).VersionText(), ProjectVersion());
}

TEST(DeviceTest, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* url;
    bool openable;
  };
  for (const Case& c :
       {Case{"https://example.org/studio", true}, Case{"http://example.org", true},
        Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
        Case{"https://", false}, Case{"https:///path", false}, Case{"-https://x.org", false},
        Case{"https://example.org/a b", false}, Case{"https://example.org/\n--help", false},
        Case{"HTTPS://example.org", false}})
    EXPECT_EQ(IsOpenableWebAddress(c.url), c.openable) << c.url;
  DesktopBrowser browser;
  EXPECT_FALSE(browser.OpenUrl("ftp://example.org"));
}

TEST(DeviceTest, ProgramsGetTheirArgumentsWithoutAShell) {
  // The "test" program exits with 0 only if both strings arrive whole and equal. A shell would
  // have split them at the semicolon and tried to run x.
  EXPECT_EQ(RunProgram({"test", "a;b $(x)", "=", "a;b $(x)"}), 0);
  // The program's own exit code is handed back unchanged, so a failure is still a value.
  EXPECT_EQ(RunProgram({"false"}), 1);
  // A program that could not be started gives no value, which keeps it apart from every exit code;
  // an empty argument list is treated the same way.
  EXPECT_EQ(RunProgram({"parlowen-no-such-program"}), std::nullopt);
  EXPECT_FALSE(RunProgram({}).has_value());
}

TEST(DeviceTest, NotificationsWithoutAUserSessionAreRecorded) {
  // Without the runtime folder there is no user session, so requests can only be recorded in the
  // data folder.
  ScopedEnvironment runtime("XDG_RUNTIME_DIR", nullptr);
  testing::TempFolder folder;
  ScopedLogCapture log;
  DesktopNotifications notifications(folder.Path());
  EXPECT_FALSE(DesktopNotifications::HasUserSession());
  const int first =
      notifications.Schedule({"channel", "Title $HOME", "Text; rm -rf", 1060.2, 60.2});
  const int second = notifications.Schedule({"channel", "Later", "x", 1000.0, 0.0});
  EXPECT_NE(first, second);
  notifications.CancelAll();
  // Said once, not at every request.
  EXPECT_EQ(log->Entries().size(), 1u);
  EXPECT_TRUE(log->Contains(LogLevel::Information,
                            "Device notifications are off: there is no user session"));
  const auto lines = JsonLines(folder / "notifications.jsonl");
  // Cancelling appends a line of its own instead of erasing the earlier ones: two requests and one
  // cancel make three.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["title"], "Title $HOME");
  // The delay of 60.2 s is rounded up to a whole 61, so the notification does not come early.
  EXPECT_EQ(lines[0]["delaySeconds"], 61.0);
  EXPECT_EQ(lines[1]["delaySeconds"], 1.0);  // at least a second ahead
  EXPECT_EQ(lines[2]["action"], "cancel_all");
}

// Stand-ins for the user session's tools that write their arguments, one a line, to a file.
void WriteRecordingTool(const std::filesystem::path& path, const std::filesystem::path& record) {
  // The script appends its own path and then each argument, so calls add up to one flat list in
  // which a call takes one line more than it has arguments. The unnamed stream closes at the end
  // of the statement, so the script is complete before anything runs it.
  std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" >> '" << record.string() << "'\n";
  // The owner's execute bit is needed, or the tool could not be started from PATH.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// Returns the raw lines, and an empty list if no tool has run yet, so a call that never came shows
// as a wrong count.
std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

TEST(DeviceTest, NotificationsInAUserSessionBecomeUserTimers) {
  testing::TempFolder folder;
  const auto tools = folder / "bin";
  const auto runtime = folder / "runtime";
  std::filesystem::create_directories(tools);
  // A runtime folder with a systemd folder inside stands for the user session; HasUserSession
  // accepts it below.
  std::filesystem::create_directories(runtime / "systemd");
  const auto record = folder / "calls.txt";
  for (const char* tool : {"systemd-run", "notify-send", "systemctl"})
    WriteRecordingTool(tools / tool, record);
  // The recording tools come first, so they are found before any real ones and no real timer is
  // made. The rest of PATH stays for other programs.
  const std::string path =
      tools.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
  ScopedEnvironment pathVariable("PATH", path.c_str());
  ScopedEnvironment runtimeVariable("XDG_RUNTIME_DIR", runtime.c_str());
  ASSERT_TRUE(DesktopNotifications::HasUserSession());

  DesktopNotifications notifications(folder / "data");
  // The delay is the game's (the fire time is only recorded): 59.5 s, to the second.
  notifications.Schedule({"channel", "-h $HOME", "Text; $(touch x)", 5000.0, 59.5});
  auto calls = Lines(record);
  // One line for the tool's path and ten for its arguments.
  ASSERT_EQ(calls.size(), 11u);
  EXPECT_EQ(std::filesystem::path(calls[0]).filename(), "systemd-run");
  EXPECT_EQ(calls[1], "--user");
  EXPECT_EQ(calls[2], "--quiet");
  EXPECT_EQ(calls[3].rfind("--unit=parlowen-notification-", 0), 0u);
  EXPECT_EQ(calls[4], "--on-active=60");
  // 59.5 s is rounded up to 60.
  EXPECT_EQ(calls[5], "--timer-property=AccuracySec=1s");
  EXPECT_EQ(calls[6], "--");
  EXPECT_EQ(calls[7], "notify-send");
  // From here on it is the command the timer will run. The second "--" ends the options of
  // notify-send, so a title that begins with "-h" is shown as text.
  EXPECT_EQ(calls[8], "--");
  EXPECT_EQ(calls[9], "-h $$HOME");  // the service manager turns "$$" back into "$"
  EXPECT_EQ(calls[10], "Text; $$(touch x)");
  // The unit's name differs from run to run, so it is taken from the call to recognise the
  // matching stop later.
  const std::string unit = calls[3].substr(std::string("--unit=").size());

  // The next run over the same data folder withdraws the timer this one left, once.
  DesktopNotifications nextRun(folder / "data");
  // The new object never scheduled anything itself, so it can only know the timer from what the
  // first one left in the data folder.
  nextRun.CancelAll();
  calls = Lines(record);
  ASSERT_EQ(calls.size(), 15u);
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 12, calls.end()),
            (std::vector<std::string>{"--user", "stop", unit + ".timer"}));
  // The timer is already withdrawn, so the object that made it has nothing left to stop and calls
  // no tool.
  notifications.CancelAll();
  EXPECT_EQ(Lines(record).size(), 15u);
  // With a session the timers do the work, and the record file used without one is not written.
  EXPECT_FALSE(std::filesystem::exists(folder / "data" / "notifications.jsonl"));
}

TEST(DeviceTest, AnalyticsEventsAppendOrderedJsonLines) {
  testing::TempFolder folder;
  // The folder does not exist yet; the analytics have to make it.
  FileAnalytics analytics(folder / "new");
  bool ready = false;
  // The callback writes to a local variable that is checked on the next line, so it has to run
  // before Initialize returns.
  analytics.Initialize([&](bool ok) { ready = ok; });
  EXPECT_TRUE(ready);
  analytics.LogEvent("chapter_start",
                     {{"pid", std::string("abc")}, {"index", std::int64_t{3}}, {"time", 1.5}});
  analytics.LogEvent("second", {});
  const auto lines = JsonLines(analytics.FilePath());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "chapter_start");
  EXPECT_EQ(lines[0]["parameters"]["index"], 3);
  EXPECT_EQ(lines[0]["parameters"]["time"], 1.5);
  // Keys stay in the order they were given; sorted by name, "index" would come before "pid".
  EXPECT_EQ(lines[0]["parameters"].begin().key(), "pid");
  struct stat info {};
  ASSERT_EQ(::stat(analytics.FilePath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Records what a rewarded-advert service reports.
struct AdvertLog : AdvertListener {
  // One list for all callbacks, so a test can compare their order as well as their content.
  std::vector<std::string> reports;
  void OnInitializationComplete() override { reports.push_back("initialized"); }
  void OnAdvertLoaded(const std::string& placement) override {
    reports.push_back("loaded:" + placement);
  }
  void OnShowStarted(const std::string&) override { reports.push_back("started"); }
  void OnShowComplete(const std::string&, AdvertCompletion completion) override {
    // Anything but Completed is reported as "not completed", so an advert closed early can be told
    // from one watched to its end.
    reports.push_back(completion == AdvertCompletion::Completed ? "completed" : "not completed");
  }
  void OnShowFailed(const std::string&, AdvertError error, const std::string&) override {
    reports.push_back(std::string("show failed:") + ToString(error));
  }
};

TEST(DeviceTest, SimulatedAdvertCompletesAfterARealTimeDelay) {
  HeadlessDriver driver(0.1);
  auto adverts = std::make_shared<SimulatedAdverts>(driver.RealClock(), 2.0);
  // Installed in Platform, the adverts deliver their reports as the driver steps. The next test
  // keeps its object outside Platform and has to call Pump itself.
  Platform::SetAdverts(adverts);
  AdvertLog log;
  adverts->Initialize("game", true, &log);
  EXPECT_TRUE(log.reports.empty());  // never from inside the request
  driver.Step();
  adverts->Load("rewarded", &log);
  driver.Step();
  adverts->Show("rewarded", &log);
  driver.Step();
  EXPECT_EQ(log.reports, (std::vector<std::string>{"initialized", "loaded:rewarded", "started"}));
  driver.GetEngine().GetTime().SetTimeScale(0.0f);  // the game pauses its clock while it plays
  // With the time scale at 0 the game's clock stands still, but the advert counts real time. It
  // lasts 2 s: after 1.5 s nothing is reported, after 2.5 s it has completed.
  driver.StepSeconds(1.5);
  EXPECT_EQ(log.reports.size(), 3u);
  driver.StepSeconds(1.0);
  EXPECT_EQ(log.reports.back(), "completed");
  adverts->Show("rewarded", &log);  // used up: must load again
  driver.Step();
  EXPECT_EQ(log.reports.back(), "show failed:NoFill");
  adverts->Load("rewarded", &log);
  // Forget drops the report of the load just requested. The listener is a raw pointer, so it must
  // be forgotten before it dies if requests may still be open.
  adverts->Forget(&log);
  driver.Step();
  EXPECT_EQ(log.reports.back(), "show failed:NoFill");
  Platform::InstallTest();
}

TEST(DeviceTest, SimulatedAdvertTellsWhatToDrawAndMayBeClosedOnlyOnceItsCloseTimeComes) {
  // A quarter of a second is exact in binary, so twelve frames add up to exactly 3.0 and the times
  // can be compared closely.
  HeadlessDriver driver(0.25);
  // The advert lasts 5 s and may be closed from 3 s on.
  SimulatedAdverts adverts(driver.RealClock(), 5.0, 3.0);
  AdvertLog log;
  adverts.Initialize("game", true, &log);
  adverts.Load("rewarded", &log);
  driver.Step();
  adverts.Pump();
  // An advert that is only loaded is not playing, so there is nothing to draw.
  EXPECT_EQ(adverts.Playing(), std::nullopt);

  // Watched to the end: the seconds left count down, the close comes at 3 s, the end at 5 s.
  adverts.Show("rewarded", &log);
  // Playing answers right after Show, before any pump, with the full time left because the clock
  // has not moved.
  auto playing = adverts.Playing();
  ASSERT_TRUE(playing);
  EXPECT_EQ(playing->placement, "rewarded");
  EXPECT_DOUBLE_EQ(playing->secondsLeft, 5.0);
  EXPECT_FALSE(playing->closable);
  adverts.Close();  // too early: nothing happens
  driver.StepSeconds(3.0);
  adverts.Pump();
  ASSERT_TRUE(adverts.Playing());
  EXPECT_DOUBLE_EQ(adverts.Playing()->secondsLeft, 2.0);
  EXPECT_TRUE(adverts.Playing()->closable);
  driver.StepSeconds(2.0);
  adverts.Pump();
  EXPECT_EQ(log.reports.back(), "completed");
  EXPECT_EQ(adverts.Playing(), std::nullopt);

  // Closed once it may be: reported skipped at the next pump, and its end never comes.
  adverts.Load("rewarded", &log);
  adverts.Show("rewarded", &log);
  driver.StepSeconds(3.5);
  adverts.Pump();
  adverts.Close();
  // Closing stops the drawing at once, but the listener hears of it only at the pump below.
  EXPECT_EQ(adverts.Playing(), std::nullopt);
  adverts.Pump();
  EXPECT_EQ(log.reports.back(), "not completed");
  // The closed advert had run 3.5 s; three more take it past its 5 s end, where a leftover end
  // would add a report.
  const size_t reports = log.reports.size();
  driver.StepSeconds(3.0);
  adverts.Pump();
  EXPECT_EQ(log.reports.size(), reports);
  // Skipped, not used up: it plays again without a new load.
  adverts.Show("rewarded", &log);
  adverts.Pump();
  EXPECT_EQ(log.reports.back(), "started");
  driver.StepSeconds(5.0);
  adverts.Pump();
  EXPECT_EQ(log.reports.back(), "completed");

  // A forgotten listener's advert is no longer drawn.
  adverts.Load("rewarded", &log);
  adverts.Show("rewarded", &log);
  adverts.Forget(&log);
  EXPECT_EQ(adverts.Playing(), std::nullopt);
}

TEST(DeviceTest, PlatformServesTestBackendsAndTheDriversClock) {
  // The returned set gives access to the very backends that Platform now serves, so what goes in
  // through Platform can be read from it.
  auto set = Platform::InstallTest();
  Platform::Notifications().Schedule({"c", "t", "x", 5.0});
  Platform::WebBrowser().OpenUrl("https://example.org");
  Platform::Save().Save("key", 1);
  EXPECT_EQ(set.notifications.scheduled.size(), 1u);
  EXPECT_EQ(set.browser.opened, (std::vector<std::string>{"https://example.org"}));
  EXPECT_EQ(set.save.Load("key", 0), 1);
  EXPECT_FALSE(set.save.IsPersistent());
  {
    // While the driver lives, Platform serves its clock: three frames of one second move it by
    // exactly 3. When the driver goes, Platform must stop using that clock, as it dies with the
    // driver.
    HeadlessDriver driver(1.0);
    const double before = Platform::Clock().Now();
    driver.Step(3);
    EXPECT_DOUBLE_EQ(Platform::Clock().Now(), before + 3.0);
  }
  EXPECT_GT(Platform::Clock().Now(), 0.0);  // a clock of its own again
}

TEST(DeviceTest, DesktopInstallUsesTheDataDirectory) {
  testing::TempFolder folder;
  SystemMonotonicClock clock;
  Platform::InstallDesktop(folder / "data", clock);
  Platform::Save().Save("key", true);
  Platform::Analytics().LogEvent("e", {});
  EXPECT_EQ(Platform::DataDirectory(), folder / "data");
  EXPECT_TRUE(std::filesystem::exists(folder / "data" / "save.json"));
  // Nothing in this test asks for the device id; its file is there all the same.
  EXPECT_TRUE(std::filesystem::exists(folder / "data" / "device_id"));
  EXPECT_TRUE(std::filesystem::exists(folder / "data" / "analytics.jsonl"));
  EXPECT_EQ(Platform::Attribution().Status(), "organic");
  // Runs before the clock and the folder go out of scope, so Platform is not left with backends
  // built on them.
  Platform::InstallTest();
}

}  // namespace
}  // namespace engine
