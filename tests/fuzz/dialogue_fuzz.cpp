// Arbitrary bytes as the console input of a whole run of the real program (a
// run ends through std::exit, so it cannot run in this process), each in a
// fresh simulator folder and with a time limit. Every run must end with
// status 0 or 1 and write nothing to stderr, which is where a sanitizer
// report would go. A run that ends with 0 leaves a 266-byte scenery file, its
// log and the registered area; a run that ends with 1 was refused or met the
// end of its input, and leaves the folder as it was.
//
// KORVELIX_BINARY names another binary; KORVELIX_FUZZ_RUN_SECONDS the time
// limit of one run (default 10).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "check.h"
#include "dialogue/prompts.h"
#include "support/support.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

const std::string cfg =
    "[General]\r\nTitle=World Scenery\r\nClean_on_Exit=TRUE\r\n\r\n"
    "[Area.111]\r\nTitle=Coastlines\r\nLocal=Scenery\\Coast\r\nActive=TRUE\r\nLayer=111\r\n\r\n"
    "[Area.112]\r\nTitle=Airports\r\nLocal=Scenery\\Airports\r\nActive=TRUE\r\nLayer=112\r\n";
const std::string block =
    "\r\n\r\n[Area.113]\r\nTitle=Navigational Updates\r\nLocal=scenedb\r\nActive=TRUE\r\n"
    "Layer=113\r\n";
const std::string report_end =
    "Area <Navigational Updates> given first priority.\nA LOG file was created.\n\n\n"
    "Program successfully terminated.\n";
const std::string end_of_input = "\nEnd of input - Program terminated !\n";
const std::string refused = "\nProgram terminated by user !";

struct setup {
  std::string binary;
  fs::path base;  // holds the input, the console output and the folder
  unsigned seconds = 10;
  std::vector<std::string> env_text;
  std::vector<char*> env;
} the;

// Prompts and outcomes of a run. Each has code of its own, run as often as
// the console shows it, so that the fuzzer sees a run that reaches further
// into the dialogue, or loops more often, as new coverage.
const char* const milestones[] = {
    prompt::navtype,
    prompt::latitude_degrees,
    prompt::latitude_minutes,
    prompt::latitude_seconds,
    prompt::longitude_degrees,
    prompt::longitude_minutes,
    prompt::longitude_seconds,
    prompt::frequency_mhz,
    prompt::frequency_khz,
    prompt::deactivate,
    prompt::range,
    prompt::magvar,
    prompt::altitude,
    prompt::localizer,
    prompt::glideslope,
    prompt::id,
    prompt::name,
    prompt::code,
    prompt::confirmation,
    prompt::file_name,
    "De-activation of ",
    "\nS ",
    "\nW ",
    "Program terminated by user !",
    "End of input",
    "Program successfully terminated.",
};
constexpr std::size_t milestone_count = sizeof milestones / sizeof milestones[0];

volatile std::size_t milestone_sink;

template <std::size_t I>
__attribute__((noinline)) void reached() {
  milestone_sink = I;
}

template <std::size_t... I>
void note_milestones(const std::string& console, std::index_sequence<I...>) {
  (
      [&] {
        const std::size_t n = occurrences(console, milestones[I]);
        for (std::size_t k = 0; k < n && k < 64; ++k) reached<I>();
      }(),
      ...);
}

