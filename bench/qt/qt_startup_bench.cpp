// The time from process start to the window's first paint, and the process's peak memory, for
// the program's window and for a bare Qt window of the same size, each started as a fresh
// process from this same binary, in turns, in the same run.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cad/server_registry.hpp"
#include "cad/standin/standin_application.hpp"
#include "ui/qt/linux_platform_facts.hpp"
#include "ui/qt/qt_program.hpp"
#include "ui/window_layout.hpp"

// POSIX leaves this declaration to the program. startChild passes it on, so a platform setting
// made in main reaches both kinds of child.
extern char** environ;

namespace {

constexpr const char* windowChild = "--child-window";
constexpr const char* bareChild = "--child-bare";

// Writes one byte to the report pipe once the first paint of the watched window is done.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(int pipe) : pipe_(pipe) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // The filter sees the event before the widget does, so at this point nothing has been
      // painted. A timer of zero fires once control is back in the event loop, after the paint has
      // been handled.
      QTimer::singleShot(0, [this] {
        const char done = 1;
        // The byte goes out before the application is told to quit, which keeps the teardown out
        // of the measured time.
        if (write(pipe_, &done, 1) != 1)
          std::_Exit(3);
        QCoreApplication::exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  int pipe_;
  bool seen_ = false;
};

int runChild(const char* which, int pipe, int argc, char** argv) {
  QApplication application(argc, argv);
  // Declared before either window, so it outlives the window whose events it filters.
  FirstPaint watcher(pipe);
  if (std::strcmp(which, bareChild) == 0) {
    QWidget bare;
    bare.resize(druckfeder::layout::pixels(druckfeder::layout::clientWidth),
                druckfeder::layout::pixels(druckfeder::layout::clientHeight));
    bare.installEventFilter(&watcher);
    bare.show();
    return QApplication::exec();
  }
  druckfeder::ServerRegistry registry;
  druckfeder::registerStandIn(registry);
  druckfeder::QtProgram program(registry, druckfeder::linuxPlatformFacts());
  // Installed before start, so that the first paint cannot slip past the watcher.
  program.window().installEventFilter(&watcher);
  program.start();
  return QApplication::exec();
}

struct Start {
  double seconds;
  long peakKilobytes;
};

// Starts this binary as the given child and waits for its first paint and its end.
Start startChild(const char* which) {
  int fds[2];
  if (pipe(fds) != 0)
    std::abort();
  // The child inherits the write end under the same number, since pipe sets no close-on-exec flag;
  // the number travels as text and main turns it back with atoi.
  const std::string fd = std::to_string(fds[1]);
  std::vector<char*> args{const_cast<char*>("/proc/self/exe"), const_cast<char*>(which),
                          const_cast<char*>(fd.c_str()), nullptr};
  // Taken just before the spawn, so the measured time includes process creation and the loading of
  // libraries.
  const auto begin = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, args.data(), environ) != 0)
    std::abort();
  // The parent must give up its own write end. If it kept it, a child that died before painting
  // would leave the read below waiting forever instead of meeting the end of the pipe.
  close(fds[1]);
  char done = 0;
  const bool painted = read(fds[0], &done, 1) == 1;
  const auto painted_at = std::chrono::steady_clock::now();
  close(fds[0]);
  int status = 0;
  rusage usage{};
  // wait4 rather than waitpid, because it also reports the resource usage of this one child; Linux
  // gives ru_maxrss in kilobytes.
  wait4(child, &status, 0, &usage);
  // A child that reported its paint but then ended badly also stops the benchmark, so no figure
  // comes from a failed run.
  if (!painted || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    std::abort();
  return {std::chrono::duration<double>(painted_at - begin).count(), usage.ru_maxrss};
}

void startupAgainstBareWindow(benchmark::State& state) {
  double windowSeconds = 0, bareSeconds = 0;
  long windowPeak = 0, barePeak = 0;
  for (auto _ : state) {
    const Start bare = startChild(bareChild);
    const Start window = startChild(windowChild);
    // Only the program's window counts as the iteration's time; the bare window appears in the
    // counters alone.
    state.SetIterationTime(window.seconds);
    windowSeconds += window.seconds;
    bareSeconds += bare.seconds;
    windowPeak = std::max(windowPeak, window.peakKilobytes);
    barePeak = std::max(barePeak, bare.peakKilobytes);
  }
  const auto runs = static_cast<double>(state.iterations());
  // Mean in milliseconds: 3 s summed over 20 runs gives 1000 * 3 / 20 = 150. The peaks are maxima
  // over the runs, not means.
  state.counters["window_ms"] = 1000 * windowSeconds / runs;
  state.counters["bare_ms"] = 1000 * bareSeconds / runs;
  state.counters["time_ratio"] = windowSeconds / bareSeconds;
  state.counters["window_peak_MB"] = static_cast<double>(windowPeak) / 1024;
  state.counters["bare_peak_MB"] = static_cast<double>(barePeak) / 1024;
  state.counters["memory_ratio"] = static_cast<double>(windowPeak) / static_cast<double>(barePeak);
}
// Manual time makes the library use the value from SetIterationTime instead of timing the loop,
// which also contains the bare child. Twenty iterations start forty processes.
BENCHMARK(startupAgainstBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  // Child mode is decided before the benchmark library sees the arguments. Qt is given an argument
  // count of 1, so it does not see the two private arguments.
  if (argc >= 3 && (std::strcmp(argv[1], windowChild) == 0 || std::strcmp(argv[1], bareChild) == 0))
    return runChild(argv[1], std::atoi(argv[2]), 1, argv);
  // A platform chosen by the caller stays in force. This must be set before the benchmarks run, as
  // the children take it from the environment.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr)
    setenv("QT_QPA_PLATFORM", "offscreen:configfile=" DRUCKFEDER_OFFSCREEN_CONFIG, 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
