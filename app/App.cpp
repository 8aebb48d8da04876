#include "app/App.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <system_error>
#include <thread>

#include "app/DesktopAutoplay.h"
#include "app/StopSignals.h"
#include "engine/cli/OutputCheck.h"
#include "engine/files/LimitedFile.h"
#include "engine/log/Console.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/CurrentServices.h"
#include "engine/runtime/QuitHooks.h"
#include "host/InputScript.h"
#include "host/MusicTracks.h"
#include "host/ScriptedRun.h"
#include "platform/sdl/ErrorBox.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/sdl/Paths.h"
#include "platform/sdl/ScriptEvents.h"
#include "platform/sdl/SdlError.h"

#ifndef MATCHSTICKS_VERSION
#define MATCHSTICKS_VERSION "unknown"
#endif
#ifndef MATCHSTICKS_DATA_FROM_BIN
#define MATCHSTICKS_DATA_FROM_BIN "../share/matchsticks"
#endif

namespace fs = std::filesystem;

namespace {

// Applies only to --screenshot without --frames; an explicit --frames takes its place.
constexpr int DefaultScreenshotFrames = 30;

// The latest complaint, for the message box of a run that ends with it.
std::string& LastComplaint() {
    // Being local to the function, the string is built on first use and then lives for the whole
    // process, so the text outlasts RunGame.
    static std::string text;
    return text;
}

void Complain(const std::string& text) {
    std::cerr << "matchsticks: " << text << '\n';
    // Each complaint replaces the one before, so the box shows the last reason and not a list.
    LastComplaint() = text;
}

void PrintLine(Engine::LogLevel level, std::string_view text) {
    std::cerr << '[' << Engine::LevelName(level) << "] " << text << '\n';
}

// The game turns the console off as it starts, which silences its chatter; but its warnings
// and errors tell of broken assets, settings or devices, which whoever runs the program must
// hear. So those reach standard error always (through a tap, which hears every line), and the
// console's own output, while it is on, prints the rest.
class ConsoleProblems {
public:
    // SetOutput hands back the sink it replaces, which the destructor restores. With the console
    // on, a warning reaches both sinks, but only Problems prints it; an info line is printed by
    // Chatter alone. The two level tests are exact opposites, so no line comes out twice.
    ConsoleProblems() : previous(Engine::Console::SetOutput(&chatter)) {
        Engine::Console::AddTap(&problems);
    }
    ~ConsoleProblems() {
        Engine::Console::RemoveTap(&problems);
        Engine::Console::SetOutput(previous);
    }
    // The console holds the addresses of this object's two sinks, so a copy would restore the
    // output and remove a tap on behalf of the wrong object.
    ConsoleProblems(const ConsoleProblems&) = delete;
    ConsoleProblems& operator=(const ConsoleProblems&) = delete;

private:
    struct Problems final : Engine::LogSink {
        void Write(Engine::LogLevel level, std::string_view text) override {
            if (level != Engine::LogLevel::Info) {
                PrintLine(level, text);
            }
        }
    };
    struct Chatter final : Engine::LogSink {
        void Write(Engine::LogLevel level, std::string_view text) override {
            if (level == Engine::LogLevel::Info) {
                PrintLine(level, text);
            }
        }
    };
    Problems problems;
    Chatter chatter;
    // Declared after the sinks because members are built in this order: chatter has to exist
    // before the initializer of this field passes its address to SetOutput.
    Engine::LogSink* previous;
};

// A settings directory for one run: screenshot runs neither read nor change the player's
// settings, so the same run always shows the same screens.
class ScratchDirectory {
public:
    ScratchDirectory() {
        std::error_code error;
        const fs::path base = fs::temp_directory_path(error);
        std::random_device entropy;
        // Any file system error ends the loop, including a failure to find the temporary
        // directory. After that, or after eight taken names, path stays empty, and users of this
        // class must expect that.
        for (int attempt = 0; attempt < 8 && !error; ++attempt) {
            const fs::path candidate = base / ("matchsticks-" + std::to_string(entropy()));
            // When a directory of that name already exists, create_directory returns false without
            // setting an error, so the loop tries another number. Only a directory made here is
            // kept, which matters because the destructor deletes it with all its contents.
            if (fs::create_directory(candidate, error) && !error) {
                path = candidate;
                return;
            }
        }
    }
    ~ScratchDirectory() {
        if (!path.empty()) {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    fs::path path;
};

// A directory given with --assets is checked for the marker file and never replaced by a search:
// if it fails, the result is empty. Without the option, the candidates around the program are
// searched. Each way of failing has already complained when nullopt comes back.
std::optional<fs::path> ResolveAssets(const AppOptions& options) {
    if (!options.assets.empty()) {
        const fs::path dir(options.assets);
        try {
            if (!Engine::CheckFile(dir / Sdl::AssetMarker, Engine::FileKind::Json)) {
                Complain("\"" + options.assets +
                         "\" is not the game's asset directory (it has no " + Sdl::AssetMarker +
                         ")");
                return std::nullopt;
            }
        } catch (const Engine::FileRefused& refused) {
            Complain("cannot read the level file: " + std::string(refused.what()));
            return std::nullopt;
        }
        return dir;
    }
    const fs::path program = Sdl::ProgramDirectory();
    std::vector<fs::path> candidates;
    if (!program.empty()) {
        // The installed layout goes first in the list. With the default value, a program in
        // /opt/m/bin gives /opt/m/bin/../share/matchsticks. If the macro holds an absolute path,
        // operator/ drops the program directory and uses that path as it is.
        candidates.push_back(program / MATCHSTICKS_DATA_FROM_BIN);
    }
    for (fs::path& candidate : Sdl::AssetCandidates(program)) {
        candidates.push_back(std::move(candidate));
    }
    auto found = Sdl::FindAssetDirectory(candidates);
    if (!found) {
        Complain("cannot find the game's assets next to the program; pass --assets DIR");
    }
    return found;
}

// A missing or refused list costs the demo its music but does not stop the run: both cases warn
// and return an empty vector, which the music button copes with.
std::vector<Engine::AudioClip> ReadDemoTracks(const Sdl::RwFileSource& assets) {
    try {
        if (const auto list = assets.Read("music/tracks.json")) {
            return ParseMusicTracks(*list);
        }
        Engine::Console::Warning("no music/tracks.json: the game has no music");
    } catch (const Engine::FileRefused& refused) {
        Engine::Console::Warning("cannot read the track list {0}; the game has no music",
                                 refused.what());
    }
    return {};
}

// Runs the frames the options ask for; returns the exit status.
int Play(Sdl::FrontEnd& frontEnd, std::optional<Host::InputScript> script,
         const AppOptions& options) {
    const bool screenshot = !options.screenshot.empty();
    // With nothing to script, count or capture, the front end's own loop does all the work, and
    // closing the window counts as success.
    if (!script && !options.frames && !screenshot) {
        frontEnd.Run();
        return 0;
    }
    // Pictures taken by the script land beside the final one: "out/a.png" gives "out", while a
    // bare "a.png" has no parent and gives the current directory.
    fs::path shots = fs::path(options.screenshot).parent_path();
    if (shots.empty()) {
        shots = ".";
    }
    Sdl::ScriptEvents host(frontEnd, shots);
    // The frame count is the asked one if given, else 30 for a screenshot, else -1, so a script
    // without --frames has no count of its own. With --frames 5 --screenshot a.png it is 5.
    Host::ScriptedRun run(std::move(script),
                          options.frames.value_or(screenshot ? DefaultScreenshotFrames : -1),
                          screenshot);
    // The quit request is tested first, so once it is set no further script step is begun.
    while (!frontEnd.QuitRequested() && run.BeforeFrame(host)) {
        const auto start = std::chrono::steady_clock::now();
        frontEnd.Frame();
        run.AfterFrame(host);
        if (run.GetState() != Host::ScriptedRun::State::Playing) {
            break;
        }
        if (!frontEnd.Options().offscreen) {
            // The wait is measured from the start of the frame, so the time spent drawing is part
            // of the 16666 microseconds, and a frame that took longer does not wait at all.
            // Offscreen runs skip this and go as fast as they can.
            std::this_thread::sleep_until(start + std::chrono::microseconds(1000000 / 60));
        }
    }
    int status = 0;
    // A failed script does not return here: the screenshot below is still written, which shows the
    // screen at the point of failure, and the status stays 1.
    if (run.Failed()) {
        Complain(run.Failure());
        status = 1;
    } else if (run.GetState() == Host::ScriptedRun::State::Free) {
        frontEnd.Run();  // the script is over; the window goes on
    }
    if (StopSignals::Received() != 0) {
        return 1;  // stopped part way: no screenshot to write (main reports the signal)
    }
    if (screenshot) {
        const auto pixels = frontEnd.TakeCapture();
        if (!pixels) {
            // Whatever SDL's error holds now is from some earlier, unrelated call.
            Complain("cannot write the screenshot \"" + options.screenshot +
                     "\": no frame was captured");
            return 1;
        }
        if (!Sdl::SavePng(*pixels, options.screenshot)) {
            Complain("cannot write the screenshot \"" + options.screenshot +
                     "\": " + Sdl::LastError());
            return 1;
        }
    }
    return status;
}

int RunGame(const AppOptions& options, const SceneSetup& setup);

}  // namespace

int RunApp(const AppOptions& options, const SceneSetup& setup) {
    // Clears what an earlier call in the same process may have left, so the box can only show a
    // reason from this run.
    LastComplaint().clear();
    const int status = RunGame(options, setup);
    // A player who started the game from a desktop menu has no terminal to read: a run meant
    // for a window that fails shows why in a box as well. Screenshot, headless and script runs
    // are for engineers, who read standard error; a bad command line (2) comes from a terminal.
    const bool windowed = options.screenshot.empty() && options.script.empty() &&
                          !(options.autoplay && options.headless);
    // A status of 1 can come without a complaint, as when a signal stops the frames or the
    // autoplay finishes with 1; then there is no text to show and no box opens.
    if (status == 1 && windowed && !LastComplaint().empty()) {
        Sdl::ShowErrorBox("Matchsticks", "Matchsticks cannot go on:\n\n" + LastComplaint());
    }
    return status;
}

namespace {

// Reads and parses the --script file into `script` (left empty without one). False, with the
// complaint made, when the file cannot be read or is no script.
bool ReadScript(const AppOptions& options, std::optional<Host::InputScript>& script) {
    if (options.script.empty()) {
        return true;
    }
    std::optional<std::string> text;
    try {
        text = Engine::ReadLimitedFile(options.script, Engine::FileKind::Script);
    } catch (const Engine::FileRefused& refused) {
        Complain("cannot read the script \"" + options.script + "\": " + refused.Reason());
        return false;
    }
    if (!text) {
        Complain("cannot read the script \"" + options.script + "\": no such file");
        return false;
    }
    try {
        script = Host::InputScript::Parse(*text, Sdl::ScriptEvents::IsKeyName);
    } catch (const Host::ScriptError& error) {
        Complain(options.script + ": " + error.what());
        return false;
    }
    return true;
}

// Where the settings live before the front end is up: --prefs-dir (made if missing), or a
// scratch directory for screenshot and autoplay runs, or empty (the system's place, chosen once
// the front end is up). False, with the complaint made, when --prefs-dir cannot be made.
bool ChooseSettingsDirectory(const AppOptions& options, fs::path& prefs,
                             std::optional<ScratchDirectory>& scratch) {
    if (!options.prefsDir.empty()) {
        prefs = options.prefsDir;
        std::error_code error;
        fs::create_directories(prefs, error);
        if (error) {
            Complain("cannot make the settings directory \"" + options.prefsDir +
                     "\": " + error.message());
            return false;
        }
    } else if (!options.screenshot.empty() || options.autoplay) {
        scratch.emplace();
        prefs = scratch->path;
    }
    return true;
}

// The window (or, for a screenshot, the offscreen front end); null, with the complaint made,
// when it cannot be opened.
std::unique_ptr<Sdl::FrontEnd> OpenFrontEnd(const AppOptions& options, const fs::path& assets) {
    const bool screenshot = !options.screenshot.empty();
    Sdl::FrontEndOptions frontEndOptions;
    frontEndOptions.software = options.software;
    frontEndOptions.offscreen = screenshot;
    frontEndOptions.windowWidth = options.windowWidth;
    frontEndOptions.windowHeight = options.windowHeight;
    frontEndOptions.assetDirectory = assets.string();
    frontEndOptions.fontFile = options.font;
    try {
        return std::make_unique<Sdl::FrontEnd>(frontEndOptions);
    } catch (const Sdl::FrontEndError& error) {
        Complain(error.what());
        if (!screenshot) {
            std::cerr << "(without a display, --screenshot FILE.png runs offscreen)\n";
        }
        return nullptr;
    }
}

// Builds the scene in the front end with `setup` over the engine's services, plays it as the
// options say, and shuts the front end down (which writes the settings). Returns the exit status.
int RunInFrontEnd(std::unique_ptr<Sdl::FrontEnd> frontEnd, const AppOptions& options,
                  const SceneSetup& setup, const fs::path& assets, fs::path prefs,
                  std::optional<Host::InputScript> script) {
    if (prefs.empty() && options.screenshot.empty()) {
        prefs = Sdl::PreferenceDirectory();
        if (prefs.empty()) {
            Engine::Console::Warning("no place to keep the settings; they last for this run only");
        }
    }
    // The game reads its track list itself (its AudioMgr); only the demo scene needs it here.
    std::vector<Engine::AudioClip> tracks;
    if (options.demo) {
        tracks = ReadDemoTracks(frontEnd->Assets());
    }

    Engine::Resources resources(frontEnd->SharedAssets());
    std::unique_ptr<Engine::PreferenceStore> store =
        prefs.empty() ? std::make_unique<Engine::PreferenceStore>()
                      : std::make_unique<Engine::PreferenceStore>(prefs);
    Engine::CurrentServices services;  // put back after the front end has gone (below)
    services.Install<Engine::Resources>(&resources).Install<Engine::PreferenceStore>(store.get());
    Engine::QuitHooks::Add([&store] { store->Flush(); });

    StartupContext context{frontEnd->GetScene(),
                           frontEnd->Keys(),
                           frontEnd->Pictures(),
                           frontEnd->Assets(),
                           resources,
                           *store,
                           assets,
                           prefs,
                           std::move(tracks),
                           frontEnd->Music()};
    std::optional<int> finished;
    context.finish = [&finished, &frontEnd](int status) {
        finished = status;
        frontEnd->Quit();
    };
    int status = 0;
    try {
        setup(context);
        status = Play(*frontEnd, std::move(script), options);
    } catch (const std::exception& error) {
        Complain(std::string("the game stopped: ") + error.what());
        status = 1;
    }
    if (finished && status == 0) {
        status = *finished;
    }
    frontEnd->Shutdown();  // the quit hooks: the preference store is written
    frontEnd.reset();
    return status;
}

int RunGame(const AppOptions& options, const SceneSetup& setup) {
    if (options.help) {
        std::cout << Usage();
        return Engine::CheckOutput(std::cout, std::cerr, "matchsticks", 0);
    }
    if (options.version) {
        std::cout << "matchsticks " << MATCHSTICKS_VERSION << '\n';
        return Engine::CheckOutput(std::cout, std::cerr, "matchsticks", 0);
    }
    const ConsoleProblems console;
    std::optional<Host::InputScript> script;
    if (!ReadScript(options, script)) {
        return 2;
    }
    const auto assets = ResolveAssets(options);
    if (!assets) {
        return options.assets.empty() ? 1 : 2;
    }
    fs::path prefs;
    std::optional<ScratchDirectory> scratch;
    if (!ChooseSettingsDirectory(options, prefs, scratch)) {
        return 1;
    }
    if (options.autoplay && options.headless) {
        try {
            return RunHeadlessAutoplay(*assets, options.prefsDir.empty() ? fs::path() : prefs,
                                       options.font);
        } catch (const std::exception& error) {
            Complain(std::string("the game stopped: ") + error.what());
            return 1;
        }
    }
    std::unique_ptr<Sdl::FrontEnd> frontEnd = OpenFrontEnd(options, *assets);
    if (!frontEnd) {
        return 1;
    }
    return RunInFrontEnd(std::move(frontEnd), options, setup, *assets, std::move(prefs),
                         std::move(script));
}

}  // namespace
