/*
 * Runs the dialogue program on its own thread and drives it with keys from the test thread. The
 * two take turns: handing over keys blocks the test until the program waits on an empty queue or
 * has ended, so screen and memory are read while the program is at rest. An exception on the
 * program thread is kept and rethrown in the test by the call that was waiting.
 */
#include "support/harness.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "console/console.h"
#include "console/terminal.h"
#include "dialogue/program.h"

namespace testing_dialogue {
namespace {

// Keys handed from the test thread to the program thread. The program
// blocks in WaitKey on an empty queue; the test waits until it does.
class BlockingKeys : public console::Terminal {
 public:
  void Push(std::deque<std::string> keys) {
    std::unique_lock lock(mutex_);
    // Without the empty check, idle_ would be cleared with no key to wake the program, and the
    // wait below would never end.
    if (keys.empty() || done_) return;
    for (auto& key : keys) queue_.push_back(std::move(key));
    // Cleared here, not in WaitKey, or the wait could see the old true and return before a key is
    // taken.
    idle_ = false;
    changed_.notify_all();
    changed_.wait(lock, [&] { return idle_ || done_; });
  }

  // Waits until the program is idle (waiting on an empty queue, or ended).
  void AwaitIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return idle_ || done_; });
  }

  void Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
  }

  void Finished() {
    std::lock_guard lock(mutex_);
    done_ = true;
    changed_.notify_all();
  }

  void Present(const console::Screen&) override {}

  std::string WaitKey(const console::Screen&) override {
    std::unique_lock lock(mutex_);
    if (queue_.empty()) {
      idle_ = true;
      changed_.notify_all();
      changed_.wait(lock, [&] { return !queue_.empty() || closed_; });
      // Reached only after Close; keys still queued are handed out first.
      if (queue_.empty()) throw console::InputEnded();
    }
    std::string key = std::move(queue_.front());
    queue_.pop_front();
    return key;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> queue_;
  bool idle_ = false;
  bool closed_ = false;
  bool done_ = false;
};

}  // namespace

struct Harness::Run {
  console::Screen screen;
  BlockingKeys keys;
  console::Console console{screen, keys};
  dialogue::Program program{console};
  // Stays false when the run ends by InputEnded or another exception. Written before Finished
  // takes the mutex, so the waiting test sees it.
  bool exited = false;
  int status = -1;
  std::exception_ptr failure;
  std::thread thread;

  void Start() {
    thread = std::thread([this] {
      try {
        status = program.Run();
        exited = true;
      } catch (const console::InputEnded&) {
      } catch (...) {
        failure = std::current_exception();
      }
      keys.Finished();
    });
    keys.AwaitIdle();
    Check();
  }

  void Check() {
    // Emptied as it is thrown, so one failure is reported once.
    if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
  }

  ~Run() {
    // Must precede join, or a program blocked in WaitKey would never end.
    keys.Close();
    if (thread.joinable()) thread.join();
  }
};

Harness::Harness(std::unique_ptr<Run> run) : run_(std::move(run)) { run_->Start(); }

Harness::Harness(std::string_view rate_entry) : Harness(std::make_unique<Run>()) {
  Type(std::string(rate_entry) + "\r");
}

Harness Harness::Bare() { return Harness(std::make_unique<Run>()); }

Harness Harness::Strict() {
  auto run = std::make_unique<Run>();
  // Set before the Harness constructor starts the thread.
  run->program.Strict(true);
  Harness h(std::move(run));
  h.Type("\r");
  return h;
}

Harness::Harness(Harness&&) noexcept = default;
Harness& Harness::operator=(Harness&&) noexcept = default;
Harness::~Harness() = default;

void Harness::Type(std::string_view keys) {
  std::deque<std::string> queued;
  // One key per character, so a key named by several characters has to go through Press.
  for (char c : keys) queued.emplace_back(1, c);
  run_->keys.Push(std::move(queued));
  run_->Check();
}

void Harness::Press(std::string key) {
  run_->keys.Push({std::move(key)});
  run_->Check();
}

const console::Screen& Harness::screen() const { return run_->screen; }
const dialogue::Memory& Harness::memory() const { return run_->program.memory(); }
bool Harness::Exited() const { return run_->exited; }
int Harness::ExitStatus() const { return run_->status; }

}  // namespace testing_dialogue
