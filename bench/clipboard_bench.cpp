// Copy and paste of big texts through the application's own commands on the
// offscreen platform, beside the open of the same text as a file, at 16, 64
// and 256 MB of Japanese prose:
//
//   Load        opening the Shift_JIS CR LF file: reading, detection,
//               decoding, layout
//   Copy        select all, then Copy: the CF_TEXT block and the system
//               clipboard's data
//   CopyRead    Copy, then another program reading the clipboard's text (the
//               UTF-8 bytes an X11 or Wayland transfer hands out)
//   PasteOwn    Paste of our own copy
//   PasteOther  Paste of another program's Unicode text with LF
//
// After the runs it prints the time per MB at each size, the spread from 16
// to 256 MB, Copy against Load at 256 MB, and the peak resident memory of a
// copy, each size in a fresh process (this program run with --peak).
//
//   clipboard_bench [benchmark flags] [--no_peak]
//   clipboard_bench --peak=copy|copyread|pasteown FILE

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_app.h"
#include "bench/japanese_text.h"
#include "platform/ui/sjis_text.h"
#include "res/resource_ids.h"

namespace {

constexpr std::array<int, 3> kMegabytes = {16, 64, 256};
constexpr const char* kProgram = "clipboard_bench";
constexpr double kMiB = 1 << 20;
constexpr double kKibPerMib = 1024;

std::string g_folder;  // this run's temporary folder
std::unique_ptr<BenchApp> g_app;

// A Shift_JIS CR LF file of prose of about `megabytes` MB, made once.
std::string SamplePath(int megabytes) {
  const std::string path = g_folder + "/sample" + std::to_string(megabytes) + ".txt";
  if (std::filesystem::exists(path)) return path;
  const auto file = EncodeForFile(MakeJapaneseProse(size_t(megabytes) << 20), 0, 0);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  return path;
}

std::string InternalText() {
  const CNomikaDoc& doc = *g_app->Doc();
  return std::string(reinterpret_cast<const char*>(doc.m_text.data), doc.GetTextLength());
}

// Shows the sample of the benchmark's size; false (and the run skipped) when it cannot.
bool Show(benchmark::State& state) {
  if (!g_app->Open(SamplePath(int(state.range(0))))) {
    state.SkipWithError("the sample did not open");
    return false;
  }
  return true;
}

bool CopyAll() {
  g_app->View()->SelectAll();
  return g_app->Command(ID_EDIT_COPY);
}

void SetProcessed(benchmark::State& state, uint32_t bytes) {
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
  state.counters["MB"] = double(bytes) / kMiB;
}

void Load(benchmark::State& state) {
  const std::string path = SamplePath(int(state.range(0)));
  for (auto _ : state) {
    if (!g_app->Open(path)) state.SkipWithError("the sample did not open");
  }
  SetProcessed(state, g_app->Doc()->GetTextLength());
}

void Copy(benchmark::State& state) {
  if (!Show(state)) return;
  for (auto _ : state) {
    if (!CopyAll()) state.SkipWithError("the copy failed");
  }
  SetProcessed(state, g_app->Doc()->GetTextLength());
}

void CopyRead(benchmark::State& state) {
  if (!Show(state)) return;
  for (auto _ : state) {
    if (!CopyAll()) state.SkipWithError("the copy failed");
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    const QByteArray utf8 = mime ? mime->data("text/plain") : QByteArray();
    if (utf8.isEmpty()) state.SkipWithError("no text for other programs");
  }
  SetProcessed(state, g_app->Doc()->GetTextLength());
}

// Pastes `iterations` times; the text must come back as `expected`.
void PasteLoop(benchmark::State& state, const std::string& expected) {
  for (auto _ : state) {
    g_app->Doc()->SetModifiedFlag(false);  // no question about the last paste
    if (!g_app->Command(ID_EDIT_PASTE)) state.SkipWithError("the paste failed");
  }
  if (InternalText() != expected) state.SkipWithError("the pasted text differs");
  SetProcessed(state, uint32_t(expected.size()));
}

void PasteOwn(benchmark::State& state) {
  if (!Show(state) || !CopyAll()) return;
  PasteLoop(state, InternalText());
}

void PasteOther(benchmark::State& state) {
  if (!Show(state)) return;
  const std::string text = InternalText();
  auto* mime = new QMimeData;
  mime->setText(Cp932ToQString(text));
  QGuiApplication::clipboard()->setMimeData(mime);
  PasteLoop(state, text);
}

// Seconds per iteration of each run, by "name/megabytes".
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0 || run.error_occurred) continue;
      seconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
      megabytes[run.benchmark_name()] = run.counters.count("MB") ? run.counters.at("MB").value : 0;
    }
  }
  std::map<std::string, double> seconds, megabytes;
};