// Runs the program in sim with input; returns the wait status, or -1 when
// the time limit ran out. posix_spawn, since a fork of this large process
// would cost more than the run itself.
int run(const fs::path& sim, const fs::path& input, const fs::path& out, const fs::path& err) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, sim.c_str());
  char* argv[] = {const_cast<char*>(the.binary.c_str()), nullptr};
  pid_t pid;
  const int e = posix_spawn(&pid, the.binary.c_str(), &actions, nullptr, argv, the.env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (e != 0) check_failed("posix_spawn", std::strerror(e));

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(the.seconds);
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return status;
    if (r < 0 && errno != EINTR) check_failed("waitpid", std::strerror(errno));
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* binary = std::getenv("KORVELIX_BINARY");
  the.binary = binary != nullptr && *binary != '\0' ? binary : KORVELIX_DEFAULT_BINARY;
  if (access(the.binary.c_str(), X_OK) != 0) check_failed("no program to run", the.binary);
  if (const char* s = std::getenv("KORVELIX_FUZZ_RUN_SECONDS"))
    the.seconds = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
  if (the.seconds == 0) the.seconds = 10;

  std::string dir = (fs::temp_directory_path() / "korvelix-fuzz-dialogue-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) check_failed("mkdtemp", std::strerror(errno));
  the.base = dir;
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(the.base, ec);
  });

  // The program's own sanitizers must not end a run with the status of a
  // refusal: they say 86.
  for (char** e = environ; *e != nullptr; ++e)
    if (std::strncmp(*e, "ASAN_OPTIONS=", 13) != 0 && std::strncmp(*e, "UBSAN_OPTIONS=", 14) != 0)
      the.env_text.emplace_back(*e);
  the.env_text.emplace_back("ASAN_OPTIONS=detect_leaks=1:exitcode=86");
  the.env_text.emplace_back("UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=86");
  for (auto& e : the.env_text) the.env.push_back(e.data());
  the.env.push_back(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path sim = the.base / "sim", input = the.base / "input";
  const fs::path out = the.base / "stdout", err = the.base / "stderr";
  std::error_code ec;
  fs::remove_all(sim, ec);
  fs::create_directories(sim / "scenedb" / "scenery");
  write_file((sim / "scenery.cfg").string(), cfg);
  write_file(input.string(), std::string(reinterpret_cast<const char*>(data), size));
  const auto before = folder_tree(sim);

  const int status = run(sim, input, out, err);
  const std::string console = read_file(out.string()), errors = read_file(err.string());
  note_milestones(console, std::make_index_sequence<milestone_count>());

  FUZZ_CHECK(status != -1, "no end within " + std::to_string(the.seconds) + " s");
  FUZZ_CHECK(WIFEXITED(status),
             "ended by signal " + std::to_string(WTERMSIG(status)) + "\n" + errors);
  const int code = WEXITSTATUS(status);
  FUZZ_CHECK(code == 0 || code == 1, "exit status " + std::to_string(code) + "\n" + errors);
  FUZZ_CHECK(errors.empty(), "stderr:\n" + errors);

  const auto after = folder_tree(sim);
  if (code == 1) {
    FUZZ_CHECK(ends_with(console, end_of_input) || ends_with(console, refused),
               "status 1 after " +
                   escaped(console.substr(console.size() > 200 ? console.size() - 200 : 0)));
    FUZZ_CHECK(after == before, "a run that ended early changed the folder");
  } else {
    FUZZ_CHECK(ends_with(console, report_end), "status 0 without the final report");
    std::string bgl, log;
    for (const auto& [name, bytes] : after) {
      if (name.compare(0, 16, "scenedb/scenery/") != 0 || bytes == "<folder>") continue;
      if (ends_with(name, ".bgl")) {
        FUZZ_CHECK(bgl.empty(), "two scenery files: " + bgl + ", " + name);
        bgl = name;
      } else {
        FUZZ_CHECK(ends_with(name, ".log") && log.empty(), "unexpected file " + name);
        log = name;
      }
    }
    FUZZ_CHECK(!bgl.empty() && after.size() == before.size() + 3, "no scenery file, or more");
    FUZZ_CHECK(after.at(bgl).size() == 266,
               bgl + " holds " + std::to_string(after.at(bgl).size()) + " bytes");
    FUZZ_CHECK(log == bgl.substr(0, bgl.size() - 4) + ".log", "log " + log + " for " + bgl);
    const std::string fname = bgl.substr(16);
    FUZZ_CHECK(console.find("File <" + fname + "> located in <.\\SCENEDB\\SCENERY>,\n") !=
                   std::string::npos,
               "the report does not name " + escaped(fname));
    FUZZ_CHECK(after.at("scenery.cfg") == cfg + block,
               "scenery.cfg " + escaped(after.at("scenery.cfg")));
    FUZZ_CHECK(after.count("scenery.org") == 1 && after.at("scenery.org") == cfg, "scenery.org");
  }
  return 0;
}
