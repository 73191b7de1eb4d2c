// Start-up, measured as the user waits for it: from launching a process to its
// window on screen, under the offscreen platform. Two programs side by side,
// launched in turn (A B B A ...), so a drifting machine hits both alike:
//   bare_window    a bare Qt Widgets program showing one empty window of the
//                  login window's size (the anchor); "bare_text" is the same
//                  window with one line of text, which reads the system's fonts
//   startup_probe  this program's start-up (the steps of app/main.cpp) up to the
//                  login window visible
// The figures are medians over the runs; "ratio" is the program's launch over the
// bare window's. The second benchmark follows the road after the login: start
// menu, board 1-50 and a card, each from show to visible, in fresh processes.
#include "bench/monotonic.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct Run
{
    long long launchedNs = 0;
    std::map<std::string, double> figures;
};

// Launches `program` with `argument`, returns what it reported (key=value lines).
Run launch(const char *program, const char *argument)
{
    int out[2];
    if (pipe(out) != 0)
        std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Qt's notes about the offscreen platform are not figures.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char *argv[] = {const_cast<char *>(program), const_cast<char *>(argument), nullptr};
    Run run;
    run.launchedNs = FirstPaint::nowNs();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0)
        std::abort();
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        if (key == "visible_ns")
            run.figures["launch_ms"] = double(std::stoll(line.substr(eq + 1)) - run.launchedNs) / 1e6;
        else if (key == "main_ns")
            run.figures["to_main_ms"] = double(std::stoll(line.substr(eq + 1)) - run.launchedNs) / 1e6;
        else
            run.figures[key] = std::stod(line.substr(eq + 1));
    }
    return run;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_LaunchToVisible_BareVsProgram(benchmark::State &state)
{
    std::vector<double> bare, bareText, textRatios, program, windowSet, ratios, toMain, qapp, bareToMain, appearance;
    bool bareFirst = true;
    for (auto _ : state) {
        Run b, t, p;
        if (bareFirst) {
            b = launch(BARE_WINDOW, "");
            t = launch(BARE_WINDOW, "text");
            p = launch(STARTUP_PROBE, "login");
        } else {
            p = launch(STARTUP_PROBE, "login");
            t = launch(BARE_WINDOW, "text");
            b = launch(BARE_WINDOW, "");
        }
        bareText.push_back(t.figures["launch_ms"]);
        textRatios.push_back(p.figures["launch_ms"] / t.figures["launch_ms"]);
        bareFirst = !bareFirst;
        bare.push_back(b.figures["launch_ms"]);
        program.push_back(p.figures["launch_ms"]);
        windowSet.push_back(p.figures["windowset_ms"]);
        toMain.push_back(p.figures["to_main_ms"]);
        bareToMain.push_back(b.figures["to_main_ms"]);
        appearance.push_back(p.figures["appearance_ms"]);
        qapp.push_back(p.figures["qapplication_ms"]);
        ratios.push_back(p.figures["launch_ms"] / b.figures["launch_ms"]);
    }
    state.counters["bare_ms"] = median(bare);
    state.counters["program_ms"] = median(program);
    state.counters["ratio"] = median(ratios);
    state.counters["bare_text_ms"] = median(bareText);
    state.counters["ratio_text"] = median(textRatios);
    state.counters["windowset_ms"] = median(windowSet);
    // Where the program's launch goes before its windows: the loader up to main,
    // then Qt's application object.
    state.counters["to_main_ms"] = median(toMain);
    state.counters["bare_to_main_ms"] = median(bareToMain);
    state.counters["qapplication_ms"] = median(qapp);
    // The fonts: the system's font list read and the design's family matched.
    state.counters["appearance_ms"] = median(appearance);
}
BENCHMARK(BM_LaunchToVisible_BareVsProgram)->Iterations(41)->Unit(benchmark::kMillisecond);

void BM_ShowAfterLogin(benchmark::State &state)
{
    std::map<std::string, std::vector<double>> figures;
    std::vector<double> bare;
    for (auto _ : state) {
        bare.push_back(launch(BARE_WINDOW, "").figures["launch_ms"]);
        for (const auto &[key, value] : launch(STARTUP_PROBE, "road").figures)
            figures[key].push_back(value);
    }
    state.counters["bare_ms"] = median(bare);
    for (const char *key : {"startmenu_ms", "board_ms", "card_ms", "card_again_ms"})
        state.counters[key] = median(figures[key]);
}
BENCHMARK(BM_ShowAfterLogin)->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Both children draw with the offscreen platform, without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
