#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/save/save_store.hpp"

namespace {

// About 1 MB of saved state: a chat history of 5,000 messages of ~200 bytes.
nlohmann::json ChatHistory() {
  nlohmann::json messages = nlohmann::json::array();
  for (int i = 0; i < 5000; ++i)
    messages.push_back({{"Speaker", "mirela"},
                        {"Code", std::to_string(i)},
                        {"Text", std::string(150, 'x')},
                        {"Index", i},
                        {"IsRead", true}});
  return messages;
}

std::filesystem::path BenchFolder() {
  return std::filesystem::temp_directory_path() /
         ("parlowen-save-bench-" + std::to_string(::getpid()));
}

// One Save that rewrites the whole document (atomic write with fsync and backup link).
void BM_SaveStoreWrite1MB(benchmark::State& state) {
  const auto folder = BenchFolder();
  std::filesystem::remove_all(folder);
  engine::SaveStore store(folder);
  const nlohmann::json history = ChatHistory();
  store.SaveJson("MSCL", history);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(store.FilePath()));
  int turn = 0;
  for (auto _ : state) store.Save("CSCCI", ++turn);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveStoreWrite1MB)->Unit(benchmark::kMillisecond);

// Twenty keys saved in one batch: one file write.
void BM_SaveStoreBatchOf20Keys1MB(benchmark::State& state) {
  const auto folder = BenchFolder();
  std::filesystem::remove_all(folder);
  engine::SaveStore store(folder);
  store.SaveJson("MSCL", ChatHistory());
  int turn = 0;
  for (auto _ : state) {
    engine::SaveStore::Batch batch(store);
    for (int key = 0; key < 20; ++key) store.Save(std::to_string(key), ++turn);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveStoreBatchOf20Keys1MB)->Unit(benchmark::kMillisecond);

// Opening the store: reading and parsing the 1 MB document.
void BM_SaveStoreOpen1MB(benchmark::State& state) {
  const auto folder = BenchFolder();
  std::filesystem::remove_all(folder);
  {
    engine::SaveStore store(folder);
    store.SaveJson("MSCL", ChatHistory());
  }
  for (auto _ : state) {
    engine::SaveStore store(folder);
    benchmark::DoNotOptimize(store.Exists("MSCL"));
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveStoreOpen1MB)->Unit(benchmark::kMillisecond);

}  // namespace
