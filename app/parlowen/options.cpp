/*
 * Turns the command line into Options for Launch, or into an exit code when there is nothing to
 * run. The parser first writes flags and numbers straight into the options and the texts into
 * local strings. Those strings are then checked and converted, and last come the combinations of
 * options that contradict each other. The first mistake found is printed to err and ends the parse
 * with WrongInput, so later checks can rely on the earlier ones.
 */
#include "app/parlowen/options.hpp"

#include <CLI/CLI.hpp>

namespace parlowen {

// The first part of the result holds the options when the game should run. It is empty after help,
// version or a mistake, and then the caller exits with the code beside it.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err) {
  CLI::App app{"Parlowen: a story told chapter by chapter, in person, on a phone and in a blog.",
               "parlowen"};
  app.set_version_flag("--version", std::string("parlowen ") + PARLOWEN_VERSION);
  app.footer(
      "With no display, parlowen plays the story by itself (as with --autoplay) and prints it: as "
      "text\n"
      "on a terminal, as one JSON object a line when piped or with --json.\n"
      "Exit codes: 0 done, 2 a wrong option, script or folder, 3 an automatic run got stuck\n"
      "(no progress, or a chapter played again that told nothing new).");

  // The parser keeps references to these variables and writes to them in app.parse, so they have
  // to live at least until then.
  Options options;
  // The policy starts as "first", so a run without --choice-policy goes through the same parse as
  // one with it. The other strings stay empty when not given, which the checks below read as not
  // asked for.
  std::string dataDirectory, resources, script, screenshot, policy = "first", language;
  app.add_option("--data-dir", dataDirectory,
                 "Folder for the save, the analytics events and the log")
      ->type_name("DIR");
  app.add_option("--resources", resources, "Folder of the game's resources (the built content)")
      ->type_name("DIR");
  app.add_flag("--headless", options.Headless, "Run without a window (no display needed)");
  app.add_option(
         "--script", script,
         "Play the steps of FILE, one a line: frames N, seconds S, tap NODE-NAME, tap X Y, away S, "
         "screenshot FILE, quit")
      ->type_name("FILE");
  app.add_option("--screenshot", screenshot,
                 "Write the screen to a PNG file at the end of the run and exit")
      ->type_name("FILE");
  app.add_flag("--autoplay", options.Autoplay,
               "Play by itself: tap through lines and pick answers");
  app.add_option("--choice-policy", policy,
                 "Which answer autoplay picks: first, cycle or random:SEED")
      ->type_name("POLICY");
  app.add_option("--seed", options.Seed,
                 "Seed of the game's randomness, to repeat a run (default: from the clock)")
      ->type_name("N");
  app.add_option("--max-lines", options.MaxLines, "Stop after N lines have been shown")
      ->type_name("N");
  app.add_option(
         "--quit-after-lines", options.QuitAfterLines,
         "After N lines, leave the game as a player closing it would (focus lost, paused, exit)")
      ->type_name("N");
  app.add_flag(
      "--away-on-wait", options.AwayOnWait,
      "When a real-time wait is shown, leave the game for the wait's length and come back");
  app.add_flag("--watch", options.Watch,
               "While playing, build the content again when a chapter, sheet or record is saved "
               "and go on in the rebuilt chapter at the same knot (errors shown in the game)");
  app.add_flag("--gallery", options.Gallery,
               "Show a scene with every kind of widget, to check the drawing by eye");
  app.add_flag(
      "--terminal", options.Terminal,
      "Play in the terminal: the story as text, type the number of an answer to choose it");
  app.add_option("--language", language,
                 "Show every text in this language for this run: ru or en (the player's choice "
                 "in the options is kept as it was)")
      ->type_name("LANG");
  app.add_flag("--json", options.Json,
               "Write the transcript of --autoplay and --script as JSON lines even on a terminal "
               "(piped, it always is)");

  try {
    // Help and version also arrive as exceptions. Their types derive from ParseError, so they have
    // to be caught before it, or asking for help would be reported as a mistake.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // Help and version were asked for, so they go to out with Done; mistakes go to err, which
    // keeps a piped output free of them.
    out << app.help();
    return {std::nullopt, ExitCode::Done};
  } catch (const CLI::CallForVersion&) {
    out << app.version() << '\n';
    return {std::nullopt, ExitCode::Done};
  } catch (const CLI::ParseError& error) {
    err << "parlowen: " << error.what() << "\nRun 'parlowen --help' to see the options.\n";
    return {std::nullopt, ExitCode::WrongInput};
  }

  // The parser accepts negative numbers for these two, so -1 is turned away here; 0 passes.
  if (options.MaxLines < 0 || options.QuitAfterLines < 0) {
    err << "parlowen: --max-lines and --quit-after-lines want a whole number, 0 or more\n";
    return {std::nullopt, ExitCode::WrongInput};
  }
  // An empty result means the text names no policy; the original text is still in the local string
  // for the message.
  auto parsedPolicy = ChoicePolicy::Parse(policy);
  if (!parsedPolicy) {
    err << "parlowen: --choice-policy: \"" << policy << "\" is not first, cycle or random:SEED\n";
    return {std::nullopt, ExitCode::WrongInput};
  }
  options.Policy = *parsedPolicy;
  // The match is exact, so "RU" is refused. An empty string leaves Language unset, as if the
  // option had not been given.
  if (language == "ru") {
    options.Language = game::LanguageType::Ru;
  } else if (language == "en") {
    options.Language = game::LanguageType::Eng;
  } else if (!language.empty()) {
    err << "parlowen: --language: \"" << language << "\" is not ru or en\n";
    return {std::nullopt, ExitCode::WrongInput};
  }
  options.DataDirectory = dataDirectory;
  options.Resources = resources;
  // Records whether the player named a folder. Launch later fills an empty Resources with a
  // default, after which the path alone would no longer tell.
  options.ResourcesGiven = !resources.empty();
  options.Script = script;
  options.Screenshot = screenshot;
  // A folder that was given is checked now; one left out is still empty here and would fail this
  // test.
  if (options.ResourcesGiven) {
    std::error_code error;
    // With an error_code a path that cannot be examined counts as not a folder instead of
    // throwing.
    if (!std::filesystem::is_directory(options.Resources, error)) {
      err << "parlowen: the resources folder " << options.Resources
          << " does not exist or is not a folder\n";
      return {std::nullopt, ExitCode::WrongInput};
    }
  }
  // Both would drive the same run, one from the file's steps and the other from the policy.
  if (!options.Script.empty() && options.Autoplay) {
    err << "parlowen: --script and --autoplay cannot be used together\n";
    return {std::nullopt, ExitCode::WrongInput};
  }
  // The person at the terminal gives the answers and reads the story as text, which rules out
  // another source of input, the widget scene and JSON. Other options still combine with it, such
  // as --headless or --language.
  if (options.Terminal &&
      (options.Autoplay || !options.Script.empty() || options.Gallery || options.Json)) {
    err << "parlowen: --terminal is a person playing: not with --autoplay, --script, --gallery or "
           "--json\n";
    return {std::nullopt, ExitCode::WrongInput};
  }
  // The options are moved into the result, so nothing may read them after this line.
  return {std::move(options), ExitCode::Done};
}

}  // namespace parlowen