void PrintSummary(const SummaryReporter& r) {
  std::printf("\n%-12s", "ms per MB");
  for (int mb : kMegabytes) std::printf("%10d MB", mb);
  std::printf("%12s\n", "256/16");
  for (const char* name : {"Load", "Copy", "CopyRead", "PasteOwn", "PasteOther"}) {
    std::vector<double> perMb;
    for (int mb : kMegabytes) {
      const std::string key = std::string(name) + "/" + std::to_string(mb);
      const bool ran = r.seconds.count(key) && r.megabytes.at(key) > 0;
      perMb.push_back(ran ? r.seconds.at(key) * 1000 / r.megabytes.at(key) : 0);
    }
    std::printf("%-12s", name);
    for (double v : perMb) std::printf("%13.3f", v);
    std::printf("%11.2fx\n", perMb.front() > 0 ? perMb.back() / perMb.front() : 0);
  }
  const std::string load = "Load/256";
  if (!r.seconds.count(load)) return;
  for (const char* name : {"Copy/256", "CopyRead/256", "PasteOwn/256", "PasteOther/256"}) {
    if (r.seconds.count(name)) {
      std::printf("%s / %s: %.2fx\n", name, load.c_str(), r.seconds.at(name) / r.seconds.at(load));
    }
  }
}

// The child's run: open `path`, do `what`, print the text's size and the
// resident memory before and at the peak, in KiB.
int MeasurePeak(const std::string& what, const std::string& path) {
  g_app = std::make_unique<BenchApp>(g_folder, kProgram);
  if (!g_app->Open(path)) return 1;
  const uint32_t text = g_app->Doc()->GetTextLength();
  const long before = ProcessStatusKib("VmRSS");
  const long loadPeak = ProcessStatusKib("VmHWM");
  if (!CopyAll()) return 1;
  if (what == "copyread") {
    if (QGuiApplication::clipboard()->mimeData()->data("text/plain").isEmpty()) return 1;
  } else if (what == "pasteown") {
    if (!g_app->Command(ID_EDIT_PASTE) || g_app->Doc()->GetTextLength() != text) return 1;
  }
  std::printf("%u %ld %ld %ld\n", text, before, loadPeak, ProcessStatusKib("VmHWM"));
  std::fflush(stdout);
  g_app.reset();
  return 0;
}

std::string ThisProgram() {
  std::array<char, 4096> path{};
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
  return n > 0 ? std::string(path.data(), size_t(n)) : std::string();
}

void PrintPeaks() {
  const std::string self = ThisProgram();
  std::printf("\npeak resident memory, one process per size (x: times the internal text)\n");
  std::printf("%-10s%8s%14s%16s%14s%14s\n", "what", "MB", "before copy", "peak of load", "peak",
              "peak-before");
  for (const char* what : {"copy", "copyread", "pasteown"}) {
    for (int mb : kMegabytes) {
      const std::string command =
          "'" + self + "' --peak=" + what + " '" + SamplePath(mb) + "' 2>/dev/null";
      FILE* child = popen(command.c_str(), "r");
      unsigned text = 0;
      long before = 0, loadPeak = 0, peak = 0;
      const bool read =
          child && std::fscanf(child, "%u %ld %ld %ld", &text, &before, &loadPeak, &peak) == 4;
      if (child) pclose(child);
      if (!read || text == 0) {
        std::printf("%-10s%8d  failed\n", what, mb);
        continue;
      }
      const double t = text / kMiB;
      auto times = [t](long kib) { return double(kib) / kKibPerMib / t; };
      std::printf("%-10s%8d%9.0f %4.2fx%10.0f %4.2fx%8.0f %4.2fx%8.0f %4.2fx\n", what, mb,
                  double(before) / kKibPerMib, times(before), double(loadPeak) / kKibPerMib,
                  times(loadPeak), double(peak) / kKibPerMib, times(peak),
                  double(peak - before) / kKibPerMib, times(peak - before));
    }
  }
}

void RegisterAll() {
  for (auto* fn : {&Load, &Copy, &CopyRead, &PasteOwn, &PasteOther}) {
    const char* name = fn == &Load       ? "Load"
                       : fn == &Copy     ? "Copy"
                       : fn == &CopyRead ? "CopyRead"
                       : fn == &PasteOwn ? "PasteOwn"
                                         : "PasteOther";
    auto* b = benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond);
    for (int mb : kMegabytes) b->Arg(mb);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder =
      (std::filesystem::temp_directory_path() / "nomika-clipboard-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  g_folder = folder;
  int status = 0;
  if (argc == 3 && std::strncmp(argv[1], "--peak=", 7) == 0) {
    status = MeasurePeak(argv[1] + 7, argv[2]);
  } else {
    bool peaks = true;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
      if (std::strcmp(argv[i], "--no_peak") == 0) {
        peaks = false;
      } else {
        args.push_back(argv[i]);
      }
    }
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    g_app = std::make_unique<BenchApp>(g_folder, kProgram);
    RegisterAll();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter);
    g_app.reset();
    if (peaks) PrintPeaks();
  }
  std::filesystem::remove_all(g_folder);
  return status;
}
